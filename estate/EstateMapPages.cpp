/*
 * Prepares what the estate map pages need and checks what they send back. Going out, an estate's
 * coordinates, or the user's city centre in their place, become the lng and lat of a page address,
 * and JSON is wrapped into a setData script call. Coming back, acceptEditedEstate() reads the
 * edited estate field by field and rebuilds it from the fields it knows, so nothing else in the
 * answer is passed on. One bad field refuses the whole answer.
 */
#include "EstateMapPages.h"
#include "core/NumberText.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"

#include "core/ApiPaths.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/web/MyWeb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

namespace estatemap {

namespace {

void cityCentre(QString *lng, QString *lat)
{
    UserMessage_DataSqlTable user;
    const UserMessage_DataSqlTable::UserMessageData data = user.getUserMessage();
    *lng = data.citylng;
    *lat = data.citylat;
}

// A coordinate text: empty, or a finite number within limit.
bool coordinateOk(const QJsonValue &value, double limit, QString *text)
{
    // A coordinate left out is no error here: it comes back as an empty text, and the caller
    // decides whether blank will do.
    if (value.isUndefined() || value.isNull()) {
        text->clear();
        return true;
    }
    if (value.isDouble()) {
        // A JSON number becomes text with up to 12 significant digits: 121.473701 stays as it is,
        // while 0.00001 turns into 1e-05.
        const double number = value.toDouble();
        if (!std::isfinite(number) || std::fabs(number) > limit)
            return false;
        *text = QString::number(number, 'g', 12);
        return true;
    }
    // Booleans, lists and objects are refused instead of being read as blank.
    if (!value.isString())
        return false;
    const QString trimmed = value.toString().trimmed();
    if (trimmed.isEmpty()) {
        text->clear();
        return true;
    }
    if (!numbertext::isNumber(trimmed, limit))
        return false;
    *text = trimmed;
    return true;
}

// A text as the text reader reads one, of at most 200 characters; none when
// left out.
bool textOk(const QJsonValue &value, QString *text)
{
    if (value.isUndefined() || value.isNull()) {
        text->clear();
        return true;
    }
    return jsonfields::readText(value, text) && text->size() <= 200;
}

} // namespace

// page is joined to pageRootUrl as it stands, with no slash added.
QString pageAddress(const QString &page, const QString &lng, const QString &lat)
{
    QUrl url(pageRootUrl + page);
    QUrlQuery query;
    // Encoded beforehand because QUrlQuery leaves a plus sign as it is, and a reader of the query
    // may take that for a space.
    query.addQueryItem(QStringLiteral("lng"), QString::fromLatin1(QUrl::toPercentEncoding(lng)));
    query.addQueryItem(QStringLiteral("lat"), QString::fromLatin1(QUrl::toPercentEncoding(lat)));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

void smallMapCentre(const QVariantMap &estate, QString *lng, QString *lat)
{
    *lng = jsonfields::text(estate.value(QStringLiteral("lng")));
    *lat = jsonfields::text(estate.value(QStringLiteral("lat")));
    // One blank coordinate replaces both, so a longitude of the estate is never paired with the
    // latitude of the city.
    if (lng->isEmpty() || lat->isEmpty())
        cityCentre(lng, lat);
}

void bigMapCentre(const QVariantMap &estate, QString *lng, QString *lat)
{
    *lng = jsonfields::text(estate.value(QStringLiteral("lng")));
    *lat = jsonfields::text(estate.value(QStringLiteral("lat")));
    if (lng->isEmpty())
        cityCentre(lng, lat);
}

QString setDataCall(const QString &json)
{
    return MyWeb::scriptCall(QStringLiteral("setData"), json);
}

// Returns the checked estate, or an empty map with the reason in *error, which must not be null.
// An accepted estate has four keys, so an empty map means refusal.
QVariantMap acceptEditedEstate(const QString &text, QString *error)
{
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        *error = QStringLiteral("地图页面返回的小区数据格式不正确，未提交修改！");
        return QVariantMap();
    }
    const QJsonObject object = document.object();
    QString name, lng, lat;
    // The order matters: the last test compares lng and lat only after both were read. Both blank
    // passes, 121.4 beside a blank latitude does not. The name must hold more than blanks but is
    // passed on untrimmed.
    if (!textOk(object.value(QStringLiteral("name")), &name) || name.trimmed().isEmpty()
        || !coordinateOk(object.value(QStringLiteral("lng")), 180.0, &lng)
        || !coordinateOk(object.value(QStringLiteral("lat")), 90.0, &lat) || lng.isEmpty() != lat.isEmpty()) {
        *error = QStringLiteral("地图页面返回的小区名称或坐标不正确，未提交修改！");
        return QVariantMap();
    }
    // The map page is the program's own: it sends its buildings as a list,
    // and anything else is a forged answer, not another spelling.
    const QJsonValue buildingValue = object.value(QStringLiteral("buildingData"));
    if (!buildingValue.isArray()) {
        *error = QStringLiteral("地图页面返回的楼栋数据格式不正确，未提交修改！");
        return QVariantMap();
    }
    QVariantList buildings;
    const QJsonArray array = buildingValue.toArray();
    for (const QJsonValue &element : array) {
        // An element that is no object turns into an empty one here, and that would pass every
        // field test as blank; the isObject() test below is what stops it.
        const QJsonObject building = element.toObject();
        const QJsonValue id = building.value(QStringLiteral("id"));
        QString bName, bLng, bLat, unit;
        // A building's id as the page spells it, 12 or "12", whole past an
        // int; none (or 0) for a building the page added.
        RecordId buildingId;
        // The four spellings of no id are settled before RecordId::read() is reached, so
        // buildingId stays none for them.
        const bool idOk = id.isUndefined() || id.isNull() || id == QJsonValue(0) || id == QJsonValue(QStringLiteral("0"))
                          || RecordId::read(id, &buildingId);
        if (!element.isObject() || !idOk || !textOk(building.value(QStringLiteral("name")), &bName)
            || !coordinateOk(building.value(QStringLiteral("lng")), 180.0, &bLng)
            || !coordinateOk(building.value(QStringLiteral("lat")), 90.0, &bLat)
            || !textOk(building.value(QStringLiteral("unit")), &unit)) {
            *error = QStringLiteral("地图页面返回的楼栋数据格式不正确，未提交修改！");
            return QVariantMap();
        }
        // Reached only when all fields of this building passed. An empty list never gets here and
        // is accepted as an estate without buildings.
        buildings << QVariantMap{{QStringLiteral("id"), buildingId.toVariant()},
                                 {QStringLiteral("name"), bName},
                                 {QStringLiteral("lng"), bLng},
                                 {QStringLiteral("lat"), bLat},
                                 {QStringLiteral("unit"), unit}};
    }
    // Clears a message left from an earlier call, so that *error is empty exactly when the estate
    // was accepted.
    error->clear();
    return {{QStringLiteral("name"), name},
            {QStringLiteral("lng"), lng},
            {QStringLiteral("lat"), lat},
            {QStringLiteral("buildingData"), buildings}};
}

} // namespace estatemap
