#include "HouseMessage_DataSqlTable.h"
#include "core/NumberText.h"
#include "core/JsonFields.h"

#include "HouseMapFigures.h"
#include "HouseQuerySupport.h"
#include "core/ApiPaths.h"
#include "core/GlobalHelpers.h"
#include "core/Scrambler.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// The map comes from one pass over the listings, whatever the number of
// districts, areas, estates and buildings: each row counts in its district,
// area and estate and, when it stands under a building of its estate, is
// written there. Large tables are read in parts on several threads, and the
// estates meanwhile on one more. The district or area level alone is one
// grouped query. Names are matched in their scrambled form, as stored.

namespace {
const QString kMapHouseTable = QStringLiteral("house");

int escapedLength(uchar byte)
{
    if (byte >= 0x20)
        return byte == '"' || byte == '\\' ? 2 : 1;
    return byte == '\n' || byte == '\r' || byte == '\t' ? 2 : 6;
}

// The bytes with JSON string escapes, appended to out. Sized once, then
// filled: the estate level can be tens of megabytes with a quote every few
// bytes.
void appendEscaped(QByteArray &out, const char *begin, int size)
{
    const char *const end = begin + size;
    int escapedSize = 0;
    for (const char *c = begin; c != end; ++c)
        escapedSize += escapedLength(uchar(*c));
    const int start = out.size();
    out.resize(start + escapedSize);
    char *to = out.data() + start;
    for (const char *c = begin; c != end; ++c) {
        const uchar byte = uchar(*c);
        if (escapedLength(byte) == 1) {
            *to++ = char(byte);
            continue;
        }
        *to++ = '\\';
        switch (byte) {
        case '"':
        case '\\':
            *to++ = char(byte);
            break;
        case '\n':
            *to++ = 'n';
            break;
        case '\r':
            *to++ = 'r';
            break;
        case '\t':
            *to++ = 't';
            break;
        default: {
            static const char digits[] = "0123456789abcdef";
            *to++ = 'u';
            *to++ = '0';
            *to++ = '0';
            *to++ = digits[byte >> 4];
            *to++ = digits[byte & 0xf];
        }
        }
    }
}

// utf8 as a JSON string, appended to out.
void appendJsonString(QByteArray &out, const QByteArray &utf8)
{
    out += '"';
    appendEscaped(out, utf8.constData(), utf8.size());
    out += '"';
}

void appendNumber(QByteArray &out, qint64 value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, int(end - digits));
}

// Compact JSON written by hand: the estate level can hold every listing of
// the company.
class JsonOut
{
public:
    // JSON text written elsewhere, as it stands.
    void raw(const QByteArray &text)
    {
        if (m_inString)
            appendEscaped(m_text, text.constData(), text.size());
        else
            m_text += text;
    }
    // JSON text written elsewhere and escaped already for the string
    // between beginString() and endString().
    void rawEscaped(const QByteArray &text) { m_text += text; }
    void key(const char *name)
    {
        separate();
        quote();
        m_text += name;
        quote();
        m_text += ':';
        m_fresh = true;
    }
    void string(const QString &value) { stringBytes(value.toUtf8()); }
    void stringBytes(const QByteArray &utf8)
    {
        separate();
        if (!m_inString) {
            appendJsonString(m_text, utf8);
            return;
        }
        quote();
        // Most names need no escape, and then none inside the string either.
        const char *const begin = utf8.constData();
        const char *const end = begin + utf8.size();
        if (std::all_of(begin, end, [](char c) { return escapedLength(uchar(c)) == 1; })) {
            m_text.append(begin, utf8.size());
        } else {
            QByteArray content;
            appendEscaped(content, begin, utf8.size());
            appendEscaped(m_text, content.constData(), content.size());
        }
        quote();
    }
    void number(qint64 value)
    {
        separate();
        appendNumber(m_text, value);
    }
    void beginObject() { begin('{'); }
    void endObject() { end('}'); }
    void beginArray() { begin('['); }
    void endArray() { end(']'); }
    // The JSON written up to endString() becomes the content of one string
    // value: escaped on the way in, not copied again afterwards.
    void beginString()
    {
        separate();
        m_text += '"';
        m_inString = true;
        m_fresh = true;
    }
    void endString()
    {
        m_inString = false;
        m_text += '"';
        m_fresh = false;
    }
    bool inString() const { return m_inString; }
    void reserve(qint64 size) { m_text.reserve(int(qMin<qint64>(size, std::numeric_limits<int>::max() - 1))); }

