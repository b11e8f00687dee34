#pragma once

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
        int id = 0;
        int boxid = 0;
        int type = 0;
        QString qianyueren;
        QString qianyuephone;
        int storeid = 0;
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
        int hetongId = 0;
        int hetongType = 0;
        QVariantMap extra;

        // A record from a reply turned into a map, read as the reply itself
        // is, by the shared readers.
        static ListData fromMap(const QVariantMap &map);
    };

    // Reads a list reply: {"totla": n, "data": [records]}, its rows also as
    // their list written out as JSON text.
    explicit EleContractList_Model(const QJsonValue &value, QObject *parent = nullptr);

    qint64 total = 0;
    QList<ListData> list;
};
