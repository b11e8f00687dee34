/*
 * Settles a right in a fixed order: the administrator passes at once, then the grant for the
 * customer's kind must be held, and coversStore() decides last.
 */
#include "core/CustomerRights.h"

namespace customerrange {

bool coversStore(int range, RecordId ownStore, const RecordIds &areaStores, RecordId storeId)
{
    switch (range) {
    case 0:
        return true;
    case 1:
        // Without the validity test, a record with no store could match a user with none.
        return storeId.isValid() && storeId == ownStore;
    case 3:
        return storeId.isValid() && areaStores.contains(storeId);
    default:
        return false;
    }
}

int managementItem(bool isPrivate)
{
    return isPrivate ? 77 : 42;
}

bool mayManage(const Manager &user, bool isPrivate, RecordId storeId, const QString &word)
{
    if (user.manager)
        return true;
    const Grant &grant = isPrivate ? user.privateCustomers : user.publicCustomers;
    if (!grant.selected || (!word.isEmpty() && !grant.sons.contains(word)))
        return false;
    return coversStore(grant.range, user.storeId, user.areaStores, storeId);
}

} // namespace customerrange
