/*
 * Tests the listing queries, counts, masking and map data of HouseMessage_DataSqlTable against a
 * small database rebuilt for each test row. init() stores 21 listings, three estates, a district
 * dictionary, two histories and a signed-in agent; each test then picks a viewer with setUser()
 * and compares results with ids worked out by hand from the fixture. Those expected values are
 * tied to fixtureListings(): a changed or added listing shifts counts, pages and map figures in
 * many tests at once. Values are written plain in the fixture and scrambled on insertion, so the
 * queries meet the data in its stored form.
 */
#include "TestSupport.h"

#include "core/AppGlobals.h"
#include "core/Scrambler.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using Table = HouseMessage_DataSqlTable;

// Qt Test calls init() before and cleanup() after each data row, so a test may delete or rewrite
// listings without affecting the next one. A slot named like a test with _data appended supplies
// that test's rows; it runs before init(), so rows may hold plain values only and must not read
// the database.
class TestListingQuery : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsAndCounts_data();
    void listsAndCounts();
    void conditionTexts_data();
    void conditionTexts();
    void boundsCompareAsTyped_data();
    void boundsCompareAsTyped();
    void keywords_data();
    void keywords();
    void typedValuesStayValues();
    void pagingAndSorting_data();
    void pagingAndSorting();
    void pagesAddUpToTheCount();
    void refusedColumns_data();
    void refusedColumns();
    void nobodySignedIn();
    void countFollowsChangesAfterAPageRead();
    void masking_data();
    void masking();
    void singleListing();
    void historiesMarkRows();
    void rangeCounts_data();
    void rangeCounts();
    void listingsByCondition();
    void inListOfScrambledValues();
    void mapFigures();
    void mapListings();
    void mapOnWorkerThread();
    void mapOverWideIdRange();
    void mapKeepsIdsPastAnInt();
    void mapWithoutDictionaryOrEstates();
    void mapOverviewLeavesOutTheListings_data();
    void mapOverviewLeavesOutTheListings();

private:
    // Made first in init() and released last in cleanup(), so it outlives both databases of a
    // test.
    std::unique_ptr<TempAppRoot> m_root;
};

namespace {
// The viewer unless a row says otherwise. Listings 1, 8, 10 and 21 carry this number as userphone,
// and 13 and 14 only inside weituoren, which is how the tests tell a listing's agent from a person
// with a role in it.
const QString kMe = QStringLiteral("13800000001");
const QString kAgentA = QStringLiteral("13900000002");   // store 1
const QString kAgentB = QStringLiteral("13900000003");   // store 2

// Rows carry this as an int and cast it back with Viewer(viewer), so the enum needs no
// registration as a test data type.
enum Viewer { Agent, Manager };

// Takes an array or an object, since both convert to QJsonValue. Anything else would come out as
// an empty object, because toObject() falls back to one.
QString json(const QJsonValue &value)
{
    return value.isArray() ? QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact))
                           : QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// One entry of the user's rights. The tests use range 0 for the whole company and 1 for the
// viewer's own store; sons is a comma-separated list of state names, used with items 114 and 115.
QJsonObject right(int id, bool selected, int range, const QString &sons = QString())
{
    return {{"id", id}, {"selected", selected}, {"range", range}, {"sons", sons}};
}

// With these rights an agent sees sale listings in two states, reads house numbers of private
// listings in the own store only (item 31, range 1), and reads contacts across the company (item
// 32, range 0).
QJsonArray defaultRights()
{
    return {right(114, true, 0, "有效,暂缓"), right(115, true, 0, "有效"), right(31, true, 1), right(32, true, 0)};
}

// Replaces the stored user and rights, so a test can switch viewers midway. The global userKey is
// left as it is; the phone written here is what makes somebody a listing's own agent, as the
// masking row with kAgentA shows.
void setUser(Viewer viewer, const QJsonArray &rights = defaultRights(), const QString &phone = kMe, int store = 1)
{
    UserMessage_DataSqlTable user;
    const QJsonObject info{{"ismanager", viewer == Manager}, {"storeid", store}, {"phone", phone}};
    user.updateValue("init", json(QJsonObject{{"companyid", 7}, {"userinfo", info}}));
    user.updateValue("userauth", json(QJsonArray{QJsonObject{{"content", rights}}}));
}

// Contacts are stored as an array of people, unlike the single object that role() builds for
// fields such as weituoren.
QString contacts(const QString &phone)
{
    return json(QJsonArray{QJsonObject{{"name", "业主"}, {"phone", phone}, {"level", "1"}}});
}

QString role(const QString &phone)
{
    return json(QJsonObject{{"name", "经纪人"}, {"phone", phone}, {"review", true}});
}

// The fixture: plain values over a common default, stored as the store
// keeps them.
QList<QVariantMap> fixtureListings()
{
    // The default is an ordinary listing that every agent of store 1 may see: sale, valid state,
    // not locked, not sealed, not private, company 7. An override therefore names just what makes
    // its listing special.
    const QVariantMap base{
        {"types", 0},          {"userphone", kAgentA},     {"mycommunityid", 101},  {"name", "张江花园"},
        {"buildingNo", "1号楼"}, {"roomNo", "0101"},       {"unitNo", "1"},         {"district", "浦东"},
        {"area", "张江"},        {"room", 2},              {"hall", 1},             {"huxingwei", 1},
        {"floors", 3},         {"allfloors", 6},         {"price", 100},          {"unitprice", 10000},
        {"builtuparea", 80},   {"companyid", 7},         {"sf", 0},               {"stype", 0},
        {"housestatus", 1},    {"storeid", 1},           {"storename", "一店"},    {"newstate", "有效"},
        {"createtime", "2023/06/01 09:00:00"},            {"lasttime", "2023/06/02 09:00:00"},
        {"contacts", contacts("13600000000")}};
    // Several listings come in pairs that differ in one respect: 7 and 8, or 9 and 10, by agent;
    // 15 and 16 mainly by store; 4 and 5 by stype. Listing 18 belongs to company 9 and 19 to
    // company 0. The ids run from 1 to 21 without gaps, which allBut() and the checks of
    // houseRows() rely on.
    const QList<QVariantMap> overrides{
        {{"id", 1}, {"userphone", kMe}, {"roomNo", "101"}, {"area", "陆家嘴"}, {"price", 300}, {"unitprice", 30000},
         {"builtuparea", 100}, {"floors", 5}, {"allfloors", 18}, {"room", 3}, {"hall", 2}, {"huxingwei", 2},
         {"havekeys", 1}, {"photo", "a.jpg"}, {"tags", "学区房,满五"}, {"peitao", "地铁,学校"},
         {"contacts", contacts("13700000000")}, {"createtime", "2024/01/05 10:00:00"}, {"follows", "已联系"},
         {"primaryschool", "实验小学"}, {"renovation", "精装"}, {"toward", "南"}, {"housetype", "住宅"}},
        {{"id", 2}, {"istop", 1}, {"buildingNo", "2号楼"}, {"unitprice", 20000}, {"price", 200},
         {"photo", "https://img/2.jpg"}},
        {{"id", 3}, {"types", 1}, {"area", "陆家嘴"}, {"price", 5000}, {"unitprice", 50}, {"builtuparea", 89.5}},
        {{"id", 4}, {"userphone", kAgentB}, {"storeid", 2}, {"stype", 1}, {"district", "徐汇"}, {"area", "徐家汇"},
         {"mycommunityid", 102}, {"buildingNo", "A座"}, {"storename", "二店"}, {"name", "徐汇苑"}},
        {{"id", 5}, {"userphone", kAgentB}, {"storeid", 2}, {"district", "徐汇"}, {"area", "徐家汇"},
         {"mycommunityid", 102}, {"buildingNo", "A座"}, {"storename", "二店"}, {"name", "徐汇苑"}},
        {{"id", 6}, {"newstate", "暂缓"}},
        {{"id", 7}, {"newstate", "无效"}},
        {{"id", 8}, {"userphone", kMe}, {"newstate", "无效"}},
        {{"id", 9}, {"suopan", 1}},
        {{"id", 10}, {"userphone", kMe}, {"suopan", 1}},
        {{"id", 11}, {"fengpan", 1}},
        {{"id", 12}, {"housestatus", 0}, {"fengpan", 1}},
        {{"id", 13}, {"weituoren", role(kMe)}},
        {{"id", 14}, {"types", 1}, {"weituoren", role(kMe)}},
        {{"id", 15}, {"sf", 1}, {"storeid", 2}, {"buildingNo", "3号楼"}, {"roomNo", "301"}, {"unitNo", "2"},
         {"contacts", contacts("13600000015")}},
        {{"id", 16}, {"sf", 1}, {"buildingNo", "3号楼"}, {"roomNo", "302"}, {"unitNo", "2"},
         {"contacts", contacts("13600000016")}},
        {{"id", 17}, {"hbdujia", 1}, {"contacts", contacts("13600000017")}},
        {{"id", 18}, {"companyid", 9}},
        {{"id", 19}, {"companyid", 0}},
        {{"id", 20}, {"mycommunityid", 103}, {"name", "O'Brien花园"}, {"buildingNo", "'; drop table house; --"},
         {"roomNo", "%_"}, {"tags", "%_"}},
        {{"id", 21}, {"types", 1}, {"userphone", kMe}, {"housestatus", 0}},
    };
    QList<QVariantMap> listings;
    for (const QVariantMap &override : overrides) {
        // The copy starts from the default and insert() replaces a key that is already there, so
        // an override wins over the default.
        QVariantMap listing = base;
        for (auto it = override.cbegin(); it != override.cend(); ++it)
            listing.insert(it.key(), it.value());
        listings << listing;
    }
    return listings;
}

