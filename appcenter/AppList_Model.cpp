#include "AppList_Model.h"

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
    const QJsonValue id = object.value(QStringLiteral("id"));
    record.id = id.isDouble() ? id.toInt() : 0;
    const QJsonValue type = object.value(QStringLiteral("type"));
    record.type = type.isDouble() ? type.toInt() : 0;
    record.name = object.value(QStringLiteral("name")).toString();
    record.describes = object.value(QStringLiteral("describes")).toString();
    record.picture = object.value(QStringLiteral("picture")).toString();
    const QJsonValue show = object.value(QStringLiteral("show"));
    record.show = show.isBool() ? show.toBool() : false;
    return record;
}
