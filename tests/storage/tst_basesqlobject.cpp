/*
 * Runs the storage layer against real SQLite files inside a temporary application root that is
 * made anew for each test. The globals userKey and companyIdText decide which files UserDB and
 * CompanyDB stand for, so init sets both before a test touches storage, and cleanup closes both
 * connections before the folder goes. The tests cover file names, the opening of damaged, locked
 * and foreign files, the table helpers and the JSON conversions. Some states cannot be reached
 * through the storage classes, so exec and prepareFile write them with plain SQL instead.
 */
#include "TestSupport.h"

#include "core/AppGlobals.h"
#include "platform/AppPaths.h"
#include "storage/BackPostMessage_DataSqlTable.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/CityHouseSet_DataSqlTable.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/LoanMessage_DataSqlTable.h"
#include "storage/TableSchema.h"
#include "storage/TaxMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QtTest>

namespace {
// Finds the files that opening a database has moved out of the way, told by the .broken- part of
// their names. An empty list means that nothing was moved.
QStringList setAside(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.broken-*")});
}

// Works out the expected name part apart from the storage code: MD5 gives 32 hex digits, and
// mid(8, 16) keeps digits 8 to 23, counted from zero.
QString md5Middle(const QString &key)
{
    return QString::fromLatin1(QCryptographicHash::hash(key.toLatin1(), QCryptographicHash::Md5).toHex()).mid(8, 16);
}

// Runs one statement past the storage classes and returns false when SQLite refuses it. The
// connection must already be registered, so createDB has to come first; an unknown connection name
// also ends in false.
bool exec(DBTYPE type, const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database(BaseSqlObject::connectionName(type)));
    return query.exec(sql);
}
}

class TestBaseSqlObject : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void databaseNames();
    void openCloseReopen();
    void damagedFileGivesEmptyStore();
    void lockedFileIsLeftAlone_data();
    void lockedFileIsLeftAlone();
    void foreignTables_data();
    void foreignTables();
    void ownTablesPassTheirCheck();
    void failedWriteIsReported();
    void tableHelpers();
    void deleteColumnsKeepsRowsAndKey();
    void deleteTableResetsSyncTime();
    void jsonConversions();

private:
    // Lives for one test or one data row, as Qt Test runs init and cleanup around every row.
    std::unique_ptr<TempAppRoot> m_root;
};

void TestBaseSqlObject::init()
{
    // cleanup has already dropped the previous root. Otherwise reset would build the new one
    // before destroying the old.
    m_root.reset(new TempAppRoot);
    // databaseNames hashes these same two values for its expected names, so a change here has to
    // be made there too.
    userKey = QStringLiteral("13800138000");
    companyIdText = QStringLiteral("12");
}

void TestBaseSqlObject::cleanup()
{
    BaseSqlObject db;
    // The connections go first: an open SQLite file cannot be deleted on systems such as Windows,
    // and an open connection would carry over into the next test.
    db.closeDB(UserDB);
    db.closeDB(CompanyDB);
    m_root.reset();
}

// Paths must follow the globals at the moment of the call, so a changed userKey or companyIdText
// shows in the very next getDBAddress.
void TestBaseSqlObject::databaseNames()
{
    BaseSqlObject db;
    const QString user = db.getDBAddress(UserDB);
    QCOMPARE(QFileInfo(user).fileName(), QStringLiteral("xp-%1.db").arg(md5Middle(QStringLiteral("13800138000"))));
    QCOMPARE(QFileInfo(user).absolutePath(), QDir(AppPaths::userDbDir()).absolutePath());
    // The text v1.0 is appended to the company id before hashing, so company 12 is hashed as
    // 12v1.0.
    QCOMPARE(QFileInfo(db.getDBAddress(CompanyDB)).fileName(),
             QStringLiteral("xp-c-%1.db").arg(md5Middle(QStringLiteral("12v1.0"))));
    QCOMPARE(QFileInfo(db.getDBAddress(CompanyDB)).absolutePath(), QDir(AppPaths::companyDbDir()).absolutePath());

    userKey = QStringLiteral("13900139000");
    QVERIFY(db.getDBAddress(UserDB) != user);
    // An empty company id still gives a name, hashed from v1.0 alone. An empty userKey, further
    // down, gives no path at all, and the user database can then be neither found nor created.
    companyIdText.clear();
    QCOMPARE(QFileInfo(db.getDBAddress(CompanyDB)).fileName(),
             QStringLiteral("xp-c-%1.db").arg(md5Middle(QStringLiteral("v1.0"))));
    userKey.clear();
    QVERIFY(db.getDBAddress(UserDB).isEmpty());
    QVERIFY(!db.isHaveDB(UserDB));
    QVERIFY(!db.createDB(UserDB));
}

