/*
 * Checks the one-row settings table basemessage_16, whose columns hold JSON lists, JSON objects,
 * comma-separated text or a number. A getter takes a row map owned by the caller, fills it from
 * the table if it is empty, and then parses its column from that map, so several getters can share
 * one read. For the data-driven test, getterTable() turns a getter name into a call, and result
 * and expectation are compared as compact JSON. The other tests write through updateValue() or
 * plain SQL to set up nested settings, a missing row, an older table and a lost connection.
 */
#include "TestSupport.h"

#include "core/AppGlobals.h"
#include "storage/BaseMessage_SqlTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
using Getter = std::function<QVariant(BaseMessage_SqlTable &, QVariantMap &)>;

// Boxes each map in a QVariantList, a type that QJsonValue::fromVariant() turns into a JSON array;
// an empty list becomes [].
QVariant listVariant(const QList<QVariantMap> &list)
{
    QVariantList out;
    for (const QVariantMap &map : list)
        out << map;
    return out;
}

// Test data can carry a name but not a call, so getters are looked up here by text. Where a getter
// needs further arguments, the entry fixes them and shows them in its name: "getRingletSet(5)"
// passes kind 5, and "(all)" and "(chosen)" pass false and true. The row map is a non-const
// reference because the getters fill it.
const QHash<QString, Getter> &getterTable()
{
    static const QHash<QString, Getter> table{
        {"getZhuangXiuList", [](BaseMessage_SqlTable &t, QVariantMap &r) { return listVariant(t.getZhuangXiuList(r)); }},
        {"getFangChanList", [](BaseMessage_SqlTable &t, QVariantMap &r) { return listVariant(t.getFangChanList(r)); }},
        {"getHouseTypeList", [](BaseMessage_SqlTable &t, QVariantMap &r) { return listVariant(t.getHouseTypeList(r)); }},
        {"getTagList", [](BaseMessage_SqlTable &t, QVariantMap &r) { return listVariant(t.getTagList(r)); }},
        {"getHuTypeList", [](BaseMessage_SqlTable &t, QVariantMap &r) { return listVariant(t.getHuTypeList(r)); }},
        {"getAreaList", [](BaseMessage_SqlTable &t, QVariantMap &r) { return listVariant(t.getAreaList(r)); }},
        {"getAllAreaList", [](BaseMessage_SqlTable &t, QVariantMap &r) { return listVariant(t.getAllAreaList(r)); }},
        {"getJobList", [](BaseMessage_SqlTable &t, QVariantMap &r) { return listVariant(t.getJobList(r)); }},
        {"getStoreList", [](BaseMessage_SqlTable &t, QVariantMap &r) { return listVariant(t.getStoreList(r)); }},
        {"getStaffList", [](BaseMessage_SqlTable &t, QVariantMap &r) { return listVariant(t.getStaffList(r)); }},
        {"getCloudArea", [](BaseMessage_SqlTable &t, QVariantMap &r) { return listVariant(t.getCloudArea(r)); }},
        {"getLeftAppList", [](BaseMessage_SqlTable &t, QVariantMap &r) { return listVariant(t.getLeftAppList(r)); }},
        {"getProperty1List", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getProperty1List(r)); }},
        {"getProperty2List", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getProperty2List(r)); }},
        {"getTrafficList", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getTrafficList(r)); }},
        {"getRentTagList", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getRentTagList(r)); }},
        {"getSaleTagList", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getSaleTagList(r)); }},
        {"getPayWayList", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getPayWayList(r)); }},
        {"getCloudDistrictList", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getCloudDistrictList(r)); }},
        {"getCloudRefreshTime", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getCloudRefreshTime(r)); }},
        {"getEleContractSet", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getEleContractSet(r)); }},
        {"getSaleContractTags", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getSaleContractTags(r)); }},
        {"getRentContractTags", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getRentContractTags(r)); }},
        {"getCustomerSaleTags", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getCustomerSaleTags(r)); }},
        {"getCustomerRentTags", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getCustomerRentTags(r)); }},
        {"getCustomerNewHouseTags", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getCustomerNewHouseTags(r)); }},
        {"getCustomerSalePayWays", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getCustomerSalePayWays(r)); }},
        {"getCustomerRentPayWays", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getCustomerRentPayWays(r)); }},
        {"getCustomerNewHousePayWays", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getCustomerNewHousePayWays(r)); }},
        {"getCustomerBaseSetItem(all)", [](BaseMessage_SqlTable &t, QVariantMap &r) { return listVariant(t.getCustomerBaseSetItem(false, r)); }},
        {"getCustomerBaseSetItem(chosen)", [](BaseMessage_SqlTable &t, QVariantMap &r) { return listVariant(t.getCustomerBaseSetItem(true, r)); }},
        {"getCustomerSetStates(0,A)", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getCustomerSetStates(0, "A", r)); }},
        {"isRingletOpen", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.isRingletOpen(r)); }},
        {"getRingletSet(5)", [](BaseMessage_SqlTable &t, QVariantMap &r) { return QVariant(t.getRingletSet(5, r)); }},
    };
    return table;
}

