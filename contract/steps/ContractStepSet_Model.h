#pragma once

#include "core/RecordId.h"

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// The company's contract steps and step templates as the server sends them
// (the data of app/scontractstepsetting), read with the shared readers
// (core/JsonFields.h): each list as itself or its JSON text, ids as numbers
// or their decimal text. Parsing never fails: what they cannot read is
// nothing, no id or an empty text, and a template whose steps are no list (comma
// text among them) has none. Holders copy the lists out and release the model.
class ContractStepSet_Model : public QObject
{
    Q_OBJECT

public:
    struct StepInfo
    {
        RecordId id;
        QString name;
    };
    struct StepGroup
    {
        RecordId id;   // none for a template not stored yet
        QString name;
        RecordIds stepIds;
    };

    ContractStepSet_Model(const QJsonValue &value, QObject *parent = nullptr);

    QList<StepInfo> stepInfoList;
    QList<StepGroup> stepGroupList;
};

Q_DECLARE_METATYPE(ContractStepSet_Model::StepGroup)
