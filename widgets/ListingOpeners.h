#pragma once

#include "BuildingGridModels.h"

#include <functional>

class CommonAddWidget;
class QWidget;

// Windows that families below the house book and the estates open without
// linking them: the family that owns the window installs its factory at
// start-up; until then the opener opens nothing and says so by its result.

// The listing detail window's content for one listing, made as a child of
// parent. A content with a signal closeWidget() closes its pop-up through it.
using ListingDetailFactory = std::function<QWidget *(QWidget *parent, int houseId)>;
void setListingDetailFactory(ListingDetailFactory factory);
bool hasListingDetailFactory();
// Opens the listing detail window (912 by 692, no title bar) over host; null
// when the id is not positive or no factory is installed.
CommonAddWidget *openListingDetail(QWidget *host, int houseId);

// The room chooser of the listing forms: a page made as a child of parent for
// one unit, marking selectedRoomId, refusing rooms that do not fit a sale
// (sale true) or rent entry; it calls chosen with the picked room and the unit.
using RoomChosen = std::function<void(const JingGengLouDongMessage_Model::RoomModel &room, int unitId)>;
using RoomChooserFactory =
    std::function<QWidget *(QWidget *parent, int unitId, int selectedRoomId, bool sale, RoomChosen chosen)>;
void setRoomChooserFactory(RoomChooserFactory factory);
bool hasRoomChooserFactory();
// Opens the pop-up "选择房间号" (650 by 700) over the listing form; a picked
// room closes it first and then reaches chosen. Null without a factory.
CommonAddWidget *openRoomChooser(QWidget *form, int unitId, int selectedRoomId, bool sale, RoomChosen chosen);
