/*
 * Tells whether a process id still runs, and which ids run a given program file. The second answer
 * walks /proc and asks the first about each match, so zombies drop out. On Windows the list stays
 * empty.
 */
#include "platform/ProcessProbe.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <signal.h>
#endif

bool isProcessRunning(qint64 pid)
{
    if (pid < 2)
        return false;
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!process)
        return false;
    // A process handle becomes signalled when the process ends, so a zero wait that times out
    // means it still runs.
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
#else
    // Signal 0 only checks: EPERM means it exists under another user.
    if (kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        // "pid (command) S ...": the state follows the last ")".
        const QByteArray line = stat.readLine(4096);
        // The command may itself hold a ")": in "7 (a) b) Z 1" only the last one leads to the
        // state, two places on.
        const int close = line.lastIndexOf(')');
        if (close >= 0 && close + 2 < line.size() && line.at(close + 2) == 'Z')
            return false;
    }
    return true;
#endif
}

QList<qint64> processesRunningProgram(const QString &path)
{
    QList<qint64> found;
#ifndef Q_OS_WIN
    const QString program = QFileInfo(path).canonicalFilePath();
    // Links that cannot be read give an empty target below, which an empty program name would
    // match.
    if (program.isEmpty())
        return found;
    // A program file replaced while it runs is shown with this mark.
    static const QString replaced = QStringLiteral(" (deleted)");
    const qint64 own = QCoreApplication::applicationPid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || pid == own)
            continue;
        QString running = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
        if (running.endsWith(replaced))
            running.chop(replaced.size());
        if (running == program && isProcessRunning(pid))
            found << pid;
    }
#else
    Q_UNUSED(path)
#endif
    return found;
}
