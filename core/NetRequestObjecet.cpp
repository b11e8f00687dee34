#include "NetRequestObjecet.h"
#include "RequestTrail.h"

#include "ApiPaths.h"
#include "AppGlobals.h"
#include "FileNames.h"
#include "FormBody.h"
#include "OpenCalls.h"
#include "ReplyEnvelope.h"
#include "RequestUi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QDebug>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {

const char kResendProperty[] = "domoraResend";
const char kLimitProperty[] = "domoraReplyLimit";
// Set on a reply cut off because it grew too large.
const char kTooLargeProperty[] = "domoraTooLarge";
// What replyBegins() shows of a reply.
const qint64 kReplyStartBytes = 4096;

// The target of a redirect page ("Object moved ... <a href="...">"), resolved
// against the server root; empty when there is none or it leads elsewhere.
QString redirectTarget(const QString &page)
{
    const QString marker = QStringLiteral("<a href=\"");
    const QStringList pieces = page.split(marker);
    if (pieces.size() < 2)
        return QString();
    const QString &after = pieces.at(1);
    const int quote = after.indexOf(QLatin1Char('"'));
    if (quote < 0)
        return QString();
    QString href = after.left(quote);
    href.replace(QLatin1String("&amp;"), QLatin1String("&"));
    const QUrl root(serverRootUrl);
    QUrl target(href, QUrl::StrictMode);
    if (!target.isValid())
        return QString();
    if (target.isRelative() && !href.startsWith(QLatin1Char('/')))
        target = QUrl(serverRootUrl + href);
    else
        target = root.resolved(target);
    // Only ever follow the server itself.
    if (target.scheme() != root.scheme() || target.host() != root.host() || target.port() != root.port())
        return QString();
    return target.toString();
}

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

QString networkErrorText(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString description = reply->errorString();
    // The program aborts a reply only when it grows too large or takes too
    // long (the transfer time-out aborts it as well); a page that gives up its
    // request deletes it and hears nothing. Qt would call both "canceled".
    // A reply that came whole is failed here only for its size.
    const bool tooLarge = reply->error() == QNetworkReply::NoError || reply->property(kTooLargeProperty).toBool();
    const bool timedOut = !tooLarge
        && (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError);
    if (tooLarge)
        description = QStringLiteral("服务器回复过大");
    else if (timedOut)
        description = QStringLiteral("请求超时");
    const QString full = QStringLiteral("网络加载错误code: %1 \n错误信息：%2\n%3")
                             .arg(status)
                             .arg(description, reply->url().toString());
    // A page shows this text in its alert: a time-out tells the user what to
    // do, not a status of 0 and the server's address, which go to the log.
    if (timedOut) {
        qWarning().noquote() << full;
        return QStringLiteral("网络连接超时，请检查网络后重试");
    }
    return full;
}

void applyTransferDefaults(QNetworkRequest &request)
{
    request.setTransferTimeout(requestTransferTimeoutMs);
    // Redirect pages are handled by the reply parser, never followed silently,
    // and only the login cookies travel: the manager's jar neither adds nor keeps any.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
}

void prepareServerRequest(QNetworkRequest &request)
{
    applyTransferDefaults(request);
    if (loginCookieHeader.isValid())
        request.setHeader(QNetworkRequest::CookieHeader, loginCookieHeader);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
}

namespace {

// loadFinish, then the trail is left (unless the request went meanwhile).
void finish(NetRequestObjecet *request)
{
    QPointer<NetRequestObjecet> self(request);
    emit request->loadFinish();
    if (self)
        RequestTrail::leave(request);
}

} // namespace

NetRequestObjecet::NetRequestObjecet(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("NetRequestObjecet"));
    m_manager = new QNetworkAccessManager(this);
}

NetRequestObjecet::~NetRequestObjecet()
{
    RequestTrail::leave(this);
}

void NetRequestObjecet::parseRepliesInBackground()
{
    m_parseInBackground = true;
    m_largeReplies = true;
}

void NetRequestObjecet::allowLargeReplies()
{
    m_largeReplies = true;
}

void NetRequestObjecet::disableAlerts()
{
    m_alertsEnabled = false;
}

void NetRequestObjecet::setRefusalShower(std::function<bool(const QString &)> show)
{
    m_showRefusal = std::move(show);
}

