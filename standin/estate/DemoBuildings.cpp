// The estates' building tables: the units, floors and rooms of buildings
// under refined management, each room's state and floor plan, and the
// listings that stand for a room. Units, floors and rooms live in tables of
// their own beside the estates; a room's listings are read from the listing
// table each time (a listing tied to the room, or one whose building, unit
// and room number are the room's), so they always agree with the house book.
// Every change needs the rights item of editing estate archives, as the
// client asks for it.

#include "standin/base/DemoBuildingRoutes.h"
#include "standin/base/DemoCompanyPrivate.h"

#include "standin/base/DemoGenerator.h"
#include "core/FieldRules.h"
#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace standin {

using namespace detail;

namespace {

// Key of the marker that prepareBuildings sets in the same transaction as the tables and their
// first rows. A rolled-back run leaves no marker, so the next start does the whole preparation
// again.
const char kBuildingsMeta[] = "buildings";
// The rights item of editing estate archives and their building tables.
constexpr int kEditEstateRight = 19;
// Limits both a batch in addUnits and the units that addListedUnits takes over from an estate's
// record. The refusal text in addUnits spells out the number 10, so the two must change together.
constexpr int kMaxUnitsAtOnce = 10;
// Applies to each count on its own: one addUnits request may ask for 99 floors above ground and 99
// below, and addFloors checks the floors of the request, not the unit's total.
constexpr int kMaxFloorsAtOnce = 99;
constexpr int kMaxRoomsPerFloor = 30;
// Names longer than this are refused. addUnits treats the unit word differently and cuts it to
// this length, while modifyUnit refuses a word that is too long.
constexpr int kMaxNameLength = 40;

// The position in this array is the number stored in jg_room.state, so entries may be added at the
// end but not moved. Position 0 is a room with no state set. prepareBuildings writes 5, 6 and 7 as
// plain numbers and takes other states modulo 8, so it depends on this order and length.
const char *const kBuildingStates[] = {"", "待定", "空置", "出租中", "自住", "出售", "出租", "可租可售"};

bool mayEditBuildings(DemoConnection &connection, const QVariantMap &user)
{
    return hasRight(connection, user, kEditEstateRight);
}

// The estate buildings' units, floors and rooms.
const BuildingTables &estateGridTables()
{
    // Built on the first call and kept for the life of the program, so the reference can be handed
    // out freely. The names have to match the tables that prepareBuildings creates.
    static const BuildingTables tables{QStringLiteral("jg_unit"), QStringLiteral("jg_floor"), QStringLiteral("jg_room"),
                                       QStringLiteral("buildingid"), QStringLiteral("comid"), true};
    return tables;
}

// asMember gives this answer before it opens a transaction, so a user without the right causes no
// write.
Reply editRefused()
{
    return refused(QStringLiteral("您没有修改小区档案的权限，请联系管理员！"));
}

// One row of jg_unit. The name and the word are kept apart and joined only for display: name "3"
// with word "单元" reads "3单元". Listings are matched by the name alone.
struct UnitRow
{
    int id = 0;
    int buildingId = 0;
    int comId = 0;
    QString name;
    QString word;
};

// Returns false both for a missing row and for a failed query, and then leaves *unit as it was.
// Handlers take comId and buildingId from the row instead of from the request wherever the unit
// alone identifies the place.
bool readUnit(DemoConnection &connection, int id, UnitRow *unit)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select id, buildingid, comid, name, unit from jg_unit where id = ?"), {id})
        || !query.next())
        return false;
    unit->id = query.value(0).toInt();
    unit->buildingId = query.value(1).toInt();
    unit->comId = query.value(2).toInt();
    unit->name = query.value(3).toString();
    unit->word = query.value(4).toString();
    return true;
}

// The estate's row of the archive, with its buildings ("building", JSON).
bool readEstate(DemoConnection &connection, int comId, QString *name, QJsonArray *buildings)
{
    // Either output pointer may be null when the caller needs only the other value. Building text
    // that is not a JSON array comes out as an empty array, so such an estate still exists but has
    // no buildings.
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select name, building from community where id = ?"), {comId}) || !query.next())
        return false;
    if (name)
        *name = query.value(0).toString();
    if (buildings)
        *buildings = QJsonDocument::fromJson(query.value(1).toString().toUtf8()).array();
    return true;
}

// Checks that a building belongs to the estate the request names. The estate's record decides
// this, not jg_building, which has a row only for buildings that were switched at least once or
// prepared at the start. *building is written only on a match.
bool buildingOfEstate(DemoConnection &connection, int comId, int buildingId, QJsonObject *building = nullptr)
{
    QJsonArray buildings;
    if (!readEstate(connection, comId, nullptr, &buildings))
        return false;
    for (const QJsonValue &value : qAsConst(buildings)) {
        if (jsonfields::number(value.toObject().value(QStringLiteral("id"))) == buildingId) {
            if (building)
                *building = value.toObject();
            return true;
        }
    }
    return false;
}

// The listings of one building by unit and room number, and by tied room.
struct BuildingListings
{
    // A listing with a tied room stands in two tables, under its "unit|room" key and under its
    // room id. roomListings relies on this to prefer the tie and fall back to the names.
    QHash<QString, int> sale;   // "unit|room" -> listing id
    QHash<QString, int> rent;
    QHash<int, int> saleByRoom;  // room id -> listing id
    QHash<int, int> rentByRoom;
};

// Rows come in ascending id order and a later insert replaces an earlier one, so when several
// listings share a room the newest id wins. Only listings with housestatus 1 count, and a failed
// query gives empty tables.
BuildingListings listingsOf(DemoConnection &connection, int buildingId)
{
    BuildingListings found;
    QSqlQuery query(connection.database());
    if (!runQuery(query,
              QStringLiteral("select id, types, unitNo, roomNo, roomid from house where dongid = ? and housestatus = 1 "
                             "order by id"),
              {buildingId}))
        return found;
    while (query.next()) {
        const int id = query.value(0).toInt();
        // Type 1 is a rental; every other value is filed as a sale.
        const bool rent = query.value(1).toInt() == 1;
        // The separator keeps different rooms apart: unit "1" with room "101" gives "1|101" and
        // unit "11" with room "01" gives "11|01", while plain joining would turn both into "1101".
        const QString key = query.value(2).toString() + QLatin1Char('|') + query.value(3).toString();
        (rent ? found.rent : found.sale).insert(key, id);
        const int roomId = query.value(4).toInt();
        // A null roomid reads as 0, which means the listing is tied to no room and can be found by
        // its unit and room number alone.
        if (roomId > 0)
            (rent ? found.rentByRoom : found.saleByRoom).insert(roomId, id);
    }
    return found;
}

