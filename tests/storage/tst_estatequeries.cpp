/*
 * Checks how estates are searched, paged, indexed and turned into a building tree, and how houses
 * are counted per building, by writing rows through the table classes and reading them back. Qt
 * Test runs init and cleanup around each data row, so the two databases are created and closed for
 * each case. The "_data" slots supply inputs and expected ids, and the slot of the same name
 * inserts the fixture and compares. The signed-in user and company are process-wide globals that
 * have to be set before a query is made, and one test clears the user on purpose.
 */
#include "TestSupport.h"
#include "core/AppGlobals.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// Price is a QVariant so that a row can hold a whole number or a fraction, such as 120 or 85.5.
// The defaults put an estate in one district and area, so a test that filters by place has to
// override both.
CommunityRecord estate(int id, const QString &name, const QString &pinyin = QString(), const QVariant &price = 0,
                       const QString &district = QStringLiteral("城关区"), const QString &area = QStringLiteral("东岗"))
{
    return {{"id", id},          {"name", name},       {"pinyin", pinyin},         {"price", price},
            {"districtname", district}, {"areaname", area}, {"lasttime", "2020/01/01 00:00:00"}};
}

// Keeps the order of the records, so comparing with an expected list checks the sorting as well as
// the selection. A record without an id shows up as 0.
QList<int> ids(const QList<CommunityRecord> &records)
{
    QList<int> list;
    for (const CommunityRecord &record : records)
        list << record.value("id").toInt();
    return list;
}

// Asks SQLite how it would run the statement, without running it. The values are bound by
// position, so they must come in the order of the placeholders. A statement that fails to prepare
// or execute yields an empty string, which then fails the caller's contains() check.
QString plan(const QString &statement, const QVariantList &values)
{
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    query.prepare(QStringLiteral("explain query plan ") + statement);
    for (const QVariant &value : values)
        query.addBindValue(value);
    query.exec();
    QStringList steps;
    // Column 3 of an "explain query plan" row is the readable detail, which names the index in
    // use.
    while (query.next())
        steps << query.value(3).toString();
    return steps.join(QLatin1Char('|'));
}

// In the counts below, types 0 is a sale and 1 a lease. The parameters are the fields that decide
// whether a listing is counted; name and time are filler.
QVariantMap listing(int id, int estateId, const QString &building, int types, int status, int storeId, int stype)
{
    return {{"id", id},           {"mycommunityid", estateId}, {"buildingNo", building}, {"types", types},
            {"housestatus", status}, {"storeid", storeId},   {"stype", stype},           {"name", "x"},
            {"lasttime", "2020/01/01 00:00:00"}};
}

} // namespace

class TestEstateQueries : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void conditions_data();
    void conditions();
    void paging_data();
    void paging();
    void columnsAndUnknownColumn();
    void noSignedInUser();
    void indexesServeDistrictAndPrice();
    void indexesAddedToOlderTable();
    void buildingTree();
    void buildingCounts_data();
    void buildingCounts();

private:
    // Held by pointer so that cleanup can destroy it at a chosen moment, after the databases are
    // closed, and init can build a new one.
    std::unique_ptr<TempAppRoot> m_root;
};

void TestEstateQueries::init()
{
    m_root = std::make_unique<TempAppRoot>();
    // The globals outlive a test, and noSignedInUser leaves userKey empty, so both are set again
    // for each case.
    userKey = QStringLiteral("13800000000");
    companyIdText = QStringLiteral("12");
    QVERIFY(BaseSqlObject().createDB(CompanyDB));
    QVERIFY(BaseSqlObject().createDB(UserDB));
}

void TestEstateQueries::cleanup()
{
    // Reverse order of init: the databases are closed while the root still exists.
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_root.reset();
}

