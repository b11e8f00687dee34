#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

// One page of the call records of the phone-call service, read from the
// data of call/recordpost. Parses on construction; a value of the wrong
// shape gives an empty page. Every member is read as the program's readers
// read a reply (core/JsonFields.h): a number or flag spelt as text is that
// number or flag, a phone sent as a number is its digits.
class RingletCallList_Model : public QObject
{
    Q_OBJECT

public:
    struct ListItem
    {
        RecordId id;
        QString phone;
        QString clientphone;
        QString jietingname;
        QString storename;
        QString times;
        bool haverecord = false;
        QString recodeurl;
        QString fee;
        RecordId clinetid;   // the customer filed from the call, none yet
        RecordId houseid;    // the listing filed from the call, none yet
        bool recordhidden = false;
        bool own = false;
        // Cell texts by column key; filled by the list page.
        QVariantMap columnValues;
    };

    explicit RingletCallList_Model(const QJsonValue &data, QObject *parent = nullptr);

    QList<ListItem> list;
    qint64 total = 0;
    QString longtime;
    QString totalfee;
};
