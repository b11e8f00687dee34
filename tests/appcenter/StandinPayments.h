#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The stand-in's payment provider as the app centre's tests reach it: the
// signed-in user's browser opening a payment page, the provider's signed
// notice that settles the order, and the user's record read again.
namespace standinpay {

// A GET or POST as the signed-in user's browser or as the provider sends it.
QByteArray fetch(const QUrl &url, const QByteArray &post = QByteArray(), bool withCookies = true);
QString between(const QString &text, const QString &pattern);

struct Order
{
    QString number;
    QString page;
};

// The top-up page of package packid for fee, opened for the window token.
Order openTopUp(const QString &token, int packid, const QString &fee, int type = 0);
QString notify(const QString &order, const QString &amount, const QString &result, const QString &sign);
QString signedNotice(const QString &order, const QString &amount, const QString &result = QStringLiteral("paid"));
// The signed-in user's record (the balance among it) downloaded again.
void refreshUser();

} // namespace standinpay
