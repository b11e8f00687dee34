#pragma once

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
        int id = 0;        // 0 for a tool not stored yet
        int groupId = 0;
        QString name;
        bool issys = false;
        int count = 0;
        QString data;      // the tool's JSON definition
    };
    struct ListData
    {
        int id = 0;
        QString name;
        bool issys = false;
        QList<ItemData> items;
    };

    explicit EleContractToolItem_Model(const QJsonValue &value, QObject *parent = nullptr);

    QList<ListData> list;
};
