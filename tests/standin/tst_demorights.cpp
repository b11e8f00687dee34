/*
 * Checks the demo company's rights in two ways: straight from the catalogue functions, and as a
 * client receives them from a served company. The first three tests compare items, modules and job
 * grants in memory and start no server. The other three call startCompany() first, then read the
 * reply of the rights path as the manager, a store manager and an agent. The agent's test goes
 * furthest: it signs in, lets the client download into its user database and asks the client's own
 * look-ups. The session cookie is a global, so cleanup() clears it along with the server and the
 * company.
 */
#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/HttpRequestObject.h"
#include "core/NetRequestObjecet.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/base/DemoSettings.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using standin::Request;
using namespace standin::demosettings;

namespace {

// Flattens an item's range entries to strings such as "1 所在门店", so that a single list comparison
// covers number, label and order together. Items that offer no range are expected to give an empty
// list.
QStringList choicesOf(const RightItem &item)
{
    QStringList choices;
    for (const RangeChoice &choice : rangeChoices(item.ranges))
        choices << QStringLiteral("%1 %2").arg(choice.value).arg(QString::fromUtf8(choice.label));
    return choices;
}

// Items that run the company or other people's work, which an agent never holds:
// staff, computers, recharge, stores; deleting, locking, sealing, reviewing and
// handing over listings; managing customers; deleting and renaming estates;
// reviewing contracts and their steps; the company's electronic contract
// settings; notices and the manager home page; new-house projects; the micro
// website and the financial products.
const QList<int> kManagement{1,  3,  5,  35, 36, 42, 46, 49, 50, 54, 55, 56, 57, 60, 61, 65, 66, 67, 68, 69, 70, 71,
                             72, 73, 77, 78, 79, 80, 81, 82, 83, 87, 89, 90, 91, 92, 93, 97, 98, 99, 100, 103, 104,
                             108, 109, 110};

} // namespace

class TestDemoRights : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QtTest runs this after each test function and after each data row, so it also runs where no
    // company was started; resetting an empty unique_ptr does nothing.
    void cleanup();

    void catalogueItems_data();
    void catalogueItems();
    void modulesHoldTheItemsOfTheirPages_data();
    void modulesHoldTheItemsOfTheirPages();
    void jobsHoldOnlyWhatTheItemsOffer();
    void managerHoldsEveryItemCompanyWide();
    void storeManagerHoldsHisStore();
    void agentRightsThroughTheClientLookUps();

private:
    // Not run by QtTest for each test: a test that needs the served company calls it itself, which
    // keeps the table-driven rows quick.
    void startCompany();
    // The staff reply's members of one job.
    QStringList phonesOfJob(const QJsonArray &staff, const char *jobName) const;
    // Returns the reply wrapped as {"data": ...}, or an empty object when the request did not
    // succeed. A caller can chain value("data").toArray() in both cases and gets an empty array on
    // failure, which its size checks then catch.
    QJsonObject post(const QString &path);

    // The server is built on the company, so it is declared after it: members are destroyed in
    // reverse order, and the server is gone before the company it answers from. cleanup() follows
    // the same order by hand.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<standin::DemoCompany> m_company;
    std::unique_ptr<standin::StandinServer> m_server;
};

