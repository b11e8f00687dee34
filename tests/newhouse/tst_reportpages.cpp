/*
 * Runs the report widgets in this process against a local server and checks two sides of every
 * exchange: what the widgets show, and which requests the server logged. A test usually scripts a
 * path first and builds the widget after, because a list sends its first request on construction
 * alone. QTRY macros wait for the asynchronous answer, and testwaits::settle is called before
 * claims that nothing more was sent or changed. Warnings are collected by ScriptedAlerts, whose
 * boxes are numbered from 0 in the order they open. Tests that script nothing work on the server's
 * demo data and read it back through sessionCall.
 */
#include "TestSupport.h"
#include "DemoStandin.h"
#include "TestIds.h"
#include "NewHouseFixture.h"
#include "../widgets/ScriptedAlerts.h"

#include "KeyboardKit.h"
#include "apphost/NewHouseOpeners.h"
#include "apphost/NoticeDetails.h"
#include "customer/AddMatchHouseWidget.h"
#include "customer/CustomerForms.h"
#include "customer/NewHouseCustomerDetailWidget.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/ReplyShape.h"
#include "newhouse/NewHouseApp.h"
#include "newhouse/baobei/BaoBeiAddWidget.h"
#include "newhouse/baobei/BaoBeiDetailWidget.h"
#include "newhouse/baobei/BaoBeiEditWidget.h"
#include "newhouse/baobei/BaoBeiFromCustomBookWidget.h"
#include "newhouse/baobei/BaoBeiStackWidget.h"
#include "newhouse/baobei/BaoBeiStateModifyWidget.h"
#include "newhouse/baobei/NewHouseBaoBeiListWidget.h"
#include "standin/server/StandinServer.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/Tip.h"
#include "widgets/listing/AddLinkPeopleView.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/keyboard/RowKeys.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/pickers/ChoosePeople_Item.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/pickers/CustomPhoneInputWidget.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/controls/OmitLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QScopeGuard>
#include <QtTest>

using standin::Reply;

namespace {

// Searches the whole tree under parent by object name and type, so a widget of that name but
// another class is not found and the result is null. Many callers use the result without a check,
// so the object names written in the tests are part of what they rely on: renaming one in a form
// means changing it here as well.
template<typename T>
T *child(QObject *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

// The total is given apart from the rows, so one row can stand for a long list: listReply({row(1,
// "甲")}, 45) delivers a single report and still makes the pager count 45 of them. A delayMs above
// 0 holds the answer back, which lets a later request be answered first.
Reply listReply(const QJsonArray &rows, int total, int delayMs = 0)
{
    Reply reply = Reply::envelope(200, QJsonObject{{"total", total}, {"data", rows}});
    reply.delayMs = delayMs;
    return reply;
}

// The id is written as a JSON number. A test that needs an id of another kind overwrites or
// removes the key afterwards.
QJsonObject row(int id, const QString &name)
{
    return QJsonObject{{"id", id}, {"cname", name}, {"state", "A级"}, {"storename", "店"}, {"baobeiren", "人"}};
}

// The base record of the detail tests, which replace or add keys with insert() before scripting
// it. The down payment is the bare text "30"; the window adds its caption and the percent sign, so
// it appears as 首付比例：30%.
QJsonObject detailOf(int id, const QString &kehu)
{
    return QJsonObject{{"id", id}, {"kehu", kehu}, {"state", "C级"}, {"canedit", true}, {"shoufu", "30"}};
}

// The first new-house customer of the demo company; no id when there is none.
RecordId firstNewHouseCustomer()
{
    // Asks the server directly, outside any widget, so the call also lands in the request log; the
    // tests that use it count other paths.
    const QJsonArray customers = sessionCall(api::app_clientposts,
                                             FormBody().add("type", "6").add("pageindex", 1).add("pagesize", 5))
                                     .data.toObject()
                                     .value("data")
                                     .toArray();
    // An empty company gives a default RecordId, which is not valid. Tests that need a real
    // customer check isValid() first, so missing demo data fails there and not later as a puzzling
    // form refusal.
    return customers.isEmpty() ? RecordId() : RecordId::of(customers.first().toObject().value("id"));
}

// The map a project picker hands to baoBeiChoose. The numbers before and after say how many digits
// at the front and at the end of an 11-digit phone may be typed; the rest are stars. With 3 and 4
// a phone reads 138****5678, and with 0 and 4 it reads *******5678.
QVariantMap project(int id, int before, int after)
{
    return QVariantMap{{"id", id}, {"title", QStringLiteral("项目%1").arg(id)}, {"telbefore", before}, {"telafter", after}};
}

} // namespace

// The report pages against scripted replies and the demo stand-in: list
// modes and paging, late replies, the detail window's steps, grading,
// deletion and escaping, the masked phone of a new report and the report of
// a customer-book client.
class TestReportPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listModesAndPaging();
    void lateListReplyIsDropped();
    void listRowOfNoReportIsRefused_data();
    void listRowOfNoReportIsRefused();
    void detailStepsAndDropsLateReplies();
    void detailOfAnIdPastAnIntKeepsIt();
    void stateDialogSendsTheChoice();
    void deleteAsksFirst();
    void emptyCreditAndStatementOfferNoDetail();
    void gradeAndDeleteFromDetailReloadBothLists();
    void serverTextsStayText();
    void visitTimeShowsWhatWasGiven_data();
    void visitTimeShowsWhatWasGiven();
    void longCompanyStaysInItsColumn();
    void reportFormsKeepTheirPlaces_data();
    void reportFormsKeepTheirPlaces();
    void columnsFillTheTableWithoutRows();
    void newReportShowsOnlyTheRulesDigits();
    void newReportReachesBothListsMasked();
    void newReportToADeadServerSaysSo();
    void newReportTimesOpenTheChooserFromTheirCalendars();
    void furtherContactsSendTheirSex();
    void listAndDetailShowOneStateWord_data();
    void listAndDetailShowOneStateWord();
    void headerDoubleClickSendsNothing_data();
    void headerDoubleClickSendsNothing();
    void clientReportTellsOtherListsToReload();
    void clientReportNamesItsRecordsWhole();
    void deletedProjectChipPastAnIntLeavesTheReport();
    void pageMakesManagedListOnFirstVisit();
    void customerDetailAndTrayOpenTheReportPages();
    void downPaymentRatioSaysWhatItRefuses_data();
    void downPaymentRatioSaysWhatItRefuses();
    void blankDownPaymentRatioIsNoRatio_data();
    void blankDownPaymentRatioIsNoRatio();
    void newReportRefusesANameOfBlanks_data();
    void newReportRefusesANameOfBlanks();
    void reportRefusalNamesItsField_data();
    void reportRefusalNamesItsField();
    void newReportIsWorkedByKeyboard();
    void listShowsTheRowMarkedByKeys_data();
    void listShowsTheRowMarkedByKeys();

private:
    // Made by init() and dropped by cleanup(), so no server state, script or request log passes
    // from one data row to the next.
    std::unique_ptr<NewHouseFixture> m_fixture;
};

// Runs once for the whole class, whereas the server and the user are made anew for every test.
// Anything registered here is therefore shared by all tests, and a test that replaces one of the
// openers has to put the old one back.
void TestReportPages::initTestCase()
{
    registerNewHouseApp();
}

// Qt Test calls this before each test function and again before each data row. If the server does
// not start, the QVERIFY fails and the test function itself is skipped.
void TestReportPages::init()
{
    m_fixture = std::make_unique<NewHouseFixture>();
    QVERIFY(m_fixture->start());
    m_fixture->setUser(true, {});
    // Emptied last, after the user is set, so that tests can compare absolute counts such as "two
    // requests so far" and start from zero.
    m_fixture->server().clearLog();
}

// Also runs when a test returned early on a failed check. The widgets are locals of the test
// function, so they are gone before the server they talk to is taken down.
void TestReportPages::cleanup()
{
    m_fixture.reset();
}

// Follows one own list through its pages and then a managed one, reading the fields of the last
// logged request after each press. The request counts 1, 2, 3 and 4 build on one another, so an
// added press shifts every count after it.
void TestReportPages::listModesAndPaging()
{
    ScriptedAlerts alerts;
    // script() answers each request to the path with this same reply, so pages 2 and 3 show the
    // same row and the total stays 45. Pages are told apart by the pageindex sent, not by the
    // rows.
    m_fixture->server().script("nhouse/nhbaobeiposts", listReply({row(1, "甲")}, 45));
    NewHouseBaoBeiListWidget own(nullptr, 0);
    // Mode 0 hides the company and phone searches, which belong to the managed list; mode 1 shows
    // the company box below. isHidden() is used because the list itself is not shown here, and
    // isVisible() would be false for every child.
    QVERIFY(child<QLineEdit>(&own, "lineEdit_company")->isHidden());
    QVERIFY(child<QLineEdit>(&own, "lineEdit_baobei_phone")->isHidden());
    QTRY_COMPARE(own.total(), 45);
    QCOMPARE(child<QLabel>(&own, "pageDesLabel")->text(), QStringLiteral(" 条，共3页，共计45条，当前第 "));
    // A searched name is kept for page moves until "搜索" or a refresh.
    child<QLineEdit>(&own, "lineEdit_name")->setText(QStringLiteral("王&id=9"));
    // Pressed without 搜索, and the typed name still goes out with the page move.
    child<QPushButton>(&own, "nextPage")->click();
    QTRY_COMPARE(m_fixture->server().requestsTo("nhouse/nhbaobeiposts").size(), 2);
    // Its page is shown before the next press moves on from it.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    standin::Request sent = m_fixture->server().requestsTo("nhouse/nhbaobeiposts").last();
    QCOMPARE(sent.field("pageindex"), QStringLiteral("2"));
    QCOMPARE(sent.field("cname"), QStringLiteral("王&id=9"));
    // The name contains "&id=9" on purpose. If the text were put into the form body unescaped, the
    // server would read a separate id field of 9 and a name cut to 王.
    QVERIFY(sent.field("id").isEmpty());
    QVERIFY(sent.field("baobeicompany").isEmpty());
    // Emptying the box alone does not drop the filter: the next page move must still send the name
    // used for the current pages, otherwise page 3 would come from a different result than page 2.
    child<QLineEdit>(&own, "lineEdit_name")->clear();
    child<QPushButton>(&own, "nextPage")->click();
    QTRY_COMPARE(m_fixture->server().requestsTo("nhouse/nhbaobeiposts").size(), 3);
    // Its page is shown before the next press moves on from it.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(m_fixture->server().requestsTo("nhouse/nhbaobeiposts").last().field("cname"), QStringLiteral("王&id=9"));
    // The index must have reached the last of the three pages before the next press. Pressed
    // earlier, 下一页 would still have a page to go to and would send a request instead of warning.
    QTRY_COMPARE(own.pageIndex(), 3);
    // The last page: "下一页" and ">>" warn and send nothing.
    child<QPushButton>(&own, "nextPage")->click();
    QVERIFY(alerts.waitForBox(0));
    child<QPushButton>(&own, "nextTenPushButton")->click();
    QVERIFY(alerts.waitForBox(1));
    // Both presses opened a box of their own, numbers 0 and 1, and the count of three shows that
    // neither reached the server.
    QCOMPARE(m_fixture->server().requestsTo("nhouse/nhbaobeiposts").size(), 3);
    // A refresh starts over: it goes back to page 1 and the kept name is no longer sent. The other
    // tests use downloadList() when they only want the list asked again.
    own.refreshList();
    QTRY_COMPARE(m_fixture->server().requestsTo("nhouse/nhbaobeiposts").size(), 4);
    // Its page is shown before the next press moves on from it.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    sent = m_fixture->server().requestsTo("nhouse/nhbaobeiposts").last();
    QCOMPARE(sent.field("pageindex"), QStringLiteral("1"));
    QVERIFY(sent.field("cname").isEmpty());

    m_fixture->server().script("nhbaobei/managerposts", listReply({}, 0));
    NewHouseBaoBeiListWidget managed(nullptr, 1);
    // answerCount counts answers given, while requestsTo lists requests received. Waiting for the
    // answer and then settling lets the empty first page be taken in before the search is pressed.
    QTRY_COMPARE(m_fixture->server().answerCount("nhbaobei/managerposts"), 1);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QVERIFY(!child<QLineEdit>(&managed, "lineEdit_company")->isHidden());
    child<QLineEdit>(&managed, "lineEdit_company")->setText(QStringLiteral("某公司"));
    child<QPushButton>(&managed, "pushButton_search")->click();
    QTRY_COMPARE(m_fixture->server().requestsTo("nhbaobei/managerposts").size(), 2);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(m_fixture->server().requestsTo("nhbaobei/managerposts").last().field("baobeicompany"),
             QStringLiteral("某公司"));
    // The managed list has two columns more than the own list. headerDoubleClickSendsNothing
    // checks the same 9 and 7 on the header, so a new column means changing both tests.
    QCOMPARE(managed.getShowItem().size(), 9);
    QCOMPARE(own.getShowItem().size(), 7);
}

