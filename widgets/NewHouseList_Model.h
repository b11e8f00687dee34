#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// One page of new-house projects (replies of nhouse/posts and
// mtore/newhouseposts): total and the project rows; objects only.
class NewHouseList_Model : public QObject
{
    Q_OBJECT

public:
    struct ListData
    {
        int id = 0;
        QString name;
        QString telbefore;
        QString telafter;
        QString address;
        QString price;
    };

    NewHouseList_Model(const QJsonValue &value, QObject *parent = nullptr);

    int total = 0;
    QList<ListData> dataList;
};
