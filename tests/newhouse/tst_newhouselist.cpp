#include "TestSupport.h"
#include "DemoStandin.h"
#include "NewHouseFixture.h"
#include "../widgets/ScriptedAlerts.h"

#include "apphost/NewHouseOpeners.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "customer/NewHouseCustomerDetailWidget.h"
#include "newhouse/NewHouseApp.h"
#include "newhouse/NewHouseProductDetail.h"
#include "newhouse/NewHouseProductListWidget.h"
#include "newhouse/NewHouseStackWidget.h"
#include "newhouse/NewHouse_ProductList_ItemView.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include "microsite/MicroSiteApp.h"
#include "microsite/leads/NewHouseLeadLists.h"
#include "widgets/popups/CommonAddWidget.h"
#include "KeyboardKit.h"

#include <QToolButton>

#include <QStackedWidget>
#include <QtTest>

using standin::Reply;

namespace {

// A null box reads as an empty text, so a missing alert fails the comparison instead of crashing
// the run. A box that is there must hold a QLabel named contentLabel.
QString boxText(AlertWidget *box)
{
    return box ? box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text() : QString();
}

// Searches all descendants and needs both the object name and the class to match; otherwise the
// result is null. Callers use the result at once, so a widget renamed or given another class has
// to be followed here.
template<typename T>
T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// Builds a fresh list at each call, so a QTRY condition sees the rows as they are at that moment.
// An item of another class comes out as a null pointer but still counts towards the size.
QList<NewHouse_ProductList_ItemView *> rowsOf(NewHouseProductListWidget &list)
{
    QList<NewHouse_ProductList_ItemView *> rows;
    for (QWidget *item : child<ScrollListWidget>(&list, "listWidget")->items())
        rows << qobject_cast<NewHouse_ProductList_ItemView *>(item);
    return rows;
}

// The total is set apart from the rows, as the server reports all matches while sending one page.
// A test may therefore let the two differ.
Reply pageReply(const QJsonArray &rows, int total)
{
    return Reply::envelope(200, QJsonObject{{"total", total}, {"data", rows}});
}

} // namespace

// The project list against the demo stand-in and scripted replies: paging,
// filters, rows, the operations, late replies; the module page's counters
// and rights; the openers.
class TestNewHouseList : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the private slots by name: initTestCase and cleanupTestCase run once around
    // the whole set, init runs before each test and each row of its table, and a slot ending in
    // _data fills the table for the test of the same name.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void pagesFiltersAndRefusesPageSizeBelowOne();
    void longPageNumberIsRefused();
    void returnInThePageBoxJumps();
    void rowsWithoutProjectOfferNothing();
    void saleStateBadgeShowsText();
    void deleteAsksFirst();
    void operationsActOnAProjectPastAnInt_data();
    void operationsActOnAProjectPastAnInt();
    void lateListReplyIsDropped();
    void pagerStaysGreyUnderAWhiteHost();
    void countersFollowRights_data();
    void countersFollowRights();
    void countersFollowHandledLeads();
    void openersShowDetailAndRow();
    void collectReloadsOtherLists();
    void emptyFiguresShowNoUnits();
    void customerProjectLinksOpenTheDetail();
    void couponPopupGivesTheKeyboardBack();

private:
    // Made in initTestCase and freed in cleanupTestCase, so the server ends with the run and not
    // with the test object.
    std::unique_ptr<NewHouseFixture> m_fixture;
};

void TestNewHouseList::initTestCase()
{
    m_fixture = std::make_unique<NewHouseFixture>();
    // If the server does not start, this leaves initTestCase at once with the apps unregistered,
    // and Qt Test skips the tests.
    QVERIFY(m_fixture->start());
    registerNewHouseApp();
    // The lead lists and their counts are the micro website's.
    registerMicroSiteApp();
}

void TestNewHouseList::cleanupTestCase()
{
    m_fixture.reset();
}

void TestNewHouseList::init()
{
    // The server outlives each test. A scripted reply left over would answer the next test's
    // request, and old log entries would spoil its counts. A test that needs other rights calls
    // setUser again itself.
    m_fixture->server().clearScripts();
    m_fixture->server().clearLog();
    m_fixture->setUser(true, {});
}

