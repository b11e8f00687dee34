#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

// The one reader of numbers that arrive as text: typed into a field, sent in
// a request, kept in a settings file or a database column. Everything a
// number feeds (a printed amount, a sum, an index, a stored value) takes it
// from here, so that "inf", "nan" or "1e400" is never a number anywhere.
//
//   double fee = 0;
//   if (!numbertext::read(lineEdit->text(), &fee))
//       return refused(...);                      // "inf", "1,000", "１２", ""
//   const double area = numbertext::valueOr(row.value("area"));   // 0 for none
//
// A number is what a person writes in plain digits: an optional sign ("+5",
// "-0.5"), a point, an exponent that stays in range ("1e3"), spaces around
// it. Refused: an empty text, "inf", "nan", anything beyond the limit (so
// 1e400 and a text of 400 digits too), a group separator ("1,000"),
// full-width digits ("１２３"), hexadecimal.
namespace numbertext {

// The default limit: beyond it a double no longer holds every whole number
// (and every cent of an amount in yuan) exactly.
constexpr double maxMagnitude = 1e15;

// false, and *value untouched, when the text holds no number within
// -limit .. limit.
bool read(const QString &text, double *value, double limit = maxMagnitude);
// A value that may be a number or its text (a JSON member, a database
// column, a request field): a number must be finite and within the limit
// too. A flag, a list or a null holds no number.
bool read(const QVariant &value, double *number, double limit = maxMagnitude);
bool read(const QJsonValue &value, double *number, double limit = maxMagnitude);

// The number, or fallback when there is none.
double valueOr(const QString &text, double fallback = 0.0, double limit = maxMagnitude);
double valueOr(const QVariant &value, double fallback = 0.0, double limit = maxMagnitude);
double valueOr(const QJsonValue &value, double fallback = 0.0, double limit = maxMagnitude);

// Whether the text holds a number (the check of a field that only has to
// be one).
bool isNumber(const QString &text, double limit = maxMagnitude);

// An amount of money as typed, in yuan or, with perUnit 10000, in 万:
// never negative, and its whole yuan at most fifteen digits, beyond which a
// double no longer holds every yuan ("-5" and, in 万, "99999999999999" are
// no amount). *yuan gets the amount in yuan; an empty text is no amount.
bool readAmount(const QString &text, double *yuan, double perUnit = 1);
// Whether a typed amount is refused: some text that is no such amount.
bool refusedAmount(const QString &text, double perUnit = 1);

} // namespace numbertext
