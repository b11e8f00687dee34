#include "widgets/listing/HouseBookFollowData_Model.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

HouseBookFollowData_Model::HouseBookFollowData_Model(const QJsonValue &data, QObject *parent)
    : QObject(parent)
{
    if (!data.isArray())
        return;
    for (const QJsonValue &element : data.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject o = element.toObject();
        ItemData item;
        item.id = RecordId::of(o.value(QStringLiteral("id")));
        item.type = jsonfields::number(o.value(QStringLiteral("type")));
        item.media = jsonfields::text(o.value(QStringLiteral("media")));
        item.userface = jsonfields::text(o.value(QStringLiteral("userface")));
        item.username = jsonfields::text(o.value(QStringLiteral("username")));
        item.time = jsonfields::text(o.value(QStringLiteral("time")));
        item.content = jsonfields::text(o.value(QStringLiteral("content")));
        for (const QJsonValue &tag : jsonfields::list(o.value(QStringLiteral("tag")))) {
            const QString text = jsonfields::text(tag);
            if (!text.isEmpty())
                item.tags << text;
        }
        item.own = jsonfields::flag(o.value(QStringLiteral("own")));
        item.recordhidden = jsonfields::flag(o.value(QStringLiteral("recordhidden")));
        item.userid = RecordId::of(o.value(QStringLiteral("userid")));
        const QJsonObject remind = jsonfields::record(o.value(QStringLiteral("tixing")));
        if (!remind.isEmpty())
            item.remind = jsonfields::text(remind.value(QStringLiteral("contents")));
        list << item;
    }
}

HousebookTakeLookList_Model::HousebookTakeLookList_Model(const QJsonValue &data, QObject *parent)
    : QObject(parent)
{
    if (!data.isArray())
        return;
    for (const QJsonValue &element : data.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject o = element.toObject();
        ListData row;
        row.userface = jsonfields::text(o.value(QStringLiteral("userface")));
        row.username = jsonfields::text(o.value(QStringLiteral("username")));
        row.content = jsonfields::text(o.value(QStringLiteral("content")));
        row.time = jsonfields::text(o.value(QStringLiteral("time")));
        row.clientname = jsonfields::text(o.value(QStringLiteral("clientname")));
        row.clientphone = jsonfields::text(o.value(QStringLiteral("clientphone")));
        row.storename = jsonfields::text(o.value(QStringLiteral("storename")));
        row.agentphone = jsonfields::text(o.value(QStringLiteral("agentphone")));
        row.remark = jsonfields::text(o.value(QStringLiteral("remark")));
        row.clientid = RecordId::of(o.value(QStringLiteral("clientid")));
        QJsonObject t;
        if (jsonfields::readRecord(o.value(QStringLiteral("tixing")), &t)) {
            row.tixingId = RecordId::of(t.value(QStringLiteral("id")));
            row.tixingTime = jsonfields::text(t.value(QStringLiteral("time")));
            row.tixingContents = jsonfields::text(t.value(QStringLiteral("contents")));
            row.tixingUser = jsonfields::text(t.value(QStringLiteral("tixinguser")));
            row.tixingUserId = RecordId::of(t.value(QStringLiteral("userid")));
        }
        list << row;
    }
}