// Stores one listing given in plain values. The keys become column names in the statement while
// the values are bound, so quotes and percent signs in the fixture, as in listing 20, arrive
// unchanged. Returns false when preparing or executing fails.
bool insertListing(const QVariantMap &plain)
{
    // Every column gets a value, as the synchronisation writes them.
    QVariantMap full = plain;
    // Columns the fixture leaves out get an empty text or 0 instead of null. In SQL a null
    // compared with 0 is not true, so a test such as suopan = 0 would drop every listing whose
    // suopan was left null.
    for (const CompanyTableColumn &column : CompanySQLConfig_DataSqltable::houseColumns()) {
        const QString key = column.value("key").toString();
        if (!full.contains(key))
            full.insert(key, column.value("type").toString() == "varchar" ? QVariant(QString("")) : QVariant(0));
    }
    const QVariantMap stored = Table::getMiWenMap(full);
    QStringList names, marks;
    QVariantList values;
    // Names, marks and values are filled in one loop so that each mark stands at the position of
    // its value.
    for (const QString &key : Table::getColumnKeys()) {
        names << key;
        marks << "?";
        values << stored.value(key);
    }
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    if (!query.prepare(QStringLiteral("insert into house(%1) values(%2)").arg(names.join(','), marks.join(','))))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

// Runs one statement on the company database with its values bound in order. A failure is reported
// only through the result, so callers wrap it in QVERIFY.
bool execCompany(const QString &statement, const QVariantList &values = {})
{
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

// Gives -1 when the query fails, which no comparison with 21 can mistake for a count. The tests
// that pass statement text as input use it to show that the table and its rows are still there.
int houseRows()
{
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    return query.exec("select count(*) from house") && query.next() ? query.value(0).toInt() : -1;
}

// Returns nothing because QVERIFY leaves the enclosing function with a plain return. A failure
// here ends this helper, and the test is marked as failed.
void createEstates()
{
    QStringList definitions;
    // The table is built from the application's own column list, so it follows that list when it
    // changes. Only id gets a constraint.
    for (const CompanyTableColumn &column : CompanySQLConfig_DataSqltable::communityColumns()) {
        const QString key = column.value("key").toString();
        definitions << key + ' ' + column.value("type").toString() + (key == "id" ? " primary key" : "");
    }
    QVERIFY(execCompany(QStringLiteral("create table community(%1)").arg(definitions.join(','))));
    // The id goes into the longitude so that a mixed-up building would show: 1011 gives
    // "121011.1", the text mapListings() expects.
    const auto building = [](int id, const QString &name) {
        return QJsonObject{{"id", id}, {"name", name}, {"lng", QString("12%1.1").arg(id)}, {"lat", "31.2"}};
    };
    // Listings are tied to buildings by name. "9号楼" has no listing and shows that an empty
    // building still appears on the map.
    const QString zhangjiang = json(QJsonArray{building(1011, "1号楼"), building(1012, "2号楼"), building(1013, "3号楼"),
                                              building(1014, "9号楼")});
    const QString xuhui = json(QJsonArray{building(1021, "A座")});
    // The building text of estate 103 cannot be parsed on purpose: the estate must still appear
    // with its listing counted, but without buildings.
    const QList<QVariantList> estates{
        {101, "张江花园", "zhangjianghuayuan", "121.6", "31.2", zhangjiang},
        {102, "徐汇苑", "xuhuiyuan", "121.4", "31.1", xuhui},
        {103, "O'Brien花园", "obrien", "121.0", "31.0", "not json"},
    };
    for (const QVariantList &e : estates) {
        // Coordinates and buildings are scrambled, while name and pinyin stay plain.
        QVERIFY(execCompany("insert into community(id, name, pinyin, lng, lat, building, othrename, address)"
                            " values(?,?,?,?,?,?,'','')",
                            {e[0], e[1], e[2], getMiWen(e[3].toString()), getMiWen(e[4].toString()), getMiWen(e[5].toString())}));
    }
}

// Fills the area dictionary that supplies the map's districts and areas, and the staff list that
// turns a publisher's name into a phone.
void setDictionary()
{
    const auto place = [](int id, const QString &name, const QJsonArray &areas = QJsonArray()) {
        QJsonObject object{{"id", id}, {"name", name}, {"lng", QString("121.%1").arg(id)}, {"lat", "31.2"},
                           {"positionborder", QString("border-%1").arg(id)}};
        // Districts have ids below 10 and always carry an "area" member, even an empty one like
        // district 3; areas have ids from 11 up and carry none.
        if (!areas.isEmpty() || id < 10)
            object.insert("area", areas);
        return object;
    };
    // Three districts with four areas between them. "空区" and "闵行" have no listings, so the map
    // must report them with zero figures and not leave them out.
    const QJsonArray districts{place(1, "浦东", {place(11, "陆家嘴"), place(12, "张江"), place(13, "空区")}),
                               place(2, "徐汇", {place(21, "徐家汇")}), place(3, "闵行")};
    BaseMessage_SqlTable dictionary;
    QVERIFY(dictionary.updateValue("area", json(districts)));
    QVERIFY(dictionary.updateValue("stafflist", json(QJsonArray{QJsonObject{{"name", "张三"}, {"phone", kAgentB}}})));
}

// Keeps the order of the page, which the paging tests compare directly. The cast to int suits the
// fixture's small ids; tests with ids above the int range read id.value() as qint64 instead.
QList<int> idsOf(const QList<Table::HouseMessageData> &houses)
{
    QList<int> ids;
    for (const Table::HouseMessageData &house : houses)
        ids << int(house.id.value());
    return ids;
}

QList<int> sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Ids a manager sees without further criteria, less the excluded ones. Listing 18 is left out
// always because it belongs to another company. allBut({}) gives 20 ids.
QList<int> allBut(const QList<int> &excluded)
{
    QList<int> ids;
    for (int id = 1; id <= 21; ++id) {
        if (id != 18 && !excluded.contains(id))
            ids << id;
    }
    return ids;
}

// Lets a table row build its criteria inside one expression. Members the function does not touch
// keep their defaults and so add no condition.
SearchParamValue criteria(const std::function<void(SearchParamValue &)> &fill)
{
    SearchParamValue param;
    fill(param);
    return param;
}

SearchParamValue keyWord(const QString &text)
{
    return criteria([&](SearchParamValue &p) { p.keyword = text; });
}

// An id that is not on the page gives a default-constructed entry, not a failure.
Table::HouseMessageData find(const QList<Table::HouseMessageData> &houses, int id)
{
    for (const Table::HouseMessageData &house : houses) {
        if (int(house.id.value()) == id)
            return house;
    }
    return Table::HouseMessageData();
}

// Text that is not a JSON array gives an empty array, as QJsonDocument::array() does.
// mapKeepsIdsPastAnInt() uses this to tell an array from an object.
QJsonArray parsedArray(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}

// Compares through toInt(), which returns 0 for numbers outside the int range, so it can find the
// fixture's ids but not the shifted ones. An absent id gives an empty object.
QJsonObject byId(const QJsonArray &array, int id)
{
    for (const QJsonValue &value : array) {
        if (value.toObject().value("id").toInt() == id)
            return value.toObject();
    }
    return QJsonObject();
}
} // namespace

// Builds the whole state afresh, including the globals, because nobodySignedIn() clears userKey.
// The tests that never call setUser() run as the agent of store 1 set at the end.
void TestListingQuery::init()
{
    m_root = std::make_unique<TempAppRoot>();
    userKey = kMe;
    companyIdText = QStringLiteral("7");
    QVERIFY(BaseSqlObject().createDB(UserDB));
    QVERIFY(BaseSqlObject().createDB(CompanyDB));
    Table table;
    QSqlDatabase company = BaseSqlObject::database(CompanyDB);
    // One transaction covers the inserts, so SQLite commits once and not for each of the 21
    // listings. This matters because init() runs for every data row.
    QVERIFY(company.transaction());
    for (const QVariantMap &listing : fixtureListings())
        QVERIFY2(insertListing(listing), qPrintable(listing.value("id").toString()));
    QVERIFY(company.commit());
    createEstates();
    setDictionary();
    HouseBookSet_SqlTable settings;
    // Listing 5 is in both histories, 2 and 9 only in the first and 6 only in the second, so each
    // combination of marks occurs. Listing 9 is locked, which also shows that a history does not
    // widen what an agent may see.
    QVERIFY(HouseBookSet_SqlTable::updateValue("readhistory", "2,5,9"));
    QVERIFY(HouseBookSet_SqlTable::updateValue("likehistory", "5,6"));
    setUser(Agent);
}

// Closes in the reverse order of init(): both connections go before the root is released.
void TestListingQuery::cleanup()
{
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_root.reset();
}

// Each row runs as one viewer with one set of rights. The first rows vary category, selector and
// the status flag with no criteria; the later ones go through row() and vary one criterion at a
// time as a manager, so that visibility rules do not hide a wrong match.
void TestListingQuery::listsAndCounts_data()
{
    QTest::addColumn<int>("viewer");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("selector");
    QTest::addColumn<bool>("statusOnly");
    QTest::addColumn<SearchParamValue>("param");
    QTest::addColumn<QList<int>>("expected");

    const SearchParamValue none;
    // Left empty, it makes the test use defaultRights(). No rights at all is written
    // json(QJsonArray{}), which gives "[]" and is therefore not empty.
    const QString standard;
    // Visibility of a plain agent of store 1: others' store-only listings,
    // states the rights do not grant, locked and sealed listings drop out.
    QTest::newRow("agent sale listings") << int(Agent) << standard << 4 << 0 << false << none
                                         << QList<int>{1, 2, 5, 6, 8, 10, 13, 15, 16, 17, 19, 20};
    // A manager gets the four listings withheld from the agent: 4 (store-only), 7 (state), 9
    // (locked) and 11 (sealed). Listing 12 stays out because category 4 asks for housestatus 1,
    // and 18 because of its company.
    QTest::newRow("manager sale listings") << int(Manager) << standard << 4 << 0 << false << none
                                           << QList<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 17, 19, 20};
    // Category 5 is category 4 without the housestatus test, which adds the pending listing 12.
    QTest::newRow("all sale listings keep pending ones")
        << int(Manager) << standard << 5 << 0 << false << none
        << QList<int>{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 19, 20};
    // Listing 13 belongs to another agent and comes in through the viewer's phone in weituoren.
    QTest::newRow("own sale listings include role people") << int(Agent) << standard << 2 << 0 << true << none
                                                           << QList<int>{1, 8, 10, 13};
    // Listing 14 names the viewer in weituoren as 13 does, but own rent listings go by userphone
    // alone. The one match, 21, is pending, so the next row loses it through the status flag.
    QTest::newRow("own rent listings: agent only") << int(Agent) << standard << 1 << 0 << false << none << QList<int>{21};
    QTest::newRow("own rent listings with status flag") << int(Agent) << standard << 1 << 0 << true << none << QList<int>{};
    QTest::newRow("rent listings always valid") << int(Agent) << standard << 3 << 0 << false << none << QList<int>{3, 14};
    QTest::newRow("all rent listings") << int(Agent) << standard << 6 << 0 << false << none << QList<int>{3, 14, 21};
    QTest::newRow("all rent listings with status flag") << int(Agent) << standard << 6 << 0 << true << none
                                                        << QList<int>{3, 14};
    // The history holds 2, 5 and 9; the agent does not get 9, which somebody else locked.
    QTest::newRow("read history") << int(Agent) << standard << 0 << 1 << false << none << QList<int>{2, 5};
    QTest::newRow("favourites") << int(Manager) << standard << 0 << 2 << false << none << QList<int>{5, 6};
    QTest::newRow("empty notice history") << int(Manager) << standard << 0 << 3 << false << none << QList<int>{};
    // Item 102 with range 1 opens locked listings of the viewer's store, so 9 joins the standard
    // result. The right does not cover sealed listings: 11 is still missing.
    QTest::newRow("locked listings of the store")
        << int(Agent)
        << json(QJsonArray{right(114, true, 0, "有效,暂缓"), right(102, true, 1)}) << 4 << 0 << false << none
        << QList<int>{1, 2, 5, 6, 8, 9, 10, 13, 15, 16, 17, 19, 20};
    // Without item 114 no state is granted, and what remains are the listings whose userphone is
    // the viewer's. Listing 13 drops out, since a role does not count here.
    QTest::newRow("no state right: own listings only") << int(Agent) << json(QJsonArray{}) << 4 << 0 << false << none
                                                       << QList<int>{1, 8, 10};

    // Category 0 and selector 0 add no condition, so sale, rent and pending listings all take
    // part. That is why rent listing 3 turns up under a lowest price of 250.
    const auto row = [&](const char *name, const SearchParamValue &param, const QList<int> &expected) {
        QTest::newRow(name) << int(Manager) << standard << 0 << 0 << false << param << expected;
    };
    row("districts", criteria([](SearchParamValue &p) { p.districtNames = "徐汇,闵行"; }), {4, 5});
    row("building number", criteria([](SearchParamValue &p) { p.buildingNumber = "2号楼"; }), {2});
    row("room number", criteria([](SearchParamValue &p) { p.roomNumber = "301"; }), {15});
    row("listing number", criteria([](SearchParamValue &p) { p.houseNumber = "7"; }), {7});
    // "7a" must match nothing. Reading it as 7, or dropping the condition, would each give a
    // different result.
    row("listing number that is no number", criteria([](SearchParamValue &p) { p.houseNumber = "7a"; }), {});
    row("owner phone", criteria([](SearchParamValue &p) { p.contactPhone = "13700000000"; }), {1});
    row("property type", criteria([](SearchParamValue &p) { p.houseTypeName = "住宅"; }), {1});
    row("rooms, halls and bathrooms", criteria([](SearchParamValue &p) {
            p.roomCount = "3";
            p.hallCount = "2";
            p.bathCount = "2";
        }),
        {1});
    row("decoration and orientation", criteria([](SearchParamValue &p) {
            p.renovationName = "精装";
            p.towardName = "南";
        }),
        {1});
    row("with keys", criteria([](SearchParamValue &p) { p.keyState = "有钥匙"; }), {1});
    row("without keys", criteria([](SearchParamValue &p) { p.keyState = "无钥匙"; }), allBut({1}));
    row("with photo", criteria([](SearchParamValue &p) { p.photoState = "有图"; }), {1, 2});
    row("without photo", criteria([](SearchParamValue &p) { p.photoState = "无图"; }), allBut({1, 2}));
    row("one facility", criteria([](SearchParamValue &p) { p.facilityName = "学校"; }), {1});
    row("one tag", criteria([](SearchParamValue &p) { p.tagName = "满五"; }), {1});
    row("company private", criteria([](SearchParamValue &p) { p.visibilityName = "公司私盘"; }), {15, 16});
    row("store public", criteria([](SearchParamValue &p) { p.visibilityName = "门店公盘"; }), {4});
    row("with follow-up", criteria([](SearchParamValue &p) { p.followState = "有跟进"; }), {1});
    row("with school", criteria([](SearchParamValue &p) { p.schoolState = "有学区"; }), {1});
    row("without school", criteria([](SearchParamValue &p) { p.schoolState = "无学区"; }), allBut({1}));
    row("lowest price", criteria([](SearchParamValue &p) { p.priceMin = "250"; }), {1, 3});
    row("highest price", criteria([](SearchParamValue &p) { p.priceMax = "150"; }), allBut({1, 2, 3}));
    // Every fixture price is above 0, so nothing is filtered out and the text "abc" does not make
    // the query fail.
    row("price bound that is no number", criteria([](SearchParamValue &p) { p.priceMin = "abc"; }), allBut({}));
    row("rent range", criteria([](SearchParamValue &p) {
            p.rentMin = "4000";
            p.rentMax = "6000";
        }),
        {3});
    row("unit price", criteria([](SearchParamValue &p) { p.unitPriceMin = "25000"; }), {1});
    row("area", criteria([](SearchParamValue &p) {
            p.areaMin = "85";
            p.areaMax = "90";
        }),
        {3});
    row("floor", criteria([](SearchParamValue &p) { p.floorMin = "4"; }), {1});
    // The same day at both ends must find 10:00 on that day, so the upper bound has to reach the
    // end of the day.
    row("created that day", criteria([](SearchParamValue &p) {
            p.publishFrom = "2024/01/05";
            p.publishTo = "2024/01/05";
        }),
        {1});
    // A state may be given as a label with the name in brackets: "标签(暂缓)" finds listing 6 just as
    // "暂缓" would.
    row("states", criteria([](SearchParamValue &p) { p.stateNames = "无效,标签(暂缓)"; }), {6, 7, 8});
    row("done roles", criteria([](SearchParamValue &p) { p.rolesDone = "已委托"; }), {13, 14});
    // Role criteria cover only listings with sf 0 and stype 0, so 4, 15 and 16 drop out for that
    // reason, and 13 and 14 because their weituoren is filled.
    row("pending roles", criteria([](SearchParamValue &p) { p.rolesPending = "待委托,待成交"; }), allBut({4, 13, 14, 15, 16}));
    row("store and staff", criteria([](SearchParamValue &p) { p.storeStaffJson = json(QJsonObject{{"store_name", "一店"}, {"staff_phone", kMe}}); }),
        {1, 8, 10, 21});
    row("publisher", criteria([](SearchParamValue &p) { p.publisherName = "张三"; }), {4, 5});
    row("publisher nobody knows", criteria([](SearchParamValue &p) { p.publisherName = "无名"; }), {});
    row("publishing store", criteria([](SearchParamValue &p) { p.publishStoreName = "二店"; }), {4, 5});
    row("estate text", criteria([](SearchParamValue &p) { p.communityName = "徐汇"; }), {4, 5});
    row("estate text with a quote", criteria([](SearchParamValue &p) { p.communityName = "O'Brien"; }), {20});
    // A percent sign is looked for as a character. Taken as a wildcard it would match every
    // estate.
    row("estate text of wildcards", criteria([](SearchParamValue &p) { p.communityName = "%"; }), {});
    row("keyword", keyWord("徐汇"), {4, 5});
    row("criteria together", criteria([](SearchParamValue &p) {
            p.districtNames = "浦东";
            p.keyState = "有钥匙";
            p.priceMin = "250";
        }),
        {1});
}

