/*
 * Drives the customer list widget against a local scripted server and checks both directions: the
 * form fields it sends, and the rows, cells and detail it shows for the answers. init() builds the
 * whole environment afresh before a test or data row, and its handler computes a page from the
 * index and size asked for, so the ids on view tell which page they belong to. Tests wait with
 * waitForRows() and then read the newest request through lastFields(). Since that reads the end of
 * a shared log, several tests let the traffic settle before they count requests. Some tests
 * replace the handlers or script single replies for long names, large ids, failures and malformed
 * rows.
 */
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"
#include "CustomerFixture.h"
#include "TestIds.h"

#include "customer/CustomerBookListWidget.h"
#include "customer/SaleCustomer_DetailWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/lists/HouseTableItemWidget.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/popups/Tip.h"
#include "core/ReplyShape.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QTextDocument>

using standin::Reply;
using standin::Request;
using standin::StandinServer;
using namespace CustomerFixture;

// The customer list against a scripted server: the fields of every criterion
// and sort, paging and the page size bound, only the newest page shown, and
// the detail's previous/next across page boundaries.
class TestCustomerList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstPageAndCells();
    void narrowNameColumnElidesTheNameAndKeepsItsMarks();
    void searchCriteriaFields();
    void storeAndStaffPastAnIntFilterTheList_data();
    void storeAndStaffPastAnIntFilterTheList();
    void sortFieldsAndLaterSearch();
    void pagingWarnings();
    void pageSizeNeverAboveBound_data();
    void pageSizeNeverAboveBound();
    void sharedPageSizeFollowsThePageShown();
    void onlyNewestPageShown();
    void privateCustomerRefused();
    void previousAndNextCrossPages();
    void keyboardOpensACustomer();
    void failedStepKeepsTheCustomerShown();
    void followUpOnTheDetailReloadsTheRows();
    void idsPastAnIntReachTheDetailWhole();
    void rowsNamingNoCustomerAreRefused_data();
    void rowsNamingNoCustomerAreRefused();

private:
    QMap<QString, QString> lastFields() const;
    void waitForRows(CustomerBookListWidget &list, int page);

    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
    // Customers in the whole numbered list. At the 20 per page that init() stores, 45 makes pages
    // of 20, 20 and 5, which the paging tests count on.
    int m_total = 45;
    // Delay in milliseconds for the next answer to page 1; 0 means none. The handler sets it back
    // to 0 when it uses it, so it also tells a test that the request has reached the server.
    int m_delayFirst = 0;
};

void TestCustomerList::initTestCase()
{
    // The requests go to a server on this machine, so a proxy set on the system must not take
    // them.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

// Qt Test calls this before each test function and each data row. The order matters: the server
// must have started before its root URL can be given to the API paths, and the databases must be
// open before the settings are written.
void TestCustomerList::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    QVERIFY(m_server->start());
    initApiPaths(m_server->rootUrl());
    QVERIFY(openDatabases());
    signInAs(true, {});
    storeCustomerSettings();
    HouseBookSet_SqlTable set;   // makes the settings row
    // The "page" setting is the page size the list opens with; firstPageAndCells() sees it again
    // as pagesize 20.
    QVERIFY(HouseBookSet_SqlTable::updateValue(QStringLiteral("page"), 20));
    // One test object serves all the test functions, so what an earlier one left in these members
    // is put back here.
    m_total = 45;
    m_delayFirst = 0;
    // Rows numbered through the whole list, the third of each page a private
    // customer of another agent.
    m_server->setHandler(QStringLiteral("app/clientposts"), [this](const Request &r) {
        // A missing or unreadable field converts to 0, which the bound lifts to 1: the handler
        // then answers page 1 and does not start from a negative row.
        const int index = qMax(1, r.field("pageindex").toInt());
        const int size = qMax(1, r.field("pagesize").toInt());
        QJsonArray rows;
        // Page 3 at size 20 runs i from 40 up to, but not including, min(45, 60), giving ids 41 to
        // 45. A page past the end gives no rows.
        for (int i = (index - 1) * size; i < qMin(m_total, index * size); ++i) {
            const int id = i + 1;
            // The marks hang on the id: with 20 per page the private customers are 3, 23 and 43,
            // only id 1 is new and only id 2 has qianyue set. Other tests rely on these rows.
            rows.append(QJsonObject{{"id", id}, {"name", QStringLiteral("客户%1").arg(id)}, {"sike", id % size == 3},
                                    {"authorphone", kOther}, {"newstate", id == 1 ? 1 : 0}, {"qianyue", id == 2},
                                    {"tag", QJsonArray{"学区", "急购"}}, {"fukuan", "全款"}});
        }
        Reply reply = Reply::envelope(200, QJsonObject{{"total", m_total}, {"data", rows}});
        // Only the first request for page 1 after the member is set is held back; clearing it here
        // lets later ones through at once.
        if (m_delayFirst > 0 && index == 1) {
            reply.withDelay(m_delayFirst);
            m_delayFirst = 0;
        }
        return reply;
    });
    // The detail answers with the id it was asked for, so a test can tell from the record which
    // request was shown.
    m_server->setHandler(QStringLiteral("app/clientdetails"), [](const Request &r) {
        return Reply::envelope(200, customer(r.field("id").toInt()));
    });
}

