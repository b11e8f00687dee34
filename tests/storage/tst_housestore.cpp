/*
 * Drives the listing table through House against real SQLite files in a temporary root, then
 * inspects the result with SQL of its own. Each test, and each row of a table, starts with fresh
 * company and user databases made by init. Constructing a House creates or upgrades the table and
 * its indexes, so a test has to do that before it reads the table or adds triggers to it. Listings
 * come in as nested maps, are flattened and scrambled on the way to the table, and raise the
 * stored update mark as they are written. The helpers below read rows, ids, mark and query plans
 * without using House, so an error in its reading cannot hide one in its writing.
 */
#include "TestSupport.h"
#include "core/AppGlobals.h"
#include "core/Scrambler.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

using House = HouseMessage_DataSqlTable;

namespace {
const QString kStart = QStringLiteral("2018/01/01 00:00:00");

// Fetched anew at each call and not kept in a variable, since a test closes and removes this
// connection and a kept handle would outlive it.
QSqlDatabase companyDb()
{
    return BaseSqlObject::database(CompanyDB);
}

// Returns whether the statement ran, so that set-up steps can be wrapped in QVERIFY and a broken
// set-up does not look like a failure of House.
bool exec(const QString &statement)
{
    QSqlQuery query(companyDb());
    return query.exec(statement);
}

// The stored row of id, column by column, as the table holds it.
QVariantMap storedRow(int id)
{
    QSqlQuery query(companyDb());
    query.exec(QStringLiteral("select * from house where id=%1").arg(id));
    QVariantMap row;
    // Without such a listing the map stays empty, and tests use isEmpty on it to show that a
    // listing was not stored.
    if (query.next()) {
        for (int i = 0; i < query.record().count(); ++i)
            row.insert(query.record().fieldName(i), query.value(i));
    }
    return row;
}

// Sorted by id, so the expected lists do not depend on the order of writing, and a listing stored
// twice would appear twice.
QList<int> storedIds()
{
    QList<int> ids;
    QSqlQuery query(companyDb());
    query.exec(QStringLiteral("select id from house order by id"));
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}

// Reads the mark with a new object each time, so the answer comes from what has been stored and
// not from the state of an object used earlier.
QString currentMark()
{
    return CompanySQLConfig_DataSqltable().getLastUpdateTime();
}

// The smallest useful listing. Its many absent columns exercise the defaults, and an empty
// lasttime makes a listing that leaves the update mark alone.
QVariantMap listing(int id, const QString &lasttime, const QString &name = QStringLiteral("花园"))
{
    return {{"id", id}, {"types", 0}, {"name", name}, {"lasttime", lasttime}, {"price", 100}};
}

QStringList listingIndexes()
{
    QSqlQuery query(companyDb());
    // Indexes that SQLite makes by itself, such as the one behind the primary key, have no SQL
    // text. The condition leaves them out, so only those created by a statement are listed.
    query.exec("select name from sqlite_master where type='index' and tbl_name='house' and sql is not null order by name");
    QStringList indexes;
    while (query.next())
        indexes << query.value(0).toString();
    return indexes;
}

// Kept in alphabetical order to match the "order by name" of the query above; a new index has to
// go into its sorted place.
const QStringList kListingIndexes{"house_community", "house_district", "house_list", "house_userphone"};

// Returns the plan SQLite chooses, one step a line. The values are bound in the order of the
// placeholders, so the statement is planned as it stands, question marks included.
QString planOf(const QString &statement, const QVariantList &values)
{
    QSqlQuery query(companyDb());
    query.prepare("explain query plan " + statement);
    for (const QVariant &value : values)
        query.addBindValue(value);
    query.exec();
    QString plan;
    // The fourth column of "explain query plan" holds the readable detail, with the names of the
    // indexes used.
    while (query.next())
        plan += query.value(3).toString() + '\n';
    return plan;
}

// The signed-in user: a manager, or an agent of store 3 with the rights the
// demo company gives its agents (states A to D, locked listings his own only).
void signIn(bool manager)
{
    // Builds one item of the rights list. The sons text names the states an item covers and is
    // empty where there are none.
    const auto right = [](int id, bool selected, int range, const QString &sons) {
        return QJsonObject{{"id", id}, {"selected", selected}, {"range", range}, {"sons", sons}};
    };
    const QJsonArray rights{right(114, true, 2, "A,B,C,D"), right(115, true, 2, "A,B,C,D"), right(102, false, 2, "")};
    // The phone is the global userKey set in init, so the user described here is the same one the
    // application takes as signed in.
    const QJsonObject info{{"ismanager", manager}, {"storeid", 3}, {"phone", userKey}};
    UserMessage_DataSqlTable user;
    // User data and rights are stored under separate keys, so both have to be written. The rights
    // are wrapped in a group with a content list, the shape in which they are read.
    user.updateValue("init", QJsonDocument(QJsonObject{{"companyid", 12}, {"userinfo", info}}).toJson(QJsonDocument::Compact));
    user.updateValue("userauth", QJsonDocument(QJsonArray{QJsonObject{{"content", rights}}}).toJson(QJsonDocument::Compact));
}

// Refuses to store listing 666, as a full disk or a broken file would.
void refuseListing666()
{
    // An abort undoes only the insert that raised it and leaves the surrounding transaction
    // usable, so the other listings of a page can still be stored. The house table must exist
    // before the trigger can be created.
    QVERIFY(exec("create trigger refuse before insert on house when new.id = 666 begin select raise(abort, 'refused'); end"));
}
} // namespace

