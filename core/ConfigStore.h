#pragma once

#include <QString>

// The settings store "configdata": an INI file of top-level keys in the
// per-user config folder. Every value is stored scrambled (getMiWen) and
// read back through getMingWen; a missing key reads as the empty text.
void writeConfig(const QString &key, const QString &value);
QString readConfig(const QString &key);
void removeConfig(const QString &key);

// Total size in bytes of the files in folder and all its subfolders
// (hidden entries not counted); 0 for a missing folder.
quint64 directorySize(const QString &folder);
