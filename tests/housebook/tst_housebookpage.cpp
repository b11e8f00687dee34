#include "TestIds.h"
#include "RecordingAppHost.h"
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"
#include "HouseBookFixture.h"

#include "housebook/HighSeperateReportHistoryWidget.h"
#include "housebook/HouseBookListWidget.h"
#include "housebook/HouseBookWidget.h"
#include "housebook/detail/HouseDetailThirdPageWidget.h"
#include "apphost/EstateOpeners.h"
#include "core/LocalSocketServerObject.h"
#include "apphost/MaterialPages.h"
#include "housebook/detail/MySaleHouseDetailWidget.h"
#include "housebook/forms/AddSaleHouseToBookWidget.h"
#include "housebook/forms/ListingFormCore.h"
#include "housebook/QuickAddHouseWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/kit/StayTunedWidget.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkProxy>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>

using standin::Reply;
using standin::StandinServer;
using namespace HouseBookFixture;

namespace {

// The pop-ups the page has opened and not yet closed.
QList<CommonAddWidget *> openPopups(const QWidget &page)
{
    // findChildren searches the whole subtree, and a closed pop-up can still be a child of the
    // page, so visibility decides whether it counts. isVisible() looks at ancestors only up to the
    // widget's own window, so a pop-up that is a window counts even over a page that was never
    // shown.
    QList<CommonAddWidget *> popups;
    for (CommonAddWidget *popup : page.findChildren<CommonAddWidget *>()) {
        if (popup->isVisible())
            popups << popup;
    }
    return popups;
}

// Texts of the visible tabs from left to right as visibleTabs() returns them. Several tests poll
// this list to learn that the page has finished building its tabs.
QStringList tabTexts(const HouseBookWidget &page)
{
    QStringList texts;
    for (QPushButton *tab : page.visibleTabs())
        texts << tab->text();
    return texts;
}

bool boxSays(AlertWidget *box, const QString &text)
{
    // A null box gives false, so a box that never came fails the caller's QVERIFY instead of
    // crashing the test.
    if (!box)
        return false;
    for (QLabel *label : box->findChildren<QLabel *>()) {
        // A substring is enough, so the label may carry more text or markup around the expected
        // words.
        if (label->text().contains(text))
            return true;
    }
    return false;
}

// Stand-ins for the owner-data family's pages.
struct FakeMaterialPages
{
    // Counts calls of createList; a page that keeps its list leaves this at 1 however often the
    // tab is reopened.
    int listsMade = 0;
    int refreshed = 0;
    // The callback handed to the last entry form made. It stays empty until a form is created;
    // calling it plays the part of a successful submit.
    std::function<void()> submit;

    // The lambdas capture this, so the object must outlive each page that uses the returned set.
    // Tests declare the fake before the page, and cleanup() then registers an empty set so that no
    // later test reaches a destroyed fake.
    MaterialPages pages()
    {
        MaterialPages p;
        p.createList = [this](QWidget *parent) {
            ++listsMade;
            auto *list = new QLabel(QStringLiteral("owner data list"), parent);
            list->setObjectName(QStringLiteral("fakeMaterialList"));
            return list;
        };
        p.refreshList = [this](QWidget *list) {
            // Counts only a widget named "materialList", not the "fakeMaterialList" given above.
            // The tab test expects the page's inner widget to bear that name, so a refresh of a
            // widget the page has not named leaves the count unchanged.
            if (list && list->objectName() == QLatin1String("materialList"))
                ++refreshed;
        };
        p.createEntryForm = [this](QWidget *parent, std::function<void()> submitted) {
            submit = submitted;
            auto *form = new QLabel(QStringLiteral("owner data form"), parent);
            form->setObjectName(QStringLiteral("fakeMaterialForm"));
            return form;
        };
        return p;
    }
};

} // namespace