// Two requests overlap and the older one is answered last. The list must follow the request sent
// last, not the answer that arrives last.
void TestReportPages::lateListReplyIsDropped()
{
    ScriptedAlerts alerts;
    // Replies given with scriptOnce are used up in order: the request from the constructor gets 旧
    // after 600 ms and the next one gets 新 at once. Swapping these two lines would remove the
    // overlap the test is about.
    m_fixture->server().scriptOnce("nhouse/nhbaobeiposts", listReply({row(1, "旧")}, 1, 600));
    m_fixture->server().scriptOnce("nhouse/nhbaobeiposts", listReply({row(2, "新")}, 1));
    NewHouseBaoBeiListWidget list(nullptr, 0);
    // The first (slow) request is at the server before the second one goes.
    QTRY_COMPARE(m_fixture->server().requestsTo("nhouse/nhbaobeiposts").size(), 1);
    list.downloadList();
    // Both replies hold exactly one row, so the size only says that something arrived; the name
    // tells which answer it was.
    QTRY_COMPARE(list.rows().size(), 1);
    QCOMPARE(list.rows().first().cname, QStringLiteral("新"));
    // The dropped request's late answer is read as well: it changes nothing.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(list.rows().first().cname, QStringLiteral("新"));
    // A broken reply keeps the rows and tells the user on the list.
    Reply broken;
    // An error status with a body that is not JSON. It is queued only now, after both earlier
    // replies have been used, so it meets the third request.
    broken.status = 500;
    broken.body = "oops";
    m_fixture->server().scriptOnce("nhouse/nhbaobeiposts", broken);
    list.downloadList();
    QTRY_VERIFY(list.findChild<QWidget *>(QStringLiteral("requestFailureNotice")));
    QCOMPARE(list.rows().first().cname, QStringLiteral("新"));
}

// A page with a row that names no report (0, -5, 12.5, "12号", none, past
// 2^53) is malformed: the page says so and the reports shown stay, never a
// report numbered 0 whose row opens nothing.
void TestReportPages::listRowOfNoReportIsRefused_data()
{
    // The column holds a QJsonValue so that one test can carry numbers, texts and the lack of a
    // value. Undefined marks the row whose id key is taken out altogether.
    QTest::addColumn<QJsonValue>("id");
    QTest::newRow("0") << QJsonValue(0);
    QTest::newRow("negative") << QJsonValue(-5);
    QTest::newRow("fraction") << QJsonValue(12.5);
    QTest::newRow("text with a word") << QJsonValue(QStringLiteral("12号"));
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined);
    // This is 2^53 + 1, the first whole number a double cannot hold; read as one it would become
    // 9007199254740992 and name another report. It is given as text so that the digits reach the
    // reader unchanged.
    QTest::newRow("past 2^53") << QJsonValue(QStringLiteral("9007199254740993"));
}

// Loads a sound page of two rows, then a page whose second row is spoilt. The whole second page is
// refused, including its sound row 丙, so the list does not end up with a mix of the two pages.
void TestReportPages::listRowOfNoReportIsRefused()
{
    QFETCH(QJsonValue, id);
    ScriptedAlerts alerts;
    m_fixture->server().scriptOnce("nhouse/nhbaobeiposts", listReply({row(1, "甲"), row(2, "乙")}, 2));
    NewHouseBaoBeiListWidget list(nullptr, 0);
    QTRY_COMPARE(list.rows().size(), 2);
    QJsonObject spoilt = row(4, "丁");
    if (id.isUndefined())
        spoilt.remove("id");
    else
        spoilt.insert("id", id);
    m_fixture->server().scriptOnce("nhouse/nhbaobeiposts", listReply({row(3, "丙"), spoilt}, 2));
    list.downloadList();
    // The notice has to be a direct child of the list itself; one placed deeper, for instance
    // inside the table, would not be found by this search.
    QTRY_VERIFY(list.findChild<Tip *>(QStringLiteral("requestFailureNotice"), Qt::FindDirectChildrenOnly));
    QCOMPARE(list.findChild<Tip *>(QStringLiteral("requestFailureNotice"), Qt::FindDirectChildrenOnly)->text(),
             replyshape::wrongShapeText());
    // Each page has two rows, so the size cannot tell old from new. The id 1 and the name 乙 can,
    // since the refused page would have put 3 and 丁 in their places.
    QCOMPARE(list.rows().size(), 2);
    QCOMPARE(list.rows().at(0).id, idOf(1));
    QCOMPARE(list.rows().at(1).cname, QStringLiteral("乙"));
}

// A report whose id passes what an int holds is asked, followed up and
// shown by that id; its project, whose window still takes an int, is not
// opened as another project.
void TestReportPages::detailOfAnIdPastAnIntKeepsIt()
{
    ScriptedAlerts alerts;
    // An int ends at 2147483647, so this id would overflow one. It is far below 2^53, so the
    // double used for the JSON number below still holds it exactly.
    const qint64 id = 3000000000;
    QJsonObject report = detailOf(1, QStringLiteral("客户"));
    report.insert("id", double(id));
    report.insert("xiangmuid", 3000000001.0);
    report.insert("xiangmu", QStringLiteral("项目"));
    m_fixture->server().script("nhbaobei/baobeidetail", Reply::envelope(200, report));
    QList<RecordIds> opened;
    const auto before = newHouseOpeners().detail;
    // Replaces the opener of the project window with one that only records the ids it was given.
    // Returning null means that no real project window is built.
    newHouseOpeners().detail = [&opened](QWidget *, const RecordIds &ids, int) -> QWidget * {
        opened << ids;
        return nullptr;
    };
    // Puts the old opener back on every way out, including the early return of a failed QCOMPARE.
    // The guard is declared after the list the recorder refers to, so it runs before that list is
    // destroyed and no opener is left pointing at it.
    const auto restore = qScopeGuard([before] { newHouseOpeners().detail = before; });
    BaoBeiDetailWidget detail;
    detail.loadBaoBeiIds(0, {idOf(id)});
    QTRY_COMPARE(detail.shown().id, idOf(id));
    // The id must travel as plain digits; a double printed carelessly could become something like
    // 3e+09.
    QCOMPARE(m_fixture->server().requestsTo("nhbaobei/baobeidetail").last().field("id"), QStringLiteral("3000000000"));
    QTRY_VERIFY(!m_fixture->server().requestsTo("app/followposts").isEmpty());
    QCOMPARE(m_fixture->server().requestsTo("app/followposts").last().field("id"), QStringLiteral("3000000000"));
    // Its project past an int opens as itself, as a number or as its text.
    child<QPushButton>(&detail, "pushButton_product")->click();
    QCOMPARE(opened, QList<RecordIds>{RecordIds{RecordId::of("3000000001")}});
    report.insert("xiangmuid", QStringLiteral("3000000002"));
    m_fixture->server().script("nhbaobei/baobeidetail", Reply::envelope(200, report));
    detail.loadBaoBeiIds(0, {idOf(id)});
    // Waits for the project id, not the report id. The report keeps the id 3000000000 in both
    // loads, so a wait on that would succeed at once, before the second reply is read.
    QTRY_COMPARE(detail.shown().xiangmuid, RecordId::of("3000000002"));
    child<QPushButton>(&detail, "pushButton_product")->click();
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.last(), RecordIds{RecordId::of("3000000002")});
}

// Opens the window on three reports and steps forward through them. The first step is taken while
// report 7 is still on its way, so its answer comes back to a window that has already moved on to
// 9.
void TestReportPages::detailStepsAndDropsLateReplies()
{
    ScriptedAlerts alerts;
    // A handler builds its reply from the request, which a fixed script cannot do: every id gets
    // its own record, and only id 7 is delayed.
    m_fixture->server().setHandler("nhbaobei/baobeidetail", [](const standin::Request &request) {
        const int id = request.field("id").toInt();
        Reply reply = Reply::envelope(200, detailOf(id, QStringLiteral("客户%1").arg(id)));
        // The first report answers late.
        reply.delayMs = id == 7 ? 600 : 0;
        return reply;
    });
    BaoBeiDetailWidget detail;
    detail.loadBaoBeiIds(0, idsOf({7, 9, 12}));
    detail.nextPage();
    QTRY_COMPARE(detail.shown().id, idOf(9));
    // The dropped request's late answer is read as well: it changes nothing.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(detail.shown().id, idOf(9));
    detail.nextPage();
    QTRY_COMPARE(detail.shown().id, idOf(12));
    // Report 12 is the last of the three, so this step opens a warning and the window stays where
    // it is.
    detail.nextPage();
    QVERIFY(alerts.waitForBox(0));
    QCOMPARE(detail.currentId(), idOf(12));
    QCOMPARE(child<OmitLabel>(&detail, "contentLabel_12")->fullText(), QStringLiteral("首付比例：30%"));
    QVERIFY(!child<QPushButton>(&detail, "pushButton_modifystatus")->isHidden());
    // Out of range: nothing is asked.
    const int asked = m_fixture->server().requestsTo("nhbaobei/baobeidetail").size();
    // Three ids have the indexes 0 to 2, so 3 is just past the end. The settle that follows gives
    // a wrongly sent request time to appear in the log before the counts are compared.
    detail.loadBaoBeiIds(3, idsOf({7, 9, 12}));
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(m_fixture->server().requestsTo("nhbaobei/baobeidetail").size(), asked);
}

