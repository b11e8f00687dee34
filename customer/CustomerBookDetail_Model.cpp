#include "CustomerBookDetail_Model.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

QString detailText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

QList<CustomerBookDetail_Model::HouseItem> houseItems(const QJsonValue &value, bool whole)
{
    QList<CustomerBookDetail_Model::HouseItem> items;
    for (const QJsonValue &element : jsonfields::list(value)) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        CustomerBookDetail_Model::HouseItem item;
        item.id = jsonfields::number(object.value(QStringLiteral("id")));
        item.name = detailText(object, "name");
        if (whole) {
            item.cname = detailText(object, "cname");
            item.cphone = detailText(object, "cphone");
            item.time = detailText(object, "time");
        }
        items << item;
    }
    return items;
}

} // namespace

CustomerBookDetail_Model::CustomerBookDetail_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject o = value.toObject();
    DetailData &d = detailData;
    d.id = jsonfields::number(o.value(QStringLiteral("id")));
    d.age = jsonfields::number(o.value(QStringLiteral("age")));
    d.sexvalue = jsonfields::number(o.value(QStringLiteral("sexvalue")));
    d.sex = detailText(o, "sex");
    d.name = detailText(o, "name");
    d.phone = detailText(o, "phone");
    d.daikancount = jsonfields::number(o.value(QStringLiteral("daikancount")));
    const QJsonValue demand = o.value(QStringLiteral("demand"));
    if (demand.isObject()) {
        const QJsonObject m = demand.toObject();
        d.demand.needcity = detailText(m, "needcity");
        d.demand.needarea = detailText(m, "needarea");
        d.demand.mianji = detailText(m, "mianji");
        d.demand.tmianji = detailText(m, "tmianji");
        d.demand.price = detailText(m, "price");
        d.demand.tprice = detailText(m, "tprice");
        d.demand.floor = detailText(m, "floor");
        d.demand.tfloor = detailText(m, "tfloor");
    }
    d.matchhouse = houseItems(o.value(QStringLiteral("matchhouse")), false);
    d.baobei = houseItems(o.value(QStringLiteral("baobei")), true);
    for (const QJsonValue &tag : jsonfields::list(o.value(QStringLiteral("tag"))))
        d.tag << (tag.isString() ? tag.toString() : QString());
    const QJsonValue payWays = o.value(QStringLiteral("fukuan"));
    if (payWays.isString())
        d.fukuan = payWays.toString().split(QLatin1Char(','));
    d.source = detailText(o, "source");
    d.remark = detailText(o, "remark");
    d.state = detailText(o, "state");
    d.sike = o.value(QStringLiteral("sike")).toBool(false);
    d.sikeday = detailText(o, "sikeday");
    d.author = detailText(o, "author");
    d.storename = detailText(o, "storename");
    d.authorstoreid = jsonfields::number(o.value(QStringLiteral("authorstoreid")));
    d.authorphone = detailText(o, "authorphone");
    d.chengjiao = o.value(QStringLiteral("chengjiao")).toBool(false);
    d.ntype = jsonfields::number(o.value(QStringLiteral("ntype")));
    d.own = o.value(QStringLiteral("own")).toBool(false);
    d.clientstate = detailText(o, "clientstate");
    d.contacts << jsonfields::maps(o.value(QStringLiteral("contacts")));
}
