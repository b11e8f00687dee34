/*
 * Runs CommunityMessage_DataSqlTable against a SQLite company database and checks how estates are
 * stored, replaced, updated, deleted and read. Most tests build records with serverRecord, store
 * them through insertCommunities, and then look at the result decoded through getCommunity or
 * directly through SQL helpers such as rawRow and idsText. Storing rows also moves a time mark
 * kept by CompanySQLConfig_DataSqltable, which mark and setMark reach. The tests depend on the
 * globals userKey and companyIdText and on the CompanyDB connection, all set up in init. Creating
 * the table object creates the community table, so SQL that needs the table comes after it.
 */
#include "TestSupport.h"
#include "TestIds.h"
#include "core/AppGlobals.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/CompanySQLConfig_DataSqltable.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace {
// The mark a new database is expected to hold: failedCommitStoresNothing compares against it
// without setting it first.
const QString kStart = QStringLiteral("2018/01/01 00:00:00");

// Goes round the table class, so a test can add triggers or hand-made tables and rows. Callers
// have to check the result, because a failed statement is reported only through it.
bool exec(const QString &statement)
{
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    return query.exec(statement);
}

// The row as stored, by column name.
QVariantMap rawRow(int id)
{
    // An empty map stands for both a missing row and a failed query. A NULL column stays in the
    // map as a null QVariant, which lets storedForms tell NULL from empty text.
    QVariantMap row;
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    query.prepare(QStringLiteral("select * from community where id=?"));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return row;
    for (int i = 0; i < query.record().count(); ++i)
        row.insert(query.record().fieldName(i), query.value(i));
    return row;
}

// "id:name" of every row, by id.
QStringList namesById()
{
    QStringList rows;
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    query.exec(QStringLiteral("select id,name from community order by id"));
    while (query.next())
        rows << QStringLiteral("%1:%2").arg(query.value(0).toString(), query.value(1).toString());
    return rows;
}

QString idsText()
{
    QStringList ids;
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    query.exec(QStringLiteral("select id from community order by id"));
    while (query.next())
        ids << query.value(0).toString();
    return ids.join(QLatin1Char(','));
}

QString mark()
{
    return CompanySQLConfig_DataSqltable().getLastUpdateTime();
}

void setMark(const QString &time)
{
    // A failing QVERIFY leaves only this helper. The failure is recorded, but the calling test
    // carries on with the old mark.
    QVERIFY(CompanySQLConfig_DataSqltable().setValue(QStringLiteral("lastupdatatime"), time));
}

// An estate as the synchronisation hands it over from the server's JSON.
CommunityRecord serverRecord(int id, const QString &lasttime = QStringLiteral("2017/06/01 00:00:00"))
{
    // Numbers from JSON arrive as doubles, hence 11.0 and not 11. The stored building text must
    // still show a plain 11, which getCommunity checks.
    const QVariantList buildings{QVariantMap{{"id", 11.0}, {"name", "1栋"}, {"lng", "103.851"}, {"lat", "36.051"}, {"unit", "3"}}};
    // Holds a value for each of the 29 columns plus notacolumn, which is not in the column list
    // and must not disturb the insert.
    return {{"id", double(id)},          {"companyid", 12.0},       {"name", "阳光花园"},
            {"district", 3.0},           {"districtname", "城关区"}, {"areaid", 31.0},
            {"areaname", "东岗"},        {"othrename", "阳光,花园"}, {"address", "东岗西路1号"},
            {"pinyin", "ygfy"},          {"lng", "103.85"},         {"lat", "36.05"},
            {"years", "2005"},           {"green", "35%"},          {"primaryschool", "东岗小学"},
            {"middleschool", "二中"},    {"buildingtype", "板楼"},  {"propertyfee", "1.2"},
            {"propertycompany", "安居"}, {"buildingcompany", "城建"}, {"buildingcount", "12"},
            {"housecount", "800"},       {"picture", "a.jpg,b.jpg"}, {"price", 8800.0},
            {"createtime", "2017/01/01 00:00:00"}, {"lasttime", lasttime}, {"building", buildings},
            {"complete", "缺少图片"},    {"remark", "临街"},        {"notacolumn", "ignored"}};
}

// "id@lasttime" entries as records; id and lasttime are all that differ.
QList<CommunityRecord> batch(const QStringList &entries)
{
    QList<CommunityRecord> records;
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('@'));
        // An entry without "@", such as "12", has no second part, so value(1) gives an empty
        // string where at(1) would assert. That empty text is passed on explicitly, so the default
        // lasttime of serverRecord does not apply.
        records << serverRecord(parts.at(0).toInt(), parts.value(1));
    }
    return records;
}

