#pragma once

#include "core/RecordId.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

// One reply of the sale or rent contract list (the data of
// app/scontractposts or app/scontractrentposts) as list records, with the
// number of matching contracts and the server's three sums. Every key is read
// with the shared readers (core/JsonFields.h): a number as 12 or "12", a flag
// as true, 1 or "1", a record as itself or its JSON text; a value they cannot
// read, or a missing key, gives an empty text, 0 or false, never an error.
class ContractManagerList_Model : public QObject
{
    Q_OBJECT
public:
    using RolePeople = HouseMessage_DataSqlTable::RolePeople;

    // The cooperation record of the deal's listing.
    struct XieZuoData
    {
        RecordId itemid;
        QString jindu = QStringLiteral("0");   // progress in percent, as core/FigureText.h shows it
        RolePeople lururen;
        RolePeople weihuren;
        RolePeople weituoren;
        RolePeople shikanren;
        RolePeople yaoshiren;
        RolePeople dujiaren;
        RolePeople chengjiaoren;
    };

    struct ListData
    {
        RecordId id;
        QString contractno;
        QString houseaddress;
        QString fangyuanren;
        QString community;
        QString buildarea;
        QString sellprice;
        QString fukuantype;
        QString zhongjiefei;   // collected/due, e.g. "3000/5000"
        int status = 0;        // 0 open, 1 terminated, 2 voided, 3 completed
        QString store;
        QString qianyuren;
        QString qiantime;
        QString stepname;
        QString daikanfei;
        QString tags;
        bool havexiezuo = false;
        XieZuoData xiezuo;
        // Display texts by column key; the list fills them, the model never.
        QVariantMap cellValues;
    };

    // data: the reply's data as loadSuccess delivers it.
    explicit ContractManagerList_Model(const QJsonValue &data, QObject *parent = nullptr);

    // Whether data had the shape of a list reply at all (a JSON object).
    bool wellShaped = false;

    QList<ListData> list;
    QString zprice;
    QString zzhongjiefei;
    QString zfuwufei;
    qint64 total = 0;
};