// One dialog is submitted twice, first with a grade and then as invalid, and the two requests are
// compared by their state and remark fields.
void TestReportPages::stateDialogSendsTheChoice()
{
    ScriptedAlerts alerts;
    m_fixture->server().script("nhbaobei/changestate", Reply::envelope(200));
    BaoBeiStateModifyWidget dialog;
    // The dialog has to be shown: isVisible() on the reason box stays false as long as its window
    // is hidden, whatever the chosen button.
    dialog.show();
    dialog.setStateMessage(idOf(5), QStringLiteral("无效"), QStringLiteral("<b>重复</b>"));
    QVERIFY(child<QRadioButton>(&dialog, "radioButton_availd")->isChecked());
    QVERIFY(child<QWidget>(&dialog, "widget_suggestion")->isVisible());
    // The tags come back as characters. Had the reason been set as HTML, toPlainText() would give
    // only 重复 and a resubmit would change the stored text.
    QCOMPARE(child<QTextEdit>(&dialog, "textEdit_suggestion")->toPlainText(), QStringLiteral("<b>重复</b>"));
    child<QRadioButton>(&dialog, "radioButton_b")->click();
    QVERIFY(!child<QWidget>(&dialog, "widget_suggestion")->isVisible());
    QSignalSpy done(&dialog, &BaoBeiStateModifyWidget::editSuccess);
    child<QPushButton>(&dialog, "pushButton_submit")->click();
    QTRY_COMPARE(done.count(), 1);
    standin::Request sent = m_fixture->server().requestsTo("nhbaobei/changestate").last();
    QCOMPARE(sent.field("id"), QStringLiteral("5"));
    QCOMPARE(sent.field("state"), QStringLiteral("2"));
    // field() gives an empty text both for a missing field and for an empty one, so it cannot tell
    // them apart. The form pairs can: together the two checks show that a graded report sends no
    // remark at all.
    QVERIFY(!sent.form.contains(qMakePair(QStringLiteral("remark"), QString())));
    QVERIFY(sent.field("remark").isEmpty());
    // Invalid with an empty reason sends the empty remark.
    child<QRadioButton>(&dialog, "radioButton_availd")->click();
    child<QTextEdit>(&dialog, "textEdit_suggestion")->clear();
    child<QPushButton>(&dialog, "pushButton_submit")->click();
    QTRY_COMPARE(done.count(), 2);
    sent = m_fixture->server().requestsTo("nhbaobei/changestate").last();
    QCOMPARE(sent.field("state"), QStringLiteral("5"));
    // The opposite of the graded case: here the empty remark must really be among the pairs sent,
    // not merely absent.
    QVERIFY(sent.form.contains(qMakePair(QStringLiteral("remark"), QString())));
    // An ungraded report opens on A.
    BaoBeiStateModifyWidget fresh;
    fresh.setStateMessage(idOf(6), QString(), QString());
    // A report without a state has no button to match, so the dialog falls back to the first
    // grade, which is sent as 1.
    QCOMPARE(fresh.chosenState(), 1);
}

// 征信 and 流水 offer "查看详情" only when there is something to see.
void TestReportPages::emptyCreditAndStatementOfferNoDetail()
{
    QJsonObject report = detailOf(4, QStringLiteral("甲"));
    report.insert("zhengxin", QStringLiteral("良好"));
    // Two blanks count as nothing, just as the empty text used in the second half does.
    report.insert("yinhangliushui", QStringLiteral("  "));
    m_fixture->server().script("nhbaobei/baobeidetail", Reply::envelope(200, report));
    BaoBeiDetailWidget detail;
    detail.loadBaoBeiIds(0, {idOf(4)});
    QTRY_COMPARE(detail.shown().id, idOf(4));
    QVERIFY(!child<QPushButton>(&detail, "pushButton_zhenxing")->isHidden());
    QVERIFY(child<QPushButton>(&detail, "pushButton_bank")->isHidden());
    report.insert("zhengxin", QString());
    report.insert("yinhangliushui", QStringLiteral("月入两万"));
    m_fixture->server().script("nhbaobei/baobeidetail", Reply::envelope(200, report));
    detail.loadBaoBeiIds(0, {idOf(4)});
    // The same report 4 is loaded again, so waiting for its id would pass before the new reply is
    // read. The credit button disappearing is the first sign that the second record is shown.
    QTRY_VERIFY(child<QPushButton>(&detail, "pushButton_zhenxing")->isHidden());
    QVERIFY(!child<QPushButton>(&detail, "pushButton_bank")->isHidden());
}

// Checks the order question, answer, request: nothing is sent while the box is open, and the
// delete goes out only after sureClick.
void TestReportPages::deleteAsksFirst()
{
    ScriptedAlerts alerts;
    m_fixture->server().script("nhbaobei/baobeidetail", Reply::envelope(200, detailOf(4, QStringLiteral("甲"))));
    m_fixture->server().script("nhbaobei/baobeidelete", Reply::envelope(200));
    BaoBeiDetailWidget detail;
    detail.loadBaoBeiIds(0, {idOf(4)});
    QTRY_COMPARE(detail.shown().id, idOf(4));
    QSignalSpy deleted(&detail, &BaoBeiDetailWidget::deleteSuccess);
    child<QPushButton>(&detail, "pushButton_delete")->click();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    // Without this pause the next check could pass simply because a request sent too early had not
    // arrived yet.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QVERIFY(m_fixture->server().requestsTo("nhbaobei/baobeidelete").isEmpty());
    emit box->sureClick();
    QTRY_COMPARE(deleted.count(), 1);
    QCOMPARE(m_fixture->server().requestsTo("nhbaobei/baobeidelete").first().field("id"), QStringLiteral("4"));
}

// Runs on the demo data with nothing scripted, so grading and deleting really change what the
// server returns. One report is marked invalid, then graded B, then deleted, each time from the
// detail window, and both lists must ask again each time.
void TestReportPages::gradeAndDeleteFromDetailReloadBothLists()
{
    ScriptedAlerts alerts;
    BaoBeiStackWidget page;
    child<QPushButton>(&page, "pushButton_2")->click();
    // The managed list does not exist until its tab is opened, hence the null check before its
    // total. Both lists must be filled before counting starts, or a first load could be taken for
    // a reload.
    QTRY_VERIFY(page.managedList() && page.managedList()->total() > 0);
    QTRY_VERIFY(!page.ownList()->rows().isEmpty());
    // Answers counted for the own list and the managed list. A snapshot is taken before each
    // action and bothReloaded asks that both have grown; it compares with "greater" because an
    // action may cause more than one reload.
    auto lists = [this] {
        return qMakePair(m_fixture->server().answerCount("nhouse/nhbaobeiposts"),
                         m_fixture->server().answerCount("nhbaobei/managerposts"));
    };
    auto bothReloaded = [&lists](QPair<int, int> before) {
        return lists().first > before.first && lists().second > before.second;
    };
    const RecordId id = page.ownList()->rows().first().id;
    page.ownList()->clickTableRow(0);
    auto *detail = page.ownList()->findChild<BaoBeiDetailWidget *>();
    QVERIFY(detail);
    QTRY_COMPARE(detail->shown().id, id);
    // The detail steps through the reports of the list's page.
    detail->nextPage();
    QTRY_COMPARE(detail->shown().id, page.ownList()->rows().at(1).id);
    detail->lastPage();
    // Back on the first report, whose id was noted above. The gradings below read rows().first(),
    // so the window must stand on that report when they are made.
    QTRY_COMPARE(detail->shown().id, id);

    // "无效" with a reason.
    QPair<int, int> before = lists();
    detail->modifyStatus();
    auto *dialog = detail->findChild<BaoBeiStateModifyWidget *>();
    QVERIFY(dialog);
    child<QRadioButton>(dialog, "radioButton_availd")->click();
    child<QTextEdit>(dialog, "textEdit_suggestion")->setPlainText(QStringLiteral("已由其他渠道报备"));
    child<QPushButton>(dialog, "pushButton_submit")->click();
    QTRY_VERIFY(bothReloaded(before));
    QTRY_COMPARE(page.ownList()->rows().first().state, QStringLiteral("无效"));
    QTRY_COMPARE(detail->shown().wuxiaoremark, QStringLiteral("已由其他渠道报备"));

    // Graded B after all.
    before = lists();
    detail->modifyStatus();
    // A new dialog is made for every change of state, and the one from the first grading may still
    // be a child of the window. The last in the list is the one just opened.
    const auto dialogs = detail->findChildren<BaoBeiStateModifyWidget *>();
    dialog = dialogs.last();
    child<QRadioButton>(dialog, "radioButton_b")->click();
    child<QPushButton>(dialog, "pushButton_submit")->click();
    QTRY_VERIFY(bothReloaded(before));
    QTRY_COMPARE(page.ownList()->rows().first().state, QStringLiteral("B级"));

    // Deleted after its question: gone from both lists.
    before = lists();
    // Boxes already counted here belong to the earlier gradings. The search for the delete
    // question starts from this number, so an older tip is not mistaken for it.
    const int shown = alerts.shown.size();
    child<QPushButton>(detail, "pushButton_delete")->click();
    AlertWidget *question = nullptr;
    // The lambda is called on the spot, and QTRY_VERIFY calls it again on every try until the
    // question appears. Entries of the list may be null once their box is gone, so each is checked
    // before its text is read.
    QTRY_VERIFY([&] {
        for (int i = shown; i < alerts.shown.size(); ++i) {
            if (alerts.shown.at(i) && alerts.shown.at(i)->findChild<QLabel *>("contentLabel")->text().contains(
                                          QStringLiteral("您确定要删除该报备信息吗?")))
                question = alerts.shown.at(i);
        }
        return question != nullptr;
    }());
    emit question->sureClick();
    QTRY_VERIFY(bothReloaded(before));
    // Looks for the report by id, since names may repeat and the row number shifts when another
    // report moves up.
    auto listed = [id](NewHouseBaoBeiListWidget *list) {
        for (const NewHouseBaoBeiList_Model::ListData &row : list->rows()) {
            if (row.id == id)
                return true;
        }
        return false;
    };
    QTRY_VERIFY(!listed(page.ownList()));
    QTRY_VERIFY(!listed(page.managedList()));
}

