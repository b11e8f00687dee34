#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// The items bought under one purchased service; every field is a text.
class APPMorePurchaseList_Model : public QObject
{
    Q_OBJECT

public:
    struct ListData
    {
        QString title;
        QString count;
        QString sname;
        QString saddress;
        QString buytime;
    };

    APPMorePurchaseList_Model(const QJsonValue &value, QObject *parent = nullptr);

    QList<ListData> dataList;
};
