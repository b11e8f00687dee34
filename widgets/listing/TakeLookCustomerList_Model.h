#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// The viewing records of one customer (reply of app/clientdaikanposts): the
// owner copies dataList right after construction. Objects only; anything of
// another shape is skipped, missing keys read 0, false or empty.
class TakeLookCustomerList_Model : public QObject
{
    Q_OBJECT

public:
    struct HouseItem
    {
        RecordId id;   // none for a house the reply names no listing of
        QString name;
    };
    struct TiXing
    {
        RecordId id;   // none: no reminder
        QString time;
        QString contents;
        QString tixinguser;
        RecordId userid;
    };
    struct ItemData
    {
        QString userface;
        QString username;
        QString remark;
        int lookcount = 0;
        QList<HouseItem> matchhouse;
        QString time;
        bool own = false;
        TiXing tixing;
    };

    TakeLookCustomerList_Model(const QJsonValue &data, QObject *parent = nullptr);

    QList<ItemData> dataList;
};