void TestEstateQueries::conditions_data()
{
    QTest::addColumn<CommunitySearchParam>("param");
    QTest::addColumn<QList<int>>("expected");

    // The two extra fields hold text that would change or break the statement if it were pasted
    // in. Getting all six estates shows that they take no part in the condition.
    CommunitySearchParam all;
    all.extra1 = QStringLiteral("x' or 1=1 --");
    all.extra2 = QStringLiteral("anything");
    QTest::newRow("nothing set, extras ignored") << all << QList<int>{6, 5, 4, 3, 2, 1};

    CommunitySearchParam apostrophe;
    apostrophe.keyWord = QStringLiteral("O'Neil");
    QTest::newRow("apostrophe in keyword") << apostrophe << QList<int>{1};

    // The letters must occur in this order but need not be adjacent: "wankecheng" has w before k
    // and matches, while "kw" and "kaw" have k first and do not.
    CommunitySearchParam inOrder;
    inOrder.fuzzyText = QStringLiteral("wk");
    QTest::newRow("letters in order") << inOrder << QList<int>{2};

    CommunitySearchParam upper;
    upper.fuzzyText = QStringLiteral("WK");
    QTest::newRow("letters ignore case") << upper << QList<int>{2};

    // The keyword alone would find estate 1 and the letters alone estate 2. No estate meets both,
    // so the result is empty.
    CommunitySearchParam both;
    both.fuzzyText = QStringLiteral("wk");
    both.keyWord = QStringLiteral("花园");
    QTest::newRow("keyword and in-order both hold") << both << QList<int>{};

    CommunitySearchParam district;
    district.districtName = QStringLiteral("七里河区");
    QTest::newRow("district") << district << QList<int>{5, 4};

    CommunitySearchParam area;
    area.districtName = QStringLiteral("七里河区");
    area.areaName = QStringLiteral("西站");
    QTest::newRow("district and area") << area << QList<int>{5};

    // Compared as text, "120" and "1500000" would sort below "90" and estates 3 and 6 would be
    // lost. Compared as numbers, 120, 900 and 1500000 pass, while 85.5 does not.
    CommunitySearchParam lower;
    lower.minPrice = QStringLiteral("90");
    QTest::newRow("lower bound is numeric") << lower << QList<int>{6, 4, 3};

    // 85.5 falls just under the lower bound and 1500000 above the upper one, which leaves 120 and
    // 900.
    CommunitySearchParam range;
    range.minPrice = QStringLiteral("86");
    range.maxPrice = QStringLiteral("1000000");
    QTest::newRow("range with exponent price") << range << QList<int>{4, 3};

    // A bound that is not a number counts as 0 and is inclusive, so even estate 1 with price 0
    // stays in the result.
    CommunitySearchParam word;
    word.minPrice = QStringLiteral("便宜");
    QTest::newRow("price word bounds at 0") << word << QList<int>{6, 5, 4, 3, 2, 1};
}

void TestEstateQueries::conditions()
{
    QFETCH(CommunitySearchParam, param);
    QFETCH(QList<int>, expected);
    CommunityMessage_DataSqlTable table;
    table.insertCommunities({estate(1, "O'Neil 花园", "oneil"), estate(2, "万科城", "wankecheng", 10),
                             estate(3, "甲", "jia", 120), estate(4, "乙", "kw", 900, "七里河区", "西湖"),
                             estate(5, "丙", "kaw", 85.5, "七里河区", "西站"), estate(6, "丁", "", 1500000)});
    // Page 0 and size 0 switch paging off. The list and the count must agree for the same
    // parameters, because both have to apply the same condition.
    QCOMPARE(ids(table.getCommunityList(param, 0, 0, {"id"})), expected);
    QCOMPARE(table.getCommunityCount(param), expected.size());
}

void TestEstateQueries::paging_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("expected");
    // The 23 matches run from 123 down to 101. Page 3 of size 5 skips 10 rows and starts at 113;
    // page 5 skips 20 and finds three left; page 6 would skip 25 and is empty.
    QTest::newRow("page 3 of 5") << 3 << 5 << QList<int>{113, 112, 111, 110, 109};
    QTest::newRow("page 5 holds 3") << 5 << 5 << QList<int>{103, 102, 101};
    QTest::newRow("page 6 empty") << 6 << 5 << QList<int>{};
    QList<int> all;
    for (int id = 123; id >= 101; --id)
        all << id;
    QTest::newRow("page 0 reads all") << 0 << 5 << all;
    QTest::newRow("size 0 reads all") << 2 << 0 << all;
}

void TestEstateQueries::paging()
{
    QFETCH(int, page);
    QFETCH(int, size);
    QFETCH(QList<int>, expected);
    CommunityMessage_DataSqlTable table;
    QList<CommunityRecord> records;
    for (int id = 101; id <= 123; ++id)
        records << estate(id, QStringLiteral("园%1").arg(id));
    // Its name lacks the keyword. With the highest id it would come first if the filter were not
    // applied before the page is cut, shifting the expected ids by one.
    records << estate(200, "别处");
    table.insertCommunities(records);
    CommunitySearchParam param;
    param.keyWord = QStringLiteral("园");
    QCOMPARE(ids(table.getCommunityList(param, page, size, {"id"})), expected);
    // The count ignores page and size, so it is 23 even for the empty page.
    QCOMPARE(table.getCommunityCount(param), 23);
}

