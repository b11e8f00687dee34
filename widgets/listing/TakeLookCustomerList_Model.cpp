/*
 * Turns the JSON array of a reply into dataList within the constructor, one entry per object and
 * in the reply's order. Values pass through the jsonfields helpers and RecordId::of, and nested
 * houses and the reminder are read only when they have the expected shape.
 */
#include "widgets/listing/TakeLookCustomerList_Model.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

TakeLookCustomerList_Model::TakeLookCustomerList_Model(const QJsonValue &data, QObject *parent)
    : QObject(parent)
{
    // A reply that is no array leaves dataList empty, with no error raised.
    if (!data.isArray())
        return;
    for (const QJsonValue &value : data.toArray()) {
        // Skipped elements leave no gap: an object, a number and another object give two entries,
        // so an index in dataList need not match the reply's.
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        ItemData item;
        item.userface = jsonfields::text(object.value(QStringLiteral("userface")));
        item.username = jsonfields::text(object.value(QStringLiteral("username")));
        item.remark = jsonfields::text(object.value(QStringLiteral("remark")));
        item.lookcount = jsonfields::number(object.value(QStringLiteral("lookcount")));
        item.time = jsonfields::text(object.value(QStringLiteral("time")));
        item.own = jsonfields::flag(object.value(QStringLiteral("own")));
        const QJsonValue houses = jsonfields::list(object.value(QStringLiteral("matchhouse")));
        if (houses.isArray()) {
            for (const QJsonValue &house : houses.toArray()) {
                if (!house.isObject())
                    continue;
                item.matchhouse.append({RecordId::of(house.toObject().value(QStringLiteral("id"))),
                                        jsonfields::text(house.toObject().value(QStringLiteral("name")))});
            }
        }
        QJsonObject reminder;
        // When no reminder record can be read, item.tixing keeps its default values, and its id
        // stays none.
        if (jsonfields::readRecord(object.value(QStringLiteral("tixing")), &reminder)) {
            item.tixing.id = RecordId::of(reminder.value(QStringLiteral("id")));
            item.tixing.time = jsonfields::text(reminder.value(QStringLiteral("time")));
            item.tixing.contents = jsonfields::text(reminder.value(QStringLiteral("contents")));
            item.tixing.tixinguser = jsonfields::text(reminder.value(QStringLiteral("tixinguser")));
            item.tixing.userid = RecordId::of(reminder.value(QStringLiteral("userid")));
        }
        dataList.append(item);
    }
}