// Results compared as compact JSON so lists, maps and numbers print readably.
QString asJson(const QVariant &value)
{
    // The value is wrapped in a one-element array because a bare number or text cannot be built
    // into a QJsonDocument: 30 is compared as [30].
    return QString::fromUtf8(QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact));
}

QString expectedJson(const QString &json)
{
    // Wraps the expectation in the same way, then parses and prints it again. Spacing and key
    // order in the test data therefore do not matter: {"open":1,"name":"甲方"} is printed with name
    // first, just as the result is.
    const QJsonDocument doc = QJsonDocument::fromJson(QStringLiteral("[%1]").arg(json).toUtf8());
    Q_ASSERT(doc.isArray());
    return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
}

int rowCount(const QString &table)
{
    // -1 sets a failed query, such as one on a missing table, apart from the 0 of an empty table.
    QSqlQuery query(BaseSqlObject::database(UserDB));
    if (!query.exec(QStringLiteral("select count(*) from %1").arg(table)) || !query.next())
        return -1;
    return query.value(0).toInt();
}

bool execSql(const QString &statement)
{
    // Sets up states by plain SQL that the tests cannot reach through the table class, such as a
    // deleted row.
    QSqlQuery query(BaseSqlObject::database(UserDB));
    return query.exec(statement);
}
}

class TestBaseMessage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void creationMakesOneRow();
    // Qt Test pairs this with getters() by name and runs getters() once for each data row, with
    // init() and cleanup() around every run, so no stored value leaks into the next row.
    void getters_data();
    void getters();
    void rowMapIsReadOnceAndKeptWhenFilled();
    void textsRoundTrip();
    void allAreaListFlattensDistricts();
    void customerBaseSetItem_data();
    void customerBaseSetItem();
    void customerSetStates_data();
    void customerSetStates();
    void ringletSet_data();
    void ringletSet();
    void missingRow();
    void olderTableWithFewerColumns();
    void withoutConnection();

private:
    std::unique_ptr<TempAppRoot> m_root;
};

void TestBaseMessage::init()
{
    m_root = std::make_unique<TempAppRoot>();
    userKey = QStringLiteral("13800000000");
    companyIdText = QStringLiteral("7");
    QVERIFY(BaseSqlObject().createDB(UserDB));
}

void TestBaseMessage::cleanup()
{
    // The database is closed before its root is released.
    BaseSqlObject().closeDB(UserDB);
    m_root.reset();
}

void TestBaseMessage::creationMakesOneRow()
{
    // The first constructor makes the table and its row; the second finds the table and must add
    // nothing, so the count stays at 1.
    BaseMessage_SqlTable first;
    BaseMessage_SqlTable second;
    QCOMPARE(rowCount("basemessage_16"), 1);

    const QVariantMap row = second.readMessage();
    QCOMPARE(row.keys().size(), BaseMessage_SqlTable::columnNames().size());
    QCOMPARE(row.value("id").toInt(), 1);
    QCOMPARE(row.value("cloudrefreshtime").toInt(), 0);
    // Text columns start as empty texts, not NULL.
    QVERIFY(!row.value("zhuangxiu").isNull());
    QCOMPARE(row.value("ringletbaseset").toString(), QString(""));

    // Compares the declared columns with columnNames(), order included, so the two lists cannot
    // drift apart. The type checks go by position: a column added before index 15 shifts both of
    // them.
    QList<QVariantMap> declared = first.getTableColumns(UserDB, "basemessage_16");
    QStringList names;
    for (const QVariantMap &column : declared)
        names << column.value("key").toString();
    QCOMPARE(names, BaseMessage_SqlTable::columnNames());
    QCOMPARE(declared.at(15).value("type").toString().toLower(), QString("int"));
    QCOMPARE(declared.at(16).value("type").toString().toLower(), QString("varchar"));
}

