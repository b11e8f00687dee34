/*
 * Drives the message centre's widgets and judges them by what can be observed from outside: the
 * requests logged by a server run in the test, the text and state of child widgets found by object
 * name, emitted signals, and the alert boxes collected as they open. A typical test scripts a
 * reply for a path, clicks, presses a key or calls the page directly, waits with a QTRY_ macro for
 * the request or the rows, and then compares. The server is started once and shared, while init
 * clears its scripts and log and builds the folder, database and recorders that cleanup takes down
 * again. Within a test the order counts: a reply is scripted before the step that asks for it, and
 * the log is cleared or the traffic settled before requests are counted.
 */
#include "KeyboardKit.h"
#include "StopMarks.h"
#include "TestSupport.h"
#include "WindowCloser.h"
#include "widgets/media/PhotoShowWidget.h"
#include "widgets/ScriptedAlerts.h"
#include "TurnAfterFail.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ReplyShape.h"
#include "shell/FillContentWidget.h"
#include "shell/FunctionHome.h"
#include "shell/MessageBoardWidget.h"
#include "shell/MessageCenterWidget.h"
#include "shell/MessageCenter_listView.h"
#include "shell/MessageDetailLookWidegt.h"
#include "shell/MessageListWidget.h"
#include "shell/MessageWidget.h"
#include "shell/MySuggestionListItem.h"
#include "shell/MySuggestionListWidget.h"
#include "shell/LeftNavAppListWidget.h"
#include "storage/BaseSqlObject.h"
#include "shell/MysuggestionDetailWidget.h"
#include "shell/AnnounceWidget.h"
#include "standin/server/StandinServer.h"
#include "widgets/controls/AnimationStackedWidget.h"
#include "widgets/pickers/ChoosePeopleWidget.h"
#include "widgets/keyboard/FocusMark.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/popups/Tip.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QScrollArea>
#include <QStyle>
#include <QtTest>

using standin::Reply;

namespace {

// Rows get consecutive ids from firstId; status alternates 0, 1 and only the second row has an
// empty title, so one array holds unread, read and untitled messages. messages(3, 40) gives ids
// 40, 41, 42 with statuses 0, 1, 0 and no title on 41.
QJsonArray messages(int count, int firstId = 1)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"id", firstId + i}, {"title", i == 1 ? "" : QStringLiteral("通知 %1").arg(firstId + i)},
                                {"type", "公告"}, {"status", i % 2}, {"author", "王经理"}, {"time", "2024-05-01 09:00"}});
    return list;
}

// The box is dereferenced here, so callers QVERIFY what waitForBox returned before they ask for
// its text.
QString alertText(AlertWidget *box)
{
    return box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text();
}

// The notices a page shows on itself (a failure, a wrong shape).
QStringList shownTips(QWidget *page)
{
    QStringList texts;
    // findChildren searches the whole subtree, so tips on nested widgets count too. isHidden tells
    // the tip's own state, whereas isVisible would be false for any child of a page that is not on
    // screen, as in the tests that do not show theirs.
    for (const Tip *tip : page->findChildren<Tip *>()) {
        if (!tip->isHidden())
            texts << tip->text();
    }
    return texts;
}

} // namespace

// QtTest runs the private slots as tests in the order declared. A slot named X_data is not a test
// but fills the table from which X runs once per row; init and cleanup run around each of those
// rows, so a row starts as fresh as a test of its own.
class TestMessageCentre : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listBodies_data();
    void listBodies();
    void listRowsPagingAndMarkRead();
    void idsPastAnIntMarkedAndOpenedWhole();
    void messageOfNoIdRefused_data();
    void messageOfNoIdRefused();
    void failedTurnKeepsThePage();
    void frameSectionsAndKinds();
    void kindsChosenByKeyboard();
    void editorHasNoStopBeforeItsRecipients_data();
    void editorHasNoStopBeforeItsRecipients();
    void rowOpenedByKeyboard();
    void openedMessageHasTheKeyboard();
    void detailShowsAndSavesInsideFolder();
    void detailReadsItsPartsAsText();
    void detailShowsContentAsTyped_data();
    void detailShowsContentAsTyped();
    void attachmentSize_data();
    void attachmentSize();
    void suggestions();
    void editorValidatesAndPosts_data();
    void editorValidatesAndPosts();
    void editorUploadsAttachmentFirst();
    void editorSendsViewersPastAnIntWhole();
    void editorRefusesStaffOfNoId();
    void screenshots();

private:
    // One server serves the whole run, because its address is put into the API paths just once, in
    // initTestCase.
    standin::StandinServer m_server;
    // Held by pointer so that init can make them anew for a test and cleanup can drop them in the
    // order it needs, not in the order of declaration.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_requestUi;
    std::unique_ptr<ScriptedAlerts> m_alerts;
};

void TestMessageCentre::initTestCase()
{
    // QVERIFY returns on failure, so the paths are not built from the address of a server that did
    // not start. A failure here also keeps QtTest from running the tests at all.
    QVERIFY(m_server.start());
    initApiPaths(m_server.rootUrl());
}

void TestMessageCentre::init()
{
    // Set up in the reverse of cleanup: the root exists before the database is created, and is
    // dropped only after the database is closed.
    m_root = std::make_unique<TempAppRoot>();
    m_requestUi = std::make_unique<RecordingRequestUi>();
    m_alerts = std::make_unique<ScriptedAlerts>();
    userKey = QStringLiteral("13800000000");
    QVERIFY(BaseSqlObject().createDB(UserDB));
    m_server.clearScripts();
    m_server.clearLog();
    // A path without a script of its own is answered with an empty list, which the list pages take
    // as a valid page without rows. A test can thus build a whole section without scripting the
    // requests it does not care about.
    m_server.setFallbackHandler([](const standin::Request &) { return Reply::envelope(200, QJsonArray()); });
}

void TestMessageCentre::cleanup()
{
    // The choosers are static and outlive the test that set them. The lambdas given to them
    // capture that test's locals by reference, so one left installed would refer to objects that
    // are gone; cleanup runs after a failed test too, which makes this the place to drop them.
    MessageDetailLookWidegt::setFolderChooserForTests({});
    FillContentWidget::setFileChooserForTests({});
    m_alerts.reset();
    // Objects passed to deleteLater go only when their DeferredDelete event is handled. Sending
    // those events now destroys them while the database, the request recorder and the root still
    // exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BaseSqlObject().closeDB(UserDB);
    m_requestUi.reset();
    m_root.reset();
}

// The kind sent is one less than the kind of the page: 3 becomes type=2, 2 becomes type=1, and 0,
// all messages, sends no type field. history=1 is added for a history list alone.
void TestMessageCentre::listBodies_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("history");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("body");
    QTest::newRow("all, page 1") << 0 << false << 1 << "pageindex=1";
    QTest::newRow("all, history") << 0 << true << 1 << "pageindex=1&history=1";
    QTest::newRow("board posts, page 2") << 3 << false << 2 << "type=2&pageindex=2";
    QTest::newRow("notice history") << 2 << true << 1 << "type=1&pageindex=1&history=1";
}

void TestMessageCentre::listBodies()
{
    QFETCH(int, type);
    QFETCH(bool, history);
    QFETCH(int, page);
    QFETCH(QString, body);
    MessageListWidget list;
    // The fields are set directly and followed by one downloadData, so exactly one request goes
    // out. setMessageType would load the page by itself, as listRowsPagingAndMarkRead relies on.
    list.messageType = type;
    list.isHistory = history;
    list.pages.show(page);
    list.downloadData();
    QTRY_COMPARE(m_server.requestsTo("workcenter/infoposts").size(), 1);
    // Comparing the whole body, not single fields, also fixes the order of the fields and catches
    // one too many.
    QCOMPARE(QString::fromUtf8(m_server.requestsTo("workcenter/infoposts").first().body), body);
    // A history list offers no marking as read, so its button is hidden exactly when history is
    // set.
    QCOMPARE(list.findChild<QPushButton *>("hasReadBtn")->isHidden(), history);
}