// Gives the sale listing first and the rental second, with 0 where there is none. A tied listing
// goes before one matched by name: if listing 40 is tied to the room and listing 55 only carries
// its numbers, the result is 40 although 55 is newer.
QPair<int, int> roomListings(const BuildingListings &listings, const QString &unitName, int roomId,
                             const QString &roomName)
{
    const QString key = unitName + QLatin1Char('|') + roomName;
    return {listings.saleByRoom.value(roomId, listings.sale.value(key)),
            listings.rentByRoom.value(roomId, listings.rent.value(key))};
}

// The caller passes the building's listings in, so that unitList reads the listing table once for
// the whole building. The callback holds unit and listings by reference and is valid only while
// this call runs.
QJsonObject unitObject(DemoConnection &connection, const UnitRow &unit, const BuildingListings &listings)
{
    return gridUnitObject(connection, estateGridTables(), unit.id, unit.name, unit.word,
                          [&](int roomId, const QString &roomName) {
                              return roomListings(listings, unit.name, roomId, roomName);
                          });
}

// The estate floor plans the building tables offer, from the floor-plan
// library's table.
QJsonObject floorPlanObject(const QSqlQuery &query)
{
    // Reads the columns by position, so the query must select kFloorPlanColumns and already stand
    // on a row. Tags are stored as JSON text and sent as an array; text that does not parse is
    // sent as an empty array.
    return QJsonObject{{"id", query.value(0).toInt()},
                       {"title", query.value(1).toString()},
                       {"photos", query.value(2).toString()},
                       {"hdphotos", query.value(3).toString()},
                       {"shi", query.value(4).toInt()},
                       {"ting", query.value(5).toInt()},
                       {"wei", query.value(6).toInt()},
                       {"mianji", query.value(7).toString()},
                       {"chaoxiang", query.value(8).toString()},
                       {"jiedu", query.value(9).toString()},
                       {"ckjia", query.value(10).toString()},
                       {"tags", QJsonDocument::fromJson(query.value(11).toString().toUtf8()).array()},
                       {"ldid", 0},
                       {"nhname", QString()},
                       {"state", QString()},
                       {"time", query.value(12).toString()}};
}

// The order is tied to the positions 0 to 12 in floorPlanObject. A new column goes at the end, or
// the numbers there must move with it. The last entry is a constant that fills "time", not a
// column of the table.
const char kFloorPlanColumns[] = "id, title, photos, hdphotos, shi, ting, wei, mianji, chaoxiang, jiedu, ckjia, tags, ''";

// A plan counts only for the estate it was made for, hence the condition on comid. The empty
// object stands for an id of 0 or less, an unknown plan and a failed query alike, and callers test
// it with isEmpty().
QJsonObject buildingFloorPlan(DemoConnection &connection, int comId, int id)
{
    QSqlQuery query(connection.database());
    if (id > 0
        && runQuery(query,
               QStringLiteral("select %1 from huxing where comid = ? and id = ?").arg(QLatin1String(kFloorPlanColumns)),
               {comId, id})
        && query.next())
        return floorPlanObject(query);
    return QJsonObject();
}

// An id of 0 means that the room has no plan and is accepted, which is how a plan is taken off a
// room. Negative ids fail, because buildingFloorPlan answers them with an empty object.
bool floorPlanOfEstate(DemoConnection &connection, int comId, int id)
{
    return id == 0 || !buildingFloorPlan(connection, comId, id).isEmpty();
}

} // namespace

