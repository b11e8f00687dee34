/*
 * Turns the JSON of one customer into a plain DetailData record, once, in the constructor. Every
 * value goes through a jsonfields reader, and houseItems() converts both house lists with one
 * loop. There is no error report: a value that is no object leaves the defaults standing.
 * salutationOf() is separate and reads just the word passed to it.
 */
#include "CustomerBookDetail_Model.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

QString detailText(const QJsonObject &object, const char *key)
{
    return jsonfields::text(object.value(QLatin1String(key)));
}

// Elements that are no objects are dropped, so the result can be shorter than the list sent and
// positions in the two need not match. With whole false, cname, cphone and time stay empty even
// when the element carries them; matchhouse is read that way, baobei with all fields.
QList<CustomerBookDetail_Model::HouseItem> houseItems(const QJsonValue &value, bool whole)
{
    QList<CustomerBookDetail_Model::HouseItem> items;
    for (const QJsonValue &element : jsonfields::list(value)) {
        if (!element.isObject())
            continue;
        const QJsonObject object = jsonfields::record(element);
        CustomerBookDetail_Model::HouseItem item;
        item.id = RecordId::of(object.value(QStringLiteral("id")));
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
    const QJsonObject o = jsonfields::record(value);
    DetailData &d = detailData;
    d.id = RecordId::of(o.value(QStringLiteral("id")));
    d.age = jsonfields::number(o.value(QStringLiteral("age")));
    d.sexvalue = jsonfields::number(o.value(QStringLiteral("sexvalue")));
    d.sex = detailText(o, "sex");
    d.name = detailText(o, "name");
    d.phone = detailText(o, "phone");
    d.daikancount = jsonfields::number(o.value(QStringLiteral("daikancount")));
    QJsonObject m;
    // The demand is filled only when a record can be read from the value; otherwise its eight
    // texts stay empty and the rest of the customer is still converted.
    if (jsonfields::readRecord(o.value(QStringLiteral("demand")), &m)) {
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
    d.tag = jsonfields::texts(o.value(QStringLiteral("tag")));
    QString payWays;
    // "a,b" becomes two entries. A value that is not readable as text leaves the list empty, while
    // an empty text that is readable gives one empty entry, because split keeps empty parts.
    if (jsonfields::readText(o.value(QStringLiteral("fukuan")), &payWays))
        d.fukuan = payWays.split(QLatin1Char(','));
    d.source = detailText(o, "source");
    d.remark = detailText(o, "remark");
    d.state = detailText(o, "state");
    d.sike = jsonfields::flag(o.value(QStringLiteral("sike")));
    d.sikeday = detailText(o, "sikeday");
    d.author = detailText(o, "author");
    d.storename = detailText(o, "storename");
    d.authorstoreid = RecordId::of(o.value(QStringLiteral("authorstoreid")));
    d.authorphone = detailText(o, "authorphone");
    d.chengjiao = jsonfields::flag(o.value(QStringLiteral("chengjiao")));
    d.ntype = jsonfields::number(o.value(QStringLiteral("ntype")));
    d.own = jsonfields::flag(o.value(QStringLiteral("own")));
    d.clientstate = detailText(o, "clientstate");
    d.contacts << jsonfields::maps(o.value(QStringLiteral("contacts")));
}

CustomerBookDetail_Model::Salutation CustomerBookDetail_Model::salutationOf(const QString &word)
{
    // The comparison is exact, so a longer word that merely contains one of the two forms ends as
    // Unknown.
    if (word == QStringLiteral("女"))
        return Salutation::Madam;
    if (word.isEmpty() || word == QStringLiteral("男"))
        return Salutation::Sir;
    return Salutation::Unknown;
}