void TestReportPages::columnsFillTheTableWithoutRows()
{
    // A list whose first download fails has no rows to lay its columns out
    // again: the header still spans the table after each resize.
    ScriptedAlerts alerts;
    // Stopped before the page is built, so even the first download fails and the table stays
    // without rows.
    m_fixture->server().stop();
    BaoBeiStackWidget page;
    page.resize(1200, 700);
    page.show();
    NewHouseBaoBeiListWidget &list = *page.ownList();
    auto *table = child<QTableWidget>(&list, "tableWidget");
    // Grows and then shrinks the page, so that the columns have to follow in both directions.
    for (int width : {1200, 1400, 900}) {
        page.resize(width, 700);
        // The widths are whole pixels, so sharing out the space may leave a remainder. One pixel
        // per column is allowed, which is 7 for this list.
        QTRY_VERIFY2(qAbs(table->horizontalHeader()->length() - table->viewport()->width()) <= table->columnCount(),
                     qPrintable(QStringLiteral("%1 of %2").arg(table->horizontalHeader()->length())
                                    .arg(table->viewport()->width())));
    }
}

// The company and the reporter share one line of the window. A name too long for its half must be
// shortened, not push or cover the reporter beside it.
void TestReportPages::longCompanyStaysInItsColumn()
{
    ScriptedAlerts alerts;
    QJsonObject record = detailOf(3, QStringLiteral("王"));
    record.insert("baobeicompany", QStringLiteral("安家置业房产经纪有限公司合肥分公司第一营业部"));
    record.insert("baobeistore", QStringLiteral("三里庵店"));
    record.insert("baobeiren", QStringLiteral("曹涛"));
    m_fixture->server().script("nhbaobei/baobeidetail", Reply::envelope(200, record));
    BaoBeiDetailWidget detail;
    detail.resize(862, 620);
    detail.show();
    detail.loadBaoBeiIds(0, {idOf(3)});
    QTRY_COMPARE(detail.shown().id, idOf(3));
    QCoreApplication::processEvents();
    auto *company = child<OmitLabel>(&detail, "contentLabel_5");
    auto *reporter = child<OmitLabel>(&detail, "contentLabel_6");
    // The company is cut with an ellipsis inside its half, clear of the reporter.
    QTRY_VERIFY(company->text().endsWith(QStringLiteral("…")));
    QVERIFY(company->fontMetrics().horizontalAdvance(company->text()) <= company->width());
    QTRY_VERIFY2(company->geometry().right() < reporter->geometry().left(),
                 qPrintable(QStringLiteral("%1 %2").arg(company->geometry().right()).arg(reporter->geometry().left())));
    // The reporter is put together from two fields of the record: the store, a hyphen and the
    // person.
    QCOMPARE(reporter->text(), QStringLiteral("报备人：三里庵店-曹涛"));
}

void TestReportPages::reportFormsKeepTheirPlaces_data()
{
    // Where an object stands inside its form shown at size; -1 is any.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QRect>("place");

    // Sizes in which the state dialog is checked. The submit button keeps its width of 210 and
    // moves with the window: (500 - 210) / 2 = 145 here, and (800 - 210) / 2 = 295 in the wide
    // row.
    const QSize dialog(500, 380);
    QTest::newRow("state row at most 40") << "state" << dialog << "widget_2" << QRect(-1, -1, -1, 40);
    QTest::newRow("state caption 90 wide") << "state" << dialog << "label" << QRect(-1, -1, 90, -1);
    QTest::newRow("reason box 100 high") << "state" << dialog << "widget_suggestion" << QRect(-1, -1, -1, 100);
    QTest::newRow("reason caption column") << "state" << dialog << "label_45" << QRect(-1, -1, 90, -1);
    QTest::newRow("button row at most 40") << "state" << dialog << "widget_53" << QRect(-1, -1, -1, 40);
    QTest::newRow("submit 210 by 40, centred") << "state" << dialog << "pushButton_submit" << QRect(145, -1, 210, 40);
    QTest::newRow("submit stays centred when wide") << "state" << QSize(800, 380) << "pushButton_submit"
                                                    << QRect(295, -1, 210, 40);

    // At 850 wide the columns take 525 and 325. At 1250 the same shares give 1250 * 525 / 850,
    // about 772, and the remaining 478. A margin of 30 on both sides leaves 525 - 60 = 465 for the
    // rows of the left column, and 772 - 60 = 712 in the wide window.
    const QSize detail(850, 650);
    const QSize wide(1250, 900);
    QTest::newRow("left column") << "detail" << detail << "leftWidget" << QRect(0, 0, 525, 650);
    QTest::newRow("right column") << "detail" << detail << "rightWidget" << QRect(525, 0, 325, 650);
    QTest::newRow("columns keep their shares") << "detail" << wide << "rightWidget" << QRect(772, 0, 478, 900);
    QTest::newRow("header row") << "detail" << detail << "widget_4" << QRect(30, 15, 465, -1);
    QTest::newRow("edit button at the right end") << "detail" << detail << "pushButton_edit" << QRect(-1, -1, -1, 25);
    QTest::newRow("visit row") << "detail" << detail << "widget_3" << QRect(30, 40, 465, -1);
    QTest::newRow("rule after the gap") << "detail" << detail << "line" << QRect(30, 72, 465, 1);
    QTest::newRow("field grid under the rule") << "detail" << detail << "widget_5" << QRect(30, 73, 465, -1);
    // The 465 pixels start at 30 and split into 233 and 232, so the right half begins at 263. The
    // rows below build on that: a caption of 65 puts the bank link at 328, and one of 40 puts the
    // state word at 303.
    QTest::newRow("fields split in halves") << "detail" << detail << "contentLabel_6" << QRect(263, -1, 232, -1);
    QTest::newRow("state caption 40") << "detail" << detail << "contentLabel_2" << QRect(263, -1, 40, -1);
    QTest::newRow("credit caption 65") << "detail" << detail << "contentLabel_15" << QRect(30, -1, 65, -1);
    QTest::newRow("credit link beside its caption") << "detail" << detail << "pushButton_zhenxing" << QRect(95, -1, -1, -1);
    QTest::newRow("bank link beside its caption") << "detail" << detail << "pushButton_bank" << QRect(328, -1, -1, -1);
    QTest::newRow("project link beside its caption") << "detail" << detail << "pushButton_product" << QRect(95, -1, -1, -1);
    QTest::newRow("state word beside its caption") << "detail" << detail << "label_state" << QRect(303, -1, -1, -1);
    // The pager is 22 high and ends 5 above the lower edge: 650 - 5 - 22 = 623. In the window 900
    // high the same sum gives 873.
    QTest::newRow("pager at the foot") << "detail" << detail << "widget_7" << QRect(30, 623, 465, 22);
    QTest::newRow("pager stays at the foot") << "detail" << wide << "widget_7" << QRect(30, 873, 712, 22);
    QTest::newRow("rule over the pager") << "detail" << detail << "line_3" << QRect(30, 622, 465, 1);
    // The right column starts at 525 and keeps 10 free on either side, hence 535 and 325 - 20 =
    // 305. The page under the bar starts at 40 and is 605 high, which again leaves 5 at the
    // bottom.
    QTest::newRow("tab bar") << "detail" << detail << "navWidget" << QRect(535, 0, 305, 40);
    QTest::newRow("follow-up page under it") << "detail" << detail << "stackedWidget" << QRect(535, 40, 305, 605);
}

void TestReportPages::reportFormsKeepTheirPlaces()
{
    QFETCH(QString, form);
    QFETCH(QSize, size);
    QFETCH(QString, object);
    QFETCH(QRect, place);
    std::unique_ptr<QWidget> page;
    if (form == QLatin1String("state"))
        page = std::make_unique<BaoBeiStateModifyWidget>();
    else
        page = std::make_unique<BaoBeiDetailWidget>();
    page->resize(size);
    page->show();
    // Geometry is read only once the window is exposed; before that, the layouts may not have
    // given the children their final places.
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto *widget = page->findChild<QWidget *>(object);
    QVERIFY(widget);
    const FormPlace where = formPlace(page.get(), widget, place);
    QCOMPARE(where.shown, where.wanted);
}

// Texts from the server may contain tags. The labels must show them as characters, and the text
// window must neither render the link nor lose its tags.
void TestReportPages::serverTextsStayText()
{
    ScriptedAlerts alerts;
    QJsonObject record = detailOf(3, QStringLiteral("<b>王</b>"));
    record.insert("remark", "<img src=x>备注");
    record.insert("zhengxin", "<a href='x'>逾期</a>\n第二行");
    m_fixture->server().script("nhbaobei/baobeidetail", Reply::envelope(200, record));
    BaoBeiDetailWidget detail;
    detail.loadBaoBeiIds(0, {idOf(3)});
    QTRY_COMPARE(detail.shown().id, idOf(3));
    QCOMPARE(child<QLabel>(&detail, "label_kehu")->textFormat(), Qt::PlainText);
    // Only the beginning is compared, which leaves the label room for more text after the name.
    QVERIFY(child<QLabel>(&detail, "label_kehu")->text().startsWith(QStringLiteral("<b>王</b>")));
    QCOMPARE(child<QLabel>(&detail, "remarkLabel")->textFormat(), Qt::PlainText);
    detail.showContentTxt(QStringLiteral("征信情况"), detail.shown().zhengxin);
    QTextBrowser *browser = nullptr;
    // showContentTxt is called here without handing back its window, so the window is looked up
    // among all top-level ones by the title passed in.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == QStringLiteral("征信情况"))
            browser = window->findChild<QTextBrowser *>("contentBrowser");
    }
    QVERIFY(browser);
    QVERIFY(browser->toPlainText().contains(QStringLiteral("<a href='x'>逾期</a>")));
    // It is a window of its own and not part of the detail on the stack, so it is closed here
    // before the next test looks through the top-level windows.
    browser->window()->close();
}

// The tilde stands only between two dates. With one date missing the other is shown alone, and
// with both missing the caption is followed by 暂无.
void TestReportPages::visitTimeShowsWhatWasGiven_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("shown");
    QTest::newRow("both") << "2024-06-01" << "2024-06-03" << "预计到访时间：2024-06-01 ~ 2024-06-03";
    QTest::newRow("from only") << "2024-06-01" << "" << "预计到访时间：2024-06-01";
    QTest::newRow("to only") << "" << "2024-06-03" << "预计到访时间：2024-06-03";
    QTest::newRow("none") << "" << "" << "预计到访时间：暂无";
}

void TestReportPages::visitTimeShowsWhatWasGiven()
{
    QJsonObject record = detailOf(3, QStringLiteral("王五"));
    QFETCH(QString, from);
    QFETCH(QString, to);
    record.insert("kanfang1", from);
    record.insert("kanfang2", to);
    m_fixture->server().script("nhbaobei/baobeidetail", Reply::envelope(200, record));
    BaoBeiDetailWidget detail;
    detail.loadBaoBeiIds(0, {idOf(3)});
    QTRY_COMPARE(detail.shown().id, idOf(3));
    QTEST(child<QLabel>(&detail, "label_see_time")->text(), "shown");
}

