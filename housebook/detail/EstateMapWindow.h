#pragma once

#include "storage/HouseMessage_DataSqlTable.h"

#include <QString>
#include <QVariantMap>

class MyWebWidget;

// The estate map of a listing as both pages of the listing detail open it:
// one window, drawing the estate's buildings where they stand.
namespace estatemapwindow {

// The script call that hands the map page the estate with its buildings
// (the estate table's building tree, coordinates included) as one text.
QString treeScript(const QVariantMap &estate);

// Opens the map window of the listing's estate: centred on the estate, or on
// the signed-in user's city where the estate has no place; each finished
// load draws the buildings. The window deletes itself when closed.
MyWebWidget *open(const HouseMessage_DataSqlTable::HouseMessageData &house);

} // namespace estatemapwindow