    QByteArray take() { return std::move(m_text); }

private:
    // Brackets, commas, colons, digits and key names need no escape; only
    // quotes do.
    void quote()
    {
        if (m_inString)
            m_text += "\\\"";
        else
            m_text += '"';
    }
    void separate()
    {
        if (!m_fresh)
            m_text += ',';
        m_fresh = false;
    }
    void begin(char bracket)
    {
        separate();
        m_text += bracket;
        m_fresh = true;
    }
    void end(char bracket)
    {
        m_text += bracket;
        m_fresh = false;
    }

    QByteArray m_text;
    bool m_fresh = true;
    bool m_inString = false;
};

QString textOf(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return QString();
    default:
        return value.toString();
    }
}

struct Figure
{
    qint64 count = 0;
    qint64 saleUnitPrices = 0;
    qint64 validSales = 0;
    qint64 validRents = 0;

    void add(const Figure &other)
    {
        count += other.count;
        saleUnitPrices += other.saleUnitPrices;
        validSales += other.validSales;
        validRents += other.validRents;
    }
    // Sale unit prices over all listings, rent listings included.
    qint64 averagePrice() const { return saleUnitPrices < 1 || count == 0 ? 0 : saleUnitPrices / count; }
};

// district, area and buildingNo as the map reads them: the stored bytes,
// with NULL as one zero byte, which no stored (Base64) text is. The bare
// cast would not do: an empty text becomes an empty blob, which Qt hands
// over as a null byte array, like NULL.
QString storedName(const char *column)
{
    return QStringLiteral("ifnull(cast(%1 as blob), x'00')").arg(QLatin1String(column));
}

bool isNullName(const QByteArray &name)
{
    return name.size() == 1 && name.at(0) == '\0';
}

// The stored form of a plain name, to compare with what storedName reads.
QByteArray storedFormOf(const QString &plain)
{
    return getMiWen(plain).toUtf8();
}

// Listings by estate and stored building name.
using BuildingKey = QPair<RecordId, QByteArray>;

// The sale and rent listings of a building.
struct BuildingCount
{
    qint64 sales = 0;
    qint64 leases = 0;
};

struct Figures
{
    QHash<QByteArray, Figure> districts;                   // by stored district
    QHash<QPair<QByteArray, QByteArray>, Figure> areas;    // by stored district and area
    QHash<RecordId, Figure> estates;
    QHash<BuildingKey, BuildingCount> buildings;           // by estate and stored building name

    // A NULL name equals no stored name, not even the empty one.
    void add(const QByteArray &district, const QByteArray &area, const QVariant &estate, const Figure &figure)
    {
        if (!isNullName(district)) {
            districts[district].add(figure);
            if (!isNullName(area))
                areas[qMakePair(district, area)].add(figure);
        }
        const RecordId own = RecordId::of(estate);
        if (own.isValid())
            estates[own].add(figure);
    }

    void add(const Figures &other)
    {
        for (auto it = other.districts.cbegin(); it != other.districts.cend(); ++it)
            districts[it.key()].add(*it);
        for (auto it = other.areas.cbegin(); it != other.areas.cend(); ++it)
            areas[it.key()].add(*it);
        for (auto it = other.estates.cbegin(); it != other.estates.cend(); ++it)
            estates[it.key()].add(*it);
        for (auto it = other.buildings.cbegin(); it != other.buildings.cend(); ++it) {
            BuildingCount &count = buildings[it.key()];
            count.sales += it->sales;
            count.leases += it->leases;
        }
    }
};

// The viewer's data range: what every listing read and count of the map
// is limited to.
SqlCondition rangeOf(const HouseMessage_DataSqlTable::HouseViewer &viewer)
{
    if (viewer.ismanager)
        return SqlCondition(QStringLiteral("1"));
    return SqlCondition(QStringLiteral("(stype = 0 or storeid = %1)").arg(viewer.storeid.toString()));
}

