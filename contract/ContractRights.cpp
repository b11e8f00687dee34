/*
 * Takes a snapshot of the signed-in user from the user table and answers rights questions from it.
 * current() fills it, has() tests the grant alone, and allows() also weighs the contract's store
 * and signer. Later changes in the table need a new snapshot.
 */
#include "contract/ContractRights.h"

#include "storage/UserMessage_DataSqlTable.h"

ContractViewer ContractViewer::current()
{
    ContractViewer viewer;
    UserMessage_DataSqlTable table;
    const UserMessage_DataSqlTable::UserMessageData data = table.getUserMessage();
    viewer.manager = data.userinfo.ismanager;
    viewer.storeid = data.userinfo.storeid;
    viewer.phone = data.userinfo.phone;
    viewer.areaStores = data.quyustore;
    // An item outside this list gets no entry, so rights.value() yields selected false and range
    // -1: refused unless the user is a manager.
    for (int item : {Enter, Edit, ChangeStatus, View, EditSteps}) {
        Right right;
        right.selected = table.getAuthSelected(item);
        right.range = table.getAuthRange(item);
        viewer.rights.insert(item, right);
    }
    return viewer;
}

bool ContractViewer::has(int item) const
{
    return manager || rights.value(item).selected;
}

bool ContractViewer::allows(int item, RecordId contractStoreId, const QString &signerPhone) const
{
    if (manager)
        return true;
    const Right right = rights.value(item);
    if (!right.selected)
        return false;
    switch (right.range) {
    case UserMessage_DataSqlTable::AuthRangeCompany:
        return true;
    case UserMessage_DataSqlTable::AuthRangeStore:
        // An unset store id must not match a user whose own store is unset too.
        return contractStoreId.isValid() && contractStoreId == storeid;
    case UserMessage_DataSqlTable::AuthRangeSelf:
        return !phone.isEmpty() && signerPhone == phone;
    case UserMessage_DataSqlTable::AuthRangeArea:
        return contractStoreId.isValid() && areaStores.contains(contractStoreId);
    default:
        return false;
    }
}
