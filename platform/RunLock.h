#pragma once

#include <QString>

// A lock that one process at a time holds on a file, for as long as the
// object lives or the process runs: the system drops it when the process
// ends in any way, killed or lost with the machine, so a lock is never left
// behind. Another object, in this process or another, neither takes it nor
// loses it by looking (isHeld() only asks).
class RunLock
{
public:
    explicit RunLock(const QString &path);
    ~RunLock();
    RunLock(const RunLock &) = delete;
    RunLock &operator=(const RunLock &) = delete;

    // Takes the lock, creating the file with its folder when missing; false
    // when someone else holds it or the file cannot be opened.
    bool tryLock();
    void unlock();
    bool isLocked() const { return m_fd >= 0; }
    QString path() const { return m_path; }

    // Whether anybody, this process included, holds the lock on path.
    static bool isHeld(const QString &path);

private:
    QString m_path;
    int m_fd = -1;
};