void TestDemoRights::initTestCase()
{
    // A proxy configured on the machine must not come between the client classes and the server
    // started by this test.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestDemoRights::cleanup()
{
    m_server.reset();
    m_company.reset();
    m_root.reset();
    // Both globals hold the session of the last sign-in. Left in place, they would go out with the
    // next test's requests to a different company.
    loginCookieHeader = QVariant();
    loginCookies.clear();
}

// Serves a company held in an in-memory database. The seed and the clock are fixed so that the
// generated staff do not depend on the day of the run. The three stores matter to
// storeManagerHoldsHisStore(), which expects exactly three store managers.
void TestDemoRights::startCompany()
{
    m_root = std::make_unique<TempAppRoot>();
    standin::DemoOptions options;
    options.seed = 7;
    options.listings = 40;
    options.stores = 3;
    options.staffPerStore = 4;
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    QString error;
    // A failed creation shows as a null pointer with the reason in error, so the check prints that
    // reason before anything dereferences the company.
    m_company = standin::DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    QVERIFY2(m_company, qPrintable(error));
    m_server = serveDemo(*m_company);
    QVERIFY(m_server);
}

// Keeps the order of the reply, so first() in the callers is the first such person the server
// lists. The job name is compared as UTF-8 text and must match in full; an unknown job gives an
// empty list.
QStringList TestDemoRights::phonesOfJob(const QJsonArray &staff, const char *jobName) const
{
    QStringList phones;
    for (const QJsonValue &member : staff) {
        if (member.toObject().value("jobname").toString() == QString::fromUtf8(jobName))
            phones << member.toObject().value("phone").toString();
    }
    return phones;
}

QJsonObject TestDemoRights::post(const QString &path)
{
    QJsonObject reply;
    NetRequestObjecet request;
    request.disableAlerts();
    bool finished = false;
    connect(&request, &NetRequestObjecet::loadSuccess, this,
            [&reply](const QJsonValue &data) { reply = QJsonObject{{"data", data}}; });
    // The wait ends on loadFinish rather than loadSuccess, so that a refused request returns at
    // once with an empty reply instead of running into the time limit.
    connect(&request, &NetRequestObjecet::loadFinish, this, [&finished] { finished = true; });
    request.download(m_server->rootUrl() + path, QByteArray());
    if (!QTest::qWaitFor([&finished] { return finished; }, kTestWaitMs))
        qWarning("no answer from %s", qPrintable(path));
    return reply;
}

// Each row streams its values in the order of these columns, and QtTest checks the type of each
// one. A parent of 0 stands for an item that depends on no other; 112 with parent 9 is an item
// that hangs on item 9.
void TestDemoRights::catalogueItems_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("ranges");   // "value label", in the editor's order
    QTest::addColumn<QString>("sons");
    QTest::addColumn<QString>("countUnit");
    QTest::addColumn<int>("parent");

    const QStringList two{"0 全公司", "1 所在门店"};
    const QStringList three{"0 全公司", "1 所在门店", "2 仅自己"};
    QTest::newRow("staff accounts") << 1 << 1 << "管理员工账号" << two << "" << "" << 0;
    QTest::newRow("stores") << 35 << 1 << "管理门店" << QStringList() << "" << "" << 0;
    QTest::newRow("estate of a listing") << 37 << 2 << "修改房源所在小区" << three << "" << "" << 0;
    QTest::newRow("private house number") << 31 << 2 << "查看私盘楼栋号" << two << "" << "" << 0;
    QTest::newRow("listing contacts") << 112 << 2 << "修改公盘联系人信息" << QStringList() << "" << "" << 9;
    QTest::newRow("private to public days") << 34 << 2 << "私盘多少天后自动转化为公盘" << QStringList() << ""
                                            << "天" << 0;
    QTest::newRow("sale states") << 114 << 2 << "可查看出售状态房源" << three
                                 << "A,B,C,D,暂不售,电话无效,成交,已售,无效" << "" << 0;
    QTest::newRow("role review") << 99 << 2 << "团队协作-信息审核" << QStringList()
                                 << "维护人,委托人,实勘人,钥匙人,独家代理人,成交人" << "" << 0;
    QTest::newRow("buyer phone") << 52 << 3 << "查看购房私客号码" << QStringList() << "" << "" << 39;
    QTest::newRow("private customers") << 77 << 3 << "私客管理" << two << "分配,成交,转为公客,删除,修改状态" << ""
                                       << 0;
    QTest::newRow("public customer phone") << 113 << 3 << "公客查看号码" << QStringList() << "购房,租房,新房" << ""
                                           << 0;
    QTest::newRow("estate name") << 56 << 4 << "修改小区名称及地址" << QStringList() << "" << "" << 19;
    // The numbers are not positions: the entries run 0, 3, 1, 2, so the third entry of the box has
    // the value 1. Code that took the index of an entry for its value would mix up the store and
    // the managed area.
    QTest::newRow("enter contract") << 21 << 5 << "录入合同"
                                    << QStringList{"0 全公司", "3 所在管理区域", "1 所在门店", "2 仅自己"} << ""
                                    << "" << 0;
    // There is no entry for one's own contracts here, unlike the item for entering them. The
    // agent's test below therefore expects the store as his range for item 28.
    QTest::newRow("view contract") << 28 << 5 << "查看合同"
                                   << QStringList{"0 全公司", "3 所在管理区域", "1 所在门店"} << "" << "" << 0;
    QTest::newRow("cloud daily limit") << 25 << 6 << "限制每天查看条数" << QStringList() << "" << "条" << 0;
    QTest::newRow("city daily limit") << 27 << 7 << "限制每天查看条数" << QStringList() << "" << "条" << 0;
    QTest::newRow("e-contract status") << 96 << 9 << "Inkvale合同状态修改" << two << "" << "" << 0;
    QTest::newRow("notices") << 49 << 10 << "修改公告" << three << "" << "" << 0;
    // These two values choose a form and say nothing about how far the right reaches. The tests
    // that compare ranges with the company, the store or oneself leave this kind out for that
    // reason.
    QTest::newRow("day report mode") << 51 << 10 << "日清录入模式" << QStringList{"0 业务日清", "1 管理日清"}
                                     << "" << "" << 0;
    QTest::newRow("new-house sections") << 61 << 11 << "新房信息修改" << QStringList()
                                        << "楼盘详情,楼盘相册,楼栋信息,销售政策,楼盘动态,楼盘介绍" << "" << 0;
    QTest::newRow("new-house deletion") << 72 << 11 << "新房删除" << QStringList() << "" << "" << 0;
    QTest::newRow("push review") << 93 << 12 << "二手房/租房-推送审核" << two << "" << "" << 0;
    QTest::newRow("site ordering") << 73 << 12 << "新房管理排序" << QStringList() << "" << "" << 0;
    QTest::newRow("financial deletion") << 81 << 13 << "金融产品删除" << QStringList() << "" << "" << 0;
    // Numbered the other way round from the other boxes: 0 is oneself and 2 the whole company. A
    // range has to be turned into a number through the item's own entries, as rangeValue() is
    // asked to do in the later tests.
    QTest::newRow("call range") << 105 << 14 << "Ringlet查看范围"
                                << QStringList{"0 仅自己", "1 所在门店", "2 全公司"} << "" << "" << 0;
    QTest::newRow("real phone") << 111 << 14 << "查看真实号码" << QStringList() << "" << "" << 0;
}

