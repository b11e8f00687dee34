#include "company/admin/GuanLiQuYuList_Model.h"

#include "company/CompanyKit.h"

#include <QJsonArray>
#include <QJsonObject>

QList<GuanLiQuYuList_Model::ItemData> GuanLiQuYuList_Model::fromJson(const QJsonValue &value)
{
    QList<ItemData> areas;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        ItemData area;
        const QJsonValue id = object.value(QStringLiteral("id"));
        area.id = company::jsonInt(id);
        const QJsonValue name = object.value(QStringLiteral("name"));
        area.name = name.isString() ? name.toString() : QString();
        areas << area;
    }
    return areas;
}
