#include "ExeCheckUpdateObject.h"

#include "UpdateInstaller.h"
#include "UpdaterVersion.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/NetworkErrorWords.h"
#include "core/ReplyEnvelope.h"
#include "core/SelfUpdate.h"
#include "core/VersionCompare.h"
#include "platform/AppPaths.h"
#include "platform/DiskSync.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProcessProbe.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

constexpr int waitPollMs = 100;
constexpr int otherRunPollMs = 250;

bool isHttpOk(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
}

// Whether folder, links resolved, lies inside root.
bool isInside(const QString &folder, const QString &root)
{
    const QString canonicalRoot = QFileInfo(root).canonicalFilePath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonicalRoot.isEmpty() || canonical.isEmpty())
        return false;
    return canonical == canonicalRoot || canonical.startsWith(canonicalRoot + QLatin1Char('/'));
}

QString withNetworkError(const QString &text, QNetworkReply *reply)
{
    if (reply->error() == QNetworkReply::NoError)
        return text;
    return text + QStringLiteral("（") + networkErrorWords(reply->error()) + QStringLiteral("）");
}

} // namespace

// One file being fetched: the body goes into a file of its own beside the
// update folder, which takes the target's name only once everything has
// arrived and been checked.
struct ExeCheckUpdateObject::FileDownload
{
    UpdateFilePlan plan;
    QString target;
    QFile file;
    QCryptographicHash sha256{QCryptographicHash::Sha256};
    QCryptographicHash md5{QCryptographicHash::Md5};
    qint64 received = 0;
    bool writeFailed = false;

    ~FileDownload()
    {
        // Still open: the download did not make it, and leaves nothing.
        if (file.isOpen()) {
            file.close();
            file.remove();
        }
    }

    void receive(QNetworkReply *reply)
    {
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty() || !isHttpOk(reply))
            return;
        received += chunk.size();
        sha256.addData(chunk);
        md5.addData(chunk);
        if (file.write(chunk) != chunk.size())
            writeFailed = true;
    }

    // The file under its target's name; no sync of its own, the whole
    // download is flushed once before the marker is written.
    bool commit()
    {
        file.close();
        if (file.error() != QFileDevice::NoError)
            return false;
        const QFileInfo existing(target);
        if ((existing.exists() || existing.isSymLink()) && !QFile::remove(target))
            return false;
        return file.rename(target);
    }

    bool hasDigest() const { return !plan.sha256Hex.isEmpty() || !plan.md5Hex.isEmpty(); }

    // Whether the body is known to be all of the file. With a length it is
    // the bytes counted. Without one only a digest can vouch for it: a body
    // without framing ends where the connection ends, and Qt's network layer
    // also ends a chunked body without an error when the connection closes
    // before the last chunk (depending on which of its events comes first),
    // so a cut-off download looks whole in both.
    bool arrivedWhole(QNetworkReply *reply) const
    {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            return length.toLongLong() == received;
        return hasDigest();
    }

    bool digestsMatch()
    {
        if (!plan.sha256Hex.isEmpty() && sha256.result().toHex() != plan.sha256Hex)
            return false;
        return plan.md5Hex.isEmpty() || md5.result().toHex() == plan.md5Hex;
    }
};

ExeCheckUpdateObject::ExeCheckUpdateObject(QObject *parent)
    : QObject(parent)
    , m_updateDir(AppPaths::updateDir())
    , m_installDir(AppPaths::programDir())
    , m_launcher([this](const QString &program, const QStringList &arguments) {
        return ProcessLauncher::startDetached(program, arguments, m_installDir);
    })
    , m_runLock(updaterLockFile())
    , m_manager(new QNetworkAccessManager(this))
{
    qRegisterMetaType<ExeCheckUpdateObject::Outcome>();
    writeUpdaterVersion(updaterVersion);
}

ExeCheckUpdateObject::~ExeCheckUpdateObject() = default;

QString ExeCheckUpdateObject::mainProgramPath() const
{
#ifdef Q_OS_WIN
    return m_installDir + QStringLiteral("/Domora.exe");
#else
    return m_installDir + QStringLiteral("/Domora");
#endif
}

bool ExeCheckUpdateObject::completeDownloadWaits() const
{
    return QFileInfo::exists(m_updateDir + QLatin1Char('/') + completionMarkerName);
}

bool ExeCheckUpdateObject::claimRun()
{
    const qint64 own = QCoreApplication::applicationPid();
    if (updaterAtWork(own) || !m_runLock.tryLock())
        return false;
    recordUpdaterRun(own);
    return true;
}

void ExeCheckUpdateObject::startUpdate()
{
    if (!claimRun()) {
        leaveToOtherRun();
        return;
    }
    QDir().mkpath(m_updateDir);
    if (completeDownloadWaits())
        QTimer::singleShot(m_installDelayMs, this, &ExeCheckUpdateObject::installWhenMainProgramEnded);
    else
        downloadVersion();
}