void TestBaseMessage::getters_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");   // invalid: the freshly created row
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QString>("expected");  // JSON of the result

    // An invalid QVariant tells getters() to skip the write, so the getter sees the row just as
    // the constructor left it.
    const QVariant fresh;
    // Getters that return a list of maps. Each of the 11 gets the same six cases, which makes 66
    // data rows.
    const struct { const char *getter, *column; } mapLists[] = {
        {"getZhuangXiuList", "zhuangxiu"}, {"getFangChanList", "fangchan"}, {"getHouseTypeList", "housetype"},
        {"getTagList", "tag"}, {"getHuTypeList", "hutype"}, {"getAreaList", "area"}, {"getJobList", "job"},
        {"getStoreList", "storelist"}, {"getStaffList", "stafflist"}, {"getCloudArea", "cloudarea"},
        {"getLeftAppList", "leftapp"},
    };
    for (const auto &g : mapLists) {
        // The tag joins getter and case, as in "getTagList/fresh", so a failure names both.
        auto row = [&](const char *what, const QVariant &stored, const char *expected) {
            QTest::addRow("%s/%s", g.getter, what) << g.column << stored << g.getter << expected;
        };
        row("fresh", fresh, "[]");
        row("filled", QString(R"([{"id":1,"name":"精装"},{"id":2,"name":"简装"}])"),
            R"([{"id":1,"name":"精装"},{"id":2,"name":"简装"}])");
        row("object", QString(R"({"id":1})"), "[]");
        row("not json", QString("精装,简装"), "[]");
        // Only direct objects survive: 1, "x" and [2] are dropped, and the nested list is not
        // unpacked.
        row("non-objects dropped", QString(R"([1,"x",[2],{"id":3}])"), R"([{"id":3}])");
        // A number in a text column is no JSON array, so the answer is an empty list and not an
        // error.
        row("number", 42, "[]");
    }

    // Getters that split plain text at commas and return the parts as they are.
    const struct { const char *getter, *column; } splits[] = {
        {"getProperty1List", "property1"}, {"getProperty2List", "property2"}, {"getTrafficList", "traffic"},
        {"getRentTagList", "renttag"}, {"getSaleTagList", "saletag"}, {"getPayWayList", "payway"},
        {"getCloudDistrictList", "clouddistrict"},
    };
    for (const auto &g : splits) {
        auto row = [&](const char *what, const QVariant &stored, const char *expected) {
            QTest::addRow("%s/%s", g.getter, what) << g.column << stored << g.getter << expected;
        };
        // Splitting an empty text gives one empty part, so a fresh column yields [""] and not [].
        // Callers must expect that single empty entry.
        row("fresh", fresh, R"([""])");
        row("filled", QString("住宅,商铺"), R"(["住宅","商铺"])");
        // Four commas make five parts, the first, third and last of them empty. Nothing is
        // dropped, so positions are kept.
        row("empty parts kept", QString(",a,,b,"), R"(["","a","","b",""])");
        // Parts that differ only in case stay two entries.
        row("case kept", QString("A,a"), R"(["A","a"])");
        row("number", 5, R"(["5"])");
    }

    auto add = [](const char *name, const char *column, const QVariant &stored, const char *getter, const char *expected) {
        QTest::newRow(name) << column << stored << getter << expected;
    };
    add("getCloudRefreshTime/fresh", "cloudrefreshtime", fresh, "getCloudRefreshTime", "0");
    add("getCloudRefreshTime/filled", "cloudrefreshtime", 30, "getCloudRefreshTime", "30");
    add("getCloudRefreshTime/digits as text", "cloudrefreshtime", QString("45"), "getCloudRefreshTime", "45");
    // Text that is not a number reads as 0, so a caller cannot tell it from a stored 0. Digits
    // held as text, like "45" above, still count as a number.
    add("getCloudRefreshTime/not a number", "cloudrefreshtime", QString("half an hour"), "getCloudRefreshTime", "0");
    add("getCloudRefreshTime/json", "cloudrefreshtime", QString("[30]"), "getCloudRefreshTime", "0");

    add("getEleContractSet/fresh", "elecontractset", fresh, "getEleContractSet", "{}");
    add("getEleContractSet/filled", "elecontractset", QString(R"({"open":1,"name":"甲方"})"), "getEleContractSet",
        R"({"open":1,"name":"甲方"})");
    // The getter answers with an object or an empty map; a JSON array is not turned into one.
    add("getEleContractSet/array", "elecontractset", QString("[1,2]"), "getEleContractSet", "{}");
    add("getEleContractSet/not json", "elecontractset", QString("{open"), "getEleContractSet", "{}");

    for (const char *getter : {"getSaleContractTags", "getRentContractTags"}) {
        // The QByteArray makes this a comparison of text; == on two const char pointers would
        // compare addresses.
        const char *column = QByteArray(getter) == "getSaleContractTags" ? "salecontractset" : "rentcontractset";
        auto row = [&](const char *what, const QVariant &stored, const char *expected) {
            QTest::addRow("%s/%s", getter, what) << column << stored << getter << expected;
        };
        row("fresh", fresh, R"([""])");
        // Here the tags are one comma text inside an object, split like the plain columns: three
        // commas give four parts, the last two empty.
        row("filled", QString(R"({"tags":"满五,唯一,,"})"), R"(["满五","唯一","",""])");
        row("number", QString(R"({"tags":7})"), R"(["7"])");
        // A JSON array under tags is not read as a list. It counts as empty text, which splits
        // into one empty part.
        row("tags an array", QString(R"({"tags":["满五"]})"), R"([""])");
        row("not json", QString("满五,唯一"), R"([""])");
    }

    // These expect a real JSON array under the key, the reverse of the contract tags above. Tags
    // and payment ways of one customer kind lie in the same column, so two getters read one object
    // under different keys.
    const struct { const char *getter, *column, *key; } customerLists[] = {
        {"getCustomerSaleTags", "customersaleset", "tags"},
        {"getCustomerRentTags", "customerrentset", "tags"},
        {"getCustomerNewHouseTags", "customernewhouseset", "tags"},
        {"getCustomerSalePayWays", "customersaleset", "fukuan"},
        {"getCustomerRentPayWays", "customerrentset", "fukuan"},
        {"getCustomerNewHousePayWays", "customernewhouseset", "fukuan"},
    };
    for (const auto &g : customerLists) {
        auto row = [&](const char *what, const QString &value, const char *expected) {
            // A null text stands for the fresh row; otherwise %1 in the value is replaced by the
            // key. The "not json" case is just "%1" and so stores the bare word tags or fukuan.
            const QVariant stored = value.isNull() ? QVariant() : QVariant(value.arg(g.key));
            QTest::addRow("%s/%s", g.getter, what) << g.column << stored << g.getter << expected;
        };
        row("fresh", QString(), "[]");
        // Of eight elements four remain: texts are kept and numbers become text, while the empty
        // text, the object, the nested list and null are dropped.
        row("filled", R"({"%1":["急售","",3,1.5,{"a":1},["b"],null,"学区"]})", R"(["急售","3","1.5","学区"])");
        row("text not array", R"({"%1":"急售,学区"})", "[]");
        row("array column", R"([{"%1":["急售"]}])", "[]");
        row("not json", "%1", "[]");
    }

    add("getCustomerBaseSetItem(all)/fresh", "customerbaseset", fresh, "getCustomerBaseSetItem(all)", "[]");
    add("getCustomerBaseSetItem(chosen)/fresh", "customerbaseset", fresh, "getCustomerBaseSetItem(chosen)", "[]");
    add("getCustomerSetStates/fresh", "customersaleset", fresh, "getCustomerSetStates(0,A)", R"("A")");
    // A state that is a single object, not a list of them, is not searched, although its title
    // would match. The state passed in comes back unchanged.
    add("getCustomerSetStates/state an object", "customersaleset", QString(R"({"state":{"title":"A","lable":"x"}})"),
        "getCustomerSetStates(0,A)", R"("A")");
    add("getCustomerSetStates/not json", "customersaleset", QString("A"), "getCustomerSetStates(0,A)", R"("A")");
    add("isRingletOpen/fresh", "ringletbaseset", fresh, "isRingletOpen", "false");
    add("isRingletOpen/on", "ringletbaseset", QString(R"({"isopen":1})"), "isRingletOpen", "true");
    add("isRingletOpen/off", "ringletbaseset", QString(R"({"isopen":0})"), "isRingletOpen", "false");
    // An object under isopen does not count as on, even with a true-looking value inside.
    add("isRingletOpen/object", "ringletbaseset", QString(R"({"isopen":{"on":1}})"), "isRingletOpen", "false");
    add("isRingletOpen/not json", "ringletbaseset", QString("isopen"), "isRingletOpen", "false");
    add("getRingletSet/fresh", "ringletbaseset", fresh, "getRingletSet(5)", "false");
    // Kind 5 looks for a switch below clientbook; with text in that place there is no level to go
    // down to, and the answer is false.
    add("getRingletSet/level not an object", "ringletbaseset", QString(R"({"clientbook":"ershoufang"})"),
        "getRingletSet(5)", "false");
    add("getAllAreaList/fresh", "area", fresh, "getAllAreaList", "[]");
    add("getAllAreaList/not json", "area", QString("西湖区"), "getAllAreaList", "[]");
}