void TestNewHouseList::pagesFiltersAndRefusesPageSizeBelowOne()
{
    ScriptedAlerts alerts;
    NewHouseProductListWidget list;
    list.setSearchType(0);
    QTRY_COMPARE(rowsOf(list).size(), 5);
    // 30 projects at 5 a page make 6 pages.
    QCOMPARE(list.pageCount(), 6);
    QCOMPARE(child<QLabel>(&list, "pageDesLabel")->text(), QStringLiteral(" 条，共6页，共计30条，当前第 "));
    // Manager: every operation of the list.
    QCOMPARE(rowsOf(list).at(4)->operations(),
             (QStringList{"操作", "删除", "置顶", "上移", "下移"}));

    auto *size = child<QLineEdit>(&list, "pageNumEdit");
    // Zero, a negative number, a word and 21, which is too large: after each of them pageSize()
    // must still be the 5 in force before.
    for (const QString &refused : {QStringLiteral("0"), QStringLiteral("-3"), QStringLiteral("x"), QStringLiteral("21")}) {
        size->setText(refused);
        QCOMPARE(list.pageSize(), 5);
    }
    size->setText(QStringLiteral("7"));
    child<QPushButton>(&list, "nextPage")->click();
    QTRY_COMPARE(list.pageIndex(), 2);
    // 30 projects at 7 a page fill four pages and leave two projects, which makes 5 pages.
    QTRY_COMPARE(list.pageCount(), 5);
    // The new size may have asked for a list of its own: the second page is
    // found by its index, not by its place in the log.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    int secondPages = 0;
    for (const standin::Request &request : m_fixture->server().requestsTo("nhouse/posts")) {
        if (request.field("pageindex") == QLatin1String("2")) {
            ++secondPages;
            QCOMPARE(request.field("pagesize"), QStringLiteral("7"));
        }
    }
    QCOMPARE(secondPages, 1);

    // From page 2 of 5 this step would pass the last page, so a box says so.
    child<QPushButton>(&list, "nextTenPushButton")->click();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(boxText(alerts.shown.first()), QStringLiteral("超出最大页数！"));
    child<QLineEdit>(&list, "currentPageIndexEdit")->setText(QStringLiteral("word"));
    // The log is not cleared here, so its length before the jump marks where the new requests
    // start. The word in the box is no number, and the jump then asks for page 1.
    const int listsBefore = m_fixture->server().requestsTo("nhouse/posts").size();
    child<QPushButton>(&list, "jumpBtn")->click();
    QTRY_VERIFY(m_fixture->server().requestsTo("nhouse/posts").size() > listsBefore);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    for (const standin::Request &request : m_fixture->server().requestsTo("nhouse/posts").mid(listsBefore))
        QCOMPARE(request.field("pageindex"), QStringLiteral("1"));

    // Filters travel encoded; the name is sent as typed.
    m_fixture->server().clearLog();
    child<QLineEdit>(&list, "lineEdit_name")->setText(QStringLiteral("万科&id=9 %1"));
    child<QLineEdit>(&list, "lineEdit_priceUp")->setText(QStringLiteral("1"));
    child<QPushButton>(&list, "searchButton")->click();
    QTRY_COMPARE(m_fixture->server().requestsTo("nhouse/posts").size(), 1);
    const standin::Request sent = m_fixture->server().requestsTo("nhouse/posts").first();
    // The %1 in the name would be taken for a placeholder if the request were put together with
    // QString::arg after the name went in, so it must come through untouched as well.
    QCOMPARE(sent.field("name"), QStringLiteral("万科&id=9 %1"));
    QCOMPARE(sent.field("priceone"), QStringLiteral("1"));
    // Sent unencoded, the & in the name would end that field and start a second one, id with the
    // value 9.
    QVERIFY(!sent.form.contains(qMakePair(QStringLiteral("id"), QStringLiteral("9"))));
    QVERIFY(sent.field("district").isEmpty() && sent.field("area").isEmpty());
    QTRY_COMPARE(rowsOf(list).size(), 0);

    // A 均价 range the wrong way round finds nothing: said, nothing sent,
    // and the rows of the search before (found by the name now emptied) go.
    child<QLineEdit>(&list, "lineEdit_name")->clear();
    child<QLineEdit>(&list, "lineEdit_priceUp")->clear();
    child<QPushButton>(&list, "searchButton")->click();
    // Rows have to be there first, or the empty list at the end of the test would prove nothing.
    QTRY_VERIFY(!rowsOf(list).isEmpty());
    // In spite of its name lineEdit_priceUp holds the lower bound and lineEdit_priceDown the upper
    // one, so this asks for 20000 to 15000.
    child<QLineEdit>(&list, "lineEdit_priceUp")->setText(QStringLiteral("20000"));
    child<QLineEdit>(&list, "lineEdit_priceDown")->setText(QStringLiteral("15000"));
    // Requests still on their way are let through before the log is cleared, so the count of 0
    // below speaks for the click alone.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    m_fixture->server().clearLog();
    child<QPushButton>(&list, "searchButton")->click();
    QVERIFY(alerts.boxWith(QStringLiteral("均价最小值不能大于最大值")));
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(m_fixture->server().requestsTo("nhouse/posts").size(), 0);
    QTRY_COMPARE(rowsOf(list).size(), 0);
}

