#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Follow-up entries of a listing, customer or contract as app/followposts
// returns them: one ItemData per object of the reply's data array, in order.
// Anything but an array gives an empty list.
class HouseBookFollowData_Model : public QObject
{
    Q_OBJECT
public:
    struct ItemData
    {
        RecordId id;
        int type = 0;            // 1: a recorded phone call
        QString media;           // the recording's address; may be empty
        QString userface;
        QString username;
        QString time;
        QString content;
        QStringList tags;        // from "tag", empty strings dropped
        bool own = false;
        bool recordhidden = false;
        QString remind;          // reminder line, when the entry has one
        RecordId userid;
    };

    explicit HouseBookFollowData_Model(const QJsonValue &data, QObject *parent = nullptr);

    QList<ItemData> list;
};

// Viewing records of a listing (app/housebookdaikanposts): one ListData per
// object of the array, in order; other elements are skipped.
class HousebookTakeLookList_Model : public QObject
{
    Q_OBJECT
public:
    struct ListData
    {
        QString userface;
        QString username;
        QString content;
        QString time;
        QString clientname;
        QString clientphone;
        QString storename;
        QString agentphone;
        QString remark;
        RecordId clientid;
        // The reminder ("tixing"); no id and empty when there is none.
        RecordId tixingId;
        QString tixingTime;
        QString tixingContents;
        QString tixingUser;
        RecordId tixingUserId;
    };

    explicit HousebookTakeLookList_Model(const QJsonValue &data, QObject *parent = nullptr);

    QList<ListData> list;
};
