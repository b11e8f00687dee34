#pragma once

#include "core/RecordId.h"
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// The carousel adverts of the micro website (the data of mtore/lunboposts):
// one record per object of the array, in reply order.
class MicroWebSite_ScrollAds_Model : public QObject
{
    Q_OBJECT

public:
    struct ListData
    {
        RecordId id;
        QString title;   // the linked item's name, or the list page's label
        QString photo;
        int type = 0;    // 0 none, 1 new house, 2 sale, 3 rent, 4 job, 5 profile
        RecordId itemid;  // the linked item; none: the kind's list page
    };

    MicroWebSite_ScrollAds_Model(const QJsonValue &value, QObject *parent = nullptr);

    QList<ListData> listData;

    // The row's line for an advert: "链接：新房-" and the title, ...
    static QString linkText(const ListData &advert);
};