// A page typed past the box's digits is refused as typed and, past the
// pages, with "超出最大页数！": read as no number it jumped to page 1.
void TestNewHouseList::longPageNumberIsRefused()
{
    ScriptedAlerts alerts;
    NewHouseProductListWidget list;
    list.setSearchType(0);
    list.show();
    QTRY_COMPARE(list.pageCount(), 6);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    m_fixture->server().clearLog();
    auto *box = child<QLineEdit>(&list, "currentPageIndexEdit");
    box->clear();
    QTest::keyClicks(box, QStringLiteral("12345678901"));
    // The box holds nine digits, so the last two of the eleven keys are not taken.
    QCOMPARE(box->text(), QStringLiteral("123456789"));
    // The tenth key is 0 and the eleventh is 1; the hint on show names the 1, the key refused
    // last.
    QCOMPARE(shownRefusal(), refusedTextHint(QStringLiteral("1"), QStringLiteral("页码只能填写整数")));
    hideRefusal();
    // Nine digits fit a 32-bit int, while the eleven typed would not. What stays in the box can
    // thus be read as a number and found to lie past page 6.
    child<QPushButton>(&list, "jumpBtn")->click();
    QVERIFY(alerts.boxWith(QStringLiteral("超出最大页数！")));
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(m_fixture->server().requestsTo("nhouse/posts").size(), 0);
    QCOMPARE(list.pageIndex(), 1);
}

// 跳转 takes no keyboard focus: a page typed and Return is the keyboard's jump.
void TestNewHouseList::returnInThePageBoxJumps()
{
    NewHouseProductListWidget list;
    list.setSearchType(0);
    list.resize(1200, 700);
    list.show();
    // The box needs a window on screen before it can take focus and keys.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_COMPARE(list.pageCount(), 6);
    auto *box = child<QLineEdit>(&list, "currentPageIndexEdit");
    box->setFocus();
    box->setText(QStringLiteral("3"));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(list.pageIndex(), 3);
    QCOMPARE(rowsOf(list).size(), 5);
}

void TestNewHouseList::rowsWithoutProjectOfferNothing()
{
    // Four entries come with a total of 3: ids of zero and below, one proper project, and a plain
    // string that is no row at all.
    m_fixture->server().script("nhouse/posts",
                               pageReply({QJsonObject{{"id", 0}, {"name", "零"}},
                                          QJsonObject{{"id", -4}, {"name", "负"}},
                                          QJsonObject{{"id", 3001}, {"name", "<b>x</b>"}, {"istop", true}},
                                          QJsonValue("not a row")},
                                         3));
    NewHouseProductListWidget list;
    list.setSearchType(0);
    // The string is dropped, while the rows with ids 0 and -4 are still listed. They just have no
    // operations.
    QTRY_COMPARE(rowsOf(list).size(), 3);
    QVERIFY(rowsOf(list).at(0)->operations().isEmpty());
    QVERIFY(rowsOf(list).at(1)->operations().isEmpty());
    // A project already at the top offers 取消置顶 where the others offer 置顶.
    QCOMPARE(rowsOf(list).at(2)->operations(), (QStringList{"操作", "删除", "取消置顶", "上移", "下移"}));
    // Direct calls for such rows send nothing either.
    list.delteNewHouseProduct(list.rows().at(1));
    list.listSort(RecordId(), 0);
    list.cancleTop(list.rows().at(0));
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QVERIFY(m_fixture->server().requestsTo("nhouse/paixu").isEmpty());
    QVERIFY(m_fixture->server().requestsTo("nhouse/canceltop").isEmpty());
    QVERIFY(m_fixture->server().requestsTo("nhouse/delete").isEmpty());

    // An agent without items 71 and 72 gets no operations box at all.
    m_fixture->setUser(false, {});
    NewHouse_ProductList_ItemView row(nullptr, false);
    QVERIFY(row.operations().isEmpty());
    // The rights are changed before a new row is made, so each row is built under the rights it is
    // tested with. Item 71 alone brings the ordering operations but not 删除.
    m_fixture->setUser(false, {71});
    NewHouse_ProductList_ItemView sorter(nullptr, false);
    QCOMPARE(sorter.operations(), (QStringList{"操作", "置顶", "上移", "下移"}));
}

