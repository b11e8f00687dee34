#pragma once

#include <QString>
#include <QStringList>

// Turns a crash into a crash report and a fresh process that tells the user.
// Fatal signals (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) and unhandled C++
// exceptions write a report file ("crash-<time>-<pid>.dmp") into the report
// folder and start the crash command with "--crash-dialog" and the report's
// path appended; then the crashed process ends. The handlers only do
// async-signal-safe work: everything they need is prepared by install().
class CrashGuard
{
public:
    // The argument that asks a fresh process to show the crash dialog.
    static const char *const dialogArgument;   // "--crash-dialog"

    // Installs the handlers. program (an absolute path) with arguments is the
    // crash command; an empty program means this executable.
    static bool install(const QString &reportFolder, const QString &program = QString(),
                        const QStringList &arguments = QStringList());
    // Restores the default handlers.
    static void uninstall();
    static bool isInstalled();

    // The report path when arguments (as QCoreApplication::arguments gives
    // them, or argv) ask for the crash dialog; empty otherwise.
    static QString crashDialogReport(const QStringList &arguments);
    static QString crashDialogReport(int argc, char **argv);
};
