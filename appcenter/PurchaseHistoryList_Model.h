#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// One page of payment records; every field is a text as the server sent it.
class PurchaseHistoryList_Model : public QObject
{
    Q_OBJECT

public:
    struct ListData
    {
        QString ordernum;
        QString type;
        QString total_fee;
        QString pay_type;
        QString time;
    };

    PurchaseHistoryList_Model(const QJsonValue &value, QObject *parent = nullptr);

    QList<ListData> dataList;
};
