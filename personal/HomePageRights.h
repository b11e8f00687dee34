#pragma once

#include "core/RecordId.h"

#include <QList>
#include <QMap>
#include <QVariantMap>

// The home pages' rights checks on a record before its detail opens, over a
// snapshot of the signed-in user: a manager passes, anyone else by the
// permission items of his job. A missing item is no right.
class HomePageRights
{
public:
    struct Item
    {
        bool selected = false;
        int range = -1;   // 0 company, 1 store, 2 own, 3 managed area
    };

    // The stored user record and rights.
    static HomePageRights current();

    bool manager = false;
    RecordId userId;
    RecordId storeId;
    RecordIds area;              // the stores of the user's managed area
    QMap<int, Item> items;       // permission item number -> item

    // A contract row ("own", "storeid") by item 28's range.
    bool mayOpenContract(const QVariantMap &row) const;
    // A drill-down row of type 1 to 14 ("own", "storeid", "clienttype").
    bool mayOpenRecord(int type, const QVariantMap &row) const;
    // A figure of a statistics ranking row of that person and store.
    bool mayViewPerson(RecordId personId, RecordId personStore) const;

private:
    Item item(int number) const { return items.value(number); }
};
