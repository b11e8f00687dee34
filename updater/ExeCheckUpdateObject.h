#pragma once

#include "UpdateRules.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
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
// folder and start the main program again when asked to). Every run ends in
// finishUpdate(), which emits runFinished() once.
//
// Downloads go over https only, every target stays inside the update folder,
// digests are checked where the file list gives them, and the marker is
// written only when every file arrived whole.
class ExeCheckUpdateObject : public QObject
{
    Q_OBJECT
public:
    enum Outcome {
        NothingToDo,   // no newer version, or no files to fetch
        Downloaded,    // every file saved, marker written
        Installed,     // the update is in place
        Failed,        // something went wrong; the installation is unchanged
    };
    Q_ENUM(Outcome)

    // Starts the main program; returns whether it started.
    using Launcher = std::function<bool(const QString &program)>;

    // Records the updater's version in the version file.
    explicit ExeCheckUpdateObject(QObject *parent = nullptr);
    ~ExeCheckUpdateObject() override;

    void setAutoStart(bool autoStart) { m_autoStart = autoStart; }
    // The main program's process; the install waits until it has ended.
    void setMainProcessId(qint64 pid) { m_mainPid = pid; }
    // Where the program is installed; AppPaths::programDir() unless set.
    void setInstallDir(const QString &dir) { m_installDir = dir; }
    // QProcess::startDetached() unless set.
    void setLauncher(Launcher launcher) { m_launcher = std::move(launcher); }
    // Pause before the install starts (1500 ms).
    void setInstallDelay(int ms) { m_installDelayMs = ms; }
    // Longest wait for the main program to end (60 s); after it the install
    // is put off to a later run.
    void setMainProcessWaitLimit(int ms) { m_waitLimitMs = ms; }

    QString installDir() const { return m_installDir; }
    // The main program inside the installation folder.
    QString mainProgramPath() const;
    QList<QVariantMap> fileList() const { return m_fileList; }

    // Creates the update folder and runs the pass the marker asks for.
    void startUpdate();

    // Download pass.
    void downloadVersion();
    void downloadFileList(const QString &installedVersion);
    void downloadAllFiles();

    // Install pass: puts the files of updateDir over installDir.
    void replaceFiles(const QString &updateDir, const QString &installDir);

    // Ends the run: after a successful install and when auto-start was asked
    // for, starts the main program; then emits runFinished(). Later calls do
    // nothing.
    void finishUpdate(ExeCheckUpdateObject::Outcome outcome);

signals:
    void runFinished(ExeCheckUpdateObject::Outcome outcome);

private:
    struct FileDownload;

    QNetworkReply *get(const QUrl &url);
    void dealVersion(QNetworkReply *reply);
    void dealFileList(QNetworkReply *reply);
    void downloadUpdateFile(const UpdateFilePlan &plan);
    void dealUpdateFile(QNetworkReply *reply, const std::shared_ptr<FileDownload> &download);
    void fileDone(bool ok, const QUrl &address);
    void waitForMainProgram();

    bool m_autoStart = false;
    QList<QVariantMap> m_fileList;
    QList<UpdateFilePlan> m_plans;
    int m_finishedCount = 0;
    bool m_downloadFailed = false;

    qint64 m_mainPid = 0;
    QString m_updateDir;
    QString m_installDir;
    Launcher m_launcher;
    int m_installDelayMs = 1500;
    int m_waitLimitMs = 60000;
    QTimer *m_waitTimer = nullptr;
    QElapsedTimer m_waitClock;
    QNetworkAccessManager *m_manager = nullptr;
    bool m_finished = false;
};
