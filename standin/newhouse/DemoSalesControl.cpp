// The sales control of the new-house projects: the units, floors and rooms of
// a project's buildings with each room's sales state (0 none, 1 to 8 在售,
// 未售, 预订, 他订, 主推, 已售, 自持, 停售) and house type. The buildings of
// project P are P*10+1 to P*10+4 ("1号楼" to "4号楼", the ids the site-plan
// marks use); the demo company comes with the demo units, floors and rooms
// of its projects' buildings, always the same for one building, with rooms
// in every state and with the project's house types.
//
// Tables: nhxk_unit(id, nhid, nhdongid, name, unit, sort), nhxk_floor(id,
// unitid, name, level, sort), nhxk_room(id, floorid, unitid, name, state,
// huxingid, sort) and nhxk_seed(nhdongid) for the buildings written. House
// types are read from nhhuxing(id, nhid, title, ...), the table of the
// project's house types; a project without any gets three demo ones there.
//
// Reading needs a signed-in member of the company; every change needs a
// manager or right item 60 with its section "楼栋信息", as the client asks.
// A change of rooms moves the building's mark on the site plan (nhmark)
// along with them.

#include "standin/base/DemoBuildingRoutes.h"
#include "core/JsonFields.h"
#include "standin/base/DemoCompanyPrivate.h"
#include "standin/newhouse/DemoSalesGrid.h"
#include "core/FieldRules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSqlQuery>

namespace standin {

using namespace detail;

namespace salescontrol {
namespace {

constexpr int kNewHouseRight = 60;
const char kBuildingSection[] = "楼栋信息";
constexpr int kBuildingsPerProject = 4;
constexpr int kLastState = 8;
constexpr int kMaxUnitsAtOnce = 10;
constexpr int kMaxFloors = 99;
constexpr int kMaxRoomsPerFloor = 30;
constexpr int kMaxName = 40;
const char *const kSalesStates[] = {"", "在售", "未售", "预订", "他订", "主推", "已售", "自持", "停售"};

bool ensureTables(DemoConnection &connection)
{
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("create table if not exists nhxk_unit(id integer primary key autoincrement, "
                                          "nhid int, nhdongid int, name varchar, unit varchar, sort int)"))
           && runQuery(query, QStringLiteral("create table if not exists nhxk_floor(id integer primary key "
                                             "autoincrement, unitid int, name varchar, level int, sort int)"))
           && runQuery(query, QStringLiteral("create table if not exists nhxk_room(id integer primary key "
                                             "autoincrement, floorid int, unitid int, name varchar, state int, "
                                             "huxingid int, sort int)"))
           && runQuery(query, QStringLiteral("create table if not exists nhxk_seed(nhdongid int primary key)"))
           // The house types' own table, as the album side keeps it.
           && runQuery(query, QStringLiteral("create table if not exists nhhuxing(id integer primary key "
                                             "autoincrement, nhid int, title varchar, photos varchar, hdphotos varchar, "
                                             "jushi varchar, mianji varchar, ckjia varchar, state varchar, "
                                             "chaoxiang varchar, jiedu varchar, tags varchar)"));
}

// The sales control's units, floors and rooms.
const BuildingTables &salesGridTables()
{
    static const BuildingTables tables{QStringLiteral("nhxk_unit"), QStringLiteral("nhxk_floor"), QStringLiteral("nhxk_room"),
                                       QStringLiteral("nhdongid"), QStringLiteral("nhid"), false};
    return tables;
}

bool mayEditSalesControl(DemoConnection &connection, const QVariantMap &user)
{
    return hasRightWithSection(connection, user, kNewHouseRight, QString::fromUtf8(kBuildingSection));
}

// The project of a building id of a project of the company; 0 when none.
int projectOfBuilding(DemoConnection &connection, int companyId, int buildingId)
{
    const int slot = buildingId % 10;
    const int project = buildingId / 10;
    if (buildingId <= 0 || slot < 1 || slot > kBuildingsPerProject)
        return 0;
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("select 1 from nhproject where id = ? and companyid = ?"), {project, companyId})
                   && query.next()
               ? project
               : 0;
}

struct UnitRow
{
    int id = 0;
    int nhid = 0;
    int building = 0;
    QString name;
    QString word;
};

// A unit of a building of the company; false when there is none.
bool readUnit(DemoConnection &connection, int companyId, int unitId, UnitRow *unit)
{
    QSqlQuery query(connection.database());
    if (unitId <= 0
        || !runQuery(query, QStringLiteral("select u.id, u.nhid, u.nhdongid, u.name, u.unit from nhxk_unit u join "
                                           "nhproject p on p.id = u.nhid where u.id = ? and p.companyid = ?"),
                     {unitId, companyId})
        || !query.next())
        return false;
    unit->id = query.value(0).toInt();
    unit->nhid = query.value(1).toInt();
    unit->building = query.value(2).toInt();
    unit->name = query.value(3).toString();
    unit->word = query.value(4).toString();
    return true;
}

bool childOfUnit(DemoConnection &connection, const QString &table, int id, int unitId)
{
    QSqlQuery query(connection.database());
    return id > 0 && runQuery(query, QStringLiteral("select 1 from %1 where id = ? and unitid = ?").arg(table), {id, unitId})
           && query.next();
}

QList<int> houseTypesOf(DemoConnection &connection, int nhid)
{
    QList<int> ids;
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select id from nhhuxing where nhid = ? order by id"), {nhid})) {
        while (query.next())
            ids << query.value(0).toInt();
    }
    return ids;
}

