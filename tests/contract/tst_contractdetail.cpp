/*
 * Runs the contract pager, the sale and rent detail pages and their tabs inside a Qt Test program
 * and checks the requests they send, the texts they show and the alerts they raise. Before a test,
 * init builds a new app root, request recorder, server and databases, and cleanup takes them down
 * in turn. The server's detail handler reads m_contracts when a request arrives, so a test changes
 * a record there and reloads the page to see the effect. A scripted reply goes ahead of that
 * handler until the scripts are cleared, which is how a failure is staged between two good loads.
 * Pages answer asynchronously: tests poll with the QTRY macros for what must happen, and let the
 * server settle before checking that something did not.
 */
#include "KeyboardKit.h"
#include "TestIds.h"
#include "widgets/popups/Tip.h"
#include "TestSupport.h"
#include "RequestLog.h"
#include "../widgets/ScriptedAlerts.h"
#include "ContractFixture.h"
#include "support/TestIds.h"

#include "contract/AddContractWidget.h"
#include "contract/AddRentHouseContractWidget.h"
#include "contract/ContractDetailStackWidget.h"
#include "contract/ContractStepHistoryWidget.h"
#include "contract/detail/ContractDetailWidget.h"
#include "contract/detail/ContractGetMoneyHistoryWidget.h"
#include "contract/detail/RentContractDetailWidget.h"
#include "contract/list/ContractEntryForm.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/certificates/EleContractCertificatePhotosWidget.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/listing/HouseBookDetailModifyHistoryWidget.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/controls/OmitLabel.h"

#include <QFontMetrics>
#include <QJsonArray>
#include <QLabel>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>

using standin::Reply;
using standin::Request;
using standin::StandinServer;
using namespace ContractFixture;

namespace {

// Gives the text an alert shows. A null box yields an empty string, so a comparison with the
// expected text fails instead of dereferencing null. A box that is not null must contain a QLabel
// named contentLabel.
QString contentOf(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

// The part of a style sheet that marks the tab in use. Tests look for it with contains, so its
// spacing and digits must match what the widgets set, character for character.
const char chosenLook[] = "color: rgb(12, 145, 235)";

} // namespace

// The contract detail pager and the sale and rent detail pages against a
// scripted server: paging and its warnings, what the page shows (escaped),
// the rights of every action, status marks, the number reveal by party
// position, the tab pages and replies of the wrong shape.
class TestContractDetail : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test knows these three slots by name: initTestCase runs once before the first test, init
    // and cleanup run round each test, and for a test with a data table round each of its rows.
    void initTestCase();
    void init();
    void cleanup();

    void pagerSingleIdWarnsBothWays();
    void pagerCarriesAnIdPastAnInt();
    void pagerStepsAndRelaysRow();
    void pagerFailedStepKeepsTheContractShown();
    // A slot ending in _data fills a table, and the slot of the same name without the ending runs
    // once per row, picking up its values with QFETCH by column name and type.
    void pagerKinds_data();
    void pagerKinds();
    void pagerRelaysRefreshAndClosesOnDelete();
    void pagerOpensInItsPopup();
    void detailOpensOnNoAct();
    void appointmentOpensInAField();
    void refusedFirstContractLeavesNoEmptyWindow_data();
    void refusedFirstContractLeavesNoEmptyWindow();

    void saleDetailShownAsTyped();
    void rentDetailSwapsDepositAndFacilities();
    void partiesEscapedAndLinkedByPosition_data();
    void partiesEscapedAndLinkedByPosition();
    void partiesSentAsTextAreShown_data();
    void partiesSentAsTextAreShown();
    void manyPartiesAreShownWhole();
    void partiesOfNoNumbersShowNoEmptyBrackets_data();
    void partiesOfNoNumbersShowNoEmptyBrackets();
    void stampAndMenuFollowStatus_data();
    void stampAndMenuFollowStatus();
    void stampAndTabsLeaveTextsClear();

    void rights_data();
    void rights();
    void deleteOnlyForManagers();
    void statusMarkStampsAndRefreshes();
    void statusMarkCancelledOrRefused();
    void editOpensTheFormAndReloads_data();
    void editOpensTheFormAndReloads();
    void editSendsIdsPastAnInt_data();
    void editSendsIdsPastAnInt();
    void revealByPosition_data();
    void revealByPosition();
    void houseLinkOpensTheListing();

    void tabsCreatedOnceAndRefreshed();
    void rentTabKindsOutOfRange();
    void closedContractHidesEntryButtons();

    void wrongShapedReplyKeepsPage();
    void detailNamingNoContractIsRefused_data();
    void detailNamingNoContractIsRefused();
    void refusedOrDeadServerKeepsPage();
    void failedReloadKeepsAContractOfTextId();
    void olderReplyNeverLandsUnderNewerContract();

private:
    // Counts the detail requests that reached the server, whether or not their replies were shown.
    // The default path is the one of sale contracts, so a test of a rent contract has to pass its
    // own path or it counts nothing.
    int detailLoads(const QString &path = QStringLiteral("app/scontractdetails")) const
    {
        return m_server->requestsTo(path).size();
    }
    void load(ContractDetailPage &page, int id);
    // Hands back either page through their common base, so one test body can run for both kinds.
    // The caller owns the page, and it has no parent widget.
    static std::unique_ptr<ContractDetailPage> detailPage(bool sale)
    {
        if (sale)
            return std::make_unique<ContractDetailWidget>();
        return std::make_unique<RentContractDetailWidget>();
    }

    std::unique_ptr<TempAppRoot> m_root;
    // Keeps the request layer's messages as texts in events. A refusal by the server shows up
    // there as "warning:" and its message, not among the alert boxes.
    std::unique_ptr<RecordingRequestUi> m_ui;
    // Tests may destroy it early to stage a lost network. After that the pointer is null and its
    // request log is gone.
    std::unique_ptr<StandinServer> m_server;
    // The detail records by contract id, as the server will send them. Keys are int, so a test
    // with a larger id has to bring its own handler or scripted reply.
    QHash<int, QJsonObject> m_contracts;
};

void TestContractDetail::initTestCase()
{
    // Requests go straight to the test's own server, whatever proxy the machine is set up with.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

// Sets up the state a test starts from. The server is running before its root URL is given to the
// API paths, and the databases are open and a user is signed in before a test builds its first
// page.
void TestContractDetail::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    QVERIFY(m_server->start());
    initApiPaths(m_server->rootUrl());
    QVERIFY(openDatabases());
    // The default user is no manager but holds rights 22 (edit) and 23 (mark the status) with
    // range 0, which covers contracts of other stores and signers. Tests about rights sign in
    // again with something narrower.
    signInAs(false, {{22, 0}, {23, 0}});
    // The three switches are the call service itself, number protection for sale contracts and
    // number protection for rent contracts. With all of them off, phone numbers are shown in plain
    // digits.
    setRinglet(false, false, false);
    m_contracts.clear();
    // Ten sale contracts, 11 to 20, and one rent contract, 31. An id outside these is refused by
    // the handler below, which is what a test uses when it asks for 99.
    for (int id : {11, 12, 13, 14, 15, 16, 17, 18, 19, 20})
        m_contracts.insert(id, saleContract(id));
    m_contracts.insert(31, rentContract(31));
    // Looks the record up at the time of the request, so a later change to m_contracts shows at
    // the next load without setting a new handler. An id that is not a number becomes 0, is not
    // found and is refused like an unknown one.
    const auto detail = [this](const Request &request) {
        const int id = request.field(QStringLiteral("id")).toInt();
        if (!m_contracts.contains(id))
            return Reply::envelope(405, QJsonValue(), QStringLiteral("合同不存在"));
        return Reply::envelope(200, m_contracts.value(id));
    };
    // Both detail paths share one handler: the record stored under the id decides what is sent,
    // not the path that was asked.
    m_server->setHandler(QStringLiteral("app/scontractdetails"), detail);
    m_server->setHandler(QStringLiteral("app/scontractrentdetails"), detail);
    // The receipts, photos and step tabs get well-formed empty lists here, so opening one of them
    // does not raise an alert for a badly shaped reply.
    m_server->script(QStringLiteral("app/scontractfinanceposts"),
                     Reply::envelope(200, QJsonObject{{"clientj", QJsonArray{}}, {"clienty", QJsonArray{}}}));
    m_server->script(QStringLiteral("itcontract/contractpictureposts"), Reply::envelope(200, QJsonArray{}));
    m_server->script(QStringLiteral("app/scontractstepposts"), Reply::envelope(200, QJsonArray{}));
    // Follow-ups, their tags and the change history: empty lists.
    m_server->setFallbackHandler([](const Request &) { return Reply::envelope(200, QJsonValue()); });
}

// Undoes init and the global settings a test may have changed. The databases are closed before the
// app root goes, which was made first and is dropped last.
void TestContractDetail::cleanup()
{
    // The factory is global, and the one set by the listing test holds a reference to a local
    // variable of that test. Left in place, it would be called in a later test with that variable
    // gone.
    setHouseDetailFactory({});
    m_server.reset();
    requestTransferTimeoutMs = 30000;
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
}

// Asks for a contract and waits until its record is on the page. If the page already shows that
// id, the old record meets the condition at once, so a test that reloads the same contract must
// also wait for something that changed.
void TestContractDetail::load(ContractDetailPage &page, int id)
{
    page.showContract(idOf(id));
    QTRY_COMPARE(page.detail().value(QStringLiteral("id")).toInt(), id);
}

// ----- The pager -----