namespace {

// What the handlers use of the demo company.
struct BuildingScope
{
    // The handlers are plain functions outside DemoCompany::Private, so they get these three calls
    // instead of the object itself. installBuildings fills them in.
    std::function<Reply(const std::function<Reply(DemoConnection &)> &)> withDb;
    std::function<QVariantMap(DemoConnection &, const Request &)> userOf;
    std::function<bool(const QVariantMap &)> inDemoCompany;
};
using Company = const BuildingScope;
using Work = std::function<Reply(DemoConnection &, const QVariantMap &)>;

// Runs work for a signed-in member of the demo company; edit asks for the
// right of editing estate archives too.
Reply asMember(Company &p, const Request &request, bool edit, const Work &work)
{
    // The order of the checks decides the answer: first the sign-in, then the membership, then the
    // right to edit. Handlers read their request fields before this call and check them inside
    // work, so someone who may not edit learns nothing about which units or rooms exist.
    return p.withDb([&](DemoConnection &connection) {
        const QVariantMap user = p.userOf(connection, request);
        if (user.isEmpty())
            return notSignedIn();
        // A signed-in user from outside the company is told that the estate does not exist, not
        // that access is denied.
        if (!p.inDemoCompany(user))
            return refused(QStringLiteral("小区不存在或已删除"));
        if (edit && !mayEditBuildings(connection, user))
            return editRefused();
        if (!edit)
            return work(connection, user);
        // Only edits go through inGridTransaction; reads call work directly. A handler that writes
        // must therefore pass edit as true, which also brings in the check of the right.
        return inGridTransaction(connection, [&] { return work(connection, user); });
    });
}

// A building without a row in jg_building counts as switched off. The first check keeps a building
// id from being read under an estate it does not belong to.
Reply jinggengState(Company &p, const Request &request)
{
    const int comId = positiveIntId(request, QStringLiteral("comid"));
    const int buildingId = positiveIntId(request, QStringLiteral("loudongid"));
    return asMember(p, request, false, [&](DemoConnection &connection, const QVariantMap &) {
        if (!buildingOfEstate(connection, comId, buildingId))
            return refused(QStringLiteral("楼栋不存在"));
        QSqlQuery query(connection.database());
        const bool on = runQuery(query, QStringLiteral("select jinggeng from jg_building where id = ?"), {buildingId})
                        && query.next() && query.value(0).toInt() == 1;
        return done(QJsonValue(on));
    });
}

// Switching on needs at least one unit in the building, switching off needs nothing. Any value
// other than 0 or 1 gets the same answer as an unknown building.
Reply switchJinggeng(Company &p, const Request &request)
{
    const int comId = positiveIntId(request, QStringLiteral("comid"));
    const int buildingId = positiveIntId(request, QStringLiteral("loudongid"));
    const int on = gridNumberField(request, QStringLiteral("jinggeng"));
    return asMember(p, request, true, [&](DemoConnection &connection, const QVariantMap &) {
        if (!buildingOfEstate(connection, comId, buildingId) || (on != 0 && on != 1))
            return refused(QStringLiteral("参数错误"));
        QSqlQuery query(connection.database());
        // The count runs only when switching on, as the && stops at the first part otherwise. A
        // count that cannot be read is treated like a count of 0.
        if (on == 1
            && (!runQuery(query, QStringLiteral("select count(*) from jg_unit where buildingid = ?"), {buildingId})
                || !query.next() || query.value(0).toInt() == 0))
            return refused(QStringLiteral("当前尚未添加单元号，无法开启精耕！"));
        QString error;
        // The row's id is the building's own id, given explicitly despite the autoincrement. That
        // makes the replace hit the existing row, so a building keeps one row however often it is
        // switched.
        if (!runQuery(query, QStringLiteral("insert or replace into jg_building(id, comid, jinggeng) values(?,?,?)"),
                  {buildingId, comId, on}, &error))
            return failed(error);
        return done();
    });
}

// Reads the listings once before the loop and shares them among all units of the building. A unit
// whose row cannot be read is left out of the list instead of failing the whole answer.
Reply unitList(Company &p, const Request &request)
{
    const int comId = positiveIntId(request, QStringLiteral("nhid"));
    const int buildingId = positiveIntId(request, QStringLiteral("nhdongid"));
    return asMember(p, request, false, [&](DemoConnection &connection, const QVariantMap &) {
        if (!buildingOfEstate(connection, comId, buildingId))
            return refused(QStringLiteral("楼栋不存在"));
        const BuildingListings listings = listingsOf(connection, buildingId);
        QJsonArray units;
        const QList<int> ids = gridUnitIds(connection, estateGridTables(), buildingId);
        for (int id : ids) {
            UnitRow unit;
            if (readUnit(connection, id, &unit))
                units.append(unitObject(connection, unit, listings));
        }
        return done(units);
    });
}

// Needs no building or estate in the request: the unit's row names its building, and the listings
// are read for that one.
Reply unitData(Company &p, const Request &request)
{
    const int unitId = positiveIntId(request, QStringLiteral("unitid"));
    return asMember(p, request, false, [&](DemoConnection &connection, const QVariantMap &) {
        UnitRow unit;
        if (!readUnit(connection, unitId, &unit))
            return refused(QStringLiteral("单元不存在或已删除"));
        return done(unitObject(connection, unit, listingsOf(connection, unit.buildingId)));
    });
}

// Adds one named unit or a numbered run of units, each with the same floors and rooms. Everything
// is checked first, including every name, so a refusal comes before the first insert.
Reply addUnits(Company &p, const Request &request)
{
    const int comId = positiveIntId(request, QStringLiteral("nhid"));
    const int buildingId = positiveIntId(request, QStringLiteral("nhdongid"));
    const int firstRoom = positiveIntId(request, QStringLiteral("roomstartnum"));
    const int above = positiveIntId(request, QStringLiteral("shanglouceng"));
    const int abovePerFloor = positiveIntId(request, QStringLiteral("shanghu"));
    // Floors below ground are optional: a negative number is taken as 0, and then the rooms per
    // floor below may be 0 too. The counts above ground have no such default and must be positive.
    const int below = qMax(0, gridNumberField(request, QStringLiteral("xialouceng")));
    const int belowPerFloor = qMax(0, gridNumberField(request, QStringLiteral("xiahu")));
    // A unit name in the request wins over a range. Only an empty name together with a given start
    // makes it a batch.
    const bool batch = request.field(QStringLiteral("unitname")).isEmpty() && !request.field(QStringLiteral("unitstart")).isEmpty();
    const int start = positiveIntId(request, QStringLiteral("unitstart"));
    const int end = positiveIntId(request, QStringLiteral("unitend"));
    const QString name = request.field(QStringLiteral("unitname"));
    const QString word = request.field(QStringLiteral("unit"));
    return asMember(p, request, true, [&](DemoConnection &connection, const QVariantMap &) {
        if (!buildingOfEstate(connection, comId, buildingId))
            return refused(QStringLiteral("楼栋不存在"));
        // Zero stands for a missing or unusable number here. The last condition asks for rooms per
        // basement floor only when there are basement floors.
        if (!firstRoom || !above || !abovePerFloor || above > kMaxFloorsAtOnce || below > kMaxFloorsAtOnce
            || abovePerFloor > kMaxRoomsPerFloor || belowPerFloor > kMaxRoomsPerFloor || (below > 0 && !belowPerFloor))
            return refused(QStringLiteral("楼层或户数不正确"));
        QStringList names;
        if (batch) {
            if (!start || !end || end < start)
                return refused(QStringLiteral("请填写批量添加的起始和结束单元！"));
            // Start and end both count, so the difference is one less than the number of units: 1
            // to 10 gives 9 and passes, 1 to 11 gives 10 and is refused. The check before it has
            // already ruled out a negative difference.
            if (end - start >= kMaxUnitsAtOnce)
                return refused(QStringLiteral("一次批量增加的单元数最多10个"));
            // A batch from 3 to 5 makes the names "3", "4" and "5", with no leading zeros.
            // Listings match a unit by exactly this text.
            for (int n = start; n <= end; ++n)
                names << QString::number(n);
        } else {
            if (fieldrules::isBlank(name) || fieldrules::characterCount(name) > kMaxNameLength)
                return refused(QStringLiteral("请填写单元名称！"));
            names << name;
        }
        // The condition covers batch and the empty word together: a batch takes "单元" even if the
        // request sends another word, and a single unit takes it only when the request leaves the
        // word out.
        const QString unitWord = batch || word.isEmpty() ? QStringLiteral("单元") : word.left(kMaxNameLength);
        // A loop of its own ahead of the inserts: in a batch from 1 to 5 where unit 4 exists, the
        // request is refused before units 1 to 3 are written.
        for (const QString &unitName : qAsConst(names)) {
            if (gridUnitNameTaken(connection, estateGridTables(), buildingId, unitName, unitWord))
                return refused(QStringLiteral("%1%2已存在").arg(unitName, unitWord));
        }
        QString error;
        for (const QString &unitName : qAsConst(names)) {
            const int unitId = insertGridUnit(connection, estateGridTables(), comId, buildingId, unitName, unitWord, &error);
            if (!unitId
                || !addGridUnitFloors(connection, estateGridTables(), unitId, firstRoom, above, abovePerFloor, below,
                                      belowPerFloor, &error))
                return failed(error);
        }
        return done();
    });
}

// Writes name and word together, so the client must send both even to change one; an empty word is
// accepted and stored. A new name also changes the unit's "unit|room" keys, so listings that are
// not tied by room id may begin or cease to match its rooms.
Reply modifyUnit(Company &p, const Request &request)
{
    const int unitId = positiveIntId(request, QStringLiteral("unitid"));
    const int buildingId = positiveIntId(request, QStringLiteral("nhdongid"));
    const QString name = request.field(QStringLiteral("name"));
    const QString word = request.field(QStringLiteral("unit"));
    return asMember(p, request, true, [&](DemoConnection &connection, const QVariantMap &) {
        UnitRow unit;
        // The unit must lie in the building the request names, otherwise it is reported as
        // missing. The building id used in the name check below is therefore the unit's real one.
        if (!readUnit(connection, unitId, &unit) || unit.buildingId != buildingId)
            return refused(QStringLiteral("单元不存在或已删除"));
        if (fieldrules::isBlank(name) || fieldrules::characterCount(name) > kMaxNameLength || fieldrules::characterCount(word) > kMaxNameLength)
            return refused(QStringLiteral("请填写单元名称"));
        // Unlike a unit being added, the one edited here is already among the building's rows,
        // hence its own id as the last argument.
        if (gridUnitNameTaken(connection, estateGridTables(), buildingId, name, word, unitId))
            return refused(QStringLiteral("%1%2已存在").arg(name, word));
        QSqlQuery query(connection.database());
        QString error;
        if (!runQuery(query, QStringLiteral("update jg_unit set name = ?, unit = ? where id = ?"), {name, word, unitId}, &error))
            return failed(error);
        return done();
    });
}

// Declared ahead because deleteUnit needs it before its definition, which stands with the floor
// handlers.
bool roomHasListing(DemoConnection &connection, int roomId);

// Looks through all rooms before deleting anything: one room with a listing keeps the whole unit,
// with its floors and other rooms.
Reply deleteUnit(Company &p, const Request &request)
{
    const int unitId = positiveIntId(request, QStringLiteral("unitid"));
    return asMember(p, request, true, [&](DemoConnection &connection, const QVariantMap &) {
        UnitRow unit;
        if (!readUnit(connection, unitId, &unit))
            return refused(QStringLiteral("单元不存在或已删除"));
        // As for a floor: a room a listing stands for goes only after its
        // listing, so no listing is left pointing at a room that is gone.
        QSqlQuery query(connection.database());
        // The ids are collected first, so the room query is read to its end before roomHasListing
        // starts queries of its own for each room.
        QList<int> rooms;
        if (runQuery(query, QStringLiteral("select id from jg_room where unitid = ?"), {unitId})) {
            while (query.next())
                rooms << query.value(0).toInt();
        }
        for (int room : qAsConst(rooms)) {
            if (roomHasListing(connection, room))
                return refused(QStringLiteral("该单元有房间匹配有房源本房源，如需删除请先前往房源表删除对应的房源！"));
        }
        QString error;
        if (!deleteGridUnit(connection, estateGridTables(), unitId, &error))
            return failed(error);
        return done();
    });
}

// The floor of a unit named by "loucengid" and "unitid".
bool readFloor(DemoConnection &connection, int floorId, int unitId, int *level = nullptr)
{
    // The floor must belong to the given unit, so a floor id from another unit counts as missing.
    // Handlers that pass this check can use both ids together without comparing them again.
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select level from jg_floor where id = ? and unitid = ?"), {floorId, unitId})
        || !query.next())
        return false;
    if (level)
        *level = query.value(0).toInt();
    return true;
}

