#pragma once

// The rows both building grids keep: an estate building's refined table and a
// new-house building's sales control. Each keeps units, their floors and the
// floors' rooms in three tables of its own, alike but for the columns that tie
// a unit to its building and owner and whether rooms carry tags; the work on
// them is the same and lives here. Table and column names come only from the
// fixed BuildingTables of the two callers, never from a request.

#include "standin/server/StandinServer.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace standin {

class DemoConnection;

namespace detail {

struct BuildingTables
{
    QString unit;           // units: id, <owner>, <building>, name, unit, sort
    QString floor;          // floors: id, unitid, name, level, sort
    QString room;           // rooms: id, floorid, unitid, name, state, huxingid, [tags,] sort
    QString unitBuilding;   // the unit's column naming its building
    QString unitOwner;      // the unit's column naming the estate or project
    bool roomTags = false;  // whether the rooms' table has a tags column
};

// A number of a field that must be there: -1 when missing or not a number.
int gridNumberField(const Request &request, const QString &name);

// A room's state or floor plan by its floor and its place on the floor.
using GridRoomPick = std::function<int(int floorId, int place)>;

// Adds one floor of rooms numbered from firstRoom (state and plan 0 unless
// picked); floors run from the top down, a new one takes its place by level.
bool addGridFloor(DemoConnection &connection, const BuildingTables &tables, int unitId, int level, int firstRoom,
                  int rooms, QString *error = nullptr, const GridRoomPick &stateOf = {},
                  const GridRoomPick &planOf = {});
// Adds above floors above ground and below floors under it to a unit.
bool addGridUnitFloors(DemoConnection &connection, const BuildingTables &tables, int unitId, int firstRoom, int above,
                       int abovePerFloor, int below, int belowPerFloor, QString *error = nullptr);
// A new unit last in its building; its id, 0 on failure.
int insertGridUnit(DemoConnection &connection, const BuildingTables &tables, int owner, int building,
                   const QString &name, const QString &word, QString *error = nullptr);
// A building has one unit of each name: "1" + "单元" once, as each floor
// level is there once. Whether another unit than except holds it.
bool gridUnitNameTaken(DemoConnection &connection, const BuildingTables &tables, int building, const QString &name,
                       const QString &word, int except = 0);
// The building's units in table order.
QList<int> gridUnitIds(DemoConnection &connection, const BuildingTables &tables, int building);
// A unit with its floors and rooms; links gives a room's sale and rent
// listing (none when not given).
using GridRoomLinks = std::function<QPair<int, int>(int roomId, const QString &roomName)>;
QJsonObject gridUnitObject(DemoConnection &connection, const BuildingTables &tables, int unitId, const QString &name,
                           const QString &word, const GridRoomLinks &links = {});

// Swaps a row's sort place with its neighbour among the rows of one parent.
bool swapGridSort(DemoConnection &connection, const QString &table, const QString &parentColumn, int parentId, int id,
                  bool towardsStart, QString *error = nullptr);
// Removes a unit with its floors and rooms, or a floor with its rooms.
bool deleteGridUnit(DemoConnection &connection, const BuildingTables &tables, int unitId, QString *error = nullptr);
bool deleteGridFloor(DemoConnection &connection, const BuildingTables &tables, int floorId, QString *error = nullptr);
// Adds a room last on its floor.
bool appendGridRoom(DemoConnection &connection, const BuildingTables &tables, int floorId, int unitId,
                    const QString &name, int state, int plan, QString *error = nullptr);
// Sets a room's name, state or plan.
enum class GridRoomField { Name, State, Plan };
bool setGridRoom(DemoConnection &connection, const BuildingTables &tables, int roomId, GridRoomField field,
                 const QVariant &value, QString *error = nullptr);

// Runs a change in one transaction, kept only when its reply says done.
Reply inGridTransaction(DemoConnection &connection, const std::function<Reply()> &work);

} // namespace detail
} // namespace standin
