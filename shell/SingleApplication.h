#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

class SingleInstance;

// Process-wide state of the shut-down: a downloaded update waits for the
// updater (set by the start window's version check, cleared when the update is
// started at once), and the updater should start the program again afterwards.
extern bool updatePending;
extern bool updateAutoStart;

// The application object of the main program: one instance per key, which
// main() makes per user and installation (programInstanceKey()).
// A second start passes "open" to the running instance and ends; the running
// one raises its main window while a user works in it, or shows the start
// window again before the sign-in. A start by the updater after an update
// that did not complete passes the reason, which the running one shows. It also turns every
// dispatched event into the activity signals of the main window's idle timer,
// and runs the shut-down hook when it is destroyed.
class SingleApplication : public QApplication
{
    Q_OBJECT

public:
    SingleApplication(int &argc, char **argv, const QString &key);
    ~SingleApplication() override;

    bool isRunning() const { return m_running; }
    // In a second instance: passes message to the running one; false in the
    // first instance or when it could not be delivered.
    bool sendMessage(const QString &message);
    // In a second instance: hands this start to the running one, with the
    // updater's report of a failed update when the start carries one.
    bool passToRunningInstance();
    // The message for a start with these arguments: "open", or the failure
    // argument followed by its reason.
    static QString secondStartMessage(const QStringList &arguments);

    bool notify(QObject *receiver, QEvent *event) override;

    // The updater's single argument for the given state (compact JSON).
    static QString updaterArgument(bool autoStart, qint64 pid);
    // Where the updater is started from.
    static QString updaterProgram();

public slots:
    // Takes messages of second starts that have arrived.
    void checkForMessage();
    // Closes both local databases and hands a waiting update to the updater.
    void closeApp();

signals:
    void messageAvailable(QString message);
    void startTimerSend();
    void stopTimerSend();

private:
    void handleMessage(const QString &message);
    void bringBackWindow();

    bool m_running = false;
    bool m_closed = false;
    SingleInstance *m_instance = nullptr;
};
