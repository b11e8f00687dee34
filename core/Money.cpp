#include "core/Money.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace money {

QString centsText(qint64 cents)
{
    const bool negative = cents < 0;
    const quint64 whole = negative ? quint64(-(cents + 1)) + 1 : quint64(cents);
    return QStringLiteral("%1%2.%3")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(whole / 100)
        .arg(int(whole % 100), 2, 10, QLatin1Char('0'));
}

QString shortText(qint64 cents)
{
    QString text = centsText(cents);
    if (text.endsWith(QLatin1String(".00")))
        text.chop(3);
    else if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

bool parseCents(const QString &text, qint64 *cents)
{
    static const QRegularExpression form(QStringLiteral("^([+-]?)(\\d{1,16})(?:\\.(\\d{1,2}))?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    const qint64 yuan = match.captured(2).toLongLong();
    QString fraction = match.captured(3);
    while (fraction.size() < 2)
        fraction += QLatin1Char('0');
    const qint64 value = yuan * 100 + fraction.toInt();
    if (value > maxCents)
        return false;
    *cents = match.captured(1) == QLatin1String("-") ? -value : value;
    return true;
}

bool centsOf(const QJsonValue &value, qint64 *cents)
{
    if (value.isString())
        return parseCents(value.toString().trimmed(), cents);
    if (!value.isDouble())
        return false;
    const double scaled = std::round(value.toDouble() * 100.0);
    if (!std::isfinite(scaled) || std::fabs(scaled) > double(maxCents))
        return false;
    *cents = qint64(scaled);
    return true;
}

bool readAmount(const QJsonValue &value, qint64 *cents)
{
    if (value.isUndefined() || value.isNull()) {
        *cents = 0;
        return true;
    }
    return centsOf(value, cents);
}

bool readPrice(const QJsonValue &value, qint64 *cents)
{
    qint64 read = 0;
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (!std::isfinite(number)
            || !parseCents(QString::number(number, 'f', QLocale::FloatingPointShortest), &read))
            return false;
    } else if (!readAmount(value, &read)) {
        return false;
    }
    if (read < 0)
        return false;
    *cents = read;
    return true;
}

} // namespace money
