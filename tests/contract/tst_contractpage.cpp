#include "TestSupport.h"
#include "support/TestIds.h"
#include "RequestLog.h"
#include "../widgets/ScriptedAlerts.h"
#include "ContractListFixture.h"

#include "contract/AddContractWidget.h"
#include "contract/AddRentHouseContractWidget.h"
#include "contract/ContractApp.h"
#include "contract/ContractDetailStackWidget.h"
#include "contract/detail/ContractDetailWidget.h"
#include "contract/detail/RentContractDetailWidget.h"
#include "contract/ContractSetWidget.h"
#include "contract/list/ContractListWidget.h"
#include "contract/list/ContractManager.h"
#include "contract/settings/SaleContractSetWidget.h"
#include "widgets/search/HouseSearchView.h"
#include "widgets/tags/AddNewTagWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "apphost/ContractPager.h"
#include "apphost/NoticeDetails.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/CommonAddWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkProxy>
#include <QPixmap>
#include <QPushButton>

using standin::Reply;
using standin::Request;
using standin::StandinServer;
using namespace ContractListFixture;

// The contract page: tabs and their lists, the stored contract settings,
// the right to enter contracts, and the settings pop-up's success.
class TestContractPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tabsCreateListsOnce();
    void settingsStoredLocally();
    void addRefusedWithoutRight();
    void addOpensFormOfOpenTab();
    void settingsSuccessReloadsExistingLists();
    void savedTagsReachTheListSearch();
    void savedTagsReachTheListsSearch();
    void registeredAsApp15();
    void contractPromptOpensTheDetail_data();
    void contractPromptOpensTheDetail();
    void pagerPagesThroughTheGivenList();
    void openersTakeAContractPastAnInt_data();
    void openersTakeAContractPastAnInt();
    void refreshIconAtItsOwnSize();

private:
    // These three live for one test: init() builds them, and cleanup() resets them explicitly
    // because the databases have to be closed in between.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
};

void TestContractPage::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestContractPage::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    // The API paths are built from the server's root URL, so the server has to be running first. A
    // QVERIFY that fails in init() makes Qt Test skip the test function itself.
    QVERIFY(m_server->start());
    initApiPaths(m_server->rootUrl());
    QVERIFY(openDatabases());
    // This sign-in carries no list of rights. The tests about rights sign in again with false and
    // their own pairs before they build the page.
    signInAs(true, {});
    storeDictionaries();
    storeColumns(0, {37, 38});
    storeColumns(1, {37, 38});
    // With a total of 0 the lists finish loading without rows, so the tests can reason purely in
    // numbers of requests.
    const QJsonObject page{{"total", 0}, {"data", QJsonArray{}}};
    m_server->script(QStringLiteral("app/scontractposts"), Reply::envelope(200, page));
    m_server->script(QStringLiteral("app/scontractrentposts"), Reply::envelope(200, page));
    m_server->script(QStringLiteral("workcenter/allstaff"), Reply::envelope(200, staffReply()));
    // The sale settings carry a column choice and a tag, the rent settings a tag alone;
    // settingsStoredLocally() relies on that difference. The column choice travels as JSON text
    // inside the object, not as a nested array.
    const QJsonArray sale{QJsonObject{{"id", 37}, {"choose", true}, {"title", "合同编号"}}};
    m_server->script(QStringLiteral("app/scontractSetting"),
                     Reply::envelope(200, QJsonObject{{"showtype", compact(sale)}, {"tags", "学区"}}));
    m_server->script(QStringLiteral("app/scontractrentsetting"), Reply::envelope(200, QJsonObject{{"tags", "近地铁"}}));
}

void TestContractPage::cleanup()
{
    // The server goes before the databases are closed, and the root goes last, after everything
    // that was opened following its creation.
    m_server.reset();
    // A global outlives the test, so it is set to a fixed value here for the next one.
    requestTransferTimeoutMs = 30000;
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
}