// The count is asked before and after the page is read, so it has to agree with the list both when
// computed first and when it follows a page read with the same criteria. Both id lists are sorted
// because order is tested in pagingAndSorting().
void TestListingQuery::listsAndCounts()
{
    QFETCH(int, viewer);
    QFETCH(QString, rights);
    QFETCH(int, category);
    QFETCH(int, selector);
    QFETCH(bool, statusOnly);
    QFETCH(SearchParamValue, param);
    QFETCH(QList<int>, expected);

    setUser(Viewer(viewer), rights.isEmpty() ? defaultRights() : parsedArray(rights));
    Table table;
    QCOMPARE(table.getHouseCount(category, selector, statusOnly, param), expected.size());
    const QList<Table::HouseMessageData> page =
        table.getHouseList(category, selector, statusOnly, 1, 100, param, "id", false, {"id", "istop"});
    QCOMPARE(sorted(idsOf(page)), sorted(expected));
    QCOMPARE(table.getHouseCount(category, selector, statusOnly, param), expected.size());
}

// Fixes the exact statement text, including the order of its parts. The values behind the question
// marks are not compared here; typedValuesStayValues() looks at some of them.
void TestListingQuery::conditionTexts_data()
{
    QTest::addColumn<int>("viewer");
    QTest::addColumn<int>("category");
    QTest::addColumn<SearchParamValue>("param");
    QTest::addColumn<QString>("text");

    const QString company = "(companyid = 7 or companyid = 0)";
    QTest::newRow("manager: company, then category")
        << int(Manager) << 4 << SearchParamValue() << company + " and types = 0 and housestatus = 1";
    // The two marks in newstate in(?,?) come from the two state names of item 114 in
    // defaultRights(), so changing those names changes this text.
    QTest::newRow("agent: visibility in order")
        << int(Agent) << 4 << SearchParamValue()
        << company + " and (stype = 0 or storeid = 1) and (newstate in(?,?) or userphone = ?)"
                     " and (suopan = 0 or (suopan = 1 and userphone = ?)) and (fengpan = 0) and types = 0 and housestatus = 1";
    // Six significant digits, the default when Qt turns a double into text, would give 1.23457e+06
    // here.
    QTest::newRow("seven integer digits as typed")
        << int(Manager) << 0 << criteria([](SearchParamValue &p) { p.priceMin = "1234567"; }) << company + " and price >= 1234567";
    QTest::newRow("decimal bound")
        << int(Manager) << 0 << criteria([](SearchParamValue &p) { p.areaMin = "89.50"; }) << company + " and builtuparea >= 89.5";
    // A floor bound is read as an integer, and "4.7" is none, so the bound becomes 0 and not 4.
    // The decimal row above shows that area keeps its fraction.
    QTest::newRow("integer member that is no integer")
        << int(Manager) << 0 << criteria([](SearchParamValue &p) { p.floorMin = "4.7"; }) << company + " and floors >= 0";
    QTest::newRow("end of day") << int(Manager) << 0 << criteria([](SearchParamValue &p) { p.updateTo = "2024/01/05"; })
                                << company + " and lasttime <= ?";
    // The roles are typed in one order and appear in the other: the conditions follow a fixed
    // order, not that of the input.
    QTest::newRow("done roles in order")
        << int(Manager) << 0 << criteria([](SearchParamValue &p) { p.rolesDone = "已成交,已录入"; })
        << company + " and (sf = 0 and stype = 0) and length(ifnull(lururen, '')) > 0 and length(ifnull(chengjiaoren, '')) > 0";
    QTest::newRow("store private") << int(Manager) << 0 << criteria([](SearchParamValue &p) { p.visibilityName = "门店私盘"; })
                                   << company + " and stype = 1 and sf = 1";
}

