#pragma once

#include <QString>

// File names that come from the server, an address or a user. The one place
// that makes them safe: no path separators, no "." or "..", no control
// characters, not longer than the file system allows. The result is never
// empty and always names a file directly inside its folder.
QString safeFileName(const QString &name);
// folder + "/" + safeFileName(name)
QString filePathInside(const QString &folder, const QString &name);
// Like filePathInside(), but when that file exists already, or a download
// of this process has claimed it, a free name "stem (2).ext", "stem (3).ext",
// ... in the same folder.
QString freeFilePathInside(const QString &folder, const QString &name);

// Downloads write their file only when the whole body has arrived, so two
// that start at once would both find the same name free. A download claims
// its file when it starts and releases it when it ends; freeFilePathInside()
// and claimFreeFilePathInside() pass over claimed names.
//
// The free path for name in folder, claimed for the caller.
QString claimFreeFilePathInside(const QString &folder, const QString &name);
// Claims path itself; false when another download holds it.
bool claimFilePath(const QString &path);
void releaseFilePath(const QString &path);
bool isFilePathClaimed(const QString &path);
