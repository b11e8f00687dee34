#include "HouseMessage_DataSqlTable.h"

#include "HouseQuerySupport.h"
#include "core/Scrambler.h"

#include <QHash>
#include <QSqlQuery>

#include <utility>

// The map comes from one pass over the listings, whatever the number of
// districts, areas, estates and buildings: each row counts in its district,
// area and estate and, when it stands under a building of its estate, is
// written there. The district or area level alone is one grouped query.
// Names are matched in their scrambled form, as stored.

namespace {
const QString kTable = QStringLiteral("house");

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
        m_text += '"';
        const char *run = utf8.constData();
        const char *const end = run + utf8.size();
        for (const char *c = run; c != end; ++c) {
            const uchar byte = uchar(*c);
            if (byte >= 0x20 && byte != '"' && byte != '\\')
                continue;
            m_text.append(run, int(c - run));
            run = c + 1;
            switch (byte) {
            case '"':
                m_text += "\\\"";
                break;
            case '\\':
                m_text += "\\\\";
                break;
            case '\n':
                m_text += "\\n";
                break;
            case '\r':
                m_text += "\\r";
                break;
            case '\t':
                m_text += "\\t";
                break;
            default: {
                static const char digits[] = "0123456789abcdef";
                m_text += "\\u00";
                m_text += digits[byte >> 4];
                m_text += digits[byte & 0xf];
            }
            }
        }
        m_text.append(run, int(end - run));
        m_text += '"';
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

struct Figures
{
    QHash<QString, Figure> districts;                  // by scrambled district
    QHash<QPair<QString, QString>, Figure> areas;      // by scrambled district and area
    QHash<int, Figure> estates;

