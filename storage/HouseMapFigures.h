#pragma once

#include "core/RecordId.h"

#include <QSqlDatabase>
#include <QStringList>

// The map's figures of the listing table, kept beside it so that the map's
// first view reads a few thousand rows instead of every listing:
//
// - house_map_areas: per district, area and store of the listings, how many
//   there are and the sum of the sale listings' unit prices;
// - house_map_buildings: per estate (mycommunityid), building number and
//   store, the sale and rent listings, and those of them whose housestatus
//   is 1.
//
// Keys are the stored values as they stand (the texts scrambled), with a
// NULL written as the one-byte blob x'00', which no stored text is and which
// equals no number. The store is 'all' for the listings the whole company
// sees (stype 0) and the listing's storeid for the others, so that a
// viewer's data range ("stype = 0 or storeid = N") reads the figures as it
// reads the listings.
//
// Plain-SQL triggers on `house` keep them in the transaction of every write
// (synchronisation, updates of a listing or a column, deletes). They call no
// function of this program, so a build that knows nothing of the figures
// still writes a store that has them.
namespace HouseMapFigures {

// Creates the figure tables and their triggers when db does not hold them in
// their current form, filled from the stored listings in one transaction: the
// upgrade of an older store, or the end of a first synchronisation. True when
// they are in place afterwards (at once when they were). False also when the
// listing table lacks a column the figures are keyed by; the map then counts
// by reading the listings.
bool ensure(QSqlDatabase db);

// Whether db holds the figures in their current form, kept by the triggers.
bool isInPlace(QSqlDatabase db);

// Whether ensure() has work to do: the listing table has every column the
// figures need and they are not in place.
bool isMissing(QSqlDatabase db);

// Stops keeping the figures (their triggers go) until the next ensure(),
// which counts them anew in one pass: for a first synchronisation into an
// empty table.
void suspend(QSqlDatabase db);

// Statements that read the figures of the listings a viewer sees (every one
// for a manager, else those the company sees and those of the viewer's
// store): from the figure tables when stored, else counted from the listings
// themselves by the same rules.
// Areas: district and area (as blobs, NULL as x'00'), listings, the sum of
// the sale listings' unit prices; one row per district and area.
// Estates: mycommunityid (NULL as NULL), valid sale and valid rent
// listings; one row per estate.
QString areaFigures(bool manager, RecordId storeId, bool stored);
QString estateFigures(bool manager, RecordId storeId, bool stored);

// The triggers' names, as sqlite_master lists them for the listing table.
QStringList triggerNames();

} // namespace HouseMapFigures
