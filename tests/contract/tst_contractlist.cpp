/*
 * Runs a ContractListWidget against a StandinServer in the same process, then compares the
 * server's request log with what the table holds. init() builds the root, server, databases,
 * sign-in, dictionaries and column choice before a test creates its list, and cleanup() takes them
 * down, server first. The posts handler works out its pages from m_total, m_fee and m_address, so
 * a test changes the answers by changing a member; m_override replaces the page altogether. After
 * the first load the tests synchronise either on the first row's id, through waitForPage(), or on
 * the number of requests. Those numbers are totals since init(), so they include the first load.
 */
#include "TestSupport.h"
#include "TestIds.h"
#include "../widgets/ScriptedAlerts.h"
#include "ContractListFixture.h"
#include "support/TestIds.h"

#include "contract/ContractDetailStackWidget.h"
#include "contract/list/ContractListWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ReplyShape.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/Tip.h"
#include "widgets/search/HouseSearchView.h"
#include "widgets/lists/HouseTableItemWidget.h"
#include "widgets/lists/HoverTableWidget.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkProxy>
#include <QPushButton>

#include <algorithm>

using standin::Reply;
using standin::Request;
using standin::StandinServer;
using namespace ContractListFixture;

// The contract list against a scripted server: the keys and order of every
// filter, paging and its refusals, the detail pager's row sync, the stored
// column choice, deletion, and replies of the wrong shape.
class TestContractList : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, but init() and cleanup() around every test function and
    // every data row, so each row gets a fresh server and an empty request log.
    void initTestCase();
    void init();
    void cleanup();

    void firstPageCellsAndSums();
    void filtersReachServer_data();
    void filtersReachServer();
    void rentFilters();
    void resetKeepsRowsUntilReload();
    void pagingWarnings();
    void emptyList();
    void pagerRowSync();
    void wrongShapedReplyKeepsPage();
    void rowNamingNoContractIsRefused_data();
    void rowNamingNoContractIsRefused();
    void columnsDownloadedWhenNoneStored_data();
    void columnsDownloadedWhenNoneStored();
    void deleteByManagerOnly();
    void deletePressedTwiceSendsOnce();
    void columnsFillTableWhileInactive();
    void narrowColumnsBorrowRoom();

private:
    using Pairs = QList<QPair<QString, QString>>;
    // The form pairs of the newest request to path, in the order they were sent. The result is
    // also empty when no request was made, so a check that expects no pairs needs the request
    // count beside it.
    Pairs lastPairs(const QString &path) const;
    void waitForPage(ContractListWidget &list, int page);

    // Owned here but released by hand in cleanup(), because the databases have to be closed
    // between the server's end and the root's.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
    // The contracts the handler claims to hold, and the fee and address it puts into each row. Set
    // them before the request that should see them.
    int m_total = 45;
    QString m_fee;
    QString m_address;
    // Undefined lets the handler compute a page. Any other value, null included, goes out in a 200
    // envelope in place of the page.
    QJsonValue m_override;
};

