#include "core/NumberText.h"

#include <cmath>

namespace numbertext {

namespace {

bool withinLimit(double number, double limit)
{
    return std::isfinite(number) && std::fabs(number) <= limit;
}

} // namespace

bool read(const QString &text, double *value, double limit)
{
    // QString::toDouble reads only ASCII digits without grouping, but it
    // takes "inf" and "nan" as numbers and gives infinity for an overflow.
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !withinLimit(number, limit))
        return false;
    if (value)
        *value = number == 0.0 ? 0.0 : number; // no "-0" downstream
    return true;
}

bool read(const QVariant &value, double *number, double limit)
{
    switch (value.userType()) {
    case QMetaType::QString:
        return read(value.toString(), number, limit);
    case QMetaType::QByteArray:
        return read(QString::fromUtf8(value.toByteArray()), number, limit);
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort: {
        const double d = value.toDouble();
        if (!withinLimit(d, limit))
            return false;
        if (number)
            *number = d == 0.0 ? 0.0 : d;
        return true;
    }
    case QMetaType::QJsonValue:
        return read(value.toJsonValue(), number, limit);
    default:
        return false;
    }
}

bool read(const QJsonValue &value, double *number, double limit)
{
    if (value.isString())
        return read(value.toString(), number, limit);
    if (!value.isDouble() || !withinLimit(value.toDouble(), limit))
        return false;
    if (number)
        *number = value.toDouble() == 0.0 ? 0.0 : value.toDouble();
    return true;
}

double valueOr(const QString &text, double fallback, double limit)
{
    double number = fallback;
    return read(text, &number, limit) ? number : fallback;
}

double valueOr(const QVariant &value, double fallback, double limit)
{
    double number = fallback;
    return read(value, &number, limit) ? number : fallback;
}

double valueOr(const QJsonValue &value, double fallback, double limit)
{
    double number = fallback;
    return read(value, &number, limit) ? number : fallback;
}

bool isNumber(const QString &text, double limit)
{
    return read(text, nullptr, limit);
}

bool readAmount(const QString &text, double *yuan, double perUnit)
{
    double number = 0;
    if (!read(text, &number) || number < 0)
        return false;
    const double whole = std::round(number * perUnit);
    if (!(whole < 1e15))
        return false;
    if (yuan)
        *yuan = number * perUnit;
    return true;
}

bool refusedAmount(const QString &text, double perUnit)
{
    return !text.trimmed().isEmpty() && !readAmount(text, nullptr, perUnit);
}

} // namespace numbertext
