#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/LocalSocketServerObject.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/CityHouseSet_DataSqlTable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QtTest>

using standin::Reply;

namespace {

// initTestCase stores the same text in userKey and storedValues binds it as the phone, so both
// sides speak of one row in user_8.
const QString kUser = QStringLiteral("13800138000");
// Neither JSON nor a number, so it differs from every value that the rows expect in a written
// column.
const QString kOld = QStringLiteral("old");

const QMap<int, QString> &pathOfId()
{
    // Ids 0, 1, 10, 18 and 20 have no entry. allLoadFinishOncePerCall expects a request only for
    // the ids found here, so a new download needs its line in this map.
    static const QMap<int, QString> paths{
        {2, QStringLiteral("app/getdistric")},          {3, QStringLiteral("publics/housecategory")},
        {4, QStringLiteral("workcenter/jobposts")},     {5, QStringLiteral("account/initialize")},
        {6, QStringLiteral("app/gethousebookconfig")},  {7, QStringLiteral("app/gethousebookcategory")},
        {8, QStringLiteral("workcenter/allstaff")},     {9, QStringLiteral("workcenter/stafflist")},
        {11, QStringLiteral("workcenter/currentauth")}, {12, QStringLiteral("app/getpublicofferconfig")},
        {13, QStringLiteral("app/GetCloudDistric")},    {14, QStringLiteral("app/getclientbookconfig")},
        {15, QStringLiteral("app/getclientbookbconfig")}, {16, QStringLiteral("app/scontractSetting")},
        {17, QStringLiteral("app/scontractrentsetting")}, {19, QStringLiteral("call/getsetting")},
    };
    return paths;
}

QJsonValue json(const char *text)
{
    // Text that does not parse gives a null document, which is no array, so the result is an empty
    // object and no error is raised. A typing slip in a literal therefore shows up only as {} in
    // the scripted reply.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(text));
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

QString indented(const char *text)
{
    // Parsing and printing again removes the literal's own spacing and puts object keys in Qt's
    // order, so the result matches text that Qt printed from the same data. The layout counts too:
    // a column stored in compact form does not equal this text.
    return QString::fromUtf8(QJsonDocument::fromJson(QByteArray(text)).toJson(QJsonDocument::Indented));
}

QString compact(const char *text)
{
    return QString::fromUtf8(QJsonDocument::fromJson(QByteArray(text)).toJson(QJsonDocument::Compact));
}

// "table.column" -> stored value, for every column a download may write.
QVariantMap storedValues()
{
    // The table name goes in front of each key so that equal column names in two tables cannot
    // overwrite each other in the one map.
    QVariantMap values;
    const QVariantMap base = BaseMessage_SqlTable().readMessage();
    for (auto it = base.cbegin(); it != base.cend(); ++it)
        values.insert(QStringLiteral("basemessage_16.") + it.key(), it.value());
    const QVariantMap bookSet = HouseBookSet_SqlTable().readSet();
    for (auto it = bookSet.cbegin(); it != bookSet.cend(); ++it)
        values.insert(QStringLiteral("housebookset_7.") + it.key(), it.value());
    const QVariantMap city = CityHouseSet_DataSqlTable().readSet();
    for (auto it = city.cbegin(); it != city.cend(); ++it)
        values.insert(QStringLiteral("cityHouseSet_2.") + it.key(), it.value());
    UserMessage_DataSqlTable user;
    // Plain SQL reads init as the text that is stored; the table class would hand back a parsed
    // record, in which a change of the text could go unnoticed.
    QSqlQuery query(BaseSqlObject::database(UserDB));
    query.prepare(QStringLiteral("select init, userauth from user_8 where phone=?"));
    query.addBindValue(kUser);
    // Without a matching row the two user_8 keys are left out altogether. The last loop of
    // writes() then reports them as absent for the rows that expect them.
    if (query.exec() && query.next()) {
        values.insert(QStringLiteral("user_8.init"), query.value(0));
        values.insert(QStringLiteral("user_8.userauth"), query.value(1));
    }
    return values;
}

// Every column that a download writes, set to "old".
void fillWithOldValues()
{
    BaseMessage_SqlTable base;
    for (const QString &column : BaseMessage_SqlTable::columnNames()) {
        // These two columns keep whatever they hold, since no row expects a download to change
        // them.
        if (column != QLatin1String("id") && column != QLatin1String("cloudrefreshtime"))
            base.updateValue(column, kOld);
    }
    HouseBookSet_SqlTable bookSet;
    for (const QString &column : HouseBookSet_SqlTable::columnNames()) {
        if (column != QLatin1String("id"))
            bookSet.updateValue(column, kOld);
    }
    CityHouseSet_DataSqlTable city;
    // Only these two columns are filled here; they are the ones that download 12 is expected to
    // write.
    city.updateValue(QStringLiteral("showsort"), kOld);
    city.updateValue(QStringLiteral("searchsort"), kOld);
    UserMessage_DataSqlTable user;
    user.updateValue(QStringLiteral("init"), kOld);
    user.updateValue(QStringLiteral("userauth"), kOld);
}

// Every signal of an engine object in order: "finish:N", "success:N", "all".
class Recorder : public QObject
{
public:
    // Create the recorder before calling updataSqlData, because allLoadFinish can be sent inside
    // that call and would be missed. The lambdas use this as their context object, so the
    // connections end with the recorder, which the tests declare after the engine and which is
    // therefore destroyed first.
    explicit Recorder(BaseSqlObject *engine)
    {
        connect(engine, &BaseSqlObject::loadDataFinish, this, [this](int id) { events << QStringLiteral("finish:%1").arg(id); });
        connect(engine, &BaseSqlObject::loadDataSuccess, this, [this](int id) { events << QStringLiteral("success:%1").arg(id); });
        connect(engine, &BaseSqlObject::allLoadFinish, this, [this] { events << QStringLiteral("all"); });
    }
    int count(const QString &prefix) const
    {
        // Counts by prefix, so "finish:" covers all ids: the events success:2, finish:2, all give
        // 1 for "finish:" and 1 for "all". A prefix with an id such as "finish:1" would also count
        // finish:11.
        int n = 0;
        for (const QString &event : events)
            n += event.startsWith(prefix) ? 1 : 0;
        return n;
    }
    QStringList events;
};

} // namespace

class TestTableDownloads : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void writes_data();
    void writes();
    void wrongShapeKeepsOldValues_data();
    void wrongShapeKeepsOldValues();
    void failedWriteIsNoSuccess_data();
    void failedWriteIsNoSuccess();
    void allLoadFinishOncePerCall_data();
    void allLoadFinishOncePerCall();
    void houseBookSetAnnouncedOnLan();

private:
    // Held by pointer so that it can be made before the database is opened and dropped after it is
    // closed.
    std::unique_ptr<TempAppRoot> m_root;
    standin::StandinServer m_server;
};

