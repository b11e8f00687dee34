#pragma once

#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>

// The company's contract steps and step templates as the server sends them
// (the data of app/scontractstepsetting). Parsing never fails: what is not of
// the expected shape reads as nothing, 0 or an empty text. Holders copy the
// lists out and release the model.
class ContractStepSet_Model : public QObject
{
    Q_OBJECT

public:
    struct StepInfo
    {
        int id = 0;
        QString name;
    };
    struct StepGroup
    {
        int id = 0;   // 0 for a template not stored yet
        QString name;
        QList<int> stepIds;
    };

    ContractStepSet_Model(const QJsonValue &value, QObject *parent = nullptr);

    QList<StepInfo> stepInfoList;
    QList<StepGroup> stepGroupList;
};

Q_DECLARE_METATYPE(ContractStepSet_Model::StepGroup)