void TestContractList::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestContractList::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    // A failing check inside init() makes Qt Test skip the test function, so no test runs against
    // a server that did not start. The root URL is read after this point.
    QVERIFY(m_server->start());
    initApiPaths(m_server->rootUrl());
    QVERIFY(openDatabases());
    signInAs(true, {});
    storeDictionaries();
    // The place in this list is the table's column number, which the tests use directly: 37 is
    // column 1 (contract number), 38 column 2 (state), 40 column 3 (address), 45 column 4 (fee)
    // and 61 column 7.
    storeColumns(0, {36, 37, 38, 40, 45, 46, 47, 61});
    storeColumns(1, {37, 38, 42, 45});
    HouseBookSet_SqlTable set;
    // A page size of 20 with 45 contracts makes three pages of 20, 20 and 5 rows; the page
    // arithmetic of the tests rests on these two numbers.
    QVERIFY(HouseBookSet_SqlTable::updateValue(QStringLiteral("page"), 20));
    m_total = 45;
    m_fee = QStringLiteral("3000/3000");
    m_address = QStringLiteral("翠湖苑3#501");
    // A default-constructed QJsonValue is null, which would count as an override, so the undefined
    // state has to be named.
    m_override = QJsonValue(QJsonValue::Undefined);
    // Captures this and reads the members at each request, so a change made in the middle of a
    // test applies from the next request on.
    auto handler = [this](const Request &r) {
        if (!m_override.isUndefined())
            return Reply::envelope(200, m_override);
        // A field that is absent or not a number reads as 0 and is raised to 1, which keeps the
        // row range below valid.
        const int index = qMax(1, r.field("pageindex").toInt());
        const int size = qMax(1, r.field("pagesize").toInt());
        QJsonArray rows;
        // Page 3 of size 20 with 45 contracts runs i from 40 to 44 and so answers ids 41 to 45. A
        // page past the end gives no rows.
        for (int i = (index - 1) * size; i < qMin(m_total, index * size); ++i) {
            const int id = i + 1;
            // The number carries markup so that tests can tell literal text from rendered text.
            // The status runs 1, 2, 3, 0 with the id, so table row 0 has status 1, and id 1 alone
            // has havexiezuo set.
            rows.append(QJsonObject{{"id", id}, {"contractno", QStringLiteral("HT%1<b>x</b>").arg(id)},
                                    {"houseaddress", m_address}, {"status", id % 4}, {"zhongjiefei", m_fee},
                                    {"tags", "学区,急售"}, {"store", "三里庵店"}, {"qianyuren", "张三"},
                                    {"havexiezuo", id == 1}});
        }
        // The total is that of the whole list, not of the page, and the sums are constants that do
        // not depend on the rows.
        return Reply::envelope(200, QJsonObject{{"total", m_total},
                                                {"poststj", QJsonObject{{"zprice", "900"}, {"zzhongjiefei", "8000"},
                                                                        {"zfuwufei", "1200"}}},
                                                {"data", rows}});
    };
    // Both kinds of list get the same rows, but their requests are logged under separate paths;
    // rentFilters() relies on that to show that a rent list leaves the sale path alone.
    m_server->setHandler(QStringLiteral("app/scontractposts"), handler);
    m_server->setHandler(QStringLiteral("app/scontractrentposts"), handler);
    m_server->script(QStringLiteral("app/scontractdelete"), Reply::envelope(200, QString()));
}

void TestContractList::cleanup()
{
    // The server goes first, so nothing is answered while the databases close, and m_root is
    // released last, after both databases are closed.
    m_server.reset();
    // This is a process-wide variable; setting it after every test keeps a value from one test out
    // of the next.
    requestTransferTimeoutMs = 30000;
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
}

TestContractList::Pairs TestContractList::lastPairs(const QString &path) const
{
    const QList<Request> requests = m_server->requestsTo(path);
    return requests.isEmpty() ? Pairs() : requests.last().form;
}

// Tells a page by its first row: with 20 rows a page, page 2 begins at id 21 and page 3 at id 41.
// It returns at once if that page is already shown, so a reload of the same page must be awaited
// by its request count. A timeout leaves this helper but not the calling test, whose next lines
// still run.
void TestContractList::waitForPage(ContractListWidget &list, int page)
{
    QTRY_VERIFY(!list.rowsValue().isEmpty() && list.rowsValue().first().id == idOf((page - 1) * list.pageSizeValue() + 1));
}