void TestDemoRights::catalogueItems()
{
    QFETCH(int, id);
    QFETCH(int, module);
    QFETCH(QString, name);
    QFETCH(QStringList, ranges);
    QFETCH(QString, sons);
    QFETCH(QString, countUnit);
    QFETCH(int, parent);

    // The look-up answers null for an id outside the catalogue, so this is checked before the
    // fields are read.
    const RightItem *item = rightItem(id);
    QVERIFY(item);
    QCOMPARE(item->module, module);
    QCOMPARE(QString::fromUtf8(item->name), name);
    QCOMPARE(choicesOf(*item), ranges);
    QCOMPARE(QString::fromUtf8(item->sons), sons);
    QCOMPARE(QString::fromUtf8(item->countUnit), countUnit);
    QCOMPARE(item->parent, parent);
}

void TestDemoRights::modulesHoldTheItemsOfTheirPages_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<QList<int>>("ids");   // in the order the module's editor page reports them

    QTest::newRow("base") << 1 << QList<int>{1, 3, 5, 35};
    QTest::newRow("house book") << 2 << QList<int>{7,  8,  9,  10, 11, 12, 29, 30, 31,  32,  33,  34,  36,  37,  114, 48,
                                                   115, 59, 62, 63, 64, 84, 99, 100, 101, 102, 103, 104, 108, 109, 110, 112};
    QTest::newRow("customer book") << 3 << QList<int>{16, 38, 39, 40, 41, 42, 52, 53, 74, 75, 76, 77, 113};
    QTest::newRow("estates") << 4 << QList<int>{18, 19, 54, 55, 56};
    QTest::newRow("contracts") << 5 << QList<int>{21, 22, 23, 28, 89};
    QTest::newRow("cloud listings") << 6 << QList<int>{25};
    QTest::newRow("city listings") << 7 << QList<int>{27};
    // A module may hold no items at all; it must still exist once in the module list, which the
    // test checks for each row.
    QTest::newRow("map") << 8 << QList<int>();
    QTest::newRow("electronic contracts") << 9 << QList<int>{43, 44, 45, 87, 88, 90, 91, 92, 95, 96};
    QTest::newRow("personal home page") << 10 << QList<int>{46, 49, 50, 51, 57};
    QTest::newRow("new houses") << 11 << QList<int>{60, 61, 71, 72, 85, 86};
    QTest::newRow("micro website") << 12 << QList<int>{65, 66, 67, 68, 69, 70, 73, 82, 83, 93, 98, 97};
    QTest::newRow("financial products") << 13 << QList<int>{78, 79, 80, 81};
    QTest::newRow("call service") << 14 << QList<int>{105, 106, 107, 111};
}

