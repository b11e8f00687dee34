#include "econtract/EleContractToolItem_Model.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

EleContractToolItem_Model::EleContractToolItem_Model(const QJsonValue &value, QObject *parent) : QObject(parent)
{
    if (!value.isArray())
        return;
    for (const QJsonValue &groupValue : value.toArray()) {
        if (!groupValue.isObject())
            continue;
        const QJsonObject group = groupValue.toObject();
        ListData entry;
        entry.id = group.value(QStringLiteral("id")).toVariant().toInt();
        entry.name = group.value(QStringLiteral("name")).toVariant().toString();
        entry.issys = group.value(QStringLiteral("issys")).toVariant().toBool();
        for (const QJsonValue &toolValue : jsonfields::list(group.value(QStringLiteral("content")))) {
            if (!toolValue.isObject())
                continue;
            const QJsonObject tool = toolValue.toObject();
            ItemData item;
            item.id = tool.value(QStringLiteral("id")).toVariant().toInt();
            item.groupId = entry.id;
            item.name = tool.value(QStringLiteral("name")).toVariant().toString();
            item.issys = tool.value(QStringLiteral("issys")).toVariant().toBool();
            item.count = tool.value(QStringLiteral("count")).toVariant().toInt();
            item.data = tool.value(QStringLiteral("data")).toVariant().toString();
            entry.items.append(item);
        }
        list.append(entry);
    }
}
