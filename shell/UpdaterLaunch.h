#pragma once

#include <QElapsedTimer>
#include <functional>
#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;
class QWidget;
class UpdaterHandshake;

// Starts the updater and makes sure that it really runs before the program
// lets go: the updater is started detached by absolute path and must say
// that it runs (UpdaterHandshake) within a few seconds. Emits exactly one of
// started() and failed(); a start that fails at once emits failed() before
// start() returns.
class UpdaterLaunch : public QObject
{
    Q_OBJECT

public:
    explicit UpdaterLaunch(QObject *parent = nullptr);
    ~UpdaterLaunch() override;

    // argument: the updater's argument object as JSON text
    // (SingleApplication::updaterArgument()); the member "ack" is added.
    void start(const QString &argument);

    // How long the updater has to answer (10 s); 0 restores that.
    static void setAnswerTimeoutForTests(int ms);

signals:
    void started();
    // message: for the user, says what went wrong.
    void failed(const QString &message);

private:
    void check();
    void finish(const QString &failure);

    UpdaterHandshake *m_handshake = nullptr;
    QTimer *m_poll = nullptr;
    QElapsedTimer m_clock;
    qint64 m_pid = 0;
    bool m_done = false;
};

// The alert after "升级" when the updater cannot be started; the program stays open.
void showUpdaterStartFailure(const QString &message);

// When arguments (as the program was started) carry the updater's report of
// a failed update (updateFailedArgument and the reason after it), shows it in
// an alert and returns true.
bool showUpdateFailureReport(const QStringList &arguments);
// Without such a report: when the updater's last run was cut off (killed, or
// lost with the machine), clears what it left (clearAfterCutOffRun()), says
// so in the same alert and returns true.
bool showCutOffUpdateReport();
// Whether this run of the program has shown such a report.
bool updateFailureReported();
// The reason of the last report shown in this run; empty when none was.
QString lastUpdateFailure();
// Shows widget now, or once the report is closed while it is still open.
void showAfterUpdateFailureReport(QWidget *widget);
// Runs act now, or once the report is closed while it is still open; not
// at all when context has gone by then.
void afterUpdateFailureReport(QObject *context, std::function<void()> act);
// Tests: forgets the report, as in a fresh run.
void forgetUpdateFailureReportForTests();
