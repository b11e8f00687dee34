#include "NewHouseList_Model.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include <QJsonArray>
#include <QJsonObject>

NewHouseList_Model::NewHouseList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    QJsonObject reply;
    if (!jsonfields::readRecord(value, &reply))
        return;
    total = replyshape::totalOf(reply);
    const QJsonValue rows = reply.value(QStringLiteral("data"));
    if (!rows.isArray())
        return;
    for (const QJsonValue &element : rows.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject row = element.toObject();
        ListData data;
        data.id = RecordId::of(row.value(QStringLiteral("id")));
        data.thumbnail = jsonfields::text(row.value(QStringLiteral("thumbnail")));
        data.name = jsonfields::text(row.value(QStringLiteral("name")));
        data.zhuangtai = jsonfields::text(row.value(QStringLiteral("zhuangtai")));
        data.dongtai = jsonfields::text(row.value(QStringLiteral("dongtai")));
        data.province = jsonfields::text(row.value(QStringLiteral("province")));
        data.cityname = jsonfields::text(row.value(QStringLiteral("cityname")));
        data.address = jsonfields::text(row.value(QStringLiteral("address")));
        data.junjia = jsonfields::text(row.value(QStringLiteral("junjia")));
        data.yongjin = jsonfields::text(row.value(QStringLiteral("yongjin")));
        data.wstore = jsonfields::flag(row.value(QStringLiteral("wstore")));
        data.leixing = jsonfields::text(row.value(QStringLiteral("leixing")));
        data.istop = jsonfields::flag(row.value(QStringLiteral("istop")));
        data.tuijian = jsonfields::flag(row.value(QStringLiteral("tuijian")));
        data.telbefore = jsonfields::text(row.value(QStringLiteral("telbefore")));
        data.telafter = jsonfields::text(row.value(QStringLiteral("telafter")));
        listData << data;
    }
}