// The house book page: the backfill of added columns after the first
// synchronisation, the owner-data tab and its registered pages, the quick
// entry and report pop-ups, the report button's rights and the pending badge.
class TestHouseBookPage : public QObject
{
    Q_OBJECT

private slots:
    // Requests to the local server must go straight to it; an application proxy would carry them
    // elsewhere.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init();
    void cleanup();
    // QtTest calls a slot ending in _data first and then runs the slot of the same name once per
    // row. init() and cleanup() run around each row, so rows never see each other's listings or
    // scripted replies.
    void backfillAfterFirstSync_data();
    void backfillAfterFirstSync();
    void ownerDataTabShowsComingSoonUntilRegistered();
    void ownerDataTabUsesRegisteredPages();
    void quickEntryOpensOnItsPage_data();
    void quickEntryOpensOnItsPage();
    void reportPageOpensEmpty();
    void reportButtonFollowsRights_data();
    void reportButtonFollowsRights();
    void pendingBadgeText_data();
    void pendingBadgeText();
    void tabsStayPutAsTheBadgeChanges();
    void refreshRecountsTheBadgeWhenItsSyncEnds();
    void badgeFollowsAMergeMadeInTheEstatePage();
    void narrowWindowKeepsTheHeaderButtonsWhole();
    void clickedRowOpensItsDetail_data();
    void clickedRowOpensItsDetail();
    void clickedPendingRowAsksForTheEstate();
    void newListingSaysWhereItWent_data();
    void newListingSaysWhereItWent();

private:
    void setUser(bool manager, const QJsonArray &rights);
    // Builds the stored form of a list of added columns from their names.
    static QString columns(const QStringList &keys);
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
};

void TestHouseBookPage::init()
{
    // The temporary root comes first because the databases opened further down live under it, and
    // the server has to be started before its root URL can be given to initApiPaths().
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    QVERIFY(m_server->start());
    initApiPaths(m_server->rootUrl());
    // Scripted before any page exists, because a page begins a synchronisation of its own when it
    // starts.
    m_server->script(QStringLiteral("app/synchousebook"), Reply::raw(200, emptySync(), "application/json"));
    QVERIFY(openWithMixedListings());
    setUser(true, QJsonArray{});
    HouseBookSet_SqlTable set;   // creates the settings row
    QVERIFY(HouseBookSet_SqlTable::updateValue("page", 20));
    // The array order is the tab order. Three entries are chosen, so the page shows 我的出售, 我的出租 and
    // 资料盘, while 出售房源 stays hidden; tests that wait for three tabs rely on this.
    const QJsonArray items{QJsonObject{{"id", 2}, {"title", "我的出售"}, {"choose", true}},
                           QJsonObject{{"id", 1}, {"title", "我的出租"}, {"choose", true}},
                           QJsonObject{{"id", 5}, {"title", "资料盘"}, {"choose", true}},
                           QJsonObject{{"id", 4}, {"title", "出售房源"}, {"choose", false}}};
    QVERIFY(HouseBookSet_SqlTable::updateValue("item", json(items)));
}

void TestHouseBookPage::cleanup()
{
    // An empty set takes the place of pages a test registered, whose lambdas point into a local
    // object that is gone by now.
    registerMaterialPages(MaterialPages());
    m_server.reset();
    // A global flag: if a test ended while a synchronisation was still marked as running, the next
    // test would inherit that state.
    houseSyncRunning = false;
    // Both databases are closed before m_root is released, since their files lie in the folder
    // that goes with it.
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
}

// Stores the signed-in user and the rights list. It can be called again within a test to change
// the rights after init() made the user a manager. A failed QVERIFY in here records the failure
// but returns only from this helper, so the caller runs on.
void TestHouseBookPage::setUser(bool manager, const QJsonArray &rights)
{
    UserMessage_DataSqlTable user;
    const QJsonObject info{{"ismanager", manager}, {"storeid", 1}, {"phone", kMe}};
    QVERIFY(user.updateValue("init", json(QJsonObject{{"companyid", 7}, {"userinfo", info}})));
    QVERIFY(user.updateValue("userauth", json(rights)));
}

QString TestHouseBookPage::columns(const QStringList &keys)
{
    QJsonArray list;
    // For example, {"title"} becomes an array with one object, key "title" and type "varchar".
    for (const QString &key : keys)
        list.append(QJsonObject{{"key", key}, {"type", "varchar"}});
    return json(list);
}

void TestHouseBookPage::backfillAfterFirstSync_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("houseKeys");
    QTest::addColumn<QString>("communityKeys");
    QTest::addColumn<int>("status");        // of the backfill reply
    QTest::addColumn<bool>("asked");        // whether the backfill was asked for
    QTest::addColumn<bool>("forgotten");    // whether the pending columns were emptied

    const QString title = columns({"title"});
    const QString remark = columns({"remark"});
    QTest::newRow("listing columns") << 1 << title << QString() << 200 << true << true;
    QTest::newRow("estate columns only") << 1 << QString() << remark << 200 << true << true;
    // With no columns pending there is nothing to ask for, and the stored lists are empty before
    // and after.
    QTest::newRow("nothing added") << 1 << QString() << QString() << 200 << false << true;
    // A success of type 6 must neither start the backfill nor drop the pending columns, which are
    // still needed by a later type 1.
    QTest::newRow("other download") << 6 << title << remark << 200 << false << false;
    // A refused or failed backfill keeps the columns, so that they can be asked for again.
    QTest::newRow("refused") << 1 << title << remark << 405 << true << false;
    QTest::newRow("server error") << 1 << title << QString() << 500 << true << false;
}

