#include "company/admin/GuanLiQuYuList_Model.h"
#include "core/JsonFields.h"

#include "company/CompanyKit.h"

#include <QJsonArray>
#include <QJsonObject>

QList<GuanLiQuYuList_Model::ItemData> GuanLiQuYuList_Model::fromJson(const QJsonValue &value)
{
    QList<ItemData> areas;
    for (const QVariantMap &object : jsonfields::maps(value)) {
        ItemData area;
        area.id = RecordId::of(object.value(QStringLiteral("id")));
        area.name = jsonfields::text(object.value(QStringLiteral("name")));
        areas << area;
    }
    return areas;
}
