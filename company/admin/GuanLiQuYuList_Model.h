#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

// The company's management areas as the server lists them.
class GuanLiQuYuList_Model : public QObject
{
    Q_OBJECT

public:
    struct ItemData
    {
        RecordId id;
        QString name;
    };

    // One area per object of an array, in order: "id" when it is an id
    // (none otherwise), "name" when it is text. Anything but an array
    // gives none.
    static QList<ItemData> fromJson(const QJsonValue &value);
};

Q_DECLARE_METATYPE(GuanLiQuYuList_Model::ItemData)