void TestHouseBookPage::backfillAfterFirstSync()
{
    QFETCH(int, type);
    QFETCH(QString, houseKeys);
    QFETCH(QString, communityKeys);
    QFETCH(int, status);
    QFETCH(bool, asked);
    QFETCH(bool, forgotten);

    CompanySQLConfig_DataSqltable config;
    QVERIFY(config.setValue("house_add_key", houseKeys));
    QVERIFY(config.setValue("community_add_key", communityKeys));
    const QString path = QStringLiteral("app/synchouseInfo");
    // Every status but 200 is sent as an envelope with a null value and a message, which is how
    // the rows with 405 and 500 get their failures.
    m_server->script(path, status == 200 ? Reply::envelope(200, QJsonObject{{"housebook", QJsonArray{}}})
                                         : Reply::envelope(status, QJsonValue(), QStringLiteral("不行")));
    HouseBookWidget page;
    page.dealSuccessResult(type);
    page.dealSuccessResult(type);   // a second success while the first backfill runs asks nothing more
    if (asked) {
        QTRY_COMPARE(m_server->requestsTo(path).size(), 1);
        const standin::Request request = m_server->requestsTo(path).first();
        // The request carries bare column names, "title" and "remark", not the stored JSON, and an
        // empty field for the side that has nothing pending.
        QCOMPARE(request.field("housekey"), houseKeys.isEmpty() ? QString() : QStringLiteral("title"));
        QCOMPARE(request.field("communitykey"), communityKeys.isEmpty() ? QString() : QStringLiteral("remark"));
    }
    // The polling above stops at the first request. Settling before the final count gives a
    // wrongly sent second request, or one from a row that expects none, the time to arrive.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(path).size(), asked ? 1 : 0);
    const bool empty = config.getHouseAddKey().isEmpty() && config.getCommunityAddKey().isEmpty();
    // A row whose lists were empty from the start passes as empty whatever the outcome; the other
    // rows show whether the columns were cleared.
    QCOMPARE(empty, forgotten || (houseKeys.isEmpty() && communityKeys.isEmpty()));
}

void TestHouseBookPage::ownerDataTabShowsComingSoonUntilRegistered()
{
    ScriptedAlerts alerts;
    HouseBookWidget page;
    page.resize(1400, 700);
    page.show();
    // The chosen categories in stored order, the owner-data one among them.
    QTRY_COMPARE(tabTexts(page), (QStringList{"我的出售", "我的出租", "资料盘"}));

    // The click must switch to kind 8 and also relabel the two header buttons, which the
    // comparisons below read.
    page.findChild<QPushButton *>("materialHousePushButton")->click();
    QCOMPARE(page.currentKindValue(), 8);
    QVERIFY(qobject_cast<StayTunedWidget *>(page.currentInnerPage()));
    QCOMPARE(page.findChild<QPushButton *>("publishPushButton")->text(), QStringLiteral("新增房源"));
    QCOMPARE(page.findChild<QPushButton *>("quickAddHouseButton")->text(), QStringLiteral("批量导入"));

    // Publishing opens the owner-data pop-up with the coming-soon page, no rights asked.
    setUser(false, QJsonArray{});
    page.dealPublishClick();
    QList<CommonAddWidget *> popups = openPopups(page);
    QCOMPARE(popups.size(), 1);
    QVERIFY(popups.first()->findChild<StayTunedWidget *>());
    // A refusal for lack of rights would have appeared as a box in alerts, so an empty list shows
    // that the plain agent was not stopped.
    QVERIFY(alerts.shown.isEmpty());
}

