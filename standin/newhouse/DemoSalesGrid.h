#pragma once

// The shape of the demo units that the sales control writes for a building
// the first time it is asked for them. The building's description on the site
// plan is written long before that, from the same numbers, so that the two
// tell the same floors.
namespace standin {
namespace salesgrid {

// Two or three units.
inline int unitCount(int nhid, int building)
{
    return 2 + (building + nhid) % 2;
}

// Floors above ground of unit 1, 2, ...: eight to eleven, and one basement floor.
inline int floorsAbove(int building, int unit)
{
    return 8 + (building % 10 + unit) % 4;
}

// Rooms on each floor above ground: two to four.
inline int roomsPerFloor(int building, int unit)
{
    return 2 + (building % 10 + unit) % 3;
}

// The highest floor above ground of any unit.
inline int highestFloor(int nhid, int building)
{
    int highest = 0;
    for (int unit = 1; unit <= unitCount(nhid, building); ++unit)
        highest = floorsAbove(building, unit) > highest ? floorsAbove(building, unit) : highest;
    return highest;
}

} // namespace salesgrid
} // namespace standin
