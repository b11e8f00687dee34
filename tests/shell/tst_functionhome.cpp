#include "KeyboardKit.h"
#include "LinkRecorder.h"
#include "support/TestIds.h"
#include "TestSupport.h"
#include "widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/HotKeys.h"
#include "core/ReplyShape.h"
#include "shell/AppRegistration.h"
#include "shell/FunctionHome.h"
#include "shell/LeftNavAppItemView.h"
#include "shell/LeftNavAppListWidget.h"
#include "shell/MainWindow.h"
#include "shell/MessageWidget.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "widgets/media/ImageShowLabel.h"
#include "core/LocalSocketServerObject.h"
#include "standin/base/MapPages.h"
#include "widgets/web/Bridge.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/keyboard/FocusMark.h"
#include "widgets/web/MapSearchHouseWidget.h"
#include "widgets/web/MyWeb.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/kit/StayTunedWidget.h"
#include "widgets/popups/Tip.h"

#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QPushButton>
#include <QImage>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using standin::Reply;

namespace {

// One entry in the shape the server's app list uses. Tests that fill the bar directly pass it
// through toVariantMap(). The id is the server's number, not the APPName code.
QJsonObject app(int id, const QString &name, int sort)
{
    return QJsonObject{{"id", id}, {"name", name}, {"picture", ""}, {"sort", sort}};
}

// Keeps order and duplicates, so one comparison checks both; an entry without an id would show as
// 0.
QList<int> ids(const QList<QVariantMap> &list)
{
    QList<int> out;
    for (const QVariantMap &map : list)
        out << map.value("id").toInt();
    return out;
}

// Reads through a table object of its own, so the answer is what the database holds and not what a
// bar has in memory.
QList<int> storedIds()
{
    BaseMessage_SqlTable table;
    QVariantMap row;
    return ids(table.getLeftAppList(row));
}

// The box must not be null; the tests verify it before they ask for its text.
QString alertText(AlertWidget *box)
{
    return box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text();
}

// A page of a later app family that records what the index rule hands on.
struct FakePages
{
    QList<QPair<int, QPair<int, int>>> applied;   // app, (index, second)
    // Counts over all factories made from this object, so it tells how many pages were built in
    // total.
    int created = 0;

    // The lambdas keep a pointer to this object, so it must live as long as dispatches can reach
    // them. Tests hold it as a local, and cleanup() empties the registry before the next test
    // starts.
    AppPageFactory factory(int app)
    {
        AppPageFactory f;
        f.create = [this](QWidget *host) {
            ++created;
            return new QWidget(host);
        };
        // Only records. For example, app 17 dispatched with index 2 and second 5 leaves {17, {2,
        // 5}}, and the order of entries is the order of dispatch.
        f.applyIndex = [this, app](QWidget *, int index, int second) { applied.append({app, {index, second}}); };
        return f;
    }
};

} // namespace

class TestFunctionHome : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hostsWhiteStaysOnTheHost();
    void leftBarsGreyStaysOnTheBar();
    void leftBarTakesOnlyKnownApps_data();
    void leftBarTakesOnlyKnownApps();

    void unbuiltAppsOpenOnePlaceholderEach();
    void mapSearchIsTheMapAppsPage();
    void brandingWithoutPageShowsComingSoon();
    void indexRulesReachRegisteredPages();
    void appCentreNeedsRightForPages2And3();
    void unsupportedIdsAlertAndCheckVersion_data();
    void unsupportedIdsAlertAndCheckVersion();
    void appListFromDefaultThenServer();
    void appListReplies_data();
    void appListReplies();
    void barSelectionFollowsDispatch();
    void messageCentreOpeningAsksOnce_data();
    void messageCentreOpeningAsksOnce();
    void barClickShakenALittleStillOpens();
    void barOpensAnAppByKeyboard();
    void f6GoesBetweenBarAndPage();
    void barMarksTheAppOpenAndStaysPut();
    void barAppsRemovedAndMovedByKeys();
    void barMenuClosedLeavesTheMarkOnItsApp();
    void barReorderSendsOrderAndRefreshesCopy();
    void barOrdersGoOneAtATime();
    void barAddRespectsDuplicatesAndLimit();
    void builtInIconsComeFromTheIconRoot();
    void trainingSiteJoinsItsRootAsAFolder_data();
    void trainingSiteJoinsItsRootAsAFolder();

private:
    // Hands back a home whose list request may still be unanswered; a test that needs the server's
    // apps waits for them with QTRY_COMPARE.
    std::unique_ptr<FunctionHome> makeHome(const QJsonArray &apps);

    // Lives for the whole class and keeps its address; only its scripts, log and fallback are
    // renewed for each test.
    standin::StandinServer m_server;
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
    std::unique_ptr<ScriptedAlerts> m_alerts;
};

void TestFunctionHome::initTestCase()
{
    QVERIFY(m_server.start());
    // Comes after start(), because the server's root address is known only once it listens.
    initApiPaths(m_server.rootUrl());
    m_server.serveFiles(QStringLiteral("map"), standin::mapPagesFolder());
    // The map page's LAN notices stay on the loopback network, on ports nobody uses.
    LocalSocketServerObject::setPortOffset(42000);
    LocalSocketServerObject::setBindAddress(QHostAddress::LocalHost);
    LocalSocketServerObject::setDestinationAddress(QHostAddress::LocalHost);
}

void TestFunctionHome::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    m_alerts = std::make_unique<ScriptedAlerts>();
    userKey = QStringLiteral("13800000000");
    QVERIFY(BaseSqlObject().createDB(UserDB));
    // A reply scripted but not fetched by one test would otherwise answer the next one, and old
    // requests would spoil its counts.
    m_server.clearScripts();
    m_server.clearLog();
    // Requests a test does not script, such as those a page sends on opening, get a successful
    // empty list, so they raise no errors of their own.
    m_server.setFallbackHandler([](const standin::Request &) { return Reply::envelope(200, QJsonArray()); });
}

// Runs after the test's locals are gone. The order matters: the registry first, then the alerts,
// then pending deletions, and only after those the database, the request recorder and the root.
void TestFunctionHome::cleanup()
{
    // An empty factory takes the registration back. The codes 0 to 26 cover every page the tests
    // register by hand; a leftover one would point into a destroyed FakePages.
    for (int app = 0; app <= 26; ++app)
        registerAppPage(app, {});
    m_alerts.reset();
    // Widgets closed with deleteLater() are destroyed now, while the database and the root they
    // may still use are there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BaseSqlObject().closeDB(UserDB);
    m_requestUi.reset();
    m_root.reset();
}

// The caller owns the home; as a local of the test it is destroyed before cleanup() closes the
// database. The size is set without showing, which is enough for tests that do not need focus or
// painting.
std::unique_ptr<FunctionHome> TestFunctionHome::makeHome(const QJsonArray &apps)
{
    m_server.script(QStringLiteral("app/appnavigation"), Reply::envelope(200, apps));
    auto home = std::make_unique<FunctionHome>();
    home->resize(1200, 800);
    return home;
}