void TestNewHouseList::saleStateBadgeShowsText()
{
    NewHouse_ProductList_ItemView row(nullptr, false);
    // A QLabel left to detect the format by itself would take the tags as rich text and show the
    // words underlined. The state comes from the server, so it has to appear letter for letter.
    row.setSaleState(QStringLiteral("<u>在售</u>"));
    auto *badge = row.findChild<QLabel *>(QStringLiteral("label_status"));
    QCOMPARE(badge->text(), QStringLiteral("<u>在售</u>"));
    QCOMPARE(badge->textFormat(), Qt::PlainText);
}

void TestNewHouseList::deleteAsksFirst()
{
    ScriptedAlerts alerts;
    NewHouseProductListWidget list;
    list.setSearchType(0);
    QTRY_COMPARE(rowsOf(list).size(), 5);
    // Taken as a copy, because the reload after the delete replaces the rows while the victim's id
    // is still needed for comparing.
    const NewHouseList_Model::ListData victim = list.rows().at(2);
    // Emitting the row's signal stands for choosing 删除 in its operations box.
    emit rowsOf(list).at(2)->deleteItem();
    QVERIFY(alerts.waitForBox());
    QCOMPARE(boxText(alerts.shown.first()), QStringLiteral("您确定要删除该新房项目吗？"));
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QVERIFY(m_fixture->server().requestsTo("nhouse/delete").isEmpty());
    // Counted before the confirmation, so that the reload which follows the delete can be told
    // from the first load.
    const int before = m_fixture->server().requestsTo("nhouse/posts").size();
    emit alerts.shown.first()->sureClick();
    QTRY_COMPARE(m_fixture->server().requestsTo("nhouse/delete").size(), 1);
    QCOMPARE(m_fixture->server().requestsTo("nhouse/delete").first().field("id"), victim.id.toString());
    QTRY_VERIFY(m_fixture->server().requestsTo("nhouse/posts").size() > before);
    // The reload's request is logged before its answer reaches the list, so the row's absence is
    // waited for and not checked once.
    QTRY_VERIFY(std::none_of(list.rows().cbegin(), list.rows().cend(),
                             [&victim](const NewHouseList_Model::ListData &row) { return row.id == victim.id; }));
}

// Each row names a signal of the item view, the path it must lead to and the type sent along. The
// two id forms are spread over the operations, and delete is tried with both.
void TestNewHouseList::operationsActOnAProjectPastAnInt_data()
{
    QTest::addColumn<int>("row");   // 0: the id as a number, 1: as its text
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("type");   // the order's step, empty where none is sent
    QTest::newRow("delete, number") << 0 << "deleteItem" << "nhouse/delete" << "";
    QTest::newRow("delete, text") << 1 << "deleteItem" << "nhouse/delete" << "";
    // For nhouse/paixu the type gives the step: 1 moves up, 2 moves down and 0 goes to the top.
    QTest::newRow("up, number") << 0 << "moveUp" << "nhouse/paixu" << "1";
    QTest::newRow("down, text") << 1 << "moveDown" << "nhouse/paixu" << "2";
    QTest::newRow("top, text") << 1 << "moveTop" << "nhouse/paixu" << "0";
    QTest::newRow("cancel top, number") << 0 << "cancleTop" << "nhouse/canceltop" << "";
}

// Projects past an int, as a number or as its text, are listed whole and each
// operation of a row acts on that row's project.
void TestNewHouseList::operationsActOnAProjectPastAnInt()
{
    QFETCH(int, row);
    QFETCH(QString, operation);
    QFETCH(QString, path);
    QFETCH(QString, type);
    ScriptedAlerts alerts;
    // Both ids lie above 2147483647, the largest 32-bit int. A double holds 3000000000 exactly, so
    // a digit lost on the way could not come from the reply itself.
    m_fixture->server().script("nhouse/posts",
                               pageReply({QJsonObject{{"id", 3000000000.0}, {"name", "甲"}, {"istop", true}},
                                          QJsonObject{{"id", "3000000001"}, {"name", "乙"}, {"istop", true}}},
                                         2));
    // The operation's answer is scripted too, so the test does not depend on whether the demo data
    // know these two ids.
    m_fixture->server().script(path, Reply::envelope(200, QJsonValue()));
    NewHouseProductListWidget list;
    list.setSearchType(0);
    QTRY_COMPARE(rowsOf(list).size(), 2);
    QCOMPARE(recordids::texts({list.rows().at(0).id, list.rows().at(1).id}),
             (QStringList{"3000000000", "3000000001"}));
    QVERIFY(!rowsOf(list).at(row)->operations().isEmpty());
    // The signal is called by name, past the operations box, so moveTop can be tried although both
    // projects are at the top already. invokeMethod returns false for an unknown name, so a slip
    // in the table fails here.
    QVERIFY(QMetaObject::invokeMethod(rowsOf(list).at(row), operation.toLatin1().constData()));
    // Deleting waits for a confirmation; the other operations send their request at once.
    if (operation == QLatin1String("deleteItem")) {
        AlertWidget *box = alerts.waitForBox();
        QVERIFY(box);
        emit box->sureClick();
    }
    QTRY_COMPARE(m_fixture->server().requestsTo(path).size(), 1);
    const standin::Request sent = m_fixture->server().requestsTo(path).first();
    // The two ids differ by one, so acting on the neighbouring row would show here just as a
    // cut-off number would.
    QCOMPARE(sent.field("id"), row == 0 ? QStringLiteral("3000000000") : QStringLiteral("3000000001"));
    QCOMPARE(sent.field("type"), type);
}