// QTest calls init and cleanup around every test and every data row, which is why no test needs to
// tidy up its listings or triggers.
class TestHouseStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tableColumnsAndStatementPieces();
    void existingTableKeepsColumnsAndGainsIndexes_data();
    void existingTableKeepsColumnsAndGainsIndexes();
    void defaultListUsesIndex();
    void firstViewCountsFromIndexAlone_data();
    void firstViewCountsFromIndexAlone();

    void insertFlattensAndScrambles();
    void storedRowReadsBackAsRecord();
    void insertOrReplace_data();
    void insertOrReplace();
    void mark_data();
    void mark();
    void updateHousesRewritesAllButId();
    void bothWritePathsStoreTheSame();
    void failedCommitStoresNothing();

    void deleteHouses_data();
    void deleteHouses();
    void updateHouseValue();
    void updateHouseColumns();
    void listingPastAnIntKeepsItsIds_data();
    void listingPastAnIntKeepsItsIds();

    void withoutCompanyDatabase();
    void hideHouseByAuthReadsSignedInUser();

private:
    // Held by pointer so that init can make a new root for each run and cleanup can drop it at a
    // definite moment.
    std::unique_ptr<TempAppRoot> m_root;
};

// The temporary root is set up before the databases are created. The house table is not made here:
// that is left to the first House, so a test can put an older table in place beforehand.
void TestHouseStore::init()
{
    m_root = std::make_unique<TempAppRoot>();
    userKey = QStringLiteral("13800000000");
    companyIdText = QStringLiteral("12");
    QVERIFY(BaseSqlObject().createDB(CompanyDB));
    QVERIFY(BaseSqlObject().createDB(UserDB));
}

// Undoes init in reverse: both databases are closed first and only then does the root go, so no
// connection is still open on them at that point.
void TestHouseStore::cleanup()
{
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_root.reset();
}

// The column list, the placeholders and the set list must agree in number and order, because
// values are bound by position. One column too many or too few would shift values into the wrong
// columns.
void TestHouseStore::tableColumnsAndStatementPieces()
{
    House house;
    const QList<CompanyTableColumn> columns = house.getTableColumns(CompanyDB, "house");
    QCOMPARE(columns.size(), 80);
    QCOMPARE(columns.first().value("key").toString(), QStringLiteral("id"));
    QCOMPARE(columns.last().value("key").toString(), QStringLiteral("newstate"));
    QCOMPARE(columns.at(15).value("type").toString(), QStringLiteral("float"));

    QSqlQuery info(companyDb());
    QVERIFY(info.exec("PRAGMA table_info(house)"));
    QStringList primary;
    while (info.next()) {
        // Field 5 of table_info is the position in the primary key, 0 for columns outside it, and
        // field 1 is the name. The id alone may be the key, since writing a stored id again has to
        // hit the same row.
        if (info.value(5).toInt() > 0)
            primary << info.value(1).toString();
    }
    QCOMPARE(primary, QStringList{"id"});

    QCOMPARE(House::getInsertPlaceholders().count('?'), 80);
    const QStringList set = House::getUpdateSetList().split(',');
    // One fewer than the 80 columns, because the id is not among the columns an update sets. The
    // list therefore begins with types.
    QCOMPARE(set.size(), 79);
    QCOMPARE(set.first(), QStringLiteral("types=?"));
    QCOMPARE(set.last(), QStringLiteral("newstate=?"));
    QCOMPARE(House::getColumnKeys().size(), 80);
    QVERIFY(House::getColumnDefinitions().startsWith("id int primary key,types int,"));
    // No columns asked for means all of them. A name that is not a column makes the whole result
    // empty, so a caller can tell a refusal from "*" and no foreign text reaches the statement.
    QCOMPARE(House::selectList({}), QStringLiteral("*"));
    QCOMPARE(House::selectList({"id", "price"}), QStringLiteral("\"id\", \"price\""));
    QCOMPARE(House::selectList({"id", "price;drop"}), QString());
}

// The second row sets up indexes beforehand, three of them under names still in use and one under
// a name that has to disappear.
void TestHouseStore::existingTableKeepsColumnsAndGainsIndexes_data()
{
    QTest::addColumn<QStringList>("olderIndexes");
    QTest::newRow("without indexes") << QStringList();
    // A store of the version before house_list: its category index goes.
    QTest::newRow("with the older category index")
        << QStringList{"create index house_types_status on house(types, housestatus, istop, id)",
                       "create index house_userphone on house(userphone, types)",
                       "create index house_community on house(mycommunityid, types, housestatus)",
                       "create index house_district on house(district, area)"};
}

// Opening an existing table must add what is missing and lose nothing. The odd column out stands
// for data that House does not know.
void TestHouseStore::existingTableKeepsColumnsAndGainsIndexes()
{
    QFETCH(QStringList, olderIndexes);
    // An older file: the full table, one foreign column.
    QVERIFY(exec(QStringLiteral("create table house(%1,extra int)").arg(House::getColumnDefinitions())));
    for (const QString &statement : olderIndexes)
        QVERIFY(exec(statement));
    House house;
    // The 80 known columns plus the foreign one: the table has been kept and not built anew.
    QCOMPARE(house.getTableColumns(CompanyDB, "house").size(), 81);
    // Comparing the whole list proves two things at once, that the wanted indexes exist and that
    // house_types_status has been dropped.
    QCOMPARE(listingIndexes(), kListingIndexes);

    // Idempotent; a table rebuilt without its indexes gets them again on
    // the same connection.
    House again;
    QCOMPARE(listingIndexes(), kListingIndexes);
    QVERIFY(exec("drop index house_list"));
    // The check for indexes is made by each new object and not just once per connection, so an
    // index dropped in between comes back.
    House afterRebuild;
    QCOMPARE(listingIndexes(), kListingIndexes);
}