void TestBaseMessage::getters()
{
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(QString, getter);
    QFETCH(QString, expected);

    BaseMessage_SqlTable table;
    if (stored.isValid())
        QVERIFY(table.updateValue(column, stored));
    QVariantMap row;
    // An unknown name would give an empty std::function, and calling that throws, so a misspelt
    // getter name has to fail here first.
    QVERIFY(getterTable().contains(getter));
    QCOMPARE(asJson(getterTable().value(getter)(table, row)), expectedJson(expected));
    // The map started out empty, so this shows that the getter loaded the row into the caller's
    // map, even where its own column held nothing useful.
    QVERIFY(!row.isEmpty());
}

void TestBaseMessage::rowMapIsReadOnceAndKeptWhenFilled()
{
    BaseMessage_SqlTable table;
    QVERIFY(table.updateValue("property1", "住宅,商铺"));
    QVERIFY(table.updateValue("traffic", "地铁"));

    QVariantMap row;
    QCOMPARE(table.getProperty1List(row), QStringList({"住宅", "商铺"}));
    // The first getter loads the complete row and not just property1, which is what lets the next
    // getter do without a read.
    QCOMPARE(row, table.readMessage());

    // Later writes do not reach a caller that holds the row already.
    QVERIFY(table.updateValue("traffic", "公交"));
    QCOMPARE(table.getTrafficList(row), QStringList{"地铁"});

    // A filled map is used as it is, even without the column asked for.
    QVariantMap partial{{"payway", "月付,季付"}};
    QCOMPARE(table.getPayWayList(partial), QStringList({"月付", "季付"}));
    // The missing column counts as empty text, hence the one empty part. The size check below
    // shows that the partial map was not topped up from the table.
    QCOMPARE(table.getTrafficList(partial), QStringList{""});
    QCOMPARE(partial.size(), 1);
}

