#include "NewHouseList_Model.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Texts may arrive as numbers from some servers; both read as text.
QString projectText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    return QString();
}

// Flags may arrive as true/false or as 1/0; missing ones keep fallback.
bool projectFlag(const QJsonValue &value, bool fallback)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (value.isString())
        return value.toString() == QLatin1String("1") || value.toString() == QLatin1String("true");
    return fallback;
}

} // namespace

NewHouseList_Model::NewHouseList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject reply = value.toObject();
    total = reply.value(QStringLiteral("total")).toInt();
    const QJsonValue rows = reply.value(QStringLiteral("data"));
    if (!rows.isArray())
        return;
    for (const QJsonValue &element : rows.toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject row = element.toObject();
        ListData data;
        data.id = row.value(QStringLiteral("id")).toInt();
        data.thumbnail = projectText(row.value(QStringLiteral("thumbnail")));
        data.name = projectText(row.value(QStringLiteral("name")));
        data.zhuangtai = projectText(row.value(QStringLiteral("zhuangtai")));
        data.dongtai = projectText(row.value(QStringLiteral("dongtai")));
        data.province = projectText(row.value(QStringLiteral("province")));
        data.cityname = projectText(row.value(QStringLiteral("cityname")));
        data.address = projectText(row.value(QStringLiteral("address")));
        data.junjia = projectText(row.value(QStringLiteral("junjia")));
        data.yongjin = projectText(row.value(QStringLiteral("yongjin")));
        data.wstore = projectFlag(row.value(QStringLiteral("wstore")), true);
        data.leixing = projectText(row.value(QStringLiteral("leixing")));
        data.istop = projectFlag(row.value(QStringLiteral("istop")), false);
        data.tuijian = projectFlag(row.value(QStringLiteral("tuijian")), false);
        data.telbefore = projectText(row.value(QStringLiteral("telbefore")));
        data.telafter = projectText(row.value(QStringLiteral("telafter")));
        dataList << data;
    }
}
