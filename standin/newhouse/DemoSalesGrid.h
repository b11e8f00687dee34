#pragma once

#include <QString>

// The shape of the demo units that the sales control writes for a building
// the first time it is asked for them. The building's mark on the site plan
// is written long before that, from the same numbers, so that the two tell
// the same units, floors and sales state.
namespace standin {

class DemoConnection;

namespace salesgrid {

// Two or three units.
inline int unitCount(int nhid, int building)
{
    return 2 + (building + nhid) % 2;
}

// Floors above ground of every unit of a building (its units stand equally
// high, as the mark tells them): eight to eleven, and one basement floor.
inline int floorsAbove(int building)
{
    return 8 + (building / 10 + building % 10) % 4;
}

// Rooms on each floor above ground: two to four.
inline int roomsPerFloor(int building, int unit)
{
    return 2 + (building % 10 + unit) % 3;
}

// Building 1 to 4 of its project, counted from 0.
inline int slotOf(int building)
{
    return (building % 10 + 3) % 4;
}

// The sales state of a demo building as its mark shows it.
inline const char *markState(int building)
{
    static const char *const states[] = {"在售", "在售", "待售", "售罄"};
    return states[slotOf(building)];
}

// The room sales states the mark's state stands for: a building on sale has
// rooms in every state, one awaiting sale only unsold rooms (2 未售), a sold
// out one only sold rooms (6 已售). seed varies the states of a building on
// sale.
inline int roomState(int building, int seed)
{
    switch (slotOf(building)) {
    case 2: return 2;
    case 3: return 6;
    default: return seed % 9;
    }
}

// The note of a demo building's mark: its units and floors.
QString buildingNote(int nhid, int building);

// Gives building's mark the sales state its rooms stand in: "售罄" once
// every room is sold, "在售" while a room is on sale, booked, pushed or sold,
// else "待售"; a building without rooms keeps its mark. False on a database
// error.
bool markFollowsRooms(DemoConnection &connection, int building);

} // namespace salesgrid
} // namespace standin
