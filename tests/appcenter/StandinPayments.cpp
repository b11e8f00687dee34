#include "StandinPayments.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "standin/appcenter/DemoPayments.h"
#include "storage/BaseSqlObject.h"

#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>

namespace standinpay {

QByteArray fetch(const QUrl &url, const QByteArray &post, bool withCookies)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // The manager is new for each call and has no cookies of its own, so the login's cookies are
    // joined into one header by hand.
    if (withCookies) {
        QStringList pairs;
        for (const QNetworkCookie &cookie : qAsConst(loginCookies))
            pairs << QString::fromLatin1(cookie.name() + '=' + cookie.value());
        request.setRawHeader("Cookie", pairs.join(QStringLiteral("; ")).toLatin1());
    }
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    // A null body means GET; an empty body that is not null is still posted.
    QNetworkReply *reply = post.isNull() ? manager.get(request) : manager.post(request, post);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!finished.wait(kTestWaitMs))
        return QByteArray();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

QString between(const QString &text, const QString &pattern)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

Order openTopUp(const QString &token, int packid, const QString &fee, int type)
{
    QUrl url(serverRootUrl + QStringLiteral("service/accountrecharge"));
    url.setQuery(QString::fromLatin1(FormBody().add("type", type).add("total_fee", fee).add("packid", packid).add(
        "token", token)));
    const QString page = QString::fromUtf8(fetch(url));
    // A page without the order span gives an empty number, and the page text is kept for the test
    // to look at.
    return Order{between(page, QStringLiteral("<span id=\"order\">([^<]+)</span>")), page};
}

QString notify(const QString &order, const QString &amount, const QString &result, const QString &sign)
{
    return QString::fromUtf8(fetch(QUrl(serverRootUrl + QStringLiteral("service/paynotify")),
                                   FormBody().add("order", order).add("amount", amount).add("result", result).add(
                                       "sign", sign),
                                   false));
}

QString signedNotice(const QString &order, const QString &amount, const QString &result)
{
    return notify(order, amount, result, standin::payments::noticeSignature(order, amount, result));
}

void refreshUser()
{
    BaseSqlObject download;
    QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(5);
    // The result of the wait is dropped: after a timeout the caller goes on with the record it
    // had.
    done.wait(kTestWaitMs);
}

} // namespace standinpay