bool runFigures(QSqlQuery &query, const QString &statement)
{
    query.setForwardOnly(true);
    return query.exec(statement);
}

// The figures of the listings in the viewer's range without reading the
// listings: from the figures the writes keep, or, where the store has none,
// counted by the database from the listings (the same rules). estates:
// also the estates' counts, which the district and area levels do not need.
Figures readFigures(QSqlDatabase db, const HouseMessage_DataSqlTable::HouseViewer &viewer, bool stored,
                    bool estates)
{
    Figures figures;
    QSqlQuery query(db);
    if (runFigures(query, HouseMapFigures::areaFigures(viewer.ismanager, viewer.storeid, stored))) {
        while (query.next()) {
            Figure figure;
            figure.count = query.value(2).toLongLong();
            figure.saleUnitPrices = query.value(3).toLongLong();
            figures.add(query.value(0).toByteArray(), query.value(1).toByteArray(), QVariant(), figure);
        }
    }
    if (!estates)
        return figures;
    if (runFigures(query, HouseMapFigures::estateFigures(viewer.ismanager, viewer.storeid, stored))) {
        while (query.next()) {
            if (query.value(0).isNull())
                continue;
            Figure figure;
            figure.validSales = query.value(1).toLongLong();
            figure.validRents = query.value(2).toLongLong();
            figures.estates[RecordId::of(query.value(0))].add(figure);
        }
    }
    return figures;
}

struct Place
{
    RecordId id;   // none: written as 0
    QString name;
    QString lng;
    QString lat;
    QString border;
};

Place placeOf(const QVariantMap &map)
{
    return {RecordId::of(map.value(QStringLiteral("id"))), textOf(map.value(QStringLiteral("name"))),
            textOf(map.value(QStringLiteral("lng"))), textOf(map.value(QStringLiteral("lat"))),
            textOf(map.value(QStringLiteral("positionborder")))};
}

// A member's text as textOf gives it for the member's value as a variant;
// texts, the usual case, without the detour.
QString textOf(const QJsonValue &value)
{
    return value.isString() ? value.toString() : textOf(value.toVariant());
}

// The same from a JSON object, converting only the five members.
Place placeOf(const QJsonObject &object)
{
    const auto member = [&](const QString &key) { return object.value(key); };
    const QJsonValue id = member(QStringLiteral("id"));
    return {RecordId::of(id), textOf(member(QStringLiteral("name"))),
            textOf(member(QStringLiteral("lng"))), textOf(member(QStringLiteral("lat"))),
            textOf(member(QStringLiteral("positionborder")))};
}

// The members every place of the map starts with: its id, name and position.
void writePlaceHead(JsonOut &out, const Place &place)
{
    out.key("id");
    out.number(place.id.value());
    out.key("name");
    out.string(place.name);
    out.key("lng");
    out.string(place.lng);
    out.key("lat");
    out.string(place.lat);
}

void writePlace(JsonOut &out, const Place &place, const Figure &figure)
{
    out.beginObject();
    writePlaceHead(out, place);
    out.key("border");
    out.string(place.border);
    out.key("count");
    out.number(figure.count);
    out.key("price");
    out.number(figure.averagePrice());
    out.endObject();
}

QList<QVariantMap> districtList()
{
    return BaseSqlObject().jsonToMapVector(HouseQuery::dictionaryText(QStringLiteral("area")));
}

QByteArray districtLevel(const Figures &figures)
{
    JsonOut out;
    out.beginArray();
    for (const QVariantMap &district : districtList()) {
        const Place place = placeOf(district);
        writePlace(out, place, figures.districts.value(storedFormOf(place.name)));
    }
    out.endArray();
    return out.take();
}

