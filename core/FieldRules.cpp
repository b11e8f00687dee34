/*
 * Checks form values without keeping any state. The functions that return text give an empty one
 * for "nothing to refuse" and otherwise the finished message, so rangesProblem() can stop at the
 * first text that is not empty. They rest on the yes-or-no tests here, which the callers can also
 * use alone.
 */
#include "core/FieldRules.h"
#include "core/NumberText.h"

#include <cmath>

namespace fieldrules {

bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}


QString rangeProblem(const QString &fieldName, const QString &low, const QString &high)
{
    double from = 0;
    double to = 0;
    // The fields hold at most thirteen significant digits, which a double
    // compares exactly.
    if (!numbertext::read(low, &from) || !numbertext::read(high, &to) || from <= to)
        return QString();
    return QStringLiteral("%1最小值不能大于最大值").arg(fieldName);
}

QString rangesProblem(std::initializer_list<Range> ranges)
{
    for (const Range &range : ranges) {
        const QString problem = rangeProblem(range.fieldName, range.low, range.high);
        if (!problem.isEmpty())
            return problem;
    }
    return QString();
}

QString timeOrderProblem(const QDateTime &start, const QDateTime &end)
{
    if (!start.isValid() || !end.isValid() || start <= end)
        return QString();
    return QStringLiteral("开始时间不能晚于结束时间！");
}

QString dayOrderProblem(const QString &start, const QString &end, const QString &format)
{
    // Both days are taken at midnight, so equal days are in order. A text that does not parse
    // gives an invalid date and thus an invalid time, which timeOrderProblem() lets pass.
    return timeOrderProblem(QDateTime(QDate::fromString(start.trimmed(), format), QTime(0, 0)),
                            QDateTime(QDate::fromString(end.trimmed(), format), QTime(0, 0)));
}

bool isMobileNumber(const QString &text)
{
    if (text.size() != mobileNumberLength || !text.startsWith(QLatin1Char('1')))
        return false;
    for (const QChar c : text) {
        // Compared with '0' to '9' rather than by QChar::isDigit(), which would also accept
        // full-width and other scripts' digits.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool isTelephoneNumber(const QString &text)
{
    if (text.startsWith(QLatin1Char('1')))
        return isMobileNumber(text);
    int digits = 0;
    // True while the last character read was a digit, so a leading "-" and a second "-" in a row
    // are refused.
    bool afterDigit = false;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
            afterDigit = true;
        } else if (c == QLatin1Char('-') && afterDigit) {
            afterDigit = false;
        } else {
            return false;
        }
    }
    // A trailing "-" leaves afterDigit false, as does an empty text. "0571-88888888" has 12 digits
    // and passes; the "-" is not counted.
    return afterDigit && digits >= minLandlineDigits && digits <= maxLandlineDigits;
}

QString mobileProblem(const QString &fieldName, const QString &text)
{
    if (text.isEmpty() || isMobileNumber(text))
        return QString();
    return QStringLiteral("%1应为11位手机号码").arg(fieldName);
}

QString contactMobileProblem(const QString &fieldName, const QString &name, const QString &phone)
{
    // A phone given without a name still goes through the format check below; only when both are
    // left out does nothing get refused.
    if (phone.isEmpty() && !isBlank(name))
        return QStringLiteral("请填写%1").arg(fieldName);
    return mobileProblem(fieldName, phone);
}

QString partyPhoneProblem(const QString &section, const QString &fieldName, const QString &phone)
{
    // Asked directly and not through mobileProblem(), which would let an empty phone pass.
    if (isMobileNumber(phone))
        return QString();
    return QStringLiteral("<%1-%2>中<手机号码>长度不等于11位！").arg(section, fieldName);
}

QString telephoneProblem(const QString &fieldName, const QString &text)
{
    if (text.isEmpty() || isTelephoneNumber(text))
        return QString();
    return QStringLiteral("%1应为11位手机号码，或带区号的%2至%3位固定电话")
        .arg(fieldName, QString::number(minLandlineDigits), QString::number(maxLandlineDigits));
}

int characterCount(const QString &text)
{
    int count = 0;
    for (int i = 0; i < text.size(); ++i) {
        // A surrogate pair is stepped over as one character, so U+20000 followed by "a" is three
        // units but counts 2. A lone surrogate counts as one.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

QString leftCharacters(const QString &text, int maxChars)
{
    // Counts UTF-16 units, as left() expects, while kept counts characters: for U+20000 followed
    // by "ab", two characters take three units. A maxChars of 0 or less gives an empty text.
    int units = 0;
    for (int kept = 0; kept < maxChars && units < text.size(); ++kept) {
        if (text.at(units).isHighSurrogate() && units + 1 < text.size() && text.at(units + 1).isLowSurrogate())
            ++units;
        ++units;
    }
    return text.left(units);
}

QString partAboveWholeProblem(const QString &partName, qint64 part, const QString &wholeName, qint64 whole)
{
    if (part <= 0 || whole <= 0 || part <= whole)
        return QString();
    return QStringLiteral("%1不能大于%2").arg(partName, wholeName);
}

bool isPersonNameTooLong(const QString &name)
{
    return characterCount(name) > maxPersonNameLength;
}

bool fitsUnsignedDecimal(double value)
{
    // Infinity and NaN are refused first; with six whole digits 999999.99 fits and 1000000 does
    // not.
    return std::isfinite(value) && value >= 0 && value < std::pow(10.0, decimalWholeDigits);
}

} // namespace fieldrules