// Gives the keys in declared order, which createsTableFromColumnList compares with the real table.
// Callers that compare with map keys have to sort the list first.
QStringList columnKeys()
{
    QStringList keys;
    for (const CompanyTableColumn &column : CompanySQLConfig_DataSqltable::communityColumns())
        keys << column.value(QStringLiteral("key")).toString();
    return keys;
}

// The 18 columns that encodeCommunity is expected to return even when the input lacks them. The
// list is written out here and not taken from the class, so a column dropped there makes
// encodeDecode fail.
const QStringList kScrambled = {"districtname", "areaname", "lng", "lat", "years", "green",
                                "primaryschool", "middleschool", "buildingtype", "propertyfee", "propertycompany",
                                "buildingcompany", "buildingcount", "housecount", "picture", "building",
                                "complete", "remark"};
}

// Qt Test calls init and cleanup around each data row as well as each plain test, so rows of one
// table never see each other's estates.
class TestCommunityStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void createsTableFromColumnList();
    void withoutCompanyDatabaseNothingHappens();
    void storedForms_data();
    void storedForms();
    void upsertById_data();
    void upsertById();
    void replacingRowReplacesEveryColumn();
    void tableWithOtherColumnOrder();
    void markFollowsStoredRows_data();
    void markFollowsStoredRows();
    void markNeverPassesUnstoredRow();
    void failedCommitStoresNothing();
    void updateExistingRewritesStoredForm();
    void updateCommunityFillsAddedColumns_data();
    void updateCommunityFillsAddedColumns();
    void deleteCommunities_data();
    void deleteCommunities();
    void deleteCommunity();
    void getCommunity_data();
    void getCommunity();
    void wrongShapedStoredValues();
    void encodeDecode();

private:
    std::unique_ptr<TempAppRoot> m_root;
};

void TestCommunityStore::init()
{
    m_root = std::make_unique<TempAppRoot>();
    // getCommunity returns nothing while userKey is empty, so a signed-in user has to be in place
    // before the tests read estates.
    userKey = QStringLiteral("13800000000");
    companyIdText = QStringLiteral("12");
    QVERIFY(BaseSqlObject().createDB(CompanyDB));
}

void TestCommunityStore::cleanup()
{
    // The connection is closed first, while the temporary root still exists.
    BaseSqlObject().closeDB(CompanyDB);
    m_root.reset();
}

void TestCommunityStore::createsTableFromColumnList()
{
    CommunityMessage_DataSqlTable table;
    QVERIFY(table.isHaveTable(QStringLiteral("community"), CompanyDB));
    QStringList names, types, primary;
    QSqlQuery info(BaseSqlObject::database(CompanyDB));
    QVERIFY(info.exec(QStringLiteral("PRAGMA table_info(community)")));
    while (info.next()) {
        names << info.value(1).toString();
        types << info.value(2).toString().toLower();   // SQLite reports "int" as "INT"
        // Field 5 of table_info is the column's place in the primary key, counted from 1, and 0
        // for a column outside it.
        if (info.value(5).toInt() > 0)
            primary << info.value(1).toString();
    }
    QCOMPARE(names, columnKeys());
    QStringList listTypes;
    for (const CompanyTableColumn &column : CompanySQLConfig_DataSqltable::communityColumns())
        listTypes << column.value(QStringLiteral("type")).toString();
    QCOMPARE(types, listTypes);
    // The four are id, companyid, district and areaid, the same ones that getCommunity returns as
    // numbers.
    QCOMPARE(listTypes.count(QStringLiteral("int")), 4);
    QCOMPARE(primary, QStringList{"id"});

    QCOMPARE(table.getColumnKeys(), columnKeys());
    QCOMPARE(table.getInsertPlaceholders().split(QLatin1Char(',')), QStringList(QVector<QString>(29, "?").toList()));
    const QStringList setParts = table.getUpdateSetText().split(QLatin1Char(','));
    // One fewer than the 29 placeholders: id selects the row to update, so it must not appear
    // among the values being set.
    QCOMPARE(setParts.size(), 28);
    QVERIFY(!table.getUpdateSetText().contains(QLatin1String("\"id\"")));
    QCOMPARE(table.getColumnDefinitions().count(QLatin1String("primary key")), 1);
    QVERIFY(table.getColumnDefinitions().startsWith(QLatin1String("\"id\" int primary key,")));

    // A later object finds the table and keeps its rows.
    table.insertCommunities({serverRecord(1)});
    CommunityMessage_DataSqlTable again;
    QCOMPARE(idsText(), QStringLiteral("1"));
}

