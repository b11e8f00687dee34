#pragma once

#include <QString>

// Writes everything the system still holds in memory for the file system
// that contains path to the disk, and waits for it. A file whose name is in
// place may otherwise come back empty after a power cut. One call after many
// files costs about what one file's own sync costs. Returns whether the
// system confirmed it.
bool flushFileSystem(const QString &path);
