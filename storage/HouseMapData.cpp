#include "HouseMessage_DataSqlTable.h"

#include "HouseQuerySupport.h"
#include "core/Scrambler.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include <charconv>
#include <thread>
#include <utility>

// The map comes from one pass over the listings, whatever the number of
// districts, areas, estates and buildings: each row counts in its district,
// area and estate and, when it stands under a building of its estate, is
// written there; the estates are read meanwhile on a second thread. The
// district or area level alone is one grouped query. Names are matched in
// their scrambled form, as stored.

namespace {
const QString kTable = QStringLiteral("house");

int escapedLength(uchar byte)
{
    if (byte >= 0x20)
        return byte == '"' || byte == '\\' ? 2 : 1;
    return byte == '\n' || byte == '\r' || byte == '\t' ? 2 : 6;
}

// utf8 as a JSON string, appended to out. Sized once, then filled: a level
// text can be tens of megabytes, with a quote every few bytes.
void appendJsonString(QByteArray &out, const QByteArray &utf8)
{
    const char *const begin = utf8.constData();
    const char *const end = begin + utf8.size();
    int escapedSize = 2;
    for (const char *c = begin; c != end; ++c)
        escapedSize += escapedLength(uchar(*c));
    const int start = out.size();
    out.resize(start + escapedSize);
    char *to = out.data() + start;
    *to++ = '"';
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
    *to = '"';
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
    void raw(const char *text) { m_text += text; }
    void raw(const QByteArray &text) { m_text += text; }
    void key(const char *name)
    {
        separate();
        m_text += '"';
        m_text += name;
        m_text += "\":";
        m_fresh = true;
    }
    void string(const QString &value) { stringBytes(value.toUtf8()); }
    void stringBytes(const QByteArray &utf8)
    {
        separate();
        appendJsonString(m_text, utf8);
    }
    void number(qint64 value)
    {
        separate();
        m_text += QByteArray::number(value);
    }
    void boolean(bool value)
    {
        separate();
        m_text += value ? "true" : "false";
    }
    void beginObject() { begin('{'); }
    void endObject() { end('}'); }
    void beginArray() { begin('['); }
    void endArray() { end(']'); }
    // An array written elsewhere, as the next value.
    void arrayText(const QByteArray &array)
    {
        separate();
        m_text += array.isEmpty() ? QByteArray("[]") : array;
    }

    QByteArray take() { return std::move(m_text); }

private:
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

struct Figures
{
    QHash<QByteArray, Figure> districts;                   // by stored district
    QHash<QPair<QByteArray, QByteArray>, Figure> areas;    // by stored district and area
    QHash<int, Figure> estates;

    // A NULL name equals no stored name, not even the empty one.
    void add(const QByteArray &district, const QByteArray &area, const QVariant &estate, const Figure &figure)
    {
        if (!isNullName(district)) {
            districts[district].add(figure);
            if (!isNullName(area))
                areas[qMakePair(district, area)].add(figure);
        }
        if (!estate.isNull())
            estates[estate.toInt()].add(figure);
    }
};

// The viewer's data range: what every listing read and count of the map
// is limited to.
SqlCondition rangeOf(const HouseMessage_DataSqlTable::HouseViewer &viewer)
{
    if (viewer.ismanager)
        return SqlCondition(QStringLiteral("1"));
    return SqlCondition(QStringLiteral("(stype = 0 or storeid = %1)").arg(viewer.storeid));
}

Figures readFigures(QSqlDatabase db, const SqlCondition &range)
{
    Figures figures;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("select %1, %2, mycommunityid, count(*),"
                                      " sum(case when types = 0 then unitprice else 0 end),"
                                      " sum(types = 0 and housestatus = 1), sum(types = 1 and housestatus = 1)"
                                      " from %3 where %4 group by district, area, mycommunityid")
                           .arg(storedName("district"), storedName("area"), BaseSqlObject::quoted(kTable), range.text)))
        return figures;
    range.bindTo(query);
    if (!query.exec())
        return figures;
    while (query.next()) {
        Figure figure;
        figure.count = query.value(3).toLongLong();
        figure.saleUnitPrices = query.value(4).toLongLong();
        figure.validSales = query.value(5).toLongLong();
        figure.validRents = query.value(6).toLongLong();
        figures.add(query.value(0).toByteArray(), query.value(1).toByteArray(), query.value(2), figure);
    }
    return figures;
}