void TestContractList::firstPageCellsAndSums()
{
    ContractListWidget list(0);
    list.resize(1200, 700);
    list.initWidget();
    list.show();
    waitForPage(list, 1);
    // Exactly one request: initWidget() and show() together must not load the page twice.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 1);
    QCOMPARE(lastPairs(QStringLiteral("app/scontractposts")),
             Pairs({{"pagesize", "20"}, {"pageindex", "1"}}));
    QCOMPARE(list.rowsValue().size(), 20);
    // 45 contracts at 20 a page round up to 3 pages.
    QCOMPARE(list.pageDescription()->text(), QStringLiteral(" 条，共3页，共计45条，当前第 "));
    QCOMPARE(list.feeText(), QStringLiteral("中介费：8000元 服务费：1200元"));
    HoverTableWidget *table = list.table();
    QCOMPARE(table->columnCount(), 8);
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("  合同编号"));
    // The contract number shows literally, the state by its name.
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral(" HT1<b>x</b>"));
    // Row 0 is id 1, whose status is 1 % 4 = 1.
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral(" 解除"));
    // Both halves of "3000/3000" are equal, which counts as collected and brings the completion
    // icon.
    auto *fee = qobject_cast<HouseTableItemWidget *>(table->cellWidget(0, 4));
    QVERIFY(fee);
    QCOMPARE(fee->rightIcons(), QStringList{QStringLiteral("://res/feeComplete.png")});
    QVERIFY(table->cellWidget(0, 7));
    // The picture widget may not exist while there are rows, so a null pointer passes as well as a
    // hidden widget.
    QVERIFY(!list.emptyPictureWidget() || !list.emptyPictureWidget()->isVisible());
}

void TestContractList::filtersReachServer_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("value");
    // Holds what follows pagesize and pageindex in the request. An empty list means the value adds
    // no key at all, not a key with an empty value.
    QTest::addColumn<Pairs>("expected");

    // Separators of form encoding and a "%1", which QString::arg() would replace, must all reach
    // the server unchanged.
    QTest::newRow("estate, typed as is") << 39 << "翠湖苑 & =+%#%1" << Pairs{{"xiaoqu", "翠湖苑 & =+%#%1"}};
    // For names picked from a dictionary the id is sent, not the name; a name the dictionary
    // lacks, as in the next row, drops the condition.
    QTest::newRow("area by dictionary id") << 55 << "蜀山区" << Pairs{{"district", "6"}};
    QTest::newRow("area unknown left out") << 55 << "不存在" << Pairs{};
    // One stored value is split at the comma into two keys, as with the date ranges further down.
    QTest::newRow("building and room") << 3 << "3,501" << Pairs{{"buildingNo", "3"}, {"roomNo", "501"}};
    QTest::newRow("contract number") << 40 << "HT-1" << Pairs{{"contractno", "HT-1"}};
    QTest::newRow("phone") << 5 << "138" << Pairs{{"tel", "138"}};
    QTest::newRow("sale payment way") << 41 << "一次性付款" << Pairs{{"fukuantype", "一次性付款"}};
    QTest::newRow("store: first of that name") << 42 << "三里庵店" << Pairs{{"storeid", "1"}};
    // 3000000004 is above 2147483647, the largest 32-bit int, so an id passed through an int on
    // its way would arrive changed.
    QTest::newRow("store past an int") << 42 << "滨湖店" << Pairs{{"storeid", "3000000004"}};
    QTest::newRow("store past an int, as text") << 42 << "政务店" << Pairs{{"storeid", "3000000005"}};
    QTest::newRow("signer") << 43 << "李四" << Pairs{{"qianrenid", "12"}};
    QTest::newRow("signer past an int") << 43 << "王六" << Pairs{{"qianrenid", "3000000013"}};
    // 0 is a state of its own here, so the condition must not be dropped as if nothing had been
    // chosen.
    QTest::newRow("state open sends 0") << 44 << "正常" << Pairs{{"status", "0"}};
    QTest::newRow("state voided") << 44 << "作废" << Pairs{{"status", "2"}};
    QTest::newRow("fees collected") << 45 << "收齐" << Pairs{{"zhongjiefei", "1"}};
    QTest::newRow("fees not collected") << 45 << "未收齐" << Pairs{{"zhongjiefei", "0"}};
    QTest::newRow("signing dates") << 46 << "2026-1-1,2026-2-1" << Pairs{{"qiantime", "2026-1-1"}, {"toqiantime", "2026-2-1"}};
    // The same item is sent by the rent list as endtime and toendtime, see rentFilters(); the sale
    // list has to ignore it.
    QTest::newRow("expiry not offered on sale") << 54 << "2026-1-1,2026-2-1" << Pairs{};
    QTest::newRow("listing provider") << 66 << "张三" << Pairs{{"fyren", "11"}};
    QTest::newRow("owner or customer") << 67 << "<b>x</b>" << Pairs{{"client", "<b>x</b>"}};
    QTest::newRow("sale tag") << 68 << "学区" << Pairs{{"tag", "学区"}};
}