// The server goes first, then both databases are closed, and the temporary root goes last, after
// the databases and the request recorder. The transfer timeout is a global, so it is set back for
// the next test.
void TestCustomerList::cleanup()
{
    m_server.reset();
    requestTransferTimeoutMs = 30000;
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
}

// Flattens the form of the newest list request into a map; a field sent twice keeps its last
// value. With no request the map is empty. An absent field reads as an empty string through
// value(), so tests for absence use contains().
QMap<QString, QString> TestCustomerList::lastFields() const
{
    const QList<Request> requests = m_server->requestsTo(QStringLiteral("app/clientposts"));
    QMap<QString, QString> fields;
    if (requests.isEmpty())
        return fields;
    for (const auto &pair : requests.last().form)
        fields.insert(pair.first, pair.second);
    return fields;
}

// Waits until the list both claims the page and holds its rows. The first id is worked out from
// the list's own page size: page 2 at 20 per page must start with (2 - 1) * 20 + 1 = 21. This fits
// only handlers that number their customers from 1.
void TestCustomerList::waitForRows(CustomerBookListWidget &list, int page)
{
    QTRY_VERIFY(!list.rows().isEmpty() && list.pageIndexValue() == page
                && list.rows().first().id == idOf((page - 1) * list.pageSizeValue() + 1));
}

void TestCustomerList::firstPageAndCells()
{
    CustomerBookListWidget list;
    list.resize(1200, 700);
    list.show();
    list.setCustomerType(1);
    waitForRows(list, 1);
    // The list's customer type 1 goes out as type 4 in the request; the two numberings differ.
    QCOMPARE(lastFields().value("type"), QStringLiteral("4"));
    QCOMPARE(lastFields().value("pagesize"), QStringLiteral("20"));
    // 45 customers at 20 per page fill two pages and start a third.
    QCOMPARE(list.pageCountValue(), 3);
    QCOMPARE(list.pageDescription()->text(), QStringLiteral(" 条，共3页，共计45条，当前第 "));
    const auto cells = list.table()->findChildren<HouseTableItemWidget *>();
    QVERIFY(!cells.isEmpty());
    // Without this flag the test would also pass when no cell carried the name, as the check
    // inside the loop would then never run.
    bool found = false;
    for (HouseTableItemWidget *cell : cells) {
        if (cell->text() == QStringLiteral("客户1")) {
            found = true;
            QCOMPARE(cell->leftIcons().size(), 1);   // 新
        }
    }
    QVERIFY(found);
    // Row 1 is customer 2. The handler sends no house for it, so the cell shows the placeholder
    // text, and the tag array is joined with commas.
    const QVariantMap map = CustomerBookListWidget::showMapOf(list.rows().at(1));
    QCOMPARE(map.value("key_house").toString(), QStringLiteral("暂未配房"));
    QCOMPARE(map.value("key_tags").toString(), QStringLiteral("学区,急购"));
}

