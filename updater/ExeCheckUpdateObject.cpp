#include "ExeCheckUpdateObject.h"

#include "ProcessProbe.h"
#include "UpdateInstaller.h"
#include "UpdaterVersion.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyEnvelope.h"
#include "core/SelfUpdate.h"
#include "core/VersionCompare.h"
#include "platform/AppPaths.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QSaveFile>
#include <QTimer>

namespace {

constexpr int waitPollMs = 100;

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

} // namespace

// One file being fetched: the body goes straight into a save file, which
// only takes the target's name once everything has arrived and been checked.
struct ExeCheckUpdateObject::FileDownload
{
    UpdateFilePlan plan;
    std::unique_ptr<QSaveFile> file;
    QCryptographicHash sha256{QCryptographicHash::Sha256};
    QCryptographicHash md5{QCryptographicHash::Md5};
    qint64 received = 0;
    bool writeFailed = false;

    void receive(QNetworkReply *reply)
    {
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty() || !isHttpOk(reply))
            return;
        received += chunk.size();
        sha256.addData(chunk);
        md5.addData(chunk);
        if (file->write(chunk) != chunk.size())
            writeFailed = true;
    }

    bool arrivedWhole(QNetworkReply *reply) const
    {
        if (reply->error() != QNetworkReply::NoError || !isHttpOk(reply) || writeFailed)
            return false;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        return !length.isValid() || length.toLongLong() == received;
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
    , m_launcher([](const QString &program) { return QProcess::startDetached(program, QStringList()); })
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

void ExeCheckUpdateObject::startUpdate()
{
    QDir().mkpath(m_updateDir);
    if (QFileInfo::exists(m_updateDir + QLatin1Char('/') + completionMarkerName)) {
        qDebug().noquote() << QStringLiteral("替换更新文件！");
        QTimer::singleShot(m_installDelayMs, this, &ExeCheckUpdateObject::waitForMainProgram);
    } else {
        qDebug().noquote() << QStringLiteral("下载更新文件！");
        downloadVersion();
    }
}

void ExeCheckUpdateObject::finishUpdate(ExeCheckUpdateObject::Outcome outcome)
{
    if (m_finished)
        return;
    m_finished = true;
    // Only a complete install may bring the main program back; after a
    // failure the user starts it, and it is the old one.
    if (outcome == Installed && m_autoStart && !m_launcher(mainProgramPath()))
        qDebug().noquote() << QStringLiteral("启动主程序失败：") + mainProgramPath();
    emit runFinished(outcome);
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
        qDebug().noquote() << QStringLiteral("更新服务器地址不安全，已拒绝：") + api::publics_getcurrentVersion;
        finishUpdate(Failed);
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
        qDebug().noquote() << QStringLiteral("检查是否有新版本接口出错！");
        finishUpdate(Failed);
        return;
    }
    const ReplyEnvelope envelope = ReplyEnvelope::parse(reply->readAll());
    qDebug().noquote() << envelope.text;
    if (envelope.code != 200 || !envelope.data.isObject()) {
        finishUpdate(Failed);
        return;
    }
    const QString serverVersion = envelope.data.toObject().value(QStringLiteral("version")).toVariant().toString();
    const QString installedVersion = readMainVersion();
    qDebug() << serverVersion << installedVersion;
    if (installedVersion.isEmpty() || compareVersions(serverVersion, installedVersion) <= 0) {
        qDebug().noquote() << QStringLiteral("没有新版本！");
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
        qDebug().noquote() << QStringLiteral("更新服务器地址不安全，已拒绝：") + api::publics_updateinfo;
        finishUpdate(Failed);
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
        qDebug().noquote() << QStringLiteral("获取下载链接接口出错！");
        finishUpdate(Failed);
        return;
    }
    const ReplyEnvelope envelope = ReplyEnvelope::parse(reply->readAll());
    qDebug().noquote() << envelope.text;
    if (envelope.code != 200) {
        finishUpdate(Failed);
        return;
    }
    const QJsonArray entries = envelope.data.toArray();
    for (const QJsonValue &entry : entries) {
        if (!entry.isObject())
            continue;
        const QVariantMap map = entry.toObject().toVariantMap();
        if (!UpdateRules::isUpdaterItself(map.value(QStringLiteral("name")).toString()))
            m_fileList.append(map);
    }
    if (m_fileList.isEmpty()) {
        qDebug().noquote() << QStringLiteral("没有更新文件！");
        finishUpdate(NothingToDo);
        return;
    }
    // One unsafe entry spoils the whole list: nothing of it is fetched.
    for (const QVariantMap &entry : qAsConst(m_fileList)) {
        QString why;
        const std::optional<UpdateFilePlan> plan = UpdateRules::planFile(entry, &why);
        if (!plan) {
            qDebug().noquote() << QStringLiteral("更新文件不安全，已拒绝：") + why;
            m_plans.clear();
            finishUpdate(Failed);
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
    if (!QDir().mkpath(m_updateDir)) {
        qDebug().noquote() << QStringLiteral("无法创建更新目录：") + m_updateDir;
        finishUpdate(Failed);
        return;
    }
    m_finishedCount = 0;
    m_downloadFailed = false;
    const QList<UpdateFilePlan> plans = m_plans;
    for (const UpdateFilePlan &plan : plans)
        downloadUpdateFile(plan);
}

void ExeCheckUpdateObject::downloadUpdateFile(const UpdateFilePlan &plan)
{
    const QString path = m_updateDir + QLatin1Char('/') + plan.relativePath;
    const QString folder = QFileInfo(path).absolutePath();
    auto download = std::make_shared<FileDownload>();
    download->plan = plan;
    download->file = std::make_unique<QSaveFile>(path);
    if (!QDir().mkpath(folder) || !isInside(folder, m_updateDir) || !download->file->open(QIODevice::WriteOnly)) {
        fileDone(false, plan.address);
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
    bool ok = download->arrivedWhole(reply);
    if (ok && !download->digestsMatch()) {
        qDebug().noquote() << QStringLiteral("文件校验失败：") + download->plan.relativePath;
        ok = false;
    }
    ok = ok && download->file->commit();
    // An uncommitted save file leaves nothing under the target's name.
    download->file.reset();
    fileDone(ok, reply->url());
}

void ExeCheckUpdateObject::fileDone(bool ok, const QUrl &address)
{
    if (!ok) {
        m_downloadFailed = true;
        qDebug().noquote() << QStringLiteral("下载失败！") + address.toString();
    }
    if (++m_finishedCount < m_plans.size())
        return;
    if (m_downloadFailed) {
        finishUpdate(Failed);
        return;
    }
    QFile marker(m_updateDir + QLatin1Char('/') + completionMarkerName);
    if (!marker.open(QIODevice::WriteOnly)) {
        qDebug().noquote() << QStringLiteral("无法写入完成标记：") + marker.fileName();
        finishUpdate(Failed);
        return;
    }
    marker.close();
    qDebug().noquote() << QStringLiteral("所有文件下载成功！");
    finishUpdate(Downloaded);
}

// ---------------------------------------------------------------------------
// Install pass

void ExeCheckUpdateObject::waitForMainProgram()
{
    if (!isProcessRunning(m_mainPid)) {
        replaceFiles(m_updateDir, m_installDir);
        return;
    }
    qDebug().noquote() << QStringLiteral("等待主程序退出：") + QString::number(m_mainPid);
    m_waitClock.start();
    m_waitTimer = new QTimer(this);
    m_waitTimer->setInterval(waitPollMs);
    connect(m_waitTimer, &QTimer::timeout, this, [this] {
        if (!isProcessRunning(m_mainPid)) {
            m_waitTimer->stop();
            replaceFiles(m_updateDir, m_installDir);
        } else if (m_waitClock.elapsed() >= m_waitLimitMs) {
            m_waitTimer->stop();
            // The marker stays, so a later run installs.
            qDebug().noquote() << QStringLiteral("主程序仍在运行，暂不替换！");
            finishUpdate(Failed);
        }
    });
    m_waitTimer->start();
}

void ExeCheckUpdateObject::replaceFiles(const QString &updateDir, const QString &installDir)
{
    const bool markerRemoved = QFile::remove(updateDir + QLatin1Char('/') + completionMarkerName);
    qDebug().noquote() << QStringLiteral("删除End文件：") + (markerRemoved ? QStringLiteral("true") : QStringLiteral("false"));

    UpdateInstaller installer(updateDir, installDir);
    if (!installer.install()) {
        qDebug().noquote() << QStringLiteral("复制文件夹失败！");
        finishUpdate(Failed);
        return;
    }
    removeFolder(updateDir);
    qDebug().noquote() << QStringLiteral("所有文件替换成功！");
    finishUpdate(Installed);
}