void TestContractList::filtersReachServer()
{
    QFETCH(int, item);
    QFETCH(QString, value);
    QFETCH(Pairs, expected);
    ContractListWidget list(0);
    list.resize(1200, 700);
    list.initWidget();
    list.show();
    waitForPage(list, 1);
    // Leaves page 1 first, because a search that wrongly kept the current page could not be
    // noticed from page 1.
    list.nextPage();
    waitForPage(list, 2);
    SearchParamValue values;
    values.setItemText(item, value);
    list.dealSearchParam(values);
    // A search starts again at page 1 and keeps the order of the parts.
    waitForPage(list, 1);
    // The first load, the step to page 2 and the search make three requests.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 3);
    Pairs sent = lastPairs(QStringLiteral("app/scontractposts"));
    QCOMPARE(sent.mid(0, 2), Pairs({{"pagesize", "20"}, {"pageindex", "1"}}));
    QCOMPARE(sent.mid(2), expected);
    // A reload keeps the conditions and the page.
    list.refreshList();
    // Page 1 is already shown, so waitForPage() would return before the reload was sent; the count
    // is awaited instead.
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 4);
    QCOMPARE(lastPairs(QStringLiteral("app/scontractposts")).mid(2), expected);
}

void TestContractList::rentFilters()
{
    ContractListWidget list(1);
    list.resize(1200, 700);
    list.initWidget();
    list.show();
    waitForPage(list, 1);
    SearchParamValue values;
    // Item 17 goes out under fukuantype, the key that item 41 uses on the sale list. If the sale
    // item below were not ignored, it would show as another value or as an extra pair.
    values.setItemText(17, QStringLiteral("月付"));
    values.setItemText(54, QStringLiteral("2026-1-1,2026-3-1"));
    values.setItemText(42, QStringLiteral("总店"));
    values.setItemText(69, QStringLiteral("近地铁"));
    values.setItemText(41, QStringLiteral("一次性付款"));   // the sale list's item: ignored here
    list.dealSearchParam(values);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractrentposts")).size(), 2);
    QCOMPARE(lastPairs(QStringLiteral("app/scontractrentposts")).mid(2),
             Pairs({{"fukuantype", "月付"}, {"endtime", "2026-1-1"}, {"toendtime", "2026-3-1"}, {"storeid", "2"},
                    {"tag", "近地铁"}}));
    QVERIFY(m_server->requestsTo(QStringLiteral("app/scontractposts")).isEmpty());
}

void TestContractList::resetKeepsRowsUntilReload()
{
    ContractListWidget list(0);
    list.resize(1200, 700);
    list.initWidget();
    list.show();
    waitForPage(list, 1);
    SearchParamValue values;
    values.setItemText(40, QStringLiteral("HT"));
    list.dealSearchParam(values);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 2);
    // The search is answered before the reload goes out, so the last request
    // of the log is the reload's.
    QVERIFY(testwaits::settle(m_server.get()));
    emit list.searchView()->againSet();
    // Read straight after the signal, with no turn of the event loop between: the reset empties
    // the conditions at once and sends nothing by itself.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 2);
    QVERIFY(list.searchPairs().isEmpty());
    list.refreshList();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 3);
    // Just pagesize and pageindex are left, so the contract number has gone from the request too.
    QCOMPARE(lastPairs(QStringLiteral("app/scontractposts")).size(), 2);
}