void TestTableDownloads::initTestCase()
{
    // The order matters: the root exists before createDB, and the server is started before its
    // root URL is handed to initApiPaths.
    m_root = std::make_unique<TempAppRoot>();
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
    userKey = kUser;
    companyIdText = QStringLiteral("7");
    QVERIFY(BaseSqlObject().createDB(UserDB));
    // bounded(20000) yields 0 to 19999, so the offset lies between 40000 and 59999. Two runs on
    // one machine are then unlikely to pick the same one.
    LocalSocketServerObject::setPortOffset(40000 + int(QRandomGenerator::global()->bounded(20000)));
    // This is the broadcast address of the loopback network, so the notices stay on this machine.
    LocalSocketServerObject::setDestinationAddress(QHostAddress(QStringLiteral("127.255.255.255")));
}

void TestTableDownloads::init()
{
    // QtTest runs init before each data row as well, so scripts and logged requests of one row do
    // not count in the next.
    m_server.clearScripts();
    m_server.clearLog();
    // A failed check leaves a test function at once, before its own last lines. Resetting the flag
    // here keeps such a failure from spreading to the following rows.
    houseSyncRunning = false;
    currentWindowName = QStringLiteral("Login");
    fillWithOldValues();
}

void TestTableDownloads::cleanupTestCase()
{
    // The port offset, address and window name are process-wide and are put back. The database is
    // closed before m_root is released.
    LocalSocketServerObject::clearPortOffset();
    LocalSocketServerObject::setDestinationAddress(QHostAddress());
    currentWindowName.clear();
    BaseSqlObject().closeDB(UserDB);
    m_server.stop();
    m_root.reset();
}

