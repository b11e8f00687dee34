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

    // Whether every record among rows names its contract by an id: a row of
    // none is a malformed reply, never contract 0 that a save would add
    // again or a state change would miss.
    static bool rowsHaveIds(const QJsonArray &rows);

    qint64 total = 0;
    QList<ListData> list;
};