void TestFunctionHome::unbuiltAppsOpenOnePlaceholderEach()
{
    auto home = makeHome(QJsonArray{app(1, "房源本", 1), app(2, "客户本", 2)});
    // These are page codes, not server ids. Nothing is registered at this point, so each of them
    // has to fall back to a placeholder of its own.
    for (int value : {0, 1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 19, 21, 22, 23, 24, 25, 26}) {
        home->widgetDistribute(APPName(value), 0, 0);
        QWidget *page = home->page(value);
        QVERIFY2(page, qPrintable(QString::number(value)));
        QVERIFY(home->isPlaceholder(value));
        QCOMPARE(home->pageStack()->currentWidget(), page);
        QVERIFY(qobject_cast<StayTunedWidget *>(page));
    }
    const int pages = home->pageStack()->count();
    // Server id 1 stands for the house book, whose page code is 9. The dispatch finds the
    // placeholder made in the loop, so the stack does not grow.
    home->widgetDistribute_id(1, 3);
    QCOMPARE(home->pageStack()->count(), pages);
    QCOMPARE(home->pageStack()->currentWidget(), home->page(APP_HouseBook));
    QVERIFY(m_alerts->shown.isEmpty());
}

void TestFunctionHome::mapSearchIsTheMapAppsPage()
{
    registerApps();   // what the program registers when it starts
    auto home = makeHome(QJsonArray{app(1, "房源本", 1), app(16, "地图", 2)});
    // Two apps from the server and the 更多功能 entry the home appends make three.
    QTRY_COMPARE(home->appBar()->apps().size(), 3);
    QSignalSpy opened(home->appBar(), &LeftNavAppListWidget::selectTxt);
    QTest::mouseClick(home->appBar()->itemViews().at(1), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);

    auto *map = qobject_cast<MapSearchHouseWidget *>(home->page(APP_MapSearchHouse));
    QVERIFY(map);
    QVERIFY(!home->isPlaceholder(APP_MapSearchHouse));
    QCOMPARE(home->pageStack()->currentWidget(), map);
    QCOMPARE(home->appBar()->selectedAppCode(), 16);
    // Attached right after the click that made the page and before the test waits for anything, so
    // that the end of the first load is not missed.
    QSignalSpy loaded(map->webView(), &QWebView::loadFinished);

    // Made once, kept while the page host lives.
    home->widgetDistribute(APP_HouseBook);
    // Counted after the house book has opened, since that adds a page of its own; going back to
    // the map must then add none.
    const int pages = home->pageStack()->count();
    home->widgetDistribute_id(16);
    QCOMPARE(home->page(APP_MapSearchHouse), map);
    QCOMPARE(home->pageStack()->count(), pages);
    QCOMPARE(home->pageStack()->currentWidget(), map);

    // A listing picked on the map before the house book is there says so.
    MapSearchHouseWidget::setDetailFactory({});
    // Sends the page's signal from the bridge directly, so the check does not depend on the map
    // having loaded or on a script running in it.
    emit map->webView()->bridge()->gohouse(idOf(8), 0);
    AlertWidget *tip = m_alerts->waitForBox();
    QVERIFY(tip);
    QCOMPARE(alertText(tip), QStringLiteral("房源详情暂未开放，敬请期待！"));
    QVERIFY(!map->findChild<CommonAddWidget *>());
    // The load is awaited only here, after the alert was checked, and the count of one below shows
    // that loading raised no further box.
    QTRY_VERIFY(!loaded.isEmpty());
    QVERIFY(loaded.first().first().toBool());
    QVERIFY(m_alerts->shown.size() == 1);

    // The page's listing past an int reaches the window whole; a text that
    // names no listing opens none, listing 0 least of all.
    QList<RecordId> asked;
    // Records the id and returns no widget, so no window opens. It refers to a local list and may
    // be called only while that list lives; registerApps() further down puts the program's own
    // factory in its place.
    MapSearchHouseWidget::setDetailFactory([&asked](RecordId id) -> QWidget * {
        asked << id;
        return nullptr;
    });
    map->webView()->bridge()->goToHouseDetail(QStringLiteral("3000000000"), QStringLiteral("0"));
    // 3000000000 is above 2147483647, the largest 32-bit int, so a path that went through int
    // would lose it.
    QCOMPARE(asked, (QList<RecordId>{RecordId::of("3000000000")}));
    map->webView()->bridge()->goToHouseDetail(QStringLiteral("abc"), QStringLiteral("0"));
    // Boxes are counted from zero: 1 is the second box, after the one about the closed listing
    // detail. The unchanged size below shows that the factory was not called for the text.
    QVERIFY(m_alerts->waitForBox(1));
    QCOMPARE(asked.size(), 1);

    // With the house book registered, the listing detail window opens in a
    // pop-up over the map.
    registerApps();
    emit map->webView()->bridge()->gohouse(idOf(8), 0);
    QTRY_VERIFY(map->findChild<CommonAddWidget *>());
    // The detail window is looked for inside the pop-up and not anywhere under the map, so a
    // window opened without its frame would fail.
    QVERIFY(map->findChild<CommonAddWidget *>()->findChild<QWidget *>(QStringLiteral("MySaleHouseDetailWidget")));
}

void TestFunctionHome::brandingWithoutPageShowsComingSoon()
{
    auto home = makeHome(QJsonArray{});
    home->show();
    // The home is entered as a frame for pop-ups, and the list is emptied again at the end,
    // because the home is destroyed when the test returns.
    openPopupFrames().append(home.get());
    // This code opens a pop-up and not a page of the stack, so the test looks for it under the
    // home instead of asking page().
    home->widgetDistribute(APP_SoftWareTitle);
    auto *popup = home->findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QVERIFY(popup->findChild<StayTunedWidget *>());
    popup->closeWidget();
    openPopupFrames().clear();
}

void TestFunctionHome::indexRulesReachRegisteredPages()
{
    FakePages fakes;
    // Registered before the home is made, under page codes: 9 is the house book and 17 the
    // customer book.
    for (int value : {9, 12, 17, 22, 25, 26, 10})
        registerAppPage(value, fakes.factory(value));
    auto home = makeHome(QJsonArray{});

    // An index of 0 on the house book opens the page but hands nothing on, while the same 0 on the
    // electronic contract is handed on. That is why the expected list begins with {9, {3, 0}} and
    // still holds {12, {0, 0}}.
    home->widgetDistribute(APP_HouseBook, 0, 0);
    home->widgetDistribute(APP_HouseBook, 3, 0);
    home->widgetDistribute(APP_ElectronicContract, 0, 0);
    home->widgetDistribute(APP_CustomerBook, 2, 5);
    home->widgetDistribute(APP_CloudCollect, 1, 4);
    home->widgetDistribute(APP_CityHouse, 0, 0);
    // 999 is the server id of the 更多功能 entry. The bar marks it although the server's list was
    // empty, since the home appends that entry itself.
    home->widgetDistribute_id(999);
    QCOMPARE(home->appBar()->selectedAppCode(), 999);
    home->widgetDistribute(APP_HouseCircle, 4, 4);

    // Eight dispatches make seven pages, because the house book is dispatched twice and built
    // once.
    QCOMPARE(fakes.created, 7);
    QCOMPARE(home->isPlaceholder(APP_HouseBook), false);
    // Five entries for eight dispatches: the first house book call and two of the others open
    // their page without handing on an index.
    const QList<QPair<int, QPair<int, int>>> expected{
        {9, {3, 0}}, {12, {0, 0}}, {17, {2, 5}}, {22, {1, 4}}, {26, {1, 2}}};
    QCOMPARE(fakes.applied, expected);
}