void TestHouseBookPage::ownerDataTabUsesRegisteredPages()
{
    ScriptedAlerts alerts;
    FakeMaterialPages fake;
    registerMaterialPages(fake.pages());
    HouseBookWidget page;
    page.resize(1400, 700);
    page.setCurrentPage(8);
    QCOMPARE(fake.listsMade, 1);
    QCOMPARE(page.currentInnerPage()->objectName(), QStringLiteral("materialList"));
    page.setCurrentPage(1);
    page.setCurrentPage(8);
    QCOMPARE(fake.listsMade, 1);   // made once, kept

    page.refreshData();
    // Exactly 1 here also shows that leaving the tab and coming back did not refresh the list,
    // since those switches happened before this call.
    QCOMPARE(fake.refreshed, 1);

    page.dealPublishClick();
    QCOMPARE(openPopups(page).size(), 1);
    // Found by the fake's own name, which proves that the registered form fills the pop-up in
    // place of the coming-soon page.
    QVERIFY(openPopups(page).first()->findChild<QLabel *>("fakeMaterialForm"));
    QVERIFY(fake.submit);
    fake.submit();
    // A submit has three effects, checked in turn: the pop-up closes, the list is refreshed a
    // second time and a success box appears.
    QTRY_VERIFY(openPopups(page).isEmpty());
    QCOMPARE(fake.refreshed, 2);
    QVERIFY(boxSays(alerts.waitForBox(), QStringLiteral("添加资料盘房源成功！")));
}

void TestHouseBookPage::quickEntryOpensOnItsPage_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("page");
    QTest::newRow("我的出售") << 1 << 1;
    QTest::newRow("出租房源") << 4 << 1;
    // Kind 8 starts on page 3, while the sale and rent kinds both start on page 1.
    QTest::newRow("资料盘") << 8 << 3;
}

void TestHouseBookPage::quickEntryOpensOnItsPage()
{
    QFETCH(int, kind);
    QFETCH(int, page);
    HouseBookWidget book;
    book.setCurrentPage(kind);
    book.findChild<QPushButton *>("quickAddHouseButton")->click();
    QList<CommonAddWidget *> popups = openPopups(book);
    QCOMPARE(popups.size(), 1);
    auto *quick = popups.first()->findChild<QuickAddHouseWidget *>();
    QVERIFY(quick);
    QCOMPARE(quick->currentPageNumber(), page);
    // The spies are attached before the close button is pressed, so an import wrongly reported
    // while closing would be caught. Closing must also leave the book on the tab it was on.
    QSignalSpy imported(quick, &QuickAddHouseWidget::importSuccess);
    QSignalSpy importedMaterial(quick, &QuickAddHouseWidget::importMaterialSuccess);
    quick->findChild<QPushButton *>("closeButton")->click();
    QTRY_VERIFY(openPopups(book).isEmpty());
    QCOMPARE(imported.size() + importedMaterial.size(), 0);
    QCOMPARE(book.currentKindValue(), kind);
}

void TestHouseBookPage::reportPageOpensEmpty()
{
    HouseBookWidget page;
    page.findChild<QPushButton *>("pushButton_report")->click();
    QList<CommonAddWidget *> popups = openPopups(page);
    QCOMPARE(popups.size(), 1);
    QVERIFY(popups.first()->findChild<HighSeperateReportHistoryWidget *>());
    QuickAddHouseWidget other(nullptr, 7);   // a start page out of range opens page 1
    QCOMPARE(other.currentPageNumber(), 1);
}

void TestHouseBookPage::reportButtonFollowsRights_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QJsonArray>("rights");
    QTest::addColumn<bool>("shown");
    // Builds a rights list of one group, id 2, holding a single item with the given id and
    // selection.
    auto item = [](int id, bool selected) {
        return QJsonArray{QJsonObject{
            {"id", 2}, {"content", QJsonArray{QJsonObject{{"id", id}, {"selected", selected}, {"range", 0}}}}}};
    };
    QTest::newRow("manager") << true << QJsonArray{} << true;
    QTest::newRow("report review") << false << item(100, true) << true;
    QTest::newRow("unselected") << false << item(100, false) << false;
    // Item 7 is selected, but the button depends on item 100 being present and selected, so it
    // stays hidden.
    QTest::newRow("missing item") << false << item(7, true) << false;
}

void TestHouseBookPage::reportButtonFollowsRights()
{
    QFETCH(bool, manager);
    QFETCH(QJsonArray, rights);
    QFETCH(bool, shown);
    // Stored before the page is built, so that the start sequence already finds these rights.
    setUser(manager, rights);
    HouseBookWidget page;
    page.show();
    QTRY_COMPARE(tabTexts(page).size(), 3);   // the start sequence ran
    // isVisible() is true only while the ancestors are shown too, so the page has to be on screen
    // for this comparison to mean anything.
    QCOMPARE(page.findChild<QWidget *>("widget_report")->isVisible(), shown);
}