void TestHouseStore::defaultListUsesIndex()
{
    House house;
    // The house book's default page of a category: no sort step, the index
    // gives the order.
    QSqlQuery query(companyDb());
    // The condition fixes types and housestatus and then sorts by istop and id, both descending.
    // The two "or" conditions only filter rows and must not tempt SQLite to another index that
    // would need a sort.
    QVERIFY(query.exec("explain query plan select * from house where (companyid = 12 or companyid = 0) and (stype = 0 or storeid = 3) "
                       "and (fengpan = 0) and types = 0 and housestatus = 1 order by istop desc, id desc limit 20 offset 0"));
    QString plan;
    while (query.next())
        plan += query.value(3).toString() + '\n';
    QVERIFY2(plan.contains("house_list"), qPrintable(plan));
    // "TEMP B-TREE" is how SQLite reports a separate sorting step. With it, all matching rows
    // would have to be read before the first 20 could be returned.
    QVERIFY2(!plan.contains("TEMP B-TREE"), qPrintable(plan));

    QVERIFY(query.exec("explain query plan select count(*) from house where mycommunityid = 5 and types = 1 and housestatus = 1"));
    plan.clear();
    while (query.next())
        plan += query.value(3).toString() + '\n';
    // A count for one estate should pick the index led by that estate, not the category index used
    // above.
    QVERIFY2(plan.contains("house_community"), qPrintable(plan));
}

// Both kinds of user are needed, because the agent's condition names more columns than the
// manager's and could miss the index on its own.
void TestHouseStore::firstViewCountsFromIndexAlone_data()
{
    QTest::addColumn<bool>("manager");
    QTest::newRow("agent") << false;
    QTest::newRow("manager") << true;
}

// Unlike the test before, this takes the condition that getSearchWhere really builds for the
// signed-in user, so a change to that condition is tested against the index too.
void TestHouseStore::firstViewCountsFromIndexAlone()
{
    QFETCH(bool, manager);
    House house;
    QCOMPARE(listingIndexes(), kListingIndexes);
    // Has to come before getSearchWhere, as the condition depends on the stored rights.
    signIn(manager);
    // The sale listings tab as the house book first shows it: the rights
    // conditions and the state filter of states A to D.
    SearchParamValue param;
    param.stateNames = "A,B,C,D";
    const SqlCondition where = house.getSearchWhere(param, 4, 0, false);
    // An agent's condition is bound to his store and a manager's is not. This makes sure that the
    // two rows really test different conditions.
    QCOMPARE(where.text.contains("storeid"), !manager);

    // The paging bar's count reads no row of the table.
    const QString count = planOf("select count(*) from house where " + where.text, where.values);
    // An index covers a query only if it holds every column the query names. Adding a condition on
    // a column outside house_list would bring back a table lookup for each match and fail here.
    QVERIFY2(count.contains("USING COVERING INDEX house_list"), qPrintable(count));
    // The page walks the category index in its order and stops after one page.
    const QString page = planOf("select * from house where " + where.text + " order by istop desc, id desc limit 20 offset 0",
                                where.values);
    // Selecting every column needs the table rows anyway, so a covering index is not demanded,
    // only the right index and no sort.
    QVERIFY2(page.contains("house_list"), qPrintable(page));
    QVERIFY2(!page.contains("TEMP B-TREE"), qPrintable(page));
}

