#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One page of what visitors of the agency's mobile site left: houses they
// offered for sale or rent (mtore/mzposts) and houses they look for
// (mtore/gzposts). Construction reads the reply's "data" ({"total", "data":
// [rows]}); a value of the wrong type reads as its default (numbers 0,
// texts empty), so a number never becomes a text nor a text a number.
class MicroWebSiteSaleOrRentList_Model : public QObject
{
    Q_OBJECT

public:
    struct ListData
    {
        RecordId id;
        QString type;
        QString name;    // the visitor
        QString phone;
        QString housename;
        QString unitNo;
        QString buildingNo;
        QString roomNo;
        QString districtstr;
        QString areastr;
        QString address;
        QString hutype;
        // Figures as the visitor's site sent them, every digit; empty where
        // one cannot be shown.
        QString floors;
        QString allfloors;
        double price = 0;   // 万 for a sale, 元/月 for a rent
        QString unitprice;
        double builtuparea = 0;
        QString renovation;
        QString housetype;
        QString remark;
        QString toward;
        QString payway;
        QString rentway;
        QStringList imgurl;
        QString time;
        QVariantMap cellTexts;   // filled by the list page, by column key
    };

    MicroWebSiteSaleOrRentList_Model(const QJsonValue &value, QObject *parent = nullptr);

    QList<ListData> listData;
    qint64 total = 0;
};

class MicroWebSiteSeekSaleOrRentList_Model : public QObject
{
    Q_OBJECT

public:
    // Every field but the id is a text as the visitor typed it, bounds
    // included; an open bound is empty.
    struct ListData
    {
        RecordId id;
        QString type;
        QString needarea;
        QString mianji;
        QString tmianji;
        QString price;
        QString tprice;
        QString floors;
        QString tfloors;
        QString name;
        QString sex;   // "0" a man, anything else a woman
        QString phone;
        QString remark;
        QString time;
        QVariantMap cellTexts;
    };

    MicroWebSiteSeekSaleOrRentList_Model(const QJsonValue &value, QObject *parent = nullptr);

    QList<ListData> listData;
    qint64 total = 0;
};

// One page of the site's own listings (mtore/mshouseposts).
class MicroWebsite_HouseMangerList_Model : public QObject
{
    Q_OBJECT

public:
    struct ListData
    {
        bool putup = false;   // on the shelf: shown on the site
        QString faburen;      // the publishing agent
        QString faburenphone;
        RecordId bookid;      // the house-book listing, none for none
        RecordId storeid;
        RecordId id;          // the site listing
        QStringList tags;
        QString picture;
        QString village;
        QString title;
        QString time;
        QString price;       // 万 for a sale, 元/月 for a rent
        QString unitprice;   // 元/㎡
        QString info;
        QString shows;
        bool sh = false;      // passed the review
        bool tuijian = false; // recommended on the site
        QVariantMap keyValues;   // cell texts by column key, filled by the page
    };

    MicroWebsite_HouseMangerList_Model(const QJsonValue &value, QObject *parent = nullptr);

    qint64 total = 0;
    QList<ListData> listData;
};