// A tab's list is made when the tab is first opened and kept afterwards. Traced in requests:
// opening the page gives sale 1 and rent 0, the rent tab makes it 1 and 1, going back changes
// nothing, and refreshDeal() on the sale tab ends at 2 and 1.
void TestContractPage::tabsCreateListsOnce()
{
    ContractManager page;
    page.resize(1200, 700);
    page.show();
    QCOMPARE(page.currentKindValue(), 1);
    QCOMPARE(page.addButton()->text(), QStringLiteral("添加售房"));
    QVERIFY(page.saleListWidget());
    QVERIFY(!page.rentListWidget());
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 1);
    QVERIFY(m_server->requestsTo(QStringLiteral("app/scontractrentposts")).isEmpty());
    page.setCurrentPage(2);
    QCOMPARE(page.addButton()->text(), QStringLiteral("添加租房"));
    QVERIFY(page.rentListWidget());
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractrentposts")).size(), 1);
    ContractListWidget *sale = page.saleListWidget();
    page.setCurrentPage(1);
    QCOMPARE(page.saleListWidget(), sale);
    // An unwanted second request might come late, and a count that is still 1 would pass at once.
    // The traffic is therefore left to settle before the count is read.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 1);
    // The refresh reloads only the open tab.
    page.refreshDeal();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 2);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/scontractrentposts")).size(), 1);
}

// Building the page is enough to fetch both kinds of settings; it is not shown here.
void TestContractPage::settingsStoredLocally()
{
    ContractManager page;
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractrentsetting")).size(), 1);
    BaseMessage_SqlTable dictionary;
    // The server logs a request before its reply has been handled, so seeing the request is not
    // enough: the stored values are awaited separately.
    QTRY_VERIFY(!dictionary.readMessage().value("rentcontractset").toString().isEmpty());
    QTRY_VERIFY(!dictionary.readMessage().value("salecontractset").toString().isEmpty());
    const QVariantMap row = dictionary.readMessage();
    // The search text has no space after the colon, so it matches only JSON stored in compact
    // form.
    QVERIFY(row.value("salecontractshowsort").toString().contains("\"id\":37"));
    // A settings object without showtype stores an empty column choice.
    QCOMPARE(row.value("rentcontractshowsort").toString(), QString());
    QCOMPARE(QJsonDocument::fromJson(row.value("rentcontractset").toString().toUtf8()).object().value("tags").toString(),
             QStringLiteral("近地铁"));
    // The map passed in is empty, so the tags cannot come from an earlier call.
    QVariantMap cache;
    QCOMPARE(dictionary.getRentContractTags(cache), QStringList{QStringLiteral("近地铁")});
    // A reply that is no object leaves what is stored.
    page.deal_saleSet(QJsonValue(QJsonArray{}));
    QCOMPARE(dictionary.readMessage().value("salecontractshowsort"), row.value("salecontractshowsort"));
}

void TestContractPage::addRefusedWithoutRight()
{
    ScriptedAlerts alerts;
    // The rights are set before the page exists. Both pairs carry 0 and the add is refused, while
    // addOpensFormOfOpenTab() signs in with {21, 2} and gets the form.
    signInAs(false, {{22, 0}, {28, 0}});
    ContractManager page;
    page.addContract();
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(alerts.shown.at(0)->findChild<QLabel *>("contentLabel")->text(),
             QStringLiteral("您当前职位不支持录入新合同权限！"));
    // A refusal leaves the alert alone: neither the form nor an empty pop-up around it may have
    // been created.
    QVERIFY(!page.findChild<AddContractWidget *>());
    QVERIFY(!page.findChild<CommonAddWidget *>());
}