void TestListingQuery::conditionTexts()
{
    QFETCH(int, viewer);
    QFETCH(int, category);
    QFETCH(SearchParamValue, param);
    QFETCH(QString, text);
    setUser(Viewer(viewer));
    QCOMPARE(Table().getSearchWhere(param, category, 0, false).text, text);
}

// A bound is compared as typed (six integer digits and four decimals), never
// rounded first: a minimum of 123.4567 finds the listing priced exactly so,
// and 999.9999 to 999.9999 lists the one at 999.9999, not the one at 1000.
void TestListingQuery::boundsCompareAsTyped_data()
{
    QTest::addColumn<SearchParamValue>("param");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("price exactly at both bounds")
        << criteria([](SearchParamValue &p) { p.priceMin = p.priceMax = "123.4567"; }) << QList<int>{30};
    QTest::newRow("price between two close bounds")
        << criteria([](SearchParamValue &p) { p.priceMin = "123.4567"; p.priceMax = "123.4568"; }) << QList<int>{30, 31};
    QTest::newRow("price just under a round number")
        << criteria([](SearchParamValue &p) { p.priceMin = p.priceMax = "999.9999"; }) << QList<int>{32};
    QTest::newRow("minimum just under a round number")
        << criteria([](SearchParamValue &p) { p.priceMin = "999.9999"; p.priceMax = "1000"; }) << QList<int>{32, 33};
    QTest::newRow("unit price of six integer digits and four decimals")
        << criteria([](SearchParamValue &p) { p.unitPriceMin = p.unitPriceMax = "999999.9999"; }) << QList<int>{34};
    QTest::newRow("area")
        << criteria([](SearchParamValue &p) { p.areaMin = p.areaMax = "12345.6789"; }) << QList<int>{35};
    QTest::newRow("rent")
        << criteria([](SearchParamValue &p) { p.rentMin = p.rentMax = "1234.5678"; }) << QList<int>{36};
}

void TestListingQuery::boundsCompareAsTyped()
{
    QFETCH(SearchParamValue, param);
    QFETCH(QList<int>, expected);
    // The new listings are copies of listing 1 with price 300, unit price 30000 and area 100.
    // These lie outside every range tested, so only the values set below decide the result.
    // Listings 36 and 39 are rents because a rent bound looks at rent listings.
    const QVariantMap base = fixtureListings().first();
    const QList<QVariantMap> close{
        {{"id", 30}, {"price", 123.4567}},           {{"id", 31}, {"price", 123.4568}},
        {{"id", 32}, {"price", 999.9999}},           {{"id", 33}, {"price", 1000}},
        {{"id", 34}, {"unitprice", 999999.9999}},    {{"id", 37}, {"unitprice", 1000000}},
        {{"id", 35}, {"builtuparea", 12345.6789}},   {{"id", 38}, {"builtuparea", 12345.7}},
        {{"id", 36}, {"types", 1}, {"price", 1234.5678}}, {{"id", 39}, {"types", 1}, {"price", 1234.568}}};
    for (const QVariantMap &values : close) {
        QVariantMap listing = base;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            listing.insert(it.key(), it.value());
        QVERIFY(insertListing(listing));
    }
    setUser(Manager);
    Table table;
    const QList<Table::HouseMessageData> page = table.getHouseList(0, 0, false, 1, 100, param, "id", false, {"id"});
    // Here only the result is sorted, so the expected ids in the rows must be written in ascending
    // order.
    QCOMPARE(sorted(idsOf(page)), expected);
}

