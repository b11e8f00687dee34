#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// The tool groups of the template editor, as the server lists them: each
// group with the tools (field definitions) it holds.
class EleContractToolItem_Model : public QObject
{
    Q_OBJECT
public:
    struct ItemData
    {
        RecordId id;       // none for a tool not stored yet
        RecordId groupId;
        QString name;
        bool issys = false;
        int count = 0;
        QString data;      // the tool's JSON definition
    };
    struct ListData
    {
        RecordId id;
        QString name;
        bool issys = false;
        QList<ItemData> items;
    };

    explicit EleContractToolItem_Model(const QJsonValue &value, QObject *parent = nullptr);

    // Whether every group of the reply and every tool of theirs names itself
    // by an id: a tool saved into a group of none would be lost, and one of
    // none saved again would be added twice.
    static bool hasIds(const QJsonValue &value);

    QList<ListData> list;
};
