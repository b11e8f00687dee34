#pragma once

#include <QString>

// The updater's side of the version file (AppPaths::versionFile(), a JSON
// object shared with the main program): "dm" is the main program's version,
// "dm_backupdata" the updater's own.

extern const QString updaterVersion;   // "3.0.0.0"

// The member "dm" as text; empty when the file is missing, unreadable, not
// a JSON object or has no "dm".
QString readMainVersion();

// Sets "dm_backupdata" to version and keeps every other member. A file that
// exists but cannot be read is left alone; one that is not a JSON object is
// written afresh. The file is replaced in one step. Returns whether the
// version was stored.
bool writeUpdaterVersion(const QString &version);