// A long name in a narrow column is cut with "…" between its marks: the new
// mark before it and the private mark after it stay in sight, and nothing
// overlaps.
void TestCustomerList::narrowNameColumnElidesTheNameAndKeepsItsMarks()
{
    // The name holds an ampersand and bold tags so that a label showing rich text must escape
    // them: they are part of the name, not markup.
    const QString longName = QStringLiteral("欧阳Alexander&<b>很长很长的客户姓名</b>一二三四五六七八九十");
    m_server->setHandler(QStringLiteral("app/clientposts"), [longName](const Request &) {
        const QJsonArray rows{QJsonObject{{"id", 1}, {"name", longName}, {"sike", true}, {"authorphone", kOther},
                                          {"newstate", 1}}};
        return Reply::envelope(200, QJsonObject{{"total", 1}, {"data", rows}});
    });
    CustomerBookListWidget list;
    list.resize(1200, 700);
    list.show();
    list.setCustomerType(1);
    waitForRows(list, 1);
    HouseTableItemWidget *cell = nullptr;
    for (HouseTableItemWidget *one : list.table()->findChildren<HouseTableItemWidget *>()) {
        if (one->text() == longName)
            cell = one;
    }
    QVERIFY(cell);
    QCOMPARE(cell->leftIcons().size(), 1);    // 新
    QCOMPARE(cell->rightIcons().size(), 1);   // 私客
    auto *label = cell->findChild<QLabel *>(QStringLiteral("label"));
    auto *before = cell->findChild<QWidget *>(QStringLiteral("widget_leftTag"));
    auto *after = cell->findChild<QWidget *>(QStringLiteral("widget_rightTag"));
    QVERIFY(label && before && after);
    // The table lays its cells out again on its own timers; the check
    // follows the cell's own resize at once.
    QCoreApplication::processEvents();
    // 160 pixels cannot hold the name and both marks. The resize alone does not place the
    // children, so the pending layout requests are delivered and the outer and inner layouts
    // activated before anything is measured.
    cell->resize(160, cell->height());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    cell->layout()->activate();
    for (QLayout *inner : cell->findChildren<QLayout *>())
        inner->activate();
    QVERIFY(before->isVisible());
    QVERIFY(after->isVisible());
    // The label and the marks may sit in nested widgets, so their rectangles are mapped into the
    // cell's coordinates before they are compared.
    const auto inCell = [cell](QWidget *w) { return QRect(w->mapTo(cell, QPoint(0, 0)), w->size()); };
    QVERIFY2(inCell(after).right() <= cell->width(), qPrintable(QString::number(inCell(after).right())));
    QVERIFY(inCell(after).width() > 0 && inCell(before).width() > 0);
    QVERIFY(inCell(label).right() < inCell(after).left());
    // The label's text is rich text; the document turns it back into the characters a reader sees.
    QTextDocument shown;
    shown.setHtml(label->text());
    QVERIFY2(shown.toPlainText().endsWith(QChar(0x2026)), qPrintable(shown.toPlainText()));
    // Without the closing ellipsis, what is left must be an unchanged beginning of the name. A
    // doubly escaped character or one taken for markup would break the match.
    QVERIFY(longName.startsWith(shown.toPlainText().chopped(1)));
}

void TestCustomerList::storeAndStaffPastAnIntFilterTheList_data()
{
    QTest::addColumn<QString>("chosen");
    // Both ids lie above 2147483647, the largest 32-bit int. They come once as JSON numbers and
    // once as strings, and both forms must give the same fields.
    QTest::newRow("numbers") << R"({"staff_id":3000000001,"store_id":3000000000})";
    QTest::newRow("texts") << R"({"staff_id":"3000000001","store_id":"3000000000"})";
}

// The store and member chosen in the search panel filter the list as
// themselves, never as the whole company.
void TestCustomerList::storeAndStaffPastAnIntFilterTheList()
{
    QFETCH(QString, chosen);
    CustomerBookListWidget list;
    list.setCustomerType(0);
    waitForRows(list, 1);
    // A request of the first load still under way would be counted as the search's, so the log is
    // at rest before the count is taken.
    QVERIFY(testwaits::settle(m_server.get()));
    const int before = m_server->requestsTo(QStringLiteral("app/clientposts")).size();
    SearchParamValue params;
    params.storeStaffJson = chosen;
    list.applySearch(params);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/clientposts")).size(), before + 1);
    QCOMPARE(lastFields().value("searchstoreid"), QStringLiteral("3000000000"));
    QCOMPARE(lastFields().value("userid"), QStringLiteral("3000000001"));
}

