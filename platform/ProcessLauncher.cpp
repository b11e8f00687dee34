/*
 * Starts a detached program named by absolute path, or hands the request to a replacement function
 * when one is installed; both ways pass the same check of the program's path first.
 */
#include "platform/ProcessLauncher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

ProcessLauncher::Starter &testStarter()
{
    static ProcessLauncher::Starter starter;
    return starter;
}

} // namespace

bool ProcessLauncher::startDetached(const QString &program, const QStringList &arguments,
                                    const QString &workingDirectory, qint64 *pid)
{
    if (program.isEmpty() || !QFileInfo(program).isAbsolute())
        return false;
    // The replacement is not given pid, so *pid stays unwritten here.
    if (testStarter())
        return testStarter()(program, arguments, workingDirectory);
    return QProcess::startDetached(program, arguments,
                                   workingDirectory.isEmpty() ? QDir::currentPath() : workingDirectory, pid);
}

void ProcessLauncher::setStarterForTests(Starter starter)
{
    testStarter() = std::move(starter);
}