void TestEstateQueries::columnsAndUnknownColumn()
{
    CommunityMessage_DataSqlTable table;
    table.insertCommunities({estate(7, "七号院", "qhy", 5000)});
    const QList<CommunityRecord> onlyId = table.getCommunityList(CommunitySearchParam(), 1, 20, {"id"});
    QCOMPARE(onlyId.size(), 1);
    QCOMPARE(onlyId.first().size(), 19);   // id and the eighteen scrambled keys
    // A column that was not asked for reads as an empty text, although the stored row has a
    // district.
    QCOMPARE(onlyId.first().value("districtname").toString(), QString());
    const QList<CommunityRecord> named = table.getCommunityList(CommunitySearchParam(), 1, 20, {"name", "districtname", "price"});
    QCOMPARE(named.first().value("districtname").toString(), QStringLiteral("城关区"));
    QCOMPARE(named.first().value("price").toString(), QStringLiteral("5000"));
    // One unknown column name makes the whole list empty, even though "id" next to it is valid.
    QVERIFY(table.getCommunityList(CommunitySearchParam(), 1, 20, {"id", "name from community; --"}).isEmpty());
    // An empty column list means the full row, here 29 entries.
    QCOMPARE(table.getCommunityList(CommunitySearchParam(), 0, 0, {}).first().size(), 29);
}

void TestEstateQueries::noSignedInUser()
{
    CommunityMessage_DataSqlTable table;
    table.insertCommunities({estate(7, "七号院")});
    // The user is cleared after the insert, so the zero below comes from the missing user and not
    // from an empty table.
    userKey.clear();
    QCOMPARE(table.getCommunityCount(CommunitySearchParam()), 0);
    QVERIFY(table.getCommunityList(CommunitySearchParam(), 1, 5, {}).isEmpty());
}

void TestEstateQueries::indexesServeDistrictAndPrice()
{
    CommunityMessage_DataSqlTable table;
    CommunitySearchParam district;
    district.districtName = QStringLiteral("城关区");
    SqlCondition where = table.getSearchCondition(district);
    // Ordering by id with a small limit can tempt the planner to walk the rows by id and filter as
    // it goes. The plan must still name the district index.
    QVERIFY2(plan("select id from community where " + where.text + " order by id desc limit 5", where.values)
                 .contains("community_district"),
             "district test by index");
    CommunitySearchParam area;
    area.areaName = QStringLiteral("东岗");
    where = table.getSearchCondition(area);
    QVERIFY(plan("select id from community where " + where.text + " order by id desc", where.values).contains("community_area"));
    CommunitySearchParam price;
    price.minPrice = QStringLiteral("9000");
    price.maxPrice = QStringLiteral("9100");
    where = table.getSearchCondition(price);
    QVERIFY(plan("select count(*) from community where " + where.text, where.values).contains("community_price"));
}

void TestEstateQueries::indexesAddedToOlderTable()
{
    {
        // A file of an older version: the table without its indexes.
        CommunityMessage_DataSqlTable made;
        // The drops must succeed, which also proves that the three indexes existed at this point.
        QSqlQuery query(BaseSqlObject::database(CompanyDB));
        for (const char *name : {"community_district", "community_area", "community_price"})
            QVERIFY(query.exec(QStringLiteral("drop index %1").arg(name)));
    }
    // Constructing the table object again has to bring the indexes back, with the table already
    // there.
    CommunityMessage_DataSqlTable table;
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    // The name pattern leaves out indexes that SQLite creates by itself, whose names start with
    // "sqlite_". Sorting by name gives the comparison a fixed order.
    QVERIFY(query.exec("select name from sqlite_master where type='index' and tbl_name='community' and name like 'community%' order by name"));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    QCOMPARE(names, QStringList({"community_area", "community_district", "community_price"}));
}

