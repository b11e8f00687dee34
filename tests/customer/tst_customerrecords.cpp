/*
 * Checks, without server or window, how JSON replies become customer records and what the rights
 * rules make of those records. Reply tests pass text through parsed() into a model and compare its
 * fields. Rights tests fill a record by hand, build a user with viewerWith() and ask
 * customerrights what he may see or do. The cases stand in data tables, so a new rule usually
 * means a new row there.
 */
#include "customer/CustomerBookDetail_Model.h"
#include "customer/CustomerBookList_Model.h"
#include "customer/CustomerDetailRights.h"
#include "customer/CustomerKinds.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// A JSON document has an object or an array at its top, so the text is wrapped under a key and
// taken out again. parsed("\"x\"") reads {"v":"x"} and returns the string x. Malformed text gives
// an undefined value and no error, so a typing slip in a test's JSON looks like an absent reply.
QJsonValue parsed(const char *text)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("{\"v\":") + text + "}");
    return doc.object().value(QStringLiteral("v"));
}

// Each item is a tuple of right id, range and the comma-separated names of its sub-rights, and is
// entered as selected. The store is an int here and areaStores stays unset; tests that need more
// change the viewer afterwards.
CustomerViewer viewerWith(bool manager, int store, const QString &phone,
                          const QList<std::tuple<int, int, QString>> &items)
{
    CustomerViewer viewer;
    viewer.manager = manager;
    viewer.storeid = RecordId::of(QString::number(store));
    viewer.phone = phone;
    for (const auto &[id, range, sons] : items) {
        UserMessage_DataSqlTable::AuthItem item;
        item.id = id;
        item.selected = true;
        item.range = range;
        item.sons = sons;
        viewer.items.insert(id, item);
    }
    return viewer;
}

using Items = QList<std::tuple<int, int, QString>>;

} // namespace

// Lets Items be a column of a data table. The alias is needed because the commas of the tuple
// would split the macro's argument, and the macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Items)

// The customer records as the server's replies fill them, the mapping of the
// category numbers, and the rules that decide what a user sees of a customer.
class TestCustomerRecords : public QObject
{
    Q_OBJECT

private slots:
    void listReplies_data();
    void listReplies();
    void detailDefaultsAndConversions();
    void payWaysSplit_data();
    void payWaysSplit();
    void categoryNumbers();
    void menuItems_data();
    void menuItems();
    void storesPastAnIntAreCompared();
    void phoneNumbers_data();
    void phoneNumbers();
    void openingRows_data();
    void openingRows();
};

// The total is taken from the reply and not counted from the rows: 41 stays 41 with no data at
// all. In the mixed row the elements 7 and "a" are no objects and are dropped, leaving the ids 5
// and 9.
void TestCustomerRecords::listReplies_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("ids");
    QTest::newRow("not an object") << "[1,2]" << 0 << QList<int>{};
    QTest::newRow("data missing") << "{\"total\":41}" << 41 << QList<int>{};
    QTest::newRow("data not an array") << "{\"total\":3,\"data\":\"x\"}" << 3 << QList<int>{};
    QTest::newRow("mixed elements") << "{\"total\":2,\"data\":[{\"id\":5},7,\"a\",{\"id\":9}]}" << 2 << QList<int>{5, 9};
}

void TestCustomerRecords::listReplies()
{
    QFETCH(QString, reply);
    // The bytes behind constData() are a temporary that lives to the end of this statement, which
    // is long enough because parsed() copies them.
    CustomerBookList_Model model(parsed(reply.toUtf8().constData()));
    QFETCH(int, total);
    QCOMPARE(model.total, total);
    QList<int> ids;
    for (const auto &row : model.dataList)
        ids << int(row.id.value());
    QTEST(ids, "ids");
}

