#include "standin/base/DemoBuildingRoutes.h"

#include "standin/base/DemoCompanyPrivate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>

namespace standin {
namespace detail {

namespace {

// "01" with three rooms a floor on floor 12 gives 1201, 1202, 1203; below
// ground floor -1 gives B101, B102, ...
QString gridRoomNumber(int level, int number)
{
    const QString digits = QStringLiteral("%1%2").arg(qAbs(level)).arg(number, 2, 10, QLatin1Char('0'));
    return level < 0 ? QStringLiteral("B") + digits : digits;
}

QString roomInsertSql(const BuildingTables &tables)
{
    return tables.roomTags
               ? QStringLiteral("insert into %1(floorid, unitid, name, state, huxingid, tags, sort) values(?,?,?,?,?,'',?)")
                     .arg(tables.room)
               : QStringLiteral("insert into %1(floorid, unitid, name, state, huxingid, sort) values(?,?,?,?,?,?)")
                     .arg(tables.room);
}

} // namespace

int gridNumberField(const Request &request, const QString &name)
{
    bool ok = false;
    const int value = request.field(name).trimmed().toInt(&ok);
    return ok && value >= 0 ? value : -1;
}

bool addGridFloor(DemoConnection &connection, const BuildingTables &tables, int unitId, int level, int firstRoom,
                  int rooms, QString *error, const GridRoomPick &stateOf, const GridRoomPick &planOf)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("insert into %1(unitid, name, level, sort) values(?,?,?,?)").arg(tables.floor),
                  {unitId, QString::number(level), level, 10000 - level * 10}, error))
        return false;
    const int floorId = query.lastInsertId().toInt();
    const QString insertRoom = roomInsertSql(tables);
    for (int k = 0; k < rooms; ++k) {
        if (!runQuery(query, insertRoom,
                      {floorId, unitId, gridRoomNumber(level, firstRoom + k), stateOf ? stateOf(floorId, k) : 0,
                       planOf ? planOf(floorId, k) : 0, k + 1},
                      error))
            return false;
    }
    return true;
}

bool addGridUnitFloors(DemoConnection &connection, const BuildingTables &tables, int unitId, int firstRoom, int above,
                       int abovePerFloor, int below, int belowPerFloor, QString *error)
{
    for (int level = above; level >= 1; --level) {
        if (!addGridFloor(connection, tables, unitId, level, firstRoom, abovePerFloor, error))
            return false;
    }
    for (int level = -1; level >= -below; --level) {
        if (!addGridFloor(connection, tables, unitId, level, firstRoom, belowPerFloor, error))
            return false;
    }
    return true;
}

int insertGridUnit(DemoConnection &connection, const BuildingTables &tables, int owner, int building,
                   const QString &name, const QString &word, QString *error)
{
    QSqlQuery query(connection.database());
    int sort = 0;
    if (runQuery(query, QStringLiteral("select coalesce(max(sort), 0) from %1 where %2 = ?").arg(tables.unit, tables.unitBuilding),
                 {building})
        && query.next())
        sort = query.value(0).toInt();
    if (!runQuery(query,
                  QStringLiteral("insert into %1(%2, %3, name, unit, sort) values(?,?,?,?,?)")
                      .arg(tables.unit, tables.unitOwner, tables.unitBuilding),
                  {owner, building, name, word, sort + 1}, error))
        return 0;
    return query.lastInsertId().toInt();
}

bool gridUnitNameTaken(DemoConnection &connection, const BuildingTables &tables, int building, const QString &name,
                       const QString &word, int except)
{
    QSqlQuery query(connection.database());
    return runQuery(query,
                    QStringLiteral("select 1 from %1 where %2 = ? and name = ? and unit = ? and id <> ?")
                        .arg(tables.unit, tables.unitBuilding),
                    {building, name, word, except})
           && query.next();
}

QList<int> gridUnitIds(DemoConnection &connection, const BuildingTables &tables, int building)
{
    QList<int> ids;
    QSqlQuery query(connection.database());
    if (runQuery(query, QStringLiteral("select id from %1 where %2 = ? order by sort, id").arg(tables.unit, tables.unitBuilding),
                 {building})) {
        while (query.next())
            ids << query.value(0).toInt();
    }
    return ids;
}

