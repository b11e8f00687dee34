#pragma once

#include <QJsonValue>
#include "core/JsonFields.h"
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Reply values read with the JSON type each key must have: texts only from
// strings, integers only from whole numbers, flags only from true. Anything
// else reads as an empty text, 0 or false. The step and settings pages keep
// their records as variant maps made from JSON objects, so both forms are read.
namespace stepjson {

inline QString text(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

inline int wholeNumber(const QJsonValue &value)
{
    return jsonfields::number(value);
}

inline QString text(const QVariantMap &map, const QString &key)
{
    return text(QJsonValue::fromVariant(map.value(key)));
}

inline int wholeNumber(const QVariantMap &map, const QString &key)
{
    return wholeNumber(QJsonValue::fromVariant(map.value(key)));
}

inline bool flag(const QVariantMap &map, const QString &key)
{
    const QJsonValue value = QJsonValue::fromVariant(map.value(key));
    return value.isBool() && value.toBool();
}

} // namespace stepjson