void TestContractList::pagingWarnings()
{
    // Has to exist before the first refusal: the boxes are numbered from 0 in the order they
    // appear, and the checks below name them by that number.
    ScriptedAlerts alerts;
    ContractListWidget list(0);
    list.resize(1200, 700);
    list.initWidget();
    list.show();
    waitForPage(list, 1);
    QCOMPARE(list.pageCountValue(), 3);
    list.nextTenPage();   // 3 < 11
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(alerts.shown.at(0)->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("后面没有十页内容了！"));
    // Here lastPage() steps back to the previous page; on page 1 that is refused.
    list.lastPage();
    QVERIFY(alerts.waitForBox(1));
    QCOMPARE(alerts.shown.at(1)->findChild<QLabel *>("contentLabel")->text(),
             QStringLiteral("亲，当前已是第一页无法再翻到上一页了！"));
    list.pageIndexEdit()->setText(QStringLiteral("3"));
    list.jumpPage();
    waitForPage(list, 3);
    // The last page holds the remainder, 45 - 40 = 5 rows.
    QCOMPARE(list.rowsValue().size(), 5);
    list.nextPage();
    QVERIFY(alerts.waitForBox(2));
    QCOMPARE(alerts.shown.at(2)->findChild<QLabel *>("contentLabel")->text(),
             QStringLiteral("亲，当前已是最后一页无法再翻到下一页了！"));
    list.pageIndexEdit()->setText(QStringLiteral("4"));
    list.jumpPage();
    QVERIFY(alerts.waitForBox(3));
    QCOMPARE(alerts.shown.at(3)->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("请选择有效的页数！"));
    const int sent = m_server->requestsTo(QStringLiteral("app/scontractposts")).size();
    // The first load and the jump to page 3. None of the four refused moves has sent a request.
    QCOMPARE(sent, 2);
    list.lastTenPage();   // page 3 back to 1 without a warning
    waitForPage(list, 1);
    QCOMPARE(alerts.shown.size(), 4);
}

void TestContractList::emptyList()
{
    ScriptedAlerts alerts;
    // Set before the list exists, since its first request already reads the total.
    m_total = 0;
    ContractListWidget list(0);
    list.resize(1200, 700);
    list.initWidget();
    list.show();
    // waitForPage() cannot serve here, as it waits for a first row.
    QTRY_VERIFY(list.emptyPictureWidget() && list.emptyPictureWidget()->isVisible());
    // No contracts means 0 pages rather than 1, so the jump to page 1 further down is out of range
    // and refused as well.
    QCOMPARE(list.pageCountValue(), 0);
    QCOMPARE(list.emptyPictureWidget()->y(), 40);
    list.nextPage();
    QVERIFY(alerts.waitForBox(0));
    list.pageIndexEdit()->setText(QStringLiteral("1"));
    list.jumpPage();
    QVERIFY(alerts.waitForBox(1));
    QCOMPARE(alerts.shown.at(1)->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("请选择有效的页数！"));
}

void TestContractList::pagerRowSync()
{
    ScriptedAlerts alerts;
    m_server->setHandler(QStringLiteral("app/scontractdetails"), [](const Request &r) {
        return Reply::envelope(200, QJsonObject{{"id", r.field("id").toInt()}, {"contractno", "HT"}, {"status", 0}});
    });
    ContractListWidget list(0);
    list.resize(1200, 700);
    list.initWidget();
    list.show();
    waitForPage(list, 1);
    // Row 3 shows id 4. Opening it creates both the popup and the pager inside, which the next
    // lines fetch.
    list.clickRowIndex(3);
    QCOMPARE(list.currentRowValue(), 3);
    auto *pager = qobject_cast<ContractDetailStackWidget *>(list.detailPager());
    QVERIFY(pager);
    QVERIFY(list.detailPopup());
    // The pager stepping to the next contract selects that row of the table.
    pager->nextPage();
    // No wait is needed: the row follows within the call itself, before the details of the next
    // contract have come.
    QCOMPARE(list.currentRowValue(), 4);
    QCOMPARE(list.table()->selectedRowNumber(), 4);
    // A row beyond the page changes nothing.
    emit pager->rowChange(25);
    // The page has rows 0 to 19, so row 25 is out of range and the selection stays where it was.
    QCOMPARE(list.currentRowValue(), 4);
    // A changed contract reloads the same page and keeps the highlighted row.
    emit pager->refreshlist();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 2);
    QCOMPARE(lastPairs(QStringLiteral("app/scontractposts")), Pairs({{"pagesize", "20"}, {"pageindex", "1"}}));
    // The reload fills the table anew, so the selection is restored some time after the request
    // and has to be awaited.
    QTRY_COMPARE(list.table()->selectedRowNumber(), 4);
    emit pager->closeWidget();
    QTRY_VERIFY(!list.detailPopup());
}

