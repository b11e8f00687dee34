#pragma once

#include "CustomerBookDetail_Model.h"
#include "CustomerBookList_Model.h"

#include "storage/UserMessage_DataSqlTable.h"

#include "core/RecordId.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Who sees what of a customer: the facts of the signed-in user and the rules
// of the list and the detail page over them. A right item the user's list
// lacks is no right.
struct CustomerViewer
{
    bool manager = false;
    RecordId storeid;
    QString phone;
    RecordIds areaStores;   // the stores of the user's management area
    QHash<int, UserMessage_DataSqlTable::AuthItem> items;

    // The signed-in user as stored now.
    static CustomerViewer current();

    bool selected(int item) const { return items.value(item).selected; }
    int range(int item) const { return items.contains(item) ? items.value(item).range : -1; }
    QString sons(int item) const { return items.value(item).sons; }
};

namespace customerrights {

// Whether viewer may open a row of the list of listType (0 to 3).
bool canOpen(const CustomerViewer &viewer, const CustomerBookList_Model::ListData &row, int listType);
// The operations menu, "操作" first.
QStringList menuItems(const CustomerViewer &viewer, const CustomerBookDetail_Model::DetailData &record);
bool changeStateShown(const CustomerViewer &viewer, const CustomerBookDetail_Model::DetailData &record);
// The owning agent: edit and match buttons, and always "转为公客".
bool isOwn(const CustomerViewer &viewer, const CustomerBookDetail_Model::DetailData &record);
// The phone as the page of kind (1 sale, 2 rent, 3 new house) shows it
// without phone protection: in full or masked.
QString phoneText(const CustomerViewer &viewer, const CustomerBookDetail_Model::DetailData &record, int kind);
QString maskedPhone(const QString &phone);
// A further contact's phone by the same rule as the customer's own.
QString contactPhoneText(const CustomerViewer &viewer, const CustomerBookDetail_Model::DetailData &record, int kind,
                         const QString &phone);
// Whether "查看真实号码" is offered under phone protection.
bool realNumberRight(const CustomerViewer &viewer);
// Whether follow-ups and viewings may be added: not dealt, not in a pool.
bool addAllowed(const CustomerBookDetail_Model::DetailData &record);

} // namespace customerrights