// Takes one list through loading, opening, marking read and paging. The number given to waitForBox
// is the box's place in the order of opening since init, counted from 0; the four alerts here are
// 0 to 3, and an unexpected box would shift the ones after it.
void TestMessageCentre::listRowsPagingAndMarkRead()
{
    m_server.script("workcenter/infoposts", Reply::envelope(200, messages(20)));
    MessageListWidget list;
    QSignalSpy clicked(&list, &MessageListWidget::itemClick);
    list.setMessageType(2);
    QCOMPARE(list.findChild<QLabel *>("titleLabel")->text(), QStringLiteral("公告"));
    QTRY_COMPARE(list.rows().size(), 20);
    // This is the row messages() gave an empty title; the page shows 暂无 in its place.
    QCOMPARE(list.rows().at(1)->findChild<QLabel *>("titleLabel")->text(), QStringLiteral("暂无"));
    auto *readLabel = list.rows().at(0)->findChild<QLabel *>("readLabel");
    QCOMPARE(readLabel->text(), QStringLiteral("未读"));

    // The click goes to a label inside the row, so the row must take clicks that land on its
    // children. Row 0 came with status 0, and its label turns to 已读 at once: it is compared
    // without waiting for any reply.
    QTest::mouseClick(list.rows().at(0)->findChild<QLabel *>("typeLabel"), Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(RecordId::of(clicked.first().first()).toString(), QStringLiteral("1"));
    QCOMPARE(readLabel->text(), QStringLiteral("已读"));

    // Mark read: nothing ticked warns; ticked rows are sent and the page reloads.
    list.deal_hasRead();
    AlertWidget *warning = m_alerts->waitForBox();
    QVERIFY(warning);
    QCOMPARE(alertText(warning), QStringLiteral("请选择消息后再标记已读！"));
    // The log still holds the first load. Once it is cleared, the single infoposts request counted
    // below can only be the reload that follows the marking.
    m_server.clearLog();
    list.findChild<QCheckBox *>("checkAllBox")->setChecked(true);
    list.deal_hasRead();
    QTRY_COMPARE(m_server.requestsTo("workcenter/infoposts").size(), 1);
    // Select-all takes read and unread rows alike, so all twenty ids are sent, in the order of the
    // rows and joined by commas.
    QCOMPARE(m_server.requestsTo("workcenter/clearread").first().field("ids"),
             QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"));
    AlertWidget *done = m_alerts->waitForBox(1);
    QVERIFY(done);
    QCOMPARE(alertText(done), QStringLiteral("勾选项标记已读成功！"));

    // A full page allows a step forward; an empty one does not.
    m_server.clearLog();
    m_server.script("workcenter/infoposts", Reply::envelope(200, QJsonArray()));
    QTest::mouseClick(list.findChild<QPushButton *>("nextPageButton"), Qt::LeftButton);
    QTRY_VERIFY(list.rows().isEmpty());
    // The turn forward is the first request since the log was cleared, and it must ask for page 2.
    QCOMPARE(m_server.requestsTo("workcenter/infoposts").first().field("pageindex"), QStringLiteral("2"));
    QTest::mouseClick(list.findChild<QPushButton *>("nextPageButton"), Qt::LeftButton);
    AlertWidget *last = m_alerts->waitForBox(2);
    QVERIFY(last);
    QCOMPARE(alertText(last), QStringLiteral("当前已是最后一页！"));
    // lastPageButton is the step back to the previous page, not a jump to the last one. The count
    // of 2 below is page 2 and then page 1; the refused step forward in between sent nothing.
    QTest::mouseClick(list.findChild<QPushButton *>("lastPageButton"), Qt::LeftButton);
    QTRY_COMPARE(m_server.requestsTo("workcenter/infoposts").size(), 2);
    // The server logs a request before the page has handled the answer, so the page number is
    // waited for separately. A click made too early could still meet the list on page 2 and step
    // back instead of warning.
    QTRY_COMPARE(list.pages.shown(), 1);
    QTest::mouseClick(list.findChild<QPushButton *>("lastPageButton"), Qt::LeftButton);
    AlertWidget *first = m_alerts->waitForBox(3);
    QVERIFY(first);
    QCOMPARE(alertText(first), QStringLiteral("当前已是第一页，无法向前翻页了！"));
}

// Messages past what an int holds, as a number or as its text, are marked
// read and opened as themselves, beside a small one.
void TestMessageCentre::idsPastAnIntMarkedAndOpenedWhole()
{
    // The ids start as 12, 13, 14, and the last two are replaced. 3000000000 lies above
    // 2147483647, the largest 32-bit int, but a JSON number, being a double, still holds it
    // exactly.
    QJsonArray rows = messages(3, 12);
    // at() and toObject() yield a copy, so the changed object has to be written back into the
    // array to have any effect.
    QJsonObject big = rows.at(1).toObject();
    big["id"] = 3000000000.0;
    rows[1] = big;
    QJsonObject asText = rows.at(2).toObject();
    asText["id"] = "3000000001";
    rows[2] = asText;
    m_server.script("workcenter/infoposts", Reply::envelope(200, rows));
    MessageCenterWidget centre;
    MessageListWidget *list = centre.list();
    QTRY_COMPARE(list->rows().size(), 3);
    // A reply still on its way could rebuild the rows and lose the ticks set next, so the opening
    // traffic has to be over first.
    QVERIFY(testwaits::settle(&m_server));

    list->rows().at(1)->setCheckState(Qt::Checked);
    list->rows().at(2)->setCheckState(Qt::Checked);
    list->deal_hasRead();
    QTRY_COMPARE(m_server.requestsTo("workcenter/clearread").size(), 1);
    // Row 0 with its small id 12 was left unticked and must be missing here.
    QCOMPARE(m_server.requestsTo("workcenter/clearread").first().field("ids"), QStringLiteral("3000000000,3000000001"));
    QVERIFY(m_alerts->waitForBox());

    // The id is followed along two paths: through the signal the list emits, and through the
    // detail request the centre sends in response to the click.
    QSignalSpy clicked(list, &MessageListWidget::itemClick);
    QTest::mouseClick(list->rows().at(2)->findChild<QLabel *>("typeLabel"), Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(RecordId::of(clicked.first().first()).toString(), QStringLiteral("3000000001"));
    QTRY_COMPARE(m_server.requestsTo("workcenter/infodetails").size(), 1);
    QCOMPARE(m_server.requestsTo("workcenter/infodetails").first().field("id"), QStringLiteral("3000000001"));
}

// A message that names no record could be neither opened nor marked read:
// the reply is told as of the wrong shape and the messages shown stay.
void TestMessageCentre::messageOfNoIdRefused_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::newRow("0") << QJsonValue(0);
    QTest::newRow("negative") << QJsonValue(-5);
    QTest::newRow("fraction") << QJsonValue(12.5);
    // 1e20 is a whole number, yet beyond even a 64-bit integer (about 9.2e18) and far past 2^53,
    // up to which a double holds each integer exactly.
    QTest::newRow("past a JSON number") << QJsonValue(1e20);
    QTest::newRow("no number") << QJsonValue("abc");
    // Undefined is this table's sign for a field that is left out: the test removes the key for it
    // instead of setting a value.
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined);
}

void TestMessageCentre::messageOfNoIdRefused()
{
    QFETCH(QJsonValue, id);
    MessageListWidget list;
    // The reply is handed straight to its handler without a request, so its effect can be compared
    // as soon as the call returns.
    list.deal_MessageListData(messages(2, 40));
    QCOMPARE(list.rows().size(), 2);
    // The first row, id 50, is valid and only the second is odd. The reply must be refused as a
    // whole: showing just the good row would put 50 where 40 has to stay.
    QJsonArray rows = messages(2, 50);
    QJsonObject odd = rows.at(1).toObject();
    if (id.isUndefined())
        odd.remove("id");
    else
        odd["id"] = id;
    rows[1] = odd;
    list.deal_MessageListData(rows);
    QCOMPARE(shownTips(&list), QStringList{replyshape::wrongShapeText()});
    QCOMPARE(list.rows().size(), 2);
    QCOMPARE(list.rows().at(0)->messageId().toString(), QStringLiteral("40"));
}

// A failed 上一页 or 下一页 keeps the page and its messages.
void TestMessageCentre::failedTurnKeepsThePage()
{
    // The shared check knows nothing of this page and gets it as functions: how to open it, when
    // it has loaded, how to turn either way, and which path serves its pages.
    hostile::TurnPage list;
    list.name = QStringLiteral("message list");
    list.open = [](QWidget *host) {
        auto *page = new MessageListWidget(host);
        page->setMessageType(2);
        return page;
    };
    // Loaded means a full page here, since a shorter one would not allow the step forward.
    list.ready = [](QWidget *w) { return static_cast<MessageListWidget *>(w)->rows().size() == MessageListWidget::pageSize; };
    list.forward = [](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("nextPageButton"))->click(); };
    list.back = [](QWidget *w) { w->findChild<QPushButton *>(QStringLiteral("lastPageButton"))->click(); };
    list.turnPath = QStringLiteral("workcenter/infoposts");
    // The ids carry their origin: row 3 of page 2 gets 2 * 100 + 3 = 203, so the messages of one
    // page cannot be mistaken for those of another. messages() is asked for one row at a time and
    // its only object is taken.
    TURN_VERIFY_HELD(hostile::keepsPageOnServedPages(m_server, list, MessageListWidget::pageSize,
                                                     [](int page, int row) { return messages(1, page * 100 + row).first().toObject(); },
                                                     false));
}