void TestCommunityStore::withoutCompanyDatabaseNothingHappens()
{
    // The connection goes away before the table object is made, so the constructor too has to run
    // without a database.
    QSqlDatabase::removeDatabase(BaseSqlObject::connectionName(CompanyDB));
    CommunityMessage_DataSqlTable table;
    table.insertCommunities({serverRecord(1, "2024/01/01 00:00:00")});
    table.updateExistingCommunities({table.encodeCommunity(serverRecord(1))});
    // 0 is no sign that nothing was written, since updateCommunity returns 0 after a successful
    // update as well.
    QCOMPARE(table.updateCommunity({{{"key", "remark"}, {"type", "varchar"}}}, {serverRecord(1)}), 0);
    QVERIFY(!table.deleteCommunity(idOf(1)));
    QVERIFY(!table.deleteCommunities(QStringLiteral("1,2")));
    QVERIFY(table.getCommunity(idOf(1)).isEmpty());

    QVERIFY(table.createDB(CompanyDB));
    // Creating the database again does not bring the table with it. The constructor makes the
    // table, and it ran while there was no connection.
    QVERIFY(!table.isHaveTable(QStringLiteral("community"), CompanyDB));
}

// Each row follows one column through three forms: the value in the incoming record, the text
// found in the database, and the value getCommunity returns.
void TestCommunityStore::storedForms_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");   // invalid: the key is missing from the record
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("read");

    // Expected texts are scrambled while the test runs. The rows therefore check which columns are
    // scrambled and from which plain text, not what the scrambled text looks like, and they need
    // getMiWen to give the same result for the same input.
    BaseSqlObject scrambler;
    const QString buildingJson = QStringLiteral(R"([{"id":1,"name":"1栋","unit":"3"},{}])");
    // The list entry that is no object turns into {}, so a list of two entries is still stored as
    // two.
    const QVariantList buildings{QVariantMap{{"id", 1.0}, {"name", "1栋"}, {"unit", "3"}}, QStringLiteral("junk")};

    QTest::newRow("int from number") << "district" << QVariant(12.0) << "12" << QVariant(12);
    QTest::newRow("int from digits") << "areaid" << QVariant("34") << "34" << QVariant(34);
    QTest::newRow("int from word") << "companyid" << QVariant("abc") << "0" << QVariant(0);
    QTest::newRow("int missing") << "district" << QVariant() << "0" << QVariant(0);
    QTest::newRow("price decimal") << "price" << QVariant(5800.5) << "5800.5" << QVariant("5800.5");
    QTest::newRow("price whole") << "price" << QVariant(12000.0) << "12000" << QVariant("12000");
    // Qt's default conversion of a double keeps six significant digits and would give 1.23457e+06.
    // The price must be stored with all its digits and without an exponent.
    QTest::newRow("price from a million") << "price" << QVariant(1234567.0) << "1234567" << QVariant("1234567");
    QTest::newRow("price of eight digits and a fraction") << "price" << QVariant(12345678.5) << "12345678.5"
                                                           << QVariant("12345678.5");
    QTest::newRow("price text of seven digits") << "price" << QVariant("7654321.25") << "7654321.25"
                                                << QVariant("7654321.25");
    // Price text is read as a number and written again, which drops the zeros: 8800.00 becomes
    // 8800, and a word becomes 0. Unlike the id columns, the price is handed back as text.
    QTest::newRow("price text with zeros") << "price" << QVariant("8800.00") << "8800" << QVariant("8800");
    QTest::newRow("price word") << "price" << QVariant("面议") << "0" << QVariant("0");
    QTest::newRow("price missing") << "price" << QVariant() << "0" << QVariant("0");
    QTest::newRow("plain text") << "name" << QVariant("阳光花园") << "阳光花园" << QVariant("阳光花园");
    // The quote and the bracket would end the insert statement early if the value were pasted into
    // it. The test also checks afterwards that the table still exists.
    QTest::newRow("statement text is a value") << "name" << QVariant("x'); drop table community;--")
                                               << "x'); drop table community;--" << QVariant("x'); drop table community;--");
    QTest::newRow("plain missing is empty") << "address" << QVariant() << "" << QVariant("");
    QTest::newRow("scrambled text") << "remark" << QVariant("临街，采光好") << scrambler.getMiWen("临街，采光好")
                                    << QVariant("临街，采光好");
    QTest::newRow("scrambled number") << "lng" << QVariant(103.85) << scrambler.getMiWen("103.85") << QVariant("103.85");
    // Empty text is stored as it is and not scrambled. A missing building list differs: it becomes
    // the scrambled form of "[]".
    QTest::newRow("scrambled empty") << "remark" << QVariant("") << "" << QVariant("");
    QTest::newRow("scrambled missing") << "complete" << QVariant() << "" << QVariant("");
    QTest::newRow("building list") << "building" << QVariant(buildings) << scrambler.getMiWen(buildingJson)
                                   << QVariant(buildingJson);
    QTest::newRow("building missing") << "building" << QVariant() << scrambler.getMiWen("[]") << QVariant("[]");
    // The list written out as its JSON text is the same list.
    QTest::newRow("building as text") << "building" << QVariant(R"([{"id":1}])") << scrambler.getMiWen(R"([{"id":1}])")
                                      << QVariant(R"([{"id":1}])");
    QTest::newRow("building as other text") << "building" << QVariant("1栋") << scrambler.getMiWen("[]")
                                            << QVariant("[]");
}