// A contract id past what an int holds is asked for, shown and stepped from
// with every digit: cut to an int it asked for another contract.
void TestContractDetail::pagerCarriesAnIdPastAnInt()
{
    // An int ends at 2147483647. Cut to 32 bits, 3000000001 would turn into 3000000001 -
    // 4294967296 = -1294967295.
    constexpr qint64 big = 3000000001;
    // Replaces the handler from init, which reads the id with toInt and would refuse this one.
    m_server->setHandler(QStringLiteral("app/scontractdetails"), [this](const Request &request) {
        const qint64 id = request.field(QStringLiteral("id")).toLongLong();
        // The map has no key this large, so the large id borrows record 11. Other ids are looked
        // up as they are, and a missing one gives an empty object, refused below.
        QJsonObject record = m_contracts.value(id == big ? 11 : int(id));
        if (record.isEmpty())
            return Reply::envelope(405, QJsonValue(), QStringLiteral("合同不存在"));
        // The borrowed record would still name contract 11. The page must get back the id it asked
        // for, as a number with all its digits.
        record.insert(QStringLiteral("id"), id);
        return Reply::envelope(200, record);
    });
    ScriptedAlerts alerts;
    ContractDetailStackWidget pager(nullptr, true, 1);
    pager.loadContractIds(0, idsOf({big, 12}));
    QTRY_COMPARE(pager.detailPage()->detail().value(QStringLiteral("id")).toLongLong(), big);
    QCOMPARE(pager.detailPage()->contractIdValue(), idOf(big));
    // Compared as the text that was sent, so a rounded, negative or exponent form of the number
    // would show.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/scontractdetails")).first().field("id"),
             QStringLiteral("3000000001"));
    QCOMPARE(pager.currentContractId(), idOf(big));
    // Stepping away from the large id must find its row in the list again and go on to 12, an id
    // of ordinary size.
    pager.nextPage();
    QTRY_COMPARE(pager.detailPage()->detail().value(QStringLiteral("id")).toLongLong(), qint64(12));
    QCOMPARE(pager.currentContractId(), idOf(12));
    QCOMPARE(pager.detailPage()->contractIdValue(), idOf(12));
    QVERIFY(alerts.shown.isEmpty());
}

void TestContractDetail::pagerSingleIdWarnsBothWays()
{
    // Collects the alert boxes as they appear. waitForBox takes a running index, so box 0 is the
    // first alert of this test and box 1 the second.
    ScriptedAlerts alerts;
    ContractDetailStackWidget pager(nullptr, true, 1);
    pager.loadContractIds(0, idsOf({11}));
    QTRY_COMPARE(detailLoads(), 1);
    // In this pager "last" means the row before, not the end of the list. With one id, row 0 is
    // both the top and the bottom, so both directions warn.
    pager.lastPage();
    QCOMPARE(contentOf(alerts.waitForBox(0)), QStringLiteral("已经是当前页的最上一条房源了！"));
    // The forward step is asked for by the detail page's own signal, which tests the connection
    // from page to pager along with the warning.
    emit pager.detailPage()->nextPageClick();
    QCOMPARE(contentOf(alerts.waitForBox(1)), QStringLiteral("当前页已经是最后一条！"));
    // A count that must not grow is read after the server has settled. Read straight away, it
    // would miss a request still on its way.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(detailLoads(), 1);
    QCOMPARE(pager.row(), 0);
}