// Collects the ids of one module in catalogue order and compares the list as a whole, so an item
// that is moved, added or left out fails. For module 2, for example, 114 has to come between 37
// and 48.
void TestDemoRights::modulesHoldTheItemsOfTheirPages()
{
    QFETCH(int, module);
    QFETCH(QList<int>, ids);

    QList<int> held;
    QSet<int> all;
    for (const RightItem &item : rightItems()) {
        // The whole catalogue is searched for repeated ids, not only the row's module, since an id
        // is the key by which client and server look a right up.
        QVERIFY2(!all.contains(item.id), qPrintable(QString::number(item.id)));
        all.insert(item.id);
        if (item.module == module)
            held << item.id;
    }
    QCOMPARE(held, ids);
    QCOMPARE(std::count_if(rightModules().begin(), rightModules().end(),
                           [module](const RightModule &m) { return m.id == module; }),
             1);
    // Every item sits in one of the fourteen modules.
    QCOMPARE(rightModules().size(), 14);
    for (const RightItem &item : rightItems())
        QVERIFY(item.module >= 1 && item.module <= 14);
}

// Runs through each pair of job and item and holds the grant against what the item offers: a range
// from its box, sons from its list, a count where it has a unit, and the parent item granted as
// well. Ranges, sons and parents are checked on selected grants only.
void TestDemoRights::jobsHoldOnlyWhatTheItemsOffer()
{
    for (const JobEntry &job : jobs()) {
        for (const RightItem &item : rightItems()) {
            const Grant grant = jobGrant(job.id, item);
            const QString where = QStringLiteral("%1, item %2").arg(QString::fromUtf8(job.name)).arg(item.id);
            if (!grant.selected)
                continue;
            // The area manager's stored ranges past the boxes' entries, on purpose.
            const bool pastTheBox = job.id == AreaManager && (item.id == 36 || item.id == 44) && grant.range == 3;
            // The exception is narrow: only items 36 and 44 of the area manager, and only with the
            // value 3. A different range on those two still has to be an entry of the box.
            if (item.ranges != RangeKind::None && !pastTheBox) {
                bool offered = false;
                for (const RangeChoice &choice : rangeChoices(item.ranges))
                    offered = offered || choice.value == grant.range;
                QVERIFY2(offered, qPrintable(where));
            }
            // A dependent right is of no use without the one it hangs on: a job that holds 52 has
            // to hold 39 too. The parent id must itself be in the catalogue, because the result of
            // its look-up is dereferenced here.
            if (item.parent)
                QVERIFY2(jobGrant(job.id, *rightItem(item.parent)).selected, qPrintable(where));
            // A grant may hold some of the sons, none or all of them. Of an item offering "A,B,C",
            // a grant of "A,C" passes, one of "A,D" fails at D, and an empty grant gives the loop
            // nothing to check.
            const QStringList offeredSons = QString::fromUtf8(item.sons).split(QLatin1Char(','));
            for (const QString &son : grant.sons.split(QLatin1Char(','), Qt::SkipEmptyParts))
                QVERIFY2(offeredSons.contains(son), qPrintable(where + QLatin1Char(' ') + son));
            // Ties the two together in both directions: an item with a unit, such as 34 in days,
            // must have a count above zero, and an item without one must not carry a count.
            QCOMPARE(grant.count > 0, *item.countUnit != '\0');
        }
    }
}

void TestDemoRights::managerHoldsEveryItemCompanyWide()
{
    startCompany();   // without a resolver every request is the demo account's
    const QJsonArray modules = post(QStringLiteral("workcenter/currentauth")).value("data").toArray();
    QCOMPARE(modules.size(), rightModules().size());
    QHash<int, QJsonObject> sent;
    for (int i = 0; i < modules.size(); ++i) {
        const QJsonObject module = modules.at(i).toObject();
        QCOMPARE(module.value("id").toInt(), rightModules().at(i).id);
        QCOMPARE(module.value("title").toString(), QString::fromUtf8(rightModules().at(i).title));
        for (const QJsonValue &entry : module.value("content").toArray()) {
            // No repeated id here, an equal number of entries below and a look-up of each
            // catalogue item together prove that the reply holds exactly the catalogue.
            QVERIFY(!sent.contains(entry.toObject().value("id").toInt()));
            sent.insert(entry.toObject().value("id").toInt(), entry.toObject());
        }
    }
    QCOMPARE(sent.size(), rightItems().size());
    for (const RightItem &item : rightItems()) {
        const QJsonObject entry = sent.value(item.id);
        const QString id = QString::number(item.id);
        QVERIFY2(entry.value("selected").toBool(), qPrintable(id));
        QCOMPARE(entry.value("name").toString(), QString::fromUtf8(item.name));
        // A negative value means that the item has no entry for the whole company, as with items
        // without a range; the range is then left unchecked. The default of -1 in the comparison
        // keeps a missing key from passing as 0, which is 全公司 in many boxes.
        const int whole = rangeValue(item, kWholeCompany);
        if (whole >= 0)
            QVERIFY2(entry.value("range").toInt(-1) == whole, qPrintable(id));
        // An item carries only the keys its editor page uses.
        QCOMPARE(entry.contains("range"), item.ranges != RangeKind::None);
        QCOMPARE(entry.contains("count"), *item.countUnit != '\0');
        QCOMPARE(entry.contains("sons"), *item.sons != '\0');
        if (*item.sons)
            QCOMPARE(entry.value("sons").toString(), QString::fromUtf8(item.sons));
    }
    QCOMPARE(sent.value(105).value("range").toInt(), 2);   // the call records number "全公司" 2
    QCOMPARE(sent.value(51).value("range").toInt(), 1);    // the manager's day report form
}