void TestContractPage::addOpensFormOfOpenTab()
{
    // Declared before the page and so destroyed after it, which keeps it in place while the page
    // is torn down.
    ScriptedAlerts alerts;
    signInAs(false, {{21, 2}});
    ContractManager page;
    page.addContract();
    auto *popup = page.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QVERIFY(popup->findChild<AddContractWidget *>());
    QCOMPARE(popup->size(), QSize(762, 662));
    popup->closeWidget();
    // The closed pop-up does not vanish at once. Without this wait the next findChild() could
    // return the sale pop-up instead of the rent one.
    QTRY_VERIFY(!page.findChild<CommonAddWidget *>());
    page.setCurrentPage(2);
    page.addContract();
    popup = page.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    auto *rent = popup->findChild<AddRentHouseContractWidget *>();
    QVERIFY(rent);
    // The rent tab's own first load has to be counted before the form reports success; otherwise
    // it could be mistaken for the reload expected below.
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractrentposts")).size(), 1);
    const int before = m_server->requestsTo(QStringLiteral("app/scontractrentposts")).size();
    // The signal is emitted by hand in place of a saved form. With false the page words its
    // message as an addition, closes the pop-up and reloads the rent list, from 1 request to 2.
    emit rent->addOrEditSuccess(false);
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(alerts.shown.at(0)->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("添加租房合同成功"));
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractrentposts")).size(), before + 1);
    QTRY_VERIFY(!page.findChild<CommonAddWidget *>());
    // The sale list stays at its first load, so a new rent contract reloads the rent list only.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 1);
}

void TestContractPage::settingsSuccessReloadsExistingLists()
{
    ScriptedAlerts alerts;
    ContractManager page;
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 1);
    page.contractSet();
    auto *popup = page.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QCOMPARE(popup->size(), QSize(750, 650));
    auto *settings = popup->findChild<ContractSetWidget *>();
    QVERIFY(settings);
    // Nothing is saved here; the signal alone has to bring the message, the reload and the closing
    // of the pop-up.
    emit settings->setSuccess();
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(alerts.shown.at(0)->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("合同设置成功！"));
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 2);
    // The rent tab was not opened, so there is no rent list to reload, and the success must not
    // cause one to be fetched.
    QVERIFY(m_server->requestsTo(QStringLiteral("app/scontractrentposts")).isEmpty());
    QTRY_VERIFY(!page.findChild<CommonAddWidget *>());
}

// A contract tag saved in the settings is offered by the search of the
// contract list at once, and by the stored settings the program reads it
// from, not only after the next sign-in.
void TestContractPage::savedTagsReachTheListSearch()
{
    ScriptedAlerts alerts;
    ContractManager page;
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 1);
    // The settings loaded at the start have to be stored before the save below, or their late
    // reply could put the old tags back.
    QTRY_VERIFY(!BaseMessage_SqlTable().readMessage().value("salecontractset").toString().isEmpty());
    // Gives the placeholder of the search item with id 68, whose text lists the tags, or an empty
    // string if there is no such item. The view is asked for on every call because a save may
    // rebuild it.
    const auto searchTags = [&page] {
        for (const QVariantMap &item : page.saleListWidget()->searchView()->searchItems()) {
            if (item.value(QStringLiteral("id")).toInt() == 68)
                return item.value(QStringLiteral("placeholder")).toString();
        }
        return QString();
    };
    page.contractSet();
    auto *settings = page.findChild<ContractSetWidget *>();
    QVERIFY(settings);
    SaleContractSetWidget *sale = settings->salePage();
    QVERIFY(sale);
    QTRY_COMPARE(sale->tags(), QStringList{QStringLiteral("学区")});
    // The new tag must be absent beforehand, or finding it at the end would prove nothing.
    QVERIFY(!searchTags().contains(QStringLiteral("满五唯一")));
    sale->addNewTags();
    auto *input = sale->findChild<AddNewTagWidget *>();
    QVERIFY(input);
    input->setText(QStringLiteral("满五唯一"));
    input->findChild<QPushButton *>(QStringLiteral("sureButton"))->click();
    QCOMPARE(sale->tags(), (QStringList{QStringLiteral("学区"), QStringLiteral("满五唯一")}));
    // The update reply carries no data, and app/scontractSetting still answers with the old tag
    // alone. A new tag found below therefore comes from what the program kept of its own save.
    m_server->script(QStringLiteral("app/scontractSettingUpdate"), Reply::envelope(200));
    sale->applyButton()->click();
    QVERIFY(alerts.waitForBox(0));
    // The second list request marks the point where the save has been dealt with; the stored tags
    // and the search are then checked without further waiting.
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 2);

    QVariantMap cache;
    QCOMPARE(BaseMessage_SqlTable().getSaleContractTags(cache),
             (QStringList{QStringLiteral("学区"), QStringLiteral("满五唯一")}));
    QVERIFY2(searchTags().contains(QStringLiteral("满五唯一")), qPrintable(searchTags()));
}