// Writes the demo units of a building once: two or three units of eight to
// eleven floors and a basement floor, rooms in the states its mark tells.
bool seedBuilding(DemoConnection &connection, int nhid, int building)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select 1 from nhxk_seed where nhdongid = ?"), {building}))
        return false;
    if (query.next())
        return true;
    query.finish();
    QList<int> types = houseTypesOf(connection, nhid);
    if (types.isEmpty()) {
        static const char *const names[] = {"A1户型", "B2户型", "C3户型"};
        static const char *const layouts[] = {"2室2厅1卫", "3室2厅1卫", "4室2厅2卫"};
        static const char *const tagSets[] = {"[\"南北通透\",\"户型方正\"]", "[\"大面宽\"]", "[\"南北通透\",\"赠送面积\",\"双阳台\"]"};
        for (int k = 0; k < 3; ++k) {
            if (!runQuery(query, QStringLiteral("insert into nhhuxing(nhid, title, photos, hdphotos, jushi, mianji, ckjia, "
                                                "state, chaoxiang, jiedu, tags) values(?,?,?,?,?,?,?,'在售',?,?,?)"),
                          {nhid, QString::fromUtf8(names[k]),
                           QStringLiteral("{root}files/kfjphoto.svg?n=%1").arg(nhid * 10 + k),
                           QStringLiteral("{root}files/kfjphoto.svg?n=%1&hd=1").arg(nhid * 10 + k),
                           QString::fromUtf8(layouts[k]),
                           QString::number(86 + k * 22 + nhid % 7), QString::number(130 + k * 50 + nhid % 11),
                           k == 1 ? QStringLiteral("南") : QStringLiteral("南北"),
                           QStringLiteral("动静分区，主卧朝南，客厅连接阳台，采光通风俱佳。"), QString::fromUtf8(tagSets[k])}))
                return false;
        }
        types = houseTypesOf(connection, nhid);
    }
    const int units = salesgrid::unitCount(nhid, building);
    for (int u = 1; u <= units; ++u) {
        const int unitId = insertGridUnit(connection, salesGridTables(), nhid, building, QString::number(u),
                                          QStringLiteral("单元"));
        if (unitId == 0)
            return false;
        const int floors = salesgrid::floorsAbove(building);
        const int perFloor = salesgrid::roomsPerFloor(building, u);
        for (int level = floors; level >= -1; --level) {
            if (level == 0)
                continue;
            const int seed = building * 7 + u * 5 + level * 3;
            const auto stateOf = [seed, nhid, building](int, int k) {
                return salesgrid::roomState(nhid, building, seed + k);
            };
            const auto typeOf = [&types, seed](int, int k) {
                const int pick = (seed + k * 2) % (types.size() + 1);
                return pick < types.size() ? types.at(pick) : 0;
            };
            if (!addGridFloor(connection, salesGridTables(), unitId, level, 1, level < 0 ? 2 : perFloor, nullptr,
                              stateOf, typeOf))
                return false;
        }
    }
    return runQuery(query, QStringLiteral("insert into nhxk_seed values(?)"), {building});
}