struct Place
{
    int id = 0;
    QString name;
    QString lng;
    QString lat;
    QString border;
};

Place placeOf(const QVariantMap &map)
{
    return {map.value(QStringLiteral("id")).toInt(), textOf(map.value(QStringLiteral("name"))),
            textOf(map.value(QStringLiteral("lng"))), textOf(map.value(QStringLiteral("lat"))),
            textOf(map.value(QStringLiteral("positionborder")))};
}

// The same from a JSON object, converting only the five members.
Place placeOf(const QJsonObject &object)
{
    const auto member = [&](const QString &key) { return object.value(key).toVariant(); };
    return {member(QStringLiteral("id")).toInt(), textOf(member(QStringLiteral("name"))), textOf(member(QStringLiteral("lng"))),
            textOf(member(QStringLiteral("lat"))), textOf(member(QStringLiteral("positionborder")))};
}

void writePlace(JsonOut &out, const Place &place, const Figure &figure)
{
    out.beginObject();
    out.key("id");
    out.number(place.id);
    out.key("name");
    out.string(place.name);
    out.key("lng");
    out.string(place.lng);
    out.key("lat");
    out.string(place.lat);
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
        const QVariantList areas = district.value(QStringLiteral("area")).toList();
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
    qint64 sales = 0;
    qint64 leases = 0;
};

// Listings by estate and stored building name.
using BuildingKey = QPair<int, QByteArray>;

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