// A contract tag added in the settings is offered at once by the tag choice
// of the open list's search, which keeps no copy of the tags from before.
void TestContractPage::savedTagsReachTheListsSearch()
{
    ScriptedAlerts alerts;
    ContractManager page;
    // The same list object is used before and after the save, so the test also requires that the
    // save refreshes this list and does not replace it.
    ContractListWidget *list = page.saleListWidget();
    QVERIFY(list);
    const auto offered = [list] {
        for (const QVariantMap &item : list->searchView()->searchItems()) {
            if (item.value(QStringLiteral("id")).toInt() == 68)
                return item.value(QStringLiteral("placeholder")).toString();
        }
        return QString();
    };
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 1);
    // The settings the page loads once give the tags the list was made without.
    QTRY_VERIFY(offered().split(QLatin1Char(',')).contains(QStringLiteral("学区")));
    // A condition is set first so that the rebuilt search has something to drop. The list requests
    // then run 1 for the first load, 2 for this search and 3 for the reload after the save.
    SearchParamValue search;
    search.contractNumber = QStringLiteral("XS001");
    list->dealSearchParam(search);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 2);
    page.contractSet();
    auto *settings = page.findChild<ContractSetWidget *>();
    QVERIFY(settings);
    auto *sale = static_cast<ContractKindSetWidget *>(settings->salePage());
    QVERIFY(sale);
    QTRY_COMPARE(sale->tags(), QStringList{QStringLiteral("学区")});
    sale->addTagButton()->click();
    AddNewTagWidget *input = nullptr;
    // The input may appear only after the click has returned, so it is polled for. value(0) gives
    // a null pointer while the list is still empty, where at(0) would be out of range.
    QTRY_VERIFY((input = sale->findChildren<AddNewTagWidget *>().value(0)) != nullptr);
    input->setText(QStringLiteral("满五唯一"));
    input->findChild<QPushButton *>(QStringLiteral("sureButton"))->click();
    QCOMPARE(sale->tags().last(), QStringLiteral("满五唯一"));
    m_server->script(QStringLiteral("app/scontractSettingUpdate"), Reply::envelope(200));
    sale->applyButton()->click();
    QTRY_VERIFY(!page.findChild<CommonAddWidget *>());
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 3);
    // Splitting at the commas compares whole tags, so a longer tag that merely contains this text
    // would not pass.
    QVERIFY2(offered().split(QLatin1Char(',')).contains(QStringLiteral("满五唯一")), qPrintable(offered()));
    // The rebuilt search shows no condition, and the rows follow it.
    QVERIFY(list->searchPairs().isEmpty());
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).last().field(QStringLiteral("contractno")), QString());
    QCOMPARE(list->pageIndexValue(), 1);
}

