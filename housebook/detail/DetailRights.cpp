/*
 * Reads the signed-in user and the stored rights and answers questions about them for a given
 * listing. Nothing is cached: each call goes back to the table, so a change in the stored rights
 * shows at the next check.
 */
#include "DetailRights.h"

#include "storage/UserMessage_DataSqlTable.h"

namespace detailrights {

Viewer viewer()
{
    UserMessage_DataSqlTable table;
    const UserMessage_DataSqlTable::UserMessageData data = table.getUserMessage();
    Viewer v;
    v.manager = data.userinfo.ismanager;
    v.storeid = data.userinfo.storeid;
    v.phone = data.userinfo.phone;
    v.name = data.userinfo.name;
    v.citylng = data.citylng;
    v.citylat = data.citylat;
    return v;
}

bool selected(int item)
{
    UserMessage_DataSqlTable table;
    return table.getAuthSelected(item);
}

bool coversListing(int item, RecordId listingStoreId, const QString &listingPhone)
{
    const Viewer v = viewer();
    // A manager passes before any rights item is looked at, selected or not.
    if (v.manager)
        return true;
    UserMessage_DataSqlTable table;
    if (!table.getAuthSelected(item))
        return false;
    // A selected item alone is not enough: its range has to cover the listing, and an unknown
    // range refuses.
    switch (table.getAuthRange(item)) {
    case UserMessage_DataSqlTable::AuthRangeCompany:
        return true;
    case UserMessage_DataSqlTable::AuthRangeStore:
        return v.storeid == listingStoreId;
    case UserMessage_DataSqlTable::AuthRangeSelf:
        // Without the empty check, a user with no phone would match every listing with no phone.
        return !v.phone.isEmpty() && v.phone == listingPhone;
    default:
        return false;
    }
}

listingrights::Editor listingEditor()
{
    UserMessage_DataSqlTable table;
    const UserMessage_DataSqlTable::UserMessageData data = table.getUserMessage();
    listingrights::Editor editor;
    editor.phone = data.userinfo.phone;
    editor.storeId = data.userinfo.storeid;
    editor.manager = data.userinfo.ismanager;
    // The rights are parsed once and passed to the four lookups below, so they all judge the same
    // list.
    const QList<QVariantMap> rights = table.jsonToMapVector(table.readUserMessage().userauth);
    editor.ownListings = table.getAuthSelected(8, rights);
    editor.publicListings = table.getAuthSelected(9, rights);
    editor.estateRight = table.getAuthSelected(37, rights);
    editor.estateRange = table.getAuthRange(37, rights);
    return editor;
}

listingrights::Listing listingOf(const HouseMessage_DataSqlTable::HouseMessageData &house)
{
    listingrights::Listing listing;
    listing.ownerPhone = house.userphone;
    listing.maintainerPhone = house.weihuren.phone;
    listing.maintainerReviewed = house.weihuren.review;
    listing.storeId = house.storeid;
    listing.isPrivate = house.sf == 1;
    return listing;
}

} // namespace detailrights