void TestCustomerList::searchCriteriaFields()
{
    CustomerBookListWidget list;
    list.setCustomerType(0);
    waitForRows(list, 1);
    SearchParamValue params;
    // The characters &, = and % have a meaning in an encoded form; unescaped, they would split the
    // name into further fields or damage it.
    params.customerName = QStringLiteral("王&a=b%");
    params.viewingStateName = QStringLiteral("未带看");
    params.customerKindName = QStringLiteral("我的客户");
    // A store with staff id 0 names no member: the request carries searchstoreid 12 and must leave
    // out userid altogether.
    params.storeStaffJson = QStringLiteral("{\"store_id\":12,\"staff_id\":0}");
    // States go out by the code in their brackets and the trailing comma adds no empty entry, so
    // this text becomes "A,B".
    params.stateNames = QStringLiteral("强意向(A),有意向(B),");
    params.bookTagName = QStringLiteral("学区");
    params.customerPayWayName = QStringLiteral("全款");
    params.followContent = QStringLiteral("看房");
    params.publishFrom = QStringLiteral("2024/01/01");
    params.publishTo = QStringLiteral("2024/06/30");
    // Nothing of the first load is still on its way: the last request of the
    // log is the search's.
    QVERIFY(testwaits::settle(m_server.get()));
    const int before = m_server->requestsTo(QStringLiteral("app/clientposts")).size();
    list.applySearch(params);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/clientposts")).size(), before + 1);
    const auto fields = lastFields();
    QCOMPARE(fields.value("name"), QStringLiteral("王&a=b%"));
    QCOMPARE(fields.value("status"), QStringLiteral("0"));
    QCOMPARE(fields.value("gongsitype"), QStringLiteral("4"));
    QCOMPARE(fields.value("searchstoreid"), QStringLiteral("12"));
    QVERIFY(!fields.contains("userid"));
    QCOMPARE(fields.value("clientstate"), QStringLiteral("A,B"));
    QCOMPARE(fields.value("tags"), QStringLiteral("学区"));
    QCOMPARE(fields.value("fukuan"), QStringLiteral("全款"));
    QCOMPARE(fields.value("followkey"), QStringLiteral("看房"));
    QCOMPARE(fields.value("fbtimeone"), QStringLiteral("2024/01/01"));
    QCOMPARE(fields.value("fbtimetwo"), QStringLiteral("2024/06/30"));
    QCOMPARE(fields.value("pageindex"), QStringLiteral("1"));

    // The first search is answered before the next goes out, so the last
    // request of the log is the next one.
    QVERIFY(testwaits::settle(m_server.get()));
    // A new search replaces the earlier criteria, so the name is gone. A customer kind the list
    // does not know sends no gongsitype, and a state without a bracketed code is sent as its own
    // text.
    SearchParamValue other;
    other.customerKindName = QStringLiteral("别的");
    other.stateNames = QStringLiteral("意向");
    list.applySearch(other);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/clientposts")).size(), before + 2);
    QVERIFY(!lastFields().contains("gongsitype"));
    QVERIFY(!lastFields().contains("name"));
    QCOMPARE(lastFields().value("clientstate"), QStringLiteral("意向"));
}

void TestCustomerList::sortFieldsAndLaterSearch()
{
    CustomerBookListWidget list;
    list.setCustomerType(0);
    waitForRows(list, 1);
    const QList<QVariantMap> columns = list.getShowItem();
    // The columns are looked up by title, so their order may change; -1 marks a title that was not
    // found and fails the check below.
    int follow = -1, demand = -1;
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).value("title") == QStringLiteral("跟进时间"))
            follow = i;
        if (columns.at(i).value("title") == QStringLiteral("客户要求"))
            demand = i;
    }
    QVERIFY(follow >= 0 && demand >= 0);
    const int before = m_server->requestsTo(QStringLiteral("app/clientposts")).size();
    // Sorting by the demand column sends nothing. That can only be shown by letting the traffic
    // settle and finding the count unchanged.
    list.sortBySection(demand);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/clientposts")).size(), before);
    list.sortBySection(follow);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/clientposts")).size(), before + 1);
    QCOMPARE(lastFields().value("field"), QStringLiteral("3"));
    // Either direction will do: the test fixes the field sorted by, not which way the first sort
    // goes.
    QVERIFY(lastFields().value("sort") == QStringLiteral("1") || lastFields().value("sort") == QStringLiteral("2"));
    // Even an empty search drops the chosen sort, so neither field nor sort is sent again.
    list.applySearch(SearchParamValue());
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/clientposts")).size(), before + 2);
    QVERIFY(!lastFields().contains("field"));
    QVERIFY(!lastFields().contains("sort"));
}