// A keyword is split at blanks and every word must match, though each may match a different
// column. "待处理 封盘" gives the one listing, 12, that is both pending (12, 21) and sealed (11, 12).
void TestListingQuery::keywords_data()
{
    QTest::addColumn<QString>("keyWord");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("pending") << "待处理" << QList<int>{12, 21};
    QTest::newRow("sealed") << "封盘" << QList<int>{11, 12};
    QTest::newRow("pending and sealed") << "待处理 封盘" << QList<int>{12};
    QTest::newRow("locked") << "锁盘" << QList<int>{9, 10};
    QTest::newRow("keys") << "有钥匙" << QList<int>{1};
    QTest::newRow("district") << "徐汇" << QList<int>{4, 5};
    QTest::newRow("building") << "3号楼" << QList<int>{15, 16};
    // The characters must occur in this order but may have others between them: "张园" fits 张江花园,
    // and in the same way "zjhy" fits zhangjianghuayuan. Reversed letters find nothing.
    QTest::newRow("estate by characters in order") << "张园" << allBut({4, 5, 20});
    QTest::newRow("estate by pinyin letters") << "zjhy" << allBut({4, 5, 20});
    QTest::newRow("letters out of order") << "yhjz" << QList<int>{};
    QTest::newRow("tag") << "学区房" << QList<int>{1};
    QTest::newRow("owner phone") << "13700000000" << QList<int>{1};
    // The number is listing 7's; the owner phones of 1 and 17 hold the digit.
    QTest::newRow("listing number") << "7" << QList<int>{1, 7, 17};
    QTest::newRow("total price") << "300" << QList<int>{1};
    QTest::newRow("without school keeps its column tests") << "无学区" << allBut({});
    QTest::newRow("two blanks act as one") << "浦东  有钥匙" << QList<int>{1};
    QTest::newRow("blanks only") << "   " << allBut({});
    QTest::newRow("statement text") << "'; drop table house; --" << QList<int>{};
    // Listing 20 has "%_" as its tag. Unescaped, the two signs would match any text of at least
    // one character and so nearly every listing.
    QTest::newRow("wildcards") << "%_" << QList<int>{20};
    QTest::newRow("quote in an estate name") << "O'Brien" << QList<int>{20};
}

void TestListingQuery::keywords()
{
    QFETCH(QString, keyWord);
    QFETCH(QList<int>, expected);

    setUser(Manager);
    Table table;
    // The fetched variable keyWord hides the helper of the same name, so the helper needs the
    // leading colons.
    const SearchParamValue param = ::keyWord(keyWord);
    QCOMPARE(sorted(idsOf(table.getHouseList(0, 0, false, 1, 100, param, "id", false, {"id"}))), sorted(expected));
    QCOMPARE(table.getHouseCount(0, 0, false, param), expected.size());
    QCOMPARE(houseRows(), 21);
}

// Checks from both sides that typed text is data: listing 20, whose fields look like statement
// text and wildcards, is found by exactly those values, and the built condition carries them as
// bound values only.
void TestListingQuery::typedValuesStayValues()
{
    setUser(Manager);
    Table table;
    SearchParamValue param;
    param.buildingNumber = "'; drop table house; --";
    param.roomNumber = "%_";
    QCOMPARE(idsOf(table.getHouseList(0, 0, false, 1, 100, param, "id", false, {})), QList<int>{20});
    // Typed text is bound: the statement holds no trace of it.
    const SqlCondition where = table.getSearchWhere(param, 0, 0, false);
    QVERIFY(!where.text.contains("drop"));
    // Building numbers are compared in scrambled form, so the bound value is the scrambled text
    // and not the one typed.
    QVERIFY(where.values.contains(getMiWen(param.buildingNumber)));

    param = SearchParamValue();
    param.communityName = "%_";
    param.keyword = "a%b_c d'e";
    const SqlCondition typed = table.getSearchWhere(param, 0, 0, false);
    QVERIFY(!typed.text.contains("a%b") && !typed.text.contains("d'e"));
    // In the estate text each wildcard is escaped and the whole is wrapped in percent signs: "%_"
    // becomes %\%\_%. A keyword also gets a percent sign between its characters, so "a%b_c"
    // becomes %a%\%%b%\_%c%. The word "d'e" after the blank is a value of its own.
    QVERIFY(typed.values.contains("%\\%\\_%"));
    QVERIFY(typed.values.contains("%a%\\%%b%\\_%c%"));
    QCOMPARE(table.getHouseCount(0, 0, false, param), 0);
    QCOMPARE(houseRows(), 21);

    param = SearchParamValue();
    param.updateTo = "2024/01/05";
    // A bare date as the upper bound is extended to the last second of that day. With the date
    // alone, text comparison would exclude everything written later on the day.
    QCOMPARE(table.getSearchWhere(param, 0, 0, false).values, QVariantList{"2024/01/05 23:59:59"});
}

void TestListingQuery::pagingAndSorting_data()
{
    QTest::addColumn<int>("pageIndex");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<QString>("sortColumn");
    QTest::addColumn<bool>("desc");
    QTest::addColumn<QList<int>>("expected");

    // Manager, all sale listings: 1 2 4-13 15-17 19 20; 2 is pinned.
    QTest::newRow("pinned first") << 1 << 5 << "id" << true << QList<int>{2, 20, 19, 17, 16};
    QTest::newRow("second page") << 2 << 5 << "id" << true << QList<int>{15, 13, 12, 11, 10};
    QTest::newRow("last page") << 4 << 5 << "id" << true << QList<int>{4, 1};
    QTest::newRow("beyond the last page") << 5 << 5 << "id" << true << QList<int>{};
    QTest::newRow("page 0 is the first") << 0 << 5 << "id" << true << QList<int>{2, 20, 19, 17, 16};
    QTest::newRow("page size 0") << 1 << 0 << "id" << true << QList<int>{};
    QTest::newRow("ascending") << 1 << 4 << "id" << false << QList<int>{2, 1, 4, 5};
    // Listing 2 costs 200 and 1 costs 300, yet 2 leads because it is pinned. The rest cost 100, so
    // the order among them is settled by row, newest first. Without a fixed order for ties, pages
    // could repeat or skip listings.
    QTest::newRow("by price, ties by row") << 1 << 4 << "price" << true << QList<int>{2, 1, 20, 19};
}

void TestListingQuery::pagingAndSorting()
{
    QFETCH(int, pageIndex);
    QFETCH(int, pageSize);
    QFETCH(QString, sortColumn);
    QFETCH(bool, desc);
    QFETCH(QList<int>, expected);

    setUser(Manager);
    Table table;
    QCOMPARE(idsOf(table.getHouseList(5, 0, false, pageIndex, pageSize, SearchParamValue(), sortColumn, desc, {"id"})),
             expected);
    QCOMPARE(table.getHouseCount(5, 0, false, SearchParamValue()), 17);
}

// Runs as the agent of init(). Of the agent's twelve sale listings, 5 lies in another district,
// which leaves 11, or pages of 3, 3, 3 and 2. The sort is by price, where nearly all are equal,
// and the set proves that no listing appears on two pages.
void TestListingQuery::pagesAddUpToTheCount()
{
    Table table;
    const SearchParamValue param = keyWord("浦东");
    QList<int> seen;
    for (int page = 1; page <= 4; ++page)
        seen += idsOf(table.getHouseList(5, 0, false, page, 3, param, "price", true, {"id"}));
    const int count = table.getHouseCount(5, 0, false, param);
    QCOMPARE(seen.size(), count);
    QCOMPARE(QSet<int>(seen.cbegin(), seen.cend()).size(), count);
    QCOMPARE(count, 11);
}

void TestListingQuery::refusedColumns_data()
{
    QTest::addColumn<QString>("sortColumn");
    QTest::addColumn<QStringList>("columns");

    QTest::newRow("unknown sort column") << "nosuch" << QStringList{"id"};
    QTest::newRow("sort column with statement text") << "id; drop table house" << QStringList{"id"};
    QTest::newRow("empty sort column") << "" << QStringList{"id"};
    QTest::newRow("unknown column") << "id" << QStringList{"id", "nosuch"};
    QTest::newRow("column with statement text") << "id" << QStringList{"id", "1) from house; --"};
}