void TestMessageCentre::frameSectionsAndKinds()
{
    // Creating the page is enough to make its sections load. More than one of them may ask for
    // infoposts, so only a lower bound is checked for that path, while feedbackposts is asked for
    // exactly once.
    MessageWidget page;
    page.resize(1200, 800);
    MessageCenterWidget *centre = page.centre();
    QTRY_COMPARE(m_server.requestsTo("workcenter/feedbackposts").size(), 1);
    QTRY_VERIFY(m_server.requestsTo("workcenter/infoposts").size() >= 1);
    QCOMPARE(centre->tree()->currentItem()->text(0), QStringLiteral("全部"));
    QVERIFY(page.findChild<QPushButton *>("btn_2")->isHidden());

    QVERIFY(testwaits::settle(&m_server)); // the opening requests have all been answered and handled
    m_server.clearLog();
    // The first number picks the section (1 message centre, 2 notices, 3 board), the second the
    // kind within it. Kind 4 of the centre is the feedback history, which shows the suggestions
    // page and loads from feedbackposts, not infoposts.
    page.setCurrentPage(1, 4);
    QCOMPARE(centre->tree()->currentItem()->text(0), QStringLiteral("历史反馈"));
    QCOMPARE(centre->pages()->currentWidget(), centre->suggestions());
    QTRY_COMPARE(m_server.requestsTo("workcenter/feedbackposts").size(), 1);

    // Section 0 ends on section 1, and kind 0 brings its list back in place of the suggestions.
    page.setCurrentPage(0, 0);
    QCOMPARE(page.section(), 1);
    QCOMPARE(centre->pages()->currentWidget(), centre->list());
    // Still the first infoposts request since the log was cleared, because the feedback history
    // before it used the other path.
    QTRY_COMPARE(m_server.requestsTo("workcenter/infoposts").size(), 1);
    QCOMPARE(QString::fromUtf8(m_server.requestsTo("workcenter/infoposts").first().body), QStringLiteral("pageindex=1"));

    page.setCurrentPage(2, 3);
    QCOMPARE(page.sections()->currentWidget(), page.notices());
    // There is no section 7; asking for it leaves the notices where they are.
    page.setCurrentPage(7, 0);
    QCOMPARE(page.sections()->currentWidget(), page.notices());
    // Requests of the earlier sections may still land; refreshing the notice
    // editor adds none.
    QVERIFY(testwaits::settle(&m_server));
    // The count doubles as an index: with n requests logged now, at(n) will be the next one to
    // arrive, which is how the history request is picked out below.
    const int before = m_server.requestsTo("workcenter/infoposts").size();
    page.dealRefresh();
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(m_server.requestsTo("workcenter/infoposts").size(), before);

    // The board's history item lists published board posts.
    page.setCurrentPage(3, 0);
    // The history is the second child of the first top-level item. It is handed to
    // chooseMessageType directly, with no click involved.
    QTreeWidgetItem *history = page.board()->tree()->topLevelItem(0)->child(1);
    page.board()->chooseMessageType(history);
    QTRY_COMPARE(m_server.requestsTo("workcenter/infoposts").size(), before + 1);
    // The earlier sections had settled: the one request after them is the history's.
    QVERIFY(testwaits::settle(&m_server));
    // QTRY_COMPARE passes the moment the count is reached and would miss a second request coming
    // later, hence the same comparison again once all is settled.
    QCOMPARE(m_server.requestsTo("workcenter/infoposts").size(), before + 1);
    QCOMPARE(QString::fromUtf8(m_server.requestsTo("workcenter/infoposts").at(before).body),
             QStringLiteral("type=2&pageindex=1&history=1"));
    QCOMPARE(page.board()->editor()->isBoardPost(), true);
    QCOMPARE(page.notices()->editor()->isBoardPost(), false);

    // The list's head names the kind shown, 全部 as well after another.
    page.setCurrentPage(1, 2);
    auto *head = centre->list()->findChild<QLabel *>(QStringLiteral("titleLabel"));
    QCOMPARE(head->text(), QStringLiteral("公告"));
    page.setCurrentPage(1, 0);
    // For kind 0 the two wordings differ: the tree's item says 全部, the head of the list 消息列表.
    QCOMPARE(head->text(), QStringLiteral("消息列表"));

    // Only the rounded highlight marks a chosen kind: the branch column
    // beside it stays unpainted, whatever the platform style would do.
    for (QTreeWidget *tree : {centre->tree(), page.board()->tree()}) {
        // A style sheet takes effect when a widget is polished, which normally happens on showing.
        // This page is not shown, so polishing is asked for before the hint is read.
        tree->ensurePolished();
        QCOMPARE(tree->style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, tree), 0);
    }
}

// The kinds and sections are picked by keys: Tab reaches the tree, Down and
// Up choose as a click does, Return on the editor's item goes into it.
void TestMessageCentre::editorHasNoStopBeforeItsRecipients_data()
{
    QTest::addColumn<bool>("board");
    QTest::newRow("发留言") << true;
    QTest::newRow("发布公告") << false;
}

