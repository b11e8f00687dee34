#include "standin/customer/DemoCustomerRights.h"

#include "standin/base/DemoCompanyPrivate.h"
#include "standin/housebook/DemoHouseRoles.h"
#include "core/CustomerRights.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace standin {
namespace customerrights {

using namespace detail;

namespace {

// Right items of the customer book.
enum CustomerRight {
    SaleViewRight = 38,
    SaleDetailRight = 39,
    RentViewRight = 40,
    RentDetailRight = 41,
    NewHouseViewRight = 74,
    NewHouseDetailRight = 75,
};

struct ViewItems
{
    int view;
    int detail;
};

// Financial customers (4) are read with the sale customers.
ViewItems viewItemsOf(int category)
{
    if (category == 2)
        return {RentViewRight, RentDetailRight};
    if (category == 3)
        return {NewHouseViewRight, NewHouseDetailRight};
    return {SaleViewRight, SaleDetailRight};
}

// Whether a grant's range reaches a customer kept by store, by the rule the
// client keeps too; the area's stores are read only for an area range.
RecordIds storeIdsOf(const QList<int> &stores)
{
    RecordIds ids;
    for (const int store : stores)
        ids << RecordId::stored(store);
    return ids;
}

bool rangeCovers(const detailpages::RightGrant &grant, const QVariantMap &user, const QVariant &store)
{
    return customerrange::coversStore(grant.range, RecordId::of(user.value(QStringLiteral("storeid"))),
                                      grant.range == 3 ? storeIdsOf(areaStores(user)) : RecordIds(),
                                      RecordId::of(store));
}

customerrange::Grant grantOf(DemoConnection &connection, const QVariantMap &user, int item)
{
    const detailpages::RightGrant right = detailpages::rightOf(connection, user, item);
    customerrange::Grant grant;
    grant.selected = right.selected;
    grant.range = right.range;
    grant.sons = right.sons;
    return grant;
}

bool privateOfAnother(const QVariantMap &user, const QVariantMap &c)
{
    return c.value(QStringLiteral("sike")).toInt() == 1 && !ownCustomer(user, c);
}

} // namespace

QVariantMap customerRecord(DemoConnection &connection, int id)
{
    QSqlQuery query(connection.database());
    if (!runQuery(query, QStringLiteral("select * from customer where id = ?"), {id}) || !query.next())
        return QVariantMap();
    QVariantMap row;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i), query.value(i));
    return row;
}

bool ownCustomer(const QVariantMap &user, const QVariantMap &c)
{
    return c.value(QStringLiteral("ntype")).toInt() == 0
           && c.value(QStringLiteral("staffid")).toInt() == user.value(QStringLiteral("id")).toInt();
}

bool mayManage(DemoConnection &connection, const QVariantMap &user, const QVariantMap &c, const QString &word)
{
    customerrange::Manager manager;
    manager.manager = detailpages::isManagerUser(user);
    if (!manager.manager) {
        manager.storeId = RecordId::of(user.value(QStringLiteral("storeid")));
        manager.publicCustomers = grantOf(connection, user, customerrange::managementItem(false));
        manager.privateCustomers = grantOf(connection, user, customerrange::managementItem(true));
        if (manager.publicCustomers.range == 3 || manager.privateCustomers.range == 3)
            manager.areaStores = storeIdsOf(areaStores(user));
    }
    return customerrange::mayManage(manager, c.value(QStringLiteral("sike")).toInt() == 1,
                                    RecordId::of(c.value(QStringLiteral("storeid"))), word);
}

bool mayOpen(DemoConnection &connection, const QVariantMap &user, const QVariantMap &c)
{
    if (detailpages::isManagerUser(user) || !privateOfAnother(user, c))
        return true;
    const ViewItems items = viewItemsOf(c.value(QStringLiteral("category")).toInt());
    const detailpages::RightGrant view = detailpages::rightOf(connection, user, items.view);
    return view.selected && rangeCovers(view, user, c.value(QStringLiteral("storeid")))
           && detailpages::rightOf(connection, user, items.detail).selected;
}

QString listCondition(DemoConnection &connection, const QVariantMap &user, int category, QVariantList *values)
{
    if (detailpages::isManagerUser(user))
        return QStringLiteral("1");
    // Not private, or the user's own.
    QString condition = QStringLiteral("(c.sike <> 1 or (c.ntype = 0 and c.staffid = ?)");
    *values << user.value(QStringLiteral("id")).toInt();
    const detailpages::RightGrant view = detailpages::rightOf(connection, user, viewItemsOf(category).view);
    if (view.selected) {
        switch (view.range) {
        case 0:
            condition += QStringLiteral(" or 1");
            break;
        case 1:
            condition += QStringLiteral(" or (c.storeid > 0 and c.storeid = ?)");
            *values << user.value(QStringLiteral("storeid")).toInt();
            break;
        case 3: {
            const QList<int> stores = areaStores(user);
            if (stores.isEmpty())
                break;
            QStringList marks;
            for (int store : stores) {
                marks << QStringLiteral("?");
                *values << store;
            }
            condition += QStringLiteral(" or c.storeid in (%1)").arg(marks.join(QLatin1Char(',')));
            break;
        }
        default:
            break;
        }
    }
    return condition + QLatin1Char(')');
}

bool mayRecord(DemoConnection &connection, const QVariantMap &user, const QVariantMap &c)
{
    if (ownCustomer(user, c) || mayManage(connection, user, c, QString()))
        return true;
    return c.value(QStringLiteral("ntype")).toInt() == 0 && mayOpen(connection, user, c);
}

bool mayEdit(DemoConnection &connection, const QVariantMap &user, const QVariantMap &c)
{
    return ownCustomer(user, c) || mayManage(connection, user, c, QString());
}

} // namespace customerrights
} // namespace standin
