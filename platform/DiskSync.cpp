/*
 * Flushes the file system holding path on Linux, and all file systems on other Unix systems.
 */
#include "platform/DiskSync.h"

#include <QFile>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#elif defined(Q_OS_UNIX)
#include <unistd.h>
#endif

bool flushFileSystem(const QString &path)
{
#ifdef Q_OS_LINUX
    // syncfs() takes a descriptor, so path must exist and be readable.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::syncfs(fd) == 0;
    ::close(fd);
    return flushed;
#elif defined(Q_OS_UNIX)
    Q_UNUSED(path);
    ::sync();
    return true;
#else
    // No such call for a whole volume without privileges.
    Q_UNUSED(path);
    return true;
#endif
}