// Type 1 adds floors above ground and type 2 below. The numbers continue from what the unit has,
// so a unit with levels -1 to 6 gets 7 and 8 for two more floors of type 1, and -2 and -3 for two
// of type 2.
Reply addFloors(Company &p, const Request &request)
{
    const int unitId = positiveIntId(request, QStringLiteral("unitid"));
    const int count = positiveIntId(request, QStringLiteral("cengci"));
    const int perFloor = positiveIntId(request, QStringLiteral("hu"));
    const int firstRoom = positiveIntId(request, QStringLiteral("roomstartnum"));
    const int type = positiveIntId(request, QStringLiteral("type"));
    return asMember(p, request, true, [&](DemoConnection &connection, const QVariantMap &) {
        UnitRow unit;
        if (!readUnit(connection, unitId, &unit))
            return refused(QStringLiteral("单元不存在或已删除"));
        if (!count || count > kMaxFloorsAtOnce || !perFloor || perFloor > kMaxRoomsPerFloor || !firstRoom
            || (type != 1 && type != 2))
            return refused(QStringLiteral("楼层或户数不正确"));
        // New floors continue the unit upwards (above ground) or downwards.
        QSqlQuery query(connection.database());
        // Zero is the starting point for a unit without floors, and no floor ever gets level 0:
        // the first one up is 1 and the first one down is -1.
        int top = 0;
        int bottom = 0;
        // The maximum of no rows is null, which coalesce turns into 0, so a unit without floors
        // needs no special case.
        if (runQuery(query, QStringLiteral("select coalesce(max(level), 0), coalesce(min(level), 0) from jg_floor where unitid = ?"),
                 {unitId})
            && query.next()) {
            // The clamp matters for a unit that has floors on one side only. With basements -2 and
            // -1 the highest level is -1, and the clamp to 0 makes the first floor above ground 1
            // instead of 0.
            top = qMax(0, query.value(0).toInt());
            bottom = qMin(0, query.value(1).toInt());
        }
        QString error;
        for (int i = 1; i <= count; ++i) {
            const int level = type == 1 ? top + i : bottom - i;
            if (!addGridFloor(connection, estateGridTables(), unitId, level, firstRoom, perFloor, &error))
                return failed(error);
        }
        return done();
    });
}

// Changes the shown name only. The level stays, so the numbering in addFloors and the floor count
// in roomDetail do not depend on what a floor is called.
Reply modifyFloor(Company &p, const Request &request)
{
    const int unitId = positiveIntId(request, QStringLiteral("unitid"));
    const int floorId = positiveIntId(request, QStringLiteral("loucengid"));
    const QString name = request.field(QStringLiteral("name"));
    return asMember(p, request, true, [&](DemoConnection &connection, const QVariantMap &) {
        if (!readFloor(connection, floorId, unitId))
            return refused(QStringLiteral("楼层不存在或已删除"));
        if (fieldrules::isBlank(name) || fieldrules::characterCount(name) > kMaxNameLength)
            return refused(QStringLiteral("请输入楼层名称"));
        QSqlQuery query(connection.database());
        QString error;
        if (!runQuery(query, QStringLiteral("update jg_floor set name = ? where id = ? and unitid = ?"),
                  {name, floorId, unitId}, &error))
            return failed(error);
        return done();
    });
}

// An unknown type gets the same answer as a missing floor.
Reply moveFloor(Company &p, const Request &request)
{
    const int unitId = positiveIntId(request, QStringLiteral("unitid"));
    const int floorId = positiveIntId(request, QStringLiteral("loucengid"));
    const int type = positiveIntId(request, QStringLiteral("type"));
    return asMember(p, request, true, [&](DemoConnection &connection, const QVariantMap &) {
        if (!readFloor(connection, floorId, unitId) || (type != 1 && type != 2))
            return refused(QStringLiteral("楼层不存在或已删除"));
        // Type 2 moves the floor up the table, 1 down.
        QString error;
        // The unit id confines the move to floors of the same unit. The last argument is true for
        // type 2 here but for type 1 in moveRoom, as the client numbers the two directions
        // differently.
        if (!swapGridSort(connection, estateGridTables().floor, QStringLiteral("unitid"), unitId, floorId, type == 2, &error))
            return failed(error);
        return done();
    });
}