void TestContractList::wrongShapedReplyKeepsPage()
{
    ScriptedAlerts alerts;
    ContractListWidget list(0);
    list.resize(1200, 700);
    list.initWidget();
    list.show();
    waitForPage(list, 1);
    const QString sums = list.feeText();
    // An array where the list expects an object with total and data. Its id 99 would be the first
    // row if the reply were taken up.
    m_override = QJsonArray{QJsonObject{{"id", 99}}};
    list.refreshList();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 2);
    // A request that has arrived is not yet an answer that was handled. Without this wait the
    // checks below would pass on a page the reply had not reached.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(list.rowsValue().size(), 20);
    QCOMPARE(list.rowsValue().first().id, idOf(1));
    QCOMPARE(list.feeText(), sums);
    QCOMPARE(list.table()->rowCount(), 20);
    // A failed request leaves it too.
    m_server->script(QStringLiteral("app/scontractposts"), Reply::envelope(500, QJsonValue(), QStringLiteral("")));
    list.refreshList();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 3);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(list.rowsValue().size(), 20);
}

// A row whose id names no contract was kept as record 0: a click opened
// contract 0 and its delete was sent for it.
void TestContractList::rowNamingNoContractIsRefused_data()
{
    addNoRecordIdRows(QStringLiteral("12号"));
}

void TestContractList::rowNamingNoContractIsRefused()
{
    QFETCH(QJsonValue, id);
    ContractListWidget list(0);
    list.resize(1200, 700);
    list.initWidget();
    list.show();
    waitForPage(list, 1);
    QJsonObject spoilt{{"contractno", "HT-X"}, {"status", 0}};
    // An undefined id stands for a record without the key, which is a different case from a key
    // holding null.
    if (!id.isUndefined())
        spoilt.insert(QStringLiteral("id"), id);
    // One good record beside the spoilt one: the reply is refused as a whole, so id 5 must not
    // appear and the old 20 rows stay.
    m_override = QJsonObject{{"total", 2}, {"data", QJsonArray{QJsonObject{{"id", 5}, {"status", 0}}, spoilt}}};
    list.refreshList();
    // Looks for the tip anywhere in the list's window. Waiting for it also proves that the reply
    // was handled before the rows are compared.
    const auto toldWrongShape = [&list] {
        const QList<Tip *> tips = list.window()->findChildren<Tip *>();
        return std::any_of(tips.cbegin(), tips.cend(),
                           [](const Tip *tip) { return tip->text() == replyshape::wrongShapeText(); });
    };
    QTRY_VERIFY(toldWrongShape());
    QCOMPARE(list.rowsValue().size(), 20);
    QCOMPARE(list.rowsValue().first().id, idOf(1));
    for (const ContractListWidget::Row &row : list.rowsValue())
        QVERIFY(row.id.isValid());
}

void TestContractList::columnsDownloadedWhenNoneStored_data()
{
    // The column choice comes as the JSON text of its list or as the list.
    QTest::addColumn<bool>("asList");
    QTest::newRow("as its JSON text") << false;
    QTest::newRow("as the list") << true;
}

