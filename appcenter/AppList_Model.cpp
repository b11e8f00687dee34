#include "AppList_Model.h"

#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

AppList_Model::AppList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isArray())
        return;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        const ListData record = fromObject(object);
        // Only a JSON true shows an app; a missing "show" hides it.
        if (!object.value(QStringLiteral("show")).isBool() || !record.show)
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
    record.name = object.value(QStringLiteral("name")).toString();
    record.describes = object.value(QStringLiteral("describes")).toString();
    record.picture = object.value(QStringLiteral("picture")).toString();
    const QJsonValue show = object.value(QStringLiteral("show"));
    record.show = show.isBool() ? show.toBool() : false;
    return record;
}