// Tells two kinds of gap apart: a reply that is no object leaves the record at its defaults, while
// an object that lacks a field gives that field's empty value.
void TestCustomerRecords::detailDefaultsAndConversions()
{
    CustomerBookDetail_Model notObject(parsed("\"x\""));
    // The default survives only because nothing was read; the object below, which has no "sex"
    // either, gives an empty text.
    QCOMPARE(notObject.detailData.sex, QStringLiteral("男"));
    QVERIFY(!notObject.detailData.id.isValid());

    CustomerBookDetail_Model model(parsed(
        "{\"id\":\"15\",\"daikancount\":\"3\",\"age\":36,\"sike\":1,\"chengjiao\":true,\"demand\":\"text\","
        "\"matchhouse\":[{\"id\":7,\"name\":\"翠湖苑3-2-301\",\"cname\":\"x\",\"cphone\":\"1\",\"time\":\"t\"},5],"
        "\"baobei\":[{\"id\":2,\"name\":\"p\",\"cname\":\"c\",\"cphone\":\"138\",\"time\":\"2024\"}],"
        "\"tag\":[\"学区\",3]}"));
    const auto &d = model.detailData;
    QCOMPARE(d.id, RecordId::of("15"));             // numbers sent as text read as what they spell
    QCOMPARE(d.age, 36);
    QCOMPARE(d.sex, QString());     // no sex in the reply: empty
    QCOMPARE(d.daikancount, 3);
    QCOMPARE(d.sike, true);         // a flag sent as 1 is set
    QCOMPARE(d.chengjiao, true);
    // "demand" was sent as text where an object belongs, so its parts stay empty.
    QCOMPARE(d.demand.needarea, QString());
    // The 5 after the first house is no object and is skipped.
    QCOMPARE(d.matchhouse.size(), 1);
    QCOMPARE(d.matchhouse.first().name, QStringLiteral("翠湖苑3-2-301"));
    // The reply does carry a cname of "x" for this house, but it is not taken over for matched
    // houses; entries of "baobei" do keep their cphone.
    QCOMPARE(d.matchhouse.first().cname, QString());
    QCOMPARE(d.baobei.first().cphone, QStringLiteral("138"));
    QCOMPARE(d.tag, (QStringList{QStringLiteral("学区"), QStringLiteral("3")}));   // a number tag reads as its digits
}

void TestCustomerRecords::payWaysSplit_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("payWays");
    // Splitting an empty text yields one empty entry, not an empty list. Only a missing or
    // non-text value gives no entries, as the last two rows show.
    QTest::newRow("empty text") << "{\"fukuan\":\"\"}" << QStringList{QString()};
    QTest::newRow("two commas") << "{\"fukuan\":\"按揭,,全款\"}" << QStringList{"按揭", "", "全款"};
    QTest::newRow("absent") << "{}" << QStringList{};
    QTest::newRow("not a string") << "{\"fukuan\":[\"a\"]}" << QStringList{};
}

void TestCustomerRecords::payWaysSplit()
{
    QFETCH(QString, reply);
    CustomerBookDetail_Model model(parsed(reply.toUtf8().constData()));
    QTEST(model.detailData.fukuan, "payWays");
}

// The numbers run on several scales that must not be mixed up: a category gives a list type, and
// that gives the type sent to the server. Category 2 thus ends as "4" and category 3 as "6", while
// category 4 shares "3" with category 1. The detail kind is counted differently again: list type 3
// has kind 1 and list type 1 has kind 2.
void TestCustomerRecords::categoryNumbers()
{
    using namespace customerkinds;
    QCOMPARE(requestTypeOfListType(listTypeOfCategory(1)), QStringLiteral("3"));
    QCOMPARE(requestTypeOfListType(listTypeOfCategory(2)), QStringLiteral("4"));
    QCOMPARE(requestTypeOfListType(listTypeOfCategory(3)), QStringLiteral("6"));
    QCOMPARE(requestTypeOfListType(listTypeOfCategory(4)), QStringLiteral("3"));
    QCOMPARE(detailKindOfListType(3), 1);
    QCOMPARE(detailKindOfListType(1), 2);
    QCOMPARE(houseKindOfCategory(4), 1);
    QCOMPARE(addTypeOfCategory(3), 3);
    QCOMPARE(formKindOfCategory(4), 3);
    QCOMPARE(addTitleOfCategory(4), QStringLiteral("添加金融客户"));
    QCOMPARE(followTypeOfDetailKind(2), 9);
    QCOMPARE(followTypeOfDetailKind(3), 16);
}