// Counts a listing tied by room id as well as one that only carries the same building, unit and
// room number, the same rule by which the tables show listings. A room that does not exist has
// none. Each call reads all listings of the building anew.
bool roomHasListing(DemoConnection &connection, int roomId)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query,
              QStringLiteral("select r.name, u.name, u.buildingid from jg_room r join jg_unit u on u.id = r.unitid "
                             "where r.id = ?"),
              {roomId})
        || !query.next())
        return false;
    const BuildingListings listings = listingsOf(connection, query.value(2).toInt());
    const QPair<int, int> linked = roomListings(listings, query.value(1).toString(), roomId, query.value(0).toString());
    return linked.first > 0 || linked.second > 0;
}

// The first room with a listing refuses the whole request, and as the delete comes after the loop,
// the floor and its other rooms stay as they are.
Reply deleteFloor(Company &p, const Request &request)
{
    const int unitId = positiveIntId(request, QStringLiteral("unitid"));
    const int floorId = positiveIntId(request, QStringLiteral("loucengid"));
    return asMember(p, request, true, [&](DemoConnection &connection, const QVariantMap &) {
        if (!readFloor(connection, floorId, unitId))
            return refused(QStringLiteral("楼层不存在或已删除"));
        QSqlQuery query(connection.database());
        QList<int> rooms;
        if (runQuery(query, QStringLiteral("select id from jg_room where floorid = ?"), {floorId})) {
            while (query.next())
                rooms << query.value(0).toInt();
        }
        for (int room : qAsConst(rooms)) {
            if (roomHasListing(connection, room))
                return refused(QStringLiteral("该楼层有房间匹配有房源本房源，如需删除请先前往房源表删除对应的房源！"));
        }
        QString error;
        if (!deleteGridFloor(connection, estateGridTables(), floorId, &error))
            return failed(error);
        return done();
    });
}

// The room named by "roomid" in the unit named by "unitid".
bool readRoom(DemoConnection &connection, int roomId, int unitId, int *floorId = nullptr)
{
    // The room must belong to the given unit. The floor id is read from the room's row for callers
    // that need it, since requests about a room do not have to name its floor.
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select floorid from jg_room where id = ? and unitid = ?"), {roomId, unitId})
        || !query.next())
        return false;
    if (floorId)
        *floorId = query.value(0).toInt();
    return true;
}

// The range follows the array, so a state added to kBuildingStates is accepted without a change
// here. With 8 entries, 0 to 7 pass and -1 and 8 do not. roomDetail uses this check before it
// takes a state as an index.
bool validState(int state)
{
    return state >= 0 && state < int(sizeof kBuildingStates / sizeof *kBuildingStates);
}

// Checks that the floor lies in the unit, because the room's row stores both ids and other queries
// select by one or the other. The plan must be 0 or belong to the unit's own estate; state 0 is
// allowed.
Reply addRoom(Company &p, const Request &request)
{
    const int unitId = positiveIntId(request, QStringLiteral("unitid"));
    const int floorId = positiveIntId(request, QStringLiteral("loucengid"));
    const QString name = request.field(QStringLiteral("roomname"));
    const int state = gridNumberField(request, QStringLiteral("state"));
    const int plan = gridNumberField(request, QStringLiteral("huxingid"));
    return asMember(p, request, true, [&](DemoConnection &connection, const QVariantMap &) {
        UnitRow unit;
        if (!readUnit(connection, unitId, &unit) || !readFloor(connection, floorId, unitId))
            return refused(QStringLiteral("楼层不存在或已删除"));
        if (fieldrules::isBlank(name) || fieldrules::characterCount(name) > kMaxNameLength)
            return refused(QStringLiteral("请添加房间名称！"));
        if (!validState(state) || plan < 0 || !floorPlanOfEstate(connection, unit.comId, plan))
            return refused(QStringLiteral("参数错误"));
        QString error;
        if (!appendGridRoom(connection, estateGridTables(), floorId, unitId, name, state, plan, &error))
            return failed(error);
        return done();
    });
}

// Name and plan change only if the request has their fields, while the state is checked and
// written on every call. A client that wants to rename a room must therefore send the room's
// present state along.
Reply modifyRoom(Company &p, const Request &request)
{
    const int unitId = positiveIntId(request, QStringLiteral("unitid"));
    const int roomId = positiveIntId(request, QStringLiteral("roomid"));
    // Tests for the presence of the field, not for its text: an empty name that was sent is
    // refused below instead of being ignored.
    const bool named = request.hasField(QStringLiteral("roomname"));
    const QString name = request.field(QStringLiteral("roomname"));
    const int state = gridNumberField(request, QStringLiteral("state"));
    // Presence makes the difference between leaving the plan alone and sending 0, which takes the
    // plan off the room.
    const bool planned = request.hasField(QStringLiteral("huxingid"));
    const int plan = gridNumberField(request, QStringLiteral("huxingid"));
    return asMember(p, request, true, [&](DemoConnection &connection, const QVariantMap &) {
        UnitRow unit;
        if (!readUnit(connection, unitId, &unit) || !readRoom(connection, roomId, unitId))
            return refused(QStringLiteral("房间不存在或已删除"));
        if (!validState(state) || (planned && (plan < 0 || !floorPlanOfEstate(connection, unit.comId, plan))))
            return refused(QStringLiteral("参数错误"));
        if (named && (fieldrules::isBlank(name) || fieldrules::characterCount(name) > kMaxNameLength))
            return refused(QStringLiteral("请添加房间名称！"));
        const BuildingTables &tables = estateGridTables();
        QString error;
        // The writes form a chain in which each runs only if the one before succeeded, so error
        // holds the message of the write that failed.
        bool ok = setGridRoom(connection, tables, roomId, GridRoomField::State, state, &error);
        if (ok && named)
            ok = setGridRoom(connection, tables, roomId, GridRoomField::Name, name, &error);
        if (ok && planned)
            ok = setGridRoom(connection, tables, roomId, GridRoomField::Plan, plan, &error);
        return ok ? done() : failed(error);
    });
}

// The floor comes from the room's own row, not from the request, so a room changes places only
// with rooms of the floor it is on.
Reply moveRoom(Company &p, const Request &request)
{
    const int unitId = positiveIntId(request, QStringLiteral("unitid"));
    const int roomId = positiveIntId(request, QStringLiteral("roomid"));
    const int type = positiveIntId(request, QStringLiteral("type"));
    return asMember(p, request, true, [&](DemoConnection &connection, const QVariantMap &) {
        int floorId = 0;
        if (!readRoom(connection, roomId, unitId, &floorId) || (type != 1 && type != 2))
            return refused(QStringLiteral("房间不存在或已删除"));
        QString error;
        if (!swapGridSort(connection, estateGridTables().room, QStringLiteral("floorid"), floorId, roomId, type == 1, &error))
            return failed(error);
        return done();
    });
}

