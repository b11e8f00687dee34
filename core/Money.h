#pragma once

#include <QJsonValue>
#include <QString>
#include <QtGlobal>

// Amounts of money as whole cents, read from the server's numbers or texts
// and written with two decimals: never summed in double, never written in
// exponent form (1234567.89 stays "1234567.89").
namespace money {

// Largest amount handled: ten thousand billion yuan.
constexpr qint64 maxCents = 1000000000000000ll;

// "1234567.89", "-5.00".
QString centsText(qint64 cents);
// A catalogue price as a plain number: "1280", "99.5", "5998.5", no zero
// cents and never in exponent form.
QString shortText(qint64 cents);
// A decimal text with at most two decimals ("95", "95.5", "95.50",
// optionally signed); false for anything else or beyond maxCents.
bool parseCents(const QString &text, qint64 *cents);
// A JSON number or decimal text; a number is taken to the nearest cent.
bool centsOf(const QJsonValue &value, qint64 *cents);
// An amount a reply may leave out: missing or null is 0, anything else as
// centsOf reads it. false where it cannot be held to the cent, which makes
// the reply no amount to pay, never a wrong one.
bool readAmount(const QJsonValue &value, qint64 *cents);
// A price the server asks of a purchase, a renewal, a top-up or a coupon: an
// amount as readAmount reads it (left out is 0), never below 0, and a
// number read as its shortest decimal text, so that 99.999 is no price as
// "99.999" is none. false makes the reply no price: the page says so and
// sells nothing, never at 0 nor at a price rounded to the cent.
bool readPrice(const QJsonValue &value, qint64 *cents);

} // namespace money
