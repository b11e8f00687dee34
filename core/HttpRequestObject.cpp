#include "HttpRequestObject.h"

#include "AppGlobals.h"
#include "ConfigStore.h"
#include "NetRequestObjecet.h"
#include "OpenCalls.h"
#include "ReplyEnvelope.h"
#include "RequestUi.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

HttpRequestObject::HttpRequestObject(QObject *parent)
    : QObject(parent)
{
}

void HttpRequestObject::setReportNetError(bool on)
{
    m_reportNetError = on;
}

void HttpRequestObject::setKeepBusyIndicator(bool on)
{
    m_keepBusyIndicator = on;
}

void HttpRequestObject::hideBusy()
{
    if (requestUi())
        requestUi()->hideBusyIndicator();
}

void HttpRequestObject::post(const QString &url, const QByteArray &body, int method)
{
    // A fresh manager per request: its jar then holds exactly the cookies of
    // this reply, which a sign-in takes over as the login cookies.
    m_manager = new QNetworkAccessManager(this);
    m_url = url;

    QNetworkRequest request{QUrl(url)};
    prepareServerRequest(request);
    // The reply's cookies go into the jar, nothing of the jar is sent.
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Automatic);

    QNetworkReply *reply = method == 1 ? m_manager->get(request) : m_manager->post(request, body);
    opencalls::track(reply);
    limitReplySize(reply);
    limitRequestDuration(reply);
    QNetworkAccessManager *manager = m_manager;
    connect(reply, &QNetworkReply::finished, this, [this, reply, manager] {
        // The jar of the manager that carried this request.
        reply->setProperty("domoraJar", QVariant::fromValue<QObject *>(manager->cookieJar()));
        loadResult(reply);
    });
}

void HttpRequestObject::loadResult(QNetworkReply *reply)
{
    reply->deleteLater();
    QPointer<HttpRequestObject> self(this);
    m_httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();

    if (reply->error() != QNetworkReply::NoError || replyTooLarge(reply)) {
        hideBusy();
        // A time-out tells the user what to do; where it went goes to the log.
        const bool timedOut = !replyTooLarge(reply)
            && (reply->error() == QNetworkReply::OperationCanceledError
                || reply->error() == QNetworkReply::TimeoutError);
        if (timedOut)
            qWarning().noquote() << QStringLiteral("网络连接超时(%1) %2").arg(m_httpStatus).arg(reply->url().toString());
        if (m_reportNetError)
            emit loadFail(timedOut ? QStringLiteral("网络连接超时，请检查网络后重试")
                                   : QStringLiteral("网络连接错误(%1)").arg(m_httpStatus));
        return;
    }

    const QString url = reply->url().toString();
    if (!url.isEmpty() && url.contains(QLatin1String("userinfo/signin"))) {
        QList<QNetworkCookie> cookies;
        auto *jar = qobject_cast<QNetworkCookieJar *>(reply->property("domoraJar").value<QObject *>());
        if (jar)
            cookies = jar->cookiesForUrl(reply->url());
        cookies << QNetworkCookie(QByteArrayLiteral("pc_version"), programVersion.toUtf8());
        loginCookies = cookies;
        loginCookieHeader = QVariant::fromValue(cookies);
    }

    const ReplyEnvelope envelope = ReplyEnvelope::parse(reply->readAll());
    if (!envelope.clientCode.isEmpty())
        writeConfig(deviceIdCodeKey, envelope.clientCode);

    if (!m_reportNetError)
        return;

    if (envelope.code == 200) {
        if (!m_keepBusyIndicator)
            hideBusy();
        emit loadSuccess(envelope.data);
    } else if (envelope.code == 403) {
        emit loginLimit(envelope.message);
    } else {
        hideBusy();
        emit loadFail(envelope.message);
    }
}