void ExeCheckUpdateObject::leaveToOtherRun()
{
    // Nobody waits for this run: the one at work does what there is to do.
    if (!m_autoStart) {
        finishUpdate(LeftToOtherRun);
        return;
    }
    // The main program has ended for this run and waits to come back, once
    // the other run has ended: that one may bring it back itself.
    auto *poll = new QTimer(this);
    poll->setInterval(otherRunPollMs);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    connect(poll, &QTimer::timeout, this, [this, poll, clock] {
        if (updaterAtWork(QCoreApplication::applicationPid()) && clock->elapsed() < m_otherRunWaitLimitMs)
            return;
        poll->stop();
        poll->deleteLater();
        afterOtherRun();
    });
    poll->start();
}

void ExeCheckUpdateObject::afterOtherRun()
{
    whenMainProgramEnded(GivenMainProgram, [this](bool) {
        // The other run brought the main program back and told it its outcome.
        if (!processesRunningProgram(mainProgramPath()).isEmpty()) {
            finishUpdate(LeftToOtherRun);
            return;
        }
        // It left a complete download (it only downloaded, or could not
        // install): installing it is what this run was started for.
        if (completeDownloadWaits()) {
            if (!claimRun()) {
                leaveToOtherRun();
                return;
            }
            m_mainOutlivedWait = false;
            installWhenMainProgramEnded();
            return;
        }
        // Its download is installed, or there is none: nothing is left to do.
        finishUpdate(LeftToOtherRun);
    });
}

void ExeCheckUpdateObject::finishUpdate(ExeCheckUpdateObject::Outcome outcome, const QString &failure)
{
    if (m_finished)
        return;
    m_finished = true;
    if (outcome == Failed)
        m_failureText = failure.isEmpty() ? QStringLiteral("升级程序出错") : failure;
    else if (outcome == NothingToDo && m_autoStart)
        m_failureText = QStringLiteral("服务器上没有可以安装的新版本");

    if (!m_autoStart) {
        endRun(outcome);
        return;
    }
    if (outcome == Installed) {
        launchMainProgram(QStringList());
        endRun(outcome);
        return;
    }
    // The old program comes back and says why. It must have ended first: a
    // start while it is still closing would only reach that instance.
    whenMainProgramEnded(GivenMainProgram, [this, outcome](bool ended) {
        if (outcome == LeftToOtherRun) {
            // Brought back as it is, with nothing to say: the other run has
            // told what it did. Only when none of its runs is running.
            if (ended && processesRunningProgram(mainProgramPath()).isEmpty())
                launchMainProgram(QStringList());
        } else if (ended) {
            launchMainProgram({updateFailedArgument, m_failureText});
        }
        endRun(outcome);
    });
}

void ExeCheckUpdateObject::endRun(ExeCheckUpdateObject::Outcome outcome)
{
    // Cleared by the run that recorded it; then another updater may begin.
    if (m_runLock.isLocked()) {
        clearUpdaterRun();
        m_runLock.unlock();
    }
    emit runFinished(outcome);
}

void ExeCheckUpdateObject::launchMainProgram(const QStringList &arguments)
{
    if (!m_launcher(mainProgramPath(), arguments))
        qWarning("dm_backupdata: cannot start %s", qPrintable(mainProgramPath()));
}

// ---------------------------------------------------------------------------
// Download pass

QNetworkReply *ExeCheckUpdateObject::get(const QUrl &url)
{
    QNetworkRequest request(url);
    applyTransferDefaults(request);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    return m_manager->get(request);
}

void ExeCheckUpdateObject::downloadVersion()
{
    const QUrl url = UpdateRules::fetchAddress(api::publics_getcurrentVersion);
    if (url.isEmpty()) {
        finishUpdate(Failed, QStringLiteral("升级服务器的地址不安全，已拒绝（只接受 https，或本机的 http）：")
                                 + api::publics_getcurrentVersion);
        return;
    }
    QNetworkReply *reply = get(url);
    limitReplySize(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { dealVersion(reply); });
}

void ExeCheckUpdateObject::dealVersion(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError || replyTooLarge(reply)) {
        finishUpdate(Failed, withNetworkError(QStringLiteral("检查新版本失败，无法连接升级服务器"), reply));
        return;
    }
    const ReplyEnvelope envelope = ReplyEnvelope::parse(reply->readAll());
    if (envelope.code != 200 || !envelope.data.isObject()) {
        finishUpdate(Failed, QStringLiteral("检查新版本失败，升级服务器的回复无法识别"));
        return;
    }
    const QString serverVersion = envelope.data.toObject().value(QStringLiteral("version")).toVariant().toString();
    const QString installedVersion = readMainVersion();
    if (installedVersion.isEmpty() || compareVersions(serverVersion, installedVersion) <= 0) {
        finishUpdate(NothingToDo);
        return;
    }
    downloadFileList(installedVersion);
}

