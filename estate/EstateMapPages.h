#pragma once

#include <QString>
#include <QVariantMap>

// The server's estate map pages and what they may hand back.
namespace estatemap {

// pageRootUrl + page + "?lng=…&lat=…", both values percent-encoded.
QString pageAddress(const QString &page, const QString &lng, const QString &lat);
// The centre of the small map: the estate's position, or the user's city
// when either value is empty.
void smallMapCentre(const QVariantMap &estate, QString *lng, QString *lat);
// The centre of the full-screen maps: the city only when lng is empty.
void bigMapCentre(const QVariantMap &estate, QString *lng, QString *lat);
// "setData(<JSON string literal of json>)".
QString setDataCall(const QString &json);

// An edited estate as the editable map page hands it back. Only the keys
// name, lng, lat and buildingData are taken; lng and lat must be numbers in
// range (or empty), buildingData a list of objects with a numeric or absent
// id and texts or numbers for name, lng, lat, unit. Anything else is refused
// with the reason in *error and an empty map.
QVariantMap acceptEditedEstate(const QString &text, QString *error);

} // namespace estatemap