void TestHouseBookPage::pendingBadgeText_data()
{
    QTest::addColumn<int>("sale");
    QTest::addColumn<int>("rent");
    QTest::addColumn<QString>("text");   // empty: hidden
    QTest::newRow("sale only") << 3 << 0 << "待处理:我的出售3套";
    QTest::newRow("both") << 3 << 2 << "待处理:我的出售3套;我的出租2套";
    QTest::newRow("rent only") << 0 << 4 << "待处理:我的出租4套";
    QTest::newRow("none") << 0 << 0 << QString();
}

void TestHouseBookPage::pendingBadgeText()
{
    QFETCH(int, sale);
    QFETCH(int, rent);
    QFETCH(QString, text);
    // Pending own listings beside the one sale listing the fixture has.
    int id = 100;
    // Starts at 1 because the fixture's listing 3 is already a pending sale. For sale = 3 the loop
    // adds ids 101 and 102, making three; for 0 or 1 it adds none.
    for (int i = 1; i < sale; ++i) {
        QVariantMap row = mixedOwnerListing(3);
        row.insert("id", ++id);
        QVERIFY(insertListing(row));
    }
    for (int i = 0; i < rent; ++i) {
        QVariantMap row = mixedOwnerListing(1);
        row.insert("id", ++id);
        row.insert("housestatus", 0);
        QVERIFY(insertListing(row));
    }
    // The loop cannot go below one pending sale, so for zero the fixture's listing is taken out of
    // the pending state by setting its status to 1.
    if (sale == 0)
        QVERIFY(HouseMessage_DataSqlTable().updateHouseValue(RecordId::stored(3), "housestatus", 1));
    HouseBookWidget page;
    page.show();
    // Counts the store directly, so the test need not wait for the count made at start-up.
    page.getNotDealHouse();
    QCOMPARE(page.saleUnDealCountValue(), sale);
    QCOMPARE(page.rentUnDealCountValue(), rent);
    // With both counts at zero the badge is hidden, and its text is not compared.
    QCOMPARE(page.pendingBadge()->isVisible(), !text.isEmpty());
    if (!text.isEmpty())
        QCOMPARE(page.pendingBadge()->text(), text);
}

// The badge sits to the right of the tabs; its text growing from nothing
// to two counts must not push the tabs about under the agent's pointer.
void TestHouseBookPage::tabsStayPutAsTheBadgeChanges()
{
    HouseBookWidget page;
    page.resize(1500, 688);
    page.show();
    QTRY_VERIFY(!tabTexts(page).isEmpty());
    auto *firstTab = page.findChild<QPushButton *>("mySaleHousePushButton");
    QVERIFY(firstTab);
    auto tabX = [&] {
        // Layouts apply changes only when activated or when the event loop runs. Activating the
        // page's layout and the nested ones makes the measured position reflect the badge's
        // current text instead of the one before it.
        page.layout()->activate();
        for (QLayout *l : page.findChildren<QLayout *>())
            l->activate();
        return firstTab->mapTo(&page, QPoint()).x();
    };
    // Removes the one pending listing of the fixture, so that the first measurement is taken with
    // the badge hidden.
    QVERIFY(HouseMessage_DataSqlTable().updateHouseValue(RecordId::stored(3), "housestatus", 1));
    page.getNotDealHouse();
    QVERIFY(!page.pendingBadge()->isVisible());
    const int alone = tabX();
    int id = 100;
    for (int i = 0; i < 234; ++i) {
        // Odd i gives a sale row and even i a rent row, so 234 rows make 117 pending ones of each
        // kind. Both counts have three digits, which makes the badge wide.
        QVariantMap row = mixedOwnerListing(i % 2 ? 3 : 1);
        row.insert("id", ++id);
        row.insert("housestatus", 0);
        QVERIFY(insertListing(row));
    }
    page.getNotDealHouse();
    QVERIFY(page.pendingBadge()->isVisible());
    QVERIFY(page.pendingBadge()->text().contains(QStringLiteral("117套")));
    // Compared exactly: a shift of a single pixel fails.
    QCOMPARE(tabX(), alone);
}