// The editor of 发留言 (and of 发布公告, the same code) had a stop before its
// recipients, its scroll area, that showed nothing, and what was typed there
// was lost: Tab from the head reaches the recipients' field, typing goes there.
void TestMessageCentre::editorHasNoStopBeforeItsRecipients()
{
    QFETCH(bool, board);
    installKeyboardKeeper();
    QWidget host;
    host.resize(1100, 760);
    auto *layout = new QVBoxLayout(&host);
    // Both sections derive from PublishSectionWidget, and the casts give the two arms of the
    // conditional one common type, which it needs to compile.
    PublishSectionWidget *page = board ? static_cast<PublishSectionWidget *>(new MessageBoardWidget(&host))
                                       : static_cast<PublishSectionWidget *>(new AnnounceWidget(&host));
    layout->addWidget(page);
    host.show();
    // QApplication::focusWidget names a widget only while its window is active, and the test ends
    // by asking for it, so being exposed would not be enough.
    QVERIFY(QTest::qWaitForWindowActive(&host));
    page->pages()->setCurrentWidget(page->editor());
    QTRY_VERIFY(page->editor()->isVisible());
    for (QWidget *stop : keyboard::tabChainOf(page->editor()))
        QVERIFY2(!qobject_cast<QScrollArea *>(stop), qPrintable(stop->objectName()));
    KEYBOARD_VERIFY(keyboard::unmarkedScrollAreas(page->editor()));
    // A recipient chosen: his chip, made after the editor, is reached where
    // it stands, its × just before the field, not after 发送.
    auto *people = page->editor()->findChild<ChoosePeopleWidget *>();
    QVERIFY(people);
    // Index 0 refers to the list passed along with it, here the single entry with id 7.
    people->comboBoxChooseDeal(0, {QVariantMap{{"id", 7}, {"name", "潘军"}}});
    auto *cross = people->findChild<QPushButton *>("deletePushButton");
    QVERIFY(cross);
    // The chip is made while the window is already on screen and may need the event loop to be
    // laid out and shown, so the Tab chain is read only after that.
    QTRY_VERIFY(cross->isVisible());
    const QList<QWidget *> chain = keyboard::tabChainOf(&host);
    const int field = chain.indexOf(people->findChild<QLineEdit *>("lineEdit"));
    // indexOf gives -1 for a field missing from the chain, and 0 would leave nothing before it;
    // either would make field - 1 below an invalid index.
    QVERIFY(field > 0);
    QCOMPARE(chain.at(field - 1), static_cast<QWidget *>(cross));
    const QStringList faults = keyboard::readingOrderFaults(&host);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // Space on the × takes the recipient away; typing goes on in the field.
    cross->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cross, Qt::Key_Space);
    QVERIFY(people->getChosenIds().isEmpty());
    // The chain was read before the chip was removed. Its entry for the field still holds, but the
    // one for the × may be gone by now and must not be used.
    QCOMPARE(QApplication::focusWidget(), chain.at(field));
}

void TestMessageCentre::kindsChosenByKeyboard()
{
    MessageWidget page;
    page.resize(1200, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(testwaits::settle(&m_server));
    // 设置 of the bar and the editor's 预览 have no work: they are not shown as buttons.
    QVERIFY(page.findChild<QPushButton *>("setPushButton")->isHidden());
    QVERIFY(page.notices()->editor()->findChild<QPushButton *>("lookBtn")->isHidden());
    MessageCenterWidget *centre = page.centre();
    // The tree must accept focus by Tab and also really lie in the page's chain; the policy alone
    // would not show the second.
    QVERIFY(centre->tree()->focusPolicy() & Qt::TabFocus);
    QVERIFY(keyboard::tabChainOf(&page).contains(centre->tree()));
    // The log is cleared once, and the infoposts count then runs through the test: 1 and 2 for the
    // two Down keys, 3 for setCurrentPage, 4 for the notice history. A step that sends twice or
    // not at all upsets its own count or the next.
    m_server.clearLog();
    centre->tree()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(centre->tree(), Qt::Key_Down);
    QCOMPARE(centre->tree()->currentItem()->text(0), QStringLiteral("系统消息"));
    QTRY_COMPARE(m_server.requestsTo("workcenter/infoposts").size(), 1);
    // 系统消息 is sent as type=0, which is a real value and differs from 全部, where the field is left
    // out altogether.
    QCOMPARE(m_server.requestsTo("workcenter/infoposts").first().field("type"), QStringLiteral("0"));
    QTest::keyClick(centre->tree(), Qt::Key_Down);
    QTRY_COMPARE(m_server.requestsTo("workcenter/infoposts").size(), 2);
    QCOMPARE(m_server.requestsTo("workcenter/infoposts").last().field("type"), QStringLiteral("1"));
    // The program's own choice of a kind is no second request.
    page.setCurrentPage(1, 3);
    // Choosing a kind in code also moves the tree's current item, and a request set off by that
    // could come after the first; settling gives it time to show in the count.
    QVERIFY(testwaits::settle(&m_server));
    QCOMPARE(m_server.requestsTo("workcenter/infoposts").size(), 3);

    // The notice section: Down to 历史公告 lists the history, Up back to 发公告
    // shows the editor, Return there puts the keyboard in its first field.
    page.setCurrentPage(2, 0);
    QTreeWidget *tree = page.notices()->tree();
    QVERIFY(keyboard::tabChainOf(page.notices()).contains(tree));
    tree->setFocus(Qt::TabFocusReason);
    // The start is set by hand so that a single Down leads from child 0, 发公告, to the next item,
    // 历史公告.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(page.notices()->pages()->currentWidget(), page.notices()->list());
    QTRY_COMPARE(m_server.requestsTo("workcenter/infoposts").size(), 4);
    QCOMPARE(QString::fromUtf8(m_server.requestsTo("workcenter/infoposts").last().body),
             QStringLiteral("type=1&pageindex=1&history=1"));
    QTest::keyClick(tree, Qt::Key_Up);
    QCOMPARE(page.notices()->pages()->currentWidget(), page.notices()->editor());
    QTest::keyClick(tree, Qt::Key_Return);
    // focusWidget is null when nothing has the focus, so it is tested before use. The check
    // accepts any widget within the recipients' picker.
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && page.notices()->editor()->findChild<ChoosePeopleWidget *>("choosePeople")->isAncestorOf(focus));
}

// A message is opened by keys as by a click: Tab reaches the list, Down and
// Up mark a row, Return opens it, Space ticks it; the rows' ticks follow the
// select-all box in the Tab chain.
void TestMessageCentre::rowOpenedByKeyboard()
{
    m_server.script("workcenter/infoposts", Reply::envelope(200, messages(3, 40)));
    MessageListWidget list;
    list.resize(774, 600);
    QSignalSpy opened(&list, &MessageListWidget::itemClick);
    list.setMessageType(2);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_COMPARE(list.rows().size(), 3);
    QVERIFY(testwaits::settle(&m_server));
    KEYBOARD_VERIFY(keyboard::pageFaults(&list));

    const QList<QWidget *> chain = keyboard::tabChainOf(&list);
    auto *all = list.findChild<QCheckBox *>("checkAllBox");
    // The expected chain is counted from the select-all box: the three ticks at +1 to +3, the rows
    // at +4, the back button at +5. The rows together are one stop, within which Up and Down move
    // the mark.
    const int allAt = chain.indexOf(all);
    QVERIFY(allAt >= 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(chain.value(allAt + 1 + i), list.rows().at(i)->findChild<QCheckBox *>("checkBox"));
    // value() gives null past the end of the chain where at() would assert, so a chain that is too
    // short shows up as a failed check.
    QWidget *stop = chain.value(allAt + 4);
    QVERIFY(stop && list.findChild<QWidget *>("customListWidget")->isAncestorOf(stop));
    QCOMPARE(chain.value(allAt + 5), list.findChild<QPushButton *>("lastPageButton"));

    // Focus starts on the tick of the last row, so that one real Tab shows the step from the ticks
    // into the rows. The mark begins at row 0, whichever tick was left.
    list.rows().at(2)->findChild<QCheckBox *>("checkBox")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), stop);
    QVERIFY(focusMarkOn(list.rows().at(0)));
    QTest::keyClick(stop, Qt::Key_Down);
    QVERIFY(focusMarkOn(list.rows().at(1)));
    // Space ticks the marked row without opening it, so the spy has to stay at 0 until Return is
    // pressed on the same row.
    QTest::keyClick(stop, Qt::Key_Space);
    QCOMPARE(list.rows().at(1)->selectedId().toString(), QStringLiteral("41"));
    QCOMPARE(opened.size(), 0);
    QTest::keyClick(stop, Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(RecordId::of(opened.first().first()).toString(), QStringLiteral("41"));
    QCOMPARE(list.rows().at(1)->findChild<QLabel *>("readLabel")->text(), QStringLiteral("已读"));
}