void TestContractDetail::pagerStepsAndRelaysRow()
{
    const RecordIds ids = idsOf({11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    ContractDetailStackWidget pager(nullptr, true, 1);
    QSignalSpy rows(&pager, &ContractDetailStackWidget::rowChange);
    pager.loadContractIds(3, ids);
    // The first load reports its row at once, before any reply: the signal is taken here without
    // waiting. Steps behave differently and report theirs once the contract is shown.
    QCOMPARE(rows.takeFirst().at(0).toInt(), 3);
    // Row 3 of a list that starts at 11 is contract 14. The step forward goes to row 4 and
    // contract 15, the step back to row 3 and 14 again.
    QTRY_COMPARE(pager.detailPage()->detail().value("id").toInt(), 14);
    // A step's row is relayed when its contract is shown.
    pager.findChild<QPushButton *>("nextPushButton")->click();
    QTRY_COMPARE(pager.detailPage()->detail().value("id").toInt(), 15);
    QCOMPARE(rows.takeFirst().at(0).toInt(), 4);
    QCOMPARE(pager.currentContractId(), idOf(15));
    // One step makes exactly one request for the new contract.
    QCOMPARE(sentWith(*m_server, "app/scontractdetails", "id", "15"), 1);
    pager.findChild<QPushButton *>("lastPushButton")->click();
    QTRY_COMPARE(pager.detailPage()->detail().value("id").toInt(), 14);
    QCOMPARE(rows.takeFirst().at(0).toInt(), 3);
    // A row outside the list loads nothing and emits nothing.
    const int loads = detailLoads();
    // The list has ten ids, so valid rows are 0 to 9. Row 10 is the first one past the end and -1
    // the first before the start.
    pager.loadContractIds(10, ids);
    pager.loadContractIds(-1, ids);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(rows.count(), 0);
    QCOMPARE(detailLoads(), loads);
}

// A step whose contract did not come moved the row, the id and the photos
// along: the list marked another row, and the next step skipped one.
void TestContractDetail::pagerFailedStepKeepsTheContractShown()
{
    ScriptedAlerts alerts;
    const RecordIds ids = idsOf({11, 12, 13, 14});
    ContractDetailStackWidget pager(nullptr, true, 1);
    QSignalSpy rows(&pager, &ContractDetailStackWidget::rowChange);
    pager.loadContractIds(0, ids);
    QTRY_COMPARE(pager.detailPage()->detail().value("id").toInt(), 11);
    pager.nextPage();
    QTRY_COMPARE(pager.detailPage()->detail().value("id").toInt(), 12);
    // Drops the rows reported by the first load and the good step, so that the count below sees
    // the failed step alone.
    rows.clear();

    const int loads = detailLoads();
    // From here the detail path answers with a bare status 500, ahead of the handler. The handler
    // stays set and takes over again when the scripts are cleared.
    m_server->script("app/scontractdetails", Reply::raw(500, "down"));
    pager.nextPage();
    // First the request has to arrive, then the alert has to appear. Once the alert is there, the
    // page has dealt with the failure and its state can be checked.
    QTRY_COMPARE(detailLoads(), loads + 1);
    QVERIFY(alerts.waitForBox(0));
    m_server->clearScripts();
    // The pager must still stand at row 1 with contract 12, and the page must name the same id.
    // Row, id and page are checked together because they could drift apart.
    QCOMPARE(pager.row(), 1);
    QCOMPARE(pager.currentContractId(), idOf(12));
    QCOMPARE(pager.detailPage()->contractIdValue(), idOf(12));
    QCOMPARE(rows.count(), 0);

    // The next step counts from the contract on view.
    pager.nextPage();
    // Had the failed step left the row at 2, this one would go to row 3 and show contract 14.
    QTRY_COMPARE(pager.detailPage()->detail().value("id").toInt(), 13);
    QCOMPARE(pager.row(), 2);
    QCOMPARE(rows.takeFirst().at(0).toInt(), 2);
}

void TestContractDetail::pagerKinds_data()
{
    QTest::addColumn<bool>("sale");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("detailPath");
    QTest::addColumn<QString>("pageClass");
    QTest::addColumn<QString>("addtype");
    // The last column is the addtype sent with the photo request: 1 for a sale contract, 2 for a
    // rent contract.
    QTest::newRow("sale") << true << 12 << "app/scontractdetails" << "ContractDetailWidget" << "1";
    QTest::newRow("rent") << false << 31 << "app/scontractrentdetails" << "RentContractDetailWidget" << "2";
}

void TestContractDetail::pagerKinds()
{
    QFETCH(bool, sale);
    QFETCH(int, id);
    QFETCH(QString, detailPath);
    QFETCH(QString, pageClass);
    QFETCH(QString, addtype);
    // init holds one rent contract, and the step at the end of this test needs a second one.
    m_contracts.insert(32, rentContract(32));
    ContractDetailStackWidget pager(nullptr, sale, 1);
    pager.loadContractIds(0, idsOf({id, sale ? 13 : 32}));
    QCOMPARE(QString::fromLatin1(pager.detailPage()->metaObject()->className()), pageClass);
    QTRY_COMPARE(detailLoads(detailPath), 1);
    // The photos page is made when its tab is first chosen. Until then it does not exist and the
    // pager asks for no pictures.
    QVERIFY(!pager.photosPage());
    QVERIFY(m_server->requestsTo("itcontract/contractpictureposts").isEmpty());

    auto *photosTab = pager.findChild<QPushButton *>("pushButton_2");
    auto *detailTab = pager.findChild<QPushButton *>("pushButton_1");
    QVERIFY(detailTab->styleSheet().contains(QLatin1String(chosenLook)));
    photosTab->click();
    QVERIFY(photosTab->styleSheet().contains(QLatin1String(chosenLook)));
    // The chosen look must keep the font family in the style sheet, not replace the whole sheet
    // with a colour.
    QVERIFY(photosTab->styleSheet().contains(QStringLiteral("微软雅黑")));
    QVERIFY(!detailTab->styleSheet().contains(QLatin1String(chosenLook)));
    QTRY_COMPARE(m_server->requestsTo("itcontract/contractpictureposts").size(), 1);
    // The full list of fields is compared, so a field too many, one missing or a changed order
    // fails as well as a wrong value.
    QCOMPARE(sentFields(m_server->requestsTo("itcontract/contractpictureposts").first()),
             (QStringList{QStringLiteral("contractid=%1").arg(id), "addtype=" + addtype}));
    // Switching tabs reloads nothing.
    detailTab->click();
    photosTab->click();
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo("itcontract/contractpictureposts").size(), 1);
    QCOMPARE(detailLoads(detailPath), 1);
    // Stepping reloads both.
    pager.nextPage();
    // Once the photos page exists, a step has to load the new contract's pictures along with its
    // details, although the tab was opened for the previous contract.
    QTRY_COMPARE(m_server->requestsTo("itcontract/contractpictureposts").size(), 2);
    QTRY_COMPARE(detailLoads(detailPath), 2);
}

void TestContractDetail::pagerRelaysRefreshAndClosesOnDelete()
{
    // No contract is loaded here. The page's signals are emitted by hand, so what is tested is the
    // wiring: a refresh is passed on and leaves the window open, a deletion asks for it to be
    // closed.
    ContractDetailStackWidget pager(nullptr, true, 1);
    QSignalSpy refresh(&pager, &ContractDetailStackWidget::refreshlist);
    QSignalSpy close(&pager, &ContractDetailStackWidget::closeWidget);
    emit pager.detailPage()->refreshlist();
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(close.count(), 0);
    emit pager.detailPage()->contractDeleted();
    QCOMPARE(close.count(), 1);
    // The close button leads to the same signal as a deletion, so whoever holds the pager has one
    // signal to listen to.
    pager.findChild<QPushButton *>("pushButton_close")->click();
    QCOMPARE(close.count(), 2);
}

void TestContractDetail::pagerOpensInItsPopup()
{
    // A shown host window is needed because the keyboard checks below depend on visible widgets
    // and real focus.
    QWidget host;
    host.resize(1200, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Takes the ids before the row, the other way round from loadContractIds. The pointers to the
    // pager and its pop-up are guarded ones, as closing destroys both and the test checks for that
    // at the end.
    QPointer<ContractDetailStackWidget> pager = ContractDetailStackWidget::openInPopup(&host, false, idsOf({31}), 0);
    QVERIFY(pager);
    QPointer<CommonAddWidget> popup = host.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QCOMPARE(popup->size(), QSize(862, 650));
    QVERIFY(popup->isAncestorOf(pager));
    QTRY_COMPARE(pager->detailPage()->detail().value("id").toInt(), 31);
    QCoreApplication::processEvents();
    // The detail, its tabs, its link to the listing, its actions and its
    // paging are reached by Tab (where the keyboard opens is another test's:
    // here a notice took it first).
    // What this fixture leaves unanswered is told in a notice in the page;
    // Escape closes it, as a user does.
    for (Tip *notice : host.findChildren<Tip *>()) {
        if (notice->isVisible()) {
            // A key press goes to the widget that has the focus. Escape is sent after the notice
            // has taken the keyboard, otherwise it could reach the pop-up behind it.
            QTRY_VERIFY(notice->isActiveWindow() || notice->hasFocus() || notice->isAncestorOf(QApplication::focusWidget()));
            QVERIFY(keyboard::press(Qt::Key_Escape));
            QTRY_VERIFY(!notice->isVisible());
        }
    }
    // What the detail's pages load has come.
    QVERIFY(testwaits::settle(m_server.get()));
    KEYBOARD_VERIFY(keyboard::pageFaults(popup));
    pager->findChild<QPushButton *>("pushButton_close")->click();
    // The pop-up disappears some time after the click, so it is polled for. The pager lives inside
    // it and must be gone with it.
    QTRY_VERIFY(!popup);
    QVERIFY(!pager);
}

// A manager's sale contract opens on its page, not on 操作: one Space there
// would offer 修改, 解除, 作废, 完成 and 删除 at once.
void TestContractDetail::detailOpensOnNoAct()
{
    // Signing in as a manager puts 删除 into the menu, which makes it the menu with the most to lose
    // from a stray key.
    signInAs(true, {});
    QWidget host;
    host.resize(1200, 800);
    host.show();
    // Waits for an active window, not just a visible one: without activation no widget has the
    // keyboard and the focus checks would say nothing.
    QVERIFY(QTest::qWaitForWindowActive(&host));
    QPointer<ContractDetailStackWidget> pager = ContractDetailStackWidget::openInPopup(&host, true, idsOf({12}), 0);
    QVERIFY(pager);
    QPointer<CommonAddWidget> popup = host.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QTRY_COMPARE(pager->detailPage()->detail().value("id").toInt(), 12);
    QVERIFY(testwaits::settle(m_server.get()));
    // What this fixture leaves unanswered is told in a notice in the page,
    // closed as a user does; the keyboard goes back where the pop-up put it.
    for (Tip *notice : host.findChildren<Tip *>()) {
        if (notice->isVisible()) {
            QTRY_VERIFY(notice->isActiveWindow() || notice->hasFocus() || notice->isAncestorOf(QApplication::focusWidget()));
            QVERIFY(keyboard::press(Qt::Key_Escape));
            QTRY_VERIFY(!notice->isVisible());
        }
    }
    // After the notices are closed, the focus has to return into the pop-up before its place is
    // judged.
    QTRY_VERIFY(keyboard::hasKeyboard(popup));
    auto *menu = pager->findChild<CustomComboBox *>("comboBox_modify");
    // Makes sure the menu is there, visible and offers 删除. If it were hidden, the next check would
    // pass without proving anything.
    QVERIFY(menu && menu->isVisible() && menu->allItemTexts().contains(QStringLiteral("删除")));
    // On failure the message tells where the keyboard was.
    QVERIFY2(QApplication::focusWidget() != menu, qPrintable(keyboard::keyboardPlace()));
    KEYBOARD_VERIFY(keyboard::openingStopFaults(popup));
    popup->closeWidget();
}

// 预约办理 opens in a field, also once the addresses have come and made their
// box a caption box: never on 地址库>, which the next Space would open.
void TestContractDetail::appointmentOpensInAField()
{
    m_server->script(QStringLiteral("app/scontractaddress"),
                     Reply::envelope(200, QJsonArray{QJsonObject{{"id", 1}, {"name", QStringLiteral("一号大厅")}}}));
    // The addresses come once the form has shown and taken the keyboard.
    m_server->holdAnswers(QStringLiteral("app/scontractaddress"));
    // The answer is held until releaseAnswers, which fixes the order: the form opens and takes the
    // keyboard first, and the addresses arrive and change the box afterwards.
    QWidget host;
    host.resize(1200, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // The host is the parent and deletes the widget when it goes out of scope.
    auto *steps = new ContractStepHistoryWidget(&host);
    steps->show();
    steps->addAppoint(QStringLiteral("过户"));
    QPointer<CommonAddWidget> popup = host.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    auto *address = popup->findChild<CustomComboBox *>(QStringLiteral("comboBox_address"));
    QVERIFY(address);
    QTRY_VERIFY(keyboard::hasKeyboard(popup));
    // Releasing makes sense once the request has reached the server, so the test waits for it in
    // the log.
    QTRY_VERIFY(!m_server->requestsTo(QStringLiteral("app/scontractaddress")).isEmpty());
    m_server->releaseAnswers(QStringLiteral("app/scontractaddress"));
    // The one address showing in the box proves that the released reply has been worked in. The
    // focus is checked after that.
    QTRY_COMPARE(address->currentText(), QStringLiteral("一号大厅"));
    QVERIFY(testwaits::settle(m_server.get()));
    QTRY_VERIFY(keyboard::hasKeyboard(popup));
    QCoreApplication::processEvents();
    KEYBOARD_VERIFY(keyboard::popupFaults(popup));
    popup->closeWidget();
}

// A contract the user may not see (or that does not come) is refused in the
// program's alert and its window closes; nothing empty stays behind.
void TestContractDetail::refusedFirstContractLeavesNoEmptyWindow_data()
{
    // The kind picks one of three replies by position, and told is a text the alert must contain.
    // For the refusal told is empty and the alert's text is not looked at.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("told");
    // The refusal itself is told by the program's request alert.
    QTest::newRow("refused") << 0 << QString();
    QTest::newRow("server down") << 1 << QStringLiteral("500");
    QTest::newRow("wrong shape") << 2 << QStringLiteral("获取合同内容失败，请稍后再试！");
}

void TestContractDetail::refusedFirstContractLeavesNoEmptyWindow()
{
    QFETCH(int, kind);
    QFETCH(QString, told);
    ScriptedAlerts alerts;
    // The order must match the kinds in the table: 0 is an envelope with code 405, 1 a bare status
    // 500, 2 a good envelope holding an array where a contract is expected.
    const Reply replies[3] = {Reply::envelope(405, QJsonValue(), QStringLiteral("您没有查看该合同的权限")),
                              Reply::raw(500, "down"), Reply::envelope(200, QJsonArray{1})};
    m_server->script("app/scontractdetails", replies[kind]);
    QWidget host;
    QPointer<ContractDetailStackWidget> pager = ContractDetailStackWidget::openInPopup(&host, true, idsOf({11}), 0);
    QPointer<CommonAddWidget> popup = host.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    // Nobody clicks anything here: the pop-up has to close by itself when its first contract does
    // not come.
    QTRY_VERIFY(!popup);
    if (!told.isEmpty()) {
        AlertWidget *box = alerts.waitForBox(0);
        QVERIFY(box);
        QVERIFY2(ScriptedAlerts::textOf(box).contains(told), qPrintable(ScriptedAlerts::textOf(box)));
    }
    m_server->clearScripts();
}

// ----- What the pages show -----

void TestContractDetail::saleDetailShownAsTyped()
{
    ContractDetailWidget page;
    load(page, 12);
    QCOMPARE(page.findChild<QLabel *>("label_name")->text(), QStringLiteral("王<b>x</b>"));
    // The name holds a <b> tag. As plain text it is shown letter by letter, while a label left to
    // guess the format could render it as markup.
    QCOMPARE(page.findChild<QLabel *>("label_name")->textFormat(), Qt::PlainText);
    QCOMPARE(page.findChild<QLabel *>("label_signDate")->text(), QStringLiteral("签约日期：2026-03-02"));
    // Reads a numbered field of this page by its object name. Sale and rent pages number their
    // fields differently, so the rent test states its own numbers.
    const auto field = [&](int n) { return page.findChild<OmitLabel *>(QStringLiteral("contentLabel_%1").arg(n))->fullText(); };
    QCOMPARE(field(1), QStringLiteral("合同编号：HT-12"));
    QCOMPARE(field(4), QStringLiteral("产证面积：89.5㎡"));
    // The address contains "%1". If it were put into a caption and another arg call followed, that
    // call would replace the "%1" inside the address.
    QCOMPARE(field(6), QStringLiteral("产证地址：翠湖苑<b>x</b> %1 & = + % #"));
    QCOMPARE(field(7), QStringLiteral("成交价格：120万"));
    QCOMPARE(field(12), QStringLiteral("贷款服务费：3000元"));
    QCOMPARE(field(16), QStringLiteral("产权证号：皖2010-001"));
    QCOMPARE(page.findChild<OmitLabel *>("contentLabel_house")->fullText(), QStringLiteral("翠湖苑 3室2厅 <i>89㎡</i>"));
    QStringList tags;
    for (QLabel *tag : page.tags()) {
        QCOMPARE(tag->textFormat(), Qt::PlainText);
        tags << tag->text();
    }
    // Each tag's text has one blank on either side, which belongs to the label's text.
    QCOMPARE(tags, (QStringList{" 学区 ", " 满五 "}));
    // One row of tags makes the area 30 high, and two rows, as with the seven tags below, make it
    // 55.
    QCOMPARE(page.findChild<QWidget *>("widget_tag")->minimumHeight(), 30);
    // Seven tags take two rows; an empty text none.
    m_contracts[12].insert("tags", "a,b,c,d,e,f,g");
    load(page, 12);
    QTRY_COMPARE(page.tags().size(), 7);
    QCOMPARE(page.findChild<QWidget *>("widget_tag")->minimumHeight(), 55);
    m_contracts[12].insert("tags", "");
    // A contract number sent as null must leave the caption alone, with nothing after it.
    m_contracts[12].insert("contractno", QJsonValue());
    page.downloadDetail();
    // The id is the same before and after this reload, so the vanished tags are what tells that
    // the new record is shown.
    QTRY_VERIFY(page.tags().isEmpty());
    QCOMPARE(field(1), QStringLiteral("合同编号："));
}

void TestContractDetail::rentDetailSwapsDepositAndFacilities()
{
    RentContractDetailWidget page;
    load(page, 31);
    const auto field = [&](int n) { return page.findChild<OmitLabel *>(QStringLiteral("contentLabel_%1").arg(n))->fullText(); };
    // On this page field 5 is the rent and field 6 the deposit, while the sale page has the
    // property's address in field 6.
    QCOMPARE(field(5), QStringLiteral("月租：2500元/月"));
    QCOMPARE(field(6), QStringLiteral("押金：5000元"));
    QCOMPARE(field(8), QStringLiteral("配套：空调,冰箱"));
    QCOMPARE(field(9), QStringLiteral("合同到期：2027-03-01"));
    // The rent page has no tenth field and, below, no step history button. Its tabs are therefore
    // numbered without that step.
    QVERIFY(!page.findChild<OmitLabel *>("contentLabel_10"));
    QVERIFY(page.findChild<QLabel *>("label_photo"));
    QVERIFY(!page.findChild<QPushButton *>("btn_stepHistory"));
    QCOMPARE(page.findChild<QLabel *>("label_partyB")->text(), QStringLiteral("乙方(客户)："));
}

void TestContractDetail::partiesEscapedAndLinkedByPosition_data()
{
    QTest::addColumn<bool>("sale");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("rentOnly");
    // Whether a link takes the place of the number. This needs the call service open and
    // protection set for the kind of contract shown; each of the rows with false lacks one of the
    // two.
    QTest::addColumn<bool>("reveal");
    QTest::newRow("sale, numbers protected") << true << true << false << true;
    QTest::newRow("sale, call service closed") << true << false << false << false;
    QTest::newRow("sale, protection for rent only") << true << true << true << false;
    QTest::newRow("rent, protection for sale only") << false << true << false << false;
    QTest::newRow("rent, protected") << false << true << true << true;
}

void TestContractDetail::partiesEscapedAndLinkedByPosition()
{
    QFETCH(bool, sale);
    QFETCH(bool, open);
    QFETCH(bool, rentOnly);
    QFETCH(bool, reveal);
    // For the row "protection for rent only" this sets the service open, sale off and rent on, so
    // a sale contract still shows its numbers.
    setRinglet(open, !rentOnly, rentOnly);
    QJsonObject contract = sale ? saleContract(12) : rentContract(31);
    // Gives the rent contract the sellers of the sale contract, so that one expected text can
    // serve both pages.
    contract.insert("sellerinfo", saleContract(12).value("sellerinfo"));
    m_contracts.insert(sale ? 12 : 31, contract);
    const std::unique_ptr<ContractDetailPage> page = detailPage(sale);
    load(*page, sale ? 12 : 31);
    const QString partyA = page->findChild<QLabel *>("label_partyA")->text();
    QCOMPARE(page->findChild<QLabel *>("label_9")->text(), sale ? QStringLiteral("买卖双方：") : QStringLiteral("租赁双方："));
    // The sale page puts a blank between the closing bracket and the link, the rent page does not.
    const QString blank = sale ? QStringLiteral(" ") : QString();
    if (reveal) {
        // The links carry a position, A0 and A1, not a phone number. The first ID number itself
        // contains "%1", so arg could not fill in the blank: replace is used on "）%1<a", which
        // matches the two places before a link and leaves the "%1" of the ID number alone.
        QCOMPARE(partyA, QStringLiteral("甲方(房主)：张&lt;b&gt;x&lt;/b&gt;（34010119800101%1）%1<a href=\"A0\" style=\"color:rgb(80, "
                                        "80, 80);\">点击获取号码</a>; 李%1（340101198202020022）%1<a href=\"A1\" "
                                        "style=\"color:rgb(80, 80, 80);\">点击获取号码</a>;")
                             .replace(QStringLiteral("）%1<a"), QStringLiteral("）") + blank + QStringLiteral("<a")));
        // 5678 ends the first seller's phone number. It may appear nowhere in the label's markup,
        // not even inside a link.
        QVERIFY(!partyA.contains(QStringLiteral("5678")));
    } else {
        // Without protection the brackets hold phone and ID number joined by a hyphen, and there
        // is no link. The name is escaped in both cases.
        QCOMPARE(partyA, QStringLiteral("甲方(房主)：张&lt;b&gt;x&lt;/b&gt;（139 1234 5678-34010119800101%1）; "
                                        "李%1（13600001111-340101198202020022）"));
    }
}

void TestContractDetail::partiesSentAsTextAreShown_data()
{
    QTest::addColumn<bool>("empty");   // the parties an empty text, else their list as JSON text
    QTest::newRow("list as JSON text") << false;
    QTest::newRow("empty text") << true;
}

// Parties that come as the JSON text of their list, or as an empty text for
// none, are the parties of the contract: it is shown with them, or with its
// captions alone, and is not refused as a wrong answer.
void TestContractDetail::partiesSentAsTextAreShown()
{
    QFETCH(bool, empty);
    ScriptedAlerts alerts;
    QJsonObject contract = saleContract(12);
    // The label's text for parties sent as a proper array, taken from a page that is gone again
    // before the contract is changed. The text form has to give exactly the same.
    const QString asArray = [&] {
        ContractDetailWidget page;
        load(page, 12);
        return page.findChild<QLabel *>("label_partyA")->text();
    }();
    for (const char *side : {"sellerinfo", "buyerinfo"}) {
        const QJsonArray parties = contract.value(QLatin1String(side)).toArray();
        // Either an empty text or the compact JSON of the same array, sent as one string in place
        // of the list.
        contract.insert(QLatin1String(side),
                        empty ? QString() : QString::fromUtf8(QJsonDocument(parties).toJson(QJsonDocument::Compact)));
    }
    m_contracts.insert(12, contract);
    ContractDetailWidget page;
    load(page, 12);
    const QString partyA = page.findChild<QLabel *>("label_partyA")->text();
    const QString partyB = page.findChild<QLabel *>("label_partyB")->text();
    if (empty) {
        // With no parties the caption stands alone, without brackets, links or separators.
        QCOMPARE(partyA, QStringLiteral("甲方(房主)："));
        QCOMPARE(partyB, QStringLiteral("乙方(客户)："));
    } else {
        QCOMPARE(partyA, asArray);
        QVERIFY(partyB.size() > QStringLiteral("乙方(客户)：").size());
    }
    // A reply of the wrong shape would have raised an alert, so none means that the text form was
    // accepted.
    QCOMPARE(alerts.shown.size(), 0);
}

// A contract of many owners is shown with every one of them: the parties
// are edited whole, so none may be left out, and their number is no failure.
void TestContractDetail::manyPartiesAreShownWhole()
{
    ScriptedAlerts alerts;
    QJsonObject contract = saleContract(12);
    QJsonArray sellers;
    // The 号 after the number matters for the search below: "房主1" would also be found in 房主10,
    // while "房主1号" is found in the first owner alone.
    for (int i = 1; i <= 60; ++i)
        sellers.append(QJsonObject{{"name", QStringLiteral("房主%1号").arg(i)}, {"idcard", "3401"}, {"phone", "13800000000"}});
    contract.insert("sellerinfo", sellers);
    m_contracts.insert(12, contract);
    ContractDetailWidget page;
    load(page, 12);
    const QString partyA = page.findChild<QLabel *>("label_partyA")->text();
    QVERIFY(partyA.contains(QStringLiteral("房主1号")));
    QVERIFY(partyA.contains(QStringLiteral("房主60号")));
    QCOMPARE(alerts.shown.size(), 0);
}

void TestContractDetail::partiesOfNoNumbersShowNoEmptyBrackets_data()
{
    QTest::addColumn<bool>("reveal");
    QTest::addColumn<bool>("sale");
    QTest::newRow("numbers shown") << false << true;
    QTest::newRow("numbers protected") << true << true;
    QTest::newRow("rent, numbers protected") << true << false;
}

// A party sent with no ID number (and, shown plainly, no phone) reads as its
// name alone: brackets round nothing look like a number lost.
void TestContractDetail::partiesOfNoNumbersShowNoEmptyBrackets()
{
    QFETCH(bool, reveal);
    QFETCH(bool, sale);
    // Protection is set for the kind being tested, so the first switch by itself decides between
    // links and plain numbers.
    setRinglet(reveal, sale, !sale);
    const int id = sale ? 12 : 31;
    QJsonObject contract = sale ? saleContract(12) : rentContract(31);
    // Between them the four parties cover having neither number, an ID number alone and a phone
    // alone. The ampersand has to be escaped, and the emoji, two UTF-16 units long, must come
    // through whole.
    contract.insert("sellerinfo", QJsonArray{QJsonObject{{"name", QStringLiteral("A&B😀")}, {"idcard", ""}, {"phone", ""}},
                                             QJsonObject{{"name", QStringLiteral("李")}, {"idcard", "3401"}, {"phone", ""}}});
    contract.insert("buyerinfo", QJsonArray{QJsonObject{{"name", QStringLiteral("李四")}, {"idcard", ""}, {"phone", "13600001111"}},
                                            QJsonObject{{"name", QStringLiteral("王五")}, {"idcard", "3402"}, {"phone", ""}}});
    m_contracts.insert(id, contract);
    const std::unique_ptr<ContractDetailPage> page = detailPage(sale);
    load(*page, id);
    const QString partyA = page->findChild<QLabel *>("label_partyA")->text();
    const QString partyB = page->findChild<QLabel *>("label_partyB")->text();
    if (reveal) {
        // A name without its bracket keeps a blank before the link, on every
        // side and page: "李四点击获取号码" would read as one name.
        const QString blank = sale ? QStringLiteral(" ") : QString();
        // The first seller has no ID number and so no bracket, and gets a blank before the link on
        // both pages. The second has a bracket, where the blank depends on the kind of page.
        QCOMPARE(partyA, QStringLiteral("甲方(房主)：A&amp;B😀 <a href=\"A0\" style=\"color:rgb(80, 80, 80);\">点击获取号码</a>; "
                                        "李（3401）%1<a href=\"A1\" style=\"color:rgb(80, 80, 80);\">点击获取号码</a>;")
                             .arg(blank));
        QCOMPARE(partyB, QStringLiteral("乙方(客户)：李四 <a href=\"B0\" style=\"color:rgb(80, 80, 80);\">点击获取号码</a>; "
                                        "王五（3402）<a href=\"B1\" style=\"color:rgb(80, 80, 80);\">点击获取号码</a>;"));
    } else {
        // Brackets are left out when both numbers are empty. With an ID number alone they stay,
        // and so does the hyphen that would follow the phone.
        QCOMPARE(partyA, QStringLiteral("甲方(房主)：A&amp;B😀; 李（-3401）"));
    }
}

void TestContractDetail::stampAndMenuFollowStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("asText");   // the status sent as its decimal text
    QTest::addColumn<bool>("stamp");
    QTest::addColumn<bool>("menu");
    QTest::newRow("open") << 0 << false << false << true;
    QTest::newRow("terminated") << 1 << false << true << false;
    QTest::newRow("voided") << 2 << false << true << false;
    QTest::newRow("completed") << 3 << false << true << false;
    // Of the statuses here, 0 alone brings the menu, and 1 to 3 bring a stamp. An unknown one such
    // as -1 gets neither, so it does not count as open.
    QTest::newRow("unknown below") << -1 << false << false << false;
    QTest::newRow("open as text") << 0 << true << false << true;
    QTest::newRow("voided as text") << 2 << true << true << false;
    QTest::newRow("completed as text") << 3 << true << true << false;
}

void TestContractDetail::stampAndMenuFollowStatus()
{
    QFETCH(int, status);
    QFETCH(bool, asText);
    QFETCH(bool, stamp);
    QFETCH(bool, menu);
    ContractDetailWidget page;
    // The second argument of saleContract is the status, sent as a number unless the row asks for
    // text.
    QJsonObject contract = saleContract(12, status);
    if (asText)
        contract.insert("status", QString::number(status));
    m_contracts.insert(12, contract);
    load(page, 12);
    // The page may have no stamp at all, so the pointer is tested first. isHidden is used because
    // this page is never shown: isVisible would be false for its children in any case.
    QCOMPARE(page.stamp() && !page.stamp()->isHidden(), stamp);
    // The picture is named after the status, so a voided contract, status 2, has contract_sy2.png.
    if (stamp)
        QVERIFY(page.stamp()->styleSheet().contains(QStringLiteral("contract_sy%1.png").arg(status)));
    QCOMPARE(!page.findChild<QWidget *>("comboBox_modify")->isHidden(), menu);
    QCOMPARE(page.isEditable(), menu);
    // Back to open: the stamp goes, the menu comes back.
    m_contracts.insert(12, saleContract(12, 0));
    page.downloadDetail();
    QTRY_VERIFY(page.isEditable());
    // Going back to open may hide the stamp or remove it, and both are accepted.
    QVERIFY(!page.stamp() || page.stamp()->isHidden());
}

void TestContractDetail::stampAndTabsLeaveTextsClear()
{
    // A completed contract at the pop-up's size: the stamp lies over the
    // header but over none of its texts nor the figures', and the tab
    // captions stand apart.
    ContractDetailWidget page;
    // Positions can be compared after layout only, so this page gets the pop-up's width and is
    // really shown.
    page.resize(862, 600);
    page.show();
    m_contracts.insert(12, saleContract(12, 3));
    load(page, 12);
    QWidget *stamp = page.stamp();
    QTRY_VERIFY(stamp && stamp->isVisible());
    // Stamp and labels have different parents. Mapping them to the page puts their rectangles into
    // one coordinate system.
    const QRect stampRect(stamp->mapTo(&page, QPoint(0, 0)), stamp->size());
    // The part of a label its text really fills. In a label 200 wide with a text of 80 the
    // rectangle is 80 wide, and for right-aligned text it moves 120 to the right, so empty label
    // space under the stamp is no fault.
    auto textRect = [&page](QLabel *label) {
        const int width = qMin(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        QRect rect(label->mapTo(&page, QPoint(0, 0)), QSize(width, label->height()));
        if (label->alignment() & Qt::AlignRight)
            rect.moveLeft(rect.left() + label->width() - width);
        return rect;
    };
    QStringList covered;
    for (QLabel *label : page.findChildren<QLabel *>()) {
        // Rich text is left out because its text includes the markup, and measuring that would
        // give a width nobody sees.
        if (!label->isVisible() || label->text().isEmpty() || label->textFormat() == Qt::RichText)
            continue;
        if (textRect(label).intersects(stampRect))
            covered << label->objectName() + QLatin1Char(' ') + label->text();
    }
    QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QStringLiteral(", "))));
    // The stamp must also end above the line that closes the header.
    QVERIFY(stampRect.bottom() < page.findChild<QWidget *>("line")->mapTo(&page, QPoint(0, 0)).y());

    QList<QRect> captions;
    // The names must stand in the order in which the tabs appear from left to right, as each
    // caption is compared with the one before it.
    for (const char *name : {"btn_followHistory", "btn_stepHistory", "btn_getMoneyHistory", "btn_modifyHistory"}) {
        auto *tab = page.findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(tab, name);
        // Measures the caption, not the button, and takes it as centred: 60 in a button of 100
        // starts at 20. Buttons may touch as long as their captions stay 10 apart.
        const int width = QFontMetrics(tab->font()).horizontalAdvance(tab->text());
        captions << QRect(tab->mapTo(&page, QPoint((tab->width() - width) / 2, 0)), QSize(width, tab->height()));
    }
    for (int i = 1; i < captions.size(); ++i)
        QVERIFY2(captions.at(i).left() - captions.at(i - 1).right() >= 10, qPrintable(QString::number(i)));
}