// "刷新" brings the server's listings into the store: the pending badge
// counts what the store holds once that synchronisation has ended, not only
// what it held when the refresh began.
void TestHouseBookPage::refreshRecountsTheBadgeWhenItsSyncEnds()
{
    HouseBookWidget page;
    page.show();
    // The start-up synchronisation has ended and counted listing 3.
    QTRY_COMPARE(page.pendingBadge()->text(), QStringLiteral("待处理:我的出售1套"));
    QVERIFY(testwaits::settle(m_server.get()));
    // Taken after the start-up requests have settled, so the one extra request awaited below
    // belongs to the refresh.
    const int before = m_server->requestsTo(QStringLiteral("sw/checkhousedb")).size();

    // The test does not return to the event loop between this call and the insert, so the new row
    // reaches the store after the refresh began and before its end is handled. A badge counted
    // only at the beginning would miss it.
    page.refreshData();
    // What the refresh's synchronisation stores: a pending rent listing of mine.
    QVariantMap rent = mixedOwnerListing(1);
    rent.insert("id", 100);
    rent.insert("housestatus", 0);
    QVERIFY(insertListing(rent));
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("sw/checkhousedb")).size(), before + 1);
    QTRY_COMPARE(page.pendingBadge()->text(), QStringLiteral("待处理:我的出售1套;我的出租1套"));
}

// A merge made on an estate's page (小区) turns listings into pending ones
// on the server; once the store holds them, its notice has the house book's
// badge count them, with no refresh and no restart.
void TestHouseBookPage::badgeFollowsAMergeMadeInTheEstatePage()
{
    ScriptedAlerts alerts;
    // The store's notice on the LAN bus, kept to this machine.
    LocalSocketServerObject::setPortOffset(40000 + int(QRandomGenerator::global()->bounded(20000)));
    LocalSocketServerObject::setDestinationAddress(QHostAddress(QStringLiteral("127.255.255.255")));
    currentWindowName = QStringLiteral("Main");
    EstateOpeners &openers = estateOpeners();
    const auto savedMerge = openers.merge;
    // QVERIFY and QCOMPARE return from the function when they fail, so the globals are restored by
    // a guard, not by lines at the end. It is declared before the pages and therefore runs after
    // they are destroyed.
    const auto restore = qScopeGuard([&openers, savedMerge] {
        openers.merge = savedMerge;
        LocalSocketServerObject::clearPortOffset();
        LocalSocketServerObject::setDestinationAddress(QHostAddress());
        currentWindowName.clear();
    });
    std::function<void()> merged;
    // Replaces the merge dialog: it keeps the completion callback and returns a bare widget, so
    // the test decides when the merge is finished.
    openers.merge = [&merged](QWidget *parent, RecordId, std::function<void()> done) -> QWidget * {
        merged = std::move(done);
        return new QWidget(parent);
    };
    HouseBookWidget page;
    page.show();
    QTRY_COMPARE(page.pendingBadge()->text(), QStringLiteral("待处理:我的出售1套"));
    QVERIFY(testwaits::settle(m_server.get()));

    HouseDetailThirdPageWidget estatePage;
    estatePage.chooseDealCommunity(idOf(41));
    // Set only if choosing the estate went through the replaced opener; calling an empty
    // std::function below would throw.
    QVERIFY(merged);
    // What the merge's synchronisation stores: my rent listing, now pending.
    QVariantMap rent = mixedOwnerListing(1);
    rent.insert("id", 100);
    rent.insert("housestatus", 0);
    QVERIFY(insertListing(rent));
    // Called only after the row is in the store, because the notice makes the badge count what the
    // store holds at that moment.
    merged();
    QTRY_COMPARE(page.pendingBadge()->text(), QStringLiteral("待处理:我的出售1套;我的出租1套"));
}

// At the main window's normal size the room the badge keeps for larger
// counts gives way before the header's buttons do.
void TestHouseBookPage::narrowWindowKeepsTheHeaderButtonsWhole()
{
    HouseBookWidget page;
    page.resize(954, 600);
    page.show();
    QTRY_VERIFY(!tabTexts(page).isEmpty());
    page.getNotDealHouse();
    QVERIFY(page.pendingBadge()->isVisible());
    // Brings the geometry up to date after the badge was filled, as the widths below are read
    // without going back to the event loop.
    for (QLayout *l : page.findChildren<QLayout *>())
        l->activate();
    for (const char *name : {"setPushButton", "publishPushButton", "quickAddHouseButton"}) {
        auto *button = page.findChild<QPushButton *>(QLatin1String(name));
        // A button narrower than its size hint would have its text cut. The name is passed along
        // so that a failure tells which button it was.
        QVERIFY2(button->width() >= button->sizeHint().width(), name);
    }
    QVERIFY(page.pendingBadge()->width() >= page.pendingBadge()->sizeHint().width());
}