void TestBaseSqlObject::openCloseReopen()
{
    BaseSqlObject db;
    QVERIFY(!db.isHaveDB(UserDB));
    // Asking for a table before its file exists has to answer no, without a prior createDB.
    QVERIFY(!db.isHaveTable(QStringLiteral("user_8"), UserDB));
    QVERIFY(db.createDB(UserDB));
    QVERIFY(db.isHaveDB(UserDB));
    QVERIFY(db.createTable(QStringLiteral("create table user_8(phone varchar primary key, init varchar)"), UserDB));
    QVERIFY(db.isHaveTable(QStringLiteral("user_8"), UserDB));
    // Names are compared with their letter case, although SQLite itself takes USER_8 and user_8
    // for the same table.
    QVERIFY(!db.isHaveTable(QStringLiteral("USER_8"), UserDB));

    db.closeDB(UserDB);
    // The next use opens the file again.
    QVERIFY(db.isHaveTable(QStringLiteral("user_8"), UserDB));
    // A second open of the same database keeps its tables.
    QVERIFY(db.createDB(UserDB));
    QVERIFY(db.isHaveTable(QStringLiteral("user_8"), UserDB));

    // Another user points the connection at another file.
    userKey = QStringLiteral("13900139000");
    QVERIFY(db.createDB(UserDB));
    QVERIFY(!db.isHaveTable(QStringLiteral("user_8"), UserDB));
}

// One byte repeated 8192 times cannot hold the SQLite header, so the file is unreadable as a
// database. createDB must still succeed, with an empty database under the same path.
void TestBaseSqlObject::damagedFileGivesEmptyStore()
{
    BaseSqlObject db;
    const QString path = db.getDBAddress(CompanyDB);
    {
        // The inner block closes the file, and so flushes it, before createDB reads it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, '\x5a'));
    }
    QVERIFY(db.createDB(CompanyDB));
    QVERIFY(db.createTable(QStringLiteral("create table house(id int primary key)"), CompanyDB));
    QVERIFY(db.isHaveTable(QStringLiteral("house"), CompanyDB));
    // The damaged file is kept aside, not thrown away.
    QCOMPARE(QDir(AppPaths::companyDbDir()).entryList({QStringLiteral("*.broken-*")}).size(), 1);
}

// holdMs is how long the lock is kept, with -1 for a hold that lasts until release is called.
// opens is the result expected from createDB in the meantime.
void TestBaseSqlObject::lockedFileIsLeftAlone_data()
{
    QTest::addColumn<int>("holdMs");
    QTest::addColumn<bool>("opens");
    // A hold shorter than the busy time-out is waited out.
    QTest::newRow("held for a moment") << 1000 << true;
    QTest::newRow("held throughout") << -1 << false;
}

// A busy file must not be mistaken for a damaged one. Whether or not the open gets through,
// nothing is moved aside and the stored row is still there afterwards.
void TestBaseSqlObject::lockedFileIsLeftAlone()
{
    QFETCH(int, holdMs);
    QFETCH(bool, opens);
    BaseSqlObject db;
    const QString path = db.getDBAddress(UserDB);
    QVERIFY(db.createDB(UserDB));
    QVERIFY(exec(UserDB, QStringLiteral("create table kept(v varchar)")));
    QVERIFY(exec(UserDB, QStringLiteral("insert into kept values('history')")));
    // Closed so that the holder can take the lock and createDB has to open the file anew.
    db.closeDB(UserDB);

    LockHolder holder(path, holdMs);
    // The row that expects success would also pass with no lock in place, so the lock is checked
    // first.
    QVERIFY(holder.locked());
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(db.createDB(UserDB), opens);
    // Giving the right answer is not enough: an open that waited through time-out after time-out
    // would fail here.
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(setAside(AppPaths::userDbDir()).isEmpty());
    holder.release();

    // Once free, the file opens with its rows.
    QVERIFY(db.createDB(UserDB));
    QVERIFY(setAside(AppPaths::userDbDir()).isEmpty());
    QSqlQuery rows(BaseSqlObject::database(UserDB));
    QVERIFY(rows.exec(QStringLiteral("select v from kept")));
    QStringList values;
    while (rows.next())
        values << rows.value(0).toString();
    QCOMPARE(values, QStringList{QStringLiteral("history")});
}

