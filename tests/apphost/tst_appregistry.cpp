/*
 * Tests the registries through which the workbench finds pages, notice details and settings
 * pop-ups, and the call that opens an app in the current host. The registries and the host pointer
 * are shared by the whole process, so a test has to leave them empty for the next one. Plain
 * widgets stand in for real pages, and lambdas or recording hosts note the arguments that reach
 * them.
 */
#include "RecordingAppHost.h"
#include "apphost/AppHost.h"
#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "apphost/NoticeDetails.h"
#include "apphost/SettingsFactories.h"

#include <QWidget>
#include <QtTest>

namespace {

using RecordingHost = RecordingAppHost;

} // namespace

class TestAppRegistry : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void registeringAndRemovingPages();
    void indexRules_data();
    void indexRules();
    void openAppReachesTheCurrentHostOnly();
    void noticeDetailsAndSettingsFactories();
};

// QtTest runs this after each test function and each data row, also after a failed one. That
// matters for the hosts and captured locals, which live on a test's stack: a pointer or factory
// left registered would outlive them. Notice details and settings factories are not reset here, so
// their test removes its own.
void TestAppRegistry::cleanup()
{
    for (int app = 0; app <= 26; ++app)
        registerAppPage(app, {});
    setAppHost(nullptr);
}

void TestAppRegistry::registeringAndRemovingPages()
{
    QWidget host;
    // The message centre is the workbench's own; nothing else has a page yet.
    QVERIFY(hasAppPage(APP_Message));
    QVERIFY(!hasAppPage(APP_HouseBook));
    QVERIFY(!appPageFactory(APP_HouseBook).create);

    AppPageFactory factory;
    factory.create = [](QWidget *parent) { return new QWidget(parent); };
    registerAppPage(APP_HouseBook, factory);
    QVERIFY(hasAppPage(APP_HouseBook));
    // The page belongs to the host widget on the stack, which deletes it at the end of the test.
    QWidget *page = appPageFactory(APP_HouseBook).create(&host);
    QCOMPARE(page->parentWidget(), &host);

    // A factory that cannot build anything is no page: it removes the page.
    registerAppPage(APP_HouseBook, AppPageFactory{});
    QVERIFY(!hasAppPage(APP_HouseBook));
    QVERIFY(!appPageFactory(APP_HouseBook).create);
}

// Applied is the flat list of index and second that the page should receive. Index 0 leaves most
// pages alone, even with a second value: the customer book given 0 and 5 receives nothing.
// Electronic contracts do receive 0 and 0. The app centre turns index 0 into 1 and has 2 as its
// second value, whatever was asked: 3 and 1 arrive as 3 and 2.
void TestAppRegistry::indexRules_data()
{
    QTest::addColumn<int>("app");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("second");
    QTest::addColumn<QList<int>>("applied");   // empty: the page is left as it is
    QTest::newRow("house book, index 0") << int(APP_HouseBook) << 0 << 0 << QList<int>{};
    QTest::newRow("house book, tab 3") << int(APP_HouseBook) << 3 << 0 << QList<int>{3, 0};
    QTest::newRow("customer book") << int(APP_CustomerBook) << 2 << 5 << QList<int>{2, 5};
    QTest::newRow("customer book, index 0") << int(APP_CustomerBook) << 0 << 5 << QList<int>{};
    QTest::newRow("cloud collection") << int(APP_CloudCollect) << 1 << 4 << QList<int>{1, 4};
    QTest::newRow("city listings, index 0") << int(APP_CityHouse) << 0 << 0 << QList<int>{};
    QTest::newRow("city listings") << int(APP_CityHouse) << 2 << 0 << QList<int>{2, 0};
    QTest::newRow("contract book, index 0") << int(APP_ContractManager) << 0 << 0 << QList<int>{};
    QTest::newRow("contract book, rent tab") << int(APP_ContractManager) << 2 << 0 << QList<int>{2, 0};
    QTest::newRow("electronic contracts, index 0") << int(APP_ElectronicContract) << 0 << 0 << QList<int>{0, 0};
    QTest::newRow("app centre, index 0") << int(APP_APPCenter) << 0 << 0 << QList<int>{1, 2};
    QTest::newRow("app centre, page 3") << int(APP_APPCenter) << 3 << 1 << QList<int>{3, 2};
    QTest::newRow("house circle has no rule") << int(APP_HouseCircle) << 4 << 4 << QList<int>{};
    QTest::newRow("new houses have no rule") << int(APP_NewHouse) << 2 << 0 << QList<int>{};
}