void NetRequestObjecet::setUserData(void *data)
{
    m_userData = data;
}

QString NetRequestObjecet::lastMessage() const
{
    return m_replyMessage;
}

QString NetRequestObjecet::lastReplyText() const
{
    return m_replyText;
}

void NetRequestObjecet::download(const QString &url, const QByteArray &body, bool tag, int method)
{
    m_tag = tag;
    // Only 1 asks for a GET; every other value posts, as the callers expect.
    send(url, body, method == 1 ? 1 : 0, false);
}

void NetRequestObjecet::send(const QString &url, const QByteArray &body, int method, bool isResend)
{
    m_url = url;
    m_body = body;
    QNetworkRequest request{QUrl(url)};
    prepareServerRequest(request);
    sendRequest(request, body, method, isResend);
}

void NetRequestObjecet::sendRequest(QNetworkRequest request, const QByteArray &body, int method, bool isResend)
{
    QNetworkReply *reply = nullptr;
    if (method == 1)
        reply = m_manager->get(request);
    else if (method == 2)
        reply = m_manager->deleteResource(request);
    else
        reply = m_manager->post(request, body);
    opencalls::track(reply);
    RequestTrail::offer(this);
    reply->setProperty(kResendProperty, isResend);
    reply->setProperty(kLimitProperty, m_largeReplies ? maxServerReplyBytes : qMin(maxPageReplyBytes, maxServerReplyBytes));
    limitReplySize(reply, reply->property(kLimitProperty).toLongLong());
    limitRequestDuration(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { loadResult(reply); });
    if (m_parseInBackground) {
        auto begun = std::make_shared<bool>(false);
        connect(reply, &QNetworkReply::readyRead, this, [this, reply, begun] {
            if (*begun || reply->error() != QNetworkReply::NoError)
                return;
            *begun = true;
            emit replyBegins(reply->peek(kReplyStartBytes));
        });
    }
}

bool replyTooLarge(QNetworkReply *reply, qint64 limit)
{
    return reply->bytesAvailable() > (limit < 0 ? maxServerReplyBytes : limit);
}

void limitReplySize(QNetworkReply *reply, qint64 limit)
{
    const qint64 bound = limit < 0 ? maxServerReplyBytes : limit;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, bound](qint64 received, qint64 total) {
        // A length announced past the bound is refused before its body comes.
        if (received > bound || total > bound) {
            reply->setProperty(kTooLargeProperty, true);
            reply->abort();
        }
    });
}

void limitRequestDuration(QNetworkReply *reply)
{
    if (requestDeadlineMs <= 0)
        return;
    // The transfer time-out only counts silence; this bounds the whole call.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply] {
        if (reply->isRunning())
            reply->abort();
    });
    deadline->start(requestDeadlineMs);
}

void NetRequestObjecet::downloadForm(const QString &url, const QMap<QString, QString> &fields, bool tag)
{
    m_tag = tag;
    send(url, FormBody::fromMap(fields), 0, false);
}

