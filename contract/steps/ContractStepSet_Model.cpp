#include "contract/steps/ContractStepSet_Model.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

ContractStepSet_Model::ContractStepSet_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject reply = value.toObject();
    for (const QVariantMap &object : jsonfields::maps(reply.value(QStringLiteral("stepinfo")))) {
        StepInfo info;
        info.id = RecordId::of(object.value(QStringLiteral("id")));
        info.name = jsonfields::text(object.value(QStringLiteral("name")));
        stepInfoList.append(info);
    }
    for (const QVariantMap &object : jsonfields::maps(reply.value(QStringLiteral("stepgroup")))) {
        StepGroup group;
        group.id = RecordId::of(object.value(QStringLiteral("id")));
        group.name = jsonfields::text(object.value(QStringLiteral("name")));
        // A template whose steps are no list has none.
        for (const QVariant &id : jsonfields::list(object.value(QStringLiteral("step"))))
            group.stepIds.append(RecordId::of(id));
        stepGroupList.append(group);
    }
}
