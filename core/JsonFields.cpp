#include "core/JsonFields.h"

#include <cmath>
#include <limits>

namespace jsonfields {

int whole(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (std::floor(number) != number || number < std::numeric_limits<int>::min()
        || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

QString text(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

bool flag(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

bool readWhole(const QJsonValue &value, int *number)
{
    if (value.isString()) {
        bool ok = false;
        const int parsed = value.toString().trimmed().toInt(&ok);
        if (ok && number)
            *number = parsed;
        return ok;
    }
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    if (std::floor(d) != d || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return false;
    if (number)
        *number = static_cast<int>(d);
    return true;
}

int number(const QJsonValue &value)
{
    int read = 0;
    return readWhole(value, &read) ? read : 0;
}

QString anyText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (!value.isDouble())
        return QString();
    const double d = value.toDouble();
    if (std::floor(d) == d && std::fabs(d) < 9.0e15)
        return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', 15);
}

} // namespace jsonfields