void ExeCheckUpdateObject::downloadFileList(const QString &installedVersion)
{
    m_fileList.clear();
    m_plans.clear();
    const QUrl url = UpdateRules::fetchAddress(api::publics_updateinfo);
    if (url.isEmpty()) {
        finishUpdate(Failed, QStringLiteral("升级服务器的地址不安全，已拒绝（只接受 https，或本机的 http）：")
                                 + api::publics_updateinfo);
        return;
    }
    QNetworkRequest request(url);
    applyTransferDefaults(request);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply = m_manager->post(request, FormBody().add(QStringLiteral("version"), installedVersion));
    limitReplySize(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { dealFileList(reply); });
}

void ExeCheckUpdateObject::dealFileList(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError || replyTooLarge(reply)) {
        finishUpdate(Failed, withNetworkError(QStringLiteral("获取更新文件列表失败，无法连接升级服务器"), reply));
        return;
    }
    const ReplyEnvelope envelope = ReplyEnvelope::parse(reply->readAll());
    if (envelope.code != 200) {
        finishUpdate(Failed, QStringLiteral("获取更新文件列表失败，升级服务器拒绝了请求"));
        return;
    }
    const QJsonArray entries = envelope.data.toArray();
    for (const QJsonValue &entry : entries) {
        if (!entry.isObject())
            continue;
        const QVariantMap map = entry.toObject().toVariantMap();
        // Judged by the name the file would be saved under, which for an
        // entry without "name" comes from its address.
        if (!UpdateRules::isUpdaterItself(UpdateRules::entryFileName(map)))
            m_fileList.append(map);
    }
    if (m_fileList.isEmpty()) {
        finishUpdate(NothingToDo);
        return;
    }
    // One unsafe entry spoils the whole list: nothing of it is fetched.
    m_plans.reserve(m_fileList.size());
    for (const QVariantMap &entry : qAsConst(m_fileList)) {
        QString why;
        const std::optional<UpdateFilePlan> plan = UpdateRules::planFile(entry, &why);
        if (!plan) {
            m_plans.clear();
            finishUpdate(Failed, QStringLiteral("更新文件列表中有不安全的条目，已拒绝（%1）").arg(why));
            return;
        }
        m_plans.append(*plan);
    }
    downloadAllFiles();
}

void ExeCheckUpdateObject::downloadAllFiles()
{
    // Files of an earlier attempt, perhaps of another version, must not be
    // installed with this one.
    removeFolder(m_updateDir);
    removeFolder(partialDir());
    if (!QDir().mkpath(m_updateDir) || !QDir().mkpath(partialDir())) {
        finishUpdate(Failed, QStringLiteral("无法创建更新目录：") + m_updateDir);
        return;
    }
    m_nextPlan = 0;
    m_running = 0;
    m_finishedCount = 0;
    m_downloadFailed = false;
    if (m_plans.isEmpty()) {
        fileDone(QString());
        return;
    }
    startDownloads();
}

void ExeCheckUpdateObject::startDownloads()
{
    // A download that fails at once ends inside this loop; the loop itself
    // then starts the next one, so no chain of calls grows with the list.
    if (m_startingDownloads)
        return;
    m_startingDownloads = true;
    // After a failure the run is lost: what is still running is awaited,
    // nothing more is started.
    while (!m_finished && !m_downloadFailed && m_running < maxParallelDownloads && m_nextPlan < m_plans.size()) {
        ++m_running;
        const int index = m_nextPlan++;
        downloadUpdateFile(m_plans.at(index), index);
    }
    m_startingDownloads = false;
}

QString ExeCheckUpdateObject::partialDir() const
{
    return partialDownloadDir();
}

