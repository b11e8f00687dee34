#pragma once

#include "core/RecordId.h"
#include <QList>
#include <QVariantMap>

class CommunityJingGengWidget;
class QWidget;

// Opens the building table of one building of an estate, as the estate
// archive's building map does: a pop-up with a body of 950 by 750 whose combo
// box lists the estate's buildings (maps with "id" and "title" or "name");
// picking another one shows that building on the same page. Null when an id
// is none.
CommunityJingGengWidget *openBuildingTable(QWidget *map, RecordId estateId, RecordId buildingId,
                                           const QList<QVariantMap> &buildings = QList<QVariantMap>());

// Installs the room chooser of the listing forms (widgets/listing/ListingOpeners.h).
void installBuildingTableOpeners();
