#pragma once

#include "widgets/building/BuildingGridModels.h"

#include <functional>

class CommonAddWidget;
class QWidget;

// Windows that families below the house book and the estates open without
// linking them: the family that owns the window installs its factory at
// start-up; until then the opener opens nothing and says so by its result.
// (The listing detail window has its own opener, HouseDetailOpener.h.)

// The room chooser of the listing forms: a page made as a child of parent for
// one unit, marking selectedRoomId, refusing rooms that do not fit a sale
// (sale true) or rent entry; it calls chosen with the picked room and the unit.
using RoomChosen = std::function<void(const JingGengLouDongMessage_Model::RoomModel &room, RecordId unitId)>;
using RoomChooserFactory =
    std::function<QWidget *(QWidget *parent, RecordId unitId, RecordId selectedRoomId, bool sale, RoomChosen chosen)>;
void setRoomChooserFactory(RoomChooserFactory factory);
bool hasRoomChooserFactory();
// Opens the pop-up "选择房间号" (650 by 700) over the listing form; a picked
// room closes it first and then reaches chosen. Null without a factory.
CommonAddWidget *openRoomChooser(QWidget *form, RecordId unitId, RecordId selectedRoomId, bool sale, RoomChosen chosen);
