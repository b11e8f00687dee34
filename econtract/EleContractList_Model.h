#pragma once

#include "core/RecordId.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

// One page of the server's e-contract list, and the record of one contract
// that the list, the fill-in forms and the printing pass around by value.
class EleContractList_Model : public QObject
{
    Q_OBJECT
public:
    struct ListData
    {
        RecordId id;
        RecordId boxid;
        int type = 0;
        QString qianyueren;
        QString qianyuephone;
        RecordId storeid;
        QString storename;
        QString typename_;
        QString contractno;
        QString content;
        QString addtime;
        QString printcontent;
        int shenhestate = 0;
        QString shenheremark;
        bool printopen = false;
        QString biaozhi;
        QString state;
        RecordId hetongId;   // none until turned into a contract
        int hetongType = 0;
        QVariantMap extra;

        // A record from a reply turned into a map, read as the reply itself
        // is, by the shared readers.
        static ListData fromMap(const QVariantMap &map);
    };

    // Reads a list reply: {"totla": n, "data": [records]}, its rows also as
    // their list written out as JSON text.
    explicit EleContractList_Model(const QJsonValue &value, QObject *parent = nullptr);

    // Whether the list under partKey of every record among rows (a store's
    // staff, a package's documents) names each of its records by an id: a
    // record of none is a malformed reply, never record 0 that a filter
    // would drop or a write would act on.
    static bool partsHaveIds(const QJsonArray &rows, const QString &partKey);

    qint64 total = 0;
    QList<ListData> list;
};