// The listing check runs before the delete for the same reason as in deleteUnit. No table prepared
// here hangs below a room, so one statement is enough, where floors and units need the helpers.
Reply deleteRoom(Company &p, const Request &request)
{
    const int unitId = positiveIntId(request, QStringLiteral("unitid"));
    const int roomId = positiveIntId(request, QStringLiteral("roomid"));
    return asMember(p, request, true, [&](DemoConnection &connection, const QVariantMap &) {
        if (!readRoom(connection, roomId, unitId))
            return refused(QStringLiteral("房间不存在或已删除"));
        if (roomHasListing(connection, roomId))
            return refused(QStringLiteral("该房屋内匹配有房源本房源，如需删除请先前往房源表删除对应的房源！"));
        QSqlQuery query(connection.database());
        QString error;
        if (!runQuery(query, QStringLiteral("delete from jg_room where id = ?"), {roomId}, &error))
            return failed(error);
        return done();
    });
}

// Sets one state, one plan or both on many rooms, possibly of several units. The body is an array
// such as [{"unitid":3,"rooms":[11,12]}], which changes rooms 11 and 12 of unit 3.
Reply batchModify(Company &p, const Request &request)
{
    // An empty field means "leave as it is" here, unlike in modifyRoom, where a field that is sent
    // always counts.
    const bool planned = !request.field(QStringLiteral("huxingid")).isEmpty();
    const int plan = gridNumberField(request, QStringLiteral("huxingid"));
    const bool stated = !request.field(QStringLiteral("state")).isEmpty();
    const int state = gridNumberField(request, QStringLiteral("state"));
    const QJsonDocument body = QJsonDocument::fromJson(request.field(QStringLiteral("sbody")).toUtf8());
    return asMember(p, request, true, [&](DemoConnection &connection, const QVariantMap &) {
        // State and plan must be at least 1, so a batch cannot reset rooms to no state or no plan;
        // that takes modifyRoom. Text that is not JSON gives a document that is not an array and
        // is refused here as well.
        if ((!planned && !stated) || (stated && (state < 1 || !validState(state))) || (planned && plan < 1)
            || !body.isArray() || body.array().isEmpty())
            return refused(QStringLiteral("请选择要批量修改的状态或户型至少一项！"));
        QString error;
        for (const QJsonValue &entry : body.array()) {
            const QJsonObject object = entry.toObject();
            UnitRow unit;
            if (!readUnit(connection, jsonfields::number(object.value(QStringLiteral("unitid"))), &unit))
                return refused(QStringLiteral("单元不存在或已删除"));
            // Checked for each unit again, because the entries may name units of different estates
            // and a plan belongs to one estate.
            if (planned && !floorPlanOfEstate(connection, unit.comId, plan))
                return refused(QStringLiteral("户型不存在"));
            for (const QJsonValue &room : jsonfields::list(object.value(QStringLiteral("rooms")))) {
                // toInt() gives 0 for anything but a whole number, so an id sent as text such as
                // "12" finds no room and the request is refused.
                const int roomId = room.toInt();
                if (!readRoom(connection, roomId, unit.id))
                    return refused(QStringLiteral("房间不存在或已删除"));
                if (stated && !setGridRoom(connection, estateGridTables(), roomId, GridRoomField::State, state, &error))
                    return failed(error);
                if (planned && !setGridRoom(connection, estateGridTables(), roomId, GridRoomField::Plan, plan, &error))
                    return failed(error);
            }
        }
        return done();
    });
}

// Puts together what the client shows for one room: its title, state, floor, listings and plan.
// The estate and building come from the unit's row, so the request needs only the unit and the
// room.
Reply roomDetail(Company &p, const Request &request)
{
    const int unitId = positiveIntId(request, QStringLiteral("unitid"));
    const int roomId = positiveIntId(request, QStringLiteral("roomid"));
    return asMember(p, request, false, [&](DemoConnection &connection, const QVariantMap &) {
        UnitRow unit;
        int floorId = 0;
        if (!readUnit(connection, unitId, &unit) || !readRoom(connection, roomId, unitId, &floorId))
            return refused(QStringLiteral("房间不存在或已删除"));
        QSqlQuery query(connection.database());
        if (!runQuery(query,
                  QStringLiteral("select r.name, r.state, r.huxingid, f.level from jg_room r join jg_floor f on f.id = r.floorid "
                                 "where r.id = ?"),
                  {roomId})
            || !query.next())
            return failed(query.lastError().text());
        // The values are copied out before the query object is used again below, as running it
        // anew drops the current row.
        const QString name = query.value(0).toString();
        const int state = query.value(1).toInt();
        const int plan = query.value(2).toInt();
        const int level = query.value(3).toInt();
        query.finish();
        int floors = 0;
        // Only levels above 0 count towards the building's height. In a unit with levels -1 to 6
        // the total is 6, and a room in the basement reports level -1 of 6.
        if (runQuery(query, QStringLiteral("select count(*) from jg_floor where unitid = ? and level > 0"), {unitId})
            && query.next())
            floors = query.value(0).toInt();
        QJsonObject building;
        // The result is not checked: if the estate's record no longer lists the building, the
        // object stays empty and the title simply lacks the building's name.
        buildingOfEstate(connection, unit.comId, unit.buildingId, &building);
        QString estateName;
        readEstate(connection, unit.comId, &estateName, nullptr);
        const BuildingListings listings = listingsOf(connection, unit.buildingId);
        const QPair<int, int> linked = roomListings(listings, unit.name, roomId, name);
        // For building "5", unit "2", word "单元" and room "301" the title ends in "5栋2单元 301". The
        // single arg() call with all values fills the places in one pass, so a percent sign with a
        // digit inside a name is not taken for a place to fill.
        QJsonObject detail{{"saleid", linked.first},
                           {"rentid", linked.second},
                           {"roomtitle", QStringLiteral("%1 %2栋%3%4 %5")
                                             .arg(estateName, jsonfields::text(building.value(QStringLiteral("name"))),
                                                  unit.name, unit.word, name)},
                           {"roomstate", QString::fromUtf8(validState(state) ? kBuildingStates[state] : "")},
                           {"louceng", level},
                           {"zlouceng", floors}};
        // The key "huxing" is left out altogether when the room has no plan or its plan is gone,
        // so the client has to allow for its absence.
        const QJsonObject floorPlan = buildingFloorPlan(connection, unit.comId, plan);
        if (!floorPlan.isEmpty())
            detail.insert(QStringLiteral("huxing"), floorPlan);
        return done(detail);
    });
}