    // A NULL name equals no scrambled name, not even the empty one.
    void add(const QVariant &district, const QVariant &area, const QVariant &estate, const Figure &figure)
    {
        if (!district.isNull()) {
            const QString districtKey = district.toString();
            districts[districtKey].add(figure);
            if (!area.isNull())
                areas[qMakePair(districtKey, area.toString())].add(figure);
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
    if (!query.prepare(QStringLiteral("select district, area, mycommunityid, count(*),"
                                      " sum(case when types = 0 then unitprice else 0 end),"
                                      " sum(types = 0 and housestatus = 1), sum(types = 1 and housestatus = 1)"
                                      " from %1 where %2 group by district, area, mycommunityid")
                           .arg(BaseSqlObject::quoted(kTable), range.text)))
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
        figures.add(query.value(0), query.value(1), query.value(2), figure);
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
        writePlace(out, place, figures.districts.value(getMiWen(place.name)));
    }
    out.endArray();
    return out.take();
}

QByteArray areaLevel(const Figures &figures)
{
    JsonOut out;
    out.beginArray();
    for (const QVariantMap &district : districtList()) {
        const QString districtKey = getMiWen(textOf(district.value(QStringLiteral("name"))));
        const QVariantList areas = district.value(QStringLiteral("area")).toList();
        for (const QVariant &element : areas) {
            if (element.userType() != QMetaType::QVariantMap)
                continue;
            const Place place = placeOf(element.toMap());
            writePlace(out, place, figures.areas.value(qMakePair(districtKey, getMiWen(place.name))));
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

struct Building
{
    Place place;
    int slot = -1;
};

struct Estate
{
    Place place;
    QList<Building> buildings;
};

QList<Estate> readEstates(QSqlDatabase db, QHash<QPair<int, QString>, int> &buildingSlots)
{
    QList<Estate> estates;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select id, name, lng, lat, building from community order by id desc")))
        return estates;
    BaseSqlObject json;
    while (query.next()) {
        Estate estate;
        estate.place.id = query.value(0).toInt();
        estate.place.name = query.value(1).toString();
        estate.place.lng = getMingWen(query.value(2).toString());
        estate.place.lat = getMingWen(query.value(3).toString());
        const QList<QVariantMap> buildings = json.jsonToMapVector(getMingWen(query.value(4).toString()));
        for (const QVariantMap &map : buildings) {
            Building building;
            building.place = placeOf(map);
            const QString scrambled = getMiWen(building.place.name);
            const auto key = qMakePair(estate.place.id, scrambled);
            const int next = buildingSlots.size();
            building.slot = buildingSlots.value(key, next);
            if (building.slot == next)
                buildingSlots.insert(key, next);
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
    const QByteArray &json(const QString &stored)
    {
        auto it = m_json.constFind(stored);
        if (it == m_json.cend())
            it = m_json.insert(stored, jsonString(getMingWen(stored)));
        return *it;
    }
    // The picture address; a bare file name gets "http://" in front.
    const QByteArray &image(const QString &stored)
    {
        auto it = m_images.constFind(stored);
        if (it == m_images.cend()) {
            QString photo = getMingWen(stored);
            if (!photo.isEmpty() && !photo.contains(QLatin1String("http://")) && !photo.contains(QLatin1String("https://")))
                photo.prepend(QLatin1String("http://"));
            it = m_images.insert(stored, jsonString(photo));
        }
        return *it;
    }
    static QByteArray jsonString(const QString &text)
    {
        JsonOut out;
        out.string(text);
        return out.take();
    }

private:
    QHash<QString, QByteArray> m_json;
    QHash<QString, QByteArray> m_images;
};

// One listing object, appended to out. Columns: 1 buildingNo, 2 id, 3 name,
// 4 roomNo, 5 havekeys, 6 district, 7 room, 8 hall, 9 huxingwei, 10 floors,
// 11 allfloors, 12 builtuparea, 13 unitprice, 14 price, 15 lasttime,
// 16 photo, 17 types, 18 istop, 19 sf, 20 userphone, 21 storeid.
void writeListing(QByteArray &out, const QSqlQuery &query, const HouseMessage_DataSqlTable::HouseViewer &viewer,
                  PlainTexts &texts)
{
    QByteArray buildingNo = texts.json(query.value(1).toString());
    QByteArray roomNo = texts.json(query.value(4).toString());
    // Only house numbers of private listings can be masked here; contacts
    // are not on the map.
    if (query.value(19).toInt() == 1) {
        const QVariantMap masked = HouseMessage_DataSqlTable::maskRow(
            {{QStringLiteral("sf"), query.value(19)},
             {QStringLiteral("userphone"), getMingWen(query.value(20).toString())},
             {QStringLiteral("storeid"), query.value(21)},
             {QStringLiteral("buildingNo"), getMingWen(query.value(1).toString())},
             {QStringLiteral("roomNo"), getMingWen(query.value(4).toString())}},
            viewer);
        buildingNo = PlainTexts::jsonString(masked.value(QStringLiteral("buildingNo")).toString());
        roomNo = PlainTexts::jsonString(masked.value(QStringLiteral("roomNo")).toString());
    }
    const auto number = [](const QVariant &value) { return QByteArray::number(value.toInt()); };
    const auto decimal = [](const QVariant &value) { return '"' + QByteArray::number(value.toDouble(), 'g', 6) + '"'; };

    out += "{\"id\":";
    out += number(query.value(2));
    out += ",\"residenceName\":";
    out += texts.json(query.value(3).toString());
    out += ",\"buildingNum\":";
    out += buildingNo;
    out += ",\"roomNum\":";
    out += roomNo;
    out += query.value(18).toInt() == 1 ? ",\"isTop\":true" : ",\"isTop\":false";
    out += query.value(5).toInt() == 1 ? ",\"isKey\":true" : ",\"isKey\":false";
    out += ",\"isLock\":false,\"areaName\":";
    out += texts.json(query.value(6).toString());
    out += ",\"houseType\":\"";
    out += number(query.value(7)) + "室" + number(query.value(8)) + "厅" + number(query.value(9)) + "卫";
    out += "\",\"floorNum\":\"";
    out += number(query.value(10)) + '/' + number(query.value(11)) + "层";
    out += "\",\"acreage\":";
    out += decimal(query.value(12));
    out += ",\"price\":\"";
    out += number(query.value(13));
    out += "\",\"total\":";
    out += decimal(query.value(14));
    out += ",\"time\":";
    out += PlainTexts::jsonString(query.value(15).toString());
    out += ",\"img\":";
    out += texts.image(query.value(16).toString());
    out += query.value(17).toInt() == 0 ? ",\"type\":\"sale\"}" : ",\"type\":\"lease\"}";
}

struct MapScan
{
    Figures figures;
    QVector<BuildingListings> listings;   // by building slot
};

// The one pass of the whole map: every listing in the viewer's range counts
// in its district, area and estate, and the listings that stand under a
// building of their estate are written into its slot, in the order of the
// table.
MapScan scanListings(QSqlDatabase db, const SqlCondition &range, const QHash<QPair<int, QString>, int> &buildingSlots,
                     const HouseMessage_DataSqlTable::HouseViewer &viewer)
{
    MapScan scan;
    scan.listings.resize(buildingSlots.size());
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("select mycommunityid, buildingNo, id, name, roomNo, havekeys, district, room, hall,"
                                      " huxingwei, floors, allfloors, builtuparea, unitprice, price, lasttime, photo,"
                                      " types, istop, sf, userphone, storeid, area, housestatus from %1 where %2")
                           .arg(BaseSqlObject::quoted(kTable), range.text)))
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
        scan.figures.add(query.value(6), query.value(22), query.value(0), figure);

        if (query.value(0).isNull() || query.value(1).isNull())
            continue;
        const auto slot = buildingSlots.constFind(qMakePair(query.value(0).toInt(), query.value(1).toString()));
        if (slot == buildingSlots.cend())
            continue;
        BuildingListings &building = scan.listings[*slot];
        if (!building.children.isEmpty())
            building.children += ',';
        writeListing(building.children, query, viewer, texts);
        if (types == 0)
            ++building.sales;
        else if (types == 1)
            ++building.leases;
    }
    return scan;
}

QByteArray residenceLevel(const QList<Estate> &estates, const Figures &figures, const QVector<BuildingListings> &listings)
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
            const BuildingListings &under = listings.at(building.slot);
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
    QList<Estate> estates(QHash<QPair<int, QString>, int> &buildingSlots) const
    {
        return db.isValid() ? readEstates(db, buildingSlots) : QList<Estate>();
    }
    MapScan scan(const QHash<QPair<int, QString>, int> &buildingSlots) const
    {
        return db.isValid() ? scanListings(db, range, buildingSlots, viewer) : MapScan();
    }
};
} // namespace

QString HouseMessage_DataSqlTable::buildMapData()
{
    const MapSource source;
    QHash<QPair<int, QString>, int> buildingSlots;
    const QList<Estate> estates = source.estates(buildingSlots);
    MapScan scan = source.scan(buildingSlots);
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
    QHash<QPair<int, QString>, int> buildingSlots;
    const QList<Estate> estates = source.estates(buildingSlots);
    const MapScan scan = source.scan(buildingSlots);
    return QString::fromUtf8(residenceLevel(estates, scan.figures, scan.listings));
}