void TestContractPage::registeredAsApp15()
{
    // Pages enough for the sale list to be left on its second.
    m_server->script(QStringLiteral("app/scontractposts"),
                     Reply::envelope(200, QJsonObject{{"total", 100}, {"data", QJsonArray{}}}));
    // The factory is looked up by app id, so registration has to come before the lookup.
    registerContractApp();
    const AppPageFactory factory = appPageFactory(APP_ContractManager);
    QVERIFY(factory.create);
    QWidget host;
    QWidget *page = factory.create(&host);
    auto *book = qobject_cast<ContractManager *>(page);
    QVERIFY(book);
    // An opener's index chooses the tab (1 sale, 2 rent) and asks for its
    // rows anew, so a contract made elsewhere is on it; the left bar's 0
    // keeps the tab last used.
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 1);
    applyAppIndex(APP_ContractManager, page, 2, 0);
    QCOMPARE(book->currentKindValue(), 2);
    QCOMPARE(page->findChild<QPushButton *>("addContactButton")->text(), QStringLiteral("添加租房"));
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractrentposts")).size(), 1);
    applyAppIndex(APP_ContractManager, page, 0, 0);
    QCOMPARE(book->currentKindValue(), 2);
    // The sale list left on its second page shows its first again: the
    // new contract stands there.
    ContractListWidget *sales = book->saleListWidget();
    // The page number is typed and then jumped to, as a user would do it; the request must carry
    // pageindex 2, which shows that the list really left its first page.
    sales->pageIndexEdit()->setText(QStringLiteral("2"));
    sales->jumpPage();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 2);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).last().field(QStringLiteral("pageindex")),
             QStringLiteral("2"));
    // Sale requests so far are 1 from creation and 2 from the jump. Opening with index 1 adds the
    // third, and it must ask for page 1 although the list stood on page 2.
    applyAppIndex(APP_ContractManager, page, 1, 0);
    QCOMPARE(book->currentKindValue(), 1);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 3);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).last().field(QStringLiteral("pageindex")),
             QStringLiteral("1"));
    // Neither index 0 nor the return to the sale tab may reload the rent list, which is known only
    // once late requests have had time to arrive.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/scontractrentposts")).size(), 1);
}

// Qt Test calls this first and runs the test of the same name once per row. Type 10 stands for a
// sale contract and 11 for a rent contract.
void TestContractPage::contractPromptOpensTheDetail_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("sale");
    QTest::newRow("sale contract") << 10 << true;
    QTest::newRow("rent contract") << 11 << false;
}

// A clicked contract prompt of the tray opens the contract's detail pager,
// which closes itself through closeWidget().
void TestContractPage::contractPromptOpensTheDetail()
{
    QFETCH(int, type);
    QFETCH(bool, sale);
    ScriptedAlerts alerts;
    registerContractApp();
    const NoticeDetailFactory factory = noticeDetailFactory(NoticeDetail::Contract);
    QVERIFY(factory);
    QWidget host;
    auto *pager = qobject_cast<ContractDetailStackWidget *>(factory(&host, idOf(41), type, 1));
    QVERIFY(pager);
    QCOMPARE(pager->currentContractId(), idOf(41));
    // Both casts are compared with the expected kind, so a detail page of the other kind fails,
    // and so does one of neither kind.
    QCOMPARE(qobject_cast<ContractDetailWidget *>(pager->detailPage()) != nullptr, sale);
    QCOMPARE(qobject_cast<RentContractDetailWidget *>(pager->detailPage()) != nullptr, !sale);
    // indexOfSignal() gives -1 if the name or the argument list differs, so this holds the exact
    // signature that a connection by name would need.
    QVERIFY(pager->metaObject()->indexOfSignal("closeWidget()") >= 0);
}

// Another family's opener hands the pager its list and row; the pager pages
// through that list.
void TestContractPage::pagerPagesThroughTheGivenList()
{
    ScriptedAlerts alerts;
    registerContractApp();
    const ContractPagerFactory factory = contractPagerFactory();
    QVERIFY(factory);
    QWidget host;
    int changed = 0;
    // The row counts from 0: row 1 of {7, 8, 9} is contract 8. The last argument is the callback
    // through which the opener learns of changes.
    auto *pager = qobject_cast<ContractDetailStackWidget *>(factory(&host, true, {idOf(7), idOf(8), idOf(9)}, 1, [&changed] { ++changed; }));
    QVERIFY(pager);
    // A contract changed in the pager reaches the opener.
    emit pager->refreshlist();
    QCOMPARE(changed, 1);
    QCOMPARE(pager->row(), 1);
    QCOMPARE(pager->currentContractId(), idOf(8));
    pager->nextPage();
    QCOMPARE(pager->currentContractId(), idOf(9));
    // lastPage() goes back one contract and does not jump to the end: two calls lead from 9 over 8
    // to 7.
    pager->lastPage();
    pager->lastPage();
    QCOMPARE(pager->currentContractId(), idOf(7));
}

