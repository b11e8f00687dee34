#pragma once

#include <QList>
#include <QString>

#include "core/RecordId.h"

// Who may manage a customer (assign, turn public, mark dealt, delete, change
// its state), one rule for the detail's 操作 menu that offers the actions
// and for the server's routes that take them, so that an action offered is
// never refused for the rights and one refused is never offered.
namespace customerrange {

// One right item of the user's job.
struct Grant
{
    bool selected = false;
    int range = -1;   // 0 the company, 1 his store, 2 himself, 3 his management area
    QString sons;     // the sub-choices ticked, comma-joined
};

// Whether a range reaches a record kept by storeId: the whole company, the
// user's own store, or a store of his management area. Himself (2) and any
// other range reach no one else's record.
bool coversStore(int range, RecordId ownStore, const RecordIds &areaStores, RecordId storeId);

// The management item of a private (77) or a public (42) customer.
int managementItem(bool isPrivate);

struct Manager
{
    bool manager = false;   // the company's administrator
    RecordId storeId;
    RecordIds areaStores;
    Grant publicCustomers;  // item 42
    Grant privateCustomers; // item 77
};

// The administrator; else the customer's management item held, word (when
// given) among its sub-choices, and its range covering the customer's store.
bool mayManage(const Manager &user, bool isPrivate, RecordId storeId, const QString &word = QString());

} // namespace customerrange
