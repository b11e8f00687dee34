#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// The account's coupons: value and threshold in cents.
class CouponsList_Model : public QObject
{
    Q_OBJECT

public:
    struct ListData
    {
        int id = 0;
        QString name;
        qint64 priceCents = 0;
        qint64 manpriceCents = 0;   // 0: no threshold
    };

    CouponsList_Model(const QJsonValue &value, QObject *parent = nullptr);

    QList<ListData> dataList;
};