void TestContractPage::openersTakeAContractPastAnInt_data()
{
    QTest::addColumn<bool>("tray");
    QTest::addColumn<bool>("sale");
    QTest::addColumn<QJsonValue>("id");
    // 3000000000 lies above 2147483647, the largest 32-bit signed int, yet a JSON double holds it
    // exactly. The four rows cover each opener and each contract kind with the id once as a number
    // and once as text.
    QTest::newRow("tray, sale, number") << true << true << QJsonValue(3000000000.0);
    QTest::newRow("tray, rent, text") << true << false << QJsonValue(QStringLiteral("3000000000"));
    QTest::newRow("pager, sale, text") << false << true << QJsonValue(QStringLiteral("3000000000"));
    QTest::newRow("pager, rent, number") << false << false << QJsonValue(3000000000.0);
}

// The tray's prompt and other families' pager open a contract past an int
// as itself and ask the server for that contract, never for another.
void TestContractPage::openersTakeAContractPastAnInt()
{
    QFETCH(bool, tray);
    QFETCH(bool, sale);
    QFETCH(QJsonValue, id);
    ScriptedAlerts alerts;
    registerContractApp();
    // Only requests made by the opened pager should be judged, so the log is emptied just before
    // it is created.
    m_server->clearLog();
    const RecordId contract = RecordId::of(id);
    QWidget host;
    // The tray is told the kind by type 10 or 11, the pager by a bool. The pager also gets
    // contract 7 as a neighbour and starts on row 1, so a request for 7 would mean that it loaded
    // the wrong row. Its change callback is left empty.
    QWidget *opened = tray ? noticeDetailFactory(NoticeDetail::Contract)(&host, contract, sale ? 10 : 11, 1)
                           : contractPagerFactory()(&host, sale, {idOf(7), contract}, 1, {});
    auto *pager = qobject_cast<ContractDetailStackWidget *>(opened);
    QVERIFY(pager);
    QCOMPARE(pager->currentContractId(), idOf(3000000000LL));
    const QString path = sale ? QStringLiteral("app/scontractdetails") : QStringLiteral("app/scontractrentdetails");
    QTRY_VERIFY(askedWith(*m_server, path, "id", QStringLiteral("3000000000")));
    // This is read once the right request has been logged, so the pager has already had its chance
    // to ask for the neighbour.
    QVERIFY(!askedWith(*m_server, path, "id", QStringLiteral("7")));
}

// The macro needs only the class declaration, so a test body may still follow it. The moc include
// stands at the end because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestContractPage)
void TestContractPage::refreshIconAtItsOwnSize()
{
    // The picture fills the button: the button is exactly the picture's size,
    // whatever height the bar has.
    ContractManager page;
    // The page is given a size and shown so that its layout runs; before that the button's size
    // would say nothing.
    page.resize(1200, 700);
    page.show();
    auto *refresh = page.findChild<QPushButton *>("refreshPushButton");
    QVERIFY(refresh);
    QTRY_VERIFY(refresh->isVisible());
    // The expected size is read from the picture itself, so replacing the picture with one of
    // another size needs no change here.
    QCOMPARE(refresh->size(), QPixmap(QStringLiteral(":/res/sx1.png")).size());
    // The bar has to be higher than the button; if they were equal, the test could not tell a
    // button of its own size from one stretched to the bar.
    QVERIFY(refresh->parentWidget()->height() > refresh->height());
}

#include "tst_contractpage.moc"
