#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

// One page of new-house projects as the server sends it (nhouse/posts and
// its kin): the count and the project rows. Only converts, each field with
// the shared readers (a flag of true, 1 or "1" is set; a price sent as a
// number is its text); a reply of the wrong shape gives no rows, a value no
// reader takes its default (a row read from a reply is on the site only
// when "wstore" is set).
class NewHouseList_Model : public QObject
{
    Q_OBJECT

public:
    struct ListData
    {
        RecordId id;
        QString thumbnail;
        QString name;
        QString zhuangtai;   // sale state
        QString dongtai;     // latest sales news
        QString province;
        QString cityname;
        QString address;
        QString junjia;      // average price
        QString yongjin;     // commission
        bool wstore = true;  // shown on the micro website; true only in rows code builds
        QString leixing;     // type
        bool istop = false;
        bool tuijian = false;
        // How many leading and trailing digits of a reported customer's
        // phone the project's report rule shows, as sent.
        QString telbefore;
        QString telafter;
    };

    NewHouseList_Model(const QJsonValue &value, QObject *parent = nullptr);

    qint64 total = 0;
    QList<ListData> listData;
};

// Rows travel by value through the pages' signals and slots.
Q_DECLARE_METATYPE(NewHouseList_Model::ListData)
