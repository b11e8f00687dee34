#pragma once

// Speed of a building grid's rebuild: a building of 6 units with 42 floors of
// 8 rooms each (2,016 rooms) is shown, one room's state changes, and the page
// shows every unit again from the new unit list, as it does after every
// change. The baseline builds the same number of plain labels in one layout
// in the same run. For comparison it also times a change that adds a floor to
// one unit (that unit is built anew) and the first showing of the building
// (every unit built). The estate building table and the new-house sales
// control are timed by the same run against the same bound.

#include "widgets/building/BuildingGrid.h"

#include <QString>

#include <functional>
#include <memory>

using GridPageMaker = std::function<std::unique_ptr<BuildingGridPage>()>;

// what: the page's name in the report; stateCount: the rooms take the codes
// 0 to stateCount - 1. Prints the times and returns 0 within the bound, 2
// beyond it. Needs a running QApplication.
int runGridRebuildBench(const QString &what, int stateCount, const GridPageMaker &make);