// Walks one form through four choices of projects. The phone boxes are built from the rule of the
// chosen projects, so the question each time is whether the rule changed: if not, what was typed
// stays; if so, it is dropped.
void TestReportPages::newReportShowsOnlyTheRulesDigits()
{
    ScriptedAlerts alerts;
    BaoBeiAddWidget form;
    CustomPhoneInputWidget *phone = form.phoneInput();
    // With no project chosen yet the form already stands on 3 and 4. That is why the first choice,
    // which has the same rule, keeps the phone and the added contact.
    QCOMPARE(phone->getBefore(), 3);
    QCOMPARE(phone->getAfter(), 4);
    phone->setDefaultPhone(QStringLiteral("138****5678"));
    form.addNewLinkPeople(QVariantMap());
    QCOMPARE(form.contactRows(), 1);
    // The same rule keeps what was typed.
    form.baoBeiChoose({project(3001, 3, 4), project(3002, 3, 4)});
    QCOMPARE(form.chosenProjects().size(), 2);
    QCOMPARE(phone->getPhone(), QStringLiteral("138****5678"));
    QCOMPARE(form.contactRows(), 1);
    // Mixed rules are refused and change nothing.
    form.baoBeiChoose({project(3001, 3, 4), project(3003, 4, 4)});
    QVERIFY(alerts.waitForBox(0));
    // The refusal applies to the choice as a whole: the two earlier projects stay, and 3001 is not
    // taken alone.
    QCOMPARE(form.chosenProjects().size(), 2);
    QCOMPARE(phone->getPhone(), QStringLiteral("138****5678"));
    // Another rule drops the typed digits and the further contacts.
    form.baoBeiChoose({project(3004, 0, 4)});
    QCOMPARE(phone->getBefore(), 0);
    // With 0 and 4 the first seven cells are fixed stars. The last four are empty boxes that add
    // nothing to the text, so seven characters come back, not eleven.
    QCOMPARE(phone->getPhone(), QStringLiteral("*******"));
    QCOMPARE(form.contactRows(), 0);
    int typeable = 0;
    // Fixed stars and typed digits are different kinds of widgets. Counting the line edits among
    // them shows that only the last four cells can be typed in.
    for (QWidget *segment : phone->segmentWidgets())
        typeable += qobject_cast<QLineEdit *>(segment) ? 1 : 0;
    QCOMPARE(typeable, 4);
    // A phone with a cell left empty is refused before anything is sent.
    child<QLineEdit>(&form, "lineEdit_contractPeople")->setText(QStringLiteral("王"));
    QString warning;
    // collect() answers a refusal with an empty map and puts the reason into warning. It sends
    // nothing itself, so a form can be checked here without touching the server.
    QVERIFY(form.collect(&warning).isEmpty());
    QCOMPARE(warning, QStringLiteral("联系人号码不等于11位"));
    phone->setDefaultPhone(QStringLiteral("*******5678"));
    const QMap<QString, QString> fields = form.collect(&warning);
    QVERIFY2(!fields.isEmpty(), qPrintable(warning));
    QCOMPARE(fields.value("xiangmu"), QStringLiteral("3004"));
    const QJsonArray contacts = QJsonDocument::fromJson(fields.value("clientinfo").toUtf8()).array();
    QCOMPARE(contacts.first().toObject().value("phone").toString(), QStringLiteral("*******5678"));
    // No viewing time was chosen. The field must go out empty and not carry the button's text 请选择.
    QCOMPARE(fields.value("kanfang1"), QString());
}

// Adds one client to two projects and follows the result through the server into both lists.
void TestReportPages::newReportReachesBothListsMasked()
{
    ScriptedAlerts alerts;
    BaoBeiStackWidget page;
    page.setCurrentPage(2);
    QTRY_VERIFY(page.managedList()->total() > 0);
    const int before = page.managedList()->total();
    BaoBeiAddWidget form;
    form.baoBeiChoose({project(3001, 3, 4), project(3005, 3, 4)});
    child<QLineEdit>(&form, "lineEdit_contractPeople")->setText(QStringLiteral("新客户&id=1"));
    form.phoneInput()->setDefaultPhone(QStringLiteral("139****0000"));
    // This connection is what makes the page reload after the submit. Without it neither list
    // would ask again and the waits below would run out.
    QObject::connect(&form, &BaoBeiAddWidget::addSuccess, &page, &BaoBeiStackWidget::refreshData);
    QSignalSpy added(&form, &BaoBeiAddWidget::addSuccess);
    child<QPushButton>(&form, "pushButton_submit")->click();
    QTRY_COMPARE(added.count(), 1);
    // Two more, since one client reported on two projects makes two reports.
    QTRY_COMPARE(page.managedList()->total(), before + 2);
    QTRY_COMPARE(page.ownList()->rows().first().cname, QStringLiteral("新客户&id=1"));
    QCOMPARE(page.ownList()->rows().first().cphone, QStringLiteral("139****0000"));
}

void TestReportPages::newReportToADeadServerSaysSo()
{
    ScriptedAlerts alerts;
    BaoBeiAddWidget form;
    form.baoBeiChoose({project(3001, 3, 4)});
    child<QLineEdit>(&form, "lineEdit_contractPeople")->setText(QStringLiteral("王"));
    form.phoneInput()->setDefaultPhone(QStringLiteral("139****0000"));
    QSignalSpy added(&form, &BaoBeiAddWidget::addSuccess);
    // Stopped only after the form is filled, so the submit itself is the first thing to fail.
    m_fixture->server().stop();
    child<QPushButton>(&form, "pushButton_submit")->click();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    // Only asks that the box says something: the wording of a failed connection is not fixed here.
    // The form must not announce success either.
    QVERIFY(!box->findChild<QLabel *>("contentLabel")->text().isEmpty());
    QCOMPARE(added.count(), 0);
}

void TestReportPages::newReportTimesOpenTheChooserFromTheirCalendars()
{
    BaoBeiAddWidget form;
    for (const char *name : {"pushButton_seeHouseDate_before", "pushButton_seeHouseDate_after"}) {
        auto *time = child<QPushButton>(&form, name);
        QVERIFY(time);
        // mid(11) cuts off "pushButton_", so pushButton_seeHouseDate_before has to sit in
        // widget_seeHouseDate_before.
        QCOMPARE(time->text(), QStringLiteral("请选择"));
        // The time sits in a framed box beside its calendar button.
        QCOMPARE(time->parentWidget()->objectName(), QStringLiteral("widget_") + QString::fromLatin1(name).mid(11));
        auto *calendar = child<QPushButton>(&form, QByteArray(name).append("_right").constData());
        QVERIFY(calendar);
        QVERIFY(!calendar->icon().isNull());
        // Counted anew in each round, because the chooser opened in the first round may still be a
        // child of the form in the second.
        const int before = form.findChildren<CustomDateChooseWidghet *>().size();
        calendar->click();
        QTRY_COMPARE(form.findChildren<CustomDateChooseWidghet *>().size(), before + 1);
    }
}

// An empty state reads 等待确认. Red marks the two states that are not a grade, waiting and invalid; a
// state containing tags is shown as it is and stays uncoloured.
void TestReportPages::listAndDetailShowOneStateWord_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("red");
    QTest::newRow("waiting") << "" << "等待确认" << true;
    QTest::newRow("invalid") << "无效" << "无效" << true;
    QTest::newRow("graded") << "B级" << "B级" << false;
    QTest::newRow("markup") << "<b>A</b>" << "<b>A</b>" << false;
}

void TestReportPages::listAndDetailShowOneStateWord()
{
    QFETCH(QString, state);
    QFETCH(QString, word);
    QFETCH(bool, red);
    ScriptedAlerts alerts;
    NewHouseBaoBeiList_Model::ListData data;
    data.state = state;
    // The list cell is HTML, so it is rendered into a document and read back as plain text.
    // Escaped tags return as the characters <b>A</b>, while unescaped ones would vanish and leave
    // only A.
    QTextDocument cell;
    cell.setHtml(NewHouseBaoBeiListWidget::displayTexts(data).value("key_state").toString());
    QCOMPARE(cell.toPlainText(), word);
    QCOMPARE(NewHouseBaoBeiListWidget::displayTexts(data).value("key_state").toString().contains("color:red;"), red);

    QJsonObject record = detailOf(7, QStringLiteral("甲"));
    record.insert("state", state);
    m_fixture->server().script("nhbaobei/baobeidetail", Reply::envelope(200, record));
    BaoBeiDetailWidget detail;
    detail.loadBaoBeiIds(0, {idOf(7)});
    QTRY_COMPARE(detail.shown().id, idOf(7));
    auto *label = child<OmitLabel>(&detail, "label_state");
    QCOMPARE(label->fullText(), word);
    QCOMPARE(label->styleSheet().contains("color:red;"), red);
}

// Every contact row has a choice box of its own. Changing it in one row must show in that
// contact's entry alone.
void TestReportPages::furtherContactsSendTheirSex()
{
    ScriptedAlerts alerts;
    BaoBeiAddWidget form;
    form.baoBeiChoose({project(3001, 3, 4)});
    child<QLineEdit>(&form, "lineEdit_contractPeople")->setText(QStringLiteral("王"));
    form.phoneInput()->setDefaultPhone(QStringLiteral("138****5678"));
    form.addNewLinkPeople(QVariantMap{{"name", QStringLiteral("李")}, {"phone", QStringLiteral("137****1111")}});
    form.addNewLinkPeople(QVariantMap{{"name", QStringLiteral("赵")}, {"phone", QStringLiteral("136****2222")}});
    const auto rows = form.findChildren<AddLinkPeopleView *>();
    QCOMPARE(rows.size(), 2);
    // The second row's choice box says 女士; the first keeps its first entry.
    for (AddLinkPeopleView *contactRow : rows) {
        // The row is found by the name typed into it, so the test does not depend on the order in
        // which findChildren returns the rows.
        if (contactRow->findChild<QLineEdit *>("contactsLineEdit")->text() == QStringLiteral("赵"))
            child<QComboBox>(contactRow, "comboBox_LinkPeopleGrader")->setCurrentText(QStringLiteral("女士"));
    }
    QString warning;
    const QMap<QString, QString> fields = form.collect(&warning);
    QVERIFY2(!fields.isEmpty(), qPrintable(warning));
    // Compared as exact text, so it also fixes the order of the contacts: the main contact first,
    // then the further ones as they were added. Within an entry the keys stand in alphabetical
    // order, as Qt writes JSON objects.
    QCOMPARE(fields.value("clientinfo"),
             QStringLiteral("[{\"name\":\"王\",\"phone\":\"138****5678\",\"sex\":\"先生\"},"
                            "{\"name\":\"李\",\"phone\":\"137****1111\",\"sex\":\"先生\"},"
                            "{\"name\":\"赵\",\"phone\":\"136****2222\",\"sex\":\"女士\"}]"));
}

void TestReportPages::headerDoubleClickSendsNothing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("path");
    QTest::newRow("own") << 0 << "nhouse/nhbaobeiposts";
    QTest::newRow("managed") << 1 << "nhbaobei/managerposts";
}