// The estate's record decides which buildings appear and in what order. A building that has no row
// in jg_building is listed as switched off, and one without units gets an empty "danyuan" list.
Reply estateBuildings(Company &p, const Request &request)
{
    const int comId = positiveIntId(request, QStringLiteral("comid"));
    return asMember(p, request, false, [&](DemoConnection &connection, const QVariantMap &) {
        QJsonArray buildings;
        if (!readEstate(connection, comId, nullptr, &buildings))
            return refused(QStringLiteral("小区不存在或已删除"));
        QJsonArray list;
        QSqlQuery query(connection.database());
        for (const QJsonValue &value : qAsConst(buildings)) {
            const int id = jsonfields::number(value.toObject().value(QStringLiteral("id")));
            const bool on = runQuery(query, QStringLiteral("select jinggeng from jg_building where id = ?"), {id})
                            && query.next() && query.value(0).toInt() == 1;
            // The same query object serves the switch, the units and the next building in turn, so
            // each result is closed before the next statement runs.
            query.finish();
            QJsonArray units;
            if (runQuery(query, QStringLiteral("select id, name, unit from jg_unit where buildingid = ? order by sort, id"), {id})) {
                while (query.next())
                    units.append(QJsonObject{{"id", query.value(0).toInt()},
                                             {"name", query.value(1).toString()},
                                             {"unit", query.value(2).toString()}});
            }
            list.append(QJsonObject{{"id", id},
                                    {"JG", on},
                                    {"name", jsonfields::text(value.toObject().value(QStringLiteral("name")))},
                                    {"unit", QStringLiteral("栋")},
                                    {"danyuan", units}});
        }
        return done(list);
    });
}

// Every building that an estate's record lists with units gets them in its
// table too, without floors yet, so the estate map's count of a building's
// units and its table agree. Buildings that have units already keep theirs.
bool addListedUnits(DemoConnection &connection, QString *error)
{
    // All estates are read into a list and the query is closed before the first insert, so no open
    // result on the connection overlaps the writes.
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select id, building from community"), {}, error))
        return false;
    QList<QPair<int, QJsonArray>> estates;
    while (query.next())
        estates.append({query.value(0).toInt(), QJsonDocument::fromJson(query.value(1).toString().toUtf8()).array()});
    query.finish();
    const BuildingTables &tables = estateGridTables();
    for (const auto &estate : qAsConst(estates)) {
        for (const QJsonValue &value : estate.second) {
            const int buildingId = jsonfields::number(value.toObject().value(QStringLiteral("id")));
            // A record that claims 14 units gets 10 rows here, while a missing or negative number
            // gives none through the check below.
            const int units = qMin(jsonfields::number(value.toObject().value(QStringLiteral("unit"))), kMaxUnitsAtOnce);
            // Skipping buildings that have units is what protects the ones prepareBuildings has
            // just filled with floors and rooms. Without it they would get units "1", "2" and so
            // on a second time.
            if (buildingId <= 0 || units <= 0 || !gridUnitIds(connection, tables, buildingId).isEmpty())
                continue;
            for (int u = 1; u <= units; ++u) {
                if (insertGridUnit(connection, tables, estate.first, buildingId, QString::number(u), QStringLiteral("单元"),
                                   error) <= 0)
                    return false;
            }
        }
    }
    return true;
}

} // namespace