void TestFunctionHome::appCentreNeedsRightForPages2And3()
{
    FakePages fakes;
    registerAppPage(APP_APPCenter, fakes.factory(APP_APPCenter));
    auto home = makeHome(QJsonArray{});
    // Index 3 needs a right this user does not have. The refusal comes before the page is built,
    // so neither the factory nor the stack is touched.
    home->widgetDistribute(APP_APPCenter, 3, 1);
    AlertWidget *tip = m_alerts->waitForBox();
    QVERIFY(tip);
    QCOMPARE(alertText(tip), QStringLiteral("您当前没有权限购买或续费公司服务，请联系管理员开通权限！"));
    QCOMPARE(fakes.created, 0);
    QVERIFY(!home->page(APP_APPCenter));

    home->widgetDistribute(APP_APPCenter, 1, 1);
    QCOMPARE(fakes.created, 1);
    // The recorded pair is (index, second). The dispatch went in as (1, 1) and arrives as (1, 2),
    // so the home changes the second number on the way.
    QCOMPARE(fakes.applied.last().second, qMakePair(1, 2));
}

void TestFunctionHome::unsupportedIdsAlertAndCheckVersion_data()
{
    QTest::addColumn<int>("serverId");
    // 17 is a server id here and not the page code 17, which belongs to the customer book; mixing
    // the two numberings would open that page instead of the alert.
    QTest::newRow("17") << 17;
    QTest::newRow("unknown 5") << 5;
    QTest::newRow("unknown 1000") << 1000;
}

void TestFunctionHome::unsupportedIdsAlertAndCheckVersion()
{
    QFETCH(int, serverId);
    auto home = makeHome(QJsonArray{app(1, "房源本", 1)});
    // Opens a page first, so there is a current page and a stack count that an unsupported id can
    // be shown to leave alone.
    home->widgetDistribute(APP_HouseBook);
    QWidget *before = home->pageStack()->currentWidget();
    const int count = home->pageStack()->count();

    home->widgetDistribute_id(serverId);
    AlertWidget *box = m_alerts->waitForBox();
    QVERIFY(box);
    QCOMPARE(alertText(box), QStringLiteral("该功能此版本不支持，请检查当前版本是否是最新版本！"));
    QCOMPARE(home->pageStack()->currentWidget(), before);
    QCOMPARE(home->pageStack()->count(), count);

    // Scripted before the box is confirmed, because confirming sends the request. The answer names
    // the running version, so the server reports nothing newer.
    m_server.script(QStringLiteral("publics/getcurrentVersion"),
                    Reply::envelope(200, QJsonObject{{"version", programVersion}}));
    // Raises the box's signal directly, which is what the home listens to, without needing the
    // box's button.
    emit box->sureClick();
    QTRY_COMPARE(m_server.requestsTo(QStringLiteral("publics/getcurrentVersion")).size(), 1);
    QCOMPARE(m_server.requestsTo(QStringLiteral("publics/getcurrentVersion")).first().field("version"), programVersion);
}

void TestFunctionHome::appListFromDefaultThenServer()
{
    // The delay of 300 ms leaves time to see the built-in list first; an immediate answer could
    // replace it before the next line looks.
    m_server.script(QStringLiteral("app/appnavigation"),
                    Reply::envelope(200, QJsonArray{app(2, "客户本", 1), app(1, "房源本", 2)}).withDelay(300));
    FunctionHome home;
    // Compared without waiting, on purpose: the bar has to be filled as soon as the constructor
    // returns.
    QCOMPARE(ids(home.appBar()->apps()), (QList<int>{1, 2, 18, 16, 13, 999}));
    // The server's order replaces the built-in one and 999 is appended, both in the bar and in the
    // stored copy.
    QTRY_COMPARE(ids(home.appBar()->apps()), (QList<int>{2, 1, 999}));
    QCOMPARE(storedIds(), (QList<int>{2, 1, 999}));
    QCOMPARE(home.appBar()->apps().last().value("name").toString(), QStringLiteral("更多功能"));
    // The appended entry takes the number of server apps as its sort, here 2.
    QCOMPARE(home.appBar()->apps().last().value("sort").toInt(), 2);

    // The stored copy fills the bar of the next page host.
    m_server.script(QStringLiteral("app/appnavigation"), Reply::envelope(200, QJsonArray{}).withDelay(300));
    FunctionHome next;
    // Checked at once again, while the delayed reply is still out. Without the stored copy this
    // would be the built-in list of six.
    QCOMPARE(ids(next.appBar()->apps()), (QList<int>{2, 1, 999}));
}

// Each row gives the reply's data, whether only the copy is to be renewed, and then what the
// database, the bar and the notice should show. An empty stored list means that nothing was
// written.
void TestFunctionHome::appListReplies_data()
{
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<bool>("onlyUpdata");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QList<int>>("bar");
    QTest::addColumn<bool>("told");
    const QList<int> defaults{1, 2, 18, 16, 13, 999};
    // An empty array is a valid answer: it clears the bar down to 更多功能 and is stored, unlike the
    // replies of another shape below.
    QTest::newRow("empty array") << QJsonValue(QJsonArray{}) << false << QList<int>{999} << QList<int>{999} << false;
    // A reply of another shape keeps the bar and its stored copy, and says so.
    QTest::newRow("not an array") << QJsonValue(QJsonObject{{"a", 1}}) << false << QList<int>{} << defaults << true;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false << QList<int>{} << defaults << true;
    QTest::newRow("text that is no list") << QJsonValue(QStringLiteral("{\"id\":1}")) << false << QList<int>{}
                                          << defaults << true;
    // An array with entries of which none is an app object counts as the wrong shape. One stray
    // value among real apps, as the 3 in the row after next but one, is merely skipped.
    QTest::newRow("list of no apps") << QJsonValue(QJsonArray{1, "房源本"}) << false << QList<int>{} << defaults << true;
    QTest::newRow("not an array, copy only") << QJsonValue(QJsonObject{}) << true << QList<int>{} << defaults << true;
    // Text is accepted when it parses to a list of apps; the object in text form above is refused.
    QTest::newRow("list as its JSON text")
        << QJsonValue(QStringLiteral("[{\"id\":2,\"name\":\"客户本\",\"picture\":\"\",\"sort\":1}]")) << false
        << QList<int>{2, 999} << QList<int>{2, 999} << false;
    // The 3 is skipped, the two objects stay in order, and 更多功能 is appended without looking
    // whether 999 is already there: {999, 1, 999}.
    QTest::newRow("999 kept, more appended")
        << QJsonValue(QJsonArray{app(999, "x", 0), 3, app(1, "房源本", 1)}) << false << QList<int>{999, 1, 999}
        << QList<int>{999, 1, 999} << false;
    // With onlyUpdata set the database takes {21, 999} while the bar goes on showing its six
    // built-in entries.
    QTest::newRow("copy only") << QJsonValue(QJsonArray{app(21, "个人主页", 1)}) << true << QList<int>{21, 999}
                               << defaults << false;
}