void TestNewHouseList::lateListReplyIsDropped()
{
    NewHouseProductListWidget list;
    // The two one-time replies are used in the order they are scripted. The first is held back and
    // the second is not, so the answers arrive in the opposite order to the requests.
    m_fixture->server().scriptOnce("nhouse/posts", pageReply({QJsonObject{{"id", 1}, {"name", "旧"}}}, 1).withDelay(600));
    m_fixture->server().scriptOnce("nhouse/posts", pageReply({QJsonObject{{"id", 2}, {"name", "新"}}}, 1));
    list.setSearchType(0);
    // The slow reply goes to the first request only once that has arrived.
    QTRY_COMPARE(m_fixture->server().requestsTo("nhouse/posts").size(), 1);
    // The second request goes out while the first is still open, which makes the first answer
    // outdated.
    list.refreshList();
    QTRY_COMPARE(list.rows().size(), 1);
    QCOMPARE(list.rows().first().name, QStringLiteral("新"));
    // Until the delayed answer has gone out as well, a list still showing 新 would prove nothing.
    QTRY_COMPARE(m_fixture->server().answerCount("nhouse/posts"), 2);
    // The slow answer read too: it changed nothing.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(list.rows().first().name, QStringLiteral("新"));
}

void TestNewHouseList::pagerStaysGreyUnderAWhiteHost()
{
    ScriptedAlerts alerts;
    // The workbench hosts app pages under a style sheet that gives every
    // widget a white background.
    QWidget host;
    host.setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    // The list has to be a child of the host, because a style sheet reaches the descendants of the
    // widget it is set on.
    auto *list = new NewHouseProductListWidget(&host);
    host.resize(1100, 700);
    list->resize(1100, 700);
    host.show();
    list->setSearchType(0);
    QTRY_COMPARE(rowsOf(*list).size(), 5);
    auto *pager = list->findChild<QWidget *>(QStringLiteral("pageWidget"));
    QVERIFY(pager);
    const QImage bar = pager->grab().toImage();
    // Between the text's lines, the bar shows its own grey behind every label.
    for (QLabel *label : pager->findChildren<QLabel *>()) {
        // geometry() is relative to the label's parent, so the point matches the grabbed image for
        // labels lying directly on the pager. Two pixels in and three down is inside the label but
        // above its glyphs.
        const QPoint at = label->geometry().topLeft() + QPoint(2, 3);
        QCOMPARE(QColor(bar.pixel(at)), QColor(245, 245, 245));
    }
}

// Item 85 brings the coupon counter and item 86 the viewing counter, while a manager needs
// neither. Items 60 and 71 bring no counter, though 60 still shows the add button.
void TestNewHouseList::countersFollowRights_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<QList<int>>("rights");
    QTest::addColumn<bool>("coupons");
    QTest::addColumn<bool>("viewings");
    QTest::newRow("manager") << true << QList<int>() << true << true;
    QTest::newRow("coupons only") << false << QList<int>{85} << true << false;
    QTest::newRow("viewings only") << false << QList<int>{86} << false << true;
    QTest::newRow("neither") << false << QList<int>{60, 71} << false << false;
}

