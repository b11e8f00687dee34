#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The stand-in's simulated payment provider. Its pay page sends the server a
// notice signed with a key the two share: HMAC-SHA256 over
// "order|amount|result" (amount in yuan with two decimals), in hex. Only a
// notice with a good signature, the order's amount and an unpaid order
// marks the order paid, once.
namespace standin {
namespace payments {

// The shared key: the environment's DOMORA_STANDIN_PAY_KEY, else the demo's.
QByteArray providerKey();
QString noticeSignature(const QString &order, const QString &amount, const QString &result);
// The end "yyyy/MM/dd" of a period of days sold (365 a year, 30 a month, ...)
// that follows endtime, or today when endtime is past or no date.
QString periodEnd(const QString &endtime, int days, const QDate &today);

} // namespace payments
} // namespace standin