void TestFunctionHome::appListReplies()
{
    QFETCH(QJsonValue, data);
    QFETCH(bool, onlyUpdata);
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, bar);
    QFETCH(bool, told);
    // The home's own request is refused, so it stores nothing and leaves the built-in bar.
    // Whatever the checks find then comes from the dealAppData() call alone.
    m_server.script(QStringLiteral("app/appnavigation"), Reply::envelope(405, QJsonValue(), "busy"));
    FunctionHome home;
    QTRY_COMPARE(m_server.requestsTo(QStringLiteral("app/appnavigation")).size(), 1);
    // The page's own refused reply is handled before the one the test hands it.
    QVERIFY(testwaits::settle(&m_server));
    home.dealAppData(data, onlyUpdata);
    QCOMPARE(storedIds(), stored);
    QCOMPARE(ids(home.appBar()->apps()), bar);
    bool shown = false;
    // Hidden tips do not count, and the text has to match, so a tip about something else does not
    // pass for this notice.
    for (const Tip *tip : home.findChildren<Tip *>())
        shown = shown || (!tip->isHidden() && tip->text() == replyshape::wrongShapeText());
    QCOMPARE(shown, told);
}

// Each opening of the message centre asks for its list once: the first one
// (which makes the page, its section and its kind) as a later one, also
// straight to a kind.
void TestFunctionHome::messageCentreOpeningAsksOnce_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("body");
    QTest::newRow("all kinds") << 0 << QStringLiteral("pageindex=1");
    // Kind 2 goes out as type=1, while kind 0 sends no type at all. The whole body is compared, so
    // an extra field would fail too.
    QTest::newRow("notices") << 2 << QStringLiteral("type=1&pageindex=1");
}

void TestFunctionHome::messageCentreOpeningAsksOnce()
{
    QFETCH(int, kind);
    QFETCH(QString, body);
    auto home = makeHome(QJsonArray{app(1, "房源本", 1)});
    // Lets the requests of the new home finish, so that none of them lands in the log after it is
    // cleared.
    QVERIFY(testwaits::settle(&m_server));
    const QString list = QStringLiteral("workcenter/infoposts");
    for (int opening = 1; opening <= 2; ++opening) {
        m_server.clearLog();
        home->widgetDistribute(APP_Message, 1, kind);
        QTRY_VERIFY(!m_server.requestsTo(list).isEmpty());
        // The first request alone would satisfy the wait above; settling gives a second one time
        // to arrive, so the count of one means something.
        QVERIFY(testwaits::settle(&m_server));
        QCOMPARE(m_server.requestsTo(list).size(), 1);
        QCOMPARE(QString::fromUtf8(m_server.requestsTo(list).first().body), body);
        // Goes to another page, so that the second round really opens the message centre again and
        // does not find it in front.
        home->widgetDistribute(APP_CustomerBook);
    }
}

void TestFunctionHome::barSelectionFollowsDispatch()
{
    auto home = makeHome(QJsonArray{app(1, "房源本", 1), app(21, "个人主页", 2), app(2, "客户本", 3)});
    // The bar holds 1, 21, 2 and 999 in that order, so view 1 is the personal home page and view 2
    // the customer book.
    QTRY_COMPARE(home->appBar()->apps().size(), 4);
    LeftNavAppListWidget *bar = home->appBar();
    QCOMPARE(bar->selectedAppCode(), 21);   // nothing opened yet: the personal home page

    home->widgetDistribute(APP_CustomerBook);
    QCOMPARE(bar->selectedAppCode(), 2);
    QVERIFY(bar->itemViews().at(2)->isSelected());
    QVERIFY(!bar->itemViews().at(1)->isSelected());

    // The message centre has no item in the bar, so the selection drops to 0 and the customer book
    // loses its mark. That also makes the next click on it count as a change.
    home->widgetDistribute(APP_Message);
    QCOMPARE(bar->selectedAppCode(), 0);
    QVERIFY(!bar->itemViews().at(2)->isSelected());
    QVERIFY(home->messageWidget());

    QSignalSpy opened(bar, &LeftNavAppListWidget::selectTxt);
    QTest::mouseClick(bar->itemViews().at(2), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(bar->selectedAppCode(), 2);
    QVERIFY(bar->itemViews().at(2)->isSelected());
    QCOMPARE(home->pageStack()->currentWidget(), home->page(APP_CustomerBook));

    // A click on the selected app does nothing.
    QTest::mouseClick(bar->itemViews().at(2), Qt::LeftButton);
    QCOMPARE(opened.size(), 1);

    // Server app 17 has no page in this version, but its item is marked all the same.
    bar->setAppList({app(1, "房源本", 1).toVariantMap(), app(17, "新功能", 2).toVariantMap(),
                     FunctionHome::moreAppItem(2)});
    QTest::mouseClick(bar->itemViews().at(1), Qt::LeftButton);
    QVERIFY(m_alerts->waitForBox());
    QCOMPARE(bar->selectedAppCode(), 17);
    QVERIFY(bar->itemViews().at(1)->isSelected());
}

// The bar is one stop of Tab: Down and Up mark an app, framed, and Return
// or Space opens it as a click does.
void TestFunctionHome::barOpensAnAppByKeyboard()
{
    // The bar stands alone between two fields, without a home: opening shows as a selectTxt
    // signal, and the fields show where Tab comes from and goes.
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    auto *before = new QLineEdit(&host);
    auto *bar = new LeftNavAppListWidget(&host);
    auto *after = new QLineEdit(&host);
    layout->addWidget(before);
    layout->addWidget(bar);
    layout->addWidget(after);
    bar->setAppList({app(1, "房源本", 1).toVariantMap(), app(2, "客户本", 2).toVariantMap(),
                     app(13, "小区", 3).toVariantMap(), FunctionHome::moreAppItem(4)});
    host.resize(120, 600);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    KEYBOARD_VERIFY(keyboard::pageFaults(&host));
    // selectTxt carries the server id as its first argument, so the checks below read 2 and 13,
    // not positions in the bar.
    QSignalSpy opened(bar, &LeftNavAppListWidget::selectTxt);
    const QList<LeftNavAppItemView *> views = bar->itemViews();

    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    // The focus sits on a widget inside the bar and not on the bar itself, so it is fetched here
    // and the later keys are sent to it.
    QWidget *stop = QApplication::focusWidget();
    QVERIFY(stop && bar->isAncestorOf(stop));
    // Come to by Tab, the first app is marked.
    QVERIFY(focusMarkOn(views.at(0)));
    QTest::keyClick(stop, Qt::Key_Down);
    QVERIFY(!focusMarkOn(views.at(0)));
    QVERIFY(focusMarkOn(views.at(1)));
    QTest::keyClick(stop, Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.last().first().toInt(), 2);
    QTest::keyClick(stop, Qt::Key_Down);
    QTest::keyClick(stop, Qt::Key_Space);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.last().first().toInt(), 13);
    // A held key opens once.
    QTest::keyPress(stop, Qt::Key_Return);
    // The last argument marks the event as an auto-repeat; the bar has to tell it from a fresh
    // press, or a held Return would open the app again and again.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(stop, &repeat);
    QTest::keyRelease(stop, Qt::Key_Return);
    QCOMPARE(opened.size(), 3);
    // Tab goes on past the bar, the mark with it.
    QTest::keyClick(stop, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);
    QVERIFY(!focusMarkOn(views.at(2)));
}