void TestTableDownloads::writes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<QVariantMap>("expected");   // "table.column" -> value after the download

    QTest::newRow("2 districts") << 2 << json(R"([{"id":1,"name":"东区","list":[{"id":3,"name":"老城"}]}])")
                                 << QVariantMap{{"basemessage_16.area", indented(R"([{"id":1,"name":"东区","list":[{"id":3,"name":"老城"}]}])")}};
    // Entries are matched by their exact name. The one with a trailing blank after 户型 and the bare
    // 7 are passed over, 标签 keeps "old" because its data is an object, and of the two 户型 entries
    // the later one wins, leaving ["两室"].
    QTest::newRow("3 categories")
        << 3
        << json(R"([{"name":"装修","data":[{"id":1,"name":"精装"}]},{"name":"房产证","data":["满五"]},
                   {"name":"房屋类型","data":["住宅"]},{"name":"标签","data":{"a":1}},{"name":"户型 ","data":["x"]},
                   7,{"name":"户型","data":["一室"]},{"name":"户型","data":["两室"]}])")
        << QVariantMap{{"basemessage_16.zhuangxiu", indented(R"([{"id":1,"name":"精装"}])")},
                       {"basemessage_16.fangchan", indented(R"(["满五"])")},
                       {"basemessage_16.housetype", indented(R"(["住宅"])")},
                       {"basemessage_16.tag", kOld},
                       {"basemessage_16.hutype", indented(R"(["两室"])")}};
    QTest::newRow("4 jobs") << 4 << json(R"([{"id":2,"name":"店长"}])")
                            << QVariantMap{{"basemessage_16.job", indented(R"([{"id":2,"name":"店长"}])")}};
    QTest::newRow("5 init") << 5 << json(R"({"cityid":5,"cityname":"青岛"})")
                            << QVariantMap{{"user_8.init", compact(R"({"cityid":5,"cityname":"青岛"})")}};
    // The text "3" becomes the number 3, and page, which the reply lacks, becomes 0 instead of
    // keeping "old". The houserepeat column is fed by setrepeat, hence "name" and not "ignored".
    // bookset holds the whole reply, and the three history columns stay as they were.
    QTest::newRow("6 house-book settings")
        << 6
        << json(R"({"item":"[1]","enterfresh":"3","housepush":2,"setrepeat":"name","houserepeat":"ignored",
                   "myrentsearch":"rs","myrentshow":"rw","mysalesearch":"ss","mysaleshow":"sw","storerentsearch":"srs",
                   "storerentshow":"srw","storesalesearch":"sss","storesaleshow":"ssw"})")
        << QVariantMap{{"housebookset_7.item", "[1]"},
                       {"housebookset_7.page", 0},
                       {"housebookset_7.enterfresh", 3},
                       {"housebookset_7.housepush", 2},
                       {"housebookset_7.houserepeat", "name"},
                       {"housebookset_7.myrentsearch", "rs"},
                       {"housebookset_7.myrentshow", "rw"},
                       {"housebookset_7.mysalesearch", "ss"},
                       {"housebookset_7.mysaleshow", "sw"},
                       {"housebookset_7.storerentsearch", "srs"},
                       {"housebookset_7.storerentshow", "srw"},
                       {"housebookset_7.storesalesearch", "sss"},
                       {"housebookset_7.storesaleshow", "ssw"},
                       {"housebookset_7.bookset",
                        compact(R"({"item":"[1]","enterfresh":"3","housepush":2,"setrepeat":"name","houserepeat":"ignored",
                   "myrentsearch":"rs","myrentshow":"rw","mysalesearch":"ss","mysaleshow":"sw","storerentsearch":"srs",
                   "storerentshow":"srw","storesalesearch":"sss","storesaleshow":"ssw"})")},
                       {"housebookset_7.readhistory", kOld},
                       {"housebookset_7.likehistory", kOld},
                       {"housebookset_7.noticehistory", kOld}};
    // Numbers and flags are stored as text, 5 as "5" and true as "true". An array, a null and a
    // member that is absent, such as payway, all clear the column to an empty text.
    QTest::newRow("7 house-book categories")
        << 7 << json(R"({"property1":"a,b","property2":5,"traffic":true,"renttag":["x"],"saletag":null})")
        << QVariantMap{{"basemessage_16.property1", "a,b"}, {"basemessage_16.property2", "5"},
                       {"basemessage_16.traffic", "true"},  {"basemessage_16.renttag", ""},
                       {"basemessage_16.saletag", ""},      {"basemessage_16.payway", ""}};
    // Elements that are no objects, here 3 and "x", are dropped and the rest keep their order.
    QTest::newRow("8 stores") << 8 << json(R"([{"id":1,"name":"一店"},3,"x",{"id":2}])")
                              << QVariantMap{{"basemessage_16.storelist", compact(R"([{"id":1,"name":"一店"},{"id":2}])")}};
    QTest::newRow("9 staff") << 9 << json(R"([{"id":4,"name":"张三"}])")
                             << QVariantMap{{"basemessage_16.stafflist", compact(R"([{"id":4,"name":"张三"}])")}};
    // An empty array is a valid answer and replaces the old list, unlike a reply of the wrong
    // shape, which leaves it.
    QTest::newRow("9 staff empty") << 9 << json("[]") << QVariantMap{{"basemessage_16.stafflist", "[]"}};
    QTest::newRow("11 rights") << 11 << json(R"([{"title":"房源","content":[{"id":31,"select":true}]},1])")
                               << QVariantMap{{"user_8.userauth", compact(R"([{"title":"房源","content":[{"id":31,"select":true}]}])")}};
    // The names differ here: the reply's search goes into the column searchsort.
    QTest::newRow("12 city listings") << 12 << json(R"({"showsort":"[1,2]","search":"[3]"})")
                                      << QVariantMap{{"cityHouseSet_2.showsort", "[1,2]"}, {"cityHouseSet_2.searchsort", "[3]"}};
    // Only the texts are districts: a number or a record among them is dropped.
    QTest::newRow("13 cloud districts") << 13 << json(R"(["东区",5,"西区",{"a":1},true,"5"])")
                                        << QVariantMap{{"basemessage_16.clouddistrict", "东区,西区,5"}};
    // Type 0 goes to the sale column and type 1 to the rent column, where the record with a = 2 is
    // the one that remains. Type 3 does not touch the new-house column, and the text "x" is
    // skipped.
    QTest::newRow("14 customer books")
        << 14 << json(R"([{"type":0,"a":1},{"type":"1","a":1},{"type":1,"a":2},{"type":3,"a":3},"x"])")
        << QVariantMap{{"basemessage_16.customersaleset", compact(R"({"type":0,"a":1})")},
                       {"basemessage_16.customerrentset", compact(R"({"type":1,"a":2})")},
                       {"basemessage_16.customernewhouseset", kOld}};
    QTest::newRow("15 customer base") << 15 << json(R"({"b":[1,2]})")
                                      << QVariantMap{{"basemessage_16.customerbaseset", compact(R"({"b":[1,2]})")}};
    // The whole reply goes into the set column, while the neighbouring showsort column must
    // survive the download.
    QTest::newRow("16 sale contracts") << 16 << json(R"({"tags":"a"})")
                                       << QVariantMap{{"basemessage_16.salecontractset", compact(R"({"tags":"a"})")},
                                                      {"basemessage_16.salecontractshowsort", kOld}};
    QTest::newRow("17 rent contracts") << 17 << json(R"({"tags":"b"})")
                                       << QVariantMap{{"basemessage_16.rentcontractset", compact(R"({"tags":"b"})")},
                                                      {"basemessage_16.rentcontractshowsort", kOld}};
    QTest::newRow("19 ringlet") << 19 << json(R"({"open":1})")
                                << QVariantMap{{"basemessage_16.ringletbaseset", compact(R"({"open":1})")}};
}

