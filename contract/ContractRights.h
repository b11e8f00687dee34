#pragma once

#include "core/RecordId.h"

#include <QHash>
#include <QList>
#include <QString>

// What the signed-in user may do with contracts: a manager passes every
// check; anyone else needs the right item selected, and its data range
// decides which contracts it covers (0 the company, 1 the own store, 2 the
// contracts the user signed, 3 the stores of the user's managed area).
struct ContractViewer
{
    // Right items of the contract module.
    enum Item { Enter = 21, Edit = 22, ChangeStatus = 23, View = 28, EditSteps = 89 };

    bool manager = false;
    RecordId storeid;
    QString phone;
    RecordIds areaStores;
    struct Right { bool selected = false; int range = -1; };
    QHash<int, Right> rights;

    // The signed-in user as stored now.
    static ContractViewer current();

    // Whether the item is granted at all (whatever its range).
    bool has(int item) const;
    // Whether the item covers a contract of that store signed by signerPhone.
    bool allows(int item, RecordId contractStoreId, const QString &signerPhone) const;
};
