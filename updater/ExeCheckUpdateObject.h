#pragma once

#include "UpdateRules.h"
#include "platform/RunLock.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// One run of the updater. A run is either the download pass (ask the server
// whether a newer version exists, fetch the list of changed files and
// download them into the update folder, then write the completion marker) or,
// when the marker is there, the install pass (wait for the main program to
// end, put the downloaded files over the installation, remove the update
// folder). With auto-start the main program has ended for this run and waits
// to come back: a download goes straight on to the install, and the run ends
// by starting the main program again, the new one after a successful install,
// else the old one with the reason of the failure (failureArgument). Every run
// ends in finishUpdate(), which emits runFinished() once.
//
// One updater works on an installation at a time (updaterLockFile()). A run
// that finds another at work leaves the work to it and tells nothing: without
// auto-start it ends at once; with it, it waits for the other run to end, then
// installs a complete download that still waits, or else starts the installed
// main program when none of its runs is running (the other run's outcome,
// told by that run, stands).
//
// Downloads go over https (plain http only to the machine itself), every
// target stays inside the update folder, digests are checked where the file
// list gives them, and the marker is written only when every file is known to
// have arrived whole. Files are fetched a few at a time, so a list of any
// length never holds more than that many files open.
class ExeCheckUpdateObject : public QObject
{
    Q_OBJECT
public:
    enum Outcome {
        NothingToDo,   // no newer version, or no files to fetch
        Downloaded,    // every file saved, marker written
        Installed,     // the update is in place
        Failed,        // something went wrong; the installation is unchanged
        LeftToOtherRun,// another updater of the installation was at work
    };
    Q_ENUM(Outcome)

    // Starts a program by absolute path; returns whether it started.
    using Launcher = std::function<bool(const QString &program, const QStringList &arguments)>;

    // Downloads running side by side at most.
    static constexpr int maxParallelDownloads = 4;

    // Records the updater's version in the version file.
    explicit ExeCheckUpdateObject(QObject *parent = nullptr);
    ~ExeCheckUpdateObject() override;

    void setAutoStart(bool autoStart) { m_autoStart = autoStart; }
    // The main program's process; the install and a restart wait until it has
    // ended, the install also for every other run of the installed main program.
    void setMainProcessId(qint64 pid) { m_mainPid = pid; }
    // Where the program is installed; AppPaths::programDir() unless set.
    void setInstallDir(const QString &dir) { m_installDir = dir; }
    // ProcessLauncher::startDetached() in the installation folder unless set.
    void setLauncher(Launcher launcher) { m_launcher = std::move(launcher); }
    // Pause before an install found waiting at the start begins (1500 ms).
    void setInstallDelay(int ms) { m_installDelayMs = ms; }
    // Longest wait for the main program to end (60 s); after it the install
    // is put off to a later run.
    void setMainProcessWaitLimit(int ms) { m_waitLimitMs = ms; }
    // Longest wait for another updater of the installation to end (30 min).
    void setOtherRunWaitLimit(int ms) { m_otherRunWaitLimitMs = ms; }

    QString installDir() const { return m_installDir; }
    // The main program inside the installation folder.
    QString mainProgramPath() const;
    QList<QVariantMap> fileList() const { return m_fileList; }
    // Why the run did not bring a new version, in words for the user; empty
    // after a run that did, or that was not asked to.
    QString failureText() const { return m_failureText; }

    // Creates the update folder and runs the pass the marker asks for.
    void startUpdate();

    // Download pass.
    void downloadVersion();
    void downloadFileList(const QString &installedVersion);
    void downloadAllFiles();

    // Install pass: puts the files of updateDir over installDir.
    void replaceFiles(const QString &updateDir, const QString &installDir);

    // Ends the run; failure says why for a failed run. With auto-start the
    // main program is started again as described above (after it has ended;
    // one that is still running after the wait limit is left as it is). Then
    // emits runFinished(). Later calls do nothing.
    void finishUpdate(ExeCheckUpdateObject::Outcome outcome, const QString &failure = QString());

signals:
    void runFinished(ExeCheckUpdateObject::Outcome outcome);

private:
    struct FileDownload;

    QNetworkReply *get(const QUrl &url);
    void dealVersion(QNetworkReply *reply);
    void dealFileList(QNetworkReply *reply);
    void startDownloads();
    // Where files being downloaded wait until they are whole: beside the
    // update folder, so no name in the file list can meet them.
    QString partialDir() const;
    void downloadUpdateFile(const UpdateFilePlan &plan, int index);
    void dealUpdateFile(QNetworkReply *reply, const std::shared_ptr<FileDownload> &download);
    void fileDone(const QString &failure);
    void installWhenMainProgramEnded();
    enum Awaited {
        GivenMainProgram,   // the process the updater was given
        EveryMainProgram,   // that one and every other run of the installed main program
    };
    bool mainProgramRuns(Awaited awaited) const;
    // Calls next once the main program has ended (true) or the wait limit
    // has passed with it still running (false).
    void whenMainProgramEnded(Awaited awaited, std::function<void(bool ended)> next);
    void launchMainProgram(const QStringList &arguments);
    // Takes the installation's lock and records the run; false when another
    // updater is at work.
    bool claimRun();
    void leaveToOtherRun();
    void afterOtherRun();
    void endRun(ExeCheckUpdateObject::Outcome outcome);
    bool completeDownloadWaits() const;

    bool m_autoStart = false;
    QList<QVariantMap> m_fileList;
    QList<UpdateFilePlan> m_plans;
    int m_nextPlan = 0;
    int m_running = 0;
    int m_finishedCount = 0;
    bool m_downloadFailed = false;
    bool m_startingDownloads = false;
    QString m_failureText;

    qint64 m_mainPid = 0;
    QString m_updateDir;
    QString m_installDir;
    Launcher m_launcher;
    int m_installDelayMs = 1500;
    int m_waitLimitMs = 60000;
    int m_otherRunWaitLimitMs = 30 * 60 * 1000;
    RunLock m_runLock;
    QTimer *m_waitTimer = nullptr;
    bool m_mainOutlivedWait = false;
    QElapsedTimer m_waitClock;
    QNetworkAccessManager *m_manager = nullptr;
    bool m_finished = false;
};