// Follows one listing from the nested form in which it arrives to the flat, scrambled row. The
// input mixes the types that can occur: bool, number, text, list and map.
void TestHouseStore::insertFlattensAndScrambles()
{
    QVariantMap in = listing(7, "2024/05/01 10:00:00", "花园小区");
    in.insert("price", 123.456789);
    in.insert("sf", true);
    in.insert("havekeys", "0");
    in.insert("jindu", 99);   // replaced by xiezuo.jindu
    // A role at the top level is ignored in favour of the one in xiezuo, just as with jindu.
    in.insert("lururen", "top-level value");
    in.insert("tags", "满五,,学区");
    in.insert("contacts", R"([{"name":"王","phone":"138","level":1}])");
    in.insert("describespicture", QVariantList{QVariantMap{{"url", "a.jpg"}, {"frist", true}}});
    // The collaboration data arrives nested; its progress and its people become columns of their
    // own. Roles that are not given here, such as weituoren, are stored as empty text.
    in.insert("xiezuo", QVariantMap{{"jindu", 40},
                                    {"lururen", QVariantMap{{"name", "李"}, {"phone", "139"}, {"review", 1}}},
                                    {"weihuren", QVariantMap{{"name", "张"}, {"phone", ""}}}});
    House house;
    QVERIFY(house.insertHouses({in}));

    const QVariantMap row = storedRow(7);
    QCOMPARE(row.value("name").toString(), getMiWen("花园小区"));
    QCOMPARE(row.value("tags").toString(), getMiWen("满五") + "dmkvx" + getMiWen("学区"));
    QCOMPARE(row.value("jindu").toInt(), 40);
    QCOMPARE(row.value("weihuren").toString(), QString());   // a name without a phone
    QCOMPARE(row.value("weituoren").toString(), QString());
    // The stored role must equal what getMiWenPeople makes of the same JSON, so a role written by
    // this path can be read by the ordinary reverse function.
    QCOMPARE(row.value("lururen").toString(), House::getMiWenPeople(R"({"name":"李","phone":"139","review":1})"));
    // The pictures are written as JSON with sorted keys and then scrambled as one text, unlike
    // tags, which are scrambled element by element.
    QCOMPARE(row.value("describespicture").toString(), getMiWen(R"([{"frist":true,"url":"a.jpg"}])"));
    QVERIFY(!row.value("contacts").toString().contains("138"));
    QCOMPARE(row.value("lasttime").toString(), QStringLiteral("2024/05/01 10:00:00"));
    // Prices keep double precision, so an edit shows and sends them as entered.
    QCOMPARE(row.value("price").toDouble(), 123.456789);
    // A true is stored as the number 1 and the text "0" as the number 0, so conditions such as "sf
    // = 1" work whatever type arrived.
    QCOMPARE(row.value("sf").toInt(), 1);
    QCOMPARE(row.value("havekeys").toInt(), 0);
    QCOMPARE(row.value("roomid").toInt(), 0);   // missing number
    // Missing texts are empty texts, not NULL: the length tests of the
    // search conditions must see them.
    for (const char *empty : {"address", "weituoren", "describes", "vrurl"}) {
        QVERIFY2(!row.value(empty).isNull(), empty);
        QCOMPARE(row.value(empty).toString(), QString());
    }

    // A listing without contacts, pictures or xiezuo: the contacts still become an empty array,
    // the pictures an empty text and the progress 0.
    QVERIFY(house.insertHouses({listing(8, "2024/05/01 10:00:00")}));
    const QVariantMap bare = storedRow(8);
    QCOMPARE(bare.value("contacts").toString(), QStringLiteral("[]"));
    QCOMPARE(bare.value("describespicture").toString(), QString());
    QCOMPARE(bare.value("jindu").toInt(), 0);
}

// The way back, through all the steps of a real read: rowMap takes the values from the query,
// getMingWenMap unscrambles them and houseFromJson builds the record.
void TestHouseStore::storedRowReadsBackAsRecord()
{
    QVariantMap in = listing(3, "2024/05/01 10:00:00", "花园");
    in.insert("buildingNo", "3栋");
    in.insert("peitao", "电梯,车位");
    in.insert("contacts", R"([{"name":"王","phone":"138","level":"1"}])");
    in.insert("describespicture", QVariantList{QVariantMap{{"url", "a.jpg"}}, QVariantMap{{"url", "b.jpg"}, {"frist", true}}});
    in.insert("xiezuo", QVariantMap{{"dujiaren", QVariantMap{{"name", "李"}, {"phone", "139"}, {"review", true}}}});
    in.insert("havevideo", 1);
    House house;
    house.insertHouses({in});

    QSqlQuery query(companyDb());
    // The query must stand on a row before rowMap reads from it, hence the next() in the same
    // check.
    QVERIFY(query.exec("select * from house where id=3") && query.next());
    const House::HouseMessageData r =
        House::houseFromJson(House::getMingWenMap(House::rowMap(query, House::getColumnKeys())));
    QCOMPARE(r.id, RecordId::stored(3));
    QCOMPARE(r.name, QStringLiteral("花园"));
    QCOMPARE(r.buildingNo, QStringLiteral("3栋"));
    // Here peitao stays a comma text, whereas tags become a list in the record.
    QCOMPARE(r.peitao, QStringLiteral("电梯,车位"));
    QCOMPARE(r.contacts, QStringLiteral(R"([{"level":"1","name":"王","phone":"138"}])"));
    QCOMPARE(r.describespicture.size(), 2);
    // The first picture came without a flag and has to read as no cover; the order of the two is
    // unchanged.
    QVERIFY(!r.describespicture.at(0).frist && r.describespicture.at(1).frist);
    QCOMPARE(r.describespicture.at(1).url, QStringLiteral("b.jpg"));
    QCOMPARE(r.dujiaren.name, QStringLiteral("李"));
    QCOMPARE(r.dujiaren.phone, QStringLiteral("139"));
    QVERIFY(r.dujiaren.review);
    QVERIFY(r.havevideo);
    QCOMPARE(r.price, 100.0);
}

// Each row gives the listings stored beforehand, the page to write, the ids expected afterwards
// and the name that listing 5 must end up with.
void TestHouseStore::insertOrReplace_data()
{
    QTest::addColumn<QList<QVariantMap>>("before");
    QTest::addColumn<QList<QVariantMap>>("page");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("nameOf5");

    const QString t = QStringLiteral("2024/05/01 10:00:00");
    QTest::newRow("new id") << QList<QVariantMap>{} << QList<QVariantMap>{listing(5, t, "新")} << QList<int>{5} << "新";
    QTest::newRow("stored id is rewritten")
        << QList<QVariantMap>{listing(5, t, "旧"), listing(6, t)} << QList<QVariantMap>{listing(5, t, "新")} << QList<int>{5, 6}
        << "新";
    // Builds 701 listings with 700 different ids: the first is listing 5, those for 2 to 700 get
    // the ids 12 to 710, and the last is listing 5 again under another name.
    QList<QVariantMap> large;
    for (int id = 1; id <= 700; ++id)
        large << listing(id == 1 ? 5 : id + 10, t, id == 1 ? "先" : "x");
    large << listing(5, t, "后");
    // Listing 5 once, then 12 to 710, which makes 700 ids. A duplicate stored twice would make the
    // list one longer.
    QList<int> largeIds{5};
    for (int id = 12; id <= 710; ++id)
        largeIds << id;
    QTest::newRow("large page, same id at both ends") << QList<QVariantMap>{} << large << largeIds << "后";
    // Both copies of listing 5 are new to the table, so the later one must meet the earlier one
    // within the same page and not only rows stored before it.
    QTest::newRow("same new id twice: later wins")
        << QList<QVariantMap>{} << QList<QVariantMap>{listing(5, t, "先"), listing(4, t), listing(5, t, "后")} << QList<int>{4, 5}
        << "后";
}

