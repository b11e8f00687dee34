#include "TextRecords.h"

#include <QJsonArray>
#include <QJsonObject>

QList<QStringList> textRecords(const QJsonValue &value, const QStringList &keys)
{
    QList<QStringList> records;
    if (!value.isArray())
        return records;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        QStringList texts;
        for (const QString &key : keys) {
            const QJsonValue field = object.value(key);
            texts << (field.isString() ? field.toString() : QString());
        }
        records << texts;
    }
    return records;
}