void TestNewHouseList::countersFollowRights()
{
    QFETCH(bool, manager);
    QFETCH(QList<int>, rights);
    QFETCH(bool, coupons);
    QFETCH(bool, viewings);
    m_fixture->setUser(manager, rights);
    NewHouseStackWidget page;
    page.refreshData();
    QTRY_VERIFY(!page.productList()->rows().isEmpty());
    auto *ticket = child<QPushButton>(&page, "pushButton_ticket");
    auto *yuyue = child<QPushButton>(&page, "pushButton_yuyue");
    // A counter the user may see is waited for, as its number arrives with an answer. For the
    // others there is nothing to wait for, so the settling below has to come before their checks.
    if (coupons)
        QTRY_COMPARE(ticket->text(), QStringLiteral("优惠券客户+7"));
    if (viewings)
        QTRY_COMPARE(yuyue->text(), QStringLiteral("预约看房客户+4"));
    QVERIFY(testwaits::settle(&m_fixture->server()));
    // The page is never shown, so isVisible() would be false for each button. isHidden() tells
    // whether the button itself was hidden.
    QCOMPARE(ticket->isHidden(), !coupons);
    QCOMPARE(yuyue->isHidden(), !viewings);
    // A count the user may not see is not asked for either; hiding the button alone would not
    // pass.
    QCOMPARE(m_fixture->server().requestsTo("nhouse/youhuiquanposts").isEmpty(), !coupons);
    QCOMPARE(m_fixture->server().requestsTo("nhouse/yuyuekanfangPosts").isEmpty(), !viewings);
    // Items 60 with "楼盘详情" add; the suppliers tab and settings are the manager's.
    QCOMPARE(child<QPushButton>(&page, "pushButton_add")->isHidden(), !manager && !rights.contains(60));
    QCOMPARE(child<QPushButton>(&page, "setPushButton")->isHidden(), !manager);
    QCOMPARE(child<QPushButton>(&page, "pushButton_2")->isHidden(), !manager);
}

void TestNewHouseList::countersFollowHandledLeads()
{
    ScriptedAlerts alerts;
    m_fixture->setUser(true, {});
    NewHouseStackWidget page;
    page.refreshData();
    auto *ticket = child<QPushButton>(&page, "pushButton_ticket");
    QTRY_COMPARE(ticket->text(), QStringLiteral("优惠券客户+7"));
    ticket->click();
    NewHouseLeadListPage *list = nullptr;
    // The assignment sits inside the condition so that the search is repeated until the click has
    // brought up the list. It starts at the page's window because the list is not looked for
    // inside the page.
    QTRY_VERIFY((list = page.window()->findChild<NewHouseLeadListPage *>()) != nullptr);
    QTRY_VERIFY(!list->rows().isEmpty());
    // Looks for the first lead still waiting; -1 means none was found. A counter of 7 promises at
    // least one.
    int waiting = -1;
    for (int i = 0; i < list->rows().size() && waiting < 0; ++i) {
        if (list->rowWaits(i))
            waiting = i;
    }
    QVERIFY(waiting >= 0);
    const int answers = m_fixture->server().answerCount(QStringLiteral("nhouse/youhuiquanbtn"));
    list->dealClick(waiting);
    // The answer is waited for and not just the request: the recount on closing must find the lead
    // already handled.
    QTRY_COMPARE(m_fixture->server().answerCount(QStringLiteral("nhouse/youhuiquanbtn")), answers + 1);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    // Closing the list counts again: one lead fewer waits.
    auto *popup = qobject_cast<CommonAddWidget *>(list->parentWidget()->window());
    QVERIFY(popup);
    popup->closeWidget();
    QTRY_COMPARE(ticket->text(), QStringLiteral("优惠券客户+6"));
}

void TestNewHouseList::openersShowDetailAndRow()
{
    QWidget host;
    QVERIFY(newHouseOpeners().detail);
    // Index 1 lies past a list of one id, so no window is made and the opener returns null.
    QVERIFY(!newHouseOpeners().detail(&host, {RecordId::of("3001")}, 1));
    // With two ids the same index is valid and picks the second project, 3002.
    QWidget *window = newHouseOpeners().detail(&host, {RecordId::of("3001"), RecordId::of("3002")}, 1);
    auto *detail = qobject_cast<NewHouseProductDetailStackWidget *>(window);
    QVERIFY(detail);
    QTRY_COMPARE(detail->basePage()->detail().value("id").toInt(), 3002);
    // Its pages are opened by keys too: Tab goes from tab to tab, Space opens one.
    QWidget *shownWindow = detail->window();
    shownWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(shownWindow));
    auto *first = detail->findChild<QPushButton *>(QStringLiteral("pushButton_1"));
    QVERIFY(first);
    // The pages lie beside the row of tabs.
    auto *pages = first->parentWidget()->parentWidget()->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"),
                                                                                    Qt::FindDirectChildrenOnly);
    QVERIFY(pages);
    first->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(first));
    // Remembered before any key is sent, since the test asks for a change of page and not for a
    // certain index.
    const int before = pages->currentIndex();
    QTest::keyClick(first, Qt::Key_Tab);
    auto *album = detail->findChild<QPushButton *>(QStringLiteral("pushButton_2"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(album));
    QTest::keyClick(album, Qt::Key_Space);
    QVERIFY(pages->currentIndex() != before);

    QStringList operations;
    // An id of 0 gives no operations here either, just as in the list.
    QWidget *row = newHouseOpeners().row(&host, true, {{"id", 0}, {"name", "x"}},
                                         [&operations](const QString &op) { operations << op; });
    QVERIFY(qobject_cast<NewHouse_ProductList_ItemView *>(row)->operations().isEmpty());
    // The flags choose the labels: wstore false reads 已下架 and tuijian true reads 已推荐. This row has
    // no 删除.
    QWidget *site = newHouseOpeners().row(&host, true, {{"id", 5}, {"wstore", false}, {"tuijian", true}},
                                          [&operations](const QString &op) { operations << op; });
    QCOMPARE(qobject_cast<NewHouse_ProductList_ItemView *>(site)->operations(),
             (QStringList{"操作", "已下架", "已推荐", "置顶", "上移", "下移"}));
    qobject_cast<NewHouse_ProductList_ItemView *>(site)->operateActiveIndex(QStringLiteral("已下架"));
    // The callback receives the operation's name, not the label that was chosen.
    QCOMPARE(operations, QStringList{"statusChange"});
}