void TestCommunityStore::storedForms()
{
    QFETCH(QString, key);
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    QFETCH(QVariant, read);

    CommunityRecord record = serverRecord(7);
    // serverRecord fills in all the columns, so a missing value has to be produced by removing the
    // key.
    if (value.isValid())
        record.insert(key, value);
    else
        record.remove(key);
    CommunityMessage_DataSqlTable table;
    table.insertCommunities({record});

    // The raw value is checked before the decoded one because getCommunity turns NULL into 0 or
    // empty text and would hide it.
    const QVariant raw = rawRow(7).value(key);
    QVERIFY2(!raw.isNull(), "missing values are stored as 0 or empty text, never NULL");
    QCOMPARE(raw.toString(), stored);
    QCOMPARE(table.getCommunity(idOf(7)).value(key), read);
    QVERIFY(table.isHaveTable(QStringLiteral("community"), CompanyDB));
}

void TestCommunityStore::upsertById_data()
{
    QTest::addColumn<QStringList>("before");   // "id:name"
    QTest::addColumn<QStringList>("batch");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("new ids") << QStringList() << QStringList{"1:a", "2:b"} << QStringList{"1:a", "2:b"};
    QTest::newRow("existing id replaced") << QStringList{"1:a", "2:b"} << QStringList{"2:c"} << QStringList{"1:a", "2:c"};
    // The second entry meets a row written earlier in the same batch, not one from a previous
    // call, and must replace it instead of failing on the primary key.
    QTest::newRow("same id twice, later wins") << QStringList() << QStringList{"3:a", "3:b"} << QStringList{"3:b"};
    QTest::newRow("existing id twice, later wins")
        << QStringList{"3:a"} << QStringList{"3:b", "3:c", "4:d"} << QStringList{"3:c", "4:d"};
}

void TestCommunityStore::upsertById()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, batch);
    QFETCH(QStringList, after);

    // Splits at the first colon: "3:b" gives id 3 and name b. The other values are the same for
    // all records, so only the name shows which one was kept.
    const auto records = [](const QStringList &entries) {
        QList<CommunityRecord> list;
        for (const QString &entry : entries) {
            CommunityRecord record = serverRecord(entry.section(':', 0, 0).toInt());
            record.insert("name", entry.section(':', 1));
            list << record;
        }
        return list;
    };
    CommunityMessage_DataSqlTable table;
    // For the rows that start from nothing this passes an empty list, which must leave the table
    // empty.
    table.insertCommunities(records(before));
    table.insertCommunities(records(batch));
    QCOMPARE(namesById(), after);
}