void TestHouseStore::insertOrReplace()
{
    QFETCH(QList<QVariantMap>, before);
    QFETCH(QList<QVariantMap>, page);
    QFETCH(QList<int>, ids);
    QFETCH(QString, nameOf5);

    House house;
    // Seeded through a separate call, so the second call finds these listings already committed.
    if (!before.isEmpty())
        QVERIFY(house.insertHouses(before));
    QVERIFY(house.insertHouses(page));
    QCOMPARE(storedIds(), ids);
    QCOMPARE(storedRow(5).value("name").toString(), getMiWen(nameOf5));
    // A rewrite leaves no transaction open.
    QVERIFY(companyDb().transaction());
    // SQLite refuses to begin a transaction inside an open one, so the begin just before is the
    // proof. This ends the probe.
    QVERIFY(companyDb().commit());
}

// The times are written year first at a fixed width, so the order of the texts is the order in
// time. The mark may only move forward.
void TestHouseStore::mark_data()
{
    QTest::addColumn<QString>("storedMark");
    QTest::addColumn<QList<QVariantMap>>("page");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("allStored");

    const QString mid = QStringLiteral("2024/05/01 10:00:00");
    QTest::newRow("later raises") << mid << QList<QVariantMap>{listing(1, "2024/05/02 08:00:00")} << "2024/05/02 08:00:00" << true;
    // The newest time stands first in the page, so taking simply the last row's time would give
    // the wrong mark.
    QTest::newRow("newest of the page")
        << mid << QList<QVariantMap>{listing(1, "2024/05/03 08:00:00"), listing(2, "2024/05/02 08:00:00")}
        << "2024/05/03 08:00:00" << true;
    QTest::newRow("equal keeps") << mid << QList<QVariantMap>{listing(1, mid)} << mid << true;
    QTest::newRow("earlier keeps") << mid << QList<QVariantMap>{listing(1, "2024/04/01 00:00:00")} << mid << true;
    QTest::newRow("empty keeps") << mid << QList<QVariantMap>{listing(1, "")} << mid << true;
    // An empty mark counts as the start date of 2018, which any listing from 2019 is later than.
    QTest::newRow("empty mark reads as start") << "" << QList<QVariantMap>{listing(1, "2019/01/01 00:00:00")}
                                               << "2019/01/01 00:00:00" << true;
    QTest::newRow("failing row does not raise") << mid << QList<QVariantMap>{listing(666, "2024/05/09 00:00:00")} << mid << false;
    // Listing 2 is stored with a time of 4 May, but the mark stays at 2 May. A mark beyond the
    // refused listing of 3 May would make that listing look as if it were already up to date.
    QTest::newRow("never past a failing row")
        << mid
        << QList<QVariantMap>{listing(1, "2024/05/02 00:00:00"), listing(666, "2024/05/03 00:00:00"),
                              listing(2, "2024/05/04 00:00:00")}
        << "2024/05/02 00:00:00" << false;
}

// Sets the mark, writes a page and checks three things apart: the return value, the mark and which
// listings are stored. A page can report failure and still have stored most of its rows.
void TestHouseStore::mark()
{
    QFETCH(QString, storedMark);
    QFETCH(QList<QVariantMap>, page);
    QFETCH(QString, expected);
    QFETCH(bool, allStored);

    CompanySQLConfig_DataSqltable config;
    QVERIFY(config.setValue("lastupdatatime", storedMark));
    House house;
    // Has to follow the House above, which creates the table the trigger is attached to.
    refuseListing666();
    QCOMPARE(house.insertHouses(page), allStored);
    QCOMPARE(currentMark(), expected.isEmpty() ? kStart : expected);
    // The other rows are stored all the same.
    for (const QVariantMap &row : page) {
        const int id = row.value("id").toInt();
        QCOMPARE(storedRow(id).isEmpty(), id == 666);
    }
}

// An update writes all columns but the id, and a column absent from the new data is emptied, not
// kept. To change single columns there are updateHouseValue and updateHouse.
void TestHouseStore::updateHousesRewritesAllButId()
{
    House house;
    QVariantMap first = listing(5, "2024/05/01 10:00:00", "旧");
    first.insert("remark", "keep?");
    QVERIFY(house.insertHouses({first}));

    // Already in stored form, as insertHouses hands it on.
    const QVariantMap next = House::getMiWenMap(House::flattenHouse(listing(5, "2024/06/01 10:00:00", "新")));
    QVERIFY(house.updateHouses({next}));
    const QVariantMap row = storedRow(5);
    QCOMPARE(row.value("name").toString(), getMiWen("新"));
    // The old remark is gone because the new listing has none. Whoever updates must therefore hand
    // over the whole listing.
    QCOMPARE(row.value("remark").toString(), QString());
    QCOMPARE(currentMark(), QStringLiteral("2024/06/01 10:00:00"));

    // A listing that is not stored is not written by an update: no mark.
    QVERIFY(!house.updateHouses({House::getMiWenMap(listing(9, "2024/07/01 10:00:00"))}));
    QVERIFY(storedRow(9).isEmpty());
    QCOMPARE(currentMark(), QStringLiteral("2024/06/01 10:00:00"));
    // Nothing to write counts as success.
    QVERIFY(house.updateHouses({}));
}

