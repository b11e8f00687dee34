#include "DistrictArea_Model.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// The server sends ids as numbers, at times as numeric text.
int numericId(const QJsonValue &value)
{
    if (value.isString()) {
        bool ok = false;
        const int id = value.toString().trimmed().toInt(&ok);
        return ok ? id : 0;
    }
    return value.toInt();
}

} // namespace

DistrictArea_Model::DistrictArea_Model(const QJsonValue &districts, QObject *parent)
    : QObject(parent)
{
    const QJsonArray array = districts.toArray();
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        DistrictItem district;
        district.id = numericId(object.value(QLatin1String("id")));
        district.name = object.value(QLatin1String("name")).toString();
        const QJsonArray areas = object.value(QLatin1String("area")).toArray();
        for (const QJsonValue &areaValue : areas) {
            if (!areaValue.isObject())
                continue;
            const QJsonObject areaObject = areaValue.toObject();
            district.area.append({numericId(areaObject.value(QLatin1String("id"))),
                                  areaObject.value(QLatin1String("name")).toString()});
        }
        districtList.append(district);
    }
}