void TestCommunityStore::replacingRowReplacesEveryColumn()
{
    CommunityMessage_DataSqlTable table;
    table.insertCommunities({serverRecord(5)});

    // Carries 7 of the 29 columns. The other 22 must fall back to 0 or empty text, because the new
    // record replaces the whole row and is not merged into it.
    CommunityRecord changed{{"id", 5.0},         {"name", "新名"},   {"district", 4.0},
                            {"districtname", "七里河区"}, {"price", 9100.0}, {"lasttime", "2017/07/01 00:00:00"},
                            {"building", QVariantList{QVariantMap{{"id", 2.0}, {"name", "2栋"}}}}};
    table.insertCommunities({changed});

    const CommunityRecord read = table.getCommunity(idOf(5));
    QCOMPARE(read.size(), 29);
    QCOMPARE(read.value("name"), QVariant("新名"));
    QCOMPARE(read.value("district"), QVariant(4));
    QCOMPARE(read.value("districtname"), QVariant("七里河区"));
    QCOMPARE(read.value("price"), QVariant("9100"));
    QCOMPARE(read.value("building"), QVariant(R"([{"id":2,"name":"2栋"}])"));
    // Columns the new record does not carry are replaced too, not kept.
    QCOMPARE(read.value("companyid"), QVariant(0));
    QCOMPARE(read.value("remark"), QVariant(""));
    QCOMPARE(read.value("address"), QVariant(""));
    QCOMPARE(idsText(), QStringLiteral("5"));
}

void TestCommunityStore::tableWithOtherColumnOrder()
{
    // A table whose columns an earlier schema change left in another order,
    // with a column the list does not know.
    QStringList definitions{"extra varchar"};
    // Prepending reverses the list, so id ends up next to last, just before extra. An insert or
    // read that went by position would put values in the wrong columns; going by column name
    // passes.
    for (const QString &key : columnKeys())
        definitions.prepend(key == QLatin1String("id") ? QStringLiteral("id int primary key") : key + QStringLiteral(" varchar"));
    QVERIFY(exec(QStringLiteral("create table community(%1)").arg(definitions.join(','))));

    // The table must exist before this object is made, so that the constructor finds it and leaves
    // its layout alone.
    CommunityMessage_DataSqlTable table;
    table.insertCommunities({serverRecord(8)});
    const CommunityRecord read = table.getCommunity(idOf(8));
    QCOMPARE(read.size(), 29);
    QCOMPARE(read.value("id"), QVariant(8));
    QCOMPARE(read.value("name"), QVariant("阳光花园"));
    QCOMPARE(read.value("remark"), QVariant("临街"));
    QCOMPARE(read.value("price"), QVariant("8800"));
    QVERIFY(!read.contains("extra"));
}

void TestCommunityStore::markFollowsStoredRows_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("batch");   // "id@lasttime"
    QTest::addColumn<QString>("after");

    QTest::newRow("raised to the newest")
        << kStart << QStringList{"1@2024/01/02 00:00:00", "2@2024/03/01 08:00:00", "3@2023/12/31 23:59:59"}
        << "2024/03/01 08:00:00";
    QTest::newRow("all earlier leave it") << kStart << QStringList{"1@2017/12/31 23:59:59", "2@2016/05/05 00:00:00"}
                                          << kStart;
    QTest::newRow("never backwards") << "2025/01/01 00:00:00" << QStringList{"1@2024/06/01 00:00:00"}
                                     << "2025/01/01 00:00:00";
    // "1@" yields an empty lasttime, which must not overwrite the mark.
    QTest::newRow("empty lasttime") << kStart << QStringList{"1@"} << kStart;
    // The second entry rewrites the row stored by the first, and a rewritten row has to raise the
    // mark just as an inserted one does.
    QTest::newRow("rewritten row raises it") << kStart << QStringList{"1@2024/01/01 00:00:00", "1@2024/06/01 00:00:00"}
                                             << "2024/06/01 00:00:00";
}

void TestCommunityStore::markFollowsStoredRows()
{
    QFETCH(QString, before);
    QFETCH(QStringList, batch);
    QFETCH(QString, after);

    CommunityMessage_DataSqlTable table;
    setMark(before);
    // The fetched variable batch hides the helper of the same name, so the helper is called with a
    // leading "::".
    table.insertCommunities(::batch(batch));
    QCOMPARE(mark(), after);
}

