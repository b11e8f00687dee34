/*
 * Turns the JSON reply into plain group and tool records in one pass when the model is built;
 * nothing is fetched or changed later. The separate static check looks at the raw reply, since the
 * built list no longer shows which entries were skipped.
 */
#include "econtract/EleContractToolItem_Model.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "econtract/EleContractList_Model.h"

#include <QJsonArray>
#include <QJsonObject>

EleContractToolItem_Model::EleContractToolItem_Model(const QJsonValue &value, QObject *parent) : QObject(parent)
{
    if (!value.isArray())
        return;
    for (const QJsonValue &groupValue : value.toArray()) {
        // A skipped entry leaves no gap, so positions in list may differ from those in the reply;
        // match groups by id, not by index.
        if (!groupValue.isObject())
            continue;
        const QJsonObject group = groupValue.toObject();
        ListData entry;
        entry.id = RecordId::of(group.value(QStringLiteral("id")));
        entry.name = jsonfields::text(group.value(QStringLiteral("name")));
        entry.issys = jsonfields::flag(group.value(QStringLiteral("issys")));
        for (const QJsonValue &toolValue : jsonfields::list(group.value(QStringLiteral("content")))) {
            if (!toolValue.isObject())
                continue;
            const QJsonObject tool = toolValue.toObject();
            ItemData item;
            item.id = RecordId::of(tool.value(QStringLiteral("id")));
            // The group's id is copied into the tool, so an ItemData handed on by itself still
            // tells which group it belongs to.
            item.groupId = entry.id;
            item.name = jsonfields::text(tool.value(QStringLiteral("name")));
            item.issys = jsonfields::flag(tool.value(QStringLiteral("issys")));
            item.count = jsonfields::number(tool.value(QStringLiteral("count")));
            item.data = jsonfields::text(tool.value(QStringLiteral("data")));
            entry.items.append(item);
        }
        list.append(entry);
    }
}

bool EleContractToolItem_Model::hasIds(const QJsonValue &value)
{
    // Anything but a list holds no groups, and the page shows none.
    if (!value.isArray())
        return true;
    return replyshape::isRowList(value, -1, {replyshape::recordKey()})
           && EleContractList_Model::partsHaveIds(value.toArray(), QStringLiteral("content"));
}