// insertHouses converts a listing on its own, while updateHouses expects it flattened and
// scrambled already. The rows must come out alike, or a listing would change its stored form
// merely by being updated.
void TestHouseStore::bothWritePathsStoreTheSame()
{
    QVariantMap rich = listing(1, "2024/05/01 10:00:00", "花园");
    rich.insert("tags", QStringList{"满五", "", "学区"});
    rich.insert("peitao", "电梯,,车位");
    // The awkward inputs are on purpose: a phone as a number, a level as a number and an element
    // that is no object. Both ways have to normalise them identically.
    rich.insert("contacts", QVariantList{QVariantMap{{"name", "王"}, {"phone", 138}, {"level", 2}}, 5});
    rich.insert("describespicture", QVariantList{QVariantMap{{"url", "a.jpg"}, {"frist", true}}, QVariantMap{{"url", "b"}}});
    rich.insert("xiezuo", QVariantMap{{"jindu", "30"}, {"yaoshiren", QVariantMap{{"name", "李"}, {"phone", 139}, {"x", 1}}},
                                      {"lururen", QVariantMap{{"name", "张"}}}});
    rich.insert("builtuparea", "89.5");
    rich.insert("hbdujia", 2);
    rich.insert("newstate", "有效");
    House house;
    // Listing 1 is written by the insert. Listing 2 exists only as a bare row, so the update that
    // follows has something to match.
    QVERIFY(house.insertHouses({rich, listing(2, "")}));
    rich.insert("id", 2);
    QVERIFY(house.updateHouses({House::getMiWenMap(House::flattenHouse(rich))}));

    QVariantMap one = storedRow(1), two = storedRow(2);
    // The id is the one column in which the two rows are meant to differ.
    one.remove("id");
    two.remove("id");
    for (auto it = one.cbegin(); it != one.cend(); ++it)
        QVERIFY2(two.value(it.key()) == it.value(), qPrintable(it.key()));
    // Equal rows could both be wrong, so one list is also read back and checked against its plain
    // text, with the empty element gone.
    QCOMPARE(House::getMingWenList(one.value("tags").toString()), QStringLiteral("满五,学区"));

    // A list written out as its JSON text is stored as that list; a comma
    // text stays the comma list it is.
    QVariantMap spelt = listing(3, "2024/05/01 10:00:00", "花园");
    // The same list can arrive as a real list, as JSON text or as comma text. All three have to
    // end as the same stored value.
    spelt.insert("tags", QStringLiteral(R"(["满五","","学区"])"));
    spelt.insert("peitao", QStringLiteral("电梯,,车位"));
    QVERIFY(house.insertHouses({spelt}));
    QCOMPARE(House::getMingWenList(storedRow(3).value("tags").toString()), QStringLiteral("满五,学区"));
    QCOMPARE(storedRow(3).value("peitao"), one.value("peitao"));
    // The same by the other way in.
    spelt.insert("peitao", QStringLiteral(R"(["电梯","","车位"])"));
    QVERIFY(house.updateHouses({House::getMiWenMap(House::flattenHouse(spelt))}));
    QCOMPARE(storedRow(3).value("tags"), one.value("tags"));
    QCOMPARE(storedRow(3).value("peitao"), one.value("peitao"));
}

// The rows of a page are written in one transaction. If its commit fails, nothing of the page may
// remain, neither a new listing nor a rewrite nor a raised mark.
void TestHouseStore::failedCommitStoresNothing()
{
    House house;
    QVERIFY(house.insertHouses({listing(5, "2024/05/01 10:00:00", "旧")}));
    // Listing 777 leaves a deferred constraint broken: the commit fails.
    QVERIFY(exec("PRAGMA foreign_keys = ON"));
    QVERIFY(exec("create table parent(id integer primary key)"));
    // An initially deferred constraint is checked at the commit and not at the insert. Every
    // single statement therefore succeeds and only the end of the transaction fails.
    QVERIFY(exec("create table child(p integer references parent(id) deferrable initially deferred)"));
    // The parent table stays empty, so the 1 that this puts into child refers to nothing.
    QVERIFY(exec("create trigger breaks after insert on house when new.id = 777 begin insert into child values(1); end"));

    // Listing 6 would be new, 777 triggers the failure and 5 is a rewrite, so that the rollback is
    // checked for both kinds of write.
    QVERIFY(!house.insertHouses({listing(6, "2024/06/01 00:00:00"), listing(777, "2024/06/02 00:00:00"),
                                 listing(5, "2024/06/03 00:00:00", "新")}));
    QCOMPARE(storedIds(), QList<int>{5});
    QCOMPARE(storedRow(5).value("name").toString(), getMiWen("旧"));
    // Still the time of the first page, since the mark must not go ahead of what the table holds.
    QCOMPARE(currentMark(), QStringLiteral("2024/05/01 10:00:00"));
    QVERIFY(companyDb().transaction());   // nothing left open
    QVERIFY(companyDb().commit());
}

