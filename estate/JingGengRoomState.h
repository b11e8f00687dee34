#pragma once

#include "widgets/building/BuildingGrid.h"
#include "widgets/building/BuildingRoomWidget.h"

#include <QString>

// The eight states of a room of an estate's building table, with the colours
// every view of the table shows them in.
struct JingGengRoomState
{
    int code = 0;
    QString text;
    QString style;
};

// By label (exact); anything outside the table gives code 0, empty text.
JingGengRoomState getJingGengRoomState(const QString &text);
// By code; codes outside 0 to 7 give code 0.
JingGengRoomState getJingGengRoomStateByCode(int code);
const RoomStateTable &jingGengRoomStates();

// Whether the signed-in user may change estates' building tables: a manager,
// or a holder of the rights item "修改小区档案".
bool mayEditBuildingTable();

// What the building grid needs of the estates: states, right, paths and
// what the room detail panel shows.
BuildingGridSettingsPtr jingGengGridSettings();

// Where the room dialogs of the building table read floor plans and save rooms.
BuildingRoomPaths jingGengRoomPaths();