void NetRequestObjecet::downloadWithHeaders(const QString &url, const QMap<QString, QString> &params, bool tag,
                                            int method)
{
    m_tag = tag;
    m_url = url + QLatin1Char('?') + QString::fromUtf8(FormBody::fromMap(params));
    m_body.clear();
    if (method < 0 || method > 2) {
        // An unknown method still ends like any other request.
        m_replyText = m_replyMessage = QStringLiteral("unsupported request method %1").arg(method);
        emit loadFail(0);
        finish(this);
        return;
    }
    QNetworkRequest request{QUrl(m_url)};
    for (auto it = requestHeaderMap.cbegin(); it != requestHeaderMap.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toString().toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    applyTransferDefaults(request);
    sendRequest(request, QByteArray(), method, false);
}

void NetRequestObjecet::loadResult(QNetworkReply *reply)
{
    const RequestTrail::Scope within(RequestTrail::of(this));
    reply->deleteLater();
    QPointer<NetRequestObjecet> self(this);

    const QVariant limit = reply->property(kLimitProperty);
    if (reply->error() != QNetworkReply::NoError || replyTooLarge(reply, limit.isValid() ? limit.toLongLong() : -1)) {
        m_replyText = m_replyMessage = networkErrorText(reply);
        emit loadFail(0);
        if (self)
            finish(this);
        return;
    }

    const bool wasResend = reply->property(kResendProperty).toBool();
    if (!m_parseInBackground) {
        handleEnvelope(ReplyEnvelope::parse(reply->readAll()), wasResend);
        return;
    }
    const QByteArray body = reply->readAll();
    emit replyBodyReceived(body);
    if (!self)
        return;
    // The watcher is a child: a request deleted meanwhile never hears of it.
    auto *watcher = new QFutureWatcher<ReplyEnvelope>(this);
    opencalls::track(watcher);
    connect(watcher, &QFutureWatcher<ReplyEnvelope>::finished, this, [this, watcher, wasResend] {
        watcher->deleteLater();
        handleEnvelope(watcher->result(), wasResend);
    });
    watcher->setFuture(QtConcurrent::run([body] { return ReplyEnvelope::parse(body); }));
}

void NetRequestObjecet::handleEnvelope(const ReplyEnvelope &envelope, bool wasResend)
{
    const RequestTrail::Scope within(RequestTrail::of(this));
    QPointer<NetRequestObjecet> self(this);
    m_replyText = envelope.text;
    m_replyMessage = envelope.message;

    if (envelope.code == 200) {
        emit loadSuccess(envelope.data.isNull() ? QJsonValue(QString()) : envelope.data);
    } else if (envelope.code == 405 && !envelope.message.isEmpty()) {
        if (m_alertsEnabled && !(m_showRefusal && m_showRefusal(envelope.message)) && requestUi())
            requestUi()->showWarning(envelope.message);
        emit loadFail(405);
    } else if (envelope.code == 400 && !envelope.message.isEmpty()) {
        promptSignInAgain(envelope.message);
        if (self)
            emit loadFail(400);
    } else {
        if (m_replyText.contains(QLatin1String("Object moved")) && !wasResend) {
            const QString target = redirectTarget(m_replyText);
            if (!target.isEmpty()) {
                m_tag = false;
                send(target, QByteArray(), 0, true);
            }
        }
        emit loadFail(envelope.code);
    }
    if (self)
        finish(this);
}

void NetRequestObjecet::promptSignInAgain(const QString &message)
{
    // One prompt per main window: later expired-session replies only fail.
    if (m_alertsEnabled && loggedIn) {
        loggedIn = false;
        if (requestUi())
            requestUi()->showReloginPrompt(message);
    }
}

void NetRequestObjecet::downloadFile(const QString &folder, QString &url, QString &fileName)
{
    url.remove(QLatin1Char(' '));
    url = withServerScheme(url);
    if (fileName.isEmpty())
        fileName = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    fileName = safeFileName(fileName);
    m_downloadPath = QDir(folder).filePath(fileName);

    // Only web addresses: the network layer would also read "file:", "qrc:"
    // or "data:" addresses, and an address from the server must never copy a
    // local file into the folder the user chose.
    const QUrl target(url);
    if (!isWebAddress(target)) {
        const QString text = QStringLiteral("网络加载错误code: 0 \n错误信息：%1\n%2")
                                 .arg(QStringLiteral("Protocol \"%1\" is unknown").arg(target.scheme()), url);
        // Reported from the event loop, like the outcome of any transfer.
        QTimer::singleShot(0, this, [this, text] {
            QPointer<NetRequestObjecet> self(this);
            m_replyText = m_replyMessage = text;
            emit loadFail(0);
            if (self)
                finish(this);
        });
        return;
    }

    QNetworkRequest request{target};
    applyTransferDefaults(request);
    QNetworkReply *reply = m_manager->get(request);
    opencalls::track(reply);
    reply->setProperty("domoraPath", m_downloadPath);

    // The body goes straight to a temporary file beside the target, which
    // replaces the target only when the whole body has arrived and was written.
    auto file = std::make_shared<QSaveFile>(m_downloadPath);
    const bool opened = QDir(folder).exists() && file->open(QIODevice::WriteOnly);
    connect(reply, &QNetworkReply::readyRead, this, [reply, file, opened] {
        const QByteArray chunk = reply->readAll();
        if (opened && file->write(chunk) != chunk.size())
            file->cancelWriting();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, file, opened] {
        const QByteArray rest = reply->readAll();
        if (opened && file->write(rest) != rest.size())
            file->cancelWriting();
        const bool written = opened && reply->error() == QNetworkReply::NoError && file->commit();
        reply->setProperty("domoraWritten", written);
        downloadFileDeal(reply);
    });
}

void NetRequestObjecet::downloadFileDeal(QNetworkReply *reply)
{
    reply->deleteLater();
    QPointer<NetRequestObjecet> self(this);
    const QString path = reply->property("domoraPath").toString();
    if (reply->property("domoraWritten").toBool()) {
        emit downloadFileSuccess(path);
    } else {
        if (reply->error() != QNetworkReply::NoError)
            m_replyText = m_replyMessage = networkErrorText(reply);
        else
            m_replyText = m_replyMessage = QStringLiteral("无法写入文件：%1").arg(path);
        emit loadFail(0);
    }
    if (self)
        finish(this);
}

void NetRequestObjecet::uploadFile(const QString &url, const QString &filePath, const QMap<QString, QString> &fields)
{
    const QByteArray boundary = QUuid::createUuid().toString(QUuid::WithBraces).toLower().toUtf8();
    const QByteArray crlf("\r\n");
    auto quoted = [](QString text) {
        text.replace(QLatin1Char('"'), QLatin1String("%22"));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text.toUtf8();
    };

    QByteArray body;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        body += "--" + boundary + crlf;
        body += "Content-Disposition: form-data; name=\"" + quoted(it.key()) + "\"" + crlf;
        body += crlf;
        body += it.value().toUtf8() + crlf;
    }
    const QString fileName = filePath.mid(filePath.lastIndexOf(QLatin1Char('/')) + 1);
    body += "--" + boundary + crlf;
    body += "Content-Disposition: form-data; name=\"file\"; filename=\"" + quoted(fileName) + "\"" + crlf;
    body += crlf;

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        QPointer<NetRequestObjecet> self(this);
        emit loadFail(0);
        if (self)
            finish(this);
        return;
    }
    body += file.readAll();
    body += crlf;
    body += "--" + boundary + "--" + crlf;

    QNetworkRequest request{QUrl(url)};
    if (loginCookieHeader.isValid())
        request.setHeader(QNetworkRequest::CookieHeader, loginCookieHeader);
    request.setRawHeader("Content-Type", "multipart/form-data;boundary=" + boundary);
    request.setRawHeader("Content-Length", QByteArray::number(body.size()));
    request.setRawHeader("Accept-Types", "*/*");
    applyTransferDefaults(request);
    m_url = url;

    QNetworkReply *reply = m_manager->post(request, body);
    opencalls::track(reply);
    RequestTrail::offer(this);
    limitReplySize(reply);
    connect(reply, &QNetworkReply::uploadProgress, this,
            [this](qint64 sent, qint64 total) { emit fileUploadProgress(sent, total); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { uploadResult(reply); });
}