void TestAppRegistry::indexRules()
{
    QFETCH(int, app);
    QFETCH(int, index);
    QFETCH(int, second);
    QFETCH(QList<int>, applied);

    QWidget page;
    QList<int> received;
    AppPageFactory factory;
    factory.create = [](QWidget *parent) { return new QWidget(parent); };
    factory.applyIndex = [&](QWidget *target, int i, int s) {
        // On a mismatch QCOMPARE marks the test failed but returns from this lambda only, so
        // nothing is recorded and the comparison after applyAppIndex fails as well.
        QCOMPARE(target, &page);
        received << i << s;
    };
    registerAppPage(app, factory);
    applyAppIndex(app, &page, index, second);
    QCOMPARE(received, applied);

    // Without a registered page nothing is called.
    registerAppPage(app, {});
    received.clear();
    applyAppIndex(app, &page, index, second);
    QVERIFY(received.isEmpty());
}

void TestAppRegistry::openAppReachesTheCurrentHostOnly()
{
    openApp(APP_CustomerBook, 2);   // no host: nothing happens, nothing breaks

    RecordingHost first;
    RecordingHost second;
    setAppHost(&first);
    QCOMPARE(appHost(), static_cast<AppHost *>(&first));
    openApp(APP_CustomerBook, 2);
    openApp(APP_Message, 1, 3);
    appHost()->moreWidget_Distribute(QStringLiteral("个人信息"));

    setAppHost(&second);
    openApp(APP_HouseBook);
    // Each entry is app, index and second, with 0 for an argument left out. Two entries also show
    // that the call made before there was a host was dropped, not kept for the first host to come.
    QCOMPARE(first.opened, (QList<QList<int>>{{17, 2, 0}, {18, 1, 3}}));
    QCOMPARE(first.asked, QStringList{QStringLiteral("个人信息")});
    QCOMPARE(second.opened, (QList<QList<int>>{{9, 0, 0}}));

    setAppHost(nullptr);
    openApp(APP_HouseBook);
    QCOMPARE(second.opened.size(), 1);
}

void TestAppRegistry::noticeDetailsAndSettingsFactories()
{
    QVERIFY(!noticeDetailFactory(NoticeDetail::House));
    QList<qint64> asked;
    registerNoticeDetail(NoticeDetail::House, [&asked](QWidget *parent, RecordId id, int type, int index) {
        asked << id.value() << type << index;
        return new QWidget(parent);
    });
    QWidget parent;
    // The id is larger than a signed 32-bit integer can hold (2147483647), so it arrives unchanged
    // only if no step on the way narrows it to an int.
    QVERIFY(noticeDetailFactory(NoticeDetail::House)(&parent, RecordId::of("3000000000"), 0, 1));
    QCOMPARE(asked, (QList<qint64>{3000000000LL, 0, 1}));
    QVERIFY(!noticeDetailFactory(NoticeDetail::Customer));
    // An empty function takes the registration out. It has to go before the test ends, because the
    // factory holds a reference to the local list.
    registerNoticeDetail(NoticeDetail::House, {});
    QVERIFY(!noticeDetailFactory(NoticeDetail::House));

    // The two settings pop-ups may come from two families: one registration
    // leaves the other in place.
    registerSystemSettings([](QWidget *p, int) { return new QWidget(p); });
    registerCompanySettings([](QWidget *p) { return new QWidget(p); });
    registerSystemSettings({});
    QVERIFY(!systemSettingsFactory());
    QVERIFY(companySettingsFactory());
    registerCompanySettings({});
    QVERIFY(!companySettingsFactory());
}

QTEST_MAIN(TestAppRegistry)
#include "tst_appregistry.moc"
