#include "widgets/listing/TakeLookCustomerList_Model.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

TakeLookCustomerList_Model::TakeLookCustomerList_Model(const QJsonValue &data, QObject *parent)
    : QObject(parent)
{
    if (!data.isArray())
        return;
    for (const QJsonValue &value : data.toArray()) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        ItemData item;
        item.userface = object.value(QStringLiteral("userface")).toString();
        item.username = object.value(QStringLiteral("username")).toString();
        item.remark = object.value(QStringLiteral("remark")).toString();
        item.lookcount = jsonfields::number(object.value(QStringLiteral("lookcount")));
        item.time = object.value(QStringLiteral("time")).toString();
        item.own = object.value(QStringLiteral("own")).toBool();
        const QJsonValue houses = jsonfields::list(object.value(QStringLiteral("matchhouse")));
        if (houses.isArray()) {
            for (const QJsonValue &house : houses.toArray()) {
                if (!house.isObject())
                    continue;
                item.matchhouse.append({jsonfields::number(house.toObject().value(QStringLiteral("id"))),
                                        house.toObject().value(QStringLiteral("name")).toString()});
            }
        }
        const QJsonValue tixing = object.value(QStringLiteral("tixing"));
        if (tixing.isObject()) {
            const QJsonObject reminder = tixing.toObject();
            item.tixing.id = jsonfields::number(reminder.value(QStringLiteral("id")));
            item.tixing.time = reminder.value(QStringLiteral("time")).toString();
            item.tixing.contents = reminder.value(QStringLiteral("contents")).toString();
            item.tixing.tixinguser = reminder.value(QStringLiteral("tixinguser")).toString();
            item.tixing.userid = jsonfields::number(reminder.value(QStringLiteral("userid")));
        }
        dataList.append(item);
    }
}
