#include "contract/steps/ContractStepSet_Model.h"
#include "core/JsonFields.h"

#include "contract/steps/StepJson.h"

#include <QJsonArray>
#include <QJsonObject>

ContractStepSet_Model::ContractStepSet_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject reply = value.toObject();
    const QJsonValue steps = jsonfields::list(reply.value(QStringLiteral("stepinfo")));
    if (steps.isArray()) {
        for (const QJsonValue &element : steps.toArray()) {
            if (!element.isObject())
                continue;
            const QJsonObject object = element.toObject();
            StepInfo info;
            info.id = stepjson::wholeNumber(object.value(QStringLiteral("id")));
            info.name = stepjson::text(object.value(QStringLiteral("name")));
            stepInfoList.append(info);
        }
    }
    const QJsonValue groups = jsonfields::list(reply.value(QStringLiteral("stepgroup")));
    if (groups.isArray()) {
        for (const QJsonValue &element : groups.toArray()) {
            if (!element.isObject())
                continue;
            const QJsonObject object = element.toObject();
            StepGroup group;
            group.id = stepjson::wholeNumber(object.value(QStringLiteral("id")));
            group.name = stepjson::text(object.value(QStringLiteral("name")));
            const QJsonValue ids = jsonfields::list(object.value(QStringLiteral("step")));
            if (ids.isArray()) {
                for (const QJsonValue &id : ids.toArray())
                    group.stepIds.append(stepjson::wholeNumber(id));
            }
            stepGroupList.append(group);
        }
    }
}