void NetRequestObjecet::uploadResult(QNetworkReply *reply)
{
    const RequestTrail::Scope within(RequestTrail::of(this));
    reply->deleteLater();
    QPointer<NetRequestObjecet> self(this);
    if (reply->error() != QNetworkReply::NoError || replyTooLarge(reply)) {
        m_replyText = m_replyMessage = networkErrorText(reply);
        if (m_alertsEnabled && requestUi())
            requestUi()->showError(QStringLiteral("上传文件错误！"));
        emit loadFail(0);
    } else {
        const ReplyEnvelope envelope = ReplyEnvelope::parse(reply->readAll());
        // Kept as a request's reply always is: a refusal shown here leaves
        // its reason in lastMessage(), where a warning of the failure finds
        // it told already.
        m_replyText = envelope.text;
        m_replyMessage = envelope.message;
        if (envelope.code == 200) {
            emit fileUploadSuccess(envelope.message);
        } else if (envelope.code == 405) {
            if (m_alertsEnabled && !(m_showRefusal && m_showRefusal(envelope.message)) && requestUi())
                requestUi()->showWarning(envelope.message);
            emit loadFail(405);
        } else if (envelope.code == 400 && !envelope.message.isEmpty()) {
            // An upload made after the login expired asks for a sign-in like
            // any other request, not for a failed upload.
            promptSignInAgain(envelope.message);
            if (self)
                emit loadFail(400);
        } else {
            if (m_alertsEnabled && requestUi())
                requestUi()->showError(QStringLiteral("上传文件失败！"));
            emit loadFail(envelope.code);
        }
    }
    if (self)
        finish(this);
}
