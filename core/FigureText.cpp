#include "core/FigureText.h"

#include "core/NumberText.h"

#include <QRegularExpression>

#include <cmath>

namespace figuretext {

QString of(const QVariant &figure)
{
    if (!figure.isValid() || figure.isNull())
        return QStringLiteral("0");
    switch (figure.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return QString::number(figure.toLongLong());
    case QMetaType::ULongLong:
        return QString::number(figure.toULongLong());
    case QMetaType::Double: {
        // A whole JSON number that 64 bits hold comes as one of those above;
        // as a double past 2^53 it no longer holds every whole number: what
        // arrived is not the server's figure for sure.
        const double value = figure.toDouble();
        constexpr double exact = 9007199254740992.0;
        if (!std::isfinite(value) || std::fabs(value) >= exact)
            return {};
        if (value == std::trunc(value))
            return QString::number(qint64(value));
        return std::fabs(value) < numbertext::maxMagnitude ? QString::number(value, 'f', 2) : QString();
    }
    case QMetaType::QString: {
        // Digits sent as text are shown as sent, however many there are up
        // to the limit; only a sign and leading zeros go.
        static const QRegularExpression whole(QStringLiteral("^\\s*([-+]?)0*([0-9]+)\\s*$"));
        const QRegularExpressionMatch digits = whole.match(figure.toString());
        if (digits.hasMatch()) {
            if (digits.capturedLength(2) > maxDigits)
                return {};
            const bool negative = digits.captured(1) == QLatin1String("-") && digits.captured(2) != QLatin1String("0");
            const QString sign = negative ? QStringLiteral("-") : QString();
            return sign + digits.captured(2);
        }
        double value = 0;
        if (!numbertext::read(figure.toString(), &value))
            return {};
        return QString::number(value, 'f', value == std::trunc(value) ? 0 : 2);
    }
    default:
        return {};
    }
}

QString of(const QJsonValue &figure)
{
    if (figure.isUndefined())
        return of(QVariant());
    return of(figure.toVariant());
}

QString shown(const QVariant &figure)
{
    const QString text = of(figure);
    return text.isEmpty() ? cannotShowText() : text;
}

QString shown(const QJsonValue &figure)
{
    const QString text = of(figure);
    return text.isEmpty() ? cannotShowText() : text;
}

QString wholeShown(const QVariant &figure)
{
    const QString text = of(figure);
    if (text.isEmpty())
        return cannotShowText();
    if (!text.contains(QLatin1Char('.')))
        return text;
    // A fraction of() shows is below 10^15: a double rounds it exactly.
    return QString::number(qRound64(text.toDouble()));
}

bool canShow(const QJsonValue &figure)
{
    return !of(figure).isEmpty();
}

bool isWhole(const QJsonValue &figure)
{
    const QString text = of(figure);
    return !text.isEmpty() && !text.contains(QLatin1Char('.'));
}

QString cannotShowText()
{
    return QStringLiteral("数字无法显示");
}

} // namespace figuretext
