#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// The company's e-contract template packages as itcontract/getmodelposts
// gives them, each value read by the shared readers (core/JsonFields.h): a
// number or its digits, a flag as true, 1, "1" or "true", a package's
// documents as a list or its JSON text; what a reader cannot read is the
// field's default.
class EleContractTemplateList_Model : public QObject
{
    Q_OBJECT

public:
    struct ItemData
    {
        RecordId id;
        RecordId boxid;
        QString name;
        int printnum = 0;
        QString html;
        QString biaozhi;
    };
    struct ListData
    {
        RecordId id;
        int type = 0;   // 0 sale, 1 rent, 2 other
        QString name;
        bool issys = false;
        QList<ItemData> list;
        int lookadd = 0;   // 1: filled in on the document itself
    };

    explicit EleContractTemplateList_Model(const QJsonValue &value, QObject *parent = nullptr);

    // The packages of one kind, in list order.
    static QList<ListData> getTypeList(int type, const QList<ListData> &list);

    QList<ListData> listData;
};