bool DemoCompany::Private::prepareBuildings(DemoConnection &connection, QString *error)
{
    QSqlQuery query(connection.database());
    // Once the marker is set nothing below runs again, so changes that users make to the tables
    // last across restarts, and a table added to the list below would not reach a database
    // prepared earlier.
    if (metaSet(connection, kBuildingsMeta))
        return true;
    QSqlDatabase db = connection.database();
    // Tables, first rows and marker all belong to one transaction, which is either committed whole
    // or rolled back at the end.
    beginWork(db);
    // Carries the first failure through the rest of the function: every later step tests it and
    // does nothing once it is false, and error keeps the message of the step that failed.
    bool ok = true;
    for (const char *sql :
         {"create table if not exists jg_building(id integer primary key autoincrement, comid int, jinggeng int)",
          "create table if not exists jg_unit(id integer primary key autoincrement, buildingid int, comid int, "
          "name varchar, unit varchar, sort int)",
          "create index if not exists jg_unit_building on jg_unit(buildingid)",
          "create table if not exists jg_floor(id integer primary key autoincrement, unitid int, name varchar, "
          "level int, sort int)",
          "create index if not exists jg_floor_unit on jg_floor(unitid)",
          "create table if not exists jg_room(id integer primary key autoincrement, floorid int, unitid int, "
          "name varchar, state int, huxingid int, tags varchar, sort int)",
          "create index if not exists jg_room_floor on jg_room(floorid)"}) {
        ok = ok && runQuery(query, QLatin1String(sql), {}, error);
    }

    // Three estates with the most listings get refined management on their
    // busiest building: every unit of it, its floors, rooms in all states,
    // floor plans with tags, and the rooms its listings stand for.
    QList<QPair<int, int>> busiest;   // estate, building
    // Building groups come with the most listings first, and the building id settles ties, so the
    // same data gives the same choice. From the 12 groups the loop keeps the first building of
    // each estate: with estate 7 at 30 and 25 listings and estate 4 at 20, it takes the first
    // group and the third.
    if (ok && runQuery(query,
                  QStringLiteral("select mycommunityid, dongid, count(*) c from house where dongid > 0 and housestatus = 1 "
                                 "group by mycommunityid, dongid order by c desc, dongid limit 12"),
                  {}, error)) {
        QSet<int> estates;
        while (query.next() && busiest.size() < 3) {
            const int estate = query.value(0).toInt();
            if (!estates.contains(estate)) {
                estates.insert(estate);
                busiest.append({estate, query.value(1).toInt()});
            }
        }
    }
    query.finish();
    // title, rooms, halls, bathrooms, area, facing, reading, tags, price in 万 per dwelling
    const QList<QList<QVariant>> plans{
        {QStringLiteral("A户型 三室两厅"), 3, 2, 1, QStringLiteral("89.5"), QStringLiteral("南北"),
         QStringLiteral("南北通透，动静分区，主卧带飘窗。"), QStringLiteral("[\"南北通透\",\"明厨明卫\",\"带飘窗\",\"满五唯一\"]"),
         QStringLiteral("192")},
        {QStringLiteral("B户型 两室一厅"), 2, 1, 1, QStringLiteral("68"), QStringLiteral("朝南"),
         QStringLiteral("紧凑实用，客厅朝南采光好。"), QStringLiteral("[\"朝南\",\"刚需\"]"),
         QStringLiteral("146")},
        {QStringLiteral("C户型 四室两厅"), 4, 2, 2, QStringLiteral("132.6"), QStringLiteral("东南"),
         QStringLiteral("大面宽，双卫设计，适合三代同堂。"), QStringLiteral("[\"双卫\",\"大面宽\",\"景观房\",\"学区\",\"电梯\"]"),
         QStringLiteral("285")},
    };
    // Gives each chosen building its plans, units, floors and rooms, then corrects the states of
    // rooms with listings, and only then switches it on.
    for (const auto &estateBuilding : qAsConst(busiest)) {
        if (!ok)
            break;
        const int comId = estateBuilding.first;
        const int buildingId = estateBuilding.second;
        QJsonObject building;
        // A listing may name a building that its estate's record does not have. Such a building is
        // passed over without counting as a failure.
        if (!buildingOfEstate(connection, comId, buildingId, &building))
            continue;
        QList<int> planIds;
        for (const QList<QVariant> &plan : plans) {
            // The price is bound before the tags, at(8) ahead of at(7), because the column list
            // has ckjia before tags while the table above has them the other way round.
            ok = ok && runQuery(query,
                            QStringLiteral("insert into huxing(companyid, comid, title, photos, hdphotos, shi, ting, "
                                           "wei, mianji, chaoxiang, jiedu, ckjia, tags) values(?,?,?,'','',?,?,?,?,?,?,?,?)"),
                            {companyId, comId, plan.at(0), plan.at(1), plan.at(2), plan.at(3), plan.at(4), plan.at(5),
                             plan.at(6), plan.at(8), plan.at(7)},
                            error);
            // The ids keep the order of the plans, and planOf below picks from them by position,
            // so it needs all three. If an insert fails, ok is false and the unit loop does not
            // start.
            planIds << query.lastInsertId().toInt();
        }
        // The unit count from the record is kept between 1 and 3: a record with 6 units gets 3,
        // and one without a number gets 1.
        const int unitCount = qBound(1, jsonfields::number(building.value(QStringLiteral("unit"))), 3);
        // Floors are kept between 2 and 18, so a tower of 30 floors is prepared with 18.
        const int floors = qBound(2, jsonfields::number(building.value(QStringLiteral("floors"))), 18);
        for (int u = 1; ok && u <= unitCount; ++u) {
            const BuildingTables &tables = estateGridTables();
            const int unitId = insertGridUnit(connection, tables, comId, buildingId, QString::number(u), QStringLiteral("单元"), error);
            ok = unitId > 0;
            // Rooms of a floor take their state and plan from the floor's id
            // and their place on it.
            const auto stateOf = [](int floorId, int place) { return (floorId * 100 + place) % 8; };
            // As 100 divides by 5, the place alone decides whether a room has a plan. On floor id
            // 5, place 1 gives 501 % 5 = 1 and 501 % 3 = 0, the first plan, while place 3 gives
            // 503 % 5 = 3 and so no plan.
            const auto planOf = [&planIds](int floorId, int place) {
                const int serial = floorId * 100 + place;
                return serial % 5 < 3 ? planIds.at(serial % 3) : 0;
            };
            // Floors are added from the top level down to 1, with room numbers starting at 1 and
            // four rooms each.
            for (int level = floors; ok && level >= 1; --level)
                ok = addGridFloor(connection, tables, unitId, level, 1, 4, error, stateOf, planOf);
            // The basement comes last, with two rooms, and is added without the two functions that
            // hand out states and plans.
            ok = ok && addGridFloor(connection, tables, unitId, -1, 1, 2, error);
        }
        // The rooms that listings stand for show the listing's kind.
        const BuildingListings listings = listingsOf(connection, buildingId);
        // A query object of its own, because query is needed for the updates further down.
        QSqlQuery rooms(connection.database());
        if (ok && runQuery(rooms,
                       QStringLiteral("select r.id, r.name, u.name from jg_room r join jg_unit u on u.id = r.unitid "
                                      "where u.buildingid = ?"),
                       {buildingId}, error)) {
            // The new states are collected while the rooms are read and written afterwards, so
            // jg_room is not changed in the middle of a select over it.
            QList<QPair<int, int>> states;
            while (rooms.next()) {
                const QPair<int, int> linked =
                    roomListings(listings, rooms.value(2).toString(), rooms.value(0).toInt(), rooms.value(1).toString());
                // A room with both kinds of listing gets 7, one with only a sale 5 and one with
                // only a rental 6, the positions of "可租可售", "出售" and "出租" in kBuildingStates.
                // Rooms without listings keep their state.
                if (linked.first || linked.second)
                    states.append({rooms.value(0).toInt(), linked.first && linked.second ? 7 : (linked.first ? 5 : 6)});
            }
            for (const auto &state : qAsConst(states))
                ok = ok && runQuery(query, QStringLiteral("update jg_room set state = ? where id = ?"), {state.second, state.first}, error);
        }
        // Comes after the units are in place, which keeps the rule of switchJinggeng that a
        // building under refined management has at least one unit.
        ok = ok && runQuery(query, QStringLiteral("insert or replace into jg_building(id, comid, jinggeng) values(?,?,1)"),
                        {buildingId, comId}, error);
    }
    // The listed units must follow the loop above, because addListedUnits leaves out buildings
    // that already have units. The marker is written last, when everything before it has
    // succeeded.
    ok = ok && addListedUnits(connection, error) && setMeta(connection, kBuildingsMeta, error);
    // A failed commit is treated like a failed step: the work is rolled back and the caller gets
    // false.
    if (!ok || !commitWork(db)) {
        rollbackWork(db);
        return false;
    }
    return true;
}

void DemoCompany::Private::installBuildings(StandinServer &server)
{
    Private *self = this;
    // Shared by all the handlers below. Each holds its own reference, so the scope outlives this
    // function for as long as a handler is installed. The company is held by plain pointer and
    // must itself outlive those handlers.
    auto scope = std::make_shared<BuildingScope>();
    scope->withDb = [self](const std::function<Reply(DemoConnection &)> &work) {
        return self->withDb([&work](DemoConnection &connection) { return work(connection); });
    };
    scope->userOf = [self](DemoConnection &connection, const Request &request) { return self->userOf(connection, request); };
    scope->inDemoCompany = [self](const QVariantMap &user) { return self->inDemoCompany(user); };
    // All handlers have one signature, so a new request needs only a function of that form and a
    // line here. What a handler requires of the user is decided by the edit argument it passes to
    // asMember, not by this table.
    const QList<QPair<const char *, Reply (*)(Company &, const Request &)>> routes{
        {"jinggeng/getloudongJinggenstate", &jinggengState},
        {"jinggeng/loudongjinggeng", &switchJinggeng},
        {"jinggeng/unitInfo", &unitList},
        {"jinggeng/getunitdata", &unitData},
        {"jinggeng/addunitInfo", &addUnits},
        {"jinggeng/unitmodify", &modifyUnit},
        {"jinggeng/unitdelete", &deleteUnit},
        {"jinggeng/loucengadd", &addFloors},
        {"jinggeng/loucengmodify", &modifyFloor},
        {"jinggeng/loucengmove", &moveFloor},
        {"jinggeng/loucengdelete", &deleteFloor},
        {"jinggeng/roomadd", &addRoom},
        {"jinggeng/roommodify", &modifyRoom},
        {"jinggeng/roommove", &moveRoom},
        {"jinggeng/roomdelete", &deleteRoom},
        {"jinggeng/pmodifyroomInfo", &batchModify},
        {"jinggeng/roomdetail", &roomDetail},
        {"jinggeng/getloudongInfo", &estateBuildings},
    };
    for (const auto &route : routes) {
        // Copied out of the table, which is gone when this function returns; the lambda then holds
        // the function pointer by value.
        const auto handler = route.second;
        server.setHandler(QLatin1String(route.first), [scope, handler](const Request &r) { return handler(*scope, r); });
    }
}

} // namespace standin
