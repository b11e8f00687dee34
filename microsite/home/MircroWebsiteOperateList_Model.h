#pragma once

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
        bool show = false;
        int itemid = 0;    // the page a built-in tile opens; -3 a web address
        int id = 0;        // a custom app's record id
        int type = 0;      // 1 a custom app (and the add tile)
        QString title;
        QString url;       // the icon
        int sort = 0;
        QString content;   // tile -3: the address; a custom app: its content
    };

    MircroWebsiteOperateList_Model(const QJsonValue &value, QObject *parent = nullptr);

    QList<ListData> appList;
};