QJsonObject gridUnitObject(DemoConnection &connection, const BuildingTables &tables, int unitId, const QString &name,
                           const QString &word, const GridRoomLinks &links)
{
    QJsonArray floors;
    QSqlQuery floorQuery(connection.database());
    runQuery(floorQuery, QStringLiteral("select id, name from %1 where unitid = ? order by sort, id").arg(tables.floor),
             {unitId});
    const QString roomSql = QStringLiteral("select id, name, state, huxingid, %1 from %2 where floorid = ? order by sort, id")
                                .arg(tables.roomTags ? QStringLiteral("tags") : QStringLiteral("''"), tables.room);
    while (floorQuery.next()) {
        const int floorId = floorQuery.value(0).toInt();
        QJsonArray rooms;
        QSqlQuery roomQuery(connection.database());
        runQuery(roomQuery, roomSql, {floorId});
        while (roomQuery.next()) {
            const int roomId = roomQuery.value(0).toInt();
            const QString roomName = roomQuery.value(1).toString();
            const QPair<int, int> linked = links ? links(roomId, roomName) : QPair<int, int>(0, 0);
            rooms.append(QJsonObject{{"id", roomId},
                                     {"name", roomName},
                                     {"state", roomQuery.value(2).toInt()},
                                     {"huxingid", roomQuery.value(3).toInt()},
                                     {"tags", roomQuery.value(4).toString()},
                                     {"saleid", linked.first},
                                     {"rentid", linked.second}});
        }
        floors.append(QJsonObject{{"id", floorId}, {"name", floorQuery.value(1).toString()}, {"rooms", rooms}});
    }
    return QJsonObject{{"id", unitId}, {"name", name}, {"unit", word}, {"floors", floors}};
}

bool swapGridSort(DemoConnection &connection, const QString &table, const QString &parentColumn, int parentId, int id,
                  bool towardsStart, QString *error)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select id from %1 where %2 = ? order by sort, id").arg(table, parentColumn),
                  {parentId}, error))
        return false;
    QList<int> rows;
    while (query.next())
        rows << query.value(0).toInt();
    const int at = rows.indexOf(id);
    const int other = towardsStart ? at - 1 : at + 1;
    if (at < 0 || other < 0 || other >= rows.size())
        return true;   // already at the end: nothing moves
    // Sort places may repeat; every row gets its own while swapping.
    rows.swapItemsAt(at, other);
    for (int i = 0; i < rows.size(); ++i) {
        if (!runQuery(query, QStringLiteral("update %1 set sort = ? where id = ?").arg(table), {i + 1, rows.at(i)}, error))
            return false;
    }
    return true;
}

bool deleteGridUnit(DemoConnection &connection, const BuildingTables &tables, int unitId, QString *error)
{
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("delete from %1 where unitid = ?").arg(tables.room), {unitId}, error)
           && runQuery(query, QStringLiteral("delete from %1 where unitid = ?").arg(tables.floor), {unitId}, error)
           && runQuery(query, QStringLiteral("delete from %1 where id = ?").arg(tables.unit), {unitId}, error);
}

bool deleteGridFloor(DemoConnection &connection, const BuildingTables &tables, int floorId, QString *error)
{
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("delete from %1 where floorid = ?").arg(tables.room), {floorId}, error)
           && runQuery(query, QStringLiteral("delete from %1 where id = ?").arg(tables.floor), {floorId}, error);
}

bool appendGridRoom(DemoConnection &connection, const BuildingTables &tables, int floorId, int unitId,
                    const QString &name, int state, int plan, QString *error)
{
    QSqlQuery query(connection.database());
    int sort = 0;
    if (runQuery(query, QStringLiteral("select coalesce(max(sort), 0) from %1 where floorid = ?").arg(tables.room), {floorId})
        && query.next())
        sort = query.value(0).toInt();
    return runQuery(query, roomInsertSql(tables), {floorId, unitId, name, state, plan, sort + 1}, error);
}

bool setGridRoom(DemoConnection &connection, const BuildingTables &tables, int roomId, GridRoomField field,
                 const QVariant &value, QString *error)
{
    const QString column = field == GridRoomField::Name    ? QStringLiteral("name")
                           : field == GridRoomField::State ? QStringLiteral("state")
                                                           : QStringLiteral("huxingid");
    QSqlQuery query(connection.database());
    return runQuery(query, QStringLiteral("update %1 set %2 = ? where id = ?").arg(tables.room, column), {value, roomId},
                    error);
}

Reply inGridTransaction(DemoConnection &connection, const std::function<Reply()> &work)
{
    QSqlDatabase db = connection.database();
    beginWork(db);
    Reply reply = work();
    if (QJsonDocument::fromJson(reply.body).object().value(QStringLiteral("code")).toInt() != 200) {
        rollbackWork(db);
        return reply;
    }
    // A commit that fails (a full disk) stored nothing: say so, never success.
    if (!commitWork(db)) {
        const QString error = db.lastError().text();
        rollbackWork(db);
        return failed(error);
    }
    return reply;
}

} // namespace detail
} // namespace standin
