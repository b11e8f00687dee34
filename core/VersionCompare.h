#pragma once

#include <QString>

// Compares two dotted version texts numerically, component by component:
// "2.10.0.0" is newer than "2.9.0.0", and missing trailing components count
// as 0 ("2.2" equals "2.2.0.0"). A component is its leading digits as a
// number of any length, then whatever text follows them, compared as text
// ("1.0rc" is newer than "1.0"). Surrounding spaces are ignored.
// Returns a negative number when a is older than b, 0 when they are equal,
// a positive number when a is newer.
int compareVersions(const QString &a, const QString &b);

// Whether server names a newer version than current, compared numerically
// component by component; an empty or unreadable server version is never newer.
bool isNewerVersion(const QString &server, const QString &current);
