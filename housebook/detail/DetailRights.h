#pragma once

#include "core/ListingRights.h"
#include "storage/HouseMessage_DataSqlTable.h"

// The rights checks the pages of the listing detail share.
namespace detailrights {

struct Viewer
{
    bool manager = false;
    RecordId storeid;
    QString phone;
    QString name;
    QString citylng;
    QString citylat;
};

// The signed-in user.
Viewer viewer();
// Whether the rights item is selected (the stored rights list).
bool selected(int item);
// A manager, or the item selected with a range that covers the listing:
// 0 the company, 1 the user's store, 2 the user's own listings.
bool coversListing(int item, RecordId listingStoreId, const QString &listingPhone);
// The signed-in user and a listing as the one rule of who may change a
// listing takes them (core/ListingRights.h), which the server keeps too.
listingrights::Editor listingEditor();
listingrights::Listing listingOf(const HouseMessage_DataSqlTable::HouseMessageData &house);

} // namespace detailrights