// ----- Actions -----

void TestContractDetail::rights_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<int>("item");
    // The ranges used below are 0 for the company, 1 for the own store, 2 for contracts signed by
    // the user and 3 for the stores of the user's area.
    QTest::addColumn<int>("range");      // -1: not granted
    QTest::addColumn<int>("storeid");
    QTest::addColumn<QString>("signer");
    QTest::addColumn<int>("menuIndex");
    QTest::addColumn<bool>("allowed");

    const QString editRefusal;
    // A manager needs no granted right: range -1 leaves the list of rights empty, and the contract
    // is another signer's in another store.
    QTest::newRow("manager edits any") << true << 22 << -1 << 9 << kOther << 1 << true;
    QTest::newRow("manager marks any") << true << 23 << -1 << 9 << kOther << 3 << true;
    QTest::newRow("edit, own store") << false << 22 << 1 << kMyStore << kOther << 1 << true;
    QTest::newRow("edit, other store") << false << 22 << 1 << 9 << kOther << 1 << false;
    QTest::newRow("edit, not granted") << false << 22 << -1 << kMyStore << kMe << 1 << false;
    // Range 2 goes by the signer, not the store: the user's own contract in store 9 is allowed,
    // and in the next row another signer's contract in the user's own store is not.
    QTest::newRow("mark, self, mine") << false << 23 << 2 << 9 << kMe << 2 << true;
    QTest::newRow("mark, self, another signer") << false << 23 << 2 << kMyStore << kOther << 4 << false;
    // The area is the list "7,8" given at sign-in, so store 7 is inside and store 9 in the next
    // row is outside.
    QTest::newRow("mark, area store") << false << 23 << 3 << 7 << kOther << 3 << true;
    QTest::newRow("mark, outside area") << false << 23 << 3 << 9 << kOther << 3 << false;
    QTest::newRow("mark, company") << false << 23 << 0 << 9 << kOther << 2 << true;
}

