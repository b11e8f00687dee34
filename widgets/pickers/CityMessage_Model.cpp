#include "CityMessage_Model.h"
#include "core/JsonFields.h"

#include "platform/AppPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

// Ids are numbers, though hand-edited lists carry them as numeric text too.
int idValue(const QJsonValue &value)
{
    return jsonfields::number(value);
}

} // namespace

QString cityJsonPath()
{
    const QString beside = AppPaths::programDir() + QStringLiteral("/city.json");
    return QFileInfo::exists(beside) ? beside : QStringLiteral(":/data/city.json");
}

CityMessage_Model::CityMessage_Model(QObject *parent)
    : QObject(parent)
{
    QFile file(cityJsonPath());
    if (file.open(QIODevice::ReadOnly))
        cities = parseCityList(file.readAll());
}

QList<CityMessage_Model::CityItem> CityMessage_Model::parseCityList(const QByteArray &json)
{
    // The text ends at its first NUL byte.
    const int end = json.indexOf('\0');
    const QJsonDocument document = QJsonDocument::fromJson(end < 0 ? json : json.left(end));
    QList<CityItem> list;
    if (!document.isArray())
        return list;
    const QJsonArray array = document.array();
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        CityItem city;
        city.pid = idValue(object.value(QLatin1String("pid")));
        city.cityid = idValue(object.value(QLatin1String("cityid")));
        city.name = object.value(QLatin1String("name")).toString();
        const QJsonArray districts = jsonfields::list(object.value(QLatin1String("district")));
        for (const QJsonValue &district : districts) {
            if (district.isString())
                city.district << district.toString();
        }
        list << city;
    }
    return list;
}

QList<CityMessage_Model::CityItem> CityMessage_Model::cityListOfProvince(int province) const
{
    QList<CityItem> list;
    if (province <= 0)
        return list;
    for (const CityItem &city : cities) {
        if (city.pid == province)
            list << city;
    }
    return list;
}

int CityMessage_Model::provinceIdOfCity(int cityCode) const
{
    for (const CityItem &city : cities) {
        if (city.cityid == cityCode)
            return city.pid;
    }
    return 0;
}

int CityMessage_Model::provinceIdOfCityName(const QString &cityName) const
{
    for (const CityItem &city : cities) {
        if (city.name == cityName)
            return city.pid;
    }
    return 0;
}

int CityMessage_Model::cityIdOfCityName(const QString &cityName) const
{
    for (const CityItem &city : cities) {
        if (city.name == cityName)
            return city.cityid;
    }
    return 0;
}