void ExeCheckUpdateObject::downloadUpdateFile(const UpdateFilePlan &plan, int index)
{
    auto download = std::make_shared<FileDownload>();
    download->plan = plan;
    download->target = m_updateDir + QLatin1Char('/') + plan.relativePath;
    const QString folder = QFileInfo(download->target).absolutePath();
    // Named by the entry's place in the list: the partial folder holds
    // nothing of the server's naming.
    download->file.setFileName(partialDir() + QLatin1Char('/') + QString::number(index));
    if (!QDir().mkpath(folder) || !isInside(folder, m_updateDir)
        || !download->file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        fileDone(QStringLiteral("无法保存更新文件：") + plan.relativePath);
        return;
    }
    QNetworkRequest request(plan.address);
    applyTransferDefaults(request);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // The body is checked byte for byte against its announced length.
    request.setRawHeader("Accept-Encoding", "identity");
    QNetworkReply *reply = m_manager->get(request);
    connect(reply, &QNetworkReply::readyRead, this, [reply, download] { download->receive(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, download] { dealUpdateFile(reply, download); });
}

void ExeCheckUpdateObject::dealUpdateFile(QNetworkReply *reply, const std::shared_ptr<FileDownload> &download)
{
    reply->deleteLater();
    download->receive(reply);
    const QString file = download->plan.relativePath;
    QString failure;
    if (reply->error() != QNetworkReply::NoError || !isHttpOk(reply))
        failure = withNetworkError(QStringLiteral("下载更新文件失败：") + file, reply);
    else if (download->writeFailed)
        failure = QStringLiteral("无法保存更新文件：") + file;
    else if (!download->arrivedWhole(reply))
        failure = QStringLiteral("更新文件没有完整下载：") + file;
    else if (!download->digestsMatch())
        failure = QStringLiteral("更新文件校验失败：") + file;
    else if (!download->commit())
        failure = QStringLiteral("无法保存更新文件：") + file;
    fileDone(failure);
}

void ExeCheckUpdateObject::fileDone(const QString &failure)
{
    if (!m_plans.isEmpty()) {
        --m_running;
        ++m_finishedCount;
    }
    if (!failure.isEmpty() && !m_downloadFailed) {
        m_downloadFailed = true;
        m_failureText = failure;
    }
    if (m_running > 0 || (!m_downloadFailed && m_nextPlan < m_plans.size())) {
        startDownloads();
        return;
    }
    removeFolder(partialDir());
    if (m_downloadFailed) {
        // A download refused is of no use to a later run, which fetches the
        // whole list again: it goes, and the reason is told.
        removeFolder(m_updateDir);
        finishUpdate(Failed, m_failureText);
        return;
    }
    // The files are on the disk before the marker says so.
    QFile marker(m_updateDir + QLatin1Char('/') + completionMarkerName);
    if (!flushFileSystem(m_updateDir) || !marker.open(QIODevice::WriteOnly)) {
        finishUpdate(Failed, QStringLiteral("无法写入下载完成标记：") + marker.fileName());
        return;
    }
    marker.close();
    flushFileSystem(m_updateDir);
    if (m_autoStart) {
        installWhenMainProgramEnded();
        return;
    }
    finishUpdate(Downloaded);
}

// ---------------------------------------------------------------------------
// Install pass

bool ExeCheckUpdateObject::mainProgramRuns(Awaited awaited) const
{
    if (isProcessRunning(m_mainPid))
        return true;
    // A Domora started from this folder while the updater worked would run on
    // files replaced under it, and the new one would only hand over to it.
    return awaited == EveryMainProgram && !processesRunningProgram(mainProgramPath()).isEmpty();
}

void ExeCheckUpdateObject::whenMainProgramEnded(Awaited awaited, std::function<void(bool ended)> next)
{
    if (!mainProgramRuns(awaited)) {
        next(true);
        return;
    }
    // It has already outlasted one whole wait: no second one.
    if (m_mainOutlivedWait) {
        next(false);
        return;
    }
    m_waitClock.start();
    // next may wait again, from inside this timer's own slot.
    if (m_waitTimer)
        m_waitTimer->deleteLater();
    QTimer *timer = new QTimer(this);
    m_waitTimer = timer;
    timer->setInterval(waitPollMs);
    connect(timer, &QTimer::timeout, this, [this, timer, awaited, next = std::move(next)] {
        const bool ended = !mainProgramRuns(awaited);
        if (!ended && m_waitClock.elapsed() < m_waitLimitMs)
            return;
        timer->stop();
        m_mainOutlivedWait = !ended;
        next(ended);
    });
    timer->start();
}

void ExeCheckUpdateObject::installWhenMainProgramEnded()
{
    whenMainProgramEnded(EveryMainProgram, [this](bool ended) {
        if (ended) {
            replaceFiles(m_updateDir, m_installDir);
            return;
        }
        // The marker stays, so a later run installs.
        finishUpdate(Failed, QStringLiteral("Domora 仍在运行，无法安装更新；新版本已经下载，关闭 Domora 后再次升级即可安装"));
    });
}

void ExeCheckUpdateObject::replaceFiles(const QString &updateDir, const QString &installDir)
{
    // The download was checked whole and the install only copies from it:
    // it keeps its marker until the install is done, so an install that
    // fails, or is cut off halfway, is taken up by the next run without a
    // second download (which first puts back what the cut-off one left).
    UpdateInstaller installer(updateDir, installDir);
    if (!installer.install()) {
        finishUpdate(Failed, QStringLiteral("安装更新文件失败：") + installer.errorText());
        return;
    }
    removeFolder(updateDir);
    finishUpdate(Installed);
}
