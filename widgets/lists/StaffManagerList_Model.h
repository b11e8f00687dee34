#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// One page of the server's staff list as typed records. The protected-number
// manager, the staff page and the portal-account binding page all read this
// one row type, so it carries every field any of them uses. No request of its
// own: callers post theirs and hand the reply's data to fromJson.
class StaffManagerList_Model : public QObject
{
    Q_OBJECT

public:
    explicit StaffManagerList_Model(QObject *parent = nullptr);

    struct ListData
    {
        RecordId id;
        QString name;
        QString phone;
        RecordId storeid;
        QString storename;
        QString job;
        bool pcstatus = false;
        bool mobilestatus = false;
        QString statusname;
        bool isboss = false;
        bool isyinhao = false;
        QString yinhao;
        QString anxuanaccount;
        bool anxuan = false;
        QString guanliquyu;
    };

    struct PageData
    {
        QList<ListData> list;
        qint64 total = 0;
        QString telbindinfo;
        QString anquanhaocount;
    };

    // Never fails: a key of another JSON type than its member's, or missing,
    // leaves the member at its default (no conversion between types). A
    // member's id is no id then: the page checks its rows with
    // replyshape::recordKey() before it reads them, as it acts on them.
    static PageData fromJson(const QJsonValue &data);
};