namespace {
// Statements run on a file of type before the program opens it.
bool prepareFile(const QString &path, const QStringList &statements)
{
    const QString name = QStringLiteral("prepare-file");
    bool ok = true;
    {
        // This block ends db and the queries before removeDatabase runs. Qt warns when a
        // connection is removed while still in use, and its queries stop working.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &statement : statements) {
            QSqlQuery query(db);
            // Once ok is false it stays false, so the statements after a failure are skipped.
            if (ok && !query.exec(statement)) {
                qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Fills a whole row for a table of any width: callers pass the number of columns the table class
// reports, so a new column needs no change here.
QStringList ones(int count)
{
    QStringList values;
    for (int i = 0; i < count; ++i)
        values << QStringLiteral("1");
    return values;
}

// sqlite_master holds tables, views and indexes alike, so leftovers of any kind show up. Names
// starting with sqlite_ are SQLite's own, such as the automatic index behind a primary key. The
// underscore in the pattern matches any one character, so a name like sqlitex would be skipped as
// well.
QStringList userObjects(DBTYPE type)
{
    QStringList names;
    QSqlQuery query(BaseSqlObject::database(type));
    query.exec(QStringLiteral("select name from sqlite_master where name not like 'sqlite_%' order by name"));
    while (query.next())
        names << query.value(0).toString();
    return names;
}
}

// Each row describes a file made before the program opens it. Where setAside is true, something
// bears one of the program's names but cannot be its table, and the whole file has to make way.
// Where it is false, the tables are merely older, and they must be kept and completed. type
// travels as int and is cast back in the test.
void TestBaseSqlObject::foreignTables_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("setAside");

    QTest::newRow("view under our name") << int(UserDB) << QStringList{"create view user_8 as select 1 as phone"} << true;
    QTest::newRow("index under our name")
        << int(UserDB) << QStringList{"create table other(x)", "create index loan_1 on other(x)"} << true;
    QTest::newRow("name in other letter case")
        << int(UserDB) << QStringList{"create table User_8(phone varchar primary key,init varchar,userauth varchar)"} << true;
    QTest::newRow("user table without its key")
        << int(UserDB) << QStringList{"create table user_8(phone varchar,init varchar,userauth varchar)"} << true;
    QTest::newRow("columns of another program")
        << int(UserDB) << QStringList{"create table housebookset_7(name varchar, size int)"} << true;
    QTest::newRow("more columns than ours")
        << int(UserDB) << QStringList{"create table cityHouseSet_2(id int,showsort varchar,searchsort varchar,extra varchar)"}
        << true;
    // In SQLite only "integer primary key" stands for the row number. With "int primary key", an
    // insert that leaves out id stores null, so a post would have no number to be deleted by.
    QTest::newRow("row numbers not kept by the key")
        << int(UserDB)
        << QStringList{"create table backpost_1(id int primary key,title varchar,url varchar,postdata varchar,des varchar,"
                       "path varchar,error varchar)"}
        << true;
    QTest::newRow("store table without its key")
        << int(CompanyDB) << QStringList{"create table house(id int, name varchar)"} << true;
    // user_8 lacks userauth and cityHouseSet_2 has only its id, which counts as old and not as
    // foreign. The table notours bears none of the program's names and must not get the file set
    // aside.
    QTest::newRow("our tables from an older version")
        << int(UserDB)
        << QStringList{"create table user_8(phone varchar primary key,init varchar)",
                       "insert into user_8 values('13800138000','{\"cityid\":5}')",
                       "create table cityHouseSet_2(id int)", "insert into cityHouseSet_2 values(1)",
                       "create table notours(a, b)"}
        << false;
    QTest::newRow("company tables from an older version")
        << int(CompanyDB)
        << QStringList{"create table company_config(id int,lastupdatatime varchar,companyid int)",
                       "insert into company_config values(1,'2024/01/01 00:00:00',12)",
                       "create table house(id int primary key, name varchar)", "insert into house values(3,'x')"}
        << false;
}

// After the open, values are written and read back through the table classes. A kept file
// therefore has to have gained its missing columns, and a replaced one has to get all its tables.
void TestBaseSqlObject::foreignTables()
{
    QFETCH(int, type);
    QFETCH(QStringList, statements);
    QFETCH(bool, setAside);
    const DBTYPE db = DBTYPE(type);
    BaseSqlObject sql;
    const QString path = sql.getDBAddress(db);
    QVERIFY(prepareFile(path, statements));
    if (setAside)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^storage: the database .* is set aside")));

    QVERIFY(sql.createDB(db));
    const QString folder = QFileInfo(path).absolutePath();
    // The local bool setAside hides the function of the same name, hence the leading colons.
    QCOMPARE(::setAside(folder).size(), setAside ? 1 : 0);
    if (setAside)
        QVERIFY(userObjects(db).isEmpty());

    // Every table of ours then takes the program's writes.
    if (db == UserDB) {
        UserMessage_DataSqlTable user;
        // The file from an older version already has its user row, while a replaced file has none
        // and needs one before the update.
        if (user.readUserMessage().phone.isEmpty())
            QVERIFY(user.insertUserRow(userKey));
        QVERIFY(user.updateValue(QStringLiteral("userauth"), QStringLiteral("[]")));
        QCOMPARE(user.readUserMessage().userauth, QStringLiteral("[]"));
        if (!setAside)
            QCOMPARE(user.getUserMessage().cityid, 5);
        // Written through one object and read through another, so the value has to come from the
        // database and not from a member.
        QVERIFY(BaseMessage_SqlTable().updateValue(QStringLiteral("job"), QStringLiteral("[1]")));
        QCOMPARE(BaseMessage_SqlTable().readMessage().value(QStringLiteral("job")).toString(), QStringLiteral("[1]"));
        HouseBookSet_SqlTable bookSet;
        QVERIFY(HouseBookSet_SqlTable::updateValue(QStringLiteral("page"), 30));
        // The map is empty, so the 30 cannot have come from it.
        QVariantMap cache;
        QCOMPARE(bookSet.getPageSize(cache), 30);
        QVERIFY(CityHouseSet_DataSqlTable().updateValue(QStringLiteral("showsort"), QStringLiteral("[2]")));
        QCOMPARE(CityHouseSet_DataSqlTable().readSet().value(QStringLiteral("showsort")).toString(), QStringLiteral("[2]"));
        BackPostMessage_DataSqlTable posts;
        // The second post has no url, and a missing field must not stop the insert: both posts
        // count.
        QCOMPARE(posts.insertPosts({{{"title", "t"}, {"url", "u"}}, {{"title", "t2"}}}), 2);
        const QList<QVariantMap> kept = posts.getAllPosts();
        QCOMPARE(kept.size(), 2);
        // deletePost takes this id. A null id would read as 0 here, which is what the unsuitable
        // key of backpost_1 would lead to.
        QVERIFY(kept.at(0).value(QStringLiteral("id")).toInt() > 0);
        QVERIFY(posts.deletePost(kept.at(0).value(QStringLiteral("id")).toInt()));
        QCOMPARE(posts.getAllPosts().size(), 1);
        LoanMessage_DataSqlTable loans;
        QVERIFY(loans.insertLoan(ones(LoanMessage_DataSqlTable::columnNames().size())));
        QCOMPARE(loans.getLoanList().size(), 1);
        TaxMessage_DataSqlTable taxes;
        QVERIFY(taxes.insertTax(ones(TaxMessage_DataSqlTable::columnNames().size())));
        QCOMPARE(taxes.getTaxList().size(), 1);
    } else {
        CompanySQLConfig_DataSqltable config;
        // The older company_config row holds companyid 12. A replaced file has no such row and
        // gives 0.
        QCOMPARE(config.getCompanyId().value(), setAside ? 0 : 12);
        QVERIFY(config.setValue(QStringLiteral("building"), 4));
        QCOMPARE(config.getBuilding(), 4);
        // Constructing these two objects is enough to make their tables, so nothing is called on
        // them before the check.
        HouseMessage_DataSqlTable houses;
        CommunityMessage_DataSqlTable communities;
        QVERIFY(sql.isHaveTable(QStringLiteral("house"), CompanyDB));
        QVERIFY(sql.isHaveTable(QStringLiteral("community"), CompanyDB));
    }
}

// Three things have to agree: the tables made by the classes, the columns listed in TableSchema
// and the verdict of inspect. If a class gained a column that TableSchema does not list, the
// program could take its own file for a foreign one at the next open.
void TestBaseSqlObject::ownTablesPassTheirCheck()
{
    // The tables the classes make are what the check on opening expects.
    BaseSqlObject sql;
    // Both databases are opened first, because a table cannot be created in a closed one. The
    // constructors below then make the tables.
    QVERIFY(sql.createDB(UserDB));
    QVERIFY(sql.createDB(CompanyDB));
    UserMessage_DataSqlTable user;
    BaseMessage_SqlTable base;
    HouseBookSet_SqlTable bookSet;
    CityHouseSet_DataSqlTable city;
    BackPostMessage_DataSqlTable posts;
    LoanMessage_DataSqlTable loans;
    TaxMessage_DataSqlTable taxes;
    CompanySQLConfig_DataSqltable config;
    HouseMessage_DataSqlTable houses;
    CommunityMessage_DataSqlTable communities;
    for (const DBTYPE type : {UserDB, CompanyDB}) {
        for (const TableSchema::Table &table : TableSchema::tablesOf(type)) {
            QVERIFY2(sql.isHaveTable(table.name, type), qPrintable(table.name));
            // A table listed without columns is checked for its presence only.
            if (table.columns.isEmpty())
                continue;
            // Each column becomes a text such as "id int", in table order, so a wrong name, type
            // or position all show. Only the made type is lowered; the types in TableSchema have
            // to be written in lower case.
            QStringList made, listed;
            for (const QVariantMap &column : sql.getTableColumns(type, table.name))
                made << column.value(QStringLiteral("key")).toString() + QLatin1Char(' ') + column.value(QStringLiteral("type")).toString().toLower();
            for (const QVariantMap &column : table.columns)
                listed << column.value(QStringLiteral("key")).toString() + QLatin1Char(' ') + column.value(QStringLiteral("type")).toString();
            QCOMPARE(made, listed);
        }
        const TableSchema::Findings findings = TableSchema::inspect(BaseSqlObject::database(type), type);
        QVERIFY(findings.readable);
        QVERIFY2(findings.foreign.isEmpty(), qPrintable(findings.foreign));
        QVERIFY(findings.missingColumns.isEmpty());
    }
    // Opening the files again keeps them.
    QVERIFY(sql.createDB(UserDB));
    QVERIFY(sql.createDB(CompanyDB));
    QVERIFY(::setAside(AppPaths::userDbDir()).isEmpty());
    QVERIFY(::setAside(AppPaths::companyDbDir()).isEmpty());
}

// The table is swapped for one that has only phone while the object is in use. The update and the
// insert must then both return false and log a warning that names the table.
void TestBaseSqlObject::failedWriteIsReported()
{
    BaseSqlObject sql;
    QVERIFY(sql.createDB(UserDB));
    UserMessage_DataSqlTable user;
    QVERIFY(user.updateValue(QStringLiteral("init"), QStringLiteral("{}")));
    // Changed behind the program's back while it runs.
    QVERIFY(exec(UserDB, QStringLiteral("drop table user_8")));
    QVERIFY(exec(UserDB, QStringLiteral("create table user_8(phone varchar primary key)")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^storage: a statement failed.*user_8")));
    QVERIFY(!user.updateValue(QStringLiteral("init"), QStringLiteral("{\"cityid\":1}")));
    // An expected message is used up by one warning, so the second failing call needs its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^storage: a statement failed.*user_8")));
    QVERIFY(!user.insertUserRow(QStringLiteral("13900000000")));
}

// Takes one table through create, extend, copy, rename and delete. Each step builds on the one
// before, so the first failure ends the test.
void TestBaseSqlObject::tableHelpers()
{
    BaseSqlObject db;
    // Nothing works before the database is opened.
    QVERIFY(!db.createTable(QStringLiteral("create table t(id int)"), CompanyDB));
    QVERIFY(db.getTableColumns(CompanyDB, QStringLiteral("t")).isEmpty());

    QVERIFY(db.createDB(CompanyDB));
    QVERIFY(db.createTable(QStringLiteral("create table t(id int primary key, name varchar)"), CompanyDB));
    // name already exists, so the call returns false, yet price is still added and the table ends
    // with id, name and price. False here means that not every column was added, not that nothing
    // changed.
    QVERIFY(!db.addNewTableColumn(CompanyDB, QStringLiteral("t"),
                                  {{{"key", "name"}, {"type", "varchar"}}, {{"key", "price"}, {"type", "float"}}}));
    const QList<QVariantMap> columns = db.getTableColumns(CompanyDB, QStringLiteral("t"));
    QCOMPARE(columns.size(), 3);
    QCOMPARE(columns.at(2).value("key").toString(), QStringLiteral("price"));
    QCOMPARE(columns.at(2).value("type").toString(), QStringLiteral("float"));

    QVERIFY(db.copyTable(CompanyDB, QStringLiteral("t"), QStringLiteral("t2"), {"id", "name"}));
    QVERIFY(db.renameTable(CompanyDB, QStringLiteral("t2"), QStringLiteral("t3")));
    QVERIFY(db.isHaveTable(QStringLiteral("t3"), CompanyDB));
    QVERIFY(!db.renameTable(CompanyDB, QStringLiteral("missing"), QStringLiteral("x")));

    // A name is only ever a name.
    QVERIFY(!db.deleteTable(QStringLiteral("t; drop table t3"), CompanyDB));
    QVERIFY(db.isHaveTable(QStringLiteral("t3"), CompanyDB));
    // Deleting a missing table has to report false, unlike SQL's "drop table if exists", which
    // succeeds quietly.
    QVERIFY(!db.deleteTable(QStringLiteral("missing"), CompanyDB));
    QVERIFY(db.deleteTable(QStringLiteral("t3"), CompanyDB));
    QVERIFY(!db.isHaveTable(QStringLiteral("t3"), CompanyDB));
}

// Dropping a column rebuilds the table, so this checks what a rebuild can lose: rows, the exact
// text of values, column order and the primary key.
void TestBaseSqlObject::deleteColumnsKeepsRowsAndKey()
{
    BaseSqlObject db;
    QVERIFY(db.createDB(CompanyDB));
    QVERIFY(db.createTable(QStringLiteral("create table house(id int primary key, name varchar, old varchar, price float)"), CompanyDB));
    QSqlDatabase sql = QSqlDatabase::database(BaseSqlObject::connectionName(CompanyDB));
    for (int i = 1; i <= 50; ++i) {
        QSqlQuery insert(sql);
        insert.prepare(QStringLiteral("insert into house values(?,?,?,?)"));
        insert.addBindValue(i);
        // Both kinds of quote, a comma and Chinese characters would show any copy that pasted
        // values into SQL text or lost their encoding.
        insert.addBindValue(QStringLiteral("小区 \"%1\", 'x'").arg(i));
        insert.addBindValue(QStringLiteral("gone"));
        insert.addBindValue(i * 1.5);
        QVERIFY(insert.exec());
    }
    const QStringList before{"id", "name", "old", "price"};
    QVERIFY(db.deleteTableColumns(CompanyDB, QStringLiteral("house"), before, {"old"}));
    QStringList keys;
    for (const QVariantMap &c : db.getTableColumns(CompanyDB, QStringLiteral("house")))
        keys << c.value("key").toString();
    QCOMPARE(keys, (QStringList{"id", "name", "price"}));

    QSqlQuery count(sql);
    QVERIFY(count.exec(QStringLiteral("select count(*), sum(price) from house")) && count.next());
    QCOMPARE(count.value(0).toInt(), 50);
    // Prices run from 1.5 to 75 in steps of 1.5. The numbers 1 to 50 add up to 1275, and 1275
    // times 1.5 is 1912.5.
    QCOMPARE(count.value(1).toDouble(), 1912.5);
    QSqlQuery row(sql);
    QVERIFY(row.exec(QStringLiteral("select name from house where id=7")) && row.next());
    QCOMPARE(row.value(0).toString(), QStringLiteral("小区 \"7\", 'x'"));
    // A select that is still active holds a lock on its table, and SQLite refuses to drop a table
    // in that state, so the next rebuild would fail.
    count.finish();
    row.finish();
    // The primary key survived: a duplicate id is refused.
    QVERIFY(!exec(CompanyDB, QStringLiteral("insert into house(id,name,price) values(7,'dup',1)")));

    // A delete list naming nothing still rebuilds and succeeds; no temporary table remains.
    QVERIFY(db.deleteTableColumns(CompanyDB, QStringLiteral("house"), {"id", "name", "price"}, {"nothing"}));
    QVERIFY(!db.isHaveTable(QStringLiteral("housetemp"), CompanyDB));
    // A bad column list fails as a whole and leaves the table as it was.
    QVERIFY(!db.deleteTableColumns(CompanyDB, QStringLiteral("house"), {"id", "nosuch"}, {}));
    QCOMPARE(db.getTableColumns(CompanyDB, QStringLiteral("house")).size(), 3);
}

// The sync time lives in the company database but is reset by a delete in the user database. With
// the third argument true, deleting house from CompanyDB leaves it alone, and so does a failed
// delete of house_22. Only the successful delete of house_22 from UserDB puts it back to
// 2018/01/01 00:00:00.
void TestBaseSqlObject::deleteTableResetsSyncTime()
{
    BaseSqlObject db;
    QVERIFY(db.createDB(UserDB));
    QVERIFY(db.createDB(CompanyDB));
    QVERIFY(exec(CompanyDB, QStringLiteral("create table company_config(id int,lastupdatatime varchar)")));
    QVERIFY(exec(CompanyDB, QStringLiteral("insert into company_config values(1,'2024/05/01 10:00:00')")));
    // Reads the table again at each call. With no row it returns a null string, which equals none
    // of the expected times.
    auto syncTime = [] {
        QSqlQuery q(QSqlDatabase::database(BaseSqlObject::connectionName(CompanyDB)));
        q.exec(QStringLiteral("select lastupdatatime from company_config where id=1"));
        return q.next() ? q.value(0).toString() : QString();
    };
    QVERIFY(exec(CompanyDB, QStringLiteral("create table house(id int)")));
    QVERIFY(db.deleteTable(QStringLiteral("house"), CompanyDB, true));
    QCOMPARE(syncTime(), QStringLiteral("2024/05/01 10:00:00"));
    QVERIFY(!db.deleteTable(QStringLiteral("house_22"), UserDB, true));
    QCOMPARE(syncTime(), QStringLiteral("2024/05/01 10:00:00"));
    QVERIFY(exec(UserDB, QStringLiteral("create table house_22(id int)")));
    QVERIFY(db.deleteTable(QStringLiteral("house_22"), UserDB, true));
    QCOMPARE(syncTime(), QStringLiteral("2018/01/01 00:00:00"));

    db.deleteAllTable();
    QVERIFY(!db.isHaveTable(QStringLiteral("company_config"), CompanyDB));
}

// Only objects survive in the list: of the four elements 1, object, "s" and object, two remain, in
// their order.
void TestBaseSqlObject::jsonConversions()
{
    BaseSqlObject db;
    const QList<QVariantMap> list = db.jsonToMapVector(QStringLiteral("[1,{\"a\":\"x\"},\"s\",{\"b\":2}]"));
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(0).value("a").toString(), QStringLiteral("x"));
    // A single object is not taken as a list of one. Text that does not parse gives an empty list
    // too, so the result alone does not tell bad input from an empty array.
    QVERIFY(db.jsonToMapVector(QStringLiteral("{\"a\":1}")).isEmpty());
    QVERIFY(db.jsonToMapVector(QStringLiteral("not json")).isEmpty());
    QVERIFY(db.jsonToVariantMap(QStringLiteral("[1]")).isEmpty());
    QCOMPARE(db.mapVectorToJson({}), QStringLiteral("[]"));
    // The output is compact, keeps Chinese characters as they are and escapes the inner quotes.
    QCOMPARE(db.mapToJson({{"k", "值, \"引号\""}}), QStringLiteral("{\"k\":\"值, \\\"引号\\\"\"}"));
    QCOMPARE(db.jsonToVariantMap(db.mapToJson({{"n", 3}})).value("n").toInt(), 3);
    // The two calls must undo each other for text outside Latin-1 as well.
    QCOMPARE(db.getMingWen(db.getMiWen(QStringLiteral("房源"))), QStringLiteral("房源"));
}

// The include below is needed because the Q_OBJECT class is declared in a .cpp file; without it
// the meta-object code would be missing at link time.
QTEST_MAIN(TestBaseSqlObject)
#include "tst_basesqlobject.moc"