// Signs in as nobody: the staff list is read as the demo account, then the company is told to
// treat requests as coming from the first store manager. What he holds must reach exactly as far
// as his store.
void TestDemoRights::storeManagerHoldsHisStore()
{
    startCompany();
    const QStringList storeManagers = phonesOfJob(post(QStringLiteral("workcenter/stafflist")).value("data").toArray(),
                                                  "店长");
    QCOMPARE(storeManagers.size(), 3);
    // The resolver ignores the request and answers with the phone it captured by value, so from
    // here on the requests are his. The staff list has to be fetched before this line.
    m_company->setUserResolver([phone = storeManagers.first()](const Request &) { return phone; });
    QHash<int, QJsonObject> sent;
    for (const QJsonValue &module : post(QStringLiteral("workcenter/currentauth")).value("data").toArray()) {
        for (const QJsonValue &entry : module.toObject().value("content").toArray())
            sent.insert(entry.toObject().value("id").toInt(), entry.toObject());
    }
    // Rights he does not hold are sent too, with selected false, so the reply is as long as the
    // catalogue.
    QCOMPARE(sent.size(), rightItems().size());
    int held = 0;
    for (const RightItem &item : rightItems()) {
        const QJsonObject entry = sent.value(item.id);
        if (!entry.value("selected").toBool())
            continue;
        ++held;
        if (item.ranges != RangeKind::None && item.ranges != RangeKind::DayReportMode)
            QVERIFY2(entry.value("range").toInt() == rangeValue(item, kOwnStore), qPrintable(QString::number(item.id)));
    }
    // The loop skips unselected entries and would pass on a reply that grants nothing; this lower
    // bound makes sure there was something to compare.
    QVERIFY(held > 60);
    // What the company keeps for itself.
    for (const int id : {5, 35, 56, 65, 78, 90})
        QVERIFY2(!sent.value(id).value("selected").toBool(), qPrintable(QString::number(id)));
    QVERIFY(sent.value(1).value("selected").toBool());
    QCOMPARE(sent.value(1).value("range").toInt(), 1);
}

