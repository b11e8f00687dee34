#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"
#include "CustomerFixture.h"

#include "customer/CustomerBookListWidget.h"
#include "customer/CustomerBookWidget.h"
#include "customer/SaleCustomer_AddWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookSet_SqlTable.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkProxy>
#include <QPixmap>
#include <QPushButton>

using standin::Reply;
using standin::StandinServer;
using namespace CustomerFixture;

// The customer book page: tabs in the order the base settings choose them,
// the fallback category, and the add button's right check.
class TestCustomerPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tabsFollowBaseSettings_data();
    void tabsFollowBaseSettings();
    void currentCategoryStaysWhenChosen();
    void addNeedsRightOrManager();
    void refreshIconAtItsOwnSize();
    void deadServerOpensTheStoredTabs();

private:
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
};

void TestCustomerPage::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

// The order matters: the server has to be started before its rootUrl() is handed to the API paths,
// and the databases opened before the sign-in and the settings table are used.
void TestCustomerPage::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    QVERIFY(m_server->start());
    initApiPaths(m_server->rootUrl());
    QVERIFY(openDatabases());
    signInAs(true, {});
    // Not used further; it is built for what its constructor does.
    HouseBookSet_SqlTable set;
    m_server->script(QStringLiteral("app/clientposts"), Reply::envelope(200, QJsonObject{{"total", 0}, {"data", QJsonArray()}}));
}

void TestCustomerPage::cleanup()
{
    // The server may already be gone after deadServerOpensTheStoredTabs(); resetting an empty
    // pointer does nothing. Both databases are closed before the temporary root is given up.
    m_server.reset();
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
}

void TestCustomerPage::tabsFollowBaseSettings_data()
{
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<QList<int>>("tabs");
    QTest::addColumn<int>("current");
    QTest::newRow("new house first") << QList<int>{3, 1} << QList<int>{3, 1} << 3;
    QTest::newRow("all four") << QList<int>{1, 2, 3, 4} << QList<int>{1, 2, 3, 4} << 1;
    // With nothing chosen no tab is shown, yet the current category falls back to 1 and its list
    // must still exist.
    QTest::newRow("none") << QList<int>{} << QList<int>{} << 1;
}

void TestCustomerPage::tabsFollowBaseSettings()
{
    QFETCH(QList<int>, chosen);
    storeCustomerSettings(chosen);
    CustomerBookWidget page;
    page.itemShow();
    QTEST(page.shownTabs(), "tabs");
    QTEST(page.currentCategory(), "current");
    QVERIFY(page.categoryList(page.currentCategory()));
    // The list's type is one less than its category: category 3 gives 2, category 1 gives 0.
    QCOMPARE(page.categoryList(page.currentCategory())->customerTypeValue(), page.currentCategory() - 1);
}

void TestCustomerPage::currentCategoryStaysWhenChosen()
{
    storeCustomerSettings({1, 2, 3});
    CustomerBookWidget page;
    page.setCurrentPage(2);   // the workbench's index before the settings arrived
    page.itemShow();
    QCOMPARE(page.currentCategory(), 2);
    // Category 2 is no longer among the chosen ones, so the page has to move to the first tab, 3.
    storeCustomerSettings({3, 1});
    page.itemShow();
    QCOMPARE(page.currentCategory(), 3);
    QCOMPARE(page.categoryList(3)->customerTypeValue(), 2);
    auto askedFor = [this](const QString &type) {
        for (const standin::Request &request : m_server->requestsTo(QStringLiteral("app/clientposts"))) {
            if (request.field(QStringLiteral("type")) == type)
                return true;
        }
        return false;
    };
    // Both lists ask, in whatever order their requests arrive.
    QTRY_VERIFY(askedFor(QStringLiteral("6")));
    // Type 4 belongs to category 2, opened first, and type 6 to category 3, opened after the
    // change.
    QTRY_VERIFY(askedFor(QStringLiteral("4")));
}

void TestCustomerPage::deadServerOpensTheStoredTabs()
{
    // The settings cannot be fetched: the tabs stored before are shown and
    // the first one's list opens, to tell its own failure (its alert is
    // answered, whenever it comes).
    storeCustomerSettings({3, 1});
    // The server goes before the page is built, so no request of the page can succeed. itemShow()
    // is not called: the list has to open by itself.
    m_server.reset();
    ScriptedAlerts alerts;
    CustomerBookWidget page;
    QTRY_VERIFY(page.categoryList(3));
    QCOMPARE(page.currentCategory(), 3);
    QCOMPARE(page.shownTabs(), (QList<int>{3, 1}));
}

void TestCustomerPage::addNeedsRightOrManager()
{
    signInAs(false, {});
    ScriptedAlerts alerts;
    CustomerBookWidget page;
    page.addCustomer();
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(alerts.shown.at(0)->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("您当前职位不支持录入新客源权限！"));
    // With the right the entry form opens, and no refusal.
    signInAs(false, {{16, -1, QString()}});
    // The page is the one built without the right, so the right has to be read at the press and
    // not when the page is made.
    page.addCustomer();
    auto entryForm = [] {
        for (QWidget *widget : QApplication::allWidgets()) {
            if (qobject_cast<SaleCustomer_AddWidget *>(widget))
                return true;
        }
        return false;
    };
    QTRY_VERIFY(entryForm());
    // Still the one box of the first, refused press.
    QCOMPARE(alerts.shown.size(), 1);
}

QTEST_MAIN(TestCustomerPage)
void TestCustomerPage::refreshIconAtItsOwnSize()
{
    // The refresh picture is a border image: any other button size stretches it.
    CustomerBookWidget page;
    page.resize(1200, 700);
    page.show();
    auto *refresh = page.findChild<QPushButton *>(QStringLiteral("refreshPushButton"));
    QVERIFY(refresh);
    QTRY_VERIFY(refresh->isVisible());
    // A picture that cannot be loaded has size 0 x 0, so a missing resource fails here too.
    QCOMPARE(refresh->size(), QPixmap(QStringLiteral(":/res/sx1.png")).size());
}

#include "tst_customerpage.moc"
