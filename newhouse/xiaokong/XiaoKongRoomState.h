#pragma once

#include "widgets/building/BuildingGrid.h"
#include "widgets/building/BuildingRoomWidget.h"

#include <QString>

// The nine sales states of a new-house room (code 0 is a room without a
// state), with the colours every view of the sales control shows them in.
struct XiaoKongRoomState
{
    int state = 0;
    QString text;
    QString styleSheet;
};

// By code; codes outside 0 to 8 give code 0.
XiaoKongRoomState getXiaoKongRoomState(int state);
// By label (exact); the empty text and anything outside the table give code 0
// with an empty text.
XiaoKongRoomState getXiaoKongRoomState(const QString &text);
const RoomStateTable &xiaoKongRoomStates();

// Whether the signed-in user may change the units, floors and rooms of the
// sales control: a manager, or a holder of the new-house item with its
// section "楼栋信息".
bool mayEditSalesControl();

// What the building grid needs of the sales control: states, right, paths
// and what the room detail panel shows.
BuildingGridSettingsPtr xiaoKongGridSettings();

// Where the room dialogs of the sales control read house types and save rooms.
BuildingRoomPaths xiaoKongRoomPaths();
