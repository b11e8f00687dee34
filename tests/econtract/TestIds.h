#pragma once

#include "core/RecordId.h"

#include <QVariant>

// The record id a test names by its number; no id for 0.
inline RecordId idOf(qint64 number)
{
    return RecordId::of(QVariant(qlonglong(number)));
}
