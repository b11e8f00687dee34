#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Starts other programs. Programs are named by absolute path, never looked
// up by name, and run detached from this process.
class ProcessLauncher
{
public:
    using Starter = std::function<bool(const QString &program, const QStringList &arguments,
                                       const QString &workingDirectory)>;

    // Starts program detached; false for a relative path or when it cannot be
    // started. *pid receives the new process's id when given.
    static bool startDetached(const QString &program, const QStringList &arguments = QStringList(),
                              const QString &workingDirectory = QString(), qint64 *pid = nullptr);

    // Tests record starts instead of running programs; an empty starter
    // restores the real one.
    static void setStarterForTests(Starter starter);
};
