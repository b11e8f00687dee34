#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

// What the company or a member has bought, one record per item, with the
// operations the server offers on it and its configurations.
class PurchasedAppList_Model : public QObject
{
    Q_OBJECT

public:
    struct UpDownItem
    {
        RecordId packid;
        QString title;
    };
    struct BuyItemInfo
    {
        int buytype = 0;
        RecordId packid;   // none when the server names no configuration
        QString title;
    };
    struct AccountInfo
    {
        int mdmixcount = 0;
        QString nfdescribe;
        QString mddescribe;
        QString nfurl;
        QString mdurl;
    };
    struct ListData
    {
        RecordId id;
        QString title;
        int type = 0;    // 0 software service, 1 value-added service
        int ptype = 0;   // 0 base account, 2 service, anything else an app
        int count = 0;
        QString type_name;
        QString describe;
        QString endtime;
        bool maiduan = false;
        bool xufei = false;
        bool shengpei = false;
        bool xiangqing = false;
        QList<UpDownItem> updownItem;
        BuyItemInfo buyitemInfo;
        AccountInfo accountInfo;
    };

    PurchasedAppList_Model(const QJsonValue &value, QObject *parent = nullptr);

    // false, with *record as far as it was read, when the record or one of
    // its configurations has no id: a renewal of it would price and order
    // no record.
    static bool read(const QJsonObject &object, ListData *record);
    static ListData fromObject(const QJsonObject &object);

    QList<ListData> dataList;
    // false when a record or a configuration had no id; such records are
    // left out, and the list is no list to renew from.
    bool idsWhole = true;
};

Q_DECLARE_METATYPE(PurchasedAppList_Model::ListData)
