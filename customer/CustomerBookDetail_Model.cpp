#include "customer/CustomerBookDetail_Model.h"

#include <QJsonArray>
#include <QJsonObject>

CustomerBookDetail_Model::CustomerBookDetail_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject o = value.toObject();
    auto text = [&o](const char *key) { return o.value(QLatin1String(key)).toString(); };
    DetailData &d = detailData;
    d.id = o.value(QStringLiteral("id")).toInt();
    d.age = o.value(QStringLiteral("age")).toInt();
    d.sexvalue = o.value(QStringLiteral("sexvalue")).toInt();
    d.sex = text("sex");
    d.name = text("name");
    d.phone = text("phone");
    d.daikancount = o.value(QStringLiteral("daikancount")).toInt();
    const QJsonValue demand = o.value(QStringLiteral("demand"));
    if (demand.isObject()) {
        const QJsonObject n = demand.toObject();
        d.demand.needcity = n.value(QStringLiteral("needcity")).toString();
        d.demand.needarea = n.value(QStringLiteral("needarea")).toString();
        d.demand.mianji = n.value(QStringLiteral("mianji")).toString();
        d.demand.tmianji = n.value(QStringLiteral("tmianji")).toString();
        d.demand.price = n.value(QStringLiteral("price")).toString();
        d.demand.tprice = n.value(QStringLiteral("tprice")).toString();
        d.demand.floor = n.value(QStringLiteral("floor")).toString();
        d.demand.tfloor = n.value(QStringLiteral("tfloor")).toString();
    }
    auto houses = [&o](const char *key, bool full) {
        QList<HouseItem> list;
        const QJsonValue array = o.value(QLatin1String(key));
        if (!array.isArray())
            return list;
        for (const QJsonValue &element : array.toArray()) {
            if (!element.isObject())
                continue;
            const QJsonObject h = element.toObject();
            HouseItem item;
            item.id = h.value(QStringLiteral("id")).toInt();
            item.name = h.value(QStringLiteral("name")).toString();
            if (full) {
                item.cname = h.value(QStringLiteral("cname")).toString();
                item.cphone = h.value(QStringLiteral("cphone")).toString();
                item.time = h.value(QStringLiteral("time")).toString();
            }
            list << item;
        }
        return list;
    };
    d.matchhouse = houses("matchhouse", false);
    d.baobei = houses("baobei", true);
    const QJsonValue tags = o.value(QStringLiteral("tag"));
    if (tags.isArray()) {
        for (const QJsonValue &tag : tags.toArray())
            d.tag << tag.toString();
    }
    const QJsonValue fukuan = o.value(QStringLiteral("fukuan"));
    if (fukuan.isString())
        d.fukuan = fukuan.toString().split(QLatin1Char(','));
    d.source = text("source");
    d.remark = text("remark");
    d.state = text("state");
    d.sike = o.value(QStringLiteral("sike")).toBool();
    d.sikeday = text("sikeday");
    d.author = text("author");
    d.storename = text("storename");
    d.authorstoreid = o.value(QStringLiteral("authorstoreid")).toInt();
    d.authorphone = text("authorphone");
    d.chengjiao = o.value(QStringLiteral("chengjiao")).toBool();
    d.ntype = o.value(QStringLiteral("ntype")).toInt();
    d.own = o.value(QStringLiteral("own")).toBool();
    d.clientstate = text("clientstate");
}
