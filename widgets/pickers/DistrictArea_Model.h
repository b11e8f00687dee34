#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// The districts of one city with their areas, built from the server's
// district list of that city. Filled once by the constructor; callers read
// districtList directly.
class DistrictArea_Model : public QObject
{
    Q_OBJECT

public:
    struct AreaItem
    {
        RecordId id;
        QString name;
    };

    struct DistrictItem
    {
        RecordId id;
        QString name;
        QList<AreaItem> area;
    };

    // Anything but an array leaves the list empty.
    explicit DistrictArea_Model(const QJsonValue &districts, QObject *parent = nullptr);

    QList<DistrictItem> districtList;
};