void TestTableDownloads::writes()
{
    QFETCH(int, id);
    QFETCH(QJsonValue, data);
    QFETCH(QVariantMap, expected);

    m_server.script(pathOfId().value(id), Reply::envelope(200, data));
    // Taken after init has filled the columns and before the call, so it supplies the wanted value
    // for every column that the row does not name.
    const QVariantMap before = storedValues();
    BaseSqlObject engine;
    Recorder recorder(&engine);
    engine.updataSqlData(id);
    QTRY_COMPARE(recorder.count(QStringLiteral("all")), 1);
    // Comparing the whole list fixes the order as well: success first, then finish, then all, with
    // no signal repeated.
    QCOMPARE(recorder.events,
             (QStringList{QStringLiteral("success:%1").arg(id), QStringLiteral("finish:%1").arg(id), QStringLiteral("all")}));

    const QList<standin::Request> requests = m_server.requests();
    // A single download makes exactly one request, a POST with an empty body.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().path, pathOfId().value(id));
    QCOMPARE(requests.first().method, QByteArray("POST"));
    QVERIFY(requests.first().body.isEmpty());

    // The named columns hold the new values; every other column kept its own.
    const QVariantMap after = storedValues();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const QVariant want = expected.contains(it.key()) ? expected.value(it.key()) : before.value(it.key());
        // Both sides are compared as text, because the expected values mix numbers and texts: a
        // stored 3 and a stored "3" both match an expected 3.
        QVERIFY2(it.value().toString() == want.toString(),
                 qPrintable(QStringLiteral("%1: %2 != %3").arg(it.key(), it.value().toString(), want.toString())));
    }
    // The loop above visits only the keys that were read back, so an expected column that is
    // absent there would pass unseen without this check.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(after.contains(it.key()), qPrintable(it.key()));
}