void TestCommunityStore::markNeverPassesUnstoredRow()
{
    CommunityMessage_DataSqlTable table;
    table.insertCommunities(batch({"5@2017/01/01 00:00:00"}));
    // In SQLite, raise(abort) undoes only the failing statement and leaves the transaction open,
    // so the other estates of the batch can still be stored.
    QVERIFY(exec("create trigger refuse_insert before insert on community when new.id=77 begin select raise(abort,'no'); end"));
    QVERIFY(exec("create trigger refuse_update before update on community when new.id=5 begin select raise(abort,'no'); end"));

    // 77 cannot be inserted and has no row to rewrite; 5 cannot be rewritten.
    table.insertCommunities(batch({"77@2030/01/01 00:00:00", "5@2029/01/01 00:00:00", "78@2024/05/01 00:00:00"}));
    QCOMPARE(idsText(), QStringLiteral("5,78"));
    QCOMPARE(table.getCommunity(idOf(5)).value("lasttime"), QVariant("2017/01/01 00:00:00"));
    // Only rows that were really written count. The refused ones carry 2030 and 2029, so the mark
    // stops at the 2024 time of estate 78.
    QCOMPARE(mark(), QStringLiteral("2024/05/01 00:00:00"));
}

void TestCommunityStore::failedCommitStoresNothing()
{
    CommunityMessage_DataSqlTable table;
    // Estate 666 leaves a deferred constraint broken, so the commit fails.
    QVERIFY(exec("PRAGMA foreign_keys=ON"));
    QVERIFY(exec("create table parent(id integer primary key)"));
    // Being deferred, the reference is checked at commit and not at the insert. Both estates go in
    // without an error, and only the commit fails because parent has no row 1.
    QVERIFY(exec("create table child(pid int references parent(id) deferrable initially deferred)"));
    QVERIFY(exec("create trigger orphan after insert on community when new.id=666 begin insert into child values(1); end"));

    table.insertCommunities(batch({"1@2024/01/01 00:00:00", "666@2024/02/01 00:00:00"}));
    // Estate 1 is valid on its own but disappears too, since the batch is stored as a whole. The
    // mark must not move either.
    QCOMPARE(idsText(), QString());
    QCOMPARE(mark(), kStart);

    // The connection left the failed transaction: the next batch is stored.
    table.insertCommunities(batch({"2@2024/03/01 00:00:00"}));
    // SQLite keeps a transaction open when a deferred constraint refuses its commit, so this batch
    // succeeds only if the earlier one was rolled back.
    QCOMPARE(idsText(), QStringLiteral("2"));
    QCOMPARE(mark(), QStringLiteral("2024/03/01 00:00:00"));
}

void TestCommunityStore::updateExistingRewritesStoredForm()
{
    CommunityMessage_DataSqlTable table;
    table.insertCommunities({serverRecord(5)});
    CommunityRecord record = serverRecord(5, "2024/02/02 00:00:00");
    record.insert("remark", "改过");
    record.insert("building", R"([{"id":3}])");
    // Unlike insertCommunities, which takes plain records, updateExistingCommunities expects the
    // stored form, so the records pass through encodeCommunity first.
    table.updateExistingCommunities({table.encodeCommunity(record),
                                     table.encodeCommunity(serverRecord(99, "2030/01/01 00:00:00"))});

    const CommunityRecord read = table.getCommunity(idOf(5));
    QCOMPARE(read.value("remark"), QVariant("改过"));
    QCOMPARE(read.value("building"), QVariant(R"([{"id":3}])"));
    QCOMPARE(read.value("price"), QVariant("8800"));
    // Estate 99 has no row, so it is neither inserted nor allowed to raise the mark: the result is
    // its neighbour's 2024 time and not 2030.
    QCOMPARE(idsText(), QStringLiteral("5"));
    QCOMPARE(mark(), QStringLiteral("2024/02/02 00:00:00"));
}

void TestCommunityStore::updateCommunityFillsAddedColumns_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QVariantList>("rows");
    QTest::addColumn<QStringList>("after");   // "id:remark:price"

    const QStringList untouched{"1:临街:8800", "2:临街:8800"};
    // The second row brings only its id, so the values of estate 2 must stay. This differs from
    // insertCommunities, where a missing value clears the column.
    const QVariantList fullRows{QVariantMap{{"id", 1.0}, {"remark", "补上"}, {"price", 9000.0}}, QVariantMap{{"id", 2.0}}};

    QTest::newRow("no columns") << QStringList() << fullRows << untouched;
    QTest::newRow("no rows") << QStringList{"remark"} << QVariantList() << untouched;
    QTest::newRow("values written, missing kept") << QStringList{"remark", "price"} << fullRows
                                                  << QStringList{"1:补上:9000", "2:临街:8800"};
    // Column names become part of the statement text, so they are checked against the list. Pasted
    // in, the first one would clear remark and overwrite name. id is refused too, although it is a
    // listed column.
    QTest::newRow("names outside the list refused")
        << QStringList{"remark=null,name", "id", "nosuch"} << fullRows << untouched;
}