// However many stops a page has, the bar is one key away: F6 (or Shift+F6)
// takes the keyboard to it, marking the app open, and back to where it was
// in the page; a pop-up over the window keeps it, a hot key set to F6 keeps
// its key.
void TestFunctionHome::f6GoesBetweenBarAndPage()
{
    auto home = makeHome(QJsonArray{app(1, "房源本", 1), app(2, "客户本", 2)});
    QTRY_COMPARE(home->appBar()->apps().size(), 3);
    // Made without a parent; the stack takes it over when it is added. It comes from no factory,
    // so F6 has to work for whatever page is in front.
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    auto *first = new QLineEdit(page);
    auto *second = new QLineEdit(page);
    column->addWidget(first);
    column->addWidget(second);
    home->pageStack()->addWidget(page);
    home->pageStack()->setCurrentWidget(page);
    home->show();
    // Focus is given only in an active window, so the test waits for activation and not merely for
    // the window to be exposed.
    QVERIFY(QTest::qWaitForWindowActive(home.get()));
    LeftNavAppListWidget *bar = home->appBar();

    // The second field is chosen on purpose: coming back to it, and not to the first, shows that
    // the place was remembered.
    second->setFocus(Qt::TabFocusReason);
    QTest::keyClick(second, Qt::Key_F6);
    QWidget *stop = QApplication::focusWidget();
    QVERIFY(stop && bar->isAncestorOf(stop));
    // No app has been opened in this test, so the mark falls on the first item.
    QVERIFY(focusMarkOn(bar->itemViews().at(0)));
    QTest::keyClick(stop, Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(second));
    QTest::keyClick(second, Qt::Key_F6, Qt::ShiftModifier);
    QVERIFY(bar->isAncestorOf(QApplication::focusWidget()));
    // Where the page's place has gone: its first stop.
    second->setEnabled(false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(first));

    // A pop-up over the window has the keyboard until it closes.
    auto *form = new QWidget;
    auto *inForm = new QLineEdit(form);
    (new QVBoxLayout(form))->addWidget(inForm);
    QWidget *popup = keyboard::framed(home.get(), form, QStringLiteral("测试"), QSize(300, 200));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(inForm));
    QTest::keyClick(inForm, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(inForm));
    // The pop-up is handed back as a plain QWidget, and closeWidget() belongs to CommonAddWidget,
    // hence the cast.
    static_cast<CommonAddWidget *>(popup)->closeWidget();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(first));

    // A hot key set to F6 keeps its key.
    writeConfig(hotKeySetting(HotKey::Lock), QStringLiteral("F6"));
    QTest::keyClick(first, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(first));
}

namespace {

// A bar longer than its column: a dozen apps of the page stack and 更多功能.
QJsonArray longBar()
{
    QJsonArray apps;
    const QList<int> stackApps{1, 2, 3, 4, 9, 13, 15, 16, 18, 20, 22, 23, 24};
    for (int i = 0; i < stackApps.size(); ++i)
        apps << app(stackApps.at(i), QStringLiteral("应用%1").arg(i), i + 1);
    return apps;
}

// The scroll area is also the widget that takes the keyboard for the bar, so the tests send their
// keys to it.
QScrollArea *barArea(LeftNavAppListWidget *bar)
{
    return bar->findChild<QScrollArea *>(QStringLiteral("scrollArea"));
}

} // namespace

// The bar marked its first app whenever it had the keyboard back (a pop-up
// over a page opened from it closing, F6) and scrolled to the top, so that a
// click where the app opened last was opens another. It marks the app open,
// however it was opened, and moves only as far as Tab or F6 needs to show it.
void TestFunctionHome::barMarksTheAppOpenAndStaysPut()
{
    auto home = makeHome(longBar());
    LeftNavAppListWidget *bar = home->appBar();
    QTRY_COMPARE(bar->apps().size(), 14);
    home->resize(1000, 700);
    home->show();
    QVERIFY(QTest::qWaitForWindowActive(home.get()));
    QScrollArea *area = barArea(bar);
    QScrollBar *scroll = area->verticalScrollBar();
    // Guards the set-up: if all items fitted in the 700 pixels, nothing could scroll and the
    // checks below would pass for no reason.
    QVERIFY(scroll->maximum() > 0);
    scroll->setValue(scroll->maximum());
    const int scrolled = scroll->value();
    QList<LeftNavAppItemView *> views = bar->itemViews();
    // Item 11 of the list is server id 23, near the end, so it is in sight with the bar scrolled
    // down while item 0 is not.
    LeftNavAppItemView *clicked = views.at(11);
    QVERIFY(!clicked->visibleRegion().isEmpty());

    // Opened by a click: the bar takes the keyboard by the click, unmarked.
    QTest::mouseClick(clicked, Qt::LeftButton);
    QCOMPARE(bar->selectedAppCode(), clicked->data().value("id").toInt());
    // The keyboard coming back to the bar: the app open is marked, nothing scrolls.
    home->setFocus();
    // The reason given is neither Tab nor a click, as when focus is handed back by code; the mark
    // has to appear for it too.
    area->setFocus(Qt::OtherFocusReason);
    QVERIFY(focusMarkOn(clicked));
    QVERIFY(!focusMarkOn(views.at(0)));
    QCOMPARE(scroll->value(), scrolled);

    // F6 from the page and back lands on the app open, where it stands.
    QWidget *page = home->pageStack()->currentWidget();
    // The page in front is a placeholder, so the test puts in a field of its own for F6 to leave
    // and come back to.
    auto *field = new QLineEdit(page);
    field->show();
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(area));
    QVERIFY(focusMarkOn(clicked));
    QCOMPARE(scroll->value(), scrolled);

    // Opened otherwise (the main menu, a tile): F6 marks that app, shown.
    QTest::keyClick(area, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(field));
    // Server id 1 is the first item, out of sight above. Dispatching from code changes the
    // selection without touching the bar, and F6 then has to scroll up to show it.
    home->widgetDistribute_id(1);
    auto *other = new QLineEdit(home->pageStack()->currentWidget());
    other->show();
    other->setFocus(Qt::TabFocusReason);
    QTest::keyClick(other, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(area));
    QVERIFY(focusMarkOn(views.at(0)));
    QVERIFY(!views.at(0)->visibleRegion().isEmpty());
}

