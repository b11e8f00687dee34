#include "DistrictArea_Model.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

DistrictArea_Model::DistrictArea_Model(const QJsonValue &districts, QObject *parent)
    : QObject(parent)
{
    const QJsonArray array = jsonfields::list(districts);
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        DistrictItem district;
        district.id = RecordId::of(object.value(QLatin1String("id")));
        district.name = jsonfields::text(object.value(QLatin1String("name")));
        const QJsonArray areas = jsonfields::list(object.value(QLatin1String("area")));
        for (const QJsonValue &areaValue : areas) {
            if (!areaValue.isObject())
                continue;
            const QJsonObject areaObject = areaValue.toObject();
            district.area.append({RecordId::of(areaObject.value(QLatin1String("id"))),
                                  jsonfields::text(areaObject.value(QLatin1String("name")))});
        }
        districtList.append(district);
    }
}
