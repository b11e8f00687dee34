#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// The home tiles of the micro website (the data of mtore/appposts): one
// record per object of the array, in reply order.
class MircroWebsiteOperateList_Model : public QObject
{
    Q_OBJECT

public:
    struct ListData
    {
        // The tiles the home page adds to the server's own.
        enum class Marker { None, Adverts, AddApp };
        bool show = false;
        int page = 0;      // "itemid": the page a built-in tile opens; -3 a web address
        RecordId id;       // the tile's record, a custom app's edited by it
        int type = 0;      // 1 a custom app (and the add tile)
        Marker marker = Marker::None;
        QString title;
        QString url;       // the icon
        int sort = 0;
        QString content;   // tile -3: the address; a custom app: its content
    };

    MircroWebsiteOperateList_Model(const QJsonValue &value, QObject *parent = nullptr);

    QList<ListData> appList;
};