// 移除 opened only from a right press and the order changed only by a drag:
// the menu key (or Shift+F10) offers the marked app's 移除 at the app, and
// Ctrl+Up or Ctrl+Down moves it a place, the order stored as a drag stores it.
void TestFunctionHome::barAppsRemovedAndMovedByKeys()
{
    auto home = makeHome(QJsonArray{app(1, "房源本", 1), app(2, "客户本", 2), app(18, "小区", 3)});
    LeftNavAppListWidget *bar = home->appBar();
    QTRY_COMPARE(bar->apps().size(), 4);
    // Cleared once the home has its list, so that the log counts only the orders the keys send.
    m_server.clearLog();
    m_server.script(QStringLiteral("app/appnavigationset"), Reply::envelope(200, QJsonValue()));
    home->show();
    QVERIFY(QTest::qWaitForWindowActive(home.get()));
    QScrollArea *area = barArea(bar);
    area->setFocus(Qt::TabFocusReason);
    // Focus arrives on the first app; one Down puts the mark on app 2, the one moved and later
    // removed.
    QTest::keyClick(area, Qt::Key_Down);
    QVERIFY(focusMarkOn(bar->itemViews().at(1)));

    QTest::keyClick(area, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(ids(bar->apps()), (QList<int>{1, 18, 2, 999}));
    QVERIFY(focusMarkOn(bar->itemViews().at(2)));
    QTRY_COMPARE(m_server.requestsTo(QStringLiteral("app/appnavigationset")).size(), 1);
    // The order goes out as ids joined by commas, without 999: 更多功能 has a fixed place at the end
    // and is not the user's to move.
    QCOMPARE(m_server.requestsTo(QStringLiteral("app/appnavigationset")).first().field("apps"), QStringLiteral("1,18,2"));
    // Two steps up take app 2 from the third place to the first: 1,18,2 becomes 1,2,18 and then
    // 2,1,18.
    QTest::keyClick(area, Qt::Key_Up, Qt::ControlModifier);
    QTest::keyClick(area, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(ids(bar->apps()), (QList<int>{2, 1, 18, 999}));
    QVERIFY(focusMarkOn(bar->itemViews().at(0)));
    // At the top it stays.
    QTest::keyClick(area, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(ids(bar->apps()), (QList<int>{2, 1, 18, 999}));

    // The menu at the marked app, its 移除 taken by the arrows and Return.
    QPoint shownAt;
    // The first round removes app 2 and the second app 1, which has moved up to the top by then,
    // so 18 and 999 remain.
    for (const bool shiftF10 : {false, true}) {
        // Fetched again in each round, since the removal before has changed the items.
        LeftNavAppItemView *marked = bar->itemViews().at(0);
        // Set before the key is sent, because the key press does not come back until the menu has
        // closed. The timer fires while the menu is open and picks 移除 from inside.
        QTimer::singleShot(0, marked->menu(), [menu = marked->menu(), &shownAt] {
            QTRY_VERIFY(menu->isVisible());
            shownAt = menu->geometry().topLeft();
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        if (shiftF10)
            QTest::keyClick(area, Qt::Key_F10, Qt::ShiftModifier);
        else
            QTest::keyClick(area, Qt::Key_Menu);
        // The corner of the menu has to lie within the item on the screen; a menu opened at the
        // mouse pointer would usually fall outside.
        const QRect at(marked->mapToGlobal(QPoint()), marked->size());
        QVERIFY2(at.contains(shownAt), qPrintable(QStringLiteral("%1,%2").arg(shownAt.x()).arg(shownAt.y())));
    }
    QCOMPARE(ids(bar->apps()), (QList<int>{18, 999}));
    // 更多功能 offers no menu, as to a right press.
    QTest::keyClick(area, Qt::Key_Down);
    // No timer is set this time, so nothing would close a menu; the unchanged list shows that no
    // app was removed.
    QTest::keyClick(area, Qt::Key_Menu);
    QCOMPARE(ids(bar->apps()), (QList<int>{18, 999}));
}

// The menu of an app that is not the open one, closed by Escape, leaves the
// mark on that app: Ctrl+Down next moves it, not the open app.
void TestFunctionHome::barMenuClosedLeavesTheMarkOnItsApp()
{
    auto home = makeHome(QJsonArray{app(1, "房源本", 1), app(2, "客户本", 2), app(18, "小区", 3)});
    LeftNavAppListWidget *bar = home->appBar();
    QTRY_COMPARE(bar->apps().size(), 4);
    // Makes app 1 the open one, so that the mark, moved to app 2 below, and the selection stand on
    // different items.
    bar->setSelectedApp(1);
    m_server.script(QStringLiteral("app/appnavigationset"), Reply::envelope(200, QJsonValue()));
    home->show();
    QVERIFY(QTest::qWaitForWindowActive(home.get()));
    QScrollArea *area = barArea(bar);
    area->setFocus(Qt::TabFocusReason);
    QVERIFY(focusMarkOn(bar->itemViews().at(0)));
    QTest::keyClick(area, Qt::Key_Down);
    LeftNavAppItemView *marked = bar->itemViews().at(1);
    QVERIFY(focusMarkOn(marked));
    // Set inside the timer, so the test knows that the menu really opened and was closed by Escape
    // and was not skipped.
    bool closed = false;
    QTimer::singleShot(0, marked->menu(), [menu = marked->menu(), &closed] {
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Escape);
        closed = !menu->isVisible();
    });
    QTest::keyClick(area, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(closed);
    // The window has the keys again, as it has once a menu closes on a desktop.
    home->activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(area));
    QVERIFY(focusMarkOn(bar->itemViews().at(1)));
    QTest::keyClick(area, Qt::Key_Down, Qt::ControlModifier);
    // App 2 has gone down one place. Had the mark returned to the open app, app 1 would have moved
    // and the list would begin with 2.
    QCOMPARE(ids(bar->apps()), (QList<int>{1, 18, 2, 999}));
}

void TestFunctionHome::barClickShakenALittleStillOpens()
{
    LeftNavAppListWidget bar;
    bar.setAppList({app(1, "房源本", 1).toVariantMap(), app(2, "客户本", 2).toVariantMap()});
    bar.show();
    QList<QString> payloads;
    // Stands in for the real drag, which would wait for the mouse in a loop of its own. The runner
    // is handed the payload and has to delete it; what it records is the html part, a bar and the
    // text part.
    LeftNavAppItemView::setDragRunner([&payloads](LeftNavAppItemView *, QMimeData *payload) {
        payloads << payload->html() + QLatin1Char('|') + payload->text();
        delete payload;
    });
    // The runner is shared by all items and refers to a local list, so the guard takes it out on
    // every way out, a failed check included.
    auto reset = qScopeGuard([] { LeftNavAppItemView::setDragRunner({}); });
    QSignalSpy opened(&bar, &LeftNavAppListWidget::selectTxt);
    LeftNavAppItemView *item = bar.itemViews().at(1);
    const int distance = QApplication::startDragDistance();
    // Builds the events by hand to control each position. A move names no button of its own but
    // carries the held one in buttons; a release names the button and holds none.
    const auto send = [item](QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pos, item->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(item, &event);
    };
    const QPoint start(40, 30);

    // A pixel or two of movement between press and release is a click.
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(1, 0), Qt::LeftButton);
    // One pixel short of the limit: with a drag distance of 10 this is 9, still a click.
    send(QEvent::MouseMove, start + QPoint(distance - 1, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(distance - 1, 0), Qt::NoButton);
    QCOMPARE(payloads.size(), 0);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first().toInt(), 2);

    // Going the distance drags, once a press, and the release opens nothing.
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    send(QEvent::MouseMove, start + QPoint(0, distance), Qt::LeftButton);
    // Going further within the same press must not begin a second drag, so the payload count stays
    // at one.
    send(QEvent::MouseMove, start + QPoint(0, distance + 5), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, start + QPoint(0, distance + 5), Qt::NoButton);
    QCOMPARE(payloads.size(), 1);
    QVERIFY(payloads.first().startsWith(QStringLiteral("MoveAppNav|")));
    QCOMPARE(opened.size(), 1);
}

void TestFunctionHome::barReorderSendsOrderAndRefreshesCopy()
{
    auto home = makeHome(QJsonArray{app(1, "房源本", 1), app(2, "客户本", 2), app(18, "小区", 3)});
    QTRY_COMPARE(home->appBar()->apps().size(), 4);
    m_server.clearLog();
    m_server.script(QStringLiteral("app/appnavigationset"), Reply::envelope(200, QJsonValue()));
    // The server answers the refresh with the order it saved.
    m_server.script(QStringLiteral("app/appnavigation"),
                    Reply::envelope(200, QJsonArray{app(18, "小区", 1), app(1, "房源本", 2), app(2, "客户本", 3)}));

    LeftNavAppListWidget *bar = home->appBar();
    QSignalSpy saved(bar, &LeftNavAppListWidget::updataList);
    const QList<QVariantMap> apps = bar->apps();
    // Puts the first argument at the place of the second: app 18 goes from third to first, and 1
    // and 2 each move down.
    bar->changeLocation(apps.at(2), apps.at(0));
    QCOMPARE(ids(bar->apps()), (QList<int>{18, 1, 2, 999}));
    QCOMPARE(bar->itemViews().size(), 4);
    // The signal comes after the server's answer and so needs waiting for, while the bar itself
    // shows the new order at once.
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(m_server.requestsTo(QStringLiteral("app/appnavigationset")).first().field("apps"), QStringLiteral("18,1,2"));
    // The copy is written only when the refresh has been answered, later than the signal, hence a
    // wait of its own.
    QTRY_COMPARE(storedIds(), (QList<int>{18, 1, 2, 999}));

    // A bar holding only the more entry sends nothing.
    m_server.clearLog();
    bar->setAppList({FunctionHome::moreAppItem(0)});
    // With only 更多功能 left there are no ids to send, and an empty order is kept back instead of
    // being sent.
    bar->updataLeftAppSort();
    QVERIFY(testwaits::settle(&m_server));
    QVERIFY(m_server.requestsTo(QStringLiteral("app/appnavigationset")).isEmpty());
}

// Two quick moves: the second order waits for the first's answer and goes
// after it, so the server cannot end with the older; the copy the bar
// reloads is the last one's.
void TestFunctionHome::barOrdersGoOneAtATime()
{
    auto home = makeHome(QJsonArray{app(1, "房源本", 1), app(2, "客户本", 2), app(18, "小区", 3)});
    QTRY_COMPARE(home->appBar()->apps().size(), 4);
    m_server.clearLog();
    const QString path = QStringLiteral("app/appnavigationset");
    m_server.script(path, Reply::envelope(200, QJsonValue()));
    // The refresh answers with the second order, so the stored copy checked at the end can match
    // only if the reload comes after both moves.
    m_server.script(QStringLiteral("app/appnavigation"),
                    Reply::envelope(200, QJsonArray{app(2, "客户本", 1), app(18, "小区", 2), app(1, "房源本", 3)}));
    // The request still arrives and is logged, but its answer waits, which keeps the first order
    // open while the second move is made.
    m_server.holdAnswers(path);

    LeftNavAppListWidget *bar = home->appBar();
    QSignalSpy saved(bar, &LeftNavAppListWidget::updataList);
    bar->changeLocation(bar->apps().at(2), bar->apps().at(0));
    QTRY_COMPARE(m_server.requestsTo(path).size(), 1);
    // The list is read anew: after the first move it is 18,1,2, so the third app is now 2 and
    // lands in front, giving 2,18,1.
    bar->changeLocation(bar->apps().at(2), bar->apps().at(0));
    QCOMPARE(ids(bar->apps()), (QList<int>{2, 18, 1, 999}));
    // Gives a second request the chance to go out, so that the count of one below is more than a
    // matter of timing.
    QCoreApplication::processEvents();
    QCOMPARE(m_server.requestsTo(path).size(), 1);

    m_server.releaseAnswers(path);
    QTRY_COMPARE(m_server.answerCount(path), 2);
    const QList<standin::Request> sent = m_server.requestsTo(path);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).field("apps"), QStringLiteral("18,1,2"));
    QCOMPARE(sent.at(1).field("apps"), QStringLiteral("2,18,1"));
    // Two orders but one signal: it is raised when the last order has been answered, so the copy
    // is reloaded once.
    QTRY_COMPARE(saved.size(), 1);
    QTRY_COMPARE(storedIds(), (QList<int>{2, 18, 1, 999}));
}

void TestFunctionHome::barAddRespectsDuplicatesAndLimit()
{
    LeftNavAppListWidget bar;
    QList<QVariantMap> list;
    // Ids 101 to 118, which with 更多功能 make 19 items, one short of the limit of 20.
    for (int i = 1; i <= 18; ++i)
        list << app(100 + i, QString::number(i), i).toVariantMap();
    list << FunctionHome::moreAppItem(18);
    bar.setAppList(list);

    // The new item goes to the place of the given one, index 2, and fills the bar to 20.
    bar.addNewItem(app(200, "新", 0).toVariantMap(), list.at(2));
    QCOMPARE(bar.apps().size(), 20);
    QCOMPARE(bar.apps().at(2).value("id").toInt(), 200);

    // The bar is full now, so a new app is refused with an alert.
    bar.addNewItem(app(201, "再", 0).toVariantMap(), list.at(2));
    AlertWidget *limit = m_alerts->waitForBox();
    QVERIFY(limit);
    QCOMPARE(alertText(limit), QStringLiteral("左侧快捷栏添加个数已达上限，不能再添加了！"));

    // App 101 is already there. The bar is still full, yet the answer is about the duplicate, so
    // that check comes before the one for the limit.
    bar.addNewItem(app(101, "1", 1).toVariantMap(), list.at(2));
    AlertWidget *duplicate = m_alerts->waitForBox(1);
    QVERIFY(duplicate);
    QCOMPARE(alertText(duplicate), QStringLiteral("该应用已经添加过了，无需在添加！"));
    QCOMPARE(bar.apps().size(), 20);
}

void TestFunctionHome::trainingSiteJoinsItsRootAsAFolder_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("opened");   // empty: refused with a word, nothing opened

    // Each accepted root is followed by this path, joined by exactly one slash whether the root
    // brings its own or not.
    const QString login = QStringLiteral("Home/User/login?name=");
    QTest::newRow("none set: the vendor's") << QString() << QStringLiteral("https://edu.domora.cn/") + login;
    QTest::newRow("blanks alone: the vendor's") << "  \t " << QStringLiteral("https://edu.domora.cn/") + login;
    QTest::newRow("host with its slash") << "https://edu.test/" << QStringLiteral("https://edu.test/") + login;
    QTest::newRow("host without it") << "https://edu.test" << QStringLiteral("https://edu.test/") + login;
    QTest::newRow("folder without it") << "https://edu.test/school" << QStringLiteral("https://edu.test/school/") + login;
    QTest::newRow("folder with it") << "https://edu.test/school/" << QStringLiteral("https://edu.test/school/") + login;
    // Spaces around the root are cut and a missing scheme becomes https before the path is joined.
    QTest::newRow("no scheme, spaces") << "  edu.test/school " << QStringLiteral("https://edu.test/school/") + login;
    // A root with another scheme, without a host or with a query makes no address and is refused.
    QTest::newRow("another scheme") << "ftp://edu.test/" << QString();
    QTest::newRow("no host") << "https://" << QString();
    QTest::newRow("a query") << "https://edu.test/?a=1" << QString();
}