QList<Estate> readEstates(QSqlDatabase db)
{
    QList<Estate> estates;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select id, name, lng, lat, building from community order by id desc")))
        return estates;
    while (query.next()) {
        Estate estate;
        estate.place.id = query.value(0).toInt();
        estate.place.name = query.value(1).toString();
        estate.place.lng = getMingWen(query.value(2).toString());
        estate.place.lat = getMingWen(query.value(3).toString());
        // Read as BaseSqlObject::jsonToMapVector would: a text that is no
        // array gives no buildings, elements that are no objects are skipped.
        const QJsonArray buildings = QJsonDocument::fromJson(getMingWen(query.value(4).toString()).toUtf8()).array();
        for (const QJsonValue &element : buildings) {
            if (!element.isObject())
                continue;
            Building building;
            building.place = placeOf(element.toObject());
            building.key = qMakePair(estate.place.id, storedFormOf(building.place.name));
            estate.buildings << building;
        }
        estates << estate;
    }
    return estates;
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
    // The picture address; a bare file name gets "http://" in front.
    const QByteArray &image(const QByteArray &stored)
    {
        auto it = m_images.constFind(stored);
        if (it == m_images.cend()) {
            QString photo = getMingWen(QString::fromUtf8(stored));
            if (!photo.isEmpty() && !photo.contains(QLatin1String("http://")) && !photo.contains(QLatin1String("https://")))
                photo.prepend(QLatin1String("http://"));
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
        out += QByteArray::number(query.value(column).toDouble(), 'g', 6);
        out += '"';
    };

    out += "{\"id\":";
    number(2);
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

// The one pass of the whole map: every listing in the viewer's range counts
// in its district, area and estate, and is written under its estate and
// building name, in the order of the table. Which of those names are
// buildings of the estate is only known once the estates are read, which
// happens meanwhile; names that are none are left out at the estate level.
MapScan scanListings(QSqlDatabase db, const SqlCondition &range, const HouseMessage_DataSqlTable::HouseViewer &viewer)
{
    MapScan scan;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Texts come as bytes: no conversion to UTF-16 and back. An empty text
    // and NULL look alike then, which only matters for the names.
    if (!query.prepare(QStringLiteral("select mycommunityid, %1, id, cast(name as blob), cast(roomNo as blob), havekeys, %2,"
                                      " room, hall, huxingwei, floors, allfloors, builtuparea, unitprice, price,"
                                      " cast(lasttime as blob), cast(photo as blob), types, istop, sf,"
                                      " cast(userphone as blob), storeid, %3, housestatus from %4 where %5")
                           .arg(storedName("buildingNo"), storedName("district"), storedName("area"),
                                BaseSqlObject::quoted(kTable), range.text)))
        return scan;
    range.bindTo(query);
    if (!query.exec())
        return scan;

    PlainTexts texts;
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
        BuildingListings &building = scan.listings[qMakePair(query.value(0).toInt(), buildingNo)];
        if (!building.children.isEmpty())
            building.children += ',';
        writeListing(building.children, query, isNullName(district) ? QByteArray() : district, buildingNo, viewer, texts);
        if (types == 0)
            ++building.sales;
        else if (types == 1)
            ++building.leases;
    }
    return scan;
}

const BuildingListings kNoListings;

QByteArray residenceLevel(const QList<Estate> &estates, const Figures &figures,
                          const QHash<BuildingKey, BuildingListings> &listings)
{
    JsonOut out;
    out.beginArray();
    for (const Estate &estate : estates) {
        const Figure figure = figures.estates.value(estate.place.id);
        out.beginObject();
        out.key("id");
        out.number(estate.place.id);
        out.key("name");
        out.string(estate.place.name);
        out.key("lng");
        out.string(estate.place.lng);
        out.key("lat");
        out.string(estate.place.lat);
        out.key("SaleCount");
        out.number(figure.validSales);
        out.key("LeaseCount");
        out.number(figure.validRents);
        out.key("children");
        out.beginArray();
        for (const Building &building : estate.buildings) {
            const auto found = listings.constFind(building.key);
            const BuildingListings &under = found == listings.cend() ? kNoListings : *found;
            out.beginObject();
            out.key("id");
            out.number(building.place.id);
            out.key("name");
            out.string(building.place.name);
            out.key("lng");
            out.string(building.place.lng);
            out.key("lat");
            out.string(building.place.lat);
            out.key("SaleCount");
            out.number(under.sales);
            out.key("LeaseCount");
            out.number(under.leases);
            out.key("children");
            out.beginArray();
            out.raw(under.children);
            out.endArray();
            out.endObject();
        }
        out.endArray();
        out.endObject();
    }
    out.endArray();
    return out.take();
}

// What every part of the map reads through: the calling thread's
// connections, the viewer and the viewer's data range.
struct MapSource
{
    HouseQuery::ThreadConnections connections;
    QSqlDatabase db = HouseQuery::database(CompanyDB);
    HouseMessage_DataSqlTable::HouseViewer viewer = HouseMessage_DataSqlTable::viewerFrom(HouseQuery::readUserRow());
    SqlCondition range = rangeOf(viewer);

    Figures figures() const { return db.isValid() ? readFigures(db, range) : Figures(); }
    QList<Estate> estates() const { return db.isValid() ? readEstates(db) : QList<Estate>(); }
    MapScan scan() const { return db.isValid() ? scanListings(db, range, viewer) : MapScan(); }

    // The estates and the listings at once: the estates, with their
    // building lists to unscramble and parse, on a thread of their own with
    // its own connection, while this thread scans the listings. Read here
    // after the scan when that thread gets no connection.
    std::pair<QList<Estate>, MapScan> estatesAndScan() const
    {
        // Without an application object every thread counts as the GUI
        // thread and would share its connection.
        if (!QCoreApplication::instance())
            return {estates(), scan()};
        QList<Estate> estates;
        bool estatesRead = false;
        std::thread reader([&] {
            const HouseQuery::ThreadConnections readerConnections;
            const QSqlDatabase readerDb = HouseQuery::database(CompanyDB);
            if (readerDb.isValid()) {
                estates = readEstates(readerDb);
                estatesRead = true;
            }
        });
        MapScan listings = scan();
        reader.join();
        if (!estatesRead)
            estates = this->estates();
        return {std::move(estates), std::move(listings)};
    }
};
} // namespace

QString HouseMessage_DataSqlTable::buildMapData()
{
    const MapSource source;
    auto [estates, scan] = source.estatesAndScan();
    JsonOut out;
    out.beginObject();
    out.key("areaData");
    out.stringBytes(districtLevel(scan.figures));
    out.key("streetData");
    out.stringBytes(areaLevel(scan.figures));
    // The estate level holds every listing: each copy goes as soon as the
    // next one is made.
    QByteArray residences = residenceLevel(estates, scan.figures, scan.listings);
    scan.listings.clear();
    out.key("residenceData");
    out.stringBytes(residences);
    residences.clear();
    out.endObject();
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
    const auto [estates, scan] = source.estatesAndScan();
    return QString::fromUtf8(residenceLevel(estates, scan.figures, scan.listings));
}
