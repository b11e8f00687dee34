#pragma once

#include <QJsonValue>
#include <QString>
#include <QVariant>

// A figure of a reply (a count, an amount in yuan) as a page shows it: every
// digit the server sent, never in exponent form, never 0 in place of one it
// cannot show. A JSON whole number that 64 bits hold, or up to maxDigits
// digits sent as text, is shown whole; a fraction to two places (the
// amounts are in yuan). A JSON number past what a double holds exactly
// (it arrives rounded), more digits, a fraction past 10^15, a number that is
// not finite ("1e400", "inf") or no number at all cannot be shown: the page
// says cannotShowText() in its place.
namespace figuretext {

constexpr int maxDigits = 20;

// The figure's text, or the empty text when it cannot be shown as sent. A
// figure of nothing (missing, null: a sum over no records) is 0.
QString of(const QVariant &figure);
QString of(const QJsonValue &figure);
// The same, with cannotShowText() where it cannot be shown.
QString shown(const QVariant &figure);
QString shown(const QJsonValue &figure);
// The figure to the nearest whole number (an amount the page shows in whole
// yuan), every digit of it; "数字无法显示" where of() cannot show it.
QString wholeShown(const QVariant &figure);
// Whether of() shows the figure.
bool canShow(const QJsonValue &figure);
// A whole figure (a count of contracts, of phones): canShow, and no fraction.
bool isWhole(const QJsonValue &figure);

QString cannotShowText();

} // namespace figuretext