void TestBaseMessage::textsRoundTrip()
{
    // Quotes, a comma and an SQL fragment in one name: the text must reach the column as a value
    // and never as part of a statement. The row count at the end shows that the table survived.
    const QString awkward = QStringLiteral("O'Brien \"大\" 店, 二号; drop table basemessage_16; --");
    QVariantMap store{{"id", 9}, {"name", awkward}};
    BaseMessage_SqlTable table;
    QVERIFY(table.updateValue("storelist", table.mapVectorToJson({store})));
    QVERIFY(table.updateValue("saletag", "满五'唯一,\"学区\",近地铁"));

    QVariantMap row;
    const QList<QVariantMap> stores = table.getStoreList(row);
    QCOMPARE(stores.size(), 1);
    QCOMPARE(stores.first().value("name").toString(), awkward);
    // Commas separate here whatever surrounds them, and the quote characters stay part of their
    // entries.
    QCOMPARE(table.getSaleTagList(row), QStringList({"满五'唯一", "\"学区\"", "近地铁"}));
    QCOMPARE(rowCount("basemessage_16"), 1);
}

void TestBaseMessage::allAreaListFlattensDistricts()
{
    BaseMessage_SqlTable table;
    // Each district tests one shape: 12 has a list with a stray number in it, 13 has no list, 14
    // has its list as JSON text, and 15 is a plain case after them.
    const QString districts = QStringLiteral(R"([
        {"id":"12","name":"西湖区","lng":120.1,"lat":"30.2","area":[
            {"id":101,"name":"文三路","area_id":999},
            5,
            {"id":102,"name":"黄龙"}]},
        {"id":13,"name":"上城区","lng":"120.2","lat":"30.3"},
        {"id":14,"name":"滨江区","area":"[{\"id\":103}]"},
        {"id":15,"name":"拱墅区","lng":"120.3","lat":"30.4","area":[{"id":104,"name":"大关"}]}
    ])");
    QVERIFY(table.updateValue("area", districts));

    QVariantMap row;
    // The areas come out in district order: two from 12, none from 13, one from 14 and one from
    // 15, four in all.
    const QList<QVariantMap> areas = table.getAllAreaList(row);
    // An area list written as its JSON text is read as the list.
    QCOMPARE(areas.size(), 4);
    QCOMPARE(areas.at(0).value("name").toString(), QString("文三路"));
    // The district's id replaces the value 999 that the area carried under the same key.
    QCOMPARE(areas.at(0).value("area_id"), QVariant(12));
    QCOMPARE(areas.at(0).value("area_name"), QVariant("西湖区"));
    QCOMPARE(areas.at(0).value("area_lng"), QVariant("120.1"));
    QCOMPARE(areas.at(0).value("area_lat"), QVariant("30.2"));
    QCOMPARE(areas.at(1).value("name").toString(), QString("黄龙"));
    QCOMPARE(areas.at(2).value("id"), QVariant(103));
    QCOMPARE(areas.at(2).value("area_id"), QVariant(14));
    QCOMPARE(areas.at(3).value("name").toString(), QString("大关"));
    QCOMPARE(areas.at(3).value("area_id"), QVariant(15));
    // The same row read as districts also gives four, but these are the entries of the column
    // itself, with 13 among them.
    QCOMPARE(table.getAreaList(row).size(), 4);
}

