#include "AppList_Model.h"

#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

AppList_Model::AppList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isArray())
        return;
    for (const QJsonValue &element : jsonfields::list(value)) {
        if (!element.isObject())
            continue;
        const ListData record = fromObject(jsonfields::record(element));
        // Only a set flag shows an app; a missing "show" hides it.
        if (!record.show)
            continue;
        if (record.type == 0)
            softwareApps.append(record);
        else if (record.type == 1)
            serviceApps.append(record);
    }
}

AppList_Model::ListData AppList_Model::fromObject(const QJsonObject &object)
{
    ListData record;
    // A server may spell the numbers as text: read as numbers, a value-added
    // service keeps its section.
    record.id = jsonfields::number(object.value(QStringLiteral("id")));
    record.type = jsonfields::number(object.value(QStringLiteral("type")));
    record.name = jsonfields::text(object.value(QStringLiteral("name")));
    record.describes = jsonfields::text(object.value(QStringLiteral("describes")));
    record.picture = jsonfields::text(object.value(QStringLiteral("picture")));
    record.show = jsonfields::flag(object.value(QStringLiteral("show")));
    return record;
}