void TestContractDetail::rights()
{
    QFETCH(bool, manager);
    QFETCH(int, item);
    QFETCH(int, range);
    QFETCH(int, storeid);
    QFETCH(QString, signer);
    QFETCH(int, menuIndex);
    QFETCH(bool, allowed);
    Rights rights;
    // A right that is not granted is missing from the list. It is never passed on with the range
    // -1.
    if (range >= 0)
        rights << qMakePair(item, range);
    signInAs(manager, rights, QStringLiteral("7,8"));
    m_contracts.insert(12, saleContract(12, 0, storeid, signer));
    ScriptedAlerts alerts;
    ContractDetailWidget page;
    load(page, 12);
    auto *menu = page.findChild<CustomComboBox *>("comboBox_modify");
    // The index is the place in the menu: 0 is the caption 操作, 1 edits, 2 to 4 mark a status and
    // 5, for managers, deletes.
    page.dealChooseOperate(menuIndex);
    // The box goes back to its caption after a choice, so that the same entry can be chosen again.
    QCOMPARE(menu->currentText(), QStringLiteral("操作"));
    if (item == 22) {
        if (allowed) {
            QVERIFY(page.findChild<AddContractWidget *>());
        } else {
            QCOMPARE(contentOf(alerts.waitForBox(0)), QStringLiteral("您当前职位不支持修改合同信息权限！"));
            QVERIFY(!page.findChild<AddContractWidget *>());
        }
    } else {
        AlertWidget *box = alerts.waitForBox(0);
        if (allowed) {
            // Statuses begin one place lower than the menu entries: entry 3, 作废, is status 2.
            const QString text = contractkinds::statusText(menuIndex - 1);
            QCOMPARE(contentOf(box),
                     QStringLiteral("该操作不可逆，您确定标记该合同<%1>,一旦标记该合同将不再支持修改跟进等操作！").arg(text));
            // "<解除>" is part of the question: shown, not read as a tag.
            QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->textFormat(), Qt::PlainText);
            // The question is cancelled, so the check further down that no status was sent holds
            // for allowed rows too.
            box->cancleClick();
        } else {
            QCOMPARE(contentOf(box), QStringLiteral("您当前职位不支持修改合同状态权限！"));
        }
    }
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(m_server->requestsTo("app/scontractstatus").isEmpty());
    // "操作" does nothing.
    const int boxes = alerts.shown.size();
    // Entry 0 is the caption. Choosing it must bring up no further box and send nothing.
    page.dealChooseOperate(0);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(alerts.shown.size(), boxes);
}

