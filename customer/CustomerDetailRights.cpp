/*
 * Decides what the signed-in user may see and do with a customer, from two inputs: a
 * CustomerViewer snapshot and the customer's row or record. current() reads the stored user and
 * his rights, and the functions taking a viewer query that snapshot instead of the table. The menu
 * and the change of state go through mayManage, while opening a row and showing a phone test right
 * items directly.
 */
#include "CustomerDetailRights.h"

#include "core/CustomerRights.h"

CustomerViewer CustomerViewer::current()
{
    CustomerViewer viewer;
    UserMessage_DataSqlTable table;
    const UserMessage_DataSqlTable::UserMessageRow row = table.readUserMessage();
    viewer.manager = row.data.userinfo.ismanager;
    viewer.storeid = row.data.userinfo.storeid;
    viewer.phone = row.data.userinfo.phone;
    viewer.areaStores = row.data.quyustore;
    // The customer book's items of the program's fixed list of rights.
    const QList<int> rightItems{38, 39, 40, 41, 42, 52, 53, 74, 75, 76, 77, 111, 113};
    for (int right : rightItems) {
        UserMessage_DataSqlTable::AuthItem item;
        item.id = right;
        item.selected = table.getAuthSelected(right);
        // An item with no selection, no sons and a negative range stays out of the map, so
        // selected() answers false and range() -1 for it. An unselected item that still has a
        // range or sons is kept, since grantOf hands those values on.
        if (!item.selected && table.getAuthSons(right).isEmpty() && table.getAuthRange(right) < 0)
            continue;
        item.range = table.getAuthRange(right);
        item.sons = table.getAuthSons(right);
        viewer.items.insert(right, item);
    }
    return viewer;
}

namespace customerrights {

bool canOpen(const CustomerViewer &viewer, const CustomerBookList_Model::ListData &row, int listType)
{
    if (viewer.manager || !row.sike)
        return true;
    // Without the empty test, a viewer with no stored phone would match a row with no author
    // phone.
    if (!viewer.phone.isEmpty() && viewer.phone == row.authorphone)
        return true;
    // Both items of a pair are needed: a viewer with 38 but not 39 is refused. List types other
    // than 1 and 2 keep this pair.
    int view = 38, detail = 39;
    if (listType == 1) {
        view = 40;
        detail = 41;
    } else if (listType == 2) {
        view = 74;
        detail = 75;
    }
    return viewer.selected(view) && viewer.selected(detail);
}

namespace {

customerrange::Grant grantOf(const CustomerViewer &viewer, int item)
{
    customerrange::Grant grant;
    grant.selected = viewer.selected(item);
    grant.range = viewer.range(item);
    grant.sons = viewer.sons(item);
    return grant;
}

// The rule the server keeps too (core/CustomerRights.h), over the viewer.
bool mayManage(const CustomerViewer &viewer, const CustomerBookDetail_Model::DetailData &record,
               const QString &word)
{
    customerrange::Manager user;
    user.manager = viewer.manager;
    user.storeId = viewer.storeid;
    user.areaStores = viewer.areaStores;
    user.publicCustomers = grantOf(viewer, customerrange::managementItem(false));
    user.privateCustomers = grantOf(viewer, customerrange::managementItem(true));
    return customerrange::mayManage(user, record.sike, record.authorstoreid, word);
}

} // namespace

bool isOwn(const CustomerViewer &viewer, const CustomerBookDetail_Model::DetailData &record)
{
    // An empty phone on either side (a pooled customer has no agent) is nobody's.
    return !viewer.phone.isEmpty() && viewer.phone == record.authorphone;
}

QStringList menuItems(const CustomerViewer &viewer, const CustomerBookDetail_Model::DetailData &record)
{
    QStringList menu{QStringLiteral("操作")};
    // The menu shows text, but the rule is asked about word: "已成交" appears when "成交" is allowed.
    auto offer = [&](const QString &text, const QString &word) {
        if (!menu.contains(text) && mayManage(viewer, record, word))
            menu << text;
    };
    if (record.ntype != 0) {
        offer(QStringLiteral("分配他人"), QStringLiteral("分配"));
        offer(QStringLiteral("删除"), QStringLiteral("删除"));
    } else {
        offer(QStringLiteral("分配他人"), QStringLiteral("分配"));
        offer(QStringLiteral("转为公客"), QStringLiteral("转为公客"));
        offer(QStringLiteral("已成交"), QStringLiteral("成交"));
        offer(QStringLiteral("删除"), QStringLiteral("删除"));
    }
    // The owning agent needs no management right for this entry: with every offer refused, his
    // menu is "操作" and "转为公客".
    if (isOwn(viewer, record) && !menu.contains(QStringLiteral("转为公客")))
        menu << QStringLiteral("转为公客");
    return menu;
}

bool changeStateShown(const CustomerViewer &viewer, const CustomerBookDetail_Model::DetailData &record)
{
    if (record.ntype != 0)
        return false;
    // The same range as the other operations: the server refuses a change
    // of a customer outside it.
    return mayManage(viewer, record, QStringLiteral("修改状态"));
}

QString maskedPhone(const QString &phone)
{
    // Eight stars are appended whatever the length, so eleven digits starting with 139 give
    // "139********" and a longer number looks the same.
    return phone.left(3) + QStringLiteral("********");
}

QString phoneText(const CustomerViewer &viewer, const CustomerBookDetail_Model::DetailData &record, int kind)
{
    const QString &phone = record.phone;
    // Masking keeps three characters, so a number this short would appear whole with stars behind
    // it; it is returned unchanged, and an empty phone stays empty.
    if (phone.size() <= 3)
        return phone;
    if (kind == 3) {
        const bool full = viewer.manager || isOwn(viewer, record) || viewer.selected(76)
                          || (record.ntype > 0 && viewer.selected(113) && viewer.sons(113).contains(QStringLiteral("新房")));
        return full ? phone : maskedPhone(phone);
    }
    // Outside a pool the item depends on the kind: with ntype 0, a rent customer (kind 2) needs 53
    // and a sale customer 52, unless the viewer is a manager or the owning agent.
    if (record.ntype <= 0) {
        const int item = kind == 2 ? 53 : 52;
        if (viewer.manager || isOwn(viewer, record) || viewer.selected(item))
            return phone;
        return maskedPhone(phone);
    }
    // For a pooled sale or rent customer neither ownership nor items 52 and 53 count; a
    // non-manager needs item 113 with the matching word in its sons.
    if (viewer.manager)
        return phone;
    const QString word = kind == 2 ? QStringLiteral("租房") : QStringLiteral("购房");
    if (viewer.selected(113) && viewer.sons(113).contains(word))
        return phone;
    return maskedPhone(phone);
}

QString contactPhoneText(const CustomerViewer &viewer, const CustomerBookDetail_Model::DetailData &record, int kind,
                         const QString &phone)
{
    // Only the phone is swapped in the copy; ntype and authorphone stay the customer's, and the
    // rule rests on them.
    CustomerBookDetail_Model::DetailData contact = record;
    contact.phone = phone;
    return phoneText(viewer, contact, kind);
}

bool realNumberRight(const CustomerViewer &viewer)
{
    return viewer.manager || viewer.selected(111);
}

bool addAllowed(const CustomerBookDetail_Model::DetailData &record)
{
    return !record.chengjiao && record.ntype <= 0;
}

} // namespace customerrights