// The page slid in takes the keyboard of the page slid out: the detail
// opened by Return has it on <返回, and back on the list it is on the rows.
void TestMessageCentre::openedMessageHasTheKeyboard()
{
    m_server.script("workcenter/infoposts", Reply::envelope(200, messages(3, 40)));
    MessageCenterWidget centre;
    centre.resize(1000, 700);
    centre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&centre));
    QTRY_COMPARE(centre.list()->rows().size(), 3);
    QVERIFY(testwaits::settle(&m_server));
    const QList<QWidget *> chain = keyboard::tabChainOf(centre.list());
    // The rows' stop is found by its place, just before the back button, the order
    // rowOpenedByKeyboard checks. Were the button not in the chain, indexOf would give -1 and
    // value(-2) null, which the next line catches.
    QWidget *rows = chain.value(chain.indexOf(centre.list()->findChild<QPushButton *>("lastPageButton")) - 1);
    QVERIFY(rows && centre.list()->findChild<QWidget *>("customListWidget")->isAncestorOf(rows));
    m_server.script("workcenter/infodetails", Reply::envelope(200, QJsonObject{{"type", "公告"}, {"author", "王经理"},
                                                                              {"time", "2024-05-01"}, {"title", "通知"},
                                                                              {"content", "正文"}}));
    rows->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rows, Qt::Key_Return);
    QTRY_COMPARE(centre.pages()->currentWidget(), centre.detail());
    auto *back = centre.detail()->findChild<QPushButton *>("backBtn");
    // Focus is waited for separately from the current page, as the two need not change in the same
    // moment while one page slides over the other.
    QTRY_COMPARE(QApplication::focusWidget(), back);
    QTest::keyClick(back, Qt::Key_Space);
    QTRY_COMPARE(centre.pages()->currentWidget(), centre.list());
    QTRY_COMPARE(QApplication::focusWidget(), rows);
}

