#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// One page of the customer list as the server sent it (app/clientposts):
// the number of matching customers and this page's rows. Only converts,
// every value through the shared readers (core/JsonFields.h).
class CustomerBookList_Model : public QObject
{
    Q_OBJECT

public:
    struct ListData
    {
        RecordId id;
        QString name;
        QString sex;
        QString phone;
        QString demand;
        QString cth;
        QString daikan;
        QString follows;
        QString status;
        QString time;
        bool qianyue = false;
        QStringList tag;
        QString fukuan;
        bool sike = false;
        QString author;
        QString authorphone;
        RecordId storeid;
        int newstate = 0;
        QString followtime;
        QString clientstate;
        QVariantMap showMap;   // display values by column key, filled by the list
    };

    CustomerBookList_Model(const QJsonValue &value, QObject *parent = nullptr);

    qint64 total = 0;
    QList<ListData> dataList;
};

Q_DECLARE_METATYPE(CustomerBookList_Model::ListData)