// Column names cannot be bound as values, so an unknown name has to be refused before it reaches
// the statement. One bad name among good ones empties the whole result.
void TestListingQuery::refusedColumns()
{
    QFETCH(QString, sortColumn);
    QFETCH(QStringList, columns);
    Table table;
    QVERIFY(table.getHouseList(4, 0, false, 1, 20, SearchParamValue(), sortColumn, true, columns).isEmpty());
    QCOMPARE(houseRows(), 21);
}

void TestListingQuery::nobodySignedIn()
{
    // init() sets the key again before the next test.
    userKey.clear();
    Table table;
    QCOMPARE(table.getHouseCount(5, 0, false, SearchParamValue()), 0);
    QVERIFY(table.getHouseList(5, 0, false, 1, 20, SearchParamValue(), "id", true, {}).isEmpty());
    QVERIFY(!table.getHouse(RecordId::stored(1), true).id.isValid());
}

// A page read directly before the count gives the table a chance to reuse what it learned. Each
// step changes the data after such a read and expects a fresh count: 2, then 1, then 0.
void TestListingQuery::countFollowsChangesAfterAPageRead()
{
    setUser(Manager);
    Table table;
    const SearchParamValue param = keyWord("徐汇");
    QCOMPARE(table.getHouseList(0, 0, false, 1, 1, param, "id", true, {"id"}).size(), 1);
    QCOMPARE(table.getHouseCount(0, 0, false, param), 2);

    // A write on the same connection after the page read.
    table.getHouseList(0, 0, false, 1, 1, param, "id", true, {"id"});
    QVERIFY(table.deleteHouse(RecordId::stored(4)));
    QCOMPARE(table.getHouseCount(0, 0, false, param), 1);

    // A write through another connection to the same file.
    table.getHouseList(0, 0, false, 1, 1, param, "id", true, {"id"});
    {
        QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other_writer");
        other.setDatabaseName(BaseSqlObject::database(CompanyDB).databaseName());
        QVERIFY(other.open());
        QSqlQuery query(other);
        QVERIFY(query.exec("delete from house where id=5"));
        other.close();
    }
    QSqlDatabase::removeDatabase("other_writer");
    QCOMPARE(table.getHouseCount(0, 0, false, param), 0);
}

// House number and contacts are masked separately. Listing 15 belongs to store 2 and 16 to store
// 1, both private; 17 is exclusive. A hidden house number shows as empty building and room and a
// unit of "0".
void TestListingQuery::masking_data()
{
    QTest::addColumn<int>("viewer");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("buildingNo");
    QTest::addColumn<QString>("unitNo");
    QTest::addColumn<bool>("contactsShown");

    const QString standard;
    // Item 31 for the own store, item 32 for the whole company.
    QTest::newRow("private of another store") << int(Agent) << standard << kMe << 15 << "" << "0" << true;
    QTest::newRow("private of the own store") << int(Agent) << standard << kMe << 16 << "3号楼" << "2" << true;
    // Item 31 with range 0 reaches the listing of store 2, while the missing item 32 hides its
    // contacts. This is the mirror image of the first row, where the house number is hidden and
    // the contacts are shown.
    QTest::newRow("private, house number for the company")
        << int(Agent) << json(QJsonArray{right(31, true, 0), right(114, true, 0, "有效")}) << kMe << 15 << "3号楼" << "2"
        << false;
    QTest::newRow("private without rights") << int(Agent) << json(QJsonArray{right(114, true, 0, "有效")}) << kMe << 16
                                            << "" << "0" << false;
    QTest::newRow("private, read by its agent") << int(Agent) << json(QJsonArray{right(114, true, 0, "有效")}) << kAgentA
                                                << 15 << "3号楼" << "2" << true;
    QTest::newRow("private, read by a manager") << int(Manager) << json(QJsonArray{}) << kMe << 15 << "3号楼" << "2" << true;
    QTest::newRow("exclusive: contacts never shown") << int(Agent) << standard << kMe << 17 << "1号楼" << "1" << false;
    QTest::newRow("public listing") << int(Agent) << standard << kMe << 1 << "1号楼" << "1" << true;
}

void TestListingQuery::masking()
{
    QFETCH(int, viewer);
    QFETCH(QString, rights);
    QFETCH(QString, phone);
    QFETCH(int, id);
    QFETCH(QString, buildingNo);
    QFETCH(QString, unitNo);
    QFETCH(bool, contactsShown);

    setUser(Viewer(viewer), rights.isEmpty() ? defaultRights() : parsedArray(rights), phone);
    Table table;
    SearchParamValue param;
    // The listing number narrows the page to the one listing under test, whatever the viewer's
    // rights leave besides it.
    param.houseNumber = QString::number(id);
    const QList<Table::HouseMessageData> page = table.getHouseList(0, 0, false, 1, 10, param, "id", true, {});
    QCOMPARE(page.size(), 1);
    QCOMPARE(page.first().buildingNo, buildingNo);
    QCOMPARE(page.first().roomNo.isEmpty(), buildingNo.isEmpty());
    QCOMPARE(page.first().unitNo, unitNo);
    QCOMPARE(!page.first().contacts.isEmpty(), contactsShown);

    const Table::HouseMessageData detail = table.getHouse(RecordId::stored(id), true);
    QCOMPARE(detail.buildingNo, buildingNo);
    QCOMPARE(!detail.contacts.isEmpty(), contactsShown);
    // The page, the single listing and the list by condition must mask alike. This call names sf,
    // userphone and storeid next to the masked columns, as those are what the rows of
    // masking_data() turn on.
    const QList<Table::HouseMessageData> byWhere =
        table.getHouseListByWhere(SqlCondition(QStringLiteral("id = ?"), {id}), {"id", "sf", "userphone", "storeid", "buildingNo", "roomNo"});
    QCOMPARE(byWhere.size(), 1);
    QCOMPARE(byWhere.first().buildingNo, buildingNo);
}

void TestListingQuery::singleListing()
{
    Table table;
    // With false as the second argument the private listing of another store comes back in full,
    // although the signed-in agent would see no house number for it.
    const Table::HouseMessageData unmasked = table.getHouse(RecordId::stored(15), false);
    QCOMPARE(unmasked.buildingNo, QString("3号楼"));
    QCOMPARE(unmasked.roomNo, QString("301"));
    QVERIFY(unmasked.contacts.contains("13600000015"));
    QCOMPARE(unmasked.name, QString("张江花园"));
    QCOMPARE(unmasked.price, 100.0);

    const Table::HouseMessageData first = table.getHouse(RecordId::stored(1), true);
    QCOMPARE(first.tags, QStringList({"学区房", "满五"}));
    QCOMPARE(first.weituoren.phone, QString());
    QCOMPARE(table.getHouse(RecordId::stored(13), true).weituoren.phone, kMe);
    QVERIFY(!table.getHouse(RecordId::stored(999), true).id.isValid());

    QCOMPARE(table.getHouse(RecordId::stored(5), true).isread, 1);
    QCOMPARE(table.getHouse(RecordId::stored(5), true).islike, 1);
    // The third argument set to false leaves the history marks out, although listing 5 is in both
    // histories.
    QCOMPARE(table.getHouse(RecordId::stored(5), true, false).isread, 0);
}

void TestListingQuery::historiesMarkRows()
{
    setUser(Manager);
    Table table;
    const QList<Table::HouseMessageData> page = table.getHouseList(5, 0, false, 1, 100, SearchParamValue(), "id", true, {});
    QCOMPARE(find(page, 2).isread, 1);
    QCOMPARE(find(page, 2).islike, 0);
    QCOMPARE(find(page, 5).isread, 1);
    QCOMPARE(find(page, 5).islike, 1);
    QCOMPARE(find(page, 6).islike, 1);
    QCOMPARE(find(page, 7).isread, 0);

    // Without the id column nothing is marked.
    const QList<Table::HouseMessageData> prices = table.getHouseList(5, 0, false, 1, 100, SearchParamValue(), "id", true, {"price"});
    QCOMPARE(prices.size(), 17);
    for (const Table::HouseMessageData &house : prices)
        QVERIFY(house.isread == 0 && house.islike == 0 && !house.id.isValid());
    QCOMPARE(prices.first().contacts, QString("[]"));

    // Listings past an int are marked by their own ids in the histories.
    QVERIFY(execCompany("update house set id = id + 3000000000"));
    QVERIFY(HouseBookSet_SqlTable::updateValue("readhistory", "3000000002,3000000005,9"));
    QVERIFY(HouseBookSet_SqlTable::updateValue("likehistory", "3000000005,3000000006"));
    QMap<qint64, QPair<int, int>> marks;   // listing → isread, islike
    for (const Table::HouseMessageData &house :
         table.getHouseList(5, 0, false, 1, 100, SearchParamValue(), "id", true, {}))
        marks.insert(house.id.value(), qMakePair(house.isread, house.islike));
    // Cut to an int, 3000000002 would turn negative and match no entry of the history.
    QCOMPARE(marks.value(3000000002), qMakePair(1, 0));
    QCOMPARE(marks.value(3000000005), qMakePair(1, 1));
    QCOMPARE(marks.value(3000000006), qMakePair(0, 1));
    QCOMPARE(marks.value(3000000007), qMakePair(0, 0));
    QCOMPARE(marks.value(3000000009), qMakePair(0, 0));   // "9" names listing 9, no more
}