void TestBaseMessage::customerBaseSetItem_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("onlyChosen");
    QTest::addColumn<QStringList>("names");

    // The list is itself JSON text inside the JSON object, hence the escaped quotes. The five
    // items cover choose as true, false, 1, missing and an object.
    const QString items = QStringLiteral(
        R"({"item":"[{\"name\":\"姓名\",\"choose\":true},{\"name\":\"电话\",\"choose\":false},)"
        R"({\"name\":\"预算\",\"choose\":1},{\"name\":\"来源\"},{\"name\":\"备注\",\"choose\":{\"x\":1}}]"})");
    QTest::newRow("all, in order") << items << false << QStringList{"姓名", "电话", "预算", "来源", "备注"};
    // True and 1 count as chosen; false, a missing key and an object do not, which leaves two of
    // the five.
    QTest::newRow("chosen only") << items << true << QStringList{"姓名", "预算"};
    // A list is read as the list itself or as its JSON text.
    QTest::newRow("item an array") << R"({"item":[{"name":"姓名","choose":true}]})" << false << QStringList{"姓名"};
    // Inner text that is not JSON, or an outer array in place of the object, gives no items.
    QTest::newRow("item not json") << R"({"item":"姓名"})" << false << QStringList{};
    QTest::newRow("column an array") << R"([{"item":"[]"}])" << false << QStringList{};
}

void TestBaseMessage::customerBaseSetItem()
{
    QFETCH(QString, stored);
    QFETCH(bool, onlyChosen);
    QFETCH(QStringList, names);

    BaseMessage_SqlTable table;
    QVERIFY(table.updateValue("customerbaseset", stored));
    QVariantMap row;
    QStringList got;
    for (const QVariantMap &item : table.getCustomerBaseSetItem(onlyChosen, row))
        got << item.value("name").toString();
    QCOMPARE(got, names);
}

void TestBaseMessage::customerSetStates_data()
{
    QTest::addColumn<int>("customerType");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("expected");

    // A match is shown as the label with the title in brackets: title A with label 急 gives 急(A).
    QTest::newRow("buying, labelled") << 0 << "A" << "急(A)";
    // The first B has an empty label, so the plain state is returned; the search does not go on to
    // the second B and its label 后.
    QTest::newRow("buying, first match wins") << 0 << "B" << "B";
    QTest::newRow("buying, no match") << 0 << "Z" << "Z";
    QTest::newRow("renting") << 1 << "A" << "租急(A)";
    QTest::newRow("new house") << 2 << "C" << "新(C)";
    // The title is stored as the number 3 and still matches the text "3".
    QTest::newRow("new house, numeric title") << 2 << "3" << "三(3)";
    QTest::newRow("unknown type") << 3 << "A" << "A";
    QTest::newRow("negative type") << -1 << "A" << "A";
}