// Follows one agent's rights the whole way: sign-in, download, storage in the user database, and
// the look-ups the client's pages use. Management items must be absent, and what he holds is
// limited to himself apart from viewing contracts, which covers his store.
void TestDemoRights::agentRightsThroughTheClientLookUps()
{
    startCompany();
    standin::DemoAccounts accounts(*m_company);
    accounts.install(*m_server);
    // The download further down takes no address, so the client's path table has to point at this
    // server before it starts. The address is known only once the server runs.
    initApiPaths(m_server->rootUrl());
    RecordingRequestUi ui;

    auto signIn = [this](const QString &phone) {
        HttpRequestObject request;
        QSignalSpy succeeded(&request, &HttpRequestObject::loadSuccess);
        QSignalSpy failed(&request, &HttpRequestObject::loadFail);
        request.post(m_server->rootUrl() + QStringLiteral("userinfo/signin"),
                     FormBody()
                         .add(QStringLiteral("phone"), phone)
                         .add(QStringLiteral("password"), QStringLiteral("demo1234"))
                         .add(QStringLiteral("mac"), "02:42:ac:11:00:02"));
        // Ends the wait on either signal and then asks for one success, so a refused sign-in
        // returns false without using up the time limit.
        return QTest::qWaitFor([&] { return succeeded.count() + failed.count() > 0; }, kTestWaitMs) && succeeded.count() == 1;
    };
    const standin::DemoAccount demo = m_company->demoAccount();
    // The staff list needs a signed-in account, so the demo account goes first. The agent's
    // sign-in then replaces its session, and the downloads below run with his rights.
    QVERIFY(signIn(demo.phone));
    const QStringList agents = phonesOfJob(post(QStringLiteral("workcenter/stafflist")).value("data").toArray(),
                                           "置业顾问");
    QVERIFY(!agents.isEmpty());
    QVERIFY(signIn(agents.first()));

    // The client's own downloads of the user record and the rights, into its user database.
    userKey = agents.first();
    QVERIFY(BaseSqlObject().createDB(UserDB));
    BaseSqlObject engine;
    QSignalSpy stored(&engine, &BaseSqlObject::loadDataSuccess);
    QSignalSpy done(&engine, &BaseSqlObject::allLoadFinish);
    engine.updataSqlData(QList<int>{5, 11});
    // The spies are connected before the download starts, and the end of all loads is awaited
    // before the stored signals are counted: one for each of the two tables asked for.
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, kTestWaitMs);
    QCOMPARE(stored.count(), 2);

    UserMessage_DataSqlTable user;
    const UserMessage_DataSqlTable::UserMessageRow row = user.readUserMessage();
    // Proves that the record in the database is the agent's and not that of the demo account,
    // which was signed in a moment earlier.
    QVERIFY(!row.data.userinfo.ismanager);
    QCOMPARE(row.data.jobname, QStringLiteral("置业顾问"));
    QCOMPARE(row.data.userinfo.phone, agents.first());
    // Parsed once and passed to the look-ups in the loop. Calls without this argument read the
    // stored list themselves, and the checks after the loop use that form on purpose.
    const QList<QVariantMap> rights = user.jsonToMapVector(row.userauth);
    QCOMPARE(rights.size(), rightModules().size());

    int held = 0;
    for (const RightItem &item : rightItems()) {
        const QString id = QString::number(item.id);
        if (!user.getAuthSelected(item.id, rights))
            continue;
        ++held;
        QVERIFY2(!kManagement.contains(item.id), qPrintable(id));
        // Contract viewing offers no "仅自己": the agent views his store's.
        const char *range = item.id == 28 ? kOwnStore : kSelfOnly;
        // The expected number comes from the item's own entries: oneself is 2 for item 37 but 0
        // for item 105.
        if (item.ranges != RangeKind::None && item.ranges != RangeKind::DayReportMode)
            QVERIFY2(user.getAuthRange(item.id, rights) == rangeValue(item, range), qPrintable(id));
    }
    QCOMPARE(user.getAuthRange(28), int(UserMessage_DataSqlTable::AuthRangeStore));
    QVERIFY(held >= 10);
    // Own listings, customers and contracts; the stored list is read when none is passed.
    QVERIFY(user.getAuthSelected(7));
    QVERIFY(user.getAuthSelected(16));
    QCOMPARE(user.getAuthRange(21), int(UserMessage_DataSqlTable::AuthRangeSelf));
    QCOMPARE(user.getAuthRange(37), int(UserMessage_DataSqlTable::AuthRangeSelf));
    // Four of the nine states the item offers, so the agent's sons are a real selection and not a
    // copy of the catalogue entry.
    QCOMPARE(user.getAuthSons(114), QStringLiteral("A,B,C,D"));
    QCOMPARE(user.getAuthCount(29), 50);
    QCOMPARE(user.getAuthRange(51), 0);   // the agent's day report form
    // Not granted: a management item, and a range it does not hold the item for.
    QVERIFY(!user.getAuthSelected(99));
    QVERIFY(!user.getAuthSelected(32));
    // A missing item is no right, never the whole company.
    for (const int missing : {2, 47, 999}) {
        QVERIFY(!rightItem(missing));
        QVERIFY(!user.getAuthSelected(missing, rights));
        // A missing right needs a value of its own: 0 would read as 全公司 for an item such as 37.
        QCOMPARE(user.getAuthRange(missing, rights), int(UserMessage_DataSqlTable::AuthRangeNone));
        QCOMPARE(user.getAuthCount(missing, rights), 0);
        QVERIFY(user.getAuthSons(missing, rights).isEmpty());
    }
    // Closed here, while the temporary root still exists; cleanup() removes it after the test.
    BaseSqlObject().closeDB(UserDB);
}

// Builds a program of its own from this test class. The moc output is included below because the
// class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestDemoRights)
#include "tst_demorights.moc"
