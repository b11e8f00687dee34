#pragma once

#include <QDateTime>
#include <QString>

#include <initializer_list>

// One rule per kind of value, shared by every form that takes one and by the
// stand-in's routes that store it, so that what a form refuses the server
// refuses too and the other way round.
namespace fieldrules {

// A range ("面积 80 - 120") whose low end stands above its high end can never
// match anything: it is refused, naming the field ("面积最小值不能大于最大值").
// An empty end, or one that is no number, is left to the field's own checks.
QString rangeProblem(const QString &fieldName, const QString &low, const QString &high);
// The first such problem of a form's ranges, in the form's order.
struct Range
{
    QString fieldName, low, high;
};
QString rangesProblem(std::initializer_list<Range> ranges);
// A span of time (an outing, a statistics range, a search by date) that ends
// before it begins holds nothing: it is refused ("开始时间不能晚于结束时间！").
// An end not given (an invalid time, a text that is none in format) is left
// to the field's own checks.
QString timeOrderProblem(const QDateTime &start, const QDateTime &end);
QString dayOrderProblem(const QString &start, const QString &end, const QString &format);

// How many characters a text holds as its reader counts them. A character
// outside the basic plane (the rare characters of some names, U+20000 and on)
// is one, where QString::size() counts its two UTF-16 units; every limit given
// in characters (names, titles, remarks) counts this way, in the forms and in
// the stand-in alike.
int characterCount(const QString &text);
// The first maxChars characters of text, never half of one.
QString leftCharacters(const QString &text, int maxChars);

// A name, title or required text that holds blanks alone is no text: it is
// refused as an empty one would be, in the forms and in the stand-in.
bool isBlank(const QString &text);

// A mobile number: eleven digits, the first a 1.
constexpr int mobileNumberLength = 11;
bool isMobileNumber(const QString &text);

// A telephone number that may be a landline: a mobile number, or seven to
// twelve digits with the area code ("0571-88888888", "88888888"), a "-"
// only between digits. A number that starts with 1 is a mobile one and has
// eleven digits.
constexpr int minLandlineDigits = 7;
constexpr int maxLandlineDigits = 12;
bool isTelephoneNumber(const QString &text);

// What is wrong with the number given for a field, naming the field
// ("客服手机号码应为11位手机号码"); empty when it is right. An empty text is
// no number given, which the field's own check settles (required or not).
QString mobileProblem(const QString &fieldName, const QString &text);
// A contact named is one to call: its mobile number may not be left out
// ("请填写客服手机号码"), and one given is a mobile number.
QString contactMobileProblem(const QString &fieldName, const QString &name, const QString &phone);
QString telephoneProblem(const QString &fieldName, const QString &text);
// Each seller or buyer a contract's party field lists (a required one)
// gives a mobile number; what is wrong with one, naming the field by its
// section and name ("<买卖双方-出卖人>中<手机号码>长度不等于11位！"). Empty when
// phone is one.
QString partyPhoneProblem(const QString &section, const QString &fieldName, const QString &phone);

// A part of a whole (a down payment of a price) never stands above it; it
// is refused naming both fields ("首付不能大于售价"). A part or a whole not
// given (0 or less) is left to the fields' own checks.
QString partAboveWholeProblem(const QString &partName, qint64 part, const QString &wholeName, qint64 whole);

// A person's name (a staff member's, one's own): eight characters at most,
// as 个人信息 has always allowed.
constexpr int maxPersonNameLength = 8;
bool isPersonNameTooLong(const QString &name);

// A floor area or a price in ten thousands as the entry forms take them: not
// negative, at most six digits before the point.
constexpr int decimalWholeDigits = 6;
constexpr int decimalPlaces = 4;
bool fitsUnsignedDecimal(double value);

} // namespace fieldrules