// Counts the requests before and after double-clicking every title, in both modes, and then makes
// sure that setting up the header again does not replace it.
void TestReportPages::headerDoubleClickSendsNothing()
{
    QFETCH(int, mode);
    QFETCH(QString, path);
    ScriptedAlerts alerts;
    m_fixture->server().script(path, listReply({row(1, "甲"), row(2, "乙")}, 2));
    NewHouseBaoBeiListWidget list(nullptr, mode);
    list.resize(1000, 600);
    list.show();
    QTRY_COMPARE(list.rows().size(), 2);
    auto *table = child<QTableWidget>(&list, "tableWidget");
    auto *header = qobject_cast<HouseListTableHeadView *>(table->horizontalHeader());
    QVERIFY(header);
    QVERIFY(header->sortColumns().isEmpty());
    const int sent = m_fixture->server().requestsTo(path).size();
    // No report column sorts: a double-click on any title changes nothing.
    for (int section = 0; section < table->columnCount(); ++section) {
        // The middle of the title in the coordinates of the header's viewport.
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
        // The double-click is made with the mouse and also emitted as a signal. The signal covers
        // titles that lie outside the visible part of the header, where the mouse event may hit
        // nothing.
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        emit header->sectionDoubleClicked(section);
    }
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(m_fixture->server().requestsTo(path).size(), sent);
    QVERIFY(header->sortColumns().isEmpty());
    QCOMPARE(header->currentSortColumn(), 0);
    // Setting the header up again and a reload keep the one header.
    list.sortDeal();
    // The same pointer, not just an equal header: setting a new one on the table would delete the
    // old one and with it any connections made to it.
    QCOMPARE(table->horizontalHeader(), header);
    list.refreshList();
    QTRY_COMPARE(m_fixture->server().requestsTo(path).size(), sent + 1);
    QTRY_COMPARE(list.rows().size(), 2);
    QCOMPARE(table->horizontalHeader(), header);
    QCOMPARE(header->count(), mode == 1 ? 9 : 7);
}

// A report of a client past an int on projects past an int, as numbers or
// as their text, names the client and every project whole.
void TestReportPages::clientReportNamesItsRecordsWhole()
{
    // No customer or project with these ids has to exist, because collect() only builds the fields
    // and nothing is submitted.
    BaoBeiFromCustomBookWidget form(RecordId::of("3000000000"));
    form.baoBeiChoose({{{"id", 3000000001.0}, {"title", "甲"}}, {{"id", "3000000002"}, {"title", "乙"}}});
    QString said;
    const QMap<QString, QString> body = form.collect(&said);
    QVERIFY2(said.isEmpty(), qPrintable(said));
    QCOMPARE(body.value("clientid"), QStringLiteral("3000000000"));
    QCOMPARE(body.value("xiangmu"), QStringLiteral("3000000001,3000000002"));
}

// A project chip past an int, as a number or as its text, stands for its
// project: deleted, it takes that project out of the report and no other.
void TestReportPages::deletedProjectChipPastAnIntLeavesTheReport()
{
    const QList<QVariantMap> projects{{{"id", 3000000001.0}, {"title", "甲"}, {"telbefore", 3}, {"telafter", 4}},
                                      {{"id", "3000000002"}, {"title", "乙"}, {"telbefore", 3}, {"telafter", 4}}};
    // Deletes the chip of title, after checking it names its project whole.
    const auto deleteChip = [](QWidget *form, const QString &title, const QString &project) {
        // Chips removed through deleteLater() stay children of the form until the event loop
        // deletes them. Running those deletions first keeps findChildren from returning a chip
        // that is already on its way out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (ChoosePeople_Item *chip : form->findChildren<ChoosePeople_Item *>()) {
            if (chip->text() != title)
                continue;
            // A failed check inside this lambda returns only from the lambda. The failure is still
            // recorded, but the test goes on to its next statement.
            QCOMPARE(chip->itemId().toString(), project);
            chip->findChild<QPushButton *>(QStringLiteral("deletePushButton"))->click();
            return;
        }
        QFAIL(qPrintable(QStringLiteral("no chip ") + title));
    };
    BaoBeiAddWidget added;
    added.baoBeiChoose(projects);
    deleteChip(&added, QStringLiteral("甲"), QStringLiteral("3000000001"));
    QCOMPARE(added.chosenProjects().size(), 1);
    QCOMPARE(RecordId::of(added.chosenProjects().first().value("id")).toString(), QStringLiteral("3000000002"));

    // The second form loses the other chip, the one whose id came as text, so both spellings of an
    // id are deleted once and kept once.
    BaoBeiFromCustomBookWidget client(RecordId::of("3000000000"));
    client.baoBeiChoose(projects);
    deleteChip(&client, QStringLiteral("乙"), QStringLiteral("3000000002"));
    QString said;
    const QMap<QString, QString> body = client.collect(&said);
    QVERIFY2(said.isEmpty(), qPrintable(said));
    QCOMPARE(body.value("xiangmu"), QStringLiteral("3000000001"));
}

// The form and the list know nothing of each other here: no signal connects them. The list can
// learn of the new report only through the message sent on the channel, which the test also
// listens to itself.
void TestReportPages::clientReportTellsOtherListsToReload()
{
    ScriptedAlerts alerts;
    const RecordId customer = firstNewHouseCustomer();
    QVERIFY(customer.isValid());
    NewHouseBaoBeiListWidget other(nullptr, 0);
    LocalSocketServerObject listener(BaoBeiMsg);
    QSignalSpy heard(&listener, &LocalSocketServerObject::reviceMsg);
    listener.startBind();
    // The list's own first load has to be over before its requests are counted, or it would pass
    // for the reload the test waits for.
    QTRY_VERIFY(m_fixture->server().answerCount("nhouse/nhbaobeiposts") >= 1);
    const int listed = m_fixture->server().requestsTo("nhouse/nhbaobeiposts").size();
    // The reports the other list shows before: the demo's, whose phones are
    // masked too.
    QTRY_VERIFY(!other.rows().isEmpty());
    // Remembering the ids is what makes the new report recognisable: a demo report may have the
    // same client and a phone masked in the same way.
    QSet<RecordId> shownBefore;
    for (const auto &shown : other.rows())
        shownBefore.insert(shown.id);
    // The opener refuses an invalid customer by returning no window, so a report without a client
    // cannot even be started.
    QVERIFY(!newHouseOpeners().clientReport(nullptr, RecordId(), QStringLiteral("无"), {}));
    BaoBeiFromCustomBookWidget form(customer);
    // No project: refused before anything is sent.
    child<QPushButton>(&form, "pushButton_submit")->click();
    QVERIFY(alerts.waitForBox(0));
    // The two projects have different rules, 3 and 4 against 0 and 0. The new-report form refuses
    // such a mix, but here no phone is typed, and both are accepted.
    form.baoBeiChoose({project(3002, 3, 4), project(3006, 0, 0)});
    QSignalSpy added(&form, &BaoBeiFromCustomBookWidget::addSuccess);
    child<QPushButton>(&form, "pushButton_submit")->click();
    QTRY_COMPARE(added.count(), 1);
    const standin::Request sent = m_fixture->server().requestsTo("nhbaobei/clientbaobeiadd").last();
    QCOMPARE(sent.field("clientid"), customer.toString());
    QCOMPARE(sent.field("xiangmu"), QStringLiteral("3002,3006"));
    // Neither time was set by the test, so these are the form's own defaults. They are compared as
    // texts, and the strict order also means that the end is not empty.
    QVERIFY(sent.field("kanfang1") < sent.field("kanfang2"));
    QTRY_VERIFY(m_fixture->server().requestsTo("nhouse/nhbaobeiposts").size() > listed);
    // Every report list of this user hears "refresh_baobei" on the reports' channel.
    QTRY_VERIFY(!heard.isEmpty());
    QCOMPARE(heard.first().first().toString(), QStringLiteral("refresh_baobei"));
    // The other list reloads with the new report on top; the stand-in stored
    // the client's phone masked by the project's rule.
    QTRY_VERIFY(!other.rows().isEmpty() && !shownBefore.contains(other.rows().first().id));
    QCOMPARE(other.rows().first().clientid, customer);
    QVERIFY(other.rows().first().cphone.contains(QLatin1Char('*')));
    // Characters 3 to 6 are the four that a rule of 3 and 4 hides in an 11-digit phone, as in
    // 138****5678.
    QCOMPARE(other.rows().first().cphone.mid(3, 4), QStringLiteral("****"));
}

// The managed list is made on the first visit to its tab and kept afterwards. Until then a refresh
// of the page must reload the own list only and ask the server nothing for the managed one.
void TestReportPages::pageMakesManagedListOnFirstVisit()
{
    ScriptedAlerts alerts;
    BaoBeiStackWidget page;
    QCOMPARE(page.currentTab(), 1);
    QVERIFY(page.ownList());
    QVERIFY(!page.managedList());
    QTRY_COMPARE(m_fixture->server().requestsTo("nhouse/nhbaobeiposts").size(), 1);
    page.refreshData();
    QTRY_COMPARE(m_fixture->server().requestsTo("nhouse/nhbaobeiposts").size(), 2);
    // The reload has ended, and asked for no managed list.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QVERIFY(m_fixture->server().requestsTo("nhbaobei/managerposts").isEmpty());
    child<QPushButton>(&page, "pushButton_2")->click();
    // No waiting here: the list must exist as soon as the click returns. Only its request is
    // waited for.
    QVERIFY(page.managedList());
    QTRY_COMPARE(m_fixture->server().requestsTo("nhbaobei/managerposts").size(), 1);
    // Showing the tab again makes no new list and asks nothing.
    child<QPushButton>(&page, "pushButton_2")->click();
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(m_fixture->server().requestsTo("nhbaobei/managerposts").size(), 1);
}

// Two other ways into the report widgets: the button in the customer's detail window, and the
// factory that the tray prompt uses.
void TestReportPages::customerDetailAndTrayOpenTheReportPages()
{
    const RecordId customer = firstNewHouseCustomer();
    QVERIFY(customer.isValid());
    NewHouseCustomerDetailWidget detail(nullptr, 1);
    detail.setCustomerId(customer);
    QTRY_COMPARE(detail.record().id, customer);
    auto *report = child<QPushButton>(&detail, "pushButton_baobei");
    QVERIFY(report);
    QVERIFY(!report->isHidden());
    report->click();
    auto *form = detail.findChild<BaoBeiFromCustomBookWidget *>();
    QVERIFY(form);
    // Passing null for the warning is allowed when the caller only wants to know whether the form
    // is complete. The map is empty since no project has been chosen yet.
    QCOMPARE(form->collect(nullptr).isEmpty(), true);

    // The tray's report prompt builds the detail window on its report.
    const NoticeDetailFactory tray = noticeDetailFactory(NoticeDetail::BaoBei);
    QVERIFY(tray);
    const RecordId id = RecordId::of(sessionCall(api::nhbaobei_managerposts, FormBody().add("pagesize", 1))
                                         .data.toObject().value("data").toArray().first().toObject().value("id"));
    QVERIFY(id.isValid());
    QWidget host;
    // The factory returns a plain QWidget, so the cast checks that it built the report window and
    // no other.
    auto *window = qobject_cast<BaoBeiDetailWidget *>(tray(&host, id, 0, 0));
    QVERIFY(window);
    QTRY_COMPARE(window->shown().id, id);
}

