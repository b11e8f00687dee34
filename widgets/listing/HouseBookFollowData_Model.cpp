#include "widgets/listing/HouseBookFollowData_Model.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Integers may arrive as numbers or as decimal text.
int followModelInt(const QJsonValue &value)
{
    return jsonfields::number(value);
}

QString followModelText(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

bool followModelFlag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    return followModelInt(value) != 0;
}

} // namespace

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
        item.id = followModelInt(o.value(QStringLiteral("id")));
        item.type = followModelInt(o.value(QStringLiteral("type")));
        item.media = followModelText(o.value(QStringLiteral("media")));
        item.userface = followModelText(o.value(QStringLiteral("userface")));
        item.username = followModelText(o.value(QStringLiteral("username")));
        item.time = followModelText(o.value(QStringLiteral("time")));
        item.content = followModelText(o.value(QStringLiteral("content")));
        for (const QJsonValue &tag : jsonfields::list(o.value(QStringLiteral("tag")))) {
            const QString text = followModelText(tag);
            if (!text.isEmpty())
                item.tags << text;
        }
        item.own = followModelFlag(o.value(QStringLiteral("own")));
        item.recordhidden = followModelFlag(o.value(QStringLiteral("recordhidden")));
        item.userid = followModelInt(o.value(QStringLiteral("userid")));
        const QJsonObject remind = o.value(QStringLiteral("tixing")).toObject();
        if (!remind.isEmpty())
            item.remind = followModelText(remind.value(QStringLiteral("contents")));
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
        row.userface = followModelText(o.value(QStringLiteral("userface")));
        row.username = followModelText(o.value(QStringLiteral("username")));
        row.content = followModelText(o.value(QStringLiteral("content")));
        row.time = followModelText(o.value(QStringLiteral("time")));
        row.clientname = followModelText(o.value(QStringLiteral("clientname")));
        row.clientphone = followModelText(o.value(QStringLiteral("clientphone")));
        row.storename = followModelText(o.value(QStringLiteral("storename")));
        row.agentphone = followModelText(o.value(QStringLiteral("agentphone")));
        row.remark = followModelText(o.value(QStringLiteral("remark")));
        row.clientid = followModelInt(o.value(QStringLiteral("clientid")));
        const QJsonValue tixing = o.value(QStringLiteral("tixing"));
        if (tixing.isObject()) {
            const QJsonObject t = tixing.toObject();
            row.tixingId = followModelInt(t.value(QStringLiteral("id")));
            row.tixingTime = followModelText(t.value(QStringLiteral("time")));
            row.tixingContents = followModelText(t.value(QStringLiteral("contents")));
            row.tixingUser = followModelText(t.value(QStringLiteral("tixinguser")));
            row.tixingUserId = followModelInt(t.value(QStringLiteral("userid")));
        }
        list << row;
    }
}