QByteArray areaLevel(const Figures &figures)
{
    JsonOut out;
    out.beginArray();
    for (const QVariantMap &district : districtList()) {
        const QByteArray districtKey = storedFormOf(textOf(district.value(QStringLiteral("name"))));
        const QVariantList areas = jsonfields::list(district.value(QStringLiteral("area")));
        for (const QVariant &element : areas) {
            if (element.userType() != QMetaType::QVariantMap)
                continue;
            const Place place = placeOf(element.toMap());
            writePlace(out, place, figures.areas.value(qMakePair(districtKey, storedFormOf(place.name))));
        }
    }
    out.endArray();
    return out.take();
}

// The listings of all buildings that share one estate and one name.
struct BuildingListings
{
    QByteArray children;   // listing objects joined with ","
};

struct Building
{
    Place place;
    BuildingKey key;
};

struct Estate
{
    Place place;
    QList<Building> buildings;
};

// An estate row as stored: lng, lat and the building list scrambled.
struct StoredEstate
{
    RecordId id;
    QString name;
    QString lng;
    QString lat;
    QString buildings;
};

// The estate rows, newest first; only the one of id when id is given.
// buildings: with their building lists, else those are left empty.
QVector<StoredEstate> readStoredEstates(QSqlDatabase db, const QVariant &id = QVariant(), bool buildings = true)
{
    QVector<StoredEstate> rows;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString statement = QStringLiteral("select id, name, lng, lat, %1 from community %2 order by id desc")
                                  .arg(buildings ? QStringLiteral("building") : QStringLiteral("null"),
                                       id.isNull() ? QString() : QStringLiteral("where id = ?"));
    if (!query.prepare(statement))
        return rows;
    if (!id.isNull())
        query.addBindValue(id);
    if (!query.exec())
        return rows;
    while (query.next()) {
        rows.push_back({RecordId::of(query.value(0)), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString(), query.value(4).toString()});
    }
    return rows;
}

// The estates of rows from..to (exclusive) unscrambled, their building lists
// parsed.
QList<Estate> parseEstates(const QVector<StoredEstate> &rows, int from, int to)
{
    QList<Estate> estates;
    estates.reserve(to - from);
    // Building names repeat from estate to estate ("1", "2", …).
    QHash<QString, QByteArray> storedNames;
    for (int i = from; i < to; ++i) {
        const StoredEstate &row = rows.at(i);
        Estate estate;
        estate.place.id = row.id;
        estate.place.name = row.name;
        estate.place.lng = getMingWen(row.lng);
        estate.place.lat = getMingWen(row.lat);
        estates << estate;
        if (row.buildings.isEmpty())
            continue;
        // Read as BaseSqlObject::jsonToMapVector would: a text that is no
        // array gives no buildings, elements that are no objects are skipped.
        const QJsonArray buildings = QJsonDocument::fromJson(getMingWen(row.buildings).toUtf8()).array();
        for (const QJsonValue &element : buildings) {
            if (!element.isObject())
                continue;
            Building building;
            building.place = placeOf(element.toObject());
            auto stored = storedNames.constFind(building.place.name);
            if (stored == storedNames.cend())
                stored = storedNames.insert(building.place.name, storedFormOf(building.place.name));
            building.key = qMakePair(estate.place.id, *stored);
            estates.last().buildings << building;
        }
    }
    return estates;
}

QList<Estate> readEstates(QSqlDatabase db, const QVariant &id = QVariant())
{
    const QVector<StoredEstate> rows = readStoredEstates(db, id);
    return parseEstates(rows, 0, rows.size());
}

// JSON string texts of the plain forms of stored texts. Estate, district
// and building names repeat across listings: each is unscrambled once.
class PlainTexts
{
public:
    const QByteArray &json(const QByteArray &stored)
    {
        auto it = m_json.constFind(stored);
        if (it == m_json.cend())
            it = m_json.insert(stored, jsonString(getMingWen(QString::fromUtf8(stored))));
        return *it;
    }
    // The picture address; one without a scheme gets the server's.
    const QByteArray &image(const QByteArray &stored)
    {
        auto it = m_images.constFind(stored);
        if (it == m_images.cend()) {
            QString photo = getMingWen(QString::fromUtf8(stored));
            if (!photo.isEmpty())
                photo = withServerScheme(photo);
            it = m_images.insert(stored, jsonString(photo));
        }
        return *it;
    }
    static QByteArray jsonString(const QString &text)
    {
        QByteArray out;
        appendJsonString(out, text.toUtf8());
        return out;
    }

private:
    QHash<QByteArray, QByteArray> m_json;
    QHash<QByteArray, QByteArray> m_images;
};