void TestContractDetail::deleteOnlyForManagers()
{
    ContractDetailWidget agentPage;
    load(agentPage, 12);
    QVERIFY(!agentPage.findChild<CustomComboBox *>("comboBox_modify")->allItemTexts().contains(QStringLiteral("删除")));

    // Signs in as a manager before the second page is built; the page above was built and checked
    // for a user without that role.
    signInAs(true, {});
    ScriptedAlerts alerts;
    m_server->script("app/scontractdelete", Reply::envelope(200, QJsonValue()));
    ContractDetailWidget page;
    load(page, 12);
    auto *menu = page.findChild<CustomComboBox *>("comboBox_modify");
    // The order is part of the check, because choices are passed on by index.
    QCOMPARE(menu->allItemTexts(), (QStringList{"操作", "修改", "解除", "作废", "完成", "删除"}));
    QSignalSpy refresh(&page, &ContractDetailPage::refreshlist);
    QSignalSpy deleted(&page, &ContractDetailPage::contractDeleted);
    page.dealChooseOperate(5);
    AlertWidget *box = alerts.waitForBox(0);
    // This question is shown with its angle brackets escaped, unlike the status question, whose
    // label is plain text.
    QVERIFY(contentOf(box).contains(QStringLiteral("&lt;HT-12&gt;")));
    // Choosing the entry just asks. The request goes out after the confirmation below.
    QVERIFY(m_server->requestsTo("app/scontractdelete").isEmpty());
    emit box->sureClick();
    QTRY_COMPARE(deleted.count(), 1);
    // One refresh for the list and one signal to close the window, so neither is sent twice.
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(sentFields(m_server->requestsTo("app/scontractdelete").first()), QStringList{"id=12"});
}

void TestContractDetail::statusMarkStampsAndRefreshes()
{
    ScriptedAlerts alerts;
    // Writes the new status into the stored record, as a real server would. The reload that
    // follows then brings the stamp, and the page is not merely believed.
    m_server->setHandler("app/scontractstatus", [this](const Request &request) {
        m_contracts[12].insert("status", request.field("type").toInt());
        return Reply::envelope(200, QJsonValue());
    });
    ContractDetailWidget page;
    load(page, 12);
    QSignalSpy refresh(&page, &ContractDetailPage::refreshlist);
    const int loads = detailLoads();
    // Entry 4 is 完成 and goes out as type=3.
    page.dealChooseOperate(4);
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    emit box->sureClick();
    emit box->sureClick();   // a second click sends nothing more
    QTRY_COMPARE(refresh.count(), 1);
    QCOMPARE(m_server->requestsTo("app/scontractstatus").size(), 1);
    QCOMPARE(sentFields(m_server->requestsTo("app/scontractstatus").first()), (QStringList{"id=12", "type=3"}));
    QCOMPARE(contentOf(alerts.waitForBox(1)), QStringLiteral("该合同已完成"));
    // Success leads to a single reload, and the stamp and the hidden menu below come from that
    // reply.
    QTRY_COMPARE(detailLoads(), loads + 1);
    QTRY_VERIFY(page.stamp() && !page.stamp()->isHidden());
    QVERIFY(page.stamp()->styleSheet().contains(QStringLiteral("contract_sy3.png")));
    QVERIFY(page.findChild<QWidget *>("comboBox_modify")->isHidden());
    QVERIFY(!page.isEditable());
}

void TestContractDetail::statusMarkCancelledOrRefused()
{
    ScriptedAlerts alerts;
    // The refusal is in place from the start, but the first attempt is cancelled and does not
    // reach it.
    m_server->script("app/scontractrentstatus", Reply::envelope(405, QJsonValue(), QStringLiteral("合同已有收款，不能作废")));
    RentContractDetailWidget page;
    load(page, 31);
    QSignalSpy refresh(&page, &ContractDetailPage::refreshlist);
    page.dealChooseOperate(3);
    emit alerts.waitForBox(0)->cancleClick();
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(m_server->requestsTo("app/scontractrentstatus").isEmpty());
    const int loads = detailLoads("app/scontractrentdetails");
    page.dealChooseOperate(3);
    emit alerts.waitForBox(1)->sureClick();
    // The server's reason arrives through the request recorder and not as a further alert box.
    QTRY_VERIFY(m_ui->events.contains(QStringLiteral("warning:合同已有收款，不能作废")));
    QCOMPARE(sentFields(m_server->requestsTo("app/scontractrentstatus").first()), (QStringList{"id=31", "type=2"}));
    QVERIFY(testwaits::settle(m_server.get()));
    // After a refusal the list is not refreshed, the contract is not read again, and the page
    // stays editable.
    QCOMPARE(refresh.count(), 0);
    QCOMPARE(detailLoads("app/scontractrentdetails"), loads);
    QVERIFY(page.isEditable());
}

void TestContractDetail::editOpensTheFormAndReloads_data()
{
    QTest::addColumn<bool>("sale");
    QTest::newRow("sale") << true;
    QTest::newRow("rent") << false;
}

void TestContractDetail::editOpensTheFormAndReloads()
{
    QFETCH(bool, sale);
    ScriptedAlerts alerts;
    const std::unique_ptr<ContractDetailPage> page = detailPage(sale);
    // Nothing loaded yet: nothing opens.
    page->editContract();
    QVERIFY(!page->findChild<CommonAddWidget *>());
    load(*page, sale ? 12 : 31);
    QSignalSpy refresh(page.get(), &ContractDetailPage::refreshlist);
    const QString path = sale ? QStringLiteral("app/scontractdetails") : QStringLiteral("app/scontractrentdetails");
    const int loads = detailLoads(path);
    page->dealChooseOperate(1);
    QPointer<CommonAddWidget> popup = page->findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QCOMPARE(popup->size(), QSize(762, 662));
    if (sale) {
        // The form is found beneath the page because its pop-up belongs to the page.
        auto *form = page->findChild<AddContractWidget *>();
        QVERIFY(form);
        // The success signal is emitted by hand, without filling in or sending the form. What is
        // tested is how the page reacts.
        emit form->addOrEditSuccess(true);
    } else {
        auto *form = page->findChild<AddRentHouseContractWidget *>();
        QVERIFY(form);
        emit form->addOrEditSuccess(true);
    }
    QTRY_VERIFY(!popup);
    // An edit reads the contract again, but unlike a status mark or a deletion it does not ask the
    // list to refresh.
    QTRY_COMPARE(detailLoads(path), loads + 1);
    QCOMPARE(contentOf(alerts.waitForBox(0)), sale ? QStringLiteral("修改售房合同成功") : QStringLiteral("修改租房合同成功"));
    QCOMPARE(refresh.count(), 0);
}

// A contract, its store and its listing past what an int holds, as numbers
// or as their texts: the edit goes out for that contract with every digit.
// Cut to an int it was sent as id=0, and the store shown chosen was refused.
void TestContractDetail::editSendsIdsPastAnInt_data()
{
    QTest::addColumn<bool>("sale");
    QTest::addColumn<bool>("asText");
    QTest::newRow("sale, numbers") << true << false;
    QTest::newRow("sale, texts") << true << true;
    QTest::newRow("rent, numbers") << false << false;
    QTest::newRow("rent, texts") << false << true;
}

