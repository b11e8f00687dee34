#pragma once

#include "core/RecordId.h"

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
        RecordId id;
        QString name;
        qint64 priceCents = 0;
        qint64 manpriceCents = 0;   // 0: no threshold
    };

    CouponsList_Model(const QJsonValue &value, QObject *parent = nullptr);

    QList<ListData> dataList;
    // false when a coupon has no id or no amount to the cent: such a coupon
    // is left out, and the list is none to choose from.
    bool whole = true;
};