// The viewer is in store 1 and his area holds stores 1 and 2. The rows with sike set draw on item
// 77 and the others on item 42. Range 0 reaches any store tried here, 1 his own store, 2 himself
// and 3 his area. The first entry, "操作", is there even when nothing is allowed.
void TestCustomerRecords::menuItems_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<Items>("items");
    QTest::addColumn<bool>("sike");
    QTest::addColumn<int>("ntype");
    QTest::addColumn<int>("authorStore");
    QTest::addColumn<QString>("authorPhone");
    QTest::addColumn<QStringList>("menu");
    QTest::addColumn<bool>("changeState");
    const QString me = QStringLiteral("13800000003");
    // A manager needs no items: all four actions and the state change are his, though the customer
    // belongs to store 2.
    QTest::newRow("manager, agent's customer") << true << Items{} << true << 0 << 2 << "13900000000"
                                               << QStringList{"操作", "分配他人", "转为公客", "已成交", "删除"} << true;
    // Already in a pool (ntype 1), so turning public is not offered, even within range.
    QTest::newRow("store range, same store pool") << false << Items{{42, 1, "分配,删除"}} << false << 1 << 1 << ""
                                                  << QStringList{"操作", "分配他人", "删除"} << false;
    QTest::newRow("store range, other store") << false << Items{{42, 1, "分配,删除"}} << false << 1 << 2 << ""
                                              << QStringList{"操作"} << false;
    // The two sub-rights add nothing at range 2, not even on his own customer, whereas "转为公客"
    // appears although the item does not name it.
    QTest::newRow("self range, own customer") << false << Items{{42, 2, "分配,删除"}} << false << 0 << 1 << me
                                              << QStringList{"操作", "转为公客"} << false;
    // Store 9 is neither his own nor in his area; range 0 reaches it all the same.
    QTest::newRow("pool without assign") << false << Items{{77, 0, "转为公客,修改状态"}} << true << 0 << 9 << "x"
                                         << QStringList{"操作", "转为公客"} << true;
    // The same sub-rights under item 42 open nothing once sike is set.
    QTest::newRow("private judged by 77") << false << Items{{42, 0, "分配,删除"}} << true << 0 << 1 << "x"
                                          << QStringList{"操作"} << false;
    QTest::newRow("no rights") << false << Items{} << false << 0 << 1 << "x" << QStringList{"操作"} << false;
    // The state change keeps to the item's range, as the other operations.
    QTest::newRow("state change, other store") << false << Items{{77, 1, "修改状态"}} << true << 0 << 3 << "x"
                                               << QStringList{"操作"} << false;
    // Store 2 is in the area though it is not the viewer's own; store 3 in the next row is in
    // neither, and both the entry and the state change go.
    QTest::newRow("area range, a store of the area") << false << Items{{77, 3, "删除,修改状态"}} << true << 0 << 2
                                                     << "x" << QStringList{"操作", "删除"} << true;
    QTest::newRow("area range, a store outside it") << false << Items{{77, 3, "删除,修改状态"}} << true << 0 << 3
                                                    << "x" << QStringList{"操作"} << false;
}

void TestCustomerRecords::menuItems()
{
    QFETCH(bool, manager);
    QFETCH(Items, items);
    CustomerBookDetail_Model::DetailData record;
    QFETCH(bool, sike);
    record.sike = sike;
    QFETCH(int, ntype);
    record.ntype = ntype;
    QFETCH(int, authorStore);
    record.authorstoreid = RecordId::of(QString::number(authorStore));
    QFETCH(QString, authorPhone);
    record.authorphone = authorPhone;
    CustomerViewer viewer = viewerWith(manager, 1, QStringLiteral("13800000003"), items);
    // viewerWith() does not fill the area, and the rows of range 3 depend on it.
    viewer.areaStores = {RecordId::of("1"), RecordId::of("2")};
    QTEST(customerrights::menuItems(viewer, record), "menu");
    QTEST(customerrights::changeStateShown(viewer, record), "changeState");
}

// A customer kept by a store past an int is the viewer's store customer: his
// store's range reaches it, and another store past an int is another store.
void TestCustomerRecords::storesPastAnIntAreCompared()
{
    CustomerViewer viewer = viewerWith(false, 1, QStringLiteral("13800000003"), Items{{77, 1, "删除"}});
    // Set afterwards because viewerWith() takes an int, which ends at 2147483647.
    viewer.storeid = RecordId::of("3000000000");
    // The store is sent once as a number and once as text, and both must match the viewer's.
    for (const char *store : {"3000000000", "\"3000000000\""}) {
        const CustomerBookDetail_Model own(parsed(QByteArray("{\"sike\":1,\"authorstoreid\":") + store + "}"));
        QCOMPARE(customerrights::menuItems(viewer, own.detailData), QStringList({"操作", "删除"}));
    }
    // Read with QJsonValue::toInt(), 3000000000 and 3000000001 would both become 0 and pass for
    // the same store.
    const CustomerBookDetail_Model other(parsed("{\"sike\":1,\"authorstoreid\":3000000001}"));
    QCOMPARE(customerrights::menuItems(viewer, other.detailData), QStringList({"操作"}));
}