void TestContractDetail::editSendsIdsPastAnInt()
{
    QFETCH(bool, sale);
    QFETCH(bool, asText);
    const QString big = QStringLiteral("3000000000");
    // JSON numbers are doubles, which hold 3000000000 exactly, so numbers and texts stand for the
    // same id.
    const QJsonValue id = asText ? QJsonValue(big) : QJsonValue(3000000000.0);
    QJsonObject record = sale ? saleContract(12) : rentContract(31);
    record.insert(QStringLiteral("id"), id);
    // Contract, store and listing share the large id, so that one cut short anywhere shows up in
    // the sent fields.
    record.insert(QStringLiteral("storeid"), id);
    record.insert(QStringLiteral("storename"), QStringLiteral("滨湖店"));
    record.insert(QStringLiteral("qianren"), QStringLiteral("王五"));
    record.insert(QStringLiteral("houseid"), id);
    record.insert(QStringLiteral("houseinfo"), QStringLiteral("翠湖苑3栋501-住宅"));
    record.insert(QStringLiteral("houseaddress"), QStringLiteral("翠湖苑3栋501"));
    const QJsonArray party{QJsonObject{{"name", QStringLiteral("赵六")}, {"phone", "13512345678"}}};
    record.insert(QStringLiteral("sellerinfo"), party);
    record.insert(QStringLiteral("buyerinfo"), party);
    const QString detailPath = sale ? QStringLiteral("app/scontractdetails") : QStringLiteral("app/scontractrentdetails");
    const QString editPath = sale ? QStringLiteral("app/scontractedit") : QStringLiteral("app/scontractrentedit");
    // The stored records have int keys and cannot hold this contract, so the detail comes as a
    // fixed reply.
    m_server->script(detailPath, Reply::envelope(200, record));
    // The second store has the large id and employs the signer named in the record. The form must
    // match it by id to show it as chosen.
    m_server->script(QStringLiteral("workcenter/allstaff"),
                     Reply::envelope(200, QJsonArray{QJsonObject{{"id", 2}, {"name", QStringLiteral("总店")}, {"staff", QJsonArray{}}},
                                                     QJsonObject{{"id", id}, {"name", QStringLiteral("滨湖店")},
                                                                 {"staff", QJsonArray{QJsonObject{{"name", QStringLiteral("王五")},
                                                                                                  {"phone", kMe}}}}}}));
    m_server->script(editPath, Reply::envelope(200, QString()));
    ScriptedAlerts alerts;
    const std::unique_ptr<ContractDetailPage> page = detailPage(sale);
    page->showContract(idOf(3000000000LL));
    QTRY_VERIFY(!page->detail().isEmpty());
    page->dealChooseOperate(1);
    auto *form = page->findChild<ContractEntryForm *>();
    QVERIFY(form);
    auto *store = form->findChild<CustomComboBox *>(QStringLiteral("comboBox_signStore"));
    // The form may be sent once the list of stores has come. Before that there is no store to
    // choose.
    QTRY_COMPARE(store->count(), 2);
    QCOMPARE(store->currentText(), QStringLiteral("滨湖店"));
    const int boxes = alerts.shown.size();
    form->findChild<QPushButton *>(QStringLiteral("submitButton"))->click();
    // Ends on the edit request or on a new alert, whichever comes first. If the form refused its
    // own input, the next line fails at once with the alert's text instead of running out of time.
    QTRY_VERIFY(alerts.shown.size() > boxes || !m_server->requestsTo(editPath).isEmpty());
    QVERIFY2(!m_server->requestsTo(editPath).isEmpty(), qPrintable(ScriptedAlerts::textOf(alerts.shown.value(boxes))));
    QCOMPARE(m_server->requestsTo(editPath).size(), 1);
    const QStringList fields = sentFields(m_server->requestsTo(editPath).first());
    // The list is searched for a whole entry, so "storeid=" followed by the same number cannot
    // pass for "id=".
    QVERIFY2(fields.contains("id=" + big), qPrintable(fields.join('&')));
    QVERIFY2(fields.contains("storeid=" + big), qPrintable(fields.join('&')));
    QVERIFY2(fields.contains("houseid=" + big), qPrintable(fields.join('&')));
    // An id that got lost would make an edit look like a new contract, so nothing may go to the
    // path for adding.
    QVERIFY(m_server->requestsTo(sale ? QStringLiteral("app/scontractadd") : QStringLiteral("app/scontractrentadd")).isEmpty());
    QVERIFY(alerts.boxWith(sale ? QStringLiteral("修改售房合同成功") : QStringLiteral("修改租房合同成功")));

    // A status mark of the contract goes out for it as well.
    const QString markPath = sale ? QStringLiteral("app/scontractstatus") : QStringLiteral("app/scontractrentstatus");
    m_server->script(markPath, Reply::envelope(200, QJsonValue()));
    // Earlier steps have raised alerts already. Their number is the index of the next one.
    const int shown = alerts.shown.size();
    // Takes the status itself, not the place in the menu: 3 is sent as type=3.
    page->confirmStatusMark(3);
    AlertWidget *box = alerts.waitForBox(shown);
    QVERIFY(box);
    emit box->sureClick();
    QTRY_COMPARE(m_server->requestsTo(markPath).size(), 1);
    QCOMPARE(sentFields(m_server->requestsTo(markPath).first()), (QStringList{"id=" + big, "type=3"}));
}

void TestContractDetail::revealByPosition_data()
{
    QTest::addColumn<QString>("link");
    // The number as it goes out: the first three and last four digits with four asterisks between
    // them. "139 1234 5678" loses its blanks first and becomes 139****5678.
    QTest::addColumn<QString>("wphone");   // empty: nothing is sent
    QTest::newRow("first owner, blanks between groups") << "A0" << "139****5678";
    QTest::newRow("second owner") << "A1" << "136****1111";
    QTest::newRow("customer of seven digits") << "B0" << "";
    QTest::newRow("no such party") << "A5" << "";
    // A link has to name a position. A number in its place is not taken as one to call.
    QTest::newRow("a number as the link") << "13912345678" << "";
}

void TestContractDetail::revealByPosition()
{
    QFETCH(QString, link);
    QFETCH(QString, wphone);
    setRinglet(true, true, false);
    ScriptedAlerts alerts;
    // The number to dial comes in the envelope's message, here with markup in it, which the alert
    // below has to show escaped.
    m_server->script("call/getPhonex", Reply::envelope(200, QJsonValue(), QStringLiteral("<b>95013</b>")));
    ContractDetailWidget page;
    load(page, 12);
    page.getHiddenNumber(link);
    // Seven digits, a position past the end and a link that is no position end without a request.
    if (wphone.isEmpty()) {
        QVERIFY(testwaits::settle(m_server.get()));
        QVERIFY(m_server->requestsTo("call/getPhonex").isEmpty());
        return;
    }
    QTRY_COMPARE(m_server->requestsTo("call/getPhonex").size(), 1);
    // itemid is the contract, and the phone is sent in its masked form.
    QCOMPARE(sentFields(m_server->requestsTo("call/getPhonex").first()), (QStringList{"type=2", "itemid=12", "wphone=" + wphone}));
    const QString tip = contentOf(alerts.waitForBox(0));
    QVERIFY(tip.contains(QStringLiteral("拨打安全号【&lt;b&gt;95013&lt;/b&gt;】")));
    QVERIFY(tip.contains(kMe));
}

void TestContractDetail::houseLinkOpensTheListing()
{
    RecordIds opened;
    // Stands in for the real listing window and notes the ids it is asked to show. The returned
    // widget belongs to the parent it is given.
    setHouseDetailFactory([&](QWidget *parent, const RecordIds &ids, int index, int, int) -> QWidget * {
        opened = ids;
        Q_UNUSED(index);
        return new QWidget(parent);
    });
    ContractDetailWidget page;
    page.houseLinkClick();   // nothing loaded: nothing opens
    QVERIFY(opened.isEmpty());
    load(page, 12);
    // Goes through the label's own signal, so the connection to the page is tested too, not just
    // the slot called above.
    emit page.findChild<OmitLabel *>("contentLabel_house")->click();
    QCOMPARE(recordids::texts(opened), QStringList{"501"});
    auto *popup = page.findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QCOMPARE(popup->size(), QSize(912, 692));
}

// ----- Tabs -----

void TestContractDetail::tabsCreatedOnceAndRefreshed()
{
    ContractDetailWidget page;
    // The follow-up tab exists from the start and is the chosen one, but asks for nothing until a
    // contract is loaded.
    QVERIFY(page.followTab());
    QVERIFY(page.findChild<QPushButton *>("btn_followHistory")->styleSheet().contains(QLatin1String(chosenLook)));
    QVERIFY(page.findChild<QPushButton *>("btn_stepHistory")->styleSheet().contains(QStringLiteral("微软雅黑")));
    QVERIFY(m_server->requestsTo("app/followposts").isEmpty());
    load(page, 12);
    QTRY_COMPARE(m_server->requestsTo("app/followposts").size(), 1);
    // Type 10 stands for the follow-ups of a sale contract. The rent page asks with 11.
    QCOMPARE(m_server->requestsTo("app/followposts").first().field("type"), QStringLiteral("10"));
    QCOMPARE(m_server->requestsTo("app/followposts").first().field("id"), QStringLiteral("12"));

    page.findChild<QPushButton *>("btn_getMoneyHistory")->click();
    ContractGetMoneyHistoryWidget *receipts = page.receiptsTab();
    QVERIFY(receipts);
    // On the sale page the receipts are tab 3, after the steps. On the rent page, which has no
    // step tab, they are tab 2.
    QCOMPARE(page.currentTabKind(), 3);
    QTRY_COMPARE(m_server->requestsTo("app/scontractfinanceposts").size(), 1);
    QCOMPARE(sentFields(m_server->requestsTo("app/scontractfinanceposts").first()), (QStringList{"contractid=12", "type=0"}));
    page.findChild<QPushButton *>("btn_modifyHistory")->click();
    page.findChild<QPushButton *>("btn_getMoneyHistory")->click();
    // Leaving a tab and coming back gives the same widget. A second one would lose what was
    // entered and load everything again.
    QCOMPARE(page.receiptsTab(), receipts);
    QCOMPARE(page.findChildren<ContractGetMoneyHistoryWidget *>().size(), 1);
    QCOMPARE(page.historyTab()->currentPage(), 1);
    QTRY_COMPARE(m_server->requestsTo("app/modifyrecord").size(), 1);
    QCOMPARE(m_server->requestsTo("app/modifyrecord").first().field("type"), QStringLiteral("2"));
    page.findChild<QPushButton *>("btn_stepHistory")->click();
    QVERIFY(page.stepTab());
    QCOMPARE(page.findChild<QStackedWidget *>("stackedWidget")->currentWidget(), page.stepTab());

    // Another contract: every tab that exists reloads for it.
    page.showContract(idOf(13));
    QTRY_COMPARE(m_server->requestsTo("app/modifyrecord").size(), 2);
    QTRY_COMPARE(m_server->requestsTo("app/scontractfinanceposts").size(), 2);
    QTRY_COMPARE(m_server->requestsTo("app/followposts").size(), 2);
    // The counts above show that the tabs loaded again, and the ids here show that they did so for
    // contract 13.
    QCOMPARE(sentWith(*m_server, "app/scontractfinanceposts", "contractid", "13"), 1);
    QCOMPARE(sentWith(*m_server, "app/modifyrecord", "id", "13"), 1);
}