void TestContractList::columnsDownloadedWhenNoneStored()
{
    QFETCH(bool, asList);
    // init() stored a choice; emptying it is what makes the list ask the server for its columns.
    BaseMessage_SqlTable().updateValue(QStringLiteral("salecontractshowsort"), QString());
    const QJsonArray showtype{QJsonObject{{"id", 37}, {"choose", true}}, QJsonObject{{"id", 42}, {"choose", true}},
                              QJsonObject{{"id", 38}, {"choose", false}}, QJsonObject{{"id", 47}, {"choose", true}}};
    // The same four entries, once as compact JSON text and once as an array; both must give the
    // same columns. Of these, 37 and 47 are left, so 47 is column 1.
    m_server->script(QStringLiteral("app/scontractSetting"),
                     Reply::envelope(200, QJsonObject{{"showtype", asList ? QJsonValue(showtype) : QJsonValue(compact(showtype))},
                                                      {"tags", "a,b"}}));
    ContractListWidget list(0);
    list.resize(1200, 700);
    list.initWidget();
    list.show();
    waitForPage(list, 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/scontractSetting")).size(), 1);
    // The rent column 42 is not a sale column; 38 is not chosen.
    QCOMPARE(list.getShowColumns().size(), 2);
    QCOMPARE(list.table()->columnCount(), 2);
    QCOMPARE(list.table()->horizontalHeaderItem(1)->text(), QStringLiteral("  签约人"));
}

void TestContractList::deleteByManagerOnly()
{
    ScriptedAlerts alerts;
    signInAs(false, {{21, 0}, {28, 0}});
    ContractListWidget list(0);
    list.resize(1200, 700);
    list.initWidget();
    list.show();
    waitForPage(list, 1);
    // A point 5 pixels into row 2, which is contract 3.
    const QPoint onRow(20, list.table()->rowViewportPosition(2) + 5);
    list.showTableMeun(onRow);
    // The menu is a child of the table and is refilled on later calls, so this one pointer serves
    // the whole test.
    QMenu *menu = list.table()->findChild<QMenu *>();
    QVERIFY(menu);
    QVERIFY(menu->actions().isEmpty());
    // The sign-in changes while the list is open, so the right to delete has to be read when the
    // menu is shown, not when the list was made.
    signInAs(true, {});
    list.showTableMeun(QPoint(20, list.table()->rowViewportPosition(19) + 400));   // below the last row
    QVERIFY(menu->actions().isEmpty());
    list.showTableMeun(onRow);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("删除"));
    menu->hide();
    // Opening the menu also made the row under the pointer the current one.
    QCOMPARE(list.currentRowValue(), 2);
    menu->actions().first()->trigger();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    // The contract number is shown as written, not as markup.
    QVERIFY(box->findChild<QLabel *>("contentLabel")->text().contains(QStringLiteral("&lt;HT3&lt;b&gt;x&lt;/b&gt;&gt;")));
    emit box->sureClick();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractdelete")).size(), 1);
    QCOMPARE(lastPairs(QStringLiteral("app/scontractdelete")), Pairs({{"id", "3"}}));
    // A successful deletion loads the page again: the first load plus this one.
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/scontractposts")).size(), 2);
}

// The delete's "确定" pressed twice quickly sends one request.
void TestContractList::deletePressedTwiceSendsOnce()
{
    ScriptedAlerts alerts;
    signInAs(true, {});
    ContractListWidget list(0);
    list.resize(1200, 700);
    list.initWidget();
    list.show();
    waitForPage(list, 1);
    list.showTableMeun(QPoint(20, list.table()->rowViewportPosition(2) + 5));
    QMenu *menu = list.table()->findChild<QMenu *>();
    QVERIFY(menu);
    menu->hide();
    menu->actions().first()->trigger();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    emit box->sureClick();
    // Both signals come within one turn of the event loop, so the second finds the first request
    // still unanswered.
    emit box->sureClick();
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/scontractdelete")), 1);
    // Gives a second request time to show up; counting right after the first answer could miss it.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/scontractdelete")).size(), 1);
}