void TestCommunityStore::updateCommunityFillsAddedColumns()
{
    QFETCH(QStringList, columns);
    QFETCH(QVariantList, rows);
    QFETCH(QStringList, after);

    CommunityMessage_DataSqlTable table;
    table.insertCommunities({serverRecord(1), serverRecord(2)});
    QList<CompanyTableColumn> added;
    for (const QString &key : columns)
        added << CompanyTableColumn{{"key", key}, {"type", "varchar"}};
    QList<CommunityRecord> records;
    for (const QVariant &row : rows)
        records << row.toMap();
    // The result is 0 in all four cases, including those where nothing is written, so the rows
    // themselves have to be compared.
    QCOMPARE(table.updateCommunity(added, records), 0);

    QStringList actual;
    for (int id : {1, 2}) {
        const CommunityRecord read = table.getCommunity(idOf(id));
        actual << QStringLiteral("%1:%2:%3").arg(id).arg(read.value("remark").toString(), read.value("price").toString());
    }
    QCOMPARE(actual, after);
    QCOMPARE(namesById(), QStringList({"1:阳光花园", "2:阳光花园"}));
    // Takes the middle field, so "1:补上:9000" gives 补上. updateCommunity receives plain values and
    // must scramble them itself.
    QCOMPARE(rawRow(1).value("remark").toString(), table.getMiWen(after.first().section(':', 1, 1)));
}

void TestCommunityStore::deleteCommunities_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("remaining");

    QStringList many;
    // 2000 unknown ids followed by the stored id 1 make 2001 in all, more than the 999 bound
    // values that older SQLite releases accept in one statement. With 1 at the end, handling only
    // the first part of the list would leave it behind.
    for (int id = 1000; id < 3000; ++id)
        many << QString::number(id);
    many << "1";

    // 12, 21 and 123 contain the same digits and must stay, which rules out matching ids as pieces
    // of text.
    QTest::newRow("three ids, no look-alikes") << "1,2,3" << true << "12,21,123";
    // A piece that is no whole id makes the whole deletion do nothing.
    QTest::newRow("statement text") << "1,2,abc,3); drop table community;--" << false << "1,2,3,12,21,123";
    // Pasted into a where clause, this would match all the rows.
    QTest::newRow("always-true text") << "12 or 1=1" << false << "1,2,3,12,21,123";
    QTest::newRow("fraction") << "12.5" << false << "1,2,3,12,21,123";
    // Read as a floating-point number 3e2 would be 300, but only whole decimal ids count. The
    // valid 21 beside it is kept as well, since one bad piece stops the whole call.
    QTest::newRow("exponent") << "3e2,21" << false << "1,2,3,12,21,123";
    QTest::newRow("trailing letters") << "1e400,2,4abc" << false << "1,2,3,12,21,123";
    QTest::newRow("spaces") << " 12 , 21 " << true << "1,2,3,123";
    QTest::newRow("empty") << "" << false << "1,2,3,12,21,123";
    QTest::newRow("no numbers") << "abc,,x" << false << "1,2,3,12,21,123";
    // True reports that the deletion ran, not that it removed anything; an id without a row is no
    // failure. deleteCommunity treats 999 the same way.
    QTest::newRow("unknown ids") << "99,100" << true << "1,2,3,12,21,123";
    QTest::newRow("long list") << many.join(',') << true << "2,3,12,21,123";
}

void TestCommunityStore::deleteCommunities()
{
    QFETCH(QString, ids);
    QFETCH(bool, result);
    QFETCH(QString, remaining);

    CommunityMessage_DataSqlTable table;
    table.insertCommunities(batch({"1", "2", "3", "12", "21", "123"}));
    QCOMPARE(table.deleteCommunities(ids), result);
    QCOMPARE(idsText(), remaining);
}

void TestCommunityStore::deleteCommunity()
{
    CommunityMessage_DataSqlTable table;
    table.insertCommunities(batch({"1", "2", "12"}));
    QVERIFY(table.deleteCommunity(idOf(2)));
    QVERIFY(table.deleteCommunity(idOf(999)));
    QCOMPARE(idsText(), QStringLiteral("1,12"));
}

void TestCommunityStore::getCommunity_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("found");

    QTest::newRow("stored estate") << 5 << "13800000000" << true;
    QTest::newRow("id 0 even with a row 0") << 0 << "13800000000" << false;
    QTest::newRow("no signed-in user") << 5 << "" << false;
    QTest::newRow("unknown id") << 6 << "13800000000" << false;
}