// One listing object, appended to out; district and buildingNo are the
// stored names, as read. Columns: 2 id, 3 name, 4 roomNo, 5 havekeys,
// 7 room, 8 hall, 9 huxingwei, 10 floors, 11 allfloors, 12 builtuparea,
// 13 unitprice, 14 price, 15 lasttime, 16 photo, 17 types, 18 istop, 19 sf,
// 20 userphone, 21 storeid.
void writeListing(QByteArray &out, const QSqlQuery &query, const QByteArray &district, const QByteArray &buildingNo,
                  const HouseMessage_DataSqlTable::HouseViewer &viewer, PlainTexts &texts)
{
    // Only house numbers of private listings can be masked here; contacts
    // are not on the map. maskRow empties building and room number
    // together, so one stand-in value tells whether they go.
    bool houseNumberShown = true;
    if (query.value(19).toInt() == 1) {
        const QString shown = QStringLiteral("shown");
        const QVariantMap row{{QStringLiteral("sf"), query.value(19)},
                              {QStringLiteral("userphone"), getMingWen(QString::fromUtf8(query.value(20).toByteArray()))},
                              {QStringLiteral("storeid"), query.value(21)},
                              {QStringLiteral("buildingNo"), shown},
                              {QStringLiteral("roomNo"), shown}};
        houseNumberShown = HouseMessage_DataSqlTable::maskRow(row, viewer).value(QStringLiteral("buildingNo")) == shown;
    }
    const auto number = [&](int column) { appendNumber(out, query.value(column).toInt()); };
    const auto decimal = [&](int column) {
        out += '"';
        // As the listing table shows it (four decimals, never an exponent),
        // so that the map's card and the list read alike.
        out += plainDecimal(numbertext::valueOr(query.value(column))).toUtf8();
        out += '"';
    };

    out += "{\"id\":";
    appendNumber(out, RecordId::of(query.value(2)).value());
    out += ",\"residenceName\":";
    out += texts.json(query.value(3).toByteArray());
    out += ",\"buildingNum\":";
    out += houseNumberShown ? texts.json(buildingNo) : QByteArray("\"\"");
    out += ",\"roomNum\":";
    out += houseNumberShown ? texts.json(query.value(4).toByteArray()) : QByteArray("\"\"");
    out += query.value(18).toInt() == 1 ? ",\"isTop\":true" : ",\"isTop\":false";
    out += query.value(5).toInt() == 1 ? ",\"isKey\":true" : ",\"isKey\":false";
    out += ",\"isLock\":false,\"areaName\":";
    out += texts.json(district);
    out += ",\"houseType\":\"";
    number(7);
    out += "室";
    number(8);
    out += "厅";
    number(9);
    out += "卫\",\"floorNum\":\"";
    number(10);
    out += '/';
    number(11);
    out += "层\",\"acreage\":";
    decimal(12);
    out += ",\"price\":\"";
    number(13);
    out += "\",\"total\":";
    decimal(14);
    out += ",\"time\":";
    appendJsonString(out, query.value(15).toByteArray());
    out += ",\"img\":";
    out += texts.image(query.value(16).toByteArray());
    out += query.value(17).toInt() == 0 ? ",\"type\":\"sale\"}" : ",\"type\":\"lease\"}";
}

struct MapScan
{
    Figures figures;
    QHash<BuildingKey, BuildingListings> listings;
};

// Everything the map is made of.
struct MapRead
{
    QList<Estate> estates;
    Figures figures;
    // The listings by part of the table, in table order.
    std::vector<QHash<BuildingKey, BuildingListings>> listings;
    qint64 listingBytes = 0;
    bool escaped = false;   // listing objects escaped for a JSON string

    void add(MapScan &&scan)
    {
        figures.add(scan.figures);
        for (const BuildingListings &building : qAsConst(scan.listings))
            listingBytes += building.children.size();
        listings.push_back(std::move(scan.listings));
    }
};