// The customer is another agent's in every row, so only an item can uncover the number. Kind 1 is
// sale, 2 rent and 3 new house. Item 52 counts for sale and item 76 for new house, held or in a
// pool. Item 113 counts for pools alone, and its sub-right has to name the customer's kind.
void TestCustomerRecords::phoneNumbers_data()
{
    QTest::addColumn<Items>("items");
    QTest::addColumn<int>("ntype");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("shown");
    const QString full = QStringLiteral("13912345678");
    // The first three digits stay and each of the other eight becomes a star.
    const QString masked = QStringLiteral("139********");
    QTest::newRow("other agent's sale customer") << Items{} << 0 << 1 << full << masked;
    QTest::newRow("with item 52") << Items{{52, -1, ""}} << 0 << 1 << full << full;
    QTest::newRow("item 52 is for sale only") << Items{{52, -1, ""}} << 0 << 2 << full << masked;
    // With no digit beyond the third there is nothing to cover, so the text comes back unchanged.
    QTest::newRow("three digits") << Items{} << 0 << 1 << "139" << "139";
    QTest::newRow("pool rent with 租房") << Items{{113, -1, "购房,租房"}} << 2 << 2 << full << full;
    QTest::newRow("pool rent with 购房 only") << Items{{113, -1, "购房"}} << 2 << 2 << full << masked;
    QTest::newRow("new house without rights") << Items{} << 0 << 3 << full << masked;
    QTest::newRow("new house with item 76") << Items{{76, -1, ""}} << 0 << 3 << full << full;
    QTest::newRow("new-house pool with item 76") << Items{{76, -1, ""}} << 2 << 3 << full << full;
    QTest::newRow("new-house pool with 新房") << Items{{113, -1, "新房"}} << 1 << 3 << full << full;
    QTest::newRow("新房 is for pools only") << Items{{113, -1, "新房"}} << 0 << 3 << full << masked;
    QTest::newRow("item 52 is not for new house") << Items{{52, -1, ""}} << 0 << 3 << full << masked;
}

void TestCustomerRecords::phoneNumbers()
{
    QFETCH(Items, items);
    CustomerBookDetail_Model::DetailData record;
    QFETCH(int, ntype);
    record.ntype = ntype;
    QFETCH(QString, phone);
    record.phone = phone;
    record.authorphone = QStringLiteral("13900000000");
    const CustomerViewer viewer = viewerWith(false, 1, QStringLiteral("13800000003"), items);
    QFETCH(int, kind);
    QTEST(customerrights::phoneText(viewer, record, kind), "shown");
    // None of the items in the table brings the real-number right; item 111 does, as the next line
    // shows.
    QVERIFY(!customerrights::realNumberRight(viewer));
    QVERIFY(customerrights::realNumberRight(viewerWith(false, 1, QString(), {{111, -1, ""}})));
}

// For a private customer of another agent both items of the list type are needed: 38 and 39 for
// list type 0, 40 and 41 for type 1. The owner, a manager, or a customer without sike set needs
// none of them.
void TestCustomerRecords::openingRows_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<Items>("items");
    QTest::addColumn<bool>("sike");
    QTest::addColumn<QString>("authorPhone");
    QTest::addColumn<int>("listType");
    QTest::addColumn<bool>("opens");
    QTest::newRow("view item alone") << false << Items{{38, 1, ""}} << true << "x" << 0 << false;
    QTest::newRow("both items") << false << Items{{38, 1, ""}, {39, -1, ""}} << true << "x" << 0 << true;
    QTest::newRow("rent needs 40 and 41") << false << Items{{38, 1, ""}, {39, -1, ""}} << true << "x" << 1 << false;
    QTest::newRow("owner") << false << Items{} << true << "13800000003" << 0 << true;
    QTest::newRow("manager") << true << Items{} << true << "x" << 2 << true;
    QTest::newRow("not private") << false << Items{} << false << "x" << 0 << true;
}

void TestCustomerRecords::openingRows()
{
    QFETCH(bool, manager);
    QFETCH(Items, items);
    CustomerBookList_Model::ListData row;
    QFETCH(bool, sike);
    row.sike = sike;
    QFETCH(QString, authorPhone);
    row.authorphone = authorPhone;
    // The viewer's phone is the one the "owner" row gives as author, which is what makes that
    // customer his own.
    const CustomerViewer viewer = viewerWith(manager, 1, QStringLiteral("13800000003"), items);
    QFETCH(int, listType);
    QTEST(customerrights::canOpen(viewer, row, listType), "opens");
}

// Starts only a core application, so no test here may create a widget or a pixmap.
QTEST_GUILESS_MAIN(TestCustomerRecords)
#include "tst_customerrecords.moc"
