/*
 * Turns one paged reply of the site into typed rows, for three kinds of list. Each constructor
 * passes the reply to readPage(), which yields the total and the row objects, and then copies the
 * fields of each object into a ListData by key. The work is done once, at construction. The maps
 * for cell texts stay empty here, because the page that shows the rows fills them.
 */
#include "microsite/leads/MicroWebSiteLeadList_Models.h"
#include "core/FigureText.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include "microsite/MicroSiteKit.h"

#include <QJsonArray>
#include <QJsonObject>


namespace {

// The total and the row objects of a paged reply.
qint64 readPage(const QJsonValue &value, QList<QJsonObject> *rows)
{
    // Anything but an object leaves rows untouched, so the caller's list stays empty and the model
    // ends up with no rows and a total of 0.
    if (!value.isObject())
        return 0;
    const QJsonObject reply = jsonfields::record(value);
    *rows = microsite::objectsOf(reply.value(QStringLiteral("data")));
    // The total comes from the reply and not from the rows read, so it can be larger than this
    // page: 45 listings in all may arrive with 20 rows.
    return replyshape::totalOf(reply);
}

} // namespace

MicroWebSiteSaleOrRentList_Model::MicroWebSiteSaleOrRentList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    QList<QJsonObject> rows;
    total = readPage(value, &rows);
    for (const QJsonObject &o : qAsConst(rows)) {
        auto text = [&o](const char *key) { return jsonfields::text(o.value(QLatin1String(key))); };
        ListData row;
        row.id = RecordId::of(o.value(QStringLiteral("id")));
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
        // Floors, allfloors and unitprice stay text to keep their digits, while price and
        // builtuparea become doubles. These five are the same keys that
        // MicroWebsiteSaleOrRentWidget::numberKeys() names beside the record key, so a change of
        // type here needs a change there.
        row.floors = figuretext::of(o.value(QStringLiteral("floors")));
        row.allfloors = figuretext::of(o.value(QStringLiteral("allfloors")));
        row.price = jsonfields::decimal(o.value(QStringLiteral("price")));
        row.unitprice = figuretext::of(o.value(QStringLiteral("unitprice")));
        row.builtuparea = jsonfields::decimal(o.value(QStringLiteral("builtuparea")));
        row.renovation = text("renovation");
        row.housetype = text("housetype");
        row.remark = text("remark");
        row.toward = text("toward");
        row.payway = text("payway");
        row.rentway = text("rentway");
        row.imgurl = microsite::textsOf(o.value(QStringLiteral("imgurl")));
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
        auto text = [&o](const char *key) { return jsonfields::text(o.value(QLatin1String(key))); };
        ListData row;
        row.id = RecordId::of(o.value(QStringLiteral("id")));
        row.type = text("type");
        row.needarea = text("needarea");
        row.mianji = text("mianji");
        row.tmianji = text("tmianji");
        // Prices and floors are read as text here, unlike in the entrust model above: "80" stays
        // "80", but a JSON number 80 would read as empty.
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
        auto text = [&o](const char *key) { return jsonfields::text(o.value(QLatin1String(key))); };
        ListData row;
        row.putup = jsonfields::flag(o.value(QStringLiteral("putup")));
        row.faburen = text("faburen");
        row.faburenphone = text("faburenphone");
        row.bookid = RecordId::of(o.value(QStringLiteral("bookid")));
        row.storeid = RecordId::of(o.value(QStringLiteral("storeid")));
        // The id names the site listing and bookid the house-book one; the two are not
        // interchangeable.
        row.id = RecordId::of(o.value(QStringLiteral("id")));
        row.tags = microsite::textsOf(o.value(QStringLiteral("tags")));
        row.picture = text("picture");
        row.village = text("village");
        row.title = text("title");
        row.time = text("time");
        row.price = text("price");
        row.unitprice = text("unitprice");
        row.info = text("info");
        row.sh = jsonfields::flag(o.value(QStringLiteral("sh")));
        row.shows = text("shows");
        row.tuijian = jsonfields::flag(o.value(QStringLiteral("tuijian")));
        listData << row;
    }
}
