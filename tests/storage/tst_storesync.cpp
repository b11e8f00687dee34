/*
 * Runs the company store's synchronisation against a scripted local server and checks what ends up
 * in the SQLite file. Each test queues replies, starts a run on a BaseSqlObject, waits for its
 * finish signal, then compares the stored rows, the time mark and the requests the server logged.
 * The mark is the lasttime the next run asks from, so most tests check it together with the rows.
 * State is shared through globals such as houseSyncRunning and through the one company database,
 * so init() must clear both before a test can rely on them. Replies have to be queued before the
 * run that consumes them starts.
 */
#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/LocalSocketServerObject.h"
#include "core/Scrambler.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QtTest>

using standin::Reply;
// QList<Reply> is a data column in markAfterRun_data(), and Qt Test can carry a type through
// addColumn and QFETCH only if it is a declared metatype.
Q_DECLARE_METATYPE(standin::Reply)

namespace {

const QString kUser = QStringLiteral("13800138000");
const QString kPagePath = QStringLiteral("app/synchousebook");
const QString kCheckPath = QStringLiteral("sw/checkhousedb");
const QString kBackfillPath = QStringLiteral("app/synchouseInfo");
// Written in the fixed-width form the store keeps, so it can be compared directly with stored
// times. resetStore() sets it as the mark, and seeded rows use it as their lasttime, which keeps
// them older than any scripted row but one that a test dates otherwise.
const QString kStartMark = QStringLiteral("2019/01/01 00:00:00");

// Builds a listing as the server sends it, with createtime equal to lasttime. Entries of extra are
// inserted last and replace a key of the same name, which is how idsPastAnIntAreStored() swaps the
// id 0 for 3000000000.
QJsonObject house(int id, const QString &lasttime, const QJsonObject &extra = QJsonObject())
{
    QJsonObject row{{"id", id}, {"lasttime", lasttime}, {"createtime", lasttime}, {"title", QStringLiteral("房源%1").arg(id)}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

QJsonObject community(int id, const QString &lasttime)
{
    return {{"id", id}, {"lasttime", lasttime}, {"createtime", lasttime}, {"name", QStringLiteral("小区%1").arg(id)}};
}

// Builds one reply of the paging request. When no page follows, nextpage is left out altogether
// instead of being sent as false. extra is taken by value because the lists are added to it; a
// housebook or community entry in it would be overwritten.
Reply page(const QJsonArray &houses, const QJsonArray &communities, bool next, QJsonObject extra = QJsonObject())
{
    extra.insert("housebook", houses);
    extra.insert("community", communities);
    if (next)
        extra.insert("nextpage", true);
    return Reply::envelope(200, extra);
}

QSqlDatabase companyDb()
{
    return BaseSqlObject::database(CompanyDB);
}

// The listing table's own indexes, by name.
QStringList listingIndexes()
{
    // SQLite keeps the indexes it makes for primary keys and unique constraints with a null sql
    // text, so that condition leaves just the explicitly created ones. The order by name makes the
    // result comparable with kListingIndexes.
    QSqlQuery query(companyDb());
    query.exec(QStringLiteral("select name from sqlite_master where type = 'index' and tbl_name = 'house'"
                              " and sql is not null order by name"));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

// Must stay in alphabetical order, since listingIndexes() returns sorted names and the lists are
// compared element by element.
const QStringList kListingIndexes{"house_community", "house_district", "house_list", "house_userphone"};

// id -> stored lasttime of a store table.
QMap<int, QString> stored(const QString &table)
{
    // QMap sorts by id, so tests can compare keys() with an ascending list whatever order the rows
    // were stored in. Ids are read as int here; a test with larger ids needs its own 64-bit query.
    QMap<int, QString> rows;
    QSqlQuery query(companyDb());
    query.exec(QStringLiteral("select id, lasttime from %1").arg(table));
    while (query.next())
        rows.insert(query.value(0).toInt(), query.value(1).toString());
    return rows;
}

// Table and column names cannot be bound in SQL and are put into the text, while the id is bound.
// A missing row or a failed query gives an invalid QVariant, whose toString() is empty just like
// that of a null column.
QVariant storedValue(const QString &table, int id, const QString &column)
{
    QSqlQuery query(companyDb());
    query.prepare(QStringLiteral("select \"%1\" from %2 where id=?").arg(column, table));
    query.addBindValue(id);
    return query.exec() && query.next() ? query.value(0) : QVariant();
}

QString mark()
{
    return CompanySQLConfig_DataSqltable().getLastUpdateTime();
}

// pageindex and lasttime of every page request, in order.
QStringList pageRequests(const standin::StandinServer &server)
{
    // Each entry joins page number and mark, for example "1@2019/01/01 00:00:00", so one
    // comparison checks the number of requests, their order and the time they asked from.
    QStringList pages;
    for (const standin::Request &request : server.requestsTo(kPagePath))
        pages << request.field(QStringLiteral("pageindex")) + QLatin1Char('@') + request.field(QStringLiteral("lasttime"));
    return pages;
}

// Keeps the engine's signals in the order they are emitted. Tests compare the whole list, so a
// signal sent twice, a missing one or a finish before its success shows up. The lambdas need no
// slots, which is why the class does without Q_OBJECT.
class Recorder : public QObject
{
public:
    explicit Recorder(BaseSqlObject *engine)
    {
        connect(engine, &BaseSqlObject::loadDataFinish, this, [this](int id) { events << QStringLiteral("finish:%1").arg(id); });
        connect(engine, &BaseSqlObject::loadDataSuccess, this, [this](int id) { events << QStringLiteral("success:%1").arg(id); });
    }
    bool finished(int id) const { return events.contains(QStringLiteral("finish:%1").arg(id)); }
    QStringList events;
};

// Receives "refresh_house" and "refresh_community" as another page would.
class LanListener
{
public:
    // The spies are connected before the sockets are bound, so a notice cannot arrive unrecorded.
    // They are declared after the sockets because members are initialised in declaration order and
    // a spy needs an object that already exists.
    LanListener()
        : houses(HouseMsg), communities(CommunityMsg), houseSpy(&houses, &LocalSocketServerObject::reviceMsg),
          communitySpy(&communities, &LocalSocketServerObject::reviceMsg)
    {
        houses.startBind();
        communities.startBind();
    }
    ~LanListener()
    {
        houses.removeBind();
        communities.removeBind();
    }
    LocalSocketServerObject houses;
    LocalSocketServerObject communities;
    QSignalSpy houseSpy;
    QSignalSpy communitySpy;
};

// A company database file as the server offers it.
struct CompanyFile
{
    // The defaults describe a file that wholeFileSwappedIn() expects to be accepted.
    // badFilesRefused() changes one property at a time, so a refusal can be put down to that
    // property. Company 7 is also the id resetStore() writes into the store.
    int companyId = 7;
    bool withCommunity = true;
    bool keyedHouses = true;
    QString version = QStringLiteral("1.0.0.0");
    QString mark = QStringLiteral("2020/01/01 00:00:00");
    int houses = 300;
};

// Writes a company database at path and returns its bytes, or a null array if it cannot be opened.
// Any earlier file there is removed first, because the create table statements would fail on
// existing tables.
QByteArray makeCompanyFile(const QString &path, const CompanyFile &layout)
{
    QFile::remove(path);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(path);
        if (!db.open())
            return QByteArray();
        QSqlQuery query(db);
        // Takes names and types from the program's own column lists, so the made file follows them
        // when a column is added. With keyed false the id column loses its primary key, which is
        // the difference the "listings without key" case is about.
        auto definitions = [](const QList<CompanyTableColumn> &columns, bool keyed) {
            QStringList list;
            for (const CompanyTableColumn &c : columns)
                list << QStringLiteral("\"%1\" %2%3")
                            .arg(c.value("key").toString(), c.value("type").toString(),
                                 keyed && c.value("key").toString() == QLatin1String("id") ? QStringLiteral(" primary key")
                                                                                           : QString());
            return list.join(QLatin1Char(','));
        };
        query.exec(QStringLiteral("create table house(%1)")
                       .arg(definitions(CompanySQLConfig_DataSqltable::houseColumns(), layout.keyedHouses)));
        if (layout.withCommunity)
            query.exec(QStringLiteral("create table community(%1)").arg(definitions(CompanySQLConfig_DataSqltable::communityColumns(), true)));
        query.exec(QStringLiteral("create table company_config(id int,lastupdatatime varchar,companyid int,version varchar,"
                                  "house_add_key varchar,community_add_key varchar,building int)"));
        // Positional binds: mark, company id and version must be added in this order. The building
        // value 3 differs both from the 4 that wholeFileSwappedIn() puts into the old store and
        // from the 0 it expects afterwards, so a value carried over from either side would be
        // noticed.
        query.prepare(QStringLiteral("insert into company_config values(1,?,?,?,'','',3)"));
        query.addBindValue(layout.mark);
        query.addBindValue(layout.companyId);
        query.addBindValue(layout.version);
        query.exec();
        // One transaction around the loop, since SQLite would otherwise commit to disk once per
        // row.
        db.transaction();
        for (int i = 0; i < layout.houses; ++i) {
            query.prepare(QStringLiteral("insert into house(id, lasttime, remark) values(?,?,?)"));
            // Ids run from 500 to 799 with the default 300 rows, clear of the ids 1 and 1000 that
            // wholeFileSwappedIn() uses. The remarks alone come to 60,000 characters, so cutting
            // or scrambling the file hits real content.
            query.addBindValue(500 + i);
            query.addBindValue(QStringLiteral("2019/12/31 00:00:00"));
            query.addBindValue(QString(200, QLatin1Char('a' + i % 26)));
            query.exec();
        }
        db.commit();
        db.close();
    }
    // Has to come after the block above: Qt wants no QSqlDatabase or QSqlQuery of a connection
    // alive when it is removed, and both live in that block.
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test calls init() before each test function and again before each data row, so every row
// starts from the store that resetStore() leaves. Within one test the store carries over from run
// to run, unless the test resets it itself.
class TestStoreSync : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void pagesThroughToTheEnd();
    void garbledDeletesDeleteNothing_data();
    void garbledDeletesDeleteNothing();
    void pageOfListsAsTextIsStored();
    void idsPastAnIntAreStored();
    void storeOfAnotherRootIsFilledAgain();
    void lanNotices_data();
    void lanNotices();
    void markAfterRun_data();
    void markAfterRun();
    void concurrentRunRefused();
    void destroyedMidRunLosesNothing();
    void firstRunBuildsIndexesAtTheEnd();
    void wholeFileSwappedIn();
    void badFilesRefused_data();
    void badFilesRefused();
    void backfill_data();
    void backfill();

private:
    void resetStore();
    // Runs a synchronisation to its end on a fresh object.
    QStringList runSync(bool authRefresh, bool canDownloadFile);

    std::unique_ptr<TempAppRoot> m_root;
    standin::StandinServer m_server;
    // Directory whose files the server offers below "files/"; the made company files are placed
    // here.
    QString m_served;
};

void TestStoreSync::initTestCase()
{
    // The temporary root comes first because the databases and the served directory live below it.
    // If a check in this method fails, Qt Test runs none of the test functions.
    m_root = std::make_unique<TempAppRoot>();
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
    userKey = kUser;
    companyIdText = QStringLiteral("7");
    QVERIFY(BaseSqlObject().createDB(UserDB));
    m_served = m_root->path() + QStringLiteral("/served");
    QVERIFY(QDir().mkpath(m_served));
    m_server.serveFiles(QStringLiteral("files"), m_served);
    // Gives an offset from 40000 to 59999, as bounded() leaves out its upper limit. The random
    // choice makes it unlikely that two test programs running at once hear each other's notices.
    LocalSocketServerObject::setPortOffset(40000 + int(QRandomGenerator::global()->bounded(20000)));
    // The broadcast address of the loopback network, so notices reach the listeners here without
    // leaving the machine.
    LocalSocketServerObject::setDestinationAddress(QHostAddress(QStringLiteral("127.255.255.255")));
    currentWindowName = QStringLiteral("Main");
}

void TestStoreSync::init()
{
    m_server.clearScripts();
    m_server.clearLog();
    // The flag is global and makes download_house() refuse to start. A test that failed in mid-run
    // could leave it set, and the tests after it would then see nothing but refused runs.
    houseSyncRunning = false;
    resetStore();
}

void TestStoreSync::cleanupTestCase()
{
    // Undoes the process-wide settings and closes both databases before the temporary root is
    // released, so that no open connection holds files below it.
    LocalSocketServerObject::clearPortOffset();
    LocalSocketServerObject::setDestinationAddress(QHostAddress());
    currentWindowName.clear();
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_server.stop();
    m_root.reset();
}

void TestStoreSync::resetStore()
{
    BaseSqlObject base;
    const QString path = base.getDBAddress(CompanyDB);
    base.closeDB(CompanyDB);
    // SQLite in write-ahead mode keeps data in the -wal and -shm files beside the database.
    // Deleting the main file alone could leave a log that does not belong to the new one. The
    // connection is closed before that, and the path was asked for earlier.
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
    QVERIFY(base.createDB(CompanyDB));
    CompanySQLConfig_DataSqltable config;
    config.setValue(QStringLiteral("companyid"), 7);
    config.setValue(QStringLiteral("lastupdatatime"), kStartMark);
    // These two objects are not used further; constructing them is the point, as it prepares their
    // tables in the new file.
    HouseMessage_DataSqlTable houses;
    CommunityMessage_DataSqlTable communities;
    HouseBookSet_SqlTable bookSet;
    // The text "old" lets a test tell a history that a page has replaced from one that was never
    // touched.
    for (const char *column : {"likehistory", "readhistory", "noticehistory"})
        bookSet.updateValue(QString::fromLatin1(column), QStringLiteral("old"));
}

// The recorder is attached before the run starts because a refused run emits its finish signal
// from within download_house(). If no finish comes in time, the result is "no end", which matches
// none of the expected lists. The engine lives on the stack and is destroyed on return.
QStringList TestStoreSync::runSync(bool authRefresh, bool canDownloadFile)
{
    BaseSqlObject engine;
    Recorder recorder(&engine);
    engine.download_house(authRefresh, canDownloadFile);
    if (!QTest::qWaitFor([&] { return recorder.finished(1); }, kTestWaitMs))
        return {QStringLiteral("no end")};
    return recorder.events;
}

void TestStoreSync::pagesThroughToTheEnd()
{
    // Listings 12 and 15 and estate 30 are to be deleted by the first page; 16 and 31 are to
    // survive. Seeding through the tables must not move the mark, which the check below makes sure
    // of.
    HouseMessage_DataSqlTable().insertHouses({house(12, kStartMark).toVariantMap(), house(15, kStartMark).toVariantMap(),
                                              house(16, kStartMark).toVariantMap()});
    CommunityMessage_DataSqlTable().insertCommunities({community(30, kStartMark).toVariantMap(), community(31, kStartMark).toVariantMap()});
    QCOMPARE(mark(), kStartMark);

    // Mixes good rows with a bare string and an object without an id, both of which have to be
    // skipped without failing the page. The deletion text "12,,15," holds empty pieces, which do
    // not spoil it, unlike the garbled pieces tested further down.
    m_server.scriptOnce(kPagePath,
                        page({house(1, "2019/3/5 9:07:02", {{"followtime", "2019/3/5 9:07"}}), house(2, "2019/3/6 10:00:00"),
                              "junk", QJsonObject{{"title", "no id"}}},
                             {community(40, "2019/3/5 8:00:00")}, true,
                             {{"dels", "12,,15,"}, {"communitydels", "30"}, {"collection", "1,2"}, {"history", "2"},
                              {"newremindinfo", 5}}));
    // Its deletions name listing 1 and estate 40, just stored by page 1, and its collection is
    // "9". None of this may take effect, since these lists are taken from the first page.
    m_server.scriptOnce(kPagePath, page({house(3, "2019/3/7 11:00:00")}, {}, false,
                                        {{"dels", "1"}, {"communitydels", "40"}, {"collection", "9"}}));

    QCOMPARE(runSync(false, false), (QStringList{"success:1", "finish:1"}));
    QVERIFY(!houseSyncRunning);
    // Both pages carry the mark the run began with, although storing page 1 can already move the
    // mark in the database. Were the time to change between pages, the page numbers would count
    // through a different result.
    QCOMPARE(pageRequests(m_server), (QStringList{"1@" + kStartMark, "2@" + kStartMark}));

    // Deletes of the first page only; times in fixed width.
    QCOMPARE(stored("house"), (QMap<int, QString>{{1, "2019/03/05 09:07:02"}, {2, "2019/03/06 10:00:00"},
                                                  {3, "2019/03/07 11:00:00"}, {16, kStartMark}}));
    QCOMPARE(stored("community"), (QMap<int, QString>{{31, kStartMark}, {40, "2019/03/05 08:00:00"}}));
    QCOMPARE(storedValue("house", 1, "followtime").toString(), QStringLiteral("2019/03/05 09:07"));
    QCOMPARE(storedValue("house", 1, "createtime").toString(), QStringLiteral("2019/03/05 09:07:02"));
    QCOMPARE(storedValue("house", 2, "followtime").toString(), QString());
    const QVariantMap bookSet = HouseBookSet_SqlTable().readSet();
    QCOMPARE(bookSet.value("likehistory").toString(), QStringLiteral("1,2"));
    QCOMPARE(bookSet.value("readhistory").toString(), QStringLiteral("2"));
    // One id sent as a number is its digits, as every text is read.
    QCOMPARE(bookSet.value("noticehistory").toString(), QStringLiteral("5"));
    // The newest lasttime of the run, from listing 3 on the last page; seeded rows and estate 40
    // are older.
    QCOMPARE(mark(), QStringLiteral("2019/03/07 11:00:00"));

    // The next run asks only for what changed since.
    m_server.clearLog();
    m_server.scriptOnce(kPagePath, page({}, {}, false));
    QCOMPARE(runSync(false, false), (QStringList{"success:1", "finish:1"}));
    QCOMPARE(pageRequests(m_server), QStringList{"1@2019/03/07 11:00:00"});
}

// A deletion text with a piece that is no whole id is no list of ids: its
// listings and estates stay, however its pieces begin.
void TestStoreSync::garbledDeletesDeleteNothing_data()
{
    QTest::addColumn<QString>("dels");
    QTest::newRow("fraction") << "12.5";
    QTest::newRow("exponent") << "3e2";
    QTest::newRow("exponent past a double") << "1e400";
    QTest::newRow("trailing letters") << "4abc";
    QTest::newRow("beside a whole id") << "1,12.5";
}

void TestStoreSync::garbledDeletesDeleteNothing()
{
    QFETCH(QString, dels);
    // The ids are those a lenient number reader would find at the start of the garbled texts: 12
    // in "12.5", 3 in "3e2", 4 in "4abc" and 1 in "1e400". For "1,12.5" listing 1 must stay as
    // well, because one bad piece voids the whole text.
    HouseMessage_DataSqlTable().insertHouses({house(1, kStartMark).toVariantMap(), house(3, kStartMark).toVariantMap(),
                                              house(4, kStartMark).toVariantMap(), house(12, kStartMark).toVariantMap()});
    CommunityMessage_DataSqlTable().insertCommunities({community(1, kStartMark).toVariantMap(), community(12, kStartMark).toVariantMap()});
    m_server.scriptOnce(kPagePath, page({}, {}, false, {{"dels", dels}, {"communitydels", dels}}));

    // A garbled deletion text does not fail the run; it ends in success and just deletes nothing.
    QCOMPARE(runSync(false, false), (QStringList{"success:1", "finish:1"}));
    QCOMPARE(stored("house").keys(), (QList<int>{1, 3, 4, 12}));
    QCOMPARE(stored("community").keys(), (QList<int>{1, 12}));
}

// A store filled from another server root (the stand-in started again on
// another port) holds addresses that lead nowhere: the next run fills it
// again from the start, so the listings carry the new root's addresses, and
// the run after it asks only for what changed. A store whose root is not
// known is taken as the current root's and synchronised as before.
void TestStoreSync::storeOfAnotherRootIsFilledAgain()
{
    const QString photo = QStringLiteral("files/room.jpg?n=1");
    m_server.scriptOnce(kPagePath, page({house(1, "2019/3/5 9:07:02", {{"photo", m_server.rootUrl() + photo}})}, {}, false));
    QCOMPARE(runSync(true, false), (QStringList{"success:1", "finish:1"}));
    // resetStore() records no server root, so this first run takes the store as it is and asks
    // from its mark, not from the very start.
    QCOMPARE(pageRequests(m_server), QStringList{"1@" + kStartMark});

    standin::StandinServer restarted;
    QVERIFY(restarted.start());
    QVERIFY(restarted.rootUrl() != m_server.rootUrl());
    initApiPaths(restarted.rootUrl());
    // Restores the paths on any exit, including a failed QCOMPARE that returns early. The later
    // tests would otherwise talk to a server that no longer exists.
    const auto back = qScopeGuard([this] { initApiPaths(m_server.rootUrl()); });
    restarted.scriptOnce(kPagePath, page({house(1, "2019/3/5 9:07:02", {{"photo", restarted.rootUrl() + photo}})}, {}, false));
    QCOMPARE(runSync(true, false), (QStringList{"success:1", "finish:1"}));
    // The first run left the mark at 2019/03/05 09:07:02. Asking from startTime() instead shows
    // that the change of root set it back; the listing has the same lasttime as before and would
    // not count as changed.
    QCOMPARE(pageRequests(restarted), QStringList{"1@" + CompanySQLConfig_DataSqltable::startTime()});
    // The photo text is stored scrambled, so it is turned back into plain text before the
    // comparison.
    QCOMPARE(getMingWen(storedValue("house", 1, "photo").toString()), restarted.rootUrl() + photo);

    restarted.clearLog();
    restarted.scriptOnce(kPagePath, page({}, {}, false));
    QCOMPARE(runSync(true, false), (QStringList{"success:1", "finish:1"}));
    QCOMPARE(pageRequests(restarted), QStringList{"1@2019/03/05 09:07:02"});
}

// A page whose listings come as the text of their list: a page of many
// listings is one text of more than a megabyte, yet every listing is of
// a few hundred characters and is stored.
void TestStoreSync::pageOfListsAsTextIsStored()
{
    QJsonArray houses;
    // 600 remarks of 2000 characters make 1,200,000 characters, more than the 1,048,576 checked
    // below, while each single remark stays far under that limit.
    for (int id = 1; id <= 600; ++id)
        houses.append(house(id, "2019/3/5 9:07:02", {{"remark", QString(2000, QChar(0x623f))}}));
    const QString housesText = QString::fromUtf8(QJsonDocument(houses).toJson(QJsonDocument::Compact));
    QVERIFY(housesText.size() > 1024 * 1024);
    const QString communitiesText = QString::fromUtf8(
        QJsonDocument(QJsonArray{community(40, "2019/3/5 8:00:00")}).toJson(QJsonDocument::Compact));
    // Both lists are sent as JSON strings holding the text of an array, in place of the arrays
    // that page() would send.
    m_server.scriptOnce(kPagePath, Reply::envelope(200, QJsonObject{{"housebook", housesText}, {"community", communitiesText}}));

    QCOMPARE(runSync(false, false), (QStringList{"success:1", "finish:1"}));
    QCOMPARE(stored("house").size(), 600);
    QCOMPARE(stored("community").keys(), QList<int>{40});
    QCOMPARE(mark(), QStringLiteral("2019/03/05 09:07:02"));

    // A single text of a megabyte is still refused, however it comes.
    resetStore();
    // One character over 1024 * 1024 in a single value. The whole page is refused: no success
    // signal comes and nothing is stored.
    m_server.scriptOnce(kPagePath, page({house(1, "2019/3/5 9:07:02", {{"remark", QString(1024 * 1024 + 1, QLatin1Char('a'))}})},
                                        {}, false));
    QCOMPARE(runSync(false, false), QStringList{"finish:1"});
    QVERIFY(stored("house").isEmpty());
}

// A listing and an estate past what an int holds, as a number and as its
// text, are stored under their own ids; read with the int reader they were
// left out of the page as rows without an id.
void TestStoreSync::idsPastAnIntAreStored()
{
    // The id 0 is a placeholder, replaced by a text of digits. The listing's id goes as a number
    // instead, so both forms of a large id are covered.
    QJsonObject estate = community(0, "2019/3/5 8:00:00");
    estate.insert("id", "3000000001");
    // Past 2,147,483,647, the largest int, hence the double literal; JSON numbers are doubles,
    // which hold whole numbers of this size exactly. Listing 7 shows that an ordinary id beside it
    // is stored too.
    m_server.scriptOnce(kPagePath, page({house(0, "2019/3/5 9:07:02", {{"id", 3000000000.0}}), house(7, "2019/3/5 9:07:02")},
                                        {estate}, false));
    QCOMPARE(runSync(false, false), (QStringList{"success:1", "finish:1"}));
    const auto ids = [](const char *table) {
        QList<qint64> found;
        QSqlQuery query(companyDb());
        query.exec(QStringLiteral("select id from %1 order by id").arg(QLatin1String(table)));
        while (query.next())
            found << query.value(0).toLongLong();
        return found;
    };
    QCOMPARE(ids("house"), (QList<qint64>{7, 3000000000LL}));
    QCOMPARE(ids("community"), QList<qint64>{3000000001LL});
}

void TestStoreSync::lanNotices_data()
{
    QTest::addColumn<bool>("authRefresh");
    // An upper limit, not an exact count: three pages can give at most three notices, and pages
    // stored together share one.
    QTest::addColumn<int>("notices");
    // Pages stored together are announced together: one notice at least.
    QTest::newRow("announced after pages are stored") << true << 3;
    QTest::newRow("quiet") << false << 0;
}

void TestStoreSync::lanNotices()
{
    QFETCH(bool, authRefresh);
    QFETCH(int, notices);
    LanListener lan;
    m_server.scriptOnce(kPagePath, page({house(1, "2019/3/1 0:00:00")}, {}, true));
    m_server.scriptOnce(kPagePath, page({house(2, "2019/3/2 0:00:00")}, {}, true));
    m_server.scriptOnce(kPagePath, page({house(3, "2019/3/3 0:00:00")}, {}, false));
    QCOMPARE(runSync(authRefresh, false), (QStringList{"success:1", "finish:1"}));
    if (notices > 0) {
        QTRY_VERIFY(lan.houseSpy.count() >= 1);
        QTRY_COMPARE(lan.communitySpy.count(), lan.houseSpy.count());
    }
    // Notices leave while the pages are stored, before the run ends: what is
    // already waiting at the listeners is read while the program settles.
    QVERIFY(testwaits::settle(&m_server));
    QVERIFY(lan.houseSpy.count() <= notices);
    QCOMPARE(lan.communitySpy.count(), lan.houseSpy.count());
    for (const QList<QVariant> &message : qAsConst(lan.houseSpy))
        QCOMPARE(message.first().toString(), QStringLiteral("refresh_house"));
    for (const QList<QVariant> &message : qAsConst(lan.communitySpy))
        QCOMPARE(message.first().toString(), QStringLiteral("refresh_community"));
}

void TestStoreSync::markAfterRun_data()
{
    QTest::addColumn<QList<Reply>>("pages");
    // The row is refused by a trigger in the database, so the server's page itself is in order and
    // just the storing of that listing fails.
    QTest::addColumn<int>("refusedHouse");   // a row the store refuses; 0 for none
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QList<int>>("houses");
    QTest::addColumn<QString>("mark");

    const QStringList done{"success:1", "finish:1"};
    const QStringList failed{"finish:1"};
    const Reply serverError = Reply::raw(500, "boom");

    QTest::newRow("failing page 3 keeps pages 1 and 2")
        << QList<Reply>{page({house(1, "2019/2/1 0:00:00"), house(2, "2019/2/2 0:00:00")}, {}, true),
                        page({house(3, "2019/2/3 0:00:00")}, {}, true), serverError}
        << 0 << failed << QList<int>{1, 2, 3} << "2019/02/03 00:00:00";
    QTest::newRow("failing page 1") << QList<Reply>{serverError} << 0 << failed << QList<int>{} << kStartMark;
    QTest::newRow("page that is no object")
        << QList<Reply>{Reply::envelope(200, QStringLiteral("oops"))} << 0 << failed << QList<int>{} << kStartMark;
    // More pages were due when the run failed. Listings had reached March 1 but estates just
    // January 5, so the mark takes the earlier time; with the later one, estates changed in
    // between would never be asked for again.
    QTest::newRow("slower table holds the mark")
        << QList<Reply>{page({house(1, "2019/3/1 0:00:00")}, {community(5, "2019/1/5 0:00:00")}, true), serverError}
        << 0 << failed << QList<int>{1} << "2019/01/05 00:00:00";
    // The same rows with no page to follow: both tables are complete, so the newest time of either
    // can be the mark.
    QTest::newRow("last page takes the newest")
        << QList<Reply>{page({house(1, "2019/3/1 0:00:00")}, {community(5, "2019/1/5 0:00:00")}, false)}
        << 0 << done << QList<int>{1} << "2019/03/01 00:00:00";
    // Listing 13 of 12:00:00 is refused, so the mark becomes 11:59:59, one second earlier, and the
    // next run is offered it again. Listing 14 is newer and stored, but must not pull the mark
    // past 13. The run still counts as a success.
    QTest::newRow("mark stops before a row that was not stored")
        << QList<Reply>{page({house(11, "2019/2/1 0:00:00"), house(13, "2019/2/10 12:00:00"), house(14, "2019/3/1 0:00:00")}, {}, false)}
        << 13 << done << QList<int>{11, 14} << "2019/02/10 11:59:59";
}

void TestStoreSync::markAfterRun()
{
    QFETCH(QList<Reply>, pages);
    QFETCH(int, refusedHouse);
    QFETCH(QStringList, events);
    QFETCH(QList<int>, houses);
    QFETCH(QString, mark);

    if (refusedHouse) {
        // SQLite allows no bound parameters in a trigger, so the id is put into the text.
        // raise(abort) makes the insert of that one listing fail.
        QSqlQuery(companyDb()).exec(QStringLiteral("create trigger refuse before insert on house when new.id=%1 "
                                                   "begin select raise(abort, 'refused'); end")
                                        .arg(refusedHouse));
    }
    for (const Reply &reply : qAsConst(pages))
        m_server.scriptOnce(kPagePath, reply);
    QCOMPARE(runSync(false, false), events);
    QVERIFY(!houseSyncRunning);
    QCOMPARE(stored("house").keys(), houses);
    // The fetched variable named mark hides the function, hence the global qualification.
    QCOMPARE(::mark(), mark);

    // The next run asks again from there and completes.
    QSqlQuery(companyDb()).exec(QStringLiteral("drop trigger if exists refuse"));
    m_server.clearLog();
    m_server.scriptOnce(kPagePath, page({}, {}, false));
    QCOMPARE(runSync(false, false), (QStringList{"success:1", "finish:1"}));
    QCOMPARE(pageRequests(m_server), QStringList{"1@" + mark});
}

void TestStoreSync::concurrentRunRefused()
{
    // The delay keeps the first run open while the second object tries to start.
    m_server.scriptOnce(kPagePath, page({house(1, "2019/3/1 0:00:00")}, {}, false).withDelay(300));
    BaseSqlObject first;
    Recorder firstEvents(&first);
    first.download_house(true, false);
    QVERIFY(houseSyncRunning);

    BaseSqlObject second;
    Recorder secondEvents(&second);
    second.download_house(false, true);
    // Checked without waiting: the refusal has to be signalled before download_house() returns, as
    // a finish without a success.
    QCOMPARE(secondEvents.events, QStringList{"finish:1"});
    second.updataSqlData(1);
    QCOMPARE(secondEvents.events, (QStringList{"finish:1", "finish:1"}));

    QTRY_VERIFY(firstEvents.finished(1));
    QCOMPARE(firstEvents.events, (QStringList{"success:1", "finish:1"}));
    QCOMPARE(m_server.requestsTo(kPagePath).size(), 1);
    // The second call allowed a file download, so a count of 0 shows that it was turned away
    // before it asked the server anything. The size check after it shows that the first run's end
    // does not reach the second object.
    QCOMPARE(m_server.requestsTo(kCheckPath).size(), 0);
    QCOMPARE(secondEvents.events.size(), 2);
    QVERIFY(!houseSyncRunning);
}

void TestStoreSync::firstRunBuildsIndexesAtTheEnd()
{
    QCOMPARE(listingIndexes(), kListingIndexes);
    m_server.scriptOnce(kPagePath, page({house(1, "2019/3/1 0:00:00")}, {}, true));
    // The delay opens a window in which page 1 is stored and the run still goes on, the one moment
    // when the missing indexes can be observed.
    m_server.scriptOnce(kPagePath, page({house(2, "2019/3/2 0:00:00")}, {}, false).withDelay(300));
    BaseSqlObject engine;
    QSignalSpy ended(&engine, &BaseSqlObject::loadDataFinish);
    engine.download_house(false, false);
    // An empty table is filled without them ...
    QTRY_COMPARE(stored("house").keys(), QList<int>{1});
    QCOMPARE(listingIndexes(), QStringList());
    // ... and gets them back once the last page is in.
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(stored("house").keys(), (QList<int>{1, 2}));
    QCOMPARE(listingIndexes(), kListingIndexes);

    // A table that holds listings keeps them through a run.
    m_server.scriptOnce(kPagePath, page({house(3, "2019/3/3 0:00:00")}, {}, false));
    QCOMPARE(runSync(false, false), (QStringList{"success:1", "finish:1"}));
    QCOMPARE(listingIndexes(), kListingIndexes);
}

void TestStoreSync::destroyedMidRunLosesNothing()
{
    m_server.scriptOnce(kPagePath, page({house(1, "2019/3/1 0:00:00")}, {}, true));
    m_server.scriptOnce(kPagePath, page({house(2, "2019/3/2 0:00:00")}, {}, false).withDelay(1500));
    auto *owner = new BaseSqlObject;
    QSignalSpy ended(owner, &BaseSqlObject::loadDataFinish);
    owner->download_house(false, false);
    // Both waits are needed: the second request must be with the server and page 1 must be in the
    // store, and the test does not assume which happens first. The delayed reply is then still
    // outstanding when the owner is deleted.
    QTRY_COMPARE(m_server.requestsTo(kPagePath).size(), 2);
    QTRY_COMPARE(stored("house").keys(), QList<int>{1});
    delete owner;
    // Deleting the owner has to release the flag and rebuild the indexes at once, since no event
    // loop runs between the delete and these checks. No finish signal is sent on this way out.
    QVERIFY(!houseSyncRunning);
    QCOMPARE(listingIndexes(), kListingIndexes);
    QCOMPARE(ended.count(), 0);
    QCOMPARE(stored("house").keys(), QList<int>{1});
    QCOMPARE(mark(), QStringLiteral("2019/03/01 00:00:00"));

    // The next run starts from the stored page and completes.
    m_server.clearLog();
    m_server.scriptOnce(kPagePath, page({house(2, "2019/3/2 0:00:00")}, {}, false));
    QCOMPARE(runSync(false, false), (QStringList{"success:1", "finish:1"}));
    QCOMPARE(pageRequests(m_server), QStringList{"1@2019/03/01 00:00:00"});
    QCOMPARE(stored("house").keys(), (QList<int>{1, 2}));

    // An object whose run has ended takes nobody's run with it.
    m_server.scriptOnce(kPagePath, page({}, {}, false));
    // The first reply ends the run of done at once; the delayed one keeps active running. Deleting
    // done must then leave the flag set, as it belongs to the run of active. The refused third
    // object proves that the flag still works, and deleting active clears it.
    m_server.scriptOnce(kPagePath, page({}, {}, false).withDelay(1500));
    auto *done = new BaseSqlObject;
    QSignalSpy doneEnded(done, &BaseSqlObject::loadDataFinish);
    done->download_house(false, false);
    QTRY_COMPARE(doneEnded.count(), 1);
    auto *active = new BaseSqlObject;
    active->download_house(false, false);
    delete done;
    QVERIFY(houseSyncRunning);
    BaseSqlObject refused;
    QSignalSpy refusedEnded(&refused, &BaseSqlObject::loadDataFinish);
    refused.download_house();
    QCOMPARE(refusedEnded.count(), 1);
    delete active;
    QVERIFY(!houseSyncRunning);
}

void TestStoreSync::wholeFileSwappedIn()
{
    // Listing 1 is not in the offered file, so its absence afterwards shows that the store was
    // replaced and not merged.
    HouseMessage_DataSqlTable().insertHouses({house(1, kStartMark).toVariantMap()});
    CompanySQLConfig_DataSqltable config;
    config.setValue(QStringLiteral("version"), QStringLiteral("2.1.0.0"));
    config.setValue(QStringLiteral("building"), 4);
    QVERIFY(!makeCompanyFile(m_served + "/good.db", CompanyFile()).isEmpty());

    LanListener lan;
    // The check's answer is the address of the file as a plain text; the "not a text" case below
    // sends an object instead.
    m_server.script(kCheckPath, Reply::envelope(200, m_server.rootUrl() + QStringLiteral("files/good.db")));
    m_server.scriptOnce(kPagePath, page({house(1000, "2020/2/1 0:00:00")}, {}, false));
    QCOMPARE(runSync(false, true), (QStringList{"success:1", "finish:1"}));
    QVERIFY(!houseSyncRunning);

    const QList<standin::Request> checks = m_server.requestsTo(kCheckPath);
    QCOMPARE(checks.size(), 1);
    QCOMPARE(checks.first().field("version"), QStringLiteral("2.1.0.0"));
    QCOMPARE(checks.first().field("building"), QStringLiteral("4"));
    // Paging goes on from the new file's mark, without asking for a file again.
    QCOMPARE(pageRequests(m_server), QStringList{"1@2020/01/01 00:00:00"});

    const QMap<int, QString> houses = stored("house");
    // The file's 300 listings plus listing 1000 from the page fetched after the swap.
    QCOMPARE(houses.size(), 301);
    QVERIFY(!houses.contains(1));
    QVERIFY(houses.contains(500) && houses.contains(1000));
    CompanySQLConfig_DataSqltable after;
    QCOMPARE(after.getVersion(), programVersion);
    QCOMPARE(after.getBuilding(), 0);
    QCOMPARE(after.getCompanyId().value(), 7);
    QCOMPARE(after.getLastUpdateTime(), QStringLiteral("2020/02/01 00:00:00"));

    // Announced although the run does not announce its pages.
    QTRY_COMPARE(lan.houseSpy.count(), 1);
    QTRY_COMPARE(lan.communitySpy.count(), 1);
    const QStringList leftovers = QDir(QFileInfo(BaseSqlObject().getDBAddress(CompanyDB)).absolutePath())
                                      .entryList({QStringLiteral("*.download*")}, QDir::Files | QDir::Hidden);
    QCOMPARE(leftovers, QStringList());
}

void TestStoreSync::badFilesRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("pages");   // whether the run goes on page by page

    for (const char *kind : {"corrupt", "truncated", "html", "empty", "foreign company", "missing table",
                             "listings without key", "not found", "no file offered", "not a text"})
        QTest::newRow(kind) << QString::fromLatin1(kind) << true;
    // A failed check ends the run without paging, whereas an unusable file or an answer without
    // one falls back to paging on the old store.
    QTest::newRow("check fails") << QStringLiteral("check fails") << false;
}

void TestStoreSync::badFilesRefused()
{
    QFETCH(QString, kind);
    QFETCH(bool, pages);

    HouseMessage_DataSqlTable().insertHouses({house(1, kStartMark).toVariantMap()});
    const QString file = m_served + QStringLiteral("/offered.db");
    // The rows share one file name, and "not found" depends on nothing being there from a row
    // before it.
    QFile::remove(file);
    QByteArray bytes;
    if (kind == QLatin1String("corrupt")) {
        bytes = makeCompanyFile(file, CompanyFile());
        // SQLite's file header takes the first 100 bytes. Leaving it intact keeps the file
        // recognisable as a database, so the damage has to be found in its contents.
        for (int i = 100; i < bytes.size(); i += 7)
            bytes[i] = char(QRandomGenerator::global()->bounded(256));
    } else if (kind == QLatin1String("truncated")) {
        bytes = makeCompanyFile(file, CompanyFile());
        bytes.truncate(bytes.size() / 2);
    } else if (kind == QLatin1String("html")) {
        bytes = "<!DOCTYPE html><html><body><h2>Object moved to <a href=\"/x\">here</a>.</h2></body></html>";
    } else if (kind == QLatin1String("empty")) {
        // Empty but not null, so the isNull() check below still writes a file of zero bytes. Kinds
        // that leave bytes null write no file.
        bytes = QByteArray("");
    } else if (kind == QLatin1String("foreign company")) {
        CompanyFile layout;
        layout.companyId = 8;
        bytes = makeCompanyFile(file, layout);
    } else if (kind == QLatin1String("missing table")) {
        CompanyFile layout;
        layout.withCommunity = false;
        bytes = makeCompanyFile(file, layout);
    } else if (kind == QLatin1String("listings without key")) {
        CompanyFile layout;
        layout.keyedHouses = false;
        bytes = makeCompanyFile(file, layout);
    }
    if (!bytes.isNull()) {
        // The file object goes out of scope with this block, which flushes and closes it before
        // the server reads the file.
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    }

    const QString url = m_server.rootUrl() + QStringLiteral("files/offered.db");
    if (kind == QLatin1String("check fails"))
        m_server.script(kCheckPath, Reply::raw(500, "boom"));
    else if (kind == QLatin1String("no file offered"))
        m_server.script(kCheckPath, Reply::envelope(200, QString()));
    else if (kind == QLatin1String("not a text"))
        m_server.script(kCheckPath, Reply::envelope(200, QJsonObject{{"url", url}}));
    else
        m_server.script(kCheckPath, Reply::envelope(200, url));
    m_server.scriptOnce(kPagePath, page({house(2, "2019/3/1 0:00:00")}, {}, false));

    QCOMPARE(runSync(false, true), (pages ? QStringList{"success:1", "finish:1"} : QStringList{"finish:1"}));
    QVERIFY(!houseSyncRunning);
    QCOMPARE(m_server.requestsTo(kCheckPath).size(), 1);
    // The old store stays and keeps working: the page went into it.
    QCOMPARE(pageRequests(m_server), pages ? QStringList{"1@" + kStartMark} : QStringList());
    // Listing 1 from before the run is still there, and listing 2 arrives by paging, except where
    // the failed check stopped the run.
    QCOMPARE(stored("house").keys(), (pages ? QList<int>{1, 2} : QList<int>{1}));
    QCOMPARE(CompanySQLConfig_DataSqltable().getCompanyId().value(), 7);
    const QStringList leftovers = QDir(QFileInfo(BaseSqlObject().getDBAddress(CompanyDB)).absolutePath())
                                      .entryList({QStringLiteral("*.download*"), QStringLiteral("*.broken*")},
                                                 QDir::Files | QDir::Hidden);
    QCOMPARE(leftovers, QStringList());
}

void TestStoreSync::backfill_data()
{
    QTest::addColumn<QList<QVariantMap>>("houseColumns");
    QTest::addColumn<QList<QVariantMap>>("communityColumns");
    QTest::addColumn<QJsonValue>("reply");
    QTest::addColumn<QStringList>("fields");   // housekey, communitykey
    QTest::addColumn<QVariantMap>("house");    // column -> plain value of listing 1
    QTest::addColumn<QVariantMap>("community");   // column -> plain value of estate 5
    QTest::addColumn<bool>("applied");

    auto column = [](const char *key, const char *type) { return QVariantMap{{"key", key}, {"type", type}}; };
    // The values arrive in other types than their columns: "9" for an int, true for an int,
    // "120.5" for a float. They must be stored as 9, 1 and 120.5. The string "junk" among the
    // listings must be skipped.
    const QJsonValue rows = QJsonObject{
        {"housebook", QJsonArray{QJsonObject{{"id", 1}, {"title", "新标题"}, {"roomid", "9"}, {"havevideo", true},
                                             {"newstate", "在售"}, {"price", "120.5"}},
                                 "junk"}},
        {"community", QJsonArray{QJsonObject{{"id", 5}, {"remark", "新备注"}, {"district", 3}}}}};
    // Columns that backfill() does not seed, roomid and havevideo, are expected as 0.
    const QVariantMap oldHouse{{"title", "旧标题"}, {"roomid", 0}, {"havevideo", 0}, {"newstate", "旧"}, {"price", 80.0}};
    const QVariantMap oldCommunity{{"remark", "旧备注"}, {"district", 1}};

    QTest::newRow("both tables")
        << QList<QVariantMap>{column("title", "varchar"), column("roomid", "int"), column("havevideo", "int"),
                              column("newstate", "varchar"), column("price", "float")}
        << QList<QVariantMap>{column("remark", "varchar"), column("district", "int")} << rows
        << QStringList{"title,roomid,havevideo,newstate,price", "remark,district"}
        << QVariantMap{{"title", "新标题"}, {"roomid", 9}, {"havevideo", 1}, {"newstate", "在售"}, {"price", 120.5}}
        << QVariantMap{{"remark", "新备注"}, {"district", 3}} << true;
    // The reply still carries listing columns and a district of 3, but just the estates' remark
    // was asked for. The listing must stay as it was and the district must stay 1, so columns that
    // were not requested are not written.
    QTest::newRow("estates only") << QList<QVariantMap>{} << QList<QVariantMap>{column("remark", "varchar")} << rows
                                  << QStringList{"", "remark"} << oldHouse
                                  << QVariantMap{{"remark", "新备注"}, {"district", 1}} << true;
    QTest::newRow("reply not an object")
        << QList<QVariantMap>{column("title", "varchar")} << QList<QVariantMap>{column("remark", "varchar")}
        << QJsonValue(QJsonArray{1}) << QStringList{"title", "remark"} << oldHouse << oldCommunity << false;
}

void TestStoreSync::backfill()
{
    QFETCH(QList<QVariantMap>, houseColumns);
    QFETCH(QList<QVariantMap>, communityColumns);
    QFETCH(QJsonValue, reply);
    QFETCH(QStringList, fields);
    QFETCH(QVariantMap, house);
    QFETCH(QVariantMap, community);
    QFETCH(bool, applied);

    // The fetched maps named house and community hide the builder functions, which are therefore
    // called with a leading ::.
    HouseMessage_DataSqlTable().insertHouses(
        {::house(1, kStartMark, {{"title", "旧标题"}, {"newstate", "旧"}, {"price", 80}}).toVariantMap()});
    QJsonObject estate = ::community(5, kStartMark);
    estate.insert("remark", "旧备注");
    estate.insert("district", 1);
    CommunityMessage_DataSqlTable().insertCommunities({estate.toVariantMap()});

    LanListener lan;
    m_server.script(kBackfillPath, Reply::envelope(200, reply));
    BaseSqlObject engine;
    Recorder recorder(&engine);
    engine.download_keyHouse(houseColumns, communityColumns);
    // This request reports its end under id 18, while the paging runs report under 1.
    QTRY_VERIFY(recorder.finished(18));
    QCOMPARE(recorder.events, (applied ? QStringList{"success:18", "finish:18"} : QStringList{"finish:18"}));

    const QList<standin::Request> requests = m_server.requestsTo(kBackfillPath);
    QCOMPARE(requests.size(), 1);
    QCOMPARE((QStringList{requests.first().field("housekey"), requests.first().field("communitykey")}), fields);

    BaseSqlObject scrambler;
    // Reads a value as the expectations state it. The three text columns used here are stored
    // scrambled and are turned back; numbers are returned as stored. A new text column in the data
    // rows has to be added to this condition.
    auto plain = [&](const QString &table, int id, const QString &key) {
        const QVariant value = storedValue(table, id, key);
        const bool text = (table == QLatin1String("house") && (key == QLatin1String("title") || key == QLatin1String("newstate")))
                          || (table == QLatin1String("community") && key == QLatin1String("remark"));
        return text ? QVariant(scrambler.getMingWen(value.toString())) : value;
    };
    // Compared as texts, so that a number matches whichever numeric type SQLite returns it in:
    // 80.0 and 80 both read "80".
    for (auto it = house.cbegin(); it != house.cend(); ++it)
        QVERIFY2(plain("house", 1, it.key()).toString() == it.value().toString(),
                 qPrintable(it.key() + ": " + plain("house", 1, it.key()).toString()));
    for (auto it = community.cbegin(); it != community.cend(); ++it)
        QVERIFY2(plain("community", 5, it.key()).toString() == it.value().toString(),
                 qPrintable(it.key() + ": " + plain("community", 5, it.key()).toString()));
    // A notice leaves while the reply is handled; one already waiting is read as the program settles.
    QVERIFY(testwaits::settle(&m_server));
    // A refused reply must cause no notice, so settling first gives a stray one time to arrive
    // before the count of 0 is accepted.
    QTRY_COMPARE(lan.houseSpy.count(), applied ? 1 : 0);
    QTRY_COMPARE(lan.communitySpy.count(), applied ? 1 : 0);
}

QTEST_MAIN(TestStoreSync)
#include "tst_storesync.moc"