void TestEstateQueries::buildingTree()
{
    CommunityMessage_DataSqlTable table;
    // An empty record gives an empty text, not an empty JSON object.
    QCOMPARE(table.getBuildingTree(CommunityRecord()), QString());
    const CommunityRecord record{{"id", 9}, {"name", "阳'光"}, {"lng", "103.8"}, {"lat", ""},
                                 {"building", R"([{"id":3,"name":"1栋","unit":3},"junk",{"name":"2栋"}])"}};
    const QJsonObject tree = QJsonDocument::fromJson(table.getBuildingTree(record).toUtf8()).object();
    QCOMPARE(tree.value("id").toInt(), 9);
    QCOMPARE(tree.value("name").toString(), QStringLiteral("阳'光"));
    const QJsonArray children = tree.value("children").toArray();
    // Of the three stored entries, "junk" is not an object and is dropped.
    QCOMPARE(children.size(), 2);
    // The unit is stored as the number 3 but must come out as text. toString() on a JSON number
    // would return an empty string, so this check tells the two apart.
    QCOMPARE(children.at(0).toObject().value("unit").toString(), QStringLiteral("3"));
    QCOMPARE(children.at(1).toObject().value("id").toInt(), 0);
    const CommunityRecord empty{{"id", 9}, {"building", "[]"}};
    // An estate without buildings still carries a children array, so a reader can loop over it
    // without testing for its presence.
    QVERIFY(QJsonDocument::fromJson(table.getBuildingTree(empty).toUtf8()).object().value("children").isArray());
}

void TestEstateQueries::buildingCounts_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QString>("building");
    QTest::addColumn<int>("sale");
    QTest::addColumn<int>("lease");
    // Store 7: the viewer's. Store 8: another store (shared or private).
    QTest::newRow("manager, apostrophe") << true << "O'1栋" << 3 << 1;
    // Listings 1, 2 and 3 are the sales of this building in estate 40, and a manager sees all
    // three. An agent of store 7 sees listing 1 of the own store and listing 2 of store 8 with
    // stype 0, but not listing 3, where stype is 1.
    QTest::newRow("agent of store 7, apostrophe") << false << "O'1栋" << 2 << 1;
    QTest::newRow("manager, plain building") << true << "2栋" << 1 << 0;
    QTest::newRow("agent, plain building") << false << "2栋" << 0 << 0;
    // The name is compared as a plain value, quotes included, so it matches no building.
    QTest::newRow("no such building") << true << "' or '1'='1" << 0 << 0;
}

void TestEstateQueries::buildingCounts()
{
    QFETCH(bool, manager);
    QFETCH(QString, building);
    QFETCH(int, sale);
    QFETCH(int, lease);
    UserMessage_DataSqlTable user;
    // The counts depend on the stored user: the store and the manager flag are read from this
    // JSON. The flag is inserted without quotes to be a JSON boolean.
    user.updateValue("init", QStringLiteral(R"({"userinfo":{"phone":"13800000000","storeid":7,"ismanager":%1}})")
                                 .arg(manager ? "true" : "false"));
    HouseMessage_DataSqlTable house;
    // Listing 4 is left out by its status 0 and listing 6 by its estate 41. Listing 5 is the one
    // lease.
    QVERIFY(house.insertHouses({listing(1, 40, "O'1栋", 0, 1, 7, 1), listing(2, 40, "O'1栋", 0, 1, 8, 0),
                                listing(3, 40, "O'1栋", 0, 1, 8, 1), listing(4, 40, "O'1栋", 0, 0, 7, 0),
                                listing(5, 40, "O'1栋", 1, 1, 7, 1), listing(6, 41, "O'1栋", 0, 1, 7, 0),
                                listing(7, 40, "2栋", 0, 1, 8, 1)}));
    QCOMPARE(house.countBuildingHouses(RecordId::stored(40), building, 0, true), sale);
    QCOMPARE(house.countBuildingHouses(RecordId::stored(40), building, 1, true), lease);
    // All buildings at once give the same; two buildings named alike too.
    const QHash<QString, QPair<int, int>> all = house.countHousesByBuilding(RecordId::stored(40), {building, "2栋", building}, true);
    // Naming a building twice must not double its numbers. For a name without houses, value()
    // falls back to a pair of zeros, so the check holds whether or not the hash has an entry for
    // it.
    QCOMPARE(all.value(building), qMakePair(sale, lease));
}

// Runs without a GUI application object. The moc output is included below because the Q_OBJECT
// class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestEstateQueries)
#include "tst_estatequeries.moc"
