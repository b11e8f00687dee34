#include "NewHouseList_Model.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Strict readings: a text only from a JSON string, a flag only from JSON
// true or false, an id only from a whole JSON number. A price sent as a
// number is no text, and 1 is no flag.
QString projectText(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

bool projectFlag(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

int projectId(const QJsonValue &value)
{
    return jsonfields::number(value);
}

} // namespace

NewHouseList_Model::NewHouseList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject reply = value.toObject();
    total = projectId(reply.value(QStringLiteral("total")));
    const QJsonValue rows = reply.value(QStringLiteral("data"));
    if (!rows.isArray())
        return;
    for (const QJsonValue &element : rows.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject row = element.toObject();
        ListData data;
        data.id = projectId(row.value(QStringLiteral("id")));
        data.thumbnail = projectText(row.value(QStringLiteral("thumbnail")));
        data.name = projectText(row.value(QStringLiteral("name")));
        data.zhuangtai = projectText(row.value(QStringLiteral("zhuangtai")));
        data.dongtai = projectText(row.value(QStringLiteral("dongtai")));
        data.province = projectText(row.value(QStringLiteral("province")));
        data.cityname = projectText(row.value(QStringLiteral("cityname")));
        data.address = projectText(row.value(QStringLiteral("address")));
        data.junjia = projectText(row.value(QStringLiteral("junjia")));
        data.yongjin = projectText(row.value(QStringLiteral("yongjin")));
        data.wstore = projectFlag(row.value(QStringLiteral("wstore")));
        data.leixing = projectText(row.value(QStringLiteral("leixing")));
        data.istop = projectFlag(row.value(QStringLiteral("istop")));
        data.tuijian = projectFlag(row.value(QStringLiteral("tuijian")));
        data.telbefore = projectText(row.value(QStringLiteral("telbefore")));
        data.telafter = projectText(row.value(QStringLiteral("telafter")));
        listData << data;
    }
}