void TestBaseMessage::customerSetStates()
{
    QFETCH(int, customerType);
    QFETCH(QString, state);
    QFETCH(QString, expected);

    BaseMessage_SqlTable table;
    // The bare "A" between the objects has to be stepped over on the way to B.
    QVERIFY(table.updateValue("customersaleset",
                              R"({"state":[{"title":"A","lable":"急"},"A",{"title":"B","lable":""},{"title":"B","lable":"后"}]})"));
    // Title A also exists here under another label, so reading the wrong column for a customer
    // type would show in the result.
    QVERIFY(table.updateValue("customerrentset", R"({"state":[{"title":"A","lable":"租急"}]})"));
    QVERIFY(table.updateValue("customernewhouseset", R"({"state":[{"title":"C","lable":"新"},{"title":3,"lable":"三"}]})"));

    QVariantMap row;
    QCOMPARE(table.getCustomerSetStates(customerType, state, row), expected);
    // Unknown customer kinds answer without reading the table.
    QCOMPARE(row.isEmpty(), customerType < 0 || customerType > 2);
}

void TestBaseMessage::ringletSet_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");   // the one switch turned on, keys joined by "/"

    // Each kind from 0 to 9 stands for exactly one switch, and the path gives its place in the
    // nested settings object.
    QTest::newRow("sale A") << 0 << "housebook/sale/A";
    QTest::newRow("sale B") << 1 << "housebook/sale/B";
    QTest::newRow("sale C") << 2 << "housebook/sale/C";
    QTest::newRow("sale D") << 3 << "housebook/sale/D";
    QTest::newRow("rent") << 4 << "housebook/rent/choose";
    QTest::newRow("buying customers") << 5 << "clientbook/ershoufang";
    QTest::newRow("renting customers") << 6 << "clientbook/zufang";
    QTest::newRow("new-house customers") << 7 << "clientbook/xinfang";
    QTest::newRow("sale contracts") << 8 << "hetong/ershoufang";
    QTest::newRow("rent contracts") << 9 << "hetong/zufang";
}

void TestBaseMessage::ringletSet()
{
    QFETCH(int, kind);
    QFETCH(QString, path);

    // Has to list every path used in the data rows, since settings() writes only these.
    const QStringList allPaths{"housebook/sale/A", "housebook/sale/B", "housebook/sale/C", "housebook/sale/D",
                               "housebook/rent/choose", "clientbook/ershoufang", "clientbook/zufang",
                               "clientbook/xinfang", "hetong/ershoufang", "hetong/zufang"};
    // Builds the settings with every switch present, true for the paths in "on" and false for the
    // rest, so an off answer comes from a stored false and not from a missing key.
    auto settings = [&](const QStringList &on) {
        QVariantMap root{{"isopen", false}};
        for (const QString &p : allPaths) {
            const QStringList keys = p.split('/');
            // toMap() returns a copy, so each changed level must be put back into its parent. For
            // housebook/sale/A the leaf is the sale map, which goes back into housebook and then
            // into root; for clientbook/zufang the leaf is the clientbook map and goes straight
            // into root.
            QVariantMap leaf = keys.size() == 3 ? root.value(keys[0]).toMap().value(keys[1]).toMap() : root.value(keys[0]).toMap();
            leaf.insert(keys.last(), on.contains(p));
            if (keys.size() == 3) {
                QVariantMap middle = root.value(keys[0]).toMap();
                middle.insert(keys[1], leaf);
                root.insert(keys[0], middle);
            } else {
                root.insert(keys[0], leaf);
            }
        }
        return BaseSqlObject().mapToJson(root);
    };

    BaseMessage_SqlTable table;
    QVERIFY(table.updateValue("ringletbaseset", settings({path})));
    QVariantMap row;
    // Runs from one below the known kinds to two above them. With a single switch on, only its own
    // kind may answer true, so no two kinds can share a switch.
    for (int k = -1; k <= 11; ++k)
        QCOMPARE(table.getRingletSet(k, row), k == kind);
    // The master switch is its own value.
    QCOMPARE(table.isRingletOpen(row), false);

    // Now all switches are on, so a false for an unknown kind can only come from the kind itself.
    QVERIFY(table.updateValue("ringletbaseset", settings(allPaths)));
    // Without this the getters would go on using the first settings, because a filled map is not
    // read again.
    row.clear();
    for (int k : {-1, 10, 11, 1000})
        QVERIFY2(!table.getRingletSet(k, row), qPrintable(QString::number(k)));
    QVERIFY(table.getRingletSet(kind, row));
}