void TestTableDownloads::wrongShapeKeepsOldValues_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("reply");

    const QByteArray object = R"({"code":200,"data":{"a":1}})";
    const QByteArray array = R"({"code":200,"data":[{"a":1}]})";
    const QByteArray null = R"({"code":200,"data":null})";
    // These ids expect an array in data, so an object and a null are both the wrong shape.
    for (int id : {2, 3, 4, 8, 9, 11, 13, 14}) {
        QTest::addRow("%d object", id) << id << object;
        QTest::addRow("%d null", id) << id << null;
    }
    // These ids expect an object, so an array and a plain text are the wrong shape.
    for (int id : {5, 6, 7, 12, 15, 16, 17, 19}) {
        QTest::addRow("%d array", id) << id << array;
        QTest::addRow("%d text", id) << id << QByteArray(R"({"code":200,"data":"x"})");
    }
    // The refusal is only in the body's code; the test sends this body with HTTP status 200 like
    // the others.
    QTest::addRow("refused") << 8 << QByteArray(R"({"code":405,"message":"没有权限"})");
    QTest::addRow("not json") << 13 << QByteArray("<html>error</html>");
}

void TestTableDownloads::wrongShapeKeepsOldValues()
{
    QFETCH(int, id);
    QFETCH(QByteArray, reply);

    // The bytes are sent as they stand, since an envelope could not carry a body that is no JSON.
    m_server.script(pathOfId().value(id), Reply::raw(200, reply, "application/json"));
    const QVariantMap before = storedValues();
    BaseSqlObject engine;
    Recorder recorder(&engine);
    engine.updataSqlData(id);
    QTRY_COMPARE(recorder.count(QStringLiteral("all")), 1);
    // A rejected reply still reports finish and all, so a caller waiting for the end is not left
    // hanging. Only success is missing.
    QCOMPARE(recorder.events, (QStringList{QStringLiteral("finish:%1").arg(id), QStringLiteral("all")}));
    QCOMPARE(storedValues(), before);
}

