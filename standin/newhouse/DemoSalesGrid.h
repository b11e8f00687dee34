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

// The demo's projects are numbered from this id on.
constexpr int kFirstDemoProject = 3001;

// A project's or a building's sales state, as the project list and the
// site plan's marks show it: "在售", "待售", "售罄".
enum class Sale { OnSale, Awaiting, SoldOut };

inline const char *saleText(Sale sale)
{
    return sale == Sale::Awaiting ? "待售" : sale == Sale::SoldOut ? "售罄" : "在售";
}

// The demo project at index (its id less the first's).
inline Sale projectSale(int index)
{
    static const Sale sales[] = {Sale::OnSale, Sale::Awaiting, Sale::OnSale, Sale::SoldOut};
    return sales[index % 4];
}

// Building 1 to 4 of its project, counted from 0.
inline int slotOf(int building)
{
    return (building % 10 + 3) % 4;
}

// A demo building: every building of a project awaiting sale or sold out is
// so too; of a project on sale, 1号楼 and 2号楼 are on sale, 3号楼 awaits sale
// and 4号楼 is sold out.
inline Sale buildingSale(int nhid, int building)
{
    const Sale project = projectSale(nhid - kFirstDemoProject);
    if (project != Sale::OnSale)
        return project;
    static const Sale sales[] = {Sale::OnSale, Sale::OnSale, Sale::Awaiting, Sale::SoldOut};
    return sales[slotOf(building)];
}

// The room sales states a building's state stands for: a building on sale
// has rooms in every state, one awaiting sale only unsold rooms (2 未售), a
// sold out one only sold rooms (6 已售). seed varies the states of a building
// on sale.
inline int roomState(int nhid, int building, int seed)
{
    switch (buildingSale(nhid, building)) {
    case Sale::Awaiting: return 2;
    case Sale::SoldOut: return 6;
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