// The one pass of the whole map: every listing in the viewer's range counts
// in its district, area and estate, and is written under its estate and
// building name, in the order of the table. Which of those names are
// buildings of the estate is only known once the estates are read, which
// happens meanwhile; names that are none are left out at the estate level.
// condition: the viewer's range, and with it the part of the table to read.
// escaped: the listing objects are written as they stand inside a JSON
// string, the escaping done here on the scanning thread.
MapScan scanListings(QSqlDatabase db, const SqlCondition &condition, const HouseMessage_DataSqlTable::HouseViewer &viewer,
                     bool escaped, const QString &order = QString())
{
    MapScan scan;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Texts come as bytes: no conversion to UTF-16 and back. An empty text
    // and NULL look alike then, which only matters for the names.
    if (!query.prepare(QStringLiteral("select mycommunityid, %1, id, cast(name as blob), cast(roomNo as blob), havekeys, %2,"
                                      " room, hall, huxingwei, floors, allfloors, builtuparea, unitprice, price,"
                                      " cast(lasttime as blob), cast(photo as blob), types, istop, sf,"
                                      " cast(userphone as blob), storeid, %3, housestatus from %4 where %5 %6")
                           .arg(storedName("buildingNo"), storedName("district"), storedName("area"),
                                BaseSqlObject::quoted(kMapHouseTable), condition.text, order)))
        return scan;
    condition.bindTo(query);
    if (!query.exec())
        return scan;

    PlainTexts texts;
    QByteArray row;   // one listing before it is escaped
    row.reserve(1024);
    while (query.next()) {
        const int types = query.value(17).toInt();
        const bool valid = query.value(23).toInt() == 1;
        Figure figure;
        figure.count = 1;
        figure.saleUnitPrices = types == 0 ? query.value(13).toLongLong() : 0;
        figure.validSales = valid && types == 0;
        figure.validRents = valid && types == 1;
        const QByteArray district = query.value(6).toByteArray();
        scan.figures.add(district, query.value(22).toByteArray(), query.value(0), figure);

        const QByteArray buildingNo = query.value(1).toByteArray();
        if (query.value(0).isNull() || isNullName(buildingNo))
            continue;
        const BuildingKey key = qMakePair(RecordId::of(query.value(0)), buildingNo);
        BuildingCount &count = scan.figures.buildings[key];
        if (types == 0)
            ++count.sales;
        else if (types == 1)
            ++count.leases;
        BuildingListings &building = scan.listings[key];
        if (!building.children.isEmpty())
            building.children += ',';
        row.resize(0);
        writeListing(escaped ? row : building.children, query, isNullName(district) ? QByteArray() : district, buildingNo,
                     viewer, texts);
        if (escaped)
            appendEscaped(building.children, row.constData(), row.size());
    }
    return scan;
}

// Parts of the table by consecutive row ids, each scanned on a thread of its
// own: a plain scan reads in row id order, so the parts' listings joined in
// part order are the whole scan's. Small tables are one part.
constexpr qint64 kRowsPerPart = 30000;

QVector<SqlCondition> rowParts(QSqlDatabase db)
{
    const QVector<SqlCondition> whole{SqlCondition()};
    const int wanted = qBound(1, QThread::idealThreadCount(), 4);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (wanted < 2 || !query.exec(QStringLiteral("select min(rowid), max(rowid) from %1").arg(BaseSqlObject::quoted(kMapHouseTable)))
        || !query.next() || query.value(0).isNull())
        return whole;
    const qint64 first = query.value(0).toLongLong();
    const qint64 rows = query.value(1).toLongLong() - first + 1;
    const int count = int(qBound<qint64>(1, rows / kRowsPerPart, wanted));
    if (count < 2)
        return whole;
    const qint64 span = (rows + count - 1) / count;
    QVector<SqlCondition> parts;
    parts << SqlCondition(QStringLiteral("rowid < ?"), {first + span});
    for (int i = 1; i < count - 1; ++i)
        parts << SqlCondition(QStringLiteral("rowid >= ? and rowid < ?"), {first + i * span, first + (i + 1) * span});
    parts << SqlCondition(QStringLiteral("rowid >= ?"), {first + (count - 1) * span});
    return parts;
}