void TestTableDownloads::failedWriteIsNoSuccess_data()
{
    // The rows cover all four tables, each with a reply of the right shape, so that the write
    // itself is what fails.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QJsonValue>("data");
    QTest::newRow("2 districts") << 2 << "basemessage_16" << json(R"([{"id":1}])");
    QTest::newRow("3 categories") << 3 << "basemessage_16" << json(R"([{"name":"装修","data":[1]}])");
    QTest::newRow("5 init") << 5 << "user_8" << json(R"({"cityid":5})");
    QTest::newRow("6 house-book settings") << 6 << "housebookset_7" << json(R"({"page":20})");
    QTest::newRow("11 rights") << 11 << "user_8" << json(R"([{"content":[]}])");
    QTest::newRow("12 city listings") << 12 << "cityHouseSet_2" << json(R"({"showsort":"[1]","search":"[2]"})");
    QTest::newRow("15 customer base") << 15 << "basemessage_16" << json(R"({"b":1})");
}

void TestTableDownloads::failedWriteIsNoSuccess()
{
    QFETCH(int, id);
    QFETCH(QString, table);
    QFETCH(QJsonValue, data);

    // The table refuses every change, as a full or read-only disk would.
    QSqlQuery refuse(BaseSqlObject::database(UserDB));
    // The trigger comes after init has stored the "old" values, which are updates too and would be
    // refused. The table name is put in with arg because SQL cannot bind a name as a parameter.
    QVERIFY(refuse.exec(QStringLiteral("create trigger refuse before update on %1 begin select raise(abort, 'refused'); end")
                            .arg(table)));
    m_server.script(pathOfId().value(id), Reply::envelope(200, data));
    // This must be registered before the download starts. It also acts as a check, as QtTest fails
    // the row if no such warning is logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^storage: a statement failed.*refused")));
    const QVariantMap before = storedValues();
    BaseSqlObject engine;
    Recorder recorder(&engine);
    engine.updataSqlData(id);
    QTRY_COMPARE(recorder.count(QStringLiteral("all")), 1);
    // Dropped ahead of the comparisons: a failing one leaves the function, and a trigger still in
    // place would block init for the next row.
    QVERIFY(refuse.exec(QStringLiteral("drop trigger refuse")));
    QCOMPARE(recorder.events, (QStringList{QStringLiteral("finish:%1").arg(id), QStringLiteral("all")}));
    QCOMPARE(storedValues(), before);
}

void TestTableDownloads::allLoadFinishOncePerCall_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("serverFails");
    QTest::addColumn<bool>("syncRunning");
    QTest::addColumn<int>("successes");
    QTest::addColumn<bool>("atOnce");   // allLoadFinish inside the call

    // None of these ids has a path, so nothing is awaited and allLoadFinish is sent before
    // updataSqlData returns.
    QTest::newRow("only ids without download") << QList<int>{0, 10, 18, 20} << false << false << 0 << true;
    QTest::newRow("empty list") << QList<int>{} << false << false << 0 << true;
    // Four ids give four finish signals, but only 2 and 4 are downloaded and succeed; 10 and 99
    // just finish.
    QTest::newRow("mixed with unknown") << QList<int>{2, 10, 4, 99} << false << false << 2 << false;
    // Duplicates are not merged: two requests, two successes and still one allLoadFinish.
    QTest::newRow("same id twice") << QList<int>{2, 2} << false << false << 2 << false;
    QTest::newRow("all fail") << QList<int>{2, 3, 11, 14} << true << false << 0 << false;
    // Id 1 is refused while houseSyncRunning is set, yet it reports finish like the others.
    QTest::newRow("refused sync run") << QList<int>{1} << false << true << 0 << true;
    QTest::newRow("refused sync run and a download") << QList<int>{1, 4} << false << true << 1 << false;
}