void TestHouseBookPage::clickedRowOpensItsDetail_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<bool>("withheld");   // room and phone withheld
    QTest::addColumn<bool>("byKeyboard"); // the row marked by Down and opened by Return
    // A 64-bit type is needed: 3000000000 is above the 32-bit limit of 2147483647 and would wrap
    // to -1294967296.
    QTest::addColumn<qint64>("listing");
    // Listing 5 is a colleague's private listing.
    QTest::newRow("manager") << true << false << false << qint64(50);
    QTest::newRow("agent") << false << true << false << qint64(50);
    QTest::newRow("manager, by keyboard") << true << false << true << qint64(50);
    // Opened as itself, not as the listing its id cut to an int names.
    QTest::newRow("listing past an int") << true << false << false << qint64(3000000000);
}

void TestHouseBookPage::clickedRowOpensItsDetail()
{
    QFETCH(bool, manager);
    QFETCH(bool, withheld);
    QFETCH(bool, byKeyboard);
    QFETCH(qint64, listing);
    m_server->script(QStringLiteral("app/addviews"), Reply::envelope(200, QJsonValue()));
    QVariantMap row = mixedOwnerListing(5);
    // Replaces the id of the copied listing, so the fixture's own rows stay as they are and the
    // new one can be found by this id.
    row.insert("id", listing);
    row.insert("sf", 1);
    row.insert("contacts", json(QJsonArray{QJsonObject{{"name", "业主"}, {"phone", "13912345678"}}}));
    QVERIFY(insertListing(row));
    setUser(manager, QJsonArray{});
    HouseBookListWidget list;
    list.resize(1200, 800);
    list.show();
    list.setListKind(0, 0);
    // The row's position depends on the list's sorting, so it is looked up by id; -1 means that
    // the listing is not on the current page.
    int at = -1;
    for (int i = 0; i < list.pageRows().size(); ++i) {
        if (list.pageRows().at(i).id == idOf(listing))
            at = i;
    }
    QVERIFY(at >= 0);
    if (byKeyboard) {
        // The page gives its table no focus (a click leaves the keyboard
        // where it was); Tab still reaches it.
        QVERIFY(list.table()->focusPolicy() & Qt::TabFocus);
        // Key presses reach the table's normal handling only in an active window, so the test
        // waits for activation before it sets the focus.
        QApplication::setActiveWindow(&list);
        QVERIFY(QTest::qWaitForWindowActive(&list));
        list.table()->setFocus(Qt::TabFocusReason);
        QCOMPARE(list.table()->selectedRowNumber(), 0);
        // The selection starts at row 0, so pressing Down exactly "at" times marks the wanted row;
        // for at = 0 none is pressed.
        for (int i = 0; i < at; ++i)
            QTest::keyClick(list.table(), Qt::Key_Down);
        QTest::keyClick(list.table(), Qt::Key_Return);
    } else {
        // Emitting the table's signal stands in for a mouse click and spares the test from working
        // out cell positions.
        emit list.table()->clickRowIndex(at);
    }
    QList<CommonAddWidget *> popups = openPopups(list);
    QCOMPARE(popups.size(), 1);
    auto *detail = popups.first()->findChild<MySaleHouseDetailWidget *>();
    QVERIFY(detail);
    // Compared as a full record id, which is what tells the large id from a shortened one.
    QCOMPARE(detail->currentHouseId(), idOf(listing));
    QStringList shown;
    for (QLabel *label : detail->findChildren<QLabel *>())
        shown << label->text();
    // All label texts are joined, so a withheld value is caught wherever in the detail it might
    // appear. The estate name is checked first, which shows that the detail was filled at all.
    const QString text = shown.join(QLatin1Char('\n'));
    QVERIFY(text.contains(QStringLiteral("小区5")));
    // The room and the phone show only after a logged reveal, and never to
    // an agent from whom the store withholds them.
    if (withheld) {
        QVERIFY(!text.contains(QStringLiteral("3-2-501")));
        QVERIFY(!text.contains(QStringLiteral("13912345678")));
    }
}

