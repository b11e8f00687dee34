/*
 * Answers whether the signed-in user may open a record, from a copy of his rights that current
 * reads from the local tables. The checks work on that copy and do not read the tables again, so a
 * later change of rights needs a new snapshot.
 */
#include "HomePageRights.h"

#include "core/JsonFields.h"
#include "storage/UserMessage_DataSqlTable.h"

HomePageRights HomePageRights::current()
{
    UserMessage_DataSqlTable table;
    const UserMessage_DataSqlTable::UserMessageRow row = table.readUserMessage();
    HomePageRights rights;
    rights.manager = row.data.userinfo.ismanager;
    rights.userId = row.data.userinfo.userid;
    rights.storeId = row.data.userinfo.storeid;
    rights.area = row.data.quyustore;
    // These are the items that the checks below look up; a check on another number must add it
    // here, or item returns an unselected default and refuses.
    for (int number : {28, 38, 39, 40, 41, 57, 74, 75})
        rights.items.insert(number, Item{table.getAuthSelected(number), table.getAuthRange(number)});
    return rights;
}

bool HomePageRights::mayOpenContract(const QVariantMap &row) const
{
    if (manager)
        return true;
    const Item contracts = item(28);
    if (!contracts.selected)
        return false;
    const RecordId store = RecordId::of(row.value(QStringLiteral("storeid")));
    switch (contracts.range) {
    case 0: return true;
    case 1: return store == storeId;
    case 2: return jsonfields::flag(row.value(QStringLiteral("own")));
    // The managed area counts by the stores listed in it.
    case 3: return area.contains(store);
    default: return false;
    }
}

bool HomePageRights::mayOpenRecord(int type, const QVariantMap &row) const
{
    const bool own = jsonfields::flag(row.value(QStringLiteral("own")));
    const RecordId store = RecordId::of(row.value(QStringLiteral("storeid")));
    // For these types a row without a store is open to everyone.
    if ((type >= 1 && type <= 4) || type == 11)
        return own || manager || !store.isValid() || store == storeId;
    if (type >= 5 && type <= 10) {
        if (own || manager || jsonfields::flag(row.value(QStringLiteral("clienttype"))))
            return true;
        // Types 5 and 6 use items 74 and 75, 7 and 8 use 38 and 39, 9 and 10 use 40 and 41. Both
        // items of a pair must be selected, and the first one's range can limit the row to the
        // user's store.
        const int first = type <= 6 ? 74 : type <= 8 ? 38 : 40;
        if (!item(first).selected)
            return false;
        if (item(first).range == 1 && store != storeId)
            return false;
        return item(first + 1).selected;
    }
    if (type >= 12 && type <= 14)
        return mayOpenContract(row);
    return false;
}

bool HomePageRights::mayViewPerson(RecordId personId, RecordId personStore) const
{
    // The validity test keeps two unset ids from matching as the same person.
    if ((personId.isValid() && personId == userId) || manager)
        return true;
    const Item home = item(57);
    if (!home.selected)
        return false;
    return home.range == 0 || (home.range == 1 && personStore == storeId);
}
