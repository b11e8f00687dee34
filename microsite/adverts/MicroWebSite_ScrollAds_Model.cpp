/*
 * Copies an advert reply into plain value records, once, in the constructor; later code works on
 * listData alone. linkText() is static, so a record can be worded without a model.
 */
#include "microsite/adverts/MicroWebSite_ScrollAds_Model.h"
#include "core/JsonFields.h"

#include "microsite/MicroSiteKit.h"

#include <QJsonArray>
#include <QJsonObject>

MicroWebSite_ScrollAds_Model::MicroWebSite_ScrollAds_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    using namespace microsite;
    for (const QJsonObject &o : objectsOf(value)) {
        ListData advert;
        advert.id = RecordId::of(o.value("id"));
        advert.title = jsonfields::text(o.value("title"));
        advert.photo = jsonfields::text(o.value("photo"));
        advert.type = jsonfields::number(o.value("type"));
        advert.itemid = RecordId::of(o.value("itemid"));
        listData.append(advert);
    }
}

// Types 1 to 4 end in the title: type 2 with the title "A" gives "链接：二手房-A". Types 0 and 5 ignore
// the title, and a type outside 0 to 5 gives an empty line.
QString MicroWebSite_ScrollAds_Model::linkText(const ListData &advert)
{
    switch (advert.type) {
    case 0: return QStringLiteral("无链接");
    case 1: return QStringLiteral("链接：新房-") + advert.title;
    case 2: return QStringLiteral("链接：二手房-") + advert.title;
    case 3: return QStringLiteral("链接：租房-") + advert.title;
    case 4: return QStringLiteral("链接：招聘-") + advert.title;
    case 5: return QStringLiteral("链接：公司介绍");
    default: return QString();
    }
}