// The field keeps four decimals at most, so 30.12345 stays at 30.1234. After a refused letter the
// following keys are refused as well: abc30.5 leaves the field empty, as picking 30.5 out of it
// would turn a slip into a value.
void TestReportPages::downPaymentRatioSaysWhatItRefuses_data()
{
    QTest::addColumn<bool>("edit");   // the edit form, else the new-report form
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("refused");
    for (bool edit : {false, true}) {
        const char *form = edit ? "edit" : "new";
        QTest::addRow("%s, plain", form) << edit << "30.5" << "30.5" << false;
        QTest::addRow("%s, letters", form) << edit << "abc30.5" << "" << true;   // never 30.5
        QTest::addRow("%s, fifth decimal", form) << edit << "30.12345" << "30.1234" << true;
    }
}

// The ratio takes a decimal; a keystroke it cannot take is said at the field
// rather than vanishing.
void TestReportPages::downPaymentRatioSaysWhatItRefuses()
{
    QFETCH(bool, edit);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, refused);
    std::unique_ptr<QWidget> form;
    if (edit)
        form = std::make_unique<BaoBeiEditWidget>();
    else
        form = std::make_unique<BaoBeiAddWidget>();
    // The refused keys are named, those refused after a refused letter with it.
    const QString hint = refusedTextHint(typed.mid(kept.size()), decimalHint());
    // What was refused is the rest of the typed text after the part that was kept: "5" for
    // 30.12345, and the whole of abc30.5, where nothing was kept. A row that refuses nothing
    // expects no hint at all.
    verifyTypedField(form.get(), QStringLiteral("lineEdit_first_pay_rate"), typed, kept, refused ? hint : QString());
}

// Blanks can come in by three ways: typed into the field, sent to the server without the form's
// own check, or already stored in a report that is then edited and saved.
void TestReportPages::blankDownPaymentRatioIsNoRatio_data()
{
    QTest::addColumn<bool>("edit");     // the edit form, else the new-report form
    QTest::addColumn<bool>("byHand");   // the form's fields sent with the ratio as given
    QTest::addColumn<QString>("ratio");
    for (bool edit : {false, true}) {
        const char *form = edit ? "edit" : "new";
        QTest::addRow("%s, a lone tab typed", form) << edit << false << "\t";
        QTest::addRow("%s, a lone tab sent by hand", form) << edit << true << "\t";
        QTest::addRow("%s, blanks sent by hand", form) << edit << true << " \t ";
    }
    QTest::addRow("edit, blanks stored") << true << false << "  ";
}

// The ratio box takes a lone tab as "no ratio": the report is saved with
// none, by the form and by the server alike, never refused as a wrong ratio.
void TestReportPages::blankDownPaymentRatioIsNoRatio()
{
    QFETCH(bool, edit);
    QFETCH(bool, byHand);
    QFETCH(QString, ratio);
    ScriptedAlerts alerts;
    // The id of the report on top of the own list, where a new report appears first; not valid
    // when the list is empty. It is read before and after the save to find the report just added.
    auto newest = [] {
        return RecordId::of(sessionCall(api::nhouse_nhbaobeiposts, FormBody().add("pageindex", 1).add("pagesize", 1))
                                .data.toObject().value("data").toArray().first().toObject().value("id"));
    };
    const RecordId before = newest();
    QVERIFY(before.isValid());
    std::unique_ptr<QWidget> form;
    QString path;
    if (edit) {
        auto *editForm = new BaoBeiEditWidget;
        form.reset(editForm);
        // The edit form is filled from a real stored report, because saving it sends the change to
        // the server under that id and the result is read back at the end.
        auto data = BaoBeiDetailMessage_Model::DetailData::fromJson(
            sessionCall(api::nhbaobei_baobeidetail, FormBody().add("id", before)).data.toObject());
        QCOMPARE(data.id, before);
        data.shoufu = ratio;   // stored so, or typed below
        editForm->setBaoBeiMessage(data);
        path = api::nhbaobei_baobeimodify;
    } else {
        auto *newForm = new BaoBeiAddWidget;
        form.reset(newForm);
        newForm->baoBeiChoose({project(3001, 3, 4)});
        child<QLineEdit>(newForm, "lineEdit_contractPeople")->setText(QStringLiteral("王"));
        newForm->phoneInput()->setDefaultPhone(QStringLiteral("139****0000"));
        path = api::nhbaobei_baobeiadd;
    }
    child<QLineEdit>(form.get(), "lineEdit_first_pay_rate")->setText(ratio);
    // Takes the fields the form has accepted and puts the raw blanks back in before posting them.
    // This tries the server's own reading of the ratio, which the form would otherwise have
    // cleaned beforehand.
    if (byHand) {
        QString warning;
        QMap<QString, QString> fields = edit ? static_cast<BaoBeiEditWidget *>(form.get())->collect(&warning)
                                             : static_cast<BaoBeiAddWidget *>(form.get())->collect(&warning);
        QVERIFY2(!fields.isEmpty(), qPrintable(warning));
        fields["shoufu"] = ratio;
        const SessionOutcome outcome = sessionCall(path, FormBody::fromMap(fields));
        QVERIFY2(outcome.success, qPrintable(outcome.message));
    } else {
        // The form is held as a plain QWidget and the two classes name their signals differently.
        // The text form of SIGNAL lets a single spy serve both.
        QSignalSpy saved(form.get(), edit ? SIGNAL(editSuccess()) : SIGNAL(addSuccess()));
        child<QPushButton>(form.get(), "pushButton_submit")->click();
        // The first box says how it ended: the tip, or the server's refusal.
        AlertWidget *box = alerts.waitForBox(0);
        QVERIFY(box);
        QCOMPARE(box->findChild<QLabel *>("contentLabel")->text(),
                 edit ? QStringLiteral("修改报备信息成功！") : QStringLiteral("添加报备成功！"));
        QTRY_COMPARE(saved.count(), 1);
    }
    const RecordId id = edit ? before : newest();
    // An edit keeps its report, but a new report must have changed what is on top. Without the
    // comparison a save that stored nothing would be checked against the old report.
    QVERIFY(id.isValid() && (edit || id != before));
    // Read back from the server, so it is the stored value that has to be empty and not only what
    // the form displays.
    QCOMPARE(sessionCall(api::nhbaobei_baobeidetail, FormBody().add("id", id)).data.toObject().value("shoufu").toString(),
             QString());
}

// The second column tells a null text from a blank one: QString() means that no further contact is
// added, while " " adds one whose name is a blank.
void TestReportPages::newReportRefusesANameOfBlanks_data()
{
    QTest::addColumn<QString>("buyer");
    QTest::addColumn<QString>("further");   // a further contact's name; none when null
    QTest::newRow("buyer of blanks") << "  " << QString();
    QTest::newRow("buyer a tab") << "\t" << QString();
    QTest::newRow("further contact of blanks") << "王" << " ";
}

// A contact named with blanks alone has no name: the form says so, as the
// server would, and sends nothing.
void TestReportPages::newReportRefusesANameOfBlanks()
{
    QFETCH(QString, buyer);
    QFETCH(QString, further);
    BaoBeiAddWidget form;
    form.baoBeiChoose({project(3001, 3, 4)});
    child<QLineEdit>(&form, "lineEdit_contractPeople")->setText(buyer);
    form.phoneInput()->setDefaultPhone(QStringLiteral("139****0000"));
    if (!further.isNull())
        form.addNewLinkPeople({{"name", further}, {"phone", "139****1111"}});
    QString warning;
    QWidget *field = nullptr;
    // The second argument receives the field at fault. It starts as null, so finding it set shows
    // that the refusal itself named it.
    QVERIFY(form.collect(&warning, &field).isEmpty());
    QCOMPARE(warning, QStringLiteral("联系人姓名不能为空"));
    QVERIFY(field);
    // Both name fields are line edits, and the text tells which one was returned: the buyer's when
    // there is no further contact, else the further contact's blank.
    QCOMPARE(qobject_cast<QLineEdit *>(field)->text(), further.isNull() ? buyer : further);
}


// Each row breaks one rule, so one warning and one field are expected. A missing time names the
// button without a time; an end equal to its start, 09时 and 09时, names the end; a ratio of 101 is
// past the limit of 100.
void TestReportPages::reportRefusalNamesItsField_data()
{
    QTest::addColumn<QString>("form");   // add, edit or client
    QTest::addColumn<bool>("chosen");   // a project chosen
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("downPayment");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("field");
    const QString pick = QStringLiteral("请选择");
    const QString nine = QStringLiteral("2026-12-01 09时");
    const QString eleven = QStringLiteral("2026-12-01 11时");
    const QString half = QStringLiteral("看房结束开始和结束时间都要选择!");
    const QString order = QStringLiteral("看房结束时间不能小于等于起始时间！");
    QTest::newRow("new, no project") << "add" << false << pick << pick << "" << "请选择报备的项目!" << "baoBei_productWidget";
    QTest::newRow("new, no start") << "add" << true << pick << eleven << "" << half << "pushButton_seeHouseDate_before";
    QTest::newRow("new, no end") << "add" << true << nine << pick << "" << half << "pushButton_seeHouseDate_after";
    QTest::newRow("new, down payment") << "add" << true << pick << pick << "101" << "首付比例不能大于100" << "lineEdit_first_pay_rate";
    QTest::newRow("edit, end not after") << "edit" << true << nine << nine << "" << order << "pushButton_seeHouseDate_after";
    QTest::newRow("edit, down payment") << "edit" << true << pick << pick << "abc" << "首付比例不正确" << "lineEdit_first_pay_rate";
    QTest::newRow("client, no project") << "client" << false << pick << pick << "" << "请选择报备的项目!" << "baoBei_productWidget";
    QTest::newRow("client, no end") << "client" << true << nine << pick << "" << half << "pushButton_seeHouseDate_after";
}