void TestCustomerList::pagingWarnings()
{
    ScriptedAlerts alerts;
    CustomerBookListWidget list;
    list.setCustomerType(0);
    waitForRows(list, 1);
    // This button steps one page back, so on page 1 it can only warn. The alerts are numbered from
    // 0 in the order shown, and each later check counts on the earlier boxes having come.
    list.findChild<QPushButton *>("lastPage")->click();
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(alerts.shown.at(0)->findChild<QLabel *>("contentLabel")->text(),
             QStringLiteral("亲，当前已是第一页无法再翻到上一页了！"));
    list.findChild<QPushButton *>("nextTenPushButton")->click();
    QVERIFY(alerts.waitForBox(1));
    QCOMPARE(alerts.shown.at(1)->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("后面没有十页内容了！"));
    // One past the last page: 45 customers make 3 pages.
    list.goToPage(4);
    QVERIFY(alerts.waitForBox(2));
    QCOMPARE(alerts.shown.at(2)->findChild<QLabel *>("contentLabel")->text(), QStringLiteral("请选择有效的页数！"));
    list.findChild<QPushButton *>("nextPage")->click();
    waitForRows(list, 2);
    list.goToPage(3);
    waitForRows(list, 3);
    // The last page holds the remainder, 45 - 2 * 20 = 5.
    QCOMPARE(list.rows().size(), 5);
    list.findChild<QPushButton *>("nextPage")->click();
    QVERIFY(alerts.waitForBox(3));
    QCOMPARE(alerts.shown.at(3)->findChild<QLabel *>("contentLabel")->text(),
             QStringLiteral("亲，当前已是最后一页无法再翻到下一页了！"));
    // Ten pages back from page 3 would fall before the start; the list lands on page 1.
    list.findChild<QPushButton *>("lastTenPushButton")->click();
    waitForRows(list, 1);
}

void TestCustomerList::pageSizeNeverAboveBound_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("requested");
    // 25 is taken as typed, while 50 and 31 lie above the bound and 0 and letters are no page
    // size; for those the setting reads 20 and the request asks for 20.
    QTest::newRow("25") << "25" << 25 << "25";
    QTest::newRow("50") << "50" << 20 << "20";
    QTest::newRow("31") << "31" << 20 << "20";
    QTest::newRow("0") << "0" << 20 << "20";
    QTest::newRow("letters") << "ab" << 20 << "20";
}

void TestCustomerList::pageSizeNeverAboveBound()
{
    CustomerBookListWidget list;
    list.setCustomerType(0);
    waitForRows(list, 1);
    QFETCH(QString, typed);
    auto *edit = list.findChild<QLineEdit *>("pageNumEdit");
    edit->setText(typed);
    // QLineEdit::setText() does not emit textEdited, which stands for typing by the user, so the
    // signal is sent by hand.
    emit edit->textEdited(typed);
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    QTEST(set.getPageSize(cache), "stored");
    const int before = m_server->requestsTo(QStringLiteral("app/clientposts")).size();
    list.downloadCustomerList(true);
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/clientposts")).size(), before + 1);
    QTEST(lastFields().value("pagesize"), "requested");
    QVERIFY(lastFields().value("pagesize").toInt() <= CustomerBookListWidget::maxPageSize);
}

// Typing "31" passes through "3", which the list takes, before the refused
// "31" stores 20: the shared page size, which the house book and the other
// lists open with, follows the page the list shows once it has come.
void TestCustomerList::sharedPageSizeFollowsThePageShown()
{
    CustomerBookListWidget list;
    list.setCustomerType(0);
    waitForRows(list, 1);
    auto *edit = list.findChild<QLineEdit *>("pageNumEdit");
    // With the old text selected, the first key replaces it. The keys arrive one at a time, so the
    // edit passes through "3" before it reads "31", unlike a single setText().
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("31"));
    // Answers are counted here, not requests, because the stored size follows the page only once
    // its answer has come.
    const int before = m_server->answerCount(QStringLiteral("app/clientposts"));
    list.downloadCustomerList(true);
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/clientposts")), before + 1);
    QCOMPARE(lastFields().value("pagesize"), QStringLiteral("3"));
    QVariantMap cache;
    // The macro evaluates this expression again on each try; assigning an empty map inside it
    // keeps a value from an earlier try out of the next read.
    QTRY_COMPARE(HouseBookSet_SqlTable().getPageSize(cache = QVariantMap()), 3);
}