void TestTableDownloads::allLoadFinishOncePerCall()
{
    QFETCH(QList<int>, ids);
    QFETCH(bool, serverFails);
    QFETCH(bool, syncRunning);
    QFETCH(int, successes);
    QFETCH(bool, atOnce);

    // Iterating a QMap yields its values, the paths. An empty array is the right shape for ids 2
    // and 4, the only ones downloaded in the rows that expect successes.
    for (const QString &path : pathOfId())
        m_server.script(path, serverFails ? Reply::raw(500, "boom") : Reply::envelope(200, json("[]")));
    houseSyncRunning = syncRunning;

    BaseSqlObject engine;
    Recorder recorder(&engine);
    engine.updataSqlData(ids);
    // Checked before the event loop runs again, so a 1 here can only come from inside the call.
    QCOMPARE(recorder.count(QStringLiteral("all")), atOnce ? 1 : 0);
    QTRY_COMPARE(recorder.count(QStringLiteral("all")), 1);
    QCOMPARE(recorder.events.last(), QStringLiteral("all"));
    QCOMPARE(recorder.count(QStringLiteral("finish:")), ids.size());
    QCOMPARE(recorder.count(QStringLiteral("success:")), successes);
    // For the ids 2, 10, 4, 99 this gives 2; for 2, 2 it also gives 2, as each occurrence counts.
    int downloads = 0;
    for (int id : ids)
        downloads += pathOfId().contains(id) ? 1 : 0;
    QCOMPARE(m_server.requestCount(), downloads);
    // Nothing more arrives later.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(recorder.count(QStringLiteral("all")), 1);
    houseSyncRunning = false;
}

void TestTableDownloads::houseBookSetAnnouncedOnLan()
{
    currentWindowName = QStringLiteral("Main");
    LocalSocketServerObject receiver(HouseSetMsg);
    // The receiver listens before the download starts, otherwise the notice could pass before
    // anyone hears it.
    receiver.startBind();
    QVERIFY(receiver.isReceiving());
    QSignalSpy notices(&receiver, &LocalSocketServerObject::reviceMsg);

    m_server.script(pathOfId().value(6), Reply::envelope(200, json(R"({"page":20})")));
    BaseSqlObject engine;
    QSignalSpy all(&engine, &BaseSqlObject::allLoadFinish);
    engine.updataSqlData(6);
    QTRY_COMPARE(notices.count(), 1);
    QCOMPARE(notices.first().first().toString(), QStringLiteral("refresh_house_set"));
    // The new page is already readable when the notice arrives, so a receiver may reload the table
    // at once.
    QCOMPARE(HouseBookSet_SqlTable().readSet().value(QStringLiteral("page")).toInt(), 20);

    // A wrong-shaped reply announces nothing.
    m_server.script(pathOfId().value(6), Reply::envelope(200, json("[]")));
    // A fresh engine and spy, so the wait below sees only the signal of this second download.
    BaseSqlObject second;
    QSignalSpy secondAll(&second, &BaseSqlObject::allLoadFinish);
    second.updataSqlData(6);
    QTRY_COMPARE(secondAll.count(), 1);
    // The notice would have left while the reply was handled: what is
    // already waiting at the listener is read while the program settles.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(notices.count(), 1);
    receiver.removeBind();
}

QTEST_MAIN(TestTableDownloads)
#include "tst_tabledownloads.moc"