// The test functions defined below are declared as slots in the class, so they run like the others
// although they stand after main.
QTEST_MAIN(TestContractList)
#include "tst_contractlist.moc"

void TestContractList::columnsFillTableWhileInactive()
{
    // Another window holds the focus (as every window does without a window
    // manager): the list's columns still follow each size it gets.
    ContractListWidget list(0);
    list.resize(900, 700);
    list.initWidget();
    list.show();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    waitForPage(list, 1);
    // The precondition of the test: if the list's window were still active, the rest would prove
    // nothing.
    QVERIFY(QApplication::activeWindow() != list.window());
    HoverTableWidget *table = list.table();
    auto columnsWidth = [table] {
        int sum = 0;
        for (int c = 0; c < table->columnCount(); ++c)
            sum += table->columnWidth(c);
        return sum;
    };
    // The columns are laid out after the rows come, on a later turn of the loop.
    QTRY_COMPARE(columnsWidth(), table->viewport()->width());
    // Grows the window first and then shrinks it, so that the columns must follow in both
    // directions.
    for (int width : {1400, 1000}) {
        list.resize(width, 700);
        // The viewport of this width, not the one before (1400 is wider than 1000 - 40 too).
        QTRY_VERIFY(table->viewport()->width() > width - 40 && table->viewport()->width() <= width);
        QTRY_COMPARE(columnsWidth(), table->viewport()->width());
    }
    // The "团队协作" column keeps its fixed width whatever the window's (the
    // last column also takes the rounding's pixel or two).
    QVERIFY(qAbs(table->columnWidth(7) - 215) <= 2);
}

void TestContractList::narrowColumnsBorrowRoom()
{
    // A collected fee with its check mark and a long estate name do not fit
    // their shares of a 1200 px table: they take room from wider columns and
    // nothing is cut or covered.
    m_fee = QStringLiteral("1234560/1234560");
    m_address = QStringLiteral("滨湖世纪城观湖苑北区12#2-1803");
    ContractListWidget list(0);
    list.resize(1200, 700);
    list.initWidget();
    list.show();
    waitForPage(list, 1);
    HoverTableWidget *table = list.table();
    // Column 4 is the fee column; its cell is a widget with a label and a mark side by side.
    auto *fee = qobject_cast<HouseTableItemWidget *>(table->cellWidget(0, 4));
    QVERIFY(fee);
    auto *label = fee->findChild<QLabel *>("label");
    auto *mark = fee->findChild<QWidget *>("widget_rightTag");
    // The widths settle on a later turn of the event loop, so the first of these checks waits for
    // them.
    QTRY_VERIFY(label->width() >= label->sizeHint().width());
    QVERIFY(mark->geometry().left() >= label->geometry().right());
    QVERIFY(mark->geometry().right() < fee->width());
    // The width of the text itself; the column must be strictly wider than that.
    const int nameNeed = table->fontMetrics().horizontalAdvance(table->item(0, 3)->text());
    QVERIFY(table->columnWidth(3) > nameNeed);
    int sum = 0;
    for (int c = 0; c < table->columnCount(); ++c)
        sum += table->columnWidth(c);
    // What a narrow column gains is taken from the others, so the total still equals the viewport.
    QCOMPARE(sum, table->viewport()->width());
    // Too narrow for amounts and mark: the amounts stay whole, the mark goes.
    list.resize(800, 700);
    // Waits until the column really is too narrow for both parts; before that the mark would
    // rightly still be shown. The pointers to the cell's parts are used across the resize, so a
    // resize must not rebuild the cells.
    QTRY_VERIFY(table->columnWidth(4) < label->sizeHint().width() + mark->maximumWidth() + 10);
    QTRY_VERIFY(mark->isHidden());
    // The label gets its full text width, or, if the cell is smaller than that, the cell's width
    // less 10 pixels.
    QTRY_VERIFY(label->width() >= qMin(label->sizeHint().width(), fee->width() - 10));
}