void TestCommunityStore::getCommunity()
{
    QFETCH(int, id);
    QFETCH(QString, user);
    QFETCH(bool, found);

    CommunityMessage_DataSqlTable table;
    CommunityRecord withoutId = serverRecord(0);
    // A missing int is stored as 0, so this really creates a row with id 0. The lookup of id 0
    // must come back empty because 0 is refused, not because the row is absent.
    withoutId.remove("id");
    table.insertCommunities({serverRecord(5), withoutId});
    // Changed only after the rows are stored, so the user setting affects nothing but the read.
    // init sets it again before the next data row.
    userKey = user;

    const CommunityRecord read = table.getCommunity(idOf(id));
    QCOMPARE(!read.isEmpty(), found);
    if (!found)
        return;
    QStringList keys = columnKeys();
    // read.keys() comes sorted from the map, while the column list is in table order.
    keys.sort();
    QCOMPARE(read.keys(), keys);
    // Numbers, not texts: the estate's and its company's ids whole, the
    // city list's district and area codes as ints.
    for (const char *key : {"id", "companyid"})
        QCOMPARE(read.value(key).userType(), int(QMetaType::LongLong));
    for (const char *key : {"district", "areaid"})
        QCOMPARE(read.value(key).userType(), int(QMetaType::Int));
    // The estate's own id may pass what an int holds.
    QCOMPARE(read.value("id").userType(), int(QMetaType::LongLong));
    QCOMPARE(read.value("id"), QVariant(5));
    QCOMPARE(read.value("districtname"), QVariant("城关区"));
    QCOMPARE(read.value("picture"), QVariant("a.jpg,b.jpg"));
    // The JSON writer sorts the keys of each object, so the order differs from the one in
    // serverRecord, and the id 11.0 appears as 11.
    QCOMPARE(read.value("building"), QVariant(R"([{"id":11,"lat":"36.051","lng":"103.851","name":"1栋","unit":"3"}])"));
}

void TestCommunityStore::wrongShapedStoredValues()
{
    CommunityMessage_DataSqlTable table;
    // Written past the class to get values it would not store itself. SQLite lets a word into an
    // int column, and the columns not named here are NULL. Reading must still give all 29 keys,
    // with 0 or empty text in place of such values.
    QVERIFY(exec("insert into community(id,district,name,remark,building,price) values(9,'abc',NULL,NULL,'not scrambled',NULL)"));
    const CommunityRecord read = table.getCommunity(idOf(9));
    QCOMPARE(read.size(), 29);
    QCOMPARE(read.value("district"), QVariant(0));
    QCOMPARE(read.value("companyid"), QVariant(0));
    QCOMPARE(read.value("name"), QVariant(""));
    QCOMPARE(read.value("remark"), QVariant(""));
}

void TestCommunityStore::encodeDecode()
{
    CommunityMessage_DataSqlTable table;
    const CommunityRecord plain{{"name", "阳光花园"}, {"remark", "临街"}, {"lng", ""}, {"id", 3}};
    const CommunityRecord encoded = table.encodeCommunity(plain);
    // All 18 scrambled columns appear, though only remark and lng were given, plus the plain name
    // and id. Plain columns that were not given, such as price, are not added.
    QCOMPARE(encoded.size(), 18 + 2);
    for (const QString &key : kScrambled)
        QVERIFY2(encoded.contains(key), qPrintable(key));
    QCOMPARE(encoded.value("name"), plain.value("name"));
    QCOMPARE(encoded.value("id"), plain.value("id"));
    QVERIFY(encoded.value("remark").toString() != QStringLiteral("临街"));
    QCOMPARE(encoded.value("lng"), QVariant(""));

    const CommunityRecord decoded = table.decodeCommunity(encoded);
    QCOMPARE(decoded.value("remark"), QVariant("临街"));
    QCOMPARE(decoded.value("name"), plain.value("name"));
    QCOMPARE(decoded.value("lng"), QVariant(""));
    // areaname was not in the plain record. encodeCommunity added it as empty text, and decoding
    // leaves it empty.
    QCOMPARE(decoded.value("areaname"), QVariant(""));
}

// The guiless main runs the tests on a QCoreApplication, so no display is needed. The moc output
// is included below it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestCommunityStore)
#include "tst_communitystore.moc"
