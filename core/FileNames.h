#pragma once

#include <QString>

// File names that come from the server, an address or a user. The one place
// that makes them safe: no path separators, no "." or "..", no control
// characters, not longer than the file system allows. The result is never
// empty and always names a file directly inside its folder.
QString safeFileName(const QString &name);
// folder + "/" + safeFileName(name)
QString filePathInside(const QString &folder, const QString &name);
// Like filePathInside(), but when that file exists already, a free name
// "stem (2).ext", "stem (3).ext", ... in the same folder.
QString freeFilePathInside(const QString &folder, const QString &name);