// One detail page goes through showing, the picture viewer, a cancelled save, a save, a double
// save, and replies it must refuse. The attachment's name, ../报告.pdf, points out of the chosen
// folder, and the save still has to end inside it.
void TestMessageCentre::detailShowsAndSavesInsideFolder()
{
    QTemporaryDir folder;
    // The folder already holds a file of the attachment's base name, so the save meets a name that
    // is taken. Its text old later shows that it was not overwritten.
    QFile existing(folder.filePath("报告.pdf"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    // The file is fetched three times below, once for the single save and twice for the double
    // one, each time through this handler.
    m_server.setHandler("files/a.pdf", [](const standin::Request &) { return Reply::raw(200, "new file"); });
    const QString url = m_server.rootUrl() + "files/a.pdf";
    m_server.script("workcenter/infodetails",
                    Reply::envelope(200, QJsonObject{{"type", "公告"}, {"author", "王经理"}, {"time", "2024-05-01"},
                                                     {"title", "<b>标题</b>"}, {"content", "正文"},
                                                     {"picture", QJsonArray{"a.png", "b.png", "c.png"}},
                                                     {"attachment", QJsonObject{{"name", "../报告.pdf"}, {"size", "1536"}, {"url", url}}}}));
    MessageDetailLookWidegt detail;
    detail.downloadData(RecordId::of("9"));
    QTRY_COMPARE(detail.findChild<QLabel *>("publisherLabel")->text(), QStringLiteral("发布人：王经理"));
    QCOMPARE(m_server.requestsTo("workcenter/infodetails").first().field("id"), QStringLiteral("9"));
    QCOMPARE(detail.findChild<QLabel *>("titleLabel")->text(), QStringLiteral("标题：<b>标题</b>"));
    QCOMPARE(detail.findChild<QLabel *>("titleLabel")->textFormat(), Qt::PlainText);
    // The name is shown just as sent, ../ included; only saving reduces it to a name inside the
    // folder. The size comes as text, and 1536 / 1024 = 1.5 is cut to 1KB.
    QCOMPARE(detail.findChild<QLabel *>("fileNameLabel")->text(), QStringLiteral("附件：../报告.pdf (1KB)"));
    QVERIFY(!detail.findChild<QWidget *>("file_widget")->isHidden());

    QStringList viewed;
    int viewedIndex = -1;
    {
        // What the checks need is copied out in the callback, while the viewer exists, into locals
        // declared outside this block that outlive the closer.
        WindowCloser closer;
        closer.onSeen([&](QWidget *w) {
            if (auto *viewer = qobject_cast<PhotoShowWidget *>(w)) {
                for (const PhotoShowWidget::PhotoItem &photo : viewer->photos())
                    viewed << photo.address;
                viewedIndex = viewer->currentIndex();
            }
        });
        // Pictures are counted from 0. The viewer gets all three addresses, not just the one
        // clicked, and opens at index 1, b.png.
        detail.clickPhoto(1);
        QTRY_COMPARE(closer.count("PhotoShowWidget"), 1);
    }
    QCOMPARE(viewed, (QStringList{"a.png", "b.png", "c.png"}));
    QCOMPARE(viewedIndex, 1);

    // Cancelled: nothing is fetched.
    MessageDetailLookWidegt::setFolderChooserForTests([](QWidget *, const QString &) { return QString(); });
    detail.downloadFile();
    // There is no event to wait for when nothing should happen, so settling gives a request sent
    // by mistake the time to reach the log.
    QVERIFY(testwaits::settle(&m_server));
    QVERIFY(m_server.requestsTo("files/a.pdf").isEmpty());

    MessageDetailLookWidegt::setFolderChooserForTests([&](QWidget *, const QString &) { return folder.path(); });
    QSignalSpy saved(&detail, &MessageDetailLookWidegt::attachmentSaved);
    detail.downloadFile();
    QTRY_COMPARE(saved.size(), 1);
    const QString path = saved.first().first().toString();
    // The file lies directly in the chosen folder, under a name other than the taken one, and the
    // old file keeps its content. The look into the parent folder below covers the ../ of the sent
    // name.
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    QVERIFY(QFileInfo(path).fileName() != QStringLiteral("报告.pdf"));
    QFile old(folder.filePath("报告.pdf"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    QDir parent(folder.path());
    parent.cdUp();
    QVERIFY(!QFile::exists(parent.filePath("报告.pdf")));

    // A double click leaves two files, each reported once.
    saved.clear();
    // Both calls come before the event loop runs again, so the second starts while the first file
    // is not yet fetched. They must still end in different files, each with the whole content.
    detail.downloadFile();
    detail.downloadFile();
    QTRY_COMPARE(saved.size(), 2);
    QVERIFY(saved.at(0).first().toString() != saved.at(1).first().toString());
    for (const QList<QVariant> &report : qAsConst(saved)) {
        QFile file(report.first().toString());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("new file"));
    }

    // The next message's detail refused, or of another shape: nothing of the
    // message before is shown under its click.
    m_server.script("workcenter/infodetails", Reply::envelope(405, QJsonValue(), QStringLiteral("消息已删除")));
    // Earlier steps may have left events in the recorder, so the refusal is recognised by growth
    // over this number.
    const int told = m_requestUi->events.size();
    detail.downloadData(RecordId::of("10"));
    QTRY_VERIFY(m_requestUi->events.size() > told);
    QCOMPARE(detail.findChild<QLabel *>("publisherLabel")->text(), QStringLiteral("发布人："));
    QCOMPARE(detail.findChild<QLabel *>("titleLabel")->text(), QStringLiteral("标题："));
    QVERIFY(detail.findChild<QWidget *>("file_widget")->isHidden());
    QVERIFY(detail.findChild<QWidget *>("widget_pic")->isHidden());
    QVERIFY(detail.detail().isEmpty());
    // A valid message is put in first, so that the empty caption after the array shows the author
    // being cleared and is not merely left over from the refusal above.
    detail.dealMessageDetailData(QJsonObject{{"author", "王经理"}});
    detail.dealMessageDetailData(QJsonArray());
    QCOMPARE(detail.findChild<QLabel *>("publisherLabel")->text(), QStringLiteral("发布人："));
    // None without attachment hides the row.
    detail.dealMessageDetailData(QJsonObject{{"title", "t"}});
    QVERIFY(detail.findChild<QWidget *>("file_widget")->isHidden());
    QVERIFY(detail.findChild<QWidget *>("widget_pic")->isHidden());
}

// A message whose attachment and pictures come as their JSON text, and
// whose author and size come as numbers: shown as the plain message is.
void TestMessageCentre::detailReadsItsPartsAsText()
{
    MessageDetailLookWidegt detail;
    // Only labels and visibility are checked here, so nothing has to answer at this address.
    const QString url = QStringLiteral("http:/" "/127.0.0.1:1/a.pdf");
    // The attachment is a string that holds a JSON object and the picture a string that holds a
    // JSON array, so both have to be parsed once more. The author 1001 is a number and must come
    // out as its digits.
    detail.dealMessageDetailData(QJsonObject{
        {"title", "t"},
        {"author", 1001},
        {"attachment", QString::fromUtf8(QJsonDocument(QJsonObject{{"name", "报告.pdf"}, {"size", 1536}, {"url", url}})
                                             .toJson(QJsonDocument::Compact))},
        {"picture", QStringLiteral("[\"http:/" "/127.0.0.1:1/a.png\"]")}});
    QCOMPARE(detail.findChild<QLabel *>("publisherLabel")->text(), QStringLiteral("发布人：1001"));
    QVERIFY(!detail.findChild<QWidget *>("file_widget")->isHidden());
    QCOMPARE(detail.findChild<QLabel *>("fileNameLabel")->text(),
             QStringLiteral("附件：报告.pdf (%1)").arg(attachmentSizeText(1536)));
    QVERIFY(!detail.findChild<QWidget *>("widget_pic")->isHidden());
}

// A notice or board post is shown as its writer typed it: a "<" or a tag is
// text. Only a system message of the server may carry markup.
void TestMessageCentre::detailShowsContentAsTyped_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("asTyped");
    // The text has a bare <, an &, a tag, a line break and a link, which rich text would interpret
    // or drop instead of showing.
    const QString typed = QStringLiteral("1<2 & <b>x</b>\n<a href=\"http://evil.example\">点此</a>");
    QTest::newRow("notice") << QStringLiteral("公告") << typed << true;
    QTest::newRow("board post") << QStringLiteral("留言板") << typed << true;
    // A message that names no kind is treated like one typed by a person: markup takes an explicit
    // system kind.
    QTest::newRow("no kind") << QString() << typed << true;
    QTest::newRow("system message") << QStringLiteral("系统消息") << QStringLiteral("<b>升级</b>通知") << false;
}

void TestMessageCentre::detailShowsContentAsTyped()
{
    QFETCH(QString, type);
    QFETCH(QString, content);
    QFETCH(bool, asTyped);
    MessageDetailLookWidegt detail;
    detail.dealMessageDetailData(QJsonObject{{"type", type}, {"title", "t"}, {"content", content}});
    auto *label = detail.findChild<QLabel *>("contentLabel");
    QCOMPARE(label->text(), content);
    // text() returns the same string in either case, so the format is what tells them apart. With
    // AutoText the label decides by itself whether the string is rich text, and <b>升级</b> is then
    // drawn bold.
    QCOMPARE(label->textFormat(), asTyped ? Qt::PlainText : Qt::AutoText);
    // Holds for the system message too: a link in its markup is not opened by the label itself.
    QVERIFY(!label->openExternalLinks());
}

void TestMessageCentre::attachmentSize_data()
{
    // The rows sit on both sides of each change of unit. Sizes are cut, not rounded: 1048575 /
    // 1024 is just under 1024 and reads 1023KB, while one byte more is 1M.
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("1023") << qint64(1023) << "1023B";
    QTest::newRow("1024") << qint64(1024) << "1KB";
    QTest::newRow("1048575") << qint64(1048575) << "1023KB";
    QTest::newRow("1048576") << qint64(1048576) << "1M";
    // The product is worked out as an int before the cast; 3145729 fits easily, but a row of 2 GiB
    // or more would need the cast on a factor.
    QTest::newRow("3 MiB + 1") << qint64(3 * 1048576 + 1) << "3M";
    QTest::newRow("0") << qint64(0) << "0B";
}

void TestMessageCentre::attachmentSize()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(attachmentSizeText(bytes), text);
}

void TestMessageCentre::suggestions()
{
    // The 7 between the two objects is no suggestion and is passed over, which leaves two rows.
    // The status is given once as the number 1 and once as the text "0", and both have to be
    // understood.
    m_server.script("workcenter/feedbackposts",
                    Reply::envelope(200, QJsonArray{QJsonObject{{"content", "希望增加导出"}, {"time", "2024-05-02"}, {"status", 1},
                                                                {"recontent", "已安排"}, {"retime", "2024-05-03"}},
                                                    7,
                                                    QJsonObject{{"content", "地图太慢"}, {"time", "2024-05-04"}, {"status", "0"}}}));
    // The list sends its request on being created, so the reply had to be scripted before this
    // line.
    MySuggestionListWidget list;
    QTRY_COMPARE(list.rows().size(), 2);
    QCOMPARE(list.rows().at(0)->findChild<QLabel *>("readLabel")->text(), QStringLiteral("已读"));
    QCOMPARE(list.rows().at(1)->findChild<QLabel *>("readLabel")->text(), QStringLiteral("未读"));
    QSignalSpy opened(&list, &MySuggestionListWidget::enterDetailPage);
    // A right click opens the row as well. This first signal carries row 1, 地图太慢, and is used
    // again for the detail further down.
    QTest::mouseClick(list.rows().at(1), Qt::RightButton);
    QCOMPARE(opened.size(), 1);
    // By keys as by a click: the list is a stop of Tab, Return opens the row marked.
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    KEYBOARD_VERIFY(keyboard::pageFaults(&list));
    QWidget *rows = nullptr;
    // The tick boxes lie inside the same list widget and are stops themselves, so they are left
    // out; the first stop that remains is the one for the rows as a whole.
    for (QWidget *stop : keyboard::tabChainOf(&list)) {
        if (!rows && list.findChild<QWidget *>("customListWidget")->isAncestorOf(stop) && !qobject_cast<QCheckBox *>(stop))
            rows = stop;
    }
    QVERIFY(rows);
    rows->setFocus(Qt::TabFocusReason);
    QTest::keyClick(rows, Qt::Key_Return);
    QCOMPARE(opened.size(), 2);
    // Return acts on row 0, where the mark starts when focus comes in by Tab; the earlier click on
    // row 1 did not move it.
    QCOMPARE(opened.last().first().toMap().value("content").toString(), QStringLiteral("希望增加导出"));
    MysuggestionDetailWidget detail;
    // Row 1 came without recontent and retime: the missing reply is shown as 暂未回复, the missing
    // time as nothing.
    detail.setData(opened.first().first().toMap());
    QCOMPARE(detail.findChild<QLabel *>("contentLabel")->text(), QStringLiteral("地图太慢"));
    QCOMPARE(detail.findChild<QLabel *>("replyLabel")->text(), QStringLiteral("暂未回复"));
    QCOMPARE(detail.findChild<QLabel *>("replyTimelabel")->text(), QString());
    // The form's named parts: the balancing space of the head row and the
    // two captions.
    QVERIFY(detail.findChild<QWidget *>("widget_4")->findChild<QWidget *>("widget_2"));
    QCOMPARE(detail.findChild<QLabel *>("label_2")->text(), QStringLiteral("反馈内容："));
    QCOMPARE(detail.findChild<QLabel *>("label_6")->text(), QStringLiteral("回复内容："));

    // A reply of another shape is told and the suggestions stay; an empty
    // list empties the page.
    for (const QJsonValue &wrong : {QJsonValue(QJsonObject()), QJsonValue(), QJsonValue(QJsonArray{1, "x"})}) {
        // An array is of the wrong shape when nothing in it is a suggestion, as with [1, "x"]; the
        // single 7 among good entries above was tolerated. An empty array, by contrast, is a valid
        // answer.
        list.deal_suggestionData(wrong);
        QCOMPARE(list.rows().size(), 2);
        QCOMPARE(shownTips(&list), QStringList{replyshape::wrongShapeText()});
    }
    list.deal_suggestionData(QJsonArray());
    QVERIFY(list.rows().isEmpty());
    // A valid reply also takes down the notice that the wrong ones had left on the page.
    QVERIFY(shownTips(&list).isEmpty());
}

void TestMessageCentre::editorValidatesAndPosts_data()
{
    QTest::addColumn<bool>("board");
    QTest::addColumn<QString>("path");
    QTest::newRow("notice") << false << "workcenter/addnotice";
    QTest::newRow("board post") << true << "workcenter/addmessageboard";
}

// Sends three times, each attempt getting one check further: no recipient, then no title, then a
// complete form. The alerts are therefore boxes 0, 1 and 2.
void TestMessageCentre::editorValidatesAndPosts()
{
    QFETCH(bool, board);
    QFETCH(QString, path);
    FillContentWidget editor;
    // The caption is all that differs between the two rows, and with it the path the editor posts
    // to, so this text is more than display: rewording it may change where the post goes.
    if (board)
        editor.setToLabelText(QStringLiteral("选择留言对象"));
    editor.findChild<QPushButton *>("sendBtn")->click();
    AlertWidget *warning = m_alerts->waitForBox();
    QVERIFY(warning);
    QCOMPARE(alertText(warning), QStringLiteral("请选择接收者！"));

    auto *people = editor.findChild<ChoosePeopleWidget *>("choosePeople");
    people->setSearchResult({QVariantMap{{"id", 7}, {"name", "张三"}}, QVariantMap{{"id", 9}, {"name", "李四"}}}, false);
    // The first argument is an index into the search result, so these calls pick 7 and then 9; the
    // ids are joined in the order chosen.
    people->comboBoxChooseDeal(0, people->searchResult());
    people->comboBoxChooseDeal(1, people->searchResult());
    QCOMPARE(recordids::join(people->getChosenIds()), QStringLiteral("7,9"));
    editor.findChild<QPushButton *>("sendBtn")->click();
    AlertWidget *noTitle = m_alerts->waitForBox(1);
    QVERIFY(noTitle);
    QCOMPARE(alertText(noTitle), QStringLiteral("请填写标题！"));

    editor.findChild<QLineEdit *>("titleLineEdit")->setText(QStringLiteral("周会 & 安排"));
    editor.findChild<QTextEdit *>("contentTextEdit")->setPlainText(QStringLiteral("第一行\n第二行"));
    editor.findChild<QCheckBox *>("checkBox")->setChecked(true);
    m_server.script(path, Reply::envelope(200, QJsonValue()));
    editor.findChild<QPushButton *>("sendBtn")->click();
    // A count of exactly 1 also shows that the two refused clicks before it sent nothing to this
    // path.
    QTRY_COMPARE(m_server.requestsTo(path).size(), 1);
    const standin::Request sent = m_server.requestsTo(path).first();
    QCOMPARE(sent.field("viewer"), QStringLiteral("7,9"));
    // An & separates fields in a form body, so the title arrives whole only if it was escaped; the
    // line break in the content has to survive in the same way.
    QCOMPARE(sent.field("title"), QStringLiteral("周会 & 安排"));
    QCOMPARE(sent.field("content"), QStringLiteral("第一行\n第二行"));
    QCOMPARE(sent.field("top"), QStringLiteral("1"));
    QVERIFY(!sent.hasHeader("x") && sent.field("attachment").isEmpty());
    AlertWidget *done = m_alerts->waitForBox(2);
    QVERIFY(done);
    QCOMPARE(alertText(done), QStringLiteral("发布成功！"));
    // Compared after the success box and not right after the request, which is logged before its
    // reply has been handled. By then the form has been emptied for the next post.
    QCOMPARE(editor.findChild<QLineEdit *>("titleLineEdit")->text(), QString());
    QCOMPARE(recordids::join(people->getChosenIds()), QString());
}

void TestMessageCentre::editorUploadsAttachmentFirst()
{
    QTemporaryDir folder;
    QFile big(folder.filePath("big.pdf"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // resize gives the file its length without any content being written. A file of exactly
    // attachmentLimit bytes is refused already, so the limit is the first size that is too large.
    QVERIFY(big.resize(FillContentWidget::attachmentLimit));
    big.close();
    QFile small(folder.filePath("plan.docx"));
    QVERIFY(small.open(QIODevice::WriteOnly));
    small.write("doc");
    small.close();

    FillContentWidget editor;
    FillContentWidget::setFileChooserForTests([&](QWidget *) { return big.fileName(); });
    editor.chooseFile();
    AlertWidget *refused = m_alerts->waitForBox();
    QVERIFY(refused);
    QCOMPARE(alertText(refused), QStringLiteral("文件大小超出了限制，请重新选择文件"));
    QVERIFY(editor.attachment().isEmpty());

    FillContentWidget::setFileChooserForTests([&](QWidget *) { return small.fileName(); });
    editor.chooseFile();
    // Only the file's name is shown, without its folder, and the button for choosing a file gives
    // way to it.
    QCOMPARE(editor.findChild<QLabel *>("chooseFileNameLabel")->text(), QStringLiteral("plan.docx"));
    QVERIFY(editor.findChild<QPushButton *>("filePushButton")->isHidden());

    auto *people = editor.findChild<ChoosePeopleWidget *>("choosePeople");
    people->setSearchResult({QVariantMap{{"id", 3}, {"name", "王五"}}}, false);
    people->comboBoxChooseDeal(0, people->searchResult());
    editor.findChild<QLineEdit *>("titleLineEdit")->setText("t");
    editor.findChild<QTextEdit *>("contentTextEdit")->setPlainText("c");
    // The address of the uploaded file comes in the text part of the envelope, the one that
    // carries the error text of a refusal, while its data is null.
    m_server.script("workcenter/upattachment", Reply::envelope(200, QJsonValue(), "https://files.example/plan.docx"));
    editor.findChild<QPushButton *>("sendBtn")->click();
    // The notice cannot go out before the upload is answered, as it carries the address from that
    // answer; once it is logged, the upload can be counted without waiting.
    QTRY_COMPARE(m_server.requestsTo("workcenter/addnotice").size(), 1);
    QCOMPARE(m_server.requestsTo("workcenter/upattachment").size(), 1);
    QCOMPARE(m_server.requestsTo("workcenter/addnotice").first().field("attachment"),
             QStringLiteral("https://files.example/plan.docx"));
}

// Colleagues found past what an int holds, as a number or as its text, are
// the notice's viewers, whole.
void TestMessageCentre::editorSendsViewersPastAnIntWhole()
{
    m_server.script("workcenter/stafflist",
                    Reply::envelope(200, QJsonArray{QJsonObject{{"id", 3000000000.0}, {"name", "赵六"}},
                                                    QJsonObject{{"id", "3000000001"}, {"name", "钱七"}},
                                                    QJsonObject{{"id", 12}, {"name", "张三"}}}));
    FillContentWidget editor;
    // One search fills both the editor's own results and those of its picker, from which the
    // recipients are chosen below.
    editor.downloadSearch(QStringLiteral("赵"));
    QTRY_COMPARE(editor.searchResults().size(), 3);
    auto *people = editor.findChild<ChoosePeopleWidget *>("choosePeople");
    // Only the first two, whose ids are past an int, are chosen; 12 stays in the results and must
    // not turn up among the viewers.
    people->comboBoxChooseDeal(0, people->searchResult());
    people->comboBoxChooseDeal(1, people->searchResult());
    editor.findChild<QLineEdit *>("titleLineEdit")->setText(QStringLiteral("周会"));
    editor.findChild<QTextEdit *>("contentTextEdit")->setPlainText(QStringLiteral("正文"));
    m_server.script("workcenter/addnotice", Reply::envelope(200, QJsonValue()));
    editor.findChild<QPushButton *>("sendBtn")->click();
    QTRY_COMPARE(m_server.requestsTo("workcenter/addnotice").size(), 1);
    QCOMPARE(m_server.requestsTo("workcenter/addnotice").first().field("viewer"), QStringLiteral("3000000000,3000000001"));
    AlertWidget *done = m_alerts->waitForBox();
    QVERIFY(done);
    QCOMPARE(alertText(done), QStringLiteral("发布成功！"));
}

// A search that finds a colleague who names no staff record is told as of
// the wrong shape: the matches before it stay, and no viewer 0 can be chosen.
void TestMessageCentre::editorRefusesStaffOfNoId()
{
    FillContentWidget editor;
    editor.deal_searchData(QJsonArray{QJsonObject{{"id", 3000000000.0}, {"name", "赵六"}}});
    QCOMPARE(editor.searchResults().size(), 1);
    for (const QJsonValue &id : {QJsonValue(0), QJsonValue(-5), QJsonValue(12.5), QJsonValue("abc"), QJsonValue()}) {
        QJsonObject odd{{"name", "无名"}};
        // A null value in this table means an entry without an id: the key is then not inserted at
        // all.
        if (!id.isNull())
            odd.insert("id", id);
        // The valid 李四 comes first, so a handler that took over entries one by one would already
        // have changed the results. They must still hold the one match from before the loop.
        editor.deal_searchData(QJsonArray{QJsonObject{{"id", 7}, {"name", "李四"}}, odd});
        QCOMPARE(shownTips(&editor), QStringList{replyshape::wrongShapeText()});
        QCOMPARE(editor.searchResults().size(), 1);
        QCOMPARE(RecordId::of(editor.searchResults().first().value("id")).toString(), QStringLiteral("3000000000"));
    }
    // A good reply replaces the old match, hence again a size of 1, and removes the notice.
    editor.deal_searchData(QJsonArray{QJsonObject{{"id", 7}, {"name", "李四"}}});
    QVERIFY(shownTips(&editor).isEmpty());
    QCOMPARE(editor.searchResults().size(), 1);
}

// Pictures of the workbench and the message centre for the documentation;
// written only when DOMORA_SHOT_DIR names a folder.
void TestMessageCentre::screenshots()
{
    const QString dir = qEnvironmentVariable("DOMORA_SHOT_DIR");
    if (dir.isEmpty())
        QSKIP("DOMORA_SHOT_DIR not set");
    QJsonArray apps;
    // The position in this list is sent as each app's sort value.
    const QList<QPair<int, QString>> list{{21, "个人主页"}, {1, "房源本"}, {2, "客户本"}, {18, "小区"},
                                          {16, "地图"},     {13, "合同"},  {20, "电子合同"}};
    for (int i = 0; i < list.size(); ++i)
        apps.append(QJsonObject{{"id", list.at(i).first}, {"name", list.at(i).second}, {"picture", ""}, {"sort", i}});
    m_server.script("app/appnavigation", Reply::envelope(200, apps));
    m_server.script("workcenter/infoposts", Reply::envelope(200, messages(12)));
    FunctionHome home;
    home.resize(1280, 800);
    home.show();
    // Seven apps are in the reply and eight are expected, as the bar holds one entry beyond those
    // the server names.
    QTRY_COMPARE(home.appBar()->apps().size(), 8);
    home.widgetDistribute(APP_CustomerBook);
    // Pictures for the walk-through: each once the page has painted the
    // section it turned to; no verdict depends on these pauses.
    QTest::qWait(300);
    QVERIFY(home.grab().save(dir + "/workbench.png"));
    home.widgetDistribute(APP_Message);
    QTRY_COMPARE(home.messageWidget()->centre()->list()->rows().size(), 12);
    QTest::qWait(300);   // the page has painted the section before the picture
    QVERIFY(home.grab().save(dir + "/message-centre.png"));

    // A message opened from the list, then one whose detail is refused.
    m_server.script("workcenter/infodetails",
                    Reply::envelope(200, QJsonObject{{"type", "公告"}, {"author", "王经理"}, {"time", "2024-05-01 09:00"},
                                                     {"title", "通知 1"}, {"content", "周六上午九点在一店开周会，请各位准时参加。"}}));
    MessageCenterWidget *centre = home.messageWidget()->centre();
    QTest::mouseClick(centre->list()->rows().first(), Qt::LeftButton, {}, QPoint(200, 20));
    QTRY_COMPARE(centre->detail()->detail().value("title").toString(), QStringLiteral("通知 1"));
    QTest::qWait(600);   // the slide to the detail ends before the picture
    // Saving a pixmap does not create folders: the named folder and its subfolder shell must exist
    // beforehand, or save returns false and the test fails.
    QVERIFY(home.messageWidget()->grab().save(dir + "/shell/walk-message-detail.png"));
    m_server.script("workcenter/infodetails", Reply::envelope(405, QJsonValue(), QStringLiteral("消息已删除")));
    centre->enterListWidget();
    QTest::qWait(600);   // the slide back to the list ends before its rows take a click
    QTest::mouseClick(centre->list()->rows().at(2), Qt::LeftButton, {}, QPoint(200, 20));
    // The detail still held 通知 1 from the message before, so its becoming empty shows that the
    // refusal has been handled.
    QTRY_VERIFY(centre->detail()->detail().isEmpty());
    // Pictures for the walk-through, each once the slide between list and
    // detail (an animation of the page) has ended; no verdict depends on them.
    QTest::qWait(600);
    QVERIFY(home.messageWidget()->grab().save(dir + "/shell/walk-message-detail-refused.png"));
}

// QTEST_MAIN provides the main function with the QApplication that widgets need. The moc file is
// included after it because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestMessageCentre)
#include "tst_messagecentre.moc"