// The members an estate and a building share, up to the key "children".
void writeCountedPlace(JsonOut &out, const Place &place, qint64 sales, qint64 leases)
{
    writePlaceHead(out, place);
    out.key("SaleCount");
    out.number(sales);
    out.key("LeaseCount");
    out.number(leases);
    out.key("children");
}

// An estate's buildings with their counts and listings: the "children" of
// the estate at the estate level.
void buildingLevel(JsonOut &out, const Estate &estate, const MapRead &read)
{
    out.beginArray();
    QVector<const BuildingListings *> under;
    for (const Building &building : estate.buildings) {
        under.clear();
        for (const auto &part : read.listings) {
            const auto found = part.constFind(building.key);
            if (found != part.cend())
                under << &*found;
        }
        const BuildingCount count = read.figures.buildings.value(building.key);
        out.beginObject();
        writeCountedPlace(out, building.place, count.sales, count.leases);
        out.beginArray();
        bool first = true;
        for (const BuildingListings *listings : qAsConst(under)) {
            if (listings->children.isEmpty())
                continue;
            if (!first)
                out.raw(QByteArrayLiteral(","));
            if (read.escaped && out.inString())
                out.rawEscaped(listings->children);
            else
                out.raw(listings->children);
            first = false;
        }
        out.endArray();
        out.endObject();
    }
    out.endArray();
}

void residenceLevel(JsonOut &out, const MapRead &read)
{
    out.beginArray();
    for (const Estate &estate : read.estates) {
        const Figure figure = read.figures.estates.value(estate.place.id);
        out.beginObject();
        writeCountedPlace(out, estate.place, figure.validSales, figure.validRents);
        buildingLevel(out, estate, read);
        out.endObject();
    }
    out.endArray();
}

// What every part of the map reads through: the calling thread's
// connections, the viewer and the viewer's data range.
struct MapSource
{
    HouseQuery::ThreadConnections connections;
    QSqlDatabase db = HouseQuery::database(CompanyDB);
    HouseMessage_DataSqlTable::HouseViewer viewer = HouseMessage_DataSqlTable::viewerFrom(HouseQuery::readUserRow());
    SqlCondition range = rangeOf(viewer);

    // District and area figures.
    Figures figures() const
    {
        return db.isValid() ? readFigures(db, viewer, HouseMapFigures::isInPlace(db), false) : Figures();
    }
    // The estates and the district, area and estate figures, without a
    // listing or an estate's buildings: from the figures the writes keep,
    // else counted by the database. One read transaction, so that a write
    // in between cannot make them disagree.
    MapRead overview() const
    {
        MapRead read;
        if (!db.isValid())
            return read;
        QSqlDatabase reading = db;
        const bool snapshot = reading.transaction();
        const QVector<StoredEstate> rows = readStoredEstates(db, QVariant(), false);
        read.figures = readFigures(db, viewer, HouseMapFigures::isInPlace(db), true);
        if (snapshot)
            reading.commit();
        read.estates = parseEstates(rows, 0, rows.size());
        return read;
    }
    QList<Estate> estates() const { return db.isValid() ? readEstates(db) : QList<Estate>(); }
    MapScan scan(const SqlCondition &part = SqlCondition(), bool escaped = false, const QString &order = QString()) const
    {
        SqlCondition condition = range;
        condition.append(part);
        return db.isValid() ? scanListings(db, condition, viewer, escaped, order) : MapScan();
    }