void TestNewHouseList::collectReloadsOtherLists()
{
    NewHouseProductListWidget other;
    // Search type 1 lists the collected projects, of which the demo user has five at the start.
    other.setSearchType(1);
    QTRY_COMPARE(other.rows().size(), 5);
    NewHouseProductBaseMessageWidget page;
    page.house_id(idOf(3013));
    QTRY_COMPARE(page.detail().value("id").toInt(), 3013);
    // The project must start uncollected, because collocteHouse switches the state over and the
    // first call has to be the one that collects.
    QVERIFY(!page.detail().value("islike").toBool());
    LocalSocketServerObject probe(NewHouseMsg);
    probe.startBind();
    // Both the binding and the spy must be in place before the project is collected, or the notice
    // could pass unheard.
    QSignalSpy heard(&probe, &LocalSocketServerObject::reviceMsg);
    page.collocteHouse();
    QTRY_VERIFY(page.detail().value("islike").toBool());
    QTRY_VERIFY(heard.count() > 0);
    QCOMPARE(child<QPushButton>(&page, "collectButton")->text(), QStringLiteral("取消收藏"));
    // The LAN notice makes the collected list reload.
    auto *description = child<QLabel>(&other, "pageDesLabel");
    // The sixth project is looked for in the total and not among the rows, because a page holds 5
    // rows and their number would stay the same.
    QTRY_VERIFY(description->text().contains(QStringLiteral("共计6条")));
    // The second call takes the project out again, so the total falls from 6 to 5 and the demo
    // data are left as they were found.
    page.collocteHouse();
    QTRY_VERIFY(!page.detail().value("islike").toBool());
    QTRY_VERIFY(description->text().contains(QStringLiteral("共计5条")));
}

// A project whose figures are not given shows their captions alone, not
// their units ("户数：户", "均价：元/m²").
void TestNewHouseList::emptyFiguresShowNoUnits()
{
    // The reply holds just an id and a title, so each figure on the page is missing.
    m_fixture->server().scriptOnce(QStringLiteral("nhouse/detail"),
                                   standin::Reply::envelope(200, QJsonObject{{"id", 3013}, {"title", "云著"}}));
    NewHouseProductBaseMessageWidget page;
    page.house_id(idOf(3013));
    QTRY_COMPARE(page.detail().value("id").toInt(), 3013);
    QStringList shown;
    for (OmitLabel *label : page.findChildren<OmitLabel *>())
        shown << label->fullText();
    // contains() on a string list compares whole entries, so "户数：户" would not count as the bare
    // caption "户数：".
    for (const char *caption : {"均价：", "户数：", "占地面积：", "建筑面积：", "车位："})
        QVERIFY2(shown.contains(QString::fromUtf8(caption)), qPrintable(shown.join(QLatin1Char('|'))));
    // Goes over all the labels, so a unit standing right after a colon is also caught in a figure
    // not named above.
    for (const QString &text : qAsConst(shown))
        QVERIFY2(!text.endsWith(QStringLiteral("：户")) && !text.contains(QStringLiteral("：元")) && !text.contains(QStringLiteral("：万")), qPrintable(text));
}

