#include "microsite/leads/MicroWebSiteLeadList_Models.h"
#include "core/JsonFields.h"

#include "microsite/MicroSiteKit.h"

#include <QJsonArray>
#include <QJsonObject>

using microsite::jsonBool;
using microsite::jsonInt;
using microsite::jsonText;

namespace {

double jsonNumber(const QJsonValue &value)
{
    return jsonfields::decimal(value);
}

// The text elements of a list, sent as an array or as the text of one, as
// the site's other lists are read.
QStringList jsonTexts(const QJsonValue &value)
{
    QStringList texts;
    for (const QJsonValue &element : jsonfields::list(value)) {
        if (element.isString())
            texts << element.toString();
    }
    return texts;
}

// The total and the row objects of a paged reply.
int readPage(const QJsonValue &value, QList<QJsonObject> *rows)
{
    if (!value.isObject())
        return 0;
    const QJsonObject reply = value.toObject();
    *rows = microsite::objectsOf(reply.value(QStringLiteral("data")));
    return jsonInt(reply.value(QStringLiteral("total")));
}

} // namespace

MicroWebSiteSaleOrRentList_Model::MicroWebSiteSaleOrRentList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    QList<QJsonObject> rows;
    total = readPage(value, &rows);
    for (const QJsonObject &o : qAsConst(rows)) {
        auto text = [&o](const char *key) { return jsonText(o.value(QLatin1String(key))); };
        ListData row;
        row.id = jsonInt(o.value(QStringLiteral("id")));
        row.type = text("type");
        row.name = text("name");
        row.phone = text("phone");
        row.housename = text("housename");
        row.unitNo = text("unitNo");
        row.buildingNo = text("buildingNo");
        row.roomNo = text("roomNo");
        row.districtstr = text("districtstr");
        row.areastr = text("areastr");
        row.address = text("address");
        row.hutype = text("hutype");
        row.floors = jsonInt(o.value(QStringLiteral("floors")));
        row.allfloors = jsonInt(o.value(QStringLiteral("allfloors")));
        row.price = jsonNumber(o.value(QStringLiteral("price")));
        row.unitprice = jsonInt(o.value(QStringLiteral("unitprice")));
        row.builtuparea = jsonNumber(o.value(QStringLiteral("builtuparea")));
        row.renovation = text("renovation");
        row.housetype = text("housetype");
        row.remark = text("remark");
        row.toward = text("toward");
        row.payway = text("payway");
        row.rentway = text("rentway");
        row.imgurl = jsonTexts(o.value(QStringLiteral("imgurl")));
        row.time = text("time");
        listData << row;
    }
}

MicroWebSiteSeekSaleOrRentList_Model::MicroWebSiteSeekSaleOrRentList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    QList<QJsonObject> rows;
    total = readPage(value, &rows);
    for (const QJsonObject &o : qAsConst(rows)) {
        auto text = [&o](const char *key) { return jsonText(o.value(QLatin1String(key))); };
        ListData row;
        row.id = jsonInt(o.value(QStringLiteral("id")));
        row.type = text("type");
        row.needarea = text("needarea");
        row.mianji = text("mianji");
        row.tmianji = text("tmianji");
        row.price = text("price");
        row.tprice = text("tprice");
        row.floors = text("floors");
        row.tfloors = text("tfloors");
        row.name = text("name");
        row.sex = text("sex");
        row.phone = text("phone");
        row.remark = text("remark");
        row.time = text("time");
        listData << row;
    }
}

MicroWebsite_HouseMangerList_Model::MicroWebsite_HouseMangerList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    QList<QJsonObject> rows;
    total = readPage(value, &rows);
    for (const QJsonObject &o : qAsConst(rows)) {
        auto text = [&o](const char *key) { return jsonText(o.value(QLatin1String(key))); };
        ListData row;
        row.putup = jsonBool(o.value(QStringLiteral("putup")));
        row.faburen = text("faburen");
        row.faburenphone = text("faburenphone");
        row.bookid = jsonInt(o.value(QStringLiteral("bookid")));
        row.storeid = jsonInt(o.value(QStringLiteral("storeid")));
        row.id = jsonInt(o.value(QStringLiteral("id")));
        row.tags = jsonTexts(o.value(QStringLiteral("tags")));
        row.picture = text("picture");
        row.village = text("village");
        row.title = text("title");
        row.time = text("time");
        row.price = text("price");
        row.unitprice = text("unitprice");
        row.info = text("info");
        row.sh = jsonBool(o.value(QStringLiteral("sh")));
        row.shows = text("shows");
        row.tuijian = jsonBool(o.value(QStringLiteral("tuijian")));
        listData << row;
    }
}