// A pending listing opens in its entry form, to be completed: the estate is
// chosen again before it can be saved.
void TestHouseBookPage::clickedPendingRowAsksForTheEstate()
{
    ScriptedAlerts alerts;
    setUser(true, QJsonArray{});
    HouseBookListWidget list;
    list.resize(1200, 800);
    list.show();
    list.setListKind(2, 0);
    list.showPending();
    // Of the fixture's listings only number 3 is pending, so the click on row 0 below cannot hit
    // another one.
    QCOMPARE(list.pageRows().size(), 1);
    QCOMPARE(list.pageRows().first().id.value(), 3);
    emit list.table()->clickRowIndex(0);
    const QList<CommonAddWidget *> popups = openPopups(list);
    QCOMPARE(popups.size(), 1);
    auto *form = popups.first()->findChild<AddSaleHouseToBookWidget *>();
    QVERIFY(form);
    QVERIFY(form->editMode());
    // An empty button text means that no estate is chosen, even though the listing is being edited
    // and not created.
    QCOMPARE(form->findChild<QPushButton *>("xiaoQuChooseButton")->text(), QString());
}

void TestHouseBookPage::newListingSaysWhereItWent_data()
{
    QTest::addColumn<int>("kind");          // the tab the form was opened from
    // Holds the object name of the button to press, which has to match the name in the box letter
    // for letter.
    QTest::addColumn<QString>("answer");    // the button pressed in the box; empty for a tip
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");         // the house book tab "查看" opens; 0 for none
    const QString asked = QStringLiteral("房源已成功添加到房源本，是否查看?");
    const QString told = QStringLiteral("房源添加成功！");
    QTest::newRow("我的出售") << 1 << QString() << told << 0;
    QTest::newRow("我的出租") << 2 << QString() << told << 0;
    QTest::newRow("出售房源, 查看") << 3 << "sureBtn" << asked << 1;
    QTest::newRow("出售房源, 我知道了") << 3 << "cancleBtn" << asked << 0;
    QTest::newRow("出租房源, 查看") << 4 << "sureBtn" << asked << 2;
    QTest::newRow("出租房源, 我知道了") << 4 << "cancleBtn" << asked << 0;
}

// A new listing from the company's tabs is not in the list the agent looks
// at: the box offers the agent's own tab of its kind. From the agent's own
// tabs it is in view, and a tip says so.
void TestHouseBookPage::newListingSaysWhereItWent()
{
    QFETCH(int, kind);
    QFETCH(QString, answer);
    QFETCH(QString, text);
    QFETCH(int, index);
    RecordingAppHost host;
    setAppHost(&host);
    // Declared after host and before the page: the page is destroyed first, then the pointer is
    // cleared, and only then does host go away. It also runs when a check fails early.
    struct Reset { ~Reset() { setAppHost(nullptr); } } reset;
    ScriptedAlerts alerts;
    HouseBookWidget page;
    page.resize(1400, 700);
    page.show();
    QTRY_COMPARE(tabTexts(page).size(), 3);   // the start sequence ran
    page.setCurrentPage(kind);
    page.dealPublishClick();
    QList<CommonAddWidget *> popups = openPopups(page);
    QCOMPARE(popups.size(), 1);
    auto *form = popups.first()->findChild<ListingFormCore *>();
    QVERIFY(form);
    // Plays a successful save without filling in the form; this test stores no listing 77, only
    // the signal matters.
    emit form->addHouseSuccess(RecordId::of("77"));
    QTRY_VERIFY(!popups.first()->isVisible());

    AlertWidget *box = alerts.boxWith(text);
    QVERIFY2(box, qPrintable(text));
    // The form's plain saved message must not appear beside the page's own, or the agent would be
    // told twice.
    QVERIFY(!alerts.boxWith(QStringLiteral("保存成功！"), 0));
    QCOMPARE(page.currentKindValue(), kind);
    if (answer.isEmpty()) {
        // A tip has nothing to choose, so the button may be absent or hidden, and the test ends
        // here for the agent's own tabs.
        auto *look = box->findChild<QPushButton *>("sureBtn");
        QVERIFY(!look || look->isHidden());
        return;
    }
    QCOMPARE(box->findChild<QPushButton *>("sureBtn")->text(), QStringLiteral("查看"));
    QCOMPARE(box->findChild<QPushButton *>("cancleBtn")->text(), QStringLiteral("我知道了"));
    box->findChild<QPushButton *>(answer)->click();
    // From 出售房源 (kind 3) the host must be asked once for {9, 1, 0}, and from 出租房源 (kind 4) for {9,
    // 2, 0}. The other button only closes the box and opens nothing.
    if (index)
        QCOMPARE(host.opened, (QList<QList<int>>{{9, index, 0}}));
    else
        QVERIFY(host.opened.isEmpty());
}

QTEST_MAIN(TestHouseBookPage)
#include "tst_housebookpage.moc"