void TestListingQuery::rangeCounts_data()
{
    QTest::addColumn<int>("viewer");
    QTest::addColumn<int>("estate");
    QTest::addColumn<int>("sales");
    QTest::addColumn<int>("rents");

    // Store range and valid status only: locked, sealed and other states
    // count, pending ones do not.
    QTest::newRow("agent, own store's estate") << int(Agent) << 101 << 14 << 2;
    QTest::newRow("agent, other store's listings") << int(Agent) << 102 << 1 << 0;
    QTest::newRow("manager, every store") << int(Manager) << 102 << 2 << 0;
    QTest::newRow("estate without listings") << int(Manager) << 999 << 0 << 0;
}

void TestListingQuery::rangeCounts()
{
    QFETCH(int, viewer);
    QFETCH(int, estate);
    QFETCH(int, sales);
    QFETCH(int, rents);
    setUser(Viewer(viewer));
    Table table;
    QCOMPARE(table.getCommunitySaleCount(RecordId::stored(estate)), sales);
    QCOMPARE(table.getCommunityRentCount(RecordId::stored(estate)), rents);
    // Without the status flag the pending listings 12 and 21 count too, which makes 18 out of 14
    // and 2. The other estates have no pending listings, so there the plain sum holds.
    QCOMPARE(table.getRangeHouseCount(SqlCondition(QStringLiteral("mycommunityid = ?"), {estate}), false),
             viewer == Agent && estate == 101 ? 18 : sales + rents);
    // An empty condition counts nothing instead of the whole table. getHouseListByWhere() treats
    // it the same way.
    QCOMPARE(table.getRangeHouseCount(SqlCondition(), true), 0);
}

void TestListingQuery::listingsByCondition()
{
    Table table;
    // The caller's condition is kept whole: its "or" does not escape the range.
    const QList<Table::HouseMessageData> houses =
        table.getHouseListByWhere(SqlCondition(QStringLiteral("id = 4 or id = 5")), {"id"});
    QCOMPARE(idsOf(houses), QList<int>{5});
    QVERIFY(table.getHouseListByWhere(SqlCondition(), {"id"}).isEmpty());
    QVERIFY(table.getHouseListByWhere(SqlCondition(QStringLiteral("id = 5")), {"nosuch"}).isEmpty());
    setUser(Manager);
    QCOMPARE(sorted(idsOf(table.getHouseListByWhere(SqlCondition(QStringLiteral("id = 4 or id = 5")), {}))), QList<int>({4, 5}));
}

void TestListingQuery::inListOfScrambledValues()
{
    // Empty parts between commas are skipped. An empty list gives an empty text, not a pair of
    // quotes.
    QCOMPARE(Table::getMiWenInList("有效,,暂缓"),
             QStringLiteral("'%1','%2'").arg(getMiWen("有效"), getMiWen("暂缓")));
    QCOMPARE(Table::getMiWenInList(""), QString());
    QCOMPARE(Table().getKeyWordWhere("  ").text, QString());
}

void TestListingQuery::mapFigures()
{
    Table table;
    // The three members are texts that hold JSON themselves, so each has to be parsed once more.
    const QJsonObject whole = QJsonDocument::fromJson(table.buildMapData().toUtf8()).object();
    QVERIFY(whole.value("areaData").isString());
    QVERIFY(whole.value("streetData").isString());
    QVERIFY(whole.value("residenceData").isString());

    // Agent of store 1: everything but listing 4 (another store's, store-only).
    const QJsonArray districts = parsedArray(whole.value("areaData").toString());
    QCOMPARE(districts.size(), 3);
    // The price is the sum of the sale listings' unit prices divided by the count of all listings,
    // rents included: 30000 + 20000 + 14 times 10000 is 190000, and divided by 19 gives 10000.
    QCOMPARE(districts.at(0).toObject(),
             QJsonObject({{"id", 1}, {"name", "浦东"}, {"lng", "121.1"}, {"lat", "31.2"}, {"border", "border-1"},
                          {"count", 19}, {"price", 10000}}));
    QCOMPARE(districts.at(1).toObject().value("count").toInt(), 1);
    QCOMPARE(districts.at(1).toObject().value("price").toInt(), 10000);
    QCOMPARE(districts.at(2).toObject().value("count").toInt(), 0);
    QCOMPARE(districts.at(2).toObject().value("price").toInt(), 0);

    const QJsonArray areas = parsedArray(whole.value("streetData").toString());
    QCOMPARE(areas.size(), 4);
    // Count and price for the four areas in dictionary order. The first holds sale 1 and rent 3,
    // so 30000 / 2 is 15000; the rent's own unit price of 50 is not added. The second cuts 160000
    // / 17 to 9411.
    const QList<QPair<int, int>> figures{{2, 15000}, {17, 160000 / 17}, {0, 0}, {1, 10000}};
    for (int i = 0; i < areas.size(); ++i) {
        QCOMPARE(areas.at(i).toObject().value("count").toInt(), figures.at(i).first);
        QCOMPARE(areas.at(i).toObject().value("price").toInt(), figures.at(i).second);
    }
    QCOMPARE(areas.at(3).toObject().value("id").toInt(), 21);
    QCOMPARE(table.buildDistrictMapData(), whole.value("areaData").toString());
    QCOMPARE(table.buildAreaMapData(), whole.value("streetData").toString());
    QCOMPARE(table.buildResidenceMapData(), whole.value("residenceData").toString());

    // A rent-only district has no price.
    setUser(Manager);
    // Listing 4 goes and 5 becomes a rent, so the district has a listing but no sale. Its unit
    // price of 10000 must not show up as a sale price.
    QVERIFY(table.deleteHouses("4"));
    QVERIFY(table.updateHouseValue(RecordId::stored(5), "types", 1));
    QCOMPARE(byId(parsedArray(table.buildDistrictMapData()), 2).value("price").toInt(), 0);
}

void TestListingQuery::mapListings()
{
    Table table;
    const QJsonArray estates = parsedArray(table.buildResidenceMapData());
    QCOMPARE(estates.size(), 3);
    QCOMPARE(estates.at(0).toObject().value("id").toInt(), 103);   // newest first

    const QJsonObject obrien = estates.at(0).toObject();
    QCOMPARE(obrien.value("children").toArray().size(), 0);
    QCOMPARE(obrien.value("SaleCount").toInt(), 1);

    const QJsonObject zhangjiang = byId(estates, 101);
    QCOMPARE(zhangjiang.value("name").toString(), QString("张江花园"));
    QCOMPARE(zhangjiang.value("lng").toString(), QString("121.6"));
    // The estate's figures leave out pending listings but its buildings' figures include them. The
    // buildings add up to 12 + 1 + 2 = 15 sales and 3 rents, against 14 and 2 here; the difference
    // is listings 12 and 21.
    QCOMPARE(zhangjiang.value("SaleCount").toInt(), 14);
    QCOMPARE(zhangjiang.value("LeaseCount").toInt(), 2);
    const QJsonArray buildings = zhangjiang.value("children").toArray();
    QCOMPARE(buildings.size(), 4);

    const QJsonObject first = buildings.at(0).toObject();
    QCOMPARE(first.value("id").toInt(), 1011);
    QCOMPARE(first.value("lng").toString(), QString("121011.1"));
    QCOMPARE(first.value("SaleCount").toInt(), 12);
    QCOMPARE(first.value("LeaseCount").toInt(), 3);
    const QJsonArray firstListings = first.value("children").toArray();
    QList<int> ids;
    for (const QJsonValue &value : firstListings)
        ids << value.toObject().value("id").toInt();
    QCOMPARE(ids, QList<int>({1, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 21}));
    // The photo "a.jpg" takes the server root's scheme: none is set here, so https.
    QCOMPARE(firstListings.at(0).toObject(),
             QJsonObject({{"id", 1}, {"residenceName", "张江花园"}, {"buildingNum", "1号楼"}, {"roomNum", "101"},
                          {"isTop", false}, {"isKey", true}, {"isLock", false}, {"areaName", "浦东"},
                          {"houseType", "3室2厅2卫"}, {"floorNum", "5/18层"}, {"acreage", "100"}, {"price", "30000"},
                          {"total", "300"}, {"time", "2023/06/02 09:00:00"}, {"img", "https://a.jpg"}, {"type", "sale"}}));
    const QJsonObject rent = byId(firstListings, 3);
    QCOMPARE(rent.value("type").toString(), QString("lease"));
    QCOMPARE(rent.value("acreage").toString(), QString("89.5"));
    QCOMPARE(rent.value("img").toString(), QString());

    const QJsonObject second = buildings.at(1).toObject().value("children").toArray().at(0).toObject();
    QCOMPARE(second.value("isTop").toBool(), true);
    QCOMPARE(second.value("img").toString(), QString("https://img/2.jpg"));

    // Private listings show their house number only where the rights allow.
    const QJsonArray third = buildings.at(2).toObject().value("children").toArray();
    QCOMPARE(third.size(), 2);
    // The agent's item 31 covers the own store, so 16 shows its house number and 15, from store 2,
    // does not. Both still appear under their building, so the masking does not break the match by
    // building name.
    QCOMPARE(byId(third, 15).value("buildingNum").toString(), QString());
    QCOMPARE(byId(third, 15).value("roomNum").toString(), QString());
    QCOMPARE(byId(third, 16).value("buildingNum").toString(), QString("3号楼"));
    QCOMPARE(byId(third, 16).value("roomNum").toString(), QString("302"));

    const QJsonObject empty = buildings.at(3).toObject();
    QCOMPARE(empty.value("children").toArray().size(), 0);
    QCOMPARE(empty.value("SaleCount").toInt(), 0);

    const QJsonArray xuhui = byId(estates, 102).value("children").toArray();
    QCOMPARE(xuhui.size(), 1);
    QCOMPARE(xuhui.at(0).toObject().value("children").toArray().size(), 1);   // listing 4 is out of range
}

