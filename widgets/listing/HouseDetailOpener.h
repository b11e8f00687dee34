#pragma once

#include "core/RecordId.h"

#include <functional>

class QWidget;

// The one way below the shell to open the listing detail window. The house
// book installs the window's factory when it registers; pages of any family
// call openHouseDetail(), which frames the window in the shaded pop-up the
// window expects. Without an installed factory a tip tells the user.
//
// The factory builds the window (a child of parent) showing ids[index] and
// paging over ids, on tab startPage with the summary sub-page subPage.
using HouseDetailFactory =
    std::function<QWidget *(QWidget *parent, const RecordIds &ids, int index, int startPage, int subPage)>;

void setHouseDetailFactory(HouseDetailFactory factory);
bool hasHouseDetailFactory();
// Builds the window without a frame (for hosts with their own frame).
QWidget *createHouseDetail(QWidget *parent, const RecordIds &ids, int index, int startPage = 1, int subPage = 1);
// Builds the window inside a 912 x 692 pop-up over host; the window's
// closeWidget() closes the pop-up. Returns the window, or null.
QWidget *openHouseDetail(QWidget *host, const RecordIds &ids, int index, int startPage = 1, int subPage = 1);
// The window on the one listing id names, as a reply gave it; a row that
// names no listing opens nothing, and a tip says so.
QWidget *openHouseDetailById(QWidget *host, RecordId id);
