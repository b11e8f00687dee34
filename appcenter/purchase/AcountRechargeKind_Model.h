#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>

// The top-up packages: what each one credits and what it costs.
class AcountRechargeKind_Model : public QObject
{
    Q_OBJECT

public:
    struct KindData
    {
        int id = 0;
        int price = 0;                // yuan credited
        qint64 discountCents = 0;     // what is paid, in cents
        int zhekou = 0;
    };

    AcountRechargeKind_Model(const QJsonValue &value, QObject *parent = nullptr);

    QList<KindData> kindList;
};