// A Qt database connection may be used only in the thread that opened it, so the worker needs one
// of its own. The text must equal that of the main thread, and no connection with "_thread_" in
// its name may remain afterwards.
void TestListingQuery::mapOnWorkerThread()
{
    const QString onGui = Table().buildMapData();
    QString onWorker;
    std::unique_ptr<QThread> worker(QThread::create([&onWorker] {
        Table table;
        onWorker = table.buildMapData();
    }));
    worker->start();
    QVERIFY(worker->wait(30000));
    QCOMPARE(onWorker, onGui);
    // Guards against two empty maps passing as equal.
    QVERIFY(onGui.size() > 1000);
    for (const QString &name : QSqlDatabase::connectionNames())
        QVERIFY2(!name.contains("_thread_"), qPrintable(name));
}

// Row ids spread over more than 60,000 values split the scan into row-id
// ranges read on several threads; the joined result must be the single
// scan's, byte for byte.
void TestListingQuery::mapOverWideIdRange()
{
    setUser(Manager);
    const QString single = Table().buildMapData();
    // The row ids 1 to 21 become 5000 to 105000, a spread of 100000. All new values lie above the
    // old ones, so no row collides with another during the update. The listings' id column is
    // separate from the row id, and the map therefore has to stay the same.
    QVERIFY(execCompany(QStringLiteral("update house set rowid = rowid * 5000")));
    QCOMPARE(Table().buildMapData(), single);
}

// Estates, buildings and listings past an int keep their ids on the map, and
// each counts its own listings: cut to an int, the page would open another
// estate, or none.
void TestListingQuery::mapKeepsIdsPastAnInt()
{
    setUser(Manager);
    Table table;
    const QJsonObject before = byId(parsedArray(table.buildResidenceMapData()), 101);
    const qint64 shift = 3000000000LL;
    // The building gets a large id but keeps its name. Listings find their building by name, so it
    // must still hold the same ones as before.
    const QJsonArray buildings{QJsonObject{{"id", shift + 1011}, {"name", "1号楼"}, {"lng", "121.1"}, {"lat", "31.2"}}};
    QVERIFY(execCompany("update community set building = ? where id = 101", {getMiWen(json(buildings))}));
    QVERIFY(execCompany("update community set id = id + ?", {shift}));
    // Estate ids move by the same amount in both tables, otherwise the listings would lose their
    // estate.
    QVERIFY(execCompany("update house set mycommunityid = mycommunityid + ?, id = id + ?", {shift, shift}));

    // The first text is an array of estates, the second an object that holds such an array as
    // text. An empty first parse tells them apart.
    for (const QString &text : {table.buildResidenceMapData(), table.buildMapOverviewData()}) {
        QJsonArray estates = parsedArray(text);
        if (estates.isEmpty())
            estates = parsedArray(QJsonDocument::fromJson(text.toUtf8()).object().value("residenceData").toString());
        QList<qint64> ids;
        // JSON numbers are doubles, which hold these ids exactly, whereas toInt() would give 0 for
        // anything above the int range.
        for (const QJsonValue &estate : estates)
            ids << qint64(estate.toObject().value("id").toDouble());
        QCOMPARE(ids, (QList<qint64>{shift + 103, shift + 102, shift + 101}));
        QCOMPARE(estates.at(2).toObject().value("SaleCount"), before.value("SaleCount"));
        QCOMPARE(estates.at(2).toObject().value("LeaseCount"), before.value("LeaseCount"));
    }
    const QJsonArray own = parsedArray(table.buildEstateMapData(RecordId::of(QString::number(shift + 101))));
    QCOMPARE(own.size(), 1);
    QCOMPARE(qint64(own.at(0).toObject().value("id").toDouble()), shift + 1011);
    QList<qint64> listings;
    for (const QJsonValue &listing : own.at(0).toObject().value("children").toArray())
        listings << qint64(listing.toObject().value("id").toDouble());
    QCOMPARE(listings.size(), before.value("children").toArray().at(0).toObject().value("children").toArray().size());
    QCOMPARE(listings.first(), shift + 1);
}

void TestListingQuery::mapWithoutDictionaryOrEstates()
{
    // Neither an unreadable dictionary nor an empty estate table may break the map: each member is
    // still a valid, empty array that the page can parse.
    QVERIFY(BaseMessage_SqlTable().updateValue("area", "not json"));
    QVERIFY(execCompany("delete from community"));
    const QJsonObject whole = QJsonDocument::fromJson(Table().buildMapData().toUtf8()).object();
    QCOMPARE(whole.value("areaData").toString(), QString("[]"));
    QCOMPARE(whole.value("streetData").toString(), QString("[]"));
    QCOMPARE(whole.value("residenceData").toString(), QString("[]"));
}

void TestListingQuery::mapOverviewLeavesOutTheListings_data()
{
    QTest::addColumn<int>("viewer");
    QTest::newRow("agent") << int(Agent);
    QTest::newRow("manager") << int(Manager);
}

// The first view is the whole map without the estates' buildings, which are
// read estate by estate; kept figures or counted, the same.
void TestListingQuery::mapOverviewLeavesOutTheListings()
{
    QFETCH(int, viewer);
    setUser(Viewer(viewer));
    Table table;
    const QJsonObject whole = QJsonDocument::fromJson(table.buildMapData().toUtf8()).object();
    const QJsonObject first = QJsonDocument::fromJson(table.buildMapOverviewData().toUtf8()).object();
    QCOMPARE(first.value("areaData"), whole.value("areaData"));
    QCOMPARE(first.value("streetData"), whole.value("streetData"));
    const QJsonArray estates = parsedArray(whole.value("residenceData").toString());
    const QJsonArray firstEstates = parsedArray(first.value("residenceData").toString());
    QCOMPARE(firstEstates.size(), estates.size());
    int listings = 0;
    for (int e = 0; e < estates.size(); ++e) {
        QJsonObject estate = estates.at(e).toObject();
        const QJsonArray buildings = estate.value("children").toArray();
        // Checks that reading an estate on its own gives exactly the buildings the whole map holds
        // for it, including an empty array for estate 103.
        QCOMPARE(parsedArray(table.buildEstateMapData(RecordId::of(estate.value("id")))), buildings);
        for (const QJsonValue &building : buildings)
            listings += building.toObject().value("children").toArray().size();
        // The expected overview entry is the full one with its children emptied, so the counts and
        // every other member must match as well.
        estate.insert("children", QJsonArray());
        QCOMPARE(firstEstates.at(e).toObject(), estate);
    }
    // If no listing had been placed in a building, the comparisons above would pass without
    // showing anything. The agent's map holds 19 listings, the manager's 20.
    QVERIFY(listings > 10);
}

// Runs the tests with a core application only, so no display is needed. The moc file is included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestListingQuery)
#include "tst_listingquery.moc"