// The ids arrive as one comma text. Each row says whether the call reports success and which
// listings remain out of the six.
void TestHouseStore::deleteHouses_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QList<int>>("left");

    const QList<int> all{1, 2, 3, 4, 12, 15};
    // No ids is a successful deletion of nothing, and empty pieces between commas are skipped in
    // the same way.
    QTest::newRow("empty") << "" << true << all;
    QTest::newRow("two ids") << "12,15" << true << QList<int>{1, 2, 3, 4};
    QTest::newRow("empty pieces") << ",,4,," << true << QList<int>{1, 2, 3, 12, 15};
    // A piece that is no whole id makes the whole deletion do nothing.
    QTest::newRow("statement text in an id") << "1,2,abc,3); drop table house;--" << false << all;
    QTest::newRow("nothing numeric") << "x,y" << false << all;
    // Cut to a whole number, 12.5 would delete listing 12, which exists. It has to be refused
    // instead.
    QTest::newRow("fraction") << "12.5" << false << all;
    QTest::newRow("fraction beside an id") << "15,12.5" << false << all;
    // Read as a number this would be 300. Only plain whole ids are accepted, so other spellings of
    // a number fail as well.
    QTest::newRow("exponent") << "3e2" << false << all;
    QTest::newRow("exponent past a double") << "1e400" << false << all;
    // Taking the leading digits would delete listing 4.
    QTest::newRow("trailing letters") << "4abc" << false << all;
}

// Runs the list deletion first and then the single one on whatever is left, so left must never be
// an empty list in the table.
void TestHouseStore::deleteHouses()
{
    QFETCH(QString, ids);
    QFETCH(bool, done);
    QFETCH(QList<int>, left);

    House house;
    QList<QVariantMap> rows;
    for (int id : {1, 2, 3, 4, 12, 15})
        rows << listing(id, "");
    house.insertHouses(rows);
    QCOMPARE(house.deleteHouses(ids), done);
    QCOMPARE(storedIds(), left);

    QVERIFY(house.deleteHouse(RecordId::stored(left.first())));
    QCOMPARE(storedIds(), left.mid(1));
    // Deleting a listing that is not there succeeds: the wanted state already holds.
    QVERIFY(house.deleteHouse(RecordId::stored(999)));
}

void TestHouseStore::updateHouseValue()
{
    House house;
    house.insertHouses({listing(5, "")});
    // The value is written exactly as given, so the caller has to scramble a text column first.
    // updateHouse further down differs in that it scrambles the texts itself.
    QVERIFY(house.updateHouseValue(RecordId::stored(5), "newstate", getMiWen("无效")));
    QVERIFY(house.updateHouseValue(RecordId::stored(5), "istop", 1));
    QCOMPARE(storedRow(5).value("newstate").toString(), getMiWen("无效"));
    QCOMPARE(storedRow(5).value("istop").toInt(), 1);

    QVERIFY(house.updateHouseValue(RecordId::stored(77), "istop", 1));   // no such listing: nothing changes
    QCOMPARE(storedIds(), QList<int>{5});
    // The id cannot be changed this way. Nor can a name that is not a column be used, since a
    // column name becomes part of the statement text and cannot be bound like a value.
    QVERIFY(!house.updateHouseValue(RecordId::stored(5), "id", 6));
    QVERIFY(!house.updateHouseValue(RecordId::stored(5), "istop=1,fengpan", 1));
    QCOMPARE(storedIds(), QList<int>{5});
}

// The largest int is 2147483647, and both ids lie above it. They are tried as doubles, the form
// JSON numbers take in Qt, and as texts.
void TestHouseStore::listingPastAnIntKeepsItsIds_data()
{
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<QVariant>("store");
    QTest::newRow("numbers") << QVariant(3000000000.0) << QVariant(3000000002.0);
    QTest::newRow("texts") << QVariant(QStringLiteral("3000000000")) << QVariant(QStringLiteral("3000000002"));
}

// A listing, its store and estate past what an int holds are written, read,
// found by their number, changed and deleted as themselves. Cut to an int
// the listing was stored under another id, or under 0.
void TestHouseStore::listingPastAnIntKeepsItsIds()
{
    QFETCH(QVariant, id);
    QFETCH(QVariant, store);
    signIn(true);
    const RecordId big = RecordId::of("3000000000");
    // The 0 is only a placeholder for the helper, which takes an int; the next lines put in the
    // real id, store and estate.
    QVariantMap in = listing(0, "2024/05/01 10:00:00", "远景花园");
    in.insert("id", id);
    in.insert("storeid", store);
    in.insert("mycommunityid", store);
    House house;
    // The small listing 7 goes along to show that nothing done to the large one touches another
    // row.
    QVERIFY(house.insertHouses({in, listing(7, "2024/05/01 10:00:00")}));
    // Reads the numbers as 64-bit values. The storedRow helper cannot serve here because it takes
    // the id as an int.
    const auto stored = [] {
        QStringList rows;
        QSqlQuery query(companyDb());
        query.exec("select id, storeid, mycommunityid from house order by id");
        while (query.next())
            rows << QStringLiteral("%1 %2 %3").arg(query.value(0).toLongLong()).arg(query.value(1).toLongLong()).arg(query.value(2).toLongLong());
        return rows;
    };
    QCOMPARE(stored(), (QStringList{"7 0 0", "3000000000 3000000002 3000000002"}));

    const House::HouseMessageData read = house.getHouse(big, false, false);
    // The record holds its ids as RecordId, so the large value survives not only the table but
    // also the way back through the map.
    QCOMPARE(read.id, big);
    QCOMPARE(read.storeid, RecordId::of("3000000002"));
    QCOMPARE(read.mycommunityid, RecordId::of("3000000002"));
    QCOMPARE(read.name, QStringLiteral("远景花园"));

    SearchParamValue param;
    // A listing's own number typed into the search must find it, which fails if the condition cuts
    // the text down to an int.
    param.houseNumber = QStringLiteral("3000000000");
    const QList<House::HouseMessageData> found = house.getHouseList(0, 0, false, 1, 20, param, "id", false, {});
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().id, big);

    QVERIFY(house.updateHouseValue(big, "istop", 1));
    QCOMPARE(house.getHouse(big, false, false).istop, 1);
    // The change reached only the listing addressed.
    QCOMPARE(storedRow(7).value("istop").toInt(), 0);
    QVERIFY(house.deleteHouse(big));
    QCOMPARE(stored(), QStringList{"7 0 0"});
}