void TestCustomerList::onlyNewestPageShown()
{
    CustomerBookListWidget list;
    list.setCustomerType(0);
    waitForRows(list, 1);
    // Page 1 asked again answers late; page 2 asked after it answers at once.
    m_delayFirst = 700;
    list.downloadCustomerList(true);
    // The handler clears the delay when it takes the page 1 request. Waiting for that makes sure
    // page 1 was asked first and is still held back when page 2 is asked.
    QTRY_VERIFY(m_delayFirst == 0);
    list.goToPage(2);
    waitForRows(list, 2);
    // Page 1's late answer has come and been read: page 2 stays.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(list.pageIndexValue(), 2);
    // Page 2 starts with customer 21; the late page 1 would have put customer 1 here.
    QCOMPARE(list.rows().first().id, idOf(21));
    QCOMPARE(list.findChild<QLineEdit *>("currentPageIndexEdit")->text(), QStringLiteral("2"));
}

void TestCustomerList::privateCustomerRefused()
{
    signInAs(false, {{38, 1, QString()}});
    ScriptedAlerts alerts;
    CustomerBookListWidget list;
    list.setCustomerType(0);
    waitForRows(list, 1);
    // Row 2, counted from 0, is customer 3, the private one of the page.
    QVERIFY(list.rows().at(2).sike);
    list.dealItemClick(2);
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(alerts.shown.at(0)->findChild<QLabel *>("contentLabel")->text(),
             QStringLiteral("您当前没有查看该客户详情页的权限！"));
    QVERIFY(!list.detailPopup());
    // The refused click still moves the current row, though no detail opens.
    QCOMPARE(list.currentRowValue(), 2);
}

void TestCustomerList::previousAndNextCrossPages()
{
    signInAs(false, {});
    ScriptedAlerts alerts;
    CustomerBookListWidget list;
    list.setCustomerType(0);
    waitForRows(list, 1);
    list.dealItemClick(0);
    QVERIFY(list.detailPopup());
    auto *detail = qobject_cast<SaleCustomer_DetailWidget *>(list.detailPage());
    QVERIFY(detail);
    QTRY_COMPARE(detail->record().id, idOf(1));
    // The detail only signals the wish to step; the list decides which customer comes next. From
    // row 0 of page 1 there is none before, so it warns.
    emit detail->lastPage();
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(alerts.shown.at(0)->findChild<QLabel *>("contentLabel")->text(),
             QStringLiteral("当前已经是第一条，无法向上一页"));
    // Within the page, the private customer of row 3 (id 3) is skipped.
    emit detail->nextPage();
    QTRY_COMPARE(detail->customerIdValue(), idOf(2));
    emit detail->nextPage();
    QTRY_COMPARE(detail->customerIdValue(), idOf(4));
    // Rows count from 0, so customer 4 is row 3: the list's current row moved with the detail past
    // the private one.
    QCOMPARE(list.currentRowValue(), 3);
    // From the last row of page 1, next closes the detail and shows page 2
    // with its first row selected.
    list.dealItemClick(19);
    // A QPointer turns null when its object is deleted, so waiting for it proves that the pop-up
    // is really gone, not just hidden.
    QPointer<CommonAddWidget> popup = list.detailPopup();
    auto *last = qobject_cast<SaleCustomer_DetailWidget *>(list.detailPage());
    emit last->nextPage();
    QTRY_VERIFY(popup.isNull());
    waitForRows(list, 2);
    QCOMPARE(list.currentRowValue(), 0);
    QCOMPARE(list.table()->selectedRowNumber(), 0);
    // And back: previous from row 0 of page 2 shows page 1 with its last row selected.
    list.dealItemClick(0);
    popup = list.detailPopup();
    emit qobject_cast<SaleCustomer_DetailWidget *>(list.detailPage())->lastPage();
    QTRY_VERIFY(popup.isNull());
    waitForRows(list, 1);
    // Stepping back over the boundary must land on the end of page 1, row 19 for customer 20, so
    // that the walk continues without a gap.
    QCOMPARE(list.currentRowValue(), 19);
    QCOMPARE(list.table()->selectedRowNumber(), 19);
}