// A report form refused names the field to mend, where the keyboard goes
// when the warning closes: the projects' box, the viewing time or the ratio.
void TestReportPages::reportRefusalNamesItsField()
{
    QFETCH(QString, form);
    QFETCH(bool, chosen);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, downPayment);
    QFETCH(QString, warning);
    QFETCH(QString, field);
    std::unique_ptr<QWidget> page;
    // The three forms share no base class with collect(), so each branch wraps its own. The
    // wrappers hold plain pointers to a form owned by page and must not be used after page is
    // gone.
    std::function<QMap<QString, QString>(QString *, QWidget **)> collect;
    if (form == QLatin1String("add")) {
        auto *add = new BaoBeiAddWidget;
        page.reset(add);
        if (chosen)
            add->baoBeiChoose({project(3001, 3, 4)});
        child<QLineEdit>(add, "lineEdit_contractPeople")->setText(QStringLiteral("王"));
        add->phoneInput()->setDefaultPhone(QStringLiteral("139****0000"));
        collect = [add](QString *w, QWidget **f) { return add->collect(w, f); };
    } else if (form == QLatin1String("edit")) {
        // The edit form gets no report and ignores the chosen column: its two rows fail on the
        // times or the ratio alone.
        auto *edit = new BaoBeiEditWidget;
        page.reset(edit);
        collect = [edit](QString *w, QWidget **f) { return edit->collect(w, f); };
    } else {
        auto *client = new BaoBeiFromCustomBookWidget(firstNewHouseCustomer());
        page.reset(client);
        if (chosen)
            client->baoBeiChoose({project(3001, 3, 4)});
        collect = [client](QString *w, QWidget **f) { return client->collect(w, f); };
    }
    // Written straight onto the buttons in place of using the chooser, since the form reads the
    // times from their text. 请选择 is the text of a time not yet chosen.
    child<QPushButton>(page.get(), "pushButton_seeHouseDate_before")->setText(from);
    child<QPushButton>(page.get(), "pushButton_seeHouseDate_after")->setText(to);
    // The form for a customer-book client is looked at too; where a form has no ratio field, the
    // column is simply not used.
    if (auto *ratio = page->findChild<QLineEdit *>(QStringLiteral("lineEdit_first_pay_rate")))
        ratio->setText(downPayment);
    QString said;
    QWidget *refused = nullptr;
    QVERIFY(collect(&said, &refused).isEmpty());
    QCOMPARE(said, warning);
    QVERIFY(refused);
    QCOMPARE(refused->objectName(), field);
}

// 报备客户 by the keyboard alone: Tab reaches the project box, Space there
// opens the picker, whose search field takes Down to mark a project and
// Return to tick it; 确定 takes it into the box. A contact added stands in
// the chain under the contact above it, before the viewing times, and 提交
// stays last.
void TestReportPages::newReportIsWorkedByKeyboard()
{
    registerCustomerForms();
    keyboard::QuietAlerts alerts;
    QWidget host;
    host.resize(1200, 900);
    auto *page = new BaoBeiStackWidget(&host);
    (new QVBoxLayout(&host))->addWidget(page);
    host.show();
    // Keyboard focus is given only in an active window, so every focus check below depends on this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&host));
    QVERIFY(testwaits::settle(&m_fixture->server()));
    child<QPushButton>(page, "pushButton_add")->click();
    // Held in a QPointer, which turns null when the popup is deleted. The wait after closeWidget()
    // relies on that.
    QPointer<QWidget> popup = keyboard::newestCover();
    QVERIFY(popup);
    QTRY_VERIFY(keyboard::hasKeyboard(popup));
    auto *form = popup->findChild<BaoBeiAddWidget *>();
    QVERIFY(form);
    KEYBOARD_VERIFY(keyboard::popupFaults(popup));

    auto *add = child<QPushButton>(form, "pushButton_addPeople");
    // Focus is set with the reason Tab would give, so that widgets which act on how they were
    // reached behave as they do for a user.
    add->setFocus(Qt::TabFocusReason);
    QTest::keyClick(add, Qt::Key_Space);
    QCOMPARE(form->contactRows(), 1);
    auto *contact = form->findChild<AddLinkPeopleView *>();
    QTRY_VERIFY(contact->isVisible());
    QCoreApplication::processEvents();
    const QList<QWidget *> chain = keyboard::tabChainOf(popup);
    const int addAt = chain.indexOf(add);
    const int nameAt = chain.indexOf(contact->nameField());
    const int viewingAt = chain.indexOf(child<QWidget>(form, "pushButton_seeHouseDate_before"));
    // indexOf gives -1 for a widget that is not in the chain. Once the first place is known to be
    // 0 or more, the strict order proves that the other two are present as well.
    QVERIFY2(addAt >= 0 && addAt < nameAt && nameAt < viewingAt,
             qPrintable(QStringLiteral("%1 %2 %3").arg(addAt).arg(nameAt).arg(viewingAt)));
    // The row's phone boxes come before its − at the end of the row.
    const int dropAt = chain.indexOf(contact->findChild<QWidget *>("deletePushButton"));
    const auto boxes = contact->phoneField()->findChildren<QLineEdit *>();
    QVERIFY(!boxes.isEmpty());
    for (QLineEdit *box : boxes)
        QVERIFY2(nameAt < chain.indexOf(box) && chain.indexOf(box) < dropAt, qPrintable(QString::number(dropAt)));
    child<QLineEdit>(form, "lineEdit_contractPeople")->setFocus(Qt::TabFocusReason);
    KEYBOARD_VERIFY(keyboard::popupFaults(popup));

    auto *box = child<QWidget>(form, "baoBei_productWidget");
    QVERIFY(chain.contains(box));
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
    // The popup is passed as one to leave out, because it is still open beneath the picker and
    // would be a cover too.
    QPointer<QWidget> picker = keyboard::newestCover({popup.data()});
    QVERIFY(picker);
    auto *matcher = picker->findChild<AddMatchHouseWidget *>();
    QVERIFY(matcher);
    // The picker loads its projects from the server. Pressing Down before the rows are there would
    // have nothing to mark.
    QTRY_VERIFY(!matcher->isLoading() && !matcher->rowWidgets().isEmpty());
    QTRY_VERIFY(keyboard::hasKeyboard(picker));
    KEYBOARD_VERIFY(keyboard::popupFaults(picker));
    // The rows' ticks come before 确定, so that Shift+Tab from the search
    // reaches it at once.
    const QList<QWidget *> pickerChain = keyboard::tabChainOf(picker);
    QVERIFY(pickerChain.indexOf(matcher->confirmButton()) > pickerChain.indexOf(matcher->searchLine()));
    for (QWidget *row : matcher->rowWidgets())
        QVERIFY(pickerChain.indexOf(row->findChild<QCheckBox *>()) < pickerChain.indexOf(matcher->confirmButton()));
    // The key goes to the search field, which keeps the focus while the mark moves in the list;
    // Return is then sent to the same field.
    QTest::keyClick(matcher->searchLine(), Qt::Key_Down);
    // The marked row is shaded and keeps its own frame.
    QWidget *marked = keyboardRowOf(picker->findChild<ScrollListWidget *>());
    QVERIFY(marked);
    // Sampled 5 pixels in from the left at half the height, inside the row's frame, so the colour
    // read is the shade of the row itself.
    QCOMPARE(marked->grab().toImage().pixelColor(5, marked->height() / 2), QColor(221, 221, 221));
    QTest::keyClick(matcher->searchLine(), Qt::Key_Return);
    QCOMPARE(matcher->chosenItems().size(), 1);
    matcher->confirmButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(matcher->confirmButton(), Qt::Key_Space);
    QTRY_VERIFY(!picker);
    QCOMPARE(form->chosenProjects().size(), 1);
    // When the picker closes, the keyboard has to return to the box it was opened from, or the
    // user would have to start again at the top of the form.
    QTRY_VERIFY2(box->hasFocus(), qPrintable(keyboard::keyboardPlace()));
    // The chosen project's × follows the box; the scroll area is no stop.
    const QList<QWidget *> chosen = keyboard::tabChainOf(popup);
    QCOMPARE(chosen.value(chosen.indexOf(box) + 1), form->findChild<QPushButton *>("deletePushButton"));
    QVERIFY(!chosen.contains(child<QWidget>(form, "scrollArea")));
    child<QLineEdit>(form, "lineEdit_contractPeople")->setFocus(Qt::TabFocusReason);
    KEYBOARD_VERIFY(keyboard::popupFaults(popup));
    // closeWidget() belongs to CommonAddWidget, and the pointer holds a plain QWidget. Its
    // deletion may come later through the event loop, hence the wait.
    static_cast<CommonAddWidget *>(popup.data())->closeWidget();
    QTRY_VERIFY(!popup);

    // The report of a customer-book client has the same box.
    QWidget *client = keyboard::framed(&host, new BaoBeiFromCustomBookWidget(firstNewHouseCustomer(), &host),
                                       QStringLiteral("报备"), QSize(737, 662));
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QTRY_VERIFY(keyboard::hasKeyboard(client));
    KEYBOARD_VERIFY(keyboard::popupFaults(client));
}

void TestReportPages::listShowsTheRowMarkedByKeys_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("path");
    QTest::newRow("own") << 0 << "nhouse/nhbaobeiposts";
    QTest::newRow("managed") << 1 << "nhbaobei/managerposts";
}

// Come to by Tab, the list of the 新房报备 page marks a row; Down moves the
// mark, and the row marked is the one current, selected and shaded, not
// another.
void TestReportPages::listShowsTheRowMarkedByKeys()
{
    QFETCH(int, mode);
    QFETCH(QString, path);
    ScriptedAlerts alerts;
    m_fixture->server().script(path, listReply({row(1, "甲"), row(2, "乙"), row(3, "丙")}, 3));
    BaoBeiStackWidget page;
    page.resize(1200, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    if (mode == 1)
        child<QPushButton>(&page, "pushButton_2")->click();
    auto *list = page.findChild<NewHouseBaoBeiListWidget *>(mode == 1 ? "managedList" : "ownList");
    QVERIFY(list);
    QTRY_COMPARE(list->rows().size(), 3);
    auto *table = child<QTableWidget>(list, "tableWidget");
    table->setFocus(Qt::TabFocusReason);
    // Coming in by Tab puts the mark on the first row, so one Down must land on row 1 and leave
    // row 0 unselected.
    QTest::keyClick(table, Qt::Key_Down);
    QCOMPARE(table->currentRow(), 1);
    QVERIFY(table->selectionModel()->isRowSelected(1, QModelIndex()));
    QVERIFY(!table->selectionModel()->isRowSelected(0, QModelIndex()));
    // Compares the painted shade of the marked row with that of another row, row 2 when the first
    // is marked and row 0 otherwise. The pixel is taken 2 from the cell's left edge, to stay clear
    // of the text, and no fixed colour is expected.
    auto markShown = [table](int marked) {
        const QImage shown = table->viewport()->grab().toImage();
        auto shade = [&](int r) {
            const QRect cell = table->visualRect(table->model()->index(r, 1));
            return shown.pixelColor(cell.left() + 2, cell.center().y()).rgb();
        };
        const int other = marked == 0 ? 2 : 0;
        return table->selectionModel()->isRowSelected(marked, QModelIndex()) && shade(marked) != shade(other);
    };
    QVERIFY(markShown(1));
    // The page reloads (a report added or graded, the LAN's word): the row
    // Return would open is still the one shown.
    const int asked = m_fixture->server().requestsTo(path).size();
    // Asks for the current page again. The rows are the same three, so row 1 is still the same
    // report and the mark has to be on it.
    list->downloadList();
    QTRY_VERIFY(m_fixture->server().requestsTo(path).size() > asked);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QTRY_COMPARE(list->rows().size(), 3);
    // The table's own idea of the chosen row must agree with the selection model and the paint
    // after the reload.
    QCOMPARE(qobject_cast<HoverTableWidget *>(table)->selectedRowNumber(), 1);
    QVERIFY(markShown(1));
}

// Supplies main() with a QApplication and runs the slots of the class. The moc output is included
// after it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestReportPages)
#include "tst_reportpages.moc"
