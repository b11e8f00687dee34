#pragma once

#include <QString>

// The program's reversible scrambling of stored texts (settings store values,
// the listing store's state column). It keeps values from being read at a
// glance; it is not protection: secrets go through DataProtector first.
// Stored files depend on its parameters, so they never change.
QString getMiWen(const QString &mingWen);
QString getMingWen(const QString &miWen);