// The table is given no focus, so that a click leaves the keyboard where it
// was; Tab still reaches the rows and Return opens the marked one.
void TestCustomerList::keyboardOpensACustomer()
{
    signInAs(false, {});
    ScriptedAlerts alerts;
    CustomerBookListWidget list;
    list.resize(1200, 800);
    list.show();
    list.setCustomerType(0);
    waitForRows(list, 1);
    HoverTableWidget *table = list.table();
    QVERIFY(table->focusPolicy() & Qt::TabFocus);
    // A widget gets keyboard focus only in an active window, so the list's window is activated and
    // waited for before the table is focused.
    QApplication::setActiveWindow(&list);
    QVERIFY(QTest::qWaitForWindowActive(&list));
    table->setFocus(Qt::TabFocusReason);
    // Arriving by Tab marks the first row at once. Down then moves to row 1, so Return opens
    // customer 2.
    QCOMPARE(table->selectedRowNumber(), 0);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Return);
    QVERIFY(list.detailPopup());
    auto *detail = qobject_cast<SaleCustomer_DetailWidget *>(list.detailPage());
    QVERIFY(detail);
    QTRY_COMPARE(detail->customerIdValue(), idOf(2));
    QCOMPARE(list.currentRowValue(), 1);
}

// A step whose customer did not come took the detail's id and the list's
// row along: a reload then asked for the customer not shown, and the next
// step skipped one.
void TestCustomerList::failedStepKeepsTheCustomerShown()
{
    signInAs(false, {});
    ScriptedAlerts alerts;
    CustomerBookListWidget list;
    list.setCustomerType(0);
    waitForRows(list, 1);
    list.dealItemClick(0);
    auto *detail = qobject_cast<SaleCustomer_DetailWidget *>(list.detailPage());
    QVERIFY(detail);
    QTRY_COMPARE(detail->record().id, idOf(1));
    emit detail->nextPage();
    QTRY_COMPARE(detail->record().id, idOf(2));

    const QString path = QStringLiteral("app/clientdetails");
    const int asked = m_server->answerCount(path);
    // The scripted reply stands in for the detail handler, so the step from customer 2 towards
    // customer 4 fails.
    m_server->script(path, Reply::raw(500, "down"));
    emit detail->nextPage();
    QTRY_COMPARE(m_server->answerCount(path), asked + 1);
    QVERIFY(alerts.waitForBox(0));
    // Clearing the scripts hands the path back to the handler, so the reload below gets a proper
    // record.
    m_server->clearScripts();
    // The record shown and the id used for the next request must agree after the failure; both
    // stay at customer 2.
    QCOMPARE(detail->record().id, idOf(2));
    QCOMPARE(detail->customerIdValue(), idOf(2));

    // A reload asks for the customer on view.
    detail->download_DetailMessage();
    // The failed step was answer asked + 1, so the reload is asked + 2.
    QTRY_COMPARE(m_server->answerCount(path), asked + 2);
    QCOMPARE(m_server->requestsTo(path).last().field("id"), QStringLiteral("2"));
    QCOMPARE(detail->record().id, idOf(2));

    // The next step counts from it: the private customer 3 is skipped again.
    emit detail->nextPage();
    QTRY_COMPARE(detail->record().id, idOf(4));
    QCOMPARE(list.currentRowValue(), 3);
}

// A follow-up entered on the detail's first tab changes the row's 跟进记录
// and 跟进时间: the list reloads its page, as it does after a viewing.
void TestCustomerList::followUpOnTheDetailReloadsTheRows()
{
    CustomerBookListWidget list;
    list.setCustomerType(0);
    waitForRows(list, 1);
    list.dealItemClick(0);
    auto *detail = qobject_cast<SaleCustomer_DetailWidget *>(list.detailPage());
    QVERIFY(detail);
    QTRY_COMPARE(detail->record().id, idOf(1));
    auto *follows = detail->findChild<CustomerFollowHistoryWidget *>();
    QVERIFY(follows);
    const int before = m_server->requestsTo(QStringLiteral("app/clientposts")).size();
    // The signal is sent by hand: the test is about the list's reaction to a saved follow-up, not
    // about entering one.
    emit follows->followSuccess();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/clientposts")).size(), before + 1);
    QCOMPARE(lastFields().value("pageindex"), QStringLiteral("1"));
    // The reload replaces the rows under the detail and must not close it.
    QVERIFY(list.detailPopup());
}