// Writes only those columns that are both in the column list and in the row, in contrast to
// updateHouses, which rewrites the whole listing.
void TestHouseStore::updateHouseColumns()
{
    House house;
    QVariantMap first = listing(5, "");
    first.insert("remark", "before");
    first.insert("roomid", 9);
    house.insertHouses({first, listing(6, "")});

    // The type decides how a value is written: a varchar is scrambled on the way in, an int is
    // stored as a number. The id is listed too, yet it only selects the row.
    const QList<QVariantMap> columns = {{{"key", "havevideo"}, {"type", "int"}}, {{"key", "roomid"}, {"type", "int"}},
                                        {{"key", "newstate"}, {"type", "varchar"}}, {{"key", "remark"}, {"type", "varchar"}},
                                        {{"key", "id"}, {"type", "int"}}};
    // The two rows carry different columns, and one gives its id and numbers as texts, so each row
    // needs its own set of values.
    house.updateHouse(columns, {{{"id", 5}, {"havevideo", true}, {"newstate", "有效"}, {"remark", "x"}},
                                {{"id", "6"}, {"havevideo", "1"}, {"roomid", "12"}}});
    const QVariantMap five = storedRow(5);
    QCOMPARE(five.value("havevideo").toInt(), 1);
    QCOMPARE(five.value("roomid").toInt(), 9);   // not in the row: kept
    QCOMPARE(five.value("newstate").toString(), getMiWen("有效"));
    QCOMPARE(five.value("remark").toString(), getMiWen("x"));   // filled from the row, stored form
    const QVariantMap six = storedRow(6);
    QCOMPARE(six.value("havevideo").toInt(), 1);   // a flag of "1" is set, as true is
    QCOMPARE(six.value("roomid").toInt(), 12);
    // No listing was added or renumbered, although the id was among the columns.
    QCOMPARE(storedIds(), QList<int>({5, 6}));
    QVERIFY(companyDb().transaction());
    QVERIFY(companyDb().commit());
}

// With the database gone, every write has to report failure, and constructing a House or calling
// updateHouseColumns must simply return.
void TestHouseStore::withoutCompanyDatabase()
{
    House house;
    house.insertHouses({listing(5, "2024/05/01 10:00:00")});
    BaseSqlObject().closeDB(CompanyDB);
    // Closing alone would leave the connection registered under its name. Removing it makes sure
    // that House finds no connection at all.
    QSqlDatabase::removeDatabase(BaseSqlObject::connectionName(CompanyDB));

    House closed;
    QVERIFY(!closed.insertHouses({listing(6, "2030/01/01 00:00:00")}));
    QVERIFY(!closed.updateHouseValue(RecordId::stored(5), "istop", 1));
    QVERIFY(!closed.deleteHouse(RecordId::stored(5)));
    QVERIFY(!closed.deleteHouses("5"));
    closed.updateHouseColumns({{{"key", "roomid"}}}, {{{"id", 5}}});

    // Opens the same database again, so the checks below see what was stored before it was closed.
    QVERIFY(BaseSqlObject().createDB(CompanyDB));
    QCOMPARE(storedIds(), QList<int>{5});
    // The failed insert carried a time in 2030. Had it raised the mark, listings changed before
    // then would count as already fetched.
    QCOMPARE(currentMark(), QStringLiteral("2024/05/01 10:00:00"));
}

// Here the viewer is not passed in but taken from the stored data of the signed-in user, which
// joins the reading of rights with the masking.
void TestHouseStore::hideHouseByAuthReadsSignedInUser()
{
    UserMessage_DataSqlTable user;
    // Not a manager, and with another phone than the row's, so only the rights can open anything.
    user.updateValue("init", R"({"userinfo":{"phone":"13800000000","storeid":7,"ismanager":false}})");
    // Grants the house number for the user's own store and has no item 32, so the contacts stay
    // hidden even in store 7.
    user.updateValue("userauth", R"([{"content":[{"id":31,"selected":true,"range":1}]}])");

    const QVariantMap row{{"sf", 1}, {"storeid", 7}, {"userphone", "13900000000"}, {"buildingNo", "3栋"},
                          {"contacts", R"([{"name":"王"}])"}};
    House house;
    const QVariantMap masked = house.hideHouseByAuth(row);
    QCOMPARE(masked.value("buildingNo").toString(), QStringLiteral("3栋"));
    QCOMPARE(masked.value("contacts").toString(), QString());

    QVariantMap otherStore = row;
    // Only the store changes, from 7 to 8, and the house number disappears with it: the range 1
    // ends at the user's own store.
    otherStore.insert("storeid", 8);
    QCOMPARE(house.hideHouseByAuth(otherStore).value("buildingNo").toString(), QString());
}

QTEST_GUILESS_MAIN(TestHouseStore)
#include "tst_housestore.moc"