void TestBaseMessage::missingRow()
{
    BaseMessage_SqlTable table;
    QVERIFY(execSql("delete from basemessage_16"));

    QVERIFY(table.readMessage().isEmpty());
    // An update that matches no row still succeeds in SQL, so true means the statement ran and not
    // that the value was stored. The count below shows that no row was added for it.
    QVERIFY(table.updateValue("zhuangxiu", "[]"));
    QCOMPARE(rowCount("basemessage_16"), 0);

    QVariantMap row;
    // Without a row, the getters answer as they do for empty columns, and the map stays empty.
    QCOMPARE(table.getPayWayList(row), QStringList{""});
    QCOMPARE(table.getCloudRefreshTime(row), 0);
    QCOMPARE(table.getCustomerSetStates(1, "B", row), QString("B"));
    QVERIFY(row.isEmpty());

    // A row that appears later is read by the next getter with an empty map.
    QVERIFY(execSql("insert into basemessage_16(id,payway) values(1,'现金')"));
    QCOMPARE(table.getPayWayList(row), QStringList{"现金"});

    // A second constructor does not add a row to an existing table.
    QVERIFY(execSql("delete from basemessage_16"));
    BaseMessage_SqlTable again;
    QCOMPARE(rowCount("basemessage_16"), 0);
}

void TestBaseMessage::olderTableWithFewerColumns()
{
    // Made before the constructor runs, which must take the table as it finds it and add no
    // columns.
    QVERIFY(execSql("create table basemessage_16(id int,zhuangxiu varchar,fangchan varchar)"));
    QVERIFY(execSql(R"(insert into basemessage_16 values(1,'[{"id":1}]','x'))"));

    BaseMessage_SqlTable table;
    const QVariantMap row = table.readMessage();
    // QVariantMap sorts its keys, so the names come in alphabetical order and not in table order.
    QCOMPARE(row.keys(), QStringList({"fangchan", "id", "zhuangxiu"}));
    QVERIFY(table.updateValue("fangchan", "y"));
    // Writing to a column the table lacks fails and is reported, whether the name is a known one
    // like hutype or made up.
    QVERIFY(!table.updateValue("hutype", "[]"));
    QVERIFY(!table.updateValue("no such column", "[]"));

    QVariantMap cache;
    QCOMPARE(table.getZhuangXiuList(cache).size(), 1);
    // Reading such a column is no error: it counts as empty, giving no maps here and one empty
    // part for the comma list.
    QVERIFY(table.getHuTypeList(cache).isEmpty());
    QCOMPARE(table.getSaleTagList(cache), QStringList{""});
}

void TestBaseMessage::withoutConnection()
{
    BaseSqlObject().closeDB(UserDB);
    // From here on the connection name is unknown, so the constructor and the calls below run
    // without a database.
    QSqlDatabase::removeDatabase(BaseSqlObject::connectionName(UserDB));

    BaseMessage_SqlTable table;
    QVERIFY(table.readMessage().isEmpty());
    QVERIFY(!table.updateValue("zhuangxiu", "[]"));
    QVariantMap row;
    QVERIFY(table.getZhuangXiuList(row).isEmpty());
    QCOMPARE(table.getCustomerSetStates(0, "A", row), QString("A"));

    // Opens the database again to look inside: the constructor that ran without a connection left
    // no table behind.
    QVERIFY(BaseSqlObject().createDB(UserDB));
    QVERIFY(!table.isHaveTable("basemessage_16", UserDB));
}

// QTEST_MAIN supplies main(). The moc include after it is needed because the Q_OBJECT class is
// declared in a .cpp file and not in a header.
QTEST_MAIN(TestBaseMessage)
#include "tst_basemessage.moc"
