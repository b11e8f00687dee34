#include "widgets/NewHouseList_Model.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
// Numbers and texts alike: the server sends the report rule either way.
QString newHouseText(const QJsonValue &value)
{
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}
} // namespace

NewHouseList_Model::NewHouseList_Model(const QJsonValue &value, QObject *parent)
    : QObject(parent)
{
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    total = object.value(QStringLiteral("total")).toInt();
    const QJsonValue rows = object.value(QStringLiteral("data"));
    if (!rows.isArray())
        return;
    for (const QJsonValue &row : rows.toArray()) {
        if (!row.isObject())
            continue;
        const QJsonObject project = row.toObject();
        ListData data;
        data.id = project.value(QStringLiteral("id")).toInt();
        data.name = project.value(QStringLiteral("name")).toString();
        data.telbefore = newHouseText(project.value(QStringLiteral("telbefore")));
        data.telafter = newHouseText(project.value(QStringLiteral("telafter")));
        data.address = project.value(QStringLiteral("address")).toString();
        data.price = newHouseText(project.value(QStringLiteral("price")));
        dataList.append(data);
    }
}