// Ids past what an int holds are shown in the list and open and step the
// detail with every digit: read as an int they became 0 and the detail
// asked for no customer.
void TestCustomerList::idsPastAnIntReachTheDetailWhole()
{
    // Just above the range of a 32-bit int, so a conversion to int anywhere on the way would lose
    // the id.
    constexpr qint64 first = 3000000001;
    m_server->setHandler(QStringLiteral("app/clientposts"), [](const Request &) {
        QJsonArray rows;
        for (qint64 id = first; id < first + 3; ++id)
            rows.append(QJsonObject{{"id", id}, {"name", QStringLiteral("客户%1").arg(id)}, {"authorphone", kOther}});
        return Reply::envelope(200, QJsonObject{{"total", 3}, {"data", rows}});
    });
    m_server->setHandler(QStringLiteral("app/clientdetails"), [](const Request &r) {
        QJsonObject record = customer(1, 0, false);
        // insert() replaces the id the helper gave the record with the one requested, read as a
        // 64-bit number.
        record.insert(QStringLiteral("id"), r.field("id").toLongLong());
        return Reply::envelope(200, record);
    });
    signInAs(false, {});
    ScriptedAlerts alerts;
    CustomerBookListWidget list;
    list.setCustomerType(0);
    // waitForRows() expects ids counted from 1, which these rows do not have, so the test waits
    // for the number of rows.
    QTRY_COMPARE(list.rows().size(), 3);
    QCOMPARE(list.rows().at(0).id, idOf(first));
    list.dealItemClick(0);
    auto *detail = qobject_cast<SaleCustomer_DetailWidget *>(list.detailPage());
    QVERIFY(detail);
    const QString path = QStringLiteral("app/clientdetails");
    QTRY_COMPARE(detail->record().id, idOf(first));
    QCOMPARE(m_server->requestsTo(path).first().field("id"), QStringLiteral("3000000001"));
    emit detail->nextPage();
    QTRY_COMPARE(detail->record().id, idOf(first + 1));
    QCOMPARE(detail->customerIdValue(), idOf(first + 1));
    QCOMPARE(m_server->requestsTo(path).last().field("id"), QStringLiteral("3000000002"));
    QCOMPARE(list.currentRowValue(), 1);
    QVERIFY(alerts.shown.isEmpty());
}

void TestCustomerList::rowsNamingNoCustomerAreRefused_data()
{
    addIdsNamingNoCustomer();
}

// A page with a row whose id names no customer is told as a malformed reply
// and the rows shown stay: kept, the row opened the detail of customer 0.
void TestCustomerList::rowsNamingNoCustomerAreRefused()
{
    QFETCH(QJsonValue, id);
    CustomerBookListWidget list;
    list.setCustomerType(0);
    waitForRows(list, 1);
    // The same row is built with each unusable id from the shared data table, so the id is the
    // only thing that varies.
    const QJsonObject nameless = withId({{"name", QStringLiteral("无名")}, {"authorphone", kOther}}, id);
    m_server->setHandler(QStringLiteral("app/clientposts"), [nameless](const Request &) {
        // A good row stands before the bad one: a single bad row must refuse the whole page, and
        // customer 100 must not appear either.
        const QJsonArray rows{QJsonObject{{"id", 100}, {"name", QStringLiteral("客户100")}, {"authorphone", kOther}},
                              nameless};
        return Reply::envelope(200, QJsonObject{{"total", 2}, {"data", rows}});
    });
    // Looks at the tips anew on each call, since the tip appears only after the answer has been
    // read.
    const auto toldWrongShape = [&list] {
        const QList<Tip *> tips = list.window()->findChildren<Tip *>();
        return std::any_of(tips.cbegin(), tips.cend(),
                           [](const Tip *tip) { return tip->text() == replyshape::wrongShapeText(); });
    };
    list.downloadCustomerList();
    QTRY_VERIFY(toldWrongShape());
    // The page loaded first stays whole: customer 1 on top and all 20 rows.
    QCOMPARE(list.rows().first().id, idOf(1));
    QCOMPARE(list.rows().size(), 20);
}

// The macro supplies main() with an application object. The moc file is included after it because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestCustomerList)
#include "tst_customerlist.moc"
