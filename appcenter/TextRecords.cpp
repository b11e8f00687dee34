/*
 * Flattens a JSON array of objects into rows of texts; a key missing from an object still adds one
 * entry, so each row is as long as keys and its columns stay aligned with them.
 */
#include "TextRecords.h"

#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

QList<QStringList> textRecords(const QJsonValue &value, const QStringList &keys)
{
    QList<QStringList> records;
    if (!value.isArray())
        return records;
    for (const QJsonValue &element : jsonfields::list(value)) {
        if (!element.isObject())
            continue;
        const QJsonObject object = jsonfields::record(element);
        QStringList texts;
        for (const QString &key : keys)
            texts << jsonfields::text(object.value(key));
        records << texts;
    }
    return records;
}