void TestContractDetail::rentTabKindsOutOfRange()
{
    RentContractDetailWidget page;
    load(page, 31);
    page.showTab(2);
    // value(0) gives an empty request while the log is still empty, so the comparison can be
    // repeated until the real one arrives. first() would need an entry to be there.
    QTRY_COMPARE(sentFields(m_server->requestsTo("app/scontractfinanceposts").value(0)), (QStringList{"contractid=31", "type=1"}));
    auto *stack = page.findChild<QStackedWidget *>("stackedWidget");
    QWidget *shown = stack->currentWidget();
    // Kind 4 is just past the last rent tab: the page on view stays, but no tab button is marked
    // as chosen.
    page.showTab(4);
    QCOMPARE(stack->currentWidget(), shown);
    for (QPushButton *button : page.findChild<QWidget *>("navWidget")->findChildren<QPushButton *>())
        QVERIFY(!button->styleSheet().contains(QLatin1String(chosenLook)));
    // Kind 5 behaves differently from 4 and falls back to the first tab, the follow-ups.
    page.showTab(5);
    QCOMPARE(page.currentTabKind(), 1);
    QCOMPARE(stack->currentWidget(), page.followTab());
    page.showTab(3);
    QTRY_COMPARE(m_server->requestsTo("app/modifyrecord").size(), 1);
    QCOMPARE(m_server->requestsTo("app/modifyrecord").first().field("type"), QStringLiteral("3"));
    QTRY_VERIFY(!m_server->requestsTo("app/followposts").isEmpty());
    QCOMPARE(m_server->requestsTo("app/followposts").first().field("type"), QStringLiteral("11"));
}

void TestContractDetail::closedContractHidesEntryButtons()
{
    ContractDetailWidget page;
    load(page, 12);
    page.showTab(3);
    // The receipts tab is opened while the contract is still open, so its button has to react to
    // the change and not just be right when made.
    auto *money = page.receiptsTab()->findChild<QWidget *>("toolButton_money");
    QVERIFY(!money->isHidden());
    QVERIFY(!page.followTab()->addButton()->isHidden());
    m_contracts.insert(12, saleContract(12, 1));
    page.downloadDetail();
    // The page turns uneditable when the new record is shown. By then the tabs made earlier must
    // have hidden their buttons as well.
    QTRY_VERIFY(!page.isEditable());
    QVERIFY(money->isHidden());
    QVERIFY(page.followTab()->addButton()->isHidden());
}

// ----- Wrong shapes and stale replies -----

void TestContractDetail::wrongShapedReplyKeepsPage()
{
    ScriptedAlerts alerts;
    ContractDetailWidget page;
    load(page, 12);
    // A good envelope with a list in it, where a single contract is expected.
    m_server->setHandler("app/scontractdetails", [](const Request &) { return Reply::envelope(200, QJsonArray{1, 2}); });
    page.showContract(idOf(13));
    QVERIFY(alerts.waitForBox(0));
    // The old record, the old id and the old fields stay together. A page showing 12 under the id
    // 13 would send its actions to the wrong contract.
    QCOMPARE(page.detail().value("id").toInt(), 12);
    QCOMPARE(page.contractIdValue(), idOf(12));
    QCOMPARE(page.findChild<OmitLabel *>("contentLabel_1")->fullText(), QStringLiteral("合同编号：HT-12"));
    // The actions still work on the contract shown.
    m_server->script("app/scontractstatus", Reply::envelope(200, QJsonValue()));
    page.confirmStatusMark(1);
    emit alerts.waitForBox(1)->sureClick();
    QTRY_COMPARE(m_server->requestsTo("app/scontractstatus").size(), 1);
    // The mark goes to contract 12, which is on view, not to 13, which was asked for and never
    // came.
    QCOMPARE(m_server->requestsTo("app/scontractstatus").first().field("id"), QStringLiteral("12"));
}

// A detail whose id names no contract is no detail of the one asked for:
// shown, the page took it for the contract stepped to.
void TestContractDetail::detailNamingNoContractIsRefused_data()
{
    // The rows come from the shared fixture. The text added here begins with the right number, so
    // reading just its leading digits would accept it.
    addNoRecordIdRows(QStringLiteral("13号"));
}

void TestContractDetail::detailNamingNoContractIsRefused()
{
    QFETCH(QJsonValue, id);
    ScriptedAlerts alerts;
    ContractDetailWidget page;
    load(page, 12);
    // The page announces a contract once it is shown. The pager and its list go by that, so a
    // refused record must not set it off.
    QSignalSpy shown(&page, &ContractDetailPage::contractShown);
    QJsonObject record = m_contracts.value(13);
    record.remove(QStringLiteral("id"));
    // An undefined value means the record has no id field at all, since it was removed just above.
    if (!id.isUndefined())
        record.insert(QStringLiteral("id"), id);
    m_server->setHandler("app/scontractdetails", [record](const Request &) { return Reply::envelope(200, record); });
    page.showContract(idOf(13));
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(shown.count(), 0);
    QCOMPARE(page.contractIdValue(), idOf(12));
    QCOMPARE(page.findChild<OmitLabel *>("contentLabel_1")->fullText(), QStringLiteral("合同编号：HT-12"));
}

void TestContractDetail::refusedOrDeadServerKeepsPage()
{
    ScriptedAlerts alerts;
    ContractDetailWidget page;
    load(page, 12);
    page.showContract(idOf(99));   // the server refuses: no such contract
    QTRY_VERIFY(m_ui->events.contains(QStringLiteral("warning:合同不存在")));
    // Polled because the page may take its old id back only after the warning has been recorded.
    QTRY_COMPARE(page.contractIdValue(), idOf(12));
    QCOMPARE(page.detail().value("id").toInt(), 12);

    QSignalSpy refresh(&page, &ContractDetailPage::refreshlist);
    // With the server destroyed, nothing listens at its address and a request fails without any
    // reply. m_server is null from here on, so the test waits on alerts and not on the server.
    m_server.reset();   // the network is gone
    page.showContract(idOf(13));
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QVERIFY(!contentOf(box).isEmpty());
    QCOMPARE(page.contractIdValue(), idOf(12));
    QCOMPARE(page.findChild<OmitLabel *>("contentLabel_1")->fullText(), QStringLiteral("合同编号：HT-12"));
    // An action that cannot reach the server says so and changes nothing.
    page.confirmStatusMark(3);
    // Box 0 was the failed load and box 1 is the question being confirmed. Box 2 has to report
    // that the mark could not be sent.
    emit alerts.waitForBox(1)->sureClick();
    QVERIFY(alerts.waitForBox(2));
    QCOMPARE(refresh.count(), 0);
    QVERIFY(page.isEditable());
}

// The contract shown was read with its id as text: a failed reload keeps it
// and its window, as it does for a contract whose id came as a number.
void TestContractDetail::failedReloadKeepsAContractOfTextId()
{
    ScriptedAlerts alerts;
    QJsonObject contract = saleContract(12);
    // The id and the store come as texts. If the page took a text id for none, it would act as if
    // no contract had ever been shown.
    contract.insert("id", "12");
    contract.insert("storeid", "22");
    m_contracts.insert(12, contract);
    QWidget host;
    QPointer<ContractDetailStackWidget> pager = ContractDetailStackWidget::openInPopup(&host, true, idsOf({12}), 0);
    QVERIFY(pager);
    // Waits for the visible field, which proves that the record with its text id was accepted and
    // filled in.
    QTRY_COMPARE(pager->detailPage()->findChild<OmitLabel *>("contentLabel_1")->fullText(), QStringLiteral("合同编号：HT-12"));
    const int loads = detailLoads();
    m_server->script("app/scontractdetails", Reply::raw(500, "down"));
    pager->detailPage()->downloadDetail();
    QTRY_COMPARE(detailLoads(), loads + 1);
    QVERIFY(alerts.waitForBox(0));
    QVERIFY(testwaits::settle(m_server.get()));
    // A failed first load closes the window. A failed reload must not, because a contract is
    // already on view.
    QVERIFY(pager);
    QVERIFY(host.findChild<CommonAddWidget *>());
    QCOMPARE(pager->detailPage()->contractIdValue(), idOf(12));
    QCOMPARE(pager->detailPage()->findChild<OmitLabel *>("contentLabel_1")->fullText(), QStringLiteral("合同编号：HT-12"));
    m_server->clearScripts();
}

void TestContractDetail::olderReplyNeverLandsUnderNewerContract()
{
    m_server->setHandler("app/scontractdetails", [this](const Request &request) {
        const int id = request.field("id").toInt();
        Reply reply = Reply::envelope(200, m_contracts.value(id));
        // The answer for 12 is held back 400 ms and the one for 13 is not, so they arrive in the
        // opposite order to the requests.
        return id == 12 ? reply.withDelay(400) : reply;
    });
    ContractDetailWidget page;
    page.showContract(idOf(12));
    // Sent while the request for 12 is still unanswered. From now on 13 is the contract wanted.
    page.showContract(idOf(13));
    QTRY_COMPARE(page.detail().value("id").toInt(), 13);
    // The held-back answer for 12 comes last: once it is read, it must not
    // have replaced 13.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(page.detail().value("id").toInt(), 13);
    QCOMPARE(page.findChild<OmitLabel *>("contentLabel_1")->fullText(), QStringLiteral("合同编号：HT-13"));
}

// Provides main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestContractDetail)
#include "tst_contractdetail.moc"