    // The estates and the listings at once. The estates, with their
    // building lists to unscramble and parse, and all parts of the listings
    // but the first are read on threads of their own, each with its own
    // connection; this thread scans the first part. What a thread could not
    // read for want of a connection is read here afterwards. escaped: the
    // listings are for the estate level as a string value.
    MapRead read(bool escaped) const
    {
        MapRead read;
        read.escaped = escaped;
        // Without an application object every thread counts as the GUI
        // thread and would share its connection.
        if (!QCoreApplication::instance() || !db.isValid()) {
            read.estates = estates();
            read.add(scan(SqlCondition(), escaped));
            return read;
        }
        const QVector<SqlCondition> parts = rowParts(db);
        bool estatesRead = false;
        std::vector<MapScan> scans(size_t(parts.size()));
        std::vector<char> scanned(size_t(parts.size()), false);   // not vector<bool>: written from several threads
        std::vector<std::thread> readers;
        // A thread that cannot be started leaves its work to this thread.
        const auto startOnOwnConnection = [&readers](auto work) {
            try {
                readers.emplace_back([work] {
                    const HouseQuery::ThreadConnections connections;
                    const QSqlDatabase own = HouseQuery::database(CompanyDB);
                    if (own.isValid())
                        work(own);
                });
            } catch (const std::system_error &) {
            }
        };
        startOnOwnConnection([&](const QSqlDatabase &own) {
            read.estates = readEstates(own);
            estatesRead = true;
        });
        for (int i = 1; i < parts.size(); ++i) {
            startOnOwnConnection([&, i](const QSqlDatabase &own) {
                SqlCondition condition = range;
                condition.append(parts.at(i));
                scans[size_t(i)] = scanListings(own, condition, viewer, escaped);
                scanned[size_t(i)] = true;
            });
        }
        read.add(scan(parts.first(), escaped));
        for (std::thread &reader : readers)
            reader.join();
        for (int i = 1; i < parts.size(); ++i)
            read.add(scanned[size_t(i)] ? std::move(scans[size_t(i)]) : scan(parts.at(i), escaped));
        if (!estatesRead)
            read.estates = estates();
        return read;
    }
};
} // namespace

QString HouseMessage_DataSqlTable::buildMapData()
{
    // The source's connections serve the district list below as well.
    const MapSource source;
    MapRead read = source.read(true);
    JsonOut out;
    // Room for the listings and what surrounds them, so the text is not
    // moved while it grows.
    out.reserve(read.listingBytes + read.listingBytes / 4 + (1 << 20));
    out.beginObject();
    out.key("areaData");
    out.stringBytes(districtLevel(read.figures));
    out.key("streetData");
    out.stringBytes(areaLevel(read.figures));
    out.key("residenceData");
    out.beginString();
    residenceLevel(out, read);
    out.endString();
    out.endObject();
    // The listings go before the text is converted: the estate level holds
    // every one of them.
    read.listings.clear();
    return QString::fromUtf8(out.take());
}

QString HouseMessage_DataSqlTable::buildMapOverviewData()
{
    const MapSource source;
    const MapRead read = source.overview();
    JsonOut out;
    out.beginObject();
    out.key("areaData");
    out.stringBytes(districtLevel(read.figures));
    out.key("streetData");
    out.stringBytes(areaLevel(read.figures));
    out.key("residenceData");
    out.beginString();
    residenceLevel(out, read);
    out.endString();
    out.endObject();
    return QString::fromUtf8(out.take());
}

QString HouseMessage_DataSqlTable::buildEstateMapData(RecordId residenceId)
{
    const MapSource source;
    if (!source.db.isValid())
        return QStringLiteral("[]");
    MapRead read;
    read.estates = readEstates(source.db, residenceId.value());
    if (read.estates.isEmpty())
        return QStringLiteral("[]");
    // The estate's listings come through its index, in table order as the
    // whole map has them, and are counted as they are read.
    read.add(source.scan(SqlCondition(QStringLiteral("mycommunityid = ?"), {residenceId.value()}), false,
                         QStringLiteral("order by rowid")));
    JsonOut out;
    buildingLevel(out, read.estates.first(), read);
    return QString::fromUtf8(out.take());
}

QString HouseMessage_DataSqlTable::buildDistrictMapData()
{
    const MapSource source;
    return QString::fromUtf8(districtLevel(source.figures()));
}

QString HouseMessage_DataSqlTable::buildAreaMapData()
{
    const MapSource source;
    return QString::fromUtf8(areaLevel(source.figures()));
}

QString HouseMessage_DataSqlTable::buildResidenceMapData()
{
    const MapSource source;
    MapRead read = source.read(false);
    JsonOut out;
    residenceLevel(out, read);
    read.listings.clear();
    return QString::fromUtf8(out.take());
}
