#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// The top-up packages: what each one credits and what it costs.
class AcountRechargeKind_Model : public QObject
{
    Q_OBJECT

public:
    struct KindData
    {
        RecordId id;
        qint64 priceCents = 0;    // what is credited, in cents
        qint64 discountCents = 0; // what is paid, in cents
        QString zhekou;           // the discount as the server wrote it ("9", "9.5")
    };

    AcountRechargeKind_Model(const QJsonValue &value, QObject *parent = nullptr);

    QList<KindData> kindList;
    // false when a package's amount cannot be held to the cent: the list is
    // then no list of packages to pay for, never one with a wrong amount.
    bool amountsExact = true;
};
