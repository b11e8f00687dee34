#include "microsite/adverts/MicroWebSite_ScrollAds_Model.h"

#include "microsite/MicroSiteKit.h"

#include <QJsonArray>
#include <QJsonObject>

MicroWebSite_ScrollAds_Model::MicroWebSite_ScrollAds_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    using namespace microsite;
    for (const QJsonObject &o : objectsOf(value)) {
        ListData advert;
        advert.id = jsonInt(o.value("id"));
        advert.title = jsonText(o.value("title"));
        advert.photo = jsonText(o.value("photo"));
        advert.type = jsonInt(o.value("type"));
        advert.itemid = jsonInt(o.value("itemid"));
        listData.append(advert);
    }
}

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