void TestFunctionHome::trainingSiteJoinsItsRootAsAFolder()
{
    QFETCH(QString, root);
    QFETCH(QString, opened);
    // Written before the home is made and the app dispatched, so both find the root of this row.
    writeConfig(QStringLiteral("training_site_root"), root);
    LinkRecorder links;
    // Catches the addresses before the desktop opens them. ftp is caught as well, so a root
    // wrongly let through would show in the record and not start a program.
    for (const char *scheme : {"http", "https", "ftp"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &links, "open");
    FunctionHome home;
    home.widgetDistribute(APP_Education);
    // Taken back before the checks, because a failed check returns at once and the handlers would
    // then point to a destroyed recorder.
    for (const char *scheme : {"http", "https", "ftp"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    if (opened.isEmpty()) {
        QVERIFY(links.opened.isEmpty());
        AlertWidget *box = m_alerts->waitForBox();
        QVERIFY(box);
        QVERIFY2(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text().contains(QStringLiteral("培训学院")),
                 "a root that makes no address is told");
    } else {
        QCOMPARE(links.opened.size(), 1);
        QCOMPARE(links.opened.first().toString(), opened);
        QVERIFY(m_alerts->shown.isEmpty());
    }
}

void TestFunctionHome::builtInIconsComeFromTheIconRoot()
{
    const QString vendor = QStringLiteral("https://file.domora.cn/appicon/");
    // Checked before the setting is written, so this is the root used when none is configured.
    QCOMPARE(FunctionHome::moreAppItem(0).value("picture").toString(), vendor + QStringLiteral("more.png"));

    QTemporaryDir icons;
    // One picture for each of the five built-in apps and one for the 更多功能 entry.
    for (const char *name : {"more", "housebook", "customer", "community", "map", "contract"}) {
        QImage picture(88, 88, QImage::Format_ARGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(icons.filePath(QLatin1String(name) + QLatin1String(".png"))));
    }
    m_server.serveFiles(QStringLiteral("icons"), icons.path());
    // A root given without its closing slash still names the folder.
    writeConfig(QStringLiteral("app_icon_root"), m_server.rootUrl() + QStringLiteral("icons"));
    const QString root = m_server.rootUrl() + QStringLiteral("icons/");
    QCOMPARE(FunctionHome::appIconRoot(), root);
    for (const QVariantMap &entry : FunctionHome::defaultAppList())
        QVERIFY(entry.value("picture").toString().startsWith(root));

    // The first bar (the built-in list) and the more entry of the server's
    // list show pictures from there.
    m_server.script(QStringLiteral("app/appnavigation"), Reply::envelope(200, QJsonArray()).withDelay(300));
    FunctionHome home;
    QCOMPARE(home.appBar()->itemViews().size(), 6);
    QTRY_COMPARE(m_server.requestsTo(QStringLiteral("icons/more.png")).size(), 1);
    QTRY_COMPARE(ids(home.appBar()->apps()), (QList<int>{999}));
    // Used only to ask where a fetched picture is kept; the path stays empty until the picture has
    // arrived, hence the waits.
    ImageShowLabel cache;
    QTRY_VERIFY(!cache.getPath(root + QStringLiteral("more.png")).isEmpty());
    // The contract icon belongs to the built-in list alone, so its arrival shows that the first
    // bar fetched its pictures too.
    QTRY_VERIFY(!cache.getPath(root + QStringLiteral("contract.png")).isEmpty());
}

void TestFunctionHome::hostsWhiteStaysOnTheHost()
{
    FunctionHome home;
    home.resize(1200, 800);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    auto *stack = home.findChild<QStackedWidget *>(QStringLiteral("stackedWidget_content"));
    QVERIFY(stack);
    // A plain QWidget draws no background of its own here, so what the grab shows at its middle is
    // the host's.
    auto *page = new QWidget;
    stack->addWidget(page);
    stack->setCurrentWidget(page);
    // Where the page paints nothing, the host's white shows.
    const QImage host = stack->grab().toImage();
    QCOMPARE(host.pixelColor(host.width() / 2, host.height() / 2), QColor(Qt::white));

    // A pop-up the page opens is a window of its own and paints as it says
    // itself, not in the host's white.
    auto *popup = new QWidget(page, Qt::Tool);
    // Makes a plain QWidget draw a style sheet's background; without it a rule that leaked through
    // would not be seen.
    popup->setAttribute(Qt::WA_StyledBackground);
    popup->resize(200, 100);
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const QImage drawn = popup->grab().toImage();
    QCOMPARE(drawn.pixelColor(100, 50), popup->palette().color(QPalette::Window));
    // Guards the comparison above: were the window colour itself white, it would match even with
    // the host's white painted.
    QVERIFY(popup->palette().color(QPalette::Window) != QColor(Qt::white));
}

void TestFunctionHome::leftBarsGreyStaysOnTheBar()
{
    FunctionHome home;
    home.resize(1200, 800);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    auto *bar = home.findChild<QWidget *>(QStringLiteral("widget_cp"));
    auto *apps = home.findChild<LeftNavAppListWidget *>();
    QVERIFY(bar && apps);
    const QColor grey(241, 241, 241);
    // Below the last app the bar's grey shows.
    const QImage drawn = bar->grab().toImage();
    // Taken at half the bar's width and 80 pixels above its lower edge, which lies below the six
    // built-in items.
    QCOMPARE(drawn.pixelColor(bar->width() / 2, bar->height() - 80), grey);

    // A pop-up opened from the bar paints as it says itself.
    auto *popup = new QWidget(apps, Qt::Tool);
    popup->setAttribute(Qt::WA_StyledBackground);
    popup->resize(200, 100);
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    const QImage shown = popup->grab().toImage();
    QCOMPARE(shown.pixelColor(100, 50), popup->palette().color(QPalette::Window));
    QVERIFY(shown.pixelColor(100, 50) != grey);
}

void TestFunctionHome::leftBarTakesOnlyKnownApps_data()
{
    QTest::addColumn<QVariantMap>("app");
    QTest::addColumn<bool>("known");
    QTest::newRow("viewing machines") << QVariantMap{{"id", 24}, {"name", "看房机"}} << true;
    // Ids may come as numbers or as text, but the text has to be a number as a whole: "24" is
    // taken and "24a" is not read as 24.
    QTest::newRow("id as text") << QVariantMap{{"id", "24"}} << true;
    QTest::newRow("text that is no id") << QVariantMap{{"id", "24a"}} << false;
    QTest::newRow("unknown id") << QVariantMap{{"id", 77}} << false;
    // A missing id is refused and not taken as 0.
    QTest::newRow("no id") << QVariantMap{{"name", "x"}} << false;
    QTest::newRow("negative") << QVariantMap{{"id", -1}} << false;
}

void TestFunctionHome::leftBarTakesOnlyKnownApps()
{
    // This local hides the app() helper inside the function. The check is static, so the rows need
    // neither a bar nor a home.
    QFETCH(QVariantMap, app);
    QFETCH(bool, known);
    QCOMPARE(LeftNavAppItemView::isKnownApp(app), known);
}

QTEST_MAIN(TestFunctionHome)
#include "tst_functionhome.moc"