void TestNewHouseList::customerProjectLinksOpenTheDetail()
{
    // A new-house customer of the demo company, matched with three projects.
    const QJsonArray customers = sessionCall(api::app_clientposts,
                                             FormBody().add("type", "6").add("pageindex", 1).add("pagesize", 5))
                                     .data.toObject()
                                     .value("data")
                                     .toArray();
    QVERIFY(!customers.isEmpty());
    const int customer = customers.first().toObject().value("id").toInt();
    const RecordIds matched{idOf(3004), idOf(3007), idOf(3012)};
    // The ids are given to the server in the same order as in matched, because the links and the
    // window are checked against that order.
    QVERIFY(sessionCall(api::app_matchhouse, FormBody().add("id", customer).add("ids", "3004,3007,3012")).success);
    QVERIFY(customer > 0);
    NewHouseCustomerDetailWidget detail(nullptr, 1);
    detail.setCustomerId(idOf(customer));
    auto *projects = child<QLabel>(&detail, "projectsLabel");
    // A link carries the project's place in the list and not its id: with three projects the last
    // link is href="2".
    const int last = matched.size() - 1;
    QTRY_VERIFY(projects->text().contains(QStringLiteral("<a href=\"%1\"").arg(last)));
    // Emitting linkActivated stands for a click on the link; the window must be there as soon as
    // the call returns.
    emit projects->linkActivated(QString::number(last));
    auto *window = detail.findChild<NewHouseProductDetailStackWidget *>();
    QVERIFY(window);
    // The window receives all three matched projects and opens at the clicked one, 3012.
    QCOMPARE(window->ids(), matched);
    QCOMPARE(window->currentId(), matched.last());
}

// Provides main(). The test defined after it runs all the same, since Qt Test goes by the slots
// declared in the class.
QTEST_MAIN(TestNewHouseList)
// The project's 楼盘动态 → 优惠券设置, clicked while the keyboard is on the
// 楼盘动态 tab, opens the coupon pop-up; once it is closed by Escape the
// keyboard is on 优惠券设置, not back on the tab, and Space there opens the
// pop-up again and gives the keyboard back to it again.
void TestNewHouseList::couponPopupGivesTheKeyboardBack()
{
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1200, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *detail = qobject_cast<NewHouseProductDetailStackWidget *>(newHouseOpeners().detail(&host, {RecordId::of("3001")}, 0));
    QVERIFY(detail);
    // A guarded pointer, which becomes null should the window be deleted.
    QPointer<QWidget> window = detail->window();
    QTRY_COMPARE_WITH_TIMEOUT(detail->basePage()->detail().value("id").toInt(), 3001, kTestWaitMs);
    QPushButton *newsTab = nullptr;
    for (QPushButton *button : detail->basePage()->findChildren<QPushButton *>()) {
        // The tab is found by its text, trimmed because spaces may pad the caption.
        if (button->text().trimmed() == QStringLiteral("楼盘动态"))
            newsTab = button;
    }
    QVERIFY(newsTab);
    // While the window is not active, the comma expression asks for activation and yields false,
    // so the macro tries again until it is.
    QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow() || (window->activateWindow(), false), kTestWaitMs);
    QTest::mouseClick(newsTab, Qt::LeftButton);
    // Whether a click moves the keyboard focus depends on the button's focus policy, so the focus
    // is put on the tab explicitly.
    newsTab->setFocus(Qt::TabFocusReason);
    QToolButton *coupons = nullptr;
    // Looked up again at each try, until the button exists and its page is on show.
    QTRY_VERIFY_WITH_TIMEOUT((coupons = detail->findChild<QToolButton *>(QStringLiteral("toolButton_counps")))
                                 && coupons->isVisible(),
                             kTestWaitMs);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(newsTab));
    // What covers the window already is noted, so that the pop-up can be recognised as the one
    // added later.
    const QList<QWidget *> before = keyboard::coversShown();
    // The first round opens the pop-up by mouse while the keyboard is on the tab; the second
    // starts with the focus that the first has left on the button.
    for (const bool byMouse : {true, false}) {
        if (byMouse)
            QTest::mouseClick(coupons, Qt::LeftButton);
        else
            QTest::keyClick(coupons, Qt::Key_Space);
        QWidget *popup = nullptr;
        // Escape goes to whichever widget has the focus, so the pop-up must be the active window
        // first. Otherwise the key would reach the window below.
        QTRY_VERIFY_WITH_TIMEOUT((popup = keyboard::newestCover(before)) && popup->isActiveWindow(), kTestWaitMs);
        // Closing may hide the pop-up or delete it. The guarded pointer lets the check below
        // accept both without touching a deleted widget.
        QPointer<QWidget> shown(popup);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(shown.isNull() || !shown->isVisible(), kTestWaitMs);
        // QApplication::focusWidget() speaks for the active window, so the detail window has to be
        // active again before the focus is compared.
        QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), kTestWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(coupons), kTestWaitMs);
    }
    window->close();
}

#include "tst_newhouselist.moc"
