#include "shell/SingleApplication.h"

#include "core/AppGlobals.h"
#include "platform/AppPaths.h"
#include "platform/ProcessLauncher.h"
#include "platform/SingleInstance.h"
#include "shell/Enter.h"
#include "shell/MainWindow.h"
#include "shell/UpdaterLaunch.h"
#include "core/SelfUpdate.h"
#include "storage/BaseSqlObject.h"

#include <QEvent>
#include <QWidget>

bool updatePending = false;
bool updateAutoStart = false;

SingleApplication::SingleApplication(int &argc, char **argv, const QString &key)
    : QApplication(argc, argv)
{
    m_instance = new SingleInstance(key, this);
    m_running = m_instance->isRunning();
    connect(m_instance, &SingleInstance::messageReceived, this, &SingleApplication::messageAvailable);
    connect(this, &SingleApplication::messageAvailable, this, &SingleApplication::handleMessage);
}

SingleApplication::~SingleApplication()
{
    // Run while the application object is still whole, before the base
    // destructor tears the process state down.
    closeApp();
}

bool SingleApplication::sendMessage(const QString &message)
{
    if (!m_running)
        return false;
    return m_instance->sendMessage(message);
}

void SingleApplication::checkForMessage()
{
    // Messages arrive through the local socket as they are sent; this only
    // lets queued socket notifications through.
    QCoreApplication::sendPostedEvents(m_instance);
}

bool SingleApplication::notify(QObject *receiver, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
        emit stopTimerSend();
        break;
    default:
        emit startTimerSend();
        break;
    }
    return QApplication::notify(receiver, event);
}

bool SingleApplication::passToRunningInstance()
{
    return sendMessage(secondStartMessage(arguments()));
}

QString SingleApplication::secondStartMessage(const QStringList &arguments)
{
    const int at = arguments.indexOf(updateFailedArgument);
    if (at < 1)
        return QStringLiteral("open");
    return updateFailedArgument + QLatin1Char(' ') + arguments.value(at + 1);
}

void SingleApplication::handleMessage(const QString &message)
{
    bringBackWindow();
    // The updater brought back the program that runs: it tells the user, and
    // the next offer of the update knows that it failed.
    if (message.startsWith(updateFailedArgument + QLatin1Char(' ')) || message == updateFailedArgument) {
        showUpdateFailureReport({applicationFilePath(), updateFailedArgument,
                                 message.mid(updateFailedArgument.size() + 1)});
    }
}

void SingleApplication::bringBackWindow()
{
    // Before the sign-in the start window is the program: minimised or
    // hidden (a window manager without a taskbar leaves no way back to it)
    // it comes back.
    if (currentWindowName == QLatin1String("Login")) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *start = qobject_cast<Enter *>(window);
            if (!start)
                continue;
            start->showNormal();
            start->raise();
            start->activateWindow();
        }
        return;
    }
    // The lock screen stays as it is.
    if (currentWindowName != QLatin1String("Main"))
        return;
    MainWindow *window = mainWindow();
    window->show_max();
    window->raise();
    window->activateWindow();
}

QString SingleApplication::updaterArgument(bool autoStart, qint64 pid)
{
    QString text = QStringLiteral("{\"location\":\"end\"");
    if (autoStart)
        text += QStringLiteral(",\"auto_start\":true");
    if (pid > 1)
        text += QStringLiteral(",\"pid\":%1").arg(pid);
    return text + QLatin1Char('}');
}

QString SingleApplication::updaterProgram()
{
    return AppPaths::programDir() + QStringLiteral("/dm_backupdata");
}

void SingleApplication::closeApp()
{
    if (m_closed)
        return;
    m_closed = true;
    {
        BaseSqlObject sql;
        sql.closeDB(UserDB);
        sql.closeDB(CompanyDB);
    }
    if (!updatePending)
        return;
    // The updater waits for this process to end before it installs, so no
    // running program is ever killed.
    const QString argument = updaterArgument(updateAutoStart, QCoreApplication::applicationPid());
    if (!ProcessLauncher::startDetached(updaterProgram(), {argument}, AppPaths::programDir()))
        qWarning("the updater could not be started; the update waits for the next quit");
}