bool succeeded(const Reply &reply)
{
    return jsonfields::number(QJsonDocument::fromJson(reply.body).object().value(QStringLiteral("code"))) == 200;
}

bool houseTypeOfProject(DemoConnection &connection, int nhid, int id)
{
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("select 1 from nhhuxing where id = ? and nhid = ?"), {id, nhid}) && query.next();
}

bool fittingName(const QString &name)
{
    return !fieldrules::isBlank(name) && name.size() <= kMaxName;
}

bool unitNameTaken(DemoConnection &connection, int building, const QString &name, const QString &word, int except = 0)
{
    return gridUnitNameTaken(connection, salesGridTables(), building, name, word, except);
}

} // namespace

// Inside this namespace its own helpers come first, before the like-named
// ones of the other stand-in files.
// (A template, so that the company's inside is given without being named.)
template<class Company>
void installRoutes(Company *p, StandinServer &server)
{
    using Work = std::function<Reply(DemoConnection &, const QVariantMap &)>;

    // Runs work for a signed-in member of the company; a change needs the
    // right as well and is written whole or not at all.
    auto asMember = [p](const Request &request, bool edit, const Work &work) {
        return p->asCompanyMember(request, [&](DemoConnection &connection, const QVariantMap &user) {
            if (!ensureTables(connection))
                return failed(QStringLiteral("数据库错误"));
            if (edit && !mayEditSalesControl(connection, user))
                return refused(QStringLiteral("您没有修改楼栋信息的权限，请联系管理员！"));
            return inGridTransaction(connection, [&] { return work(connection, user); });
        });
    };
    // Runs work on a unit of the company named by "unitid".
    auto onUnit = [p, asMember](const Request &request, bool edit,
                                const std::function<Reply(DemoConnection &, const UnitRow &)> &work) {
        const int unitId = positiveIntId(request, QStringLiteral("unitid"));
        return asMember(request, edit, [&](DemoConnection &connection, const QVariantMap &) {
            UnitRow unit;
            if (!readUnit(connection, p->companyId, unitId, &unit))
                return refused(QStringLiteral("单元不存在或已删除"));
            const Reply reply = work(connection, unit);
            if (edit && succeeded(reply) && !salesgrid::markFollowsRooms(connection, unit.building))
                return failed(QStringLiteral("数据库错误"));
            return reply;
        });
    };

    server.setHandler(QStringLiteral("nhxiaokong/unitInfo"), [p, asMember](const Request &request) {
        const int nhid = positiveIntId(request, QStringLiteral("nhid"));
        const int building = positiveIntId(request, QStringLiteral("nhdongid"));
        return asMember(request, false, [&](DemoConnection &connection, const QVariantMap &) {
            if (nhid == 0 || projectOfBuilding(connection, p->companyId, building) != nhid)
                return refused(QStringLiteral("楼栋不存在"));
            QJsonArray units;
            const QList<int> ids = gridUnitIds(connection, salesGridTables(), building);
            for (int id : ids) {
                UnitRow unit;
                if (readUnit(connection, p->companyId, id, &unit))
                    units.append(gridUnitObject(connection, salesGridTables(), unit.id, unit.name, unit.word));
            }
            return done(units);
        });
    });

    server.setHandler(QStringLiteral("nhxiaokong/addunitInfo"), [p, asMember](const Request &request) {
        const int nhid = positiveIntId(request, QStringLiteral("nhid"));
        const int building = positiveIntId(request, QStringLiteral("nhdongid"));
        const int firstRoom = positiveIntId(request, QStringLiteral("roomstartnum"));
        const int above = positiveIntId(request, QStringLiteral("shanglouceng"));
        const int abovePerFloor = positiveIntId(request, QStringLiteral("shanghu"));
        const int below = qMax(0, gridNumberField(request, QStringLiteral("xialouceng")));
        const int belowPerFloor = qMax(0, gridNumberField(request, QStringLiteral("xiahu")));
        const bool batch = !request.hasField(QStringLiteral("unitname"));
        const int start = positiveIntId(request, QStringLiteral("unitstart"));
        const int end = positiveIntId(request, QStringLiteral("unitend"));
        const QString name = request.field(QStringLiteral("unitname"));
        const QString word = request.field(QStringLiteral("unit"));
        return asMember(request, true, [&](DemoConnection &connection, const QVariantMap &) {
            if (nhid == 0 || projectOfBuilding(connection, p->companyId, building) != nhid)
                return refused(QStringLiteral("楼栋不存在"));
            if (batch && (start == 0 || end == 0))
                return refused(QStringLiteral("请填写批量添加的起始和结束单元！"));
            if (batch && qAbs(end - start) >= kMaxUnitsAtOnce)
                return refused(QStringLiteral("一次批量增加的单元数最多10个"));
            if (!batch && !fittingName(name))
                return refused(QStringLiteral("请填写单元名称！"));
            if (firstRoom == 0 || above == 0 || abovePerFloor == 0 || (below > 0 && belowPerFloor == 0))
                return refused(QStringLiteral("参数错误"));
            if (above > kMaxFloors || below > kMaxFloors || abovePerFloor > kMaxRoomsPerFloor
                || belowPerFloor > kMaxRoomsPerFloor || firstRoom + qMax(abovePerFloor, belowPerFloor) > 100)
                return refused(QStringLiteral("楼层或户数超出范围"));
            QStringList names;
            if (batch) {
                for (int n = qMin(start, end); n <= qMax(start, end); ++n)
                    names << QString::number(n);
            } else {
                names << name;
            }
            const QString storedWord = batch || word.isEmpty() ? QStringLiteral("单元") : word.left(kMaxName);
            for (const QString &unitName : qAsConst(names)) {
                if (unitNameTaken(connection, building, unitName, storedWord))
                    return refused(QStringLiteral("%1%2已存在").arg(unitName, storedWord));
            }
            for (const QString &unitName : qAsConst(names)) {
                const int unitId = insertGridUnit(connection, salesGridTables(), nhid, building, unitName, storedWord);
                if (unitId == 0
                    || !addGridUnitFloors(connection, salesGridTables(), unitId, firstRoom, above, abovePerFloor, below,
                                          belowPerFloor))
                    return failed(QStringLiteral("数据库错误"));
            }
            if (!salesgrid::markFollowsRooms(connection, building))
                return failed(QStringLiteral("数据库错误"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("nhxiaokong/unitmodify"), [onUnit](const Request &request) {
        const QString name = request.field(QStringLiteral("name"));
        const QString word = request.field(QStringLiteral("unit"));
        const int building = positiveIntId(request, QStringLiteral("nhdongid"));
        return onUnit(request, true, [&](DemoConnection &connection, const UnitRow &unit) {
            if (building != unit.building)
                return refused(QStringLiteral("单元不存在或已删除"));
            if (!fittingName(name) || fieldrules::isBlank(word) || fieldrules::characterCount(word) > kMaxName)
                return refused(QStringLiteral("请填写单元名称"));
            if (unitNameTaken(connection, unit.building, name, word, unit.id))
                return refused(QStringLiteral("%1%2已存在").arg(name, word));
            QSqlQuery query(connection.database());
            if (!runQuery(query, QStringLiteral("update nhxk_unit set name = ?, unit = ? where id = ?"), {name, word, unit.id}))
                return failed(QStringLiteral("数据库错误"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("nhxiaokong/unitdelete"), [onUnit](const Request &request) {
        return onUnit(request, true, [&](DemoConnection &connection, const UnitRow &unit) {
            if (!deleteGridUnit(connection, salesGridTables(), unit.id))
                return failed(QStringLiteral("数据库错误"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("nhxiaokong/loucengadd"), [onUnit](const Request &request) {
        const int type = gridNumberField(request, QStringLiteral("type"));
        const int level = positiveIntId(request, QStringLiteral("cengci"));
        const int firstRoom = positiveIntId(request, QStringLiteral("roomstartnum"));
        const int rooms = positiveIntId(request, QStringLiteral("hu"));
        return onUnit(request, true, [&](DemoConnection &connection, const UnitRow &unit) {
            if ((type != 1 && type != 2) || level == 0 || firstRoom == 0 || rooms == 0)
                return refused(QStringLiteral("参数错误"));
            if (level > kMaxFloors || rooms > kMaxRoomsPerFloor || firstRoom + rooms > 100)
                return refused(QStringLiteral("楼层或户数超出范围"));
            const int signedLevel = type == 2 ? -level : level;
            QSqlQuery query(connection.database());
            if (runQuery(query, QStringLiteral("select 1 from nhxk_floor where unitid = ? and level = ?"),
                         {unit.id, signedLevel})
                && query.next())
                return refused(QStringLiteral("该楼层已存在"));
            if (!addGridFloor(connection, salesGridTables(), unit.id, signedLevel, firstRoom, rooms))
                return failed(QStringLiteral("数据库错误"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("nhxiaokong/loucengmodify"), [onUnit](const Request &request) {
        const int floorId = positiveIntId(request, QStringLiteral("loucengid"));
        const QString name = request.field(QStringLiteral("name"));
        return onUnit(request, true, [&](DemoConnection &connection, const UnitRow &unit) {
            if (!childOfUnit(connection, QStringLiteral("nhxk_floor"), floorId, unit.id))
                return refused(QStringLiteral("楼层不存在或已删除"));
            // A name of blanks shows as a floor without a name, so it is
            // refused as none, like a unit's.
            if (fieldrules::isBlank(name) || fieldrules::characterCount(name) > kMaxName)
                return refused(QStringLiteral("请输入楼层名称"));
            QSqlQuery query(connection.database());
            if (!runQuery(query, QStringLiteral("update nhxk_floor set name = ? where id = ?"), {name, floorId}))
                return failed(QStringLiteral("数据库错误"));
            return done();
        });
    });

    // A floor moves up with type 2 and down with type 1.
    server.setHandler(QStringLiteral("nhxiaokong/loucengmove"), [onUnit](const Request &request) {
        const int floorId = positiveIntId(request, QStringLiteral("loucengid"));
        const int type = gridNumberField(request, QStringLiteral("type"));
        return onUnit(request, true, [&](DemoConnection &connection, const UnitRow &unit) {
            if (!childOfUnit(connection, QStringLiteral("nhxk_floor"), floorId, unit.id) || (type != 1 && type != 2))
                return refused(QStringLiteral("楼层不存在或已删除"));
            if (!swapGridSort(connection, salesGridTables().floor, QStringLiteral("unitid"), unit.id, floorId, type == 2))
                return failed(QStringLiteral("数据库错误"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("nhxiaokong/loucengdelete"), [onUnit](const Request &request) {
        const int floorId = positiveIntId(request, QStringLiteral("loucengid"));
        return onUnit(request, true, [&](DemoConnection &connection, const UnitRow &unit) {
            if (!childOfUnit(connection, QStringLiteral("nhxk_floor"), floorId, unit.id))
                return refused(QStringLiteral("楼层不存在或已删除"));
            if (!deleteGridFloor(connection, salesGridTables(), floorId))
                return failed(QStringLiteral("数据库错误"));
            return done();
        });
    });

    // A room added to a floor, or changed: its name, its house type and its
    // state, each only when sent (the state menu sends the state alone).
    auto saveRoom = [onUnit](const Request &request, bool adding) {
        const int floorId = positiveIntId(request, QStringLiteral("loucengid"));
        const int roomId = positiveIntId(request, QStringLiteral("roomid"));
        const bool nameSent = request.hasField(QStringLiteral("roomname"));
        const bool typeSent = request.hasField(QStringLiteral("huxingid"));
        const bool stateSent = request.hasField(QStringLiteral("state"));
        const QString name = request.field(QStringLiteral("roomname"));
        const int type = gridNumberField(request, QStringLiteral("huxingid"));
        const int state = gridNumberField(request, QStringLiteral("state"));
        return onUnit(request, true, [&](DemoConnection &connection, const UnitRow &unit) {
            if (adding ? !childOfUnit(connection, QStringLiteral("nhxk_floor"), floorId, unit.id)
                       : !childOfUnit(connection, QStringLiteral("nhxk_room"), roomId, unit.id))
                return refused(adding ? QStringLiteral("楼层不存在或已删除") : QStringLiteral("房间不存在或已删除"));
            // A name of blanks would be an empty cell no one can tell apart.
            if ((adding || nameSent) && (fieldrules::isBlank(name) || fieldrules::characterCount(name) > kMaxName))
                return refused(QStringLiteral("请添加房间名称！"));
            if (stateSent && (state < 0 || state > kLastState))
                return refused(QStringLiteral("房间状态错误"));
            if (typeSent && (type < 0 || (type > 0 && !houseTypeOfProject(connection, unit.nhid, type))))
                return refused(QStringLiteral("户型不存在或已删除"));
            const BuildingTables &tables = salesGridTables();
            bool ok = true;
            if (adding) {
                ok = appendGridRoom(connection, tables, floorId, unit.id, name, qMax(0, state), qMax(0, type));
            } else {
                if (ok && nameSent)
                    ok = setGridRoom(connection, tables, roomId, GridRoomField::Name, name);
                if (ok && typeSent)
                    ok = setGridRoom(connection, tables, roomId, GridRoomField::Plan, type);
                if (ok && stateSent)
                    ok = setGridRoom(connection, tables, roomId, GridRoomField::State, state);
            }
            return ok ? done() : failed(QStringLiteral("数据库错误"));
        });
    };
    server.setHandler(QStringLiteral("nhxiaokong/roomadd"), [saveRoom](const Request &r) { return saveRoom(r, true); });
    server.setHandler(QStringLiteral("nhxiaokong/roommodify"), [saveRoom](const Request &r) { return saveRoom(r, false); });

    // A room moves forward with type 1 and back with type 2.
    server.setHandler(QStringLiteral("nhxiaokong/roommove"), [onUnit](const Request &request) {
        const int roomId = positiveIntId(request, QStringLiteral("roomid"));
        const int type = gridNumberField(request, QStringLiteral("type"));
        return onUnit(request, true, [&](DemoConnection &connection, const UnitRow &unit) {
            if (!childOfUnit(connection, QStringLiteral("nhxk_room"), roomId, unit.id) || (type != 1 && type != 2))
                return refused(QStringLiteral("房间不存在或已删除"));
            // Rooms move among their floor's rooms.
            QSqlQuery query(connection.database());
            if (!runQuery(query, QStringLiteral("select floorid from nhxk_room where id = ?"), {roomId}) || !query.next()
                || !swapGridSort(connection, salesGridTables().room, QStringLiteral("floorid"), query.value(0).toInt(),
                                 roomId, type == 1))
                return failed(QStringLiteral("数据库错误"));
            return done();
        });
    });

    server.setHandler(QStringLiteral("nhxiaokong/roomdelete"), [onUnit](const Request &request) {
        const int roomId = positiveIntId(request, QStringLiteral("roomid"));
        return onUnit(request, true, [&](DemoConnection &connection, const UnitRow &unit) {
            if (!childOfUnit(connection, QStringLiteral("nhxk_room"), roomId, unit.id))
                return refused(QStringLiteral("房间不存在或已删除"));
            QSqlQuery query(connection.database());
            if (!runQuery(query, QStringLiteral("delete from nhxk_room where id = ?"), {roomId}))
                return failed(QStringLiteral("数据库错误"));
            return done();
        });
    });

    // Ticked rooms of several units: "sbody" lists per unit its rooms; every
    // unit and room must be the company's, all of one project.
    server.setHandler(QStringLiteral("nhxiaokong/pmodifyroomInfo"), [p, asMember](const Request &request) {
        const bool typeSent = request.hasField(QStringLiteral("huxingid"));
        const bool stateSent = request.hasField(QStringLiteral("state"));
        const int type = gridNumberField(request, QStringLiteral("huxingid"));
        const int state = gridNumberField(request, QStringLiteral("state"));
        const QJsonDocument body = QJsonDocument::fromJson(request.field(QStringLiteral("sbody")).toUtf8());
        return asMember(request, true, [&](DemoConnection &connection, const QVariantMap &) {
            if (!body.isArray() || body.array().isEmpty())
                return refused(QStringLiteral("请至少选择一个房间再进行修改！"));
            if (!typeSent && !stateSent)
                return refused(QStringLiteral("请选择要批量修改的状态或户型至少一项！"));
            if (stateSent && (state < 1 || state > kLastState))
                return refused(QStringLiteral("房间状态错误"));
            if (typeSent && type < 1)
                return refused(QStringLiteral("户型不存在或已删除"));
            QList<int> rooms;
            QSet<int> buildings;
            int project = 0;
            for (const QJsonValue &entry : body.array()) {
                const QJsonObject object = entry.toObject();
                UnitRow unit;
                if (!readUnit(connection, p->companyId, jsonfields::number(object.value(QStringLiteral("unitid"))), &unit)
                    || (project != 0 && unit.nhid != project))
                    return refused(QStringLiteral("单元不存在或已删除"));
                project = unit.nhid;
                buildings.insert(unit.building);
                for (const QJsonValue &room : jsonfields::list(object.value(QStringLiteral("rooms")))) {
                    if (!childOfUnit(connection, QStringLiteral("nhxk_room"), jsonfields::number(room), unit.id))
                        return refused(QStringLiteral("房间不存在或已删除"));
                    rooms << jsonfields::number(room);
                }
            }
            if (rooms.isEmpty())
                return refused(QStringLiteral("请至少选择一个房间再进行修改！"));
            if (typeSent && !houseTypeOfProject(connection, project, type))
                return refused(QStringLiteral("户型不存在或已删除"));
            for (int room : qAsConst(rooms)) {
                if ((typeSent && !setGridRoom(connection, salesGridTables(), room, GridRoomField::Plan, type))
                    || (stateSent && !setGridRoom(connection, salesGridTables(), room, GridRoomField::State, state)))
                    return failed(QStringLiteral("数据库错误"));
            }
            for (int building : qAsConst(buildings)) {
                if (!salesgrid::markFollowsRooms(connection, building))
                    return failed(QStringLiteral("数据库错误"));
            }
            return done();
        });
    });

    // The house types the room dialogs offer. They belong to the albums'
    // side, which serves them itself: this answers only while nothing else
    // does, and a handler installed later takes the path over.
    if (!server.handler(QStringLiteral("nhouse/nhhuxingposts"))) {
        server.setHandler(QStringLiteral("nhouse/nhhuxingposts"), [p, asMember](const Request &request) {
            const int nhid = positiveIntId(request, QStringLiteral("nhid"));
            return asMember(request, false, [&](DemoConnection &connection, const QVariantMap &) {
                QSqlQuery query(connection.database());
                if (!runQuery(query, QStringLiteral("select h.id, h.title, h.jushi, h.mianji, h.ckjia, h.chaoxiang, "
                                                    "h.state from nhhuxing h join nhproject p on p.id = h.nhid "
                                                    "where h.nhid = ? and p.companyid = ? order by h.id"),
                              {nhid, p->companyId}))
                    return failed(QStringLiteral("数据库错误"));
                QJsonArray types;
                while (query.next()) {
                    types.append(QJsonObject{{"id", query.value(0).toInt()},
                                             {"title", query.value(1).toString()},
                                             {"jushi", query.value(2).toString()},
                                             {"mianji", query.value(3).toString()},
                                             {"ckjia", query.value(4).toString()},
                                             {"chaoxiang", query.value(5).toString()},
                                             {"state", query.value(6).toString()}});
                }
                return done(types);
            });
        });
    }

    server.setHandler(QStringLiteral("nhxiaokong/roomdetail"), [onUnit](const Request &request) {
        const int roomId = positiveIntId(request, QStringLiteral("roomid"));
        return onUnit(request, false, [&](DemoConnection &connection, const UnitRow &unit) {
            QSqlQuery query(connection.database());
            if (!childOfUnit(connection, QStringLiteral("nhxk_room"), roomId, unit.id)
                || !runQuery(query, QStringLiteral("select name, state, huxingid from nhxk_room where id = ?"), {roomId})
                || !query.next())
                return refused(QStringLiteral("房间不存在或已删除"));
            const QString name = query.value(0).toString();
            const int state = query.value(1).toInt();
            const int type = query.value(2).toInt();
            QJsonObject huxing;
            if (type > 0
                && runQuery(query, QStringLiteral("select id, title, photos, hdphotos, jushi, mianji, ckjia, state, "
                                                  "chaoxiang, jiedu, tags from nhhuxing where id = ? and nhid = ?"),
                            {type, unit.nhid})
                && query.next()) {
                huxing = QJsonObject{{"id", query.value(0).toInt()},
                                     {"ldid", unit.building},
                                     {"nhname", QString()},
                                     {"title", query.value(1).toString()},
                                     {"photos", withRequestRoot(query.value(2).toString(), request)},
                                     {"hdphotos", withRequestRoot(query.value(3).toString(), request)},
                                     {"jushi", query.value(4).toString()},
                                     {"mianji", query.value(5).toString()},
                                     {"ckjia", query.value(6).toString()},
                                     {"state", query.value(7).toString()},
                                     {"chaoxiang", query.value(8).toString()},
                                     {"jiedu", query.value(9).toString()},
                                     {"tags", QJsonDocument::fromJson(query.value(10).toString().toUtf8()).array()},
                                     {"time", QString()}};
            }
            const QString title = QStringLiteral("%1号楼%2%3%4")
                                      .arg(unit.building % 10)
                                      .arg(unit.name, unit.word, name);
            QJsonObject detail{{"roomtitle", title},
                               {"roomstate", QString::fromUtf8(kSalesStates[qBound(0, state, kLastState)])}};
            if (!huxing.isEmpty())
                detail.insert(QStringLiteral("huxing"), huxing);
            return done(detail);
        });
    });
}

} // namespace salescontrol

QString salesgrid::buildingNote(int nhid, int building)
{
    return QStringLiteral("%1号楼，%2个单元，地上%3层、地下1层，南北通透。")
        .arg(building % 10)
        .arg(unitCount(nhid, building))
        .arg(floorsAbove(building));
}

// Sales states 1, 3, 4, 5 and 6 tell that selling has begun, 6 that a
// room is gone.
bool salesgrid::markFollowsRooms(DemoConnection &connection, int building)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select count(*), coalesce(sum(r.state = 6), 0), "
                                        "coalesce(sum(r.state in (1, 3, 4, 5, 6)), 0) from nhxk_room r "
                                        "join nhxk_unit u on u.id = r.unitid where u.nhdongid = ?"),
                  {building})
        || !query.next())
        return false;
    const int rooms = query.value(0).toInt();
    const int sold = query.value(1).toInt();
    const int started = query.value(2).toInt();
    query.finish();
    if (rooms == 0)
        return true;
    const Sale sale = sold == rooms ? Sale::SoldOut : started > 0 ? Sale::OnSale : Sale::Awaiting;
    return runQuery(query, QStringLiteral("update nhmark set state = ? where id = ?"),
                    {QString::fromUtf8(saleText(sale)), building});
}

bool DemoCompany::Private::prepareSalesControl(DemoConnection &connection, QString *error)
{
    using namespace salescontrol;
    return ensureTables(connection) && writeOnce(connection, "salescontrol", error, [&] {
        QList<QPair<int, int>> buildings;   // project, building
        QSqlQuery query(connection.database());
        if (!runQuery(query, QStringLiteral("select m.nhid, m.id from nhmark m join nhproject p on p.id = m.nhid "
                                            "where p.companyid = ? and m.huxingid = '*' order by m.id"),
                      {companyId}, error))
            return false;
        while (query.next())
            buildings.append({query.value(0).toInt(), query.value(1).toInt()});
        query.finish();
        for (const auto &building : qAsConst(buildings)) {
            if (projectOfBuilding(connection, companyId, building.second) == building.first
                && !seedBuilding(connection, building.first, building.second))
                return false;
        }
        return true;
    });
}

void DemoCompany::Private::installSalesControl(StandinServer &server)
{
    salescontrol::installRoutes(this, server);
}

} // namespace standin
