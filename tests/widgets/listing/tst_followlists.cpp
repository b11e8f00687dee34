/*
 * Runs the follow-up lists, recording rows, change history and tag forms against a local scripted
 * server. A test scripts the reply for a path, points a widget at a record with setHouseData or
 * setTarget, waits until the reply shows, then compares request bodies, entries and warnings.
 * Replies arrive through the event loop, so results are awaited with the QTRY macros before
 * anything is read. The server, the request UI and the temporary root are rebuilt around every
 * test, while the API paths and the recording rows' player are shared by the process.
 */
#include "TestIds.h"
#include "KeyboardKit.h"
#include "TestSupport.h"
#include "../ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ReplyShape.h"
#include "platform/MediaPlayer.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/listing/HouseBookDetailModifyHistoryWidget.h"
#include "widgets/listing/HouseBookDetailRecordingItemView.h"
#include "widgets/listing/HouseBookFollowData_Model.h"
#include "widgets/tags/AddNewTagWidget.h"
#include "widgets/tags/TagButton.h"
#include "widgets/popups/Tip.h"
#include "widgets/listing/HouseFollowHistoryWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QUrlQuery>

using standin::Reply;
using standin::StandinServer;

// The follow-up lists, the call recording rows and the change history, each
// against scripted server replies.
class TestFollowLists : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before the tests, and init and cleanup around each test and
    // each of its data rows.
    void initTestCase();
    void init();
    void cleanup();
    void modelsReadOnlyObjects();
    void followPaging_data();
    void followPaging();
    void followBodyKeepsTextAndTags();
    void recordingRowsShareOneLazyPlayer();
    void playableAddress_data();
    void playableAddress();
    void modifyHistoryPagesAndShowsPlainText();
    void customerTargetAddsThroughPopup();
    void followUpToADeadServerSaysSo();
    void emptyFollowUpPutsTheKeyboardInTheBox_data();
    void emptyFollowUpPutsTheKeyboardInTheBox();
    void returnOnSubmitSendsOneFollowUp_data();
    void returnOnSubmitSendsOneFollowUp();
    void tagChipsSitOnTheirGrid();
    void tagChipsShowWhatTheirRoomHolds_data();
    void tagChipsShowWhatTheirRoomHolds();
    void addingTags_data();
    void addingTags();
    void nothingShowsNoFollowUps_data();
    void nothingShowsNoFollowUps();
    void entryOfNoRecordKeepsThePage_data();
    void entryOfNoRecordKeepsThePage();
    void recordingFollowUpSendsItsTextAndAsksForTheAddress();

private:
    // Builds follow-up entries for a reply, with ids counted from 1.
    static QJsonArray entries(int count, int type);
    // Returns the text of the warning at this index and closes it.
    QString warningText(ScriptedAlerts &alerts, int index);
    // Created in this order by init and released in the opposite order by cleanup.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
};

void TestFollowLists::initTestCase()
{
    // Requests go to the local server directly, whatever proxy the machine has set.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // Dummy outputs let a recording play without a window or a sound device. They have to be set
    // before a row creates the shared player, which happens on the first play.
    MediaPlayer::setDefaultArguments({"--vout=dummy", "--aout=dummy", "--quiet", "--no-stats"});
}

void TestFollowLists::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    // When this fails, Qt Test does not run the test itself.
    QVERIFY(m_server->start());
    // The API paths are built from the root of the server just started, so they are set anew for
    // each test.
    initApiPaths(m_server->rootUrl());
    // The default tags. They give three chips, 急售, 回访 and 3, which many tests wait for. Scripting
    // the same path again replaces the reply, as the grid test does.
    m_server->script(QStringLiteral("app/gettag"), Reply::envelope(200, QJsonArray{"急售", "回访", 3}));
}

// The server goes first, so no further reply comes in. The user database is closed while the
// temporary root still exists.
void TestFollowLists::cleanup()
{
    m_server.reset();
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
}

// Type 0 gives plain rows and type 1 gives recording rows. The entries have no media address,
// belong to the user and carry one blank tag. With count 3 the ids are 1, 2 and 3, so the entry at
// index 1 has id 2.
QJsonArray TestFollowLists::entries(int count, int type)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"id", i + 1}, {"type", type}, {"username", "张三"}, {"content", "c"},
                                {"time", "2026-12-01"}, {"tag", QJsonArray{"a", ""}}, {"own", true}});
    return list;
}

// The index counts the boxes that alerts has seen, closed ones included: the second warning of a
// test is 1 even after the first was closed. If no box comes, the empty text makes the caller's
// comparison fail.
QString TestFollowLists::warningText(ScriptedAlerts &alerts, int index)
{
    AlertWidget *box = alerts.waitForBox(index);
    if (!box)
        return QString();
    // The text is read before the box is closed.
    const QString text = box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text();
    box->closeWidget();
    return text;
}

// Reads loosely typed replies without any widget. An id may be text, own may be 1 for true, blank
// tags are dropped and list items that are no objects are skipped: three items with one stray
// number leave two.
void TestFollowLists::modelsReadOnlyObjects()
{
    const QJsonArray follow{QJsonObject{{"id", "7"}, {"type", 1}, {"tag", QJsonArray{"x", "", "y"}}, {"own", 1},
                                        {"recordhidden", true}, {"media", "m"}},
                            42, QJsonObject{{"id", 8}}};
    HouseBookFollowData_Model model(follow);
    QCOMPARE(model.list.size(), 2);
    QCOMPARE(model.list.at(0).id, idOf(7));
    QCOMPARE(model.list.at(0).tags, (QStringList{"x", "y"}));
    QVERIFY(model.list.at(0).own && model.list.at(0).recordhidden);
    // A single object in place of the array gives no entries; it is not taken as a list of one.
    QCOMPARE(HouseBookFollowData_Model(QJsonObject{{"id", 1}}).list.size(), 0);

    const QJsonArray looks{QJsonObject{{"clientname", "王"}, {"clientid", 3}, {"tixing", "none"}},
                           QJsonObject{{"tixing", QJsonObject{{"id", 9}, {"time", "t"}, {"contents", "c"}}}}, "x"};
    HousebookTakeLookList_Model viewings(looks);
    QCOMPARE(viewings.list.size(), 2);
    QCOMPARE(viewings.list.at(0).clientid, idOf(3));
    // A reminder that is no object leaves the viewing in the list, with an invalid reminder id.
    QVERIFY(!viewings.list.at(0).tixingId.isValid());
    QCOMPARE(viewings.list.at(1).tixingId, idOf(9));
    QCOMPARE(viewings.list.at(1).tixingContents, QStringLiteral("c"));
}

// A page holds 20 entries. 20 may have more behind them and bring the paging buttons, while 19 is
// already the last page.
void TestFollowLists::followPaging_data()
{
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<bool>("buttons");
    QTest::newRow("full page") << 20 << true;
    QTest::newRow("one short") << 19 << false;
    QTest::newRow("empty") << 0 << false;
}

// Walks the pages from both ends. A refused step gives a warning and sends no request, which the
// request counts confirm.
void TestFollowLists::followPaging()
{
    QFETCH(int, firstPage);
    QFETCH(bool, buttons);
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("app/followposts"), Reply::envelope(200, entries(firstPage, 0)));
    HouseBookDetailFollowHistoryWidget list;
    list.show();
    list.setHouseData(idOf(12), 1, 0);
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/followposts")), 1);
    QTRY_COMPARE(list.entries().size(), firstPage);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/followposts")).at(0).body,
             QByteArray("type=1&id=12&pageindex=1"));
    // An empty first page counts as shown before its reply is handled: wait
    // for the paging buttons themselves.
    QPushButton *next = nullptr;
    // The macro evaluates the lambda again on every try, so next is looked up afresh while the
    // reply is still building the list. The check of its text makes sure the last button found is
    // the one for the next page.
    QTRY_VERIFY([&] {
        const QList<QPushButton *> all = list.findChildren<QPushButton *>();
        next = all.isEmpty() ? nullptr : all.last();
        return next && next->text() == QStringLiteral("下一页");
    }());
    QTRY_COMPARE(next->isVisible(), buttons);
    QTRY_COMPARE(list.chips().size(), 3);   // the tag sent as a number is its digits

    // Before page 1 nothing; past a short page nothing.
    list.lastPage();
    QCOMPARE(warningText(alerts, 0), QStringLiteral("当前已经是第一页跟进记录了，无法向上翻页了！"));
    if (!buttons) {
        list.nextPage();
        QCOMPARE(warningText(alerts, 1), QStringLiteral("当前已经是最后一页跟进记录了，无法向下翻页了！"));
        // Still the one request of the first page: the refusal came from the widget.
        QCOMPARE(m_server->requestsTo(QStringLiteral("app/followposts")).size(), 1);
        return;
    }
    // A full page leads on to an empty page 2, which keeps the buttons and
    // refuses a page 3.
    m_server->script(QStringLiteral("app/followposts"), Reply::envelope(200, QJsonArray()));
    list.nextPage();
    QTRY_COMPARE(list.entries().size(), 0);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/followposts")).at(1).body,
             QByteArray("type=1&id=12&pageindex=2"));
    // On a first page no entries mean no buttons; here they stay, as they are the way back to page
    // 1.
    QVERIFY(next->isVisible());
    list.nextPage();
    QCOMPARE(warningText(alerts, 1), QStringLiteral("当前已经是最后一页跟进记录了，无法向下翻页了！"));
    // Two pages were asked for. The empty page 2 is shorter than 20, so the third step never
    // reached the server.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/followposts")).size(), 2);
}

// Sends three follow-ups in turn: one without a tag, one with a tag, and one after it to show that
// the choice was cleared.
void TestFollowLists::followBodyKeepsTextAndTags()
{
    m_server->script(QStringLiteral("app/followposts"), Reply::envelope(200, QJsonArray()));
    m_server->script(QStringLiteral("app/followadd"), Reply::envelope(200, QJsonValue()));
    HouseBookDetailFollowHistoryWidget list;
    list.setHouseData(idOf(5), 7, 0);
    // The chips come from a request of their own, so they are awaited before any is used.
    QTRY_COMPARE(list.chips().size(), 3);
    QSignalSpy added(&list, &HouseBookDetailFollowHistoryWidget::followSuccess);

    // Characters with a meaning in a form body: a raw "&" would end the field, "+" would read as a
    // space and "%25" as "%".
    const QString text = QStringLiteral("a&b=c+d%25 #1 跟进");
    list.inputEdit()->setPlainText(text);
    list.addFollow();
    list.addFollow();   // a double click sends one follow-up
    QTRY_COMPARE(added.size(), 1);
    auto posts = m_server->requestsTo(QStringLiteral("app/followadd"));
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.at(0).field(QStringLiteral("content")), text);
    // With no chip chosen the tag field is still sent, empty and last.
    QVERIFY(posts.at(0).body.endsWith("&tag="));
    // The box is emptied once the follow-up has been accepted.
    QVERIFY(list.inputEdit()->toPlainText().isEmpty());

    // The chip at index 1 is 回访 from the default tags, and a click on its first button chooses it.
    list.chips().at(1)->findChild<QPushButton *>()->click();
    QVERIFY(list.chips().at(1)->isSelected());
    list.inputEdit()->setPlainText(QStringLiteral("x"));
    list.addFollow();
    QTRY_COMPARE(added.size(), 2);
    // The earlier list was a copy of the requests up to then, so it is fetched again.
    posts = m_server->requestsTo(QStringLiteral("app/followadd"));
    QCOMPARE(posts.at(1).field(QStringLiteral("tag")), QStringLiteral("回访"));
    QCOMPARE(posts.at(1).field(QStringLiteral("type")), QStringLiteral("7"));
    // A submitted follow-up takes its tags with it.
    QVERIFY(!list.chips().at(1)->isSelected());
    list.inputEdit()->setPlainText(QStringLiteral("y"));
    list.addFollow();
    QTRY_COMPARE(added.size(), 3);
    QVERIFY(m_server->requestsTo(QStringLiteral("app/followadd")).at(2).body.endsWith("&tag="));
}

// A media player is costly, so the rows share one that is created on the first play. The test
// follows it through three states: no player, taken over by another row, and left without a row by
// a reload.
void TestFollowLists::recordingRowsShareOneLazyPlayer()
{
    QJsonArray rows = entries(20, 1);
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        // The first address brings its own scheme, the other nineteen have none. All point at the
        // local machine, so no outside host is needed.
        row.insert(QStringLiteral("media"), i == 0 ? QStringLiteral("https://127.0.0.1:1/a.wav")
                                                   : QStringLiteral("127.0.0.1:1/b%1.wav").arg(i));
        rows[i] = row;
    }
    m_server->script(QStringLiteral("app/followposts"), Reply::envelope(200, rows));
    HouseBookDetailFollowHistoryWidget list;
    list.setHouseData(idOf(5), 1, 0);
    QTRY_COMPARE(list.entries().size(), 20);
    const auto views = list.findChildren<HouseBookDetailRecordingItemView *>();
    QCOMPARE(views.size(), 20);
    // Twenty rows, no media engine yet.
    QVERIFY(!HouseBookDetailRecordingItemView::sharedPlayer());

    // The second button of a row starts its recording.
    auto play = [](HouseBookDetailRecordingItemView *row) {
        row->findChildren<QPushButton *>().at(1)->click();
    };
    HouseBookDetailRecordingItemView *first = nullptr;
    HouseBookDetailRecordingItemView *second = nullptr;
    // The rows are told apart by address, so the test does not rely on the order in which
    // findChildren returns them.
    for (auto *view : views) {
        if (view->recordAddress().startsWith(QStringLiteral("https")))
            first = view;
        else if (!second)
            second = view;
    }
    QVERIFY(first && second);
    play(first);
    MediaPlayer *player = HouseBookDetailRecordingItemView::sharedPlayer();
    QVERIFY(player);
    QCOMPARE(HouseBookDetailRecordingItemView::playingRow(), first);
    // The address is compared only where the player could be set up; which row plays is checked
    // either way.
    if (player->isValid())
        QCOMPARE(player->location(), QStringLiteral("https://127.0.0.1:1/a.wav"));
    // A row that came with an address does not ask the server for one.
    QVERIFY(m_server->requestsTo(QStringLiteral("call/getrecordfileX")).isEmpty());

    // The second row takes the one player over.
    play(second);
    QCOMPARE(HouseBookDetailRecordingItemView::sharedPlayer(), player);
    QCOMPARE(HouseBookDetailRecordingItemView::playingRow(), second);
    // The bare address has been given the scheme of the server root, as playableAddress does.
    if (player->isValid())
        QVERIFY(player->location().startsWith(QStringLiteral("http://127.0.0.1:1/b")));

    // A reload deletes the playing row; the player stays for the next one.
    list.download_followData();
    // The old rows go when the reply to the reload arrives, hence the wait. playingRow must then
    // be empty and not point at a deleted row.
    QTRY_VERIFY(!HouseBookDetailRecordingItemView::playingRow());
    QCOMPARE(HouseBookDetailRecordingItemView::sharedPlayer(), player);
}

void TestFollowLists::playableAddress_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("played");
    const QString plain = QStringLiteral("http://127.0.0.1:8080/");
    const QString secure = QStringLiteral("https://app.example/");
    QTest::newRow("bare, plain server") << plain << "rec.host/a.mp3" << "http://rec.host/a.mp3";
    QTest::newRow("bare, https server") << secure << "rec.host/a.mp3" << "https://rec.host/a.mp3";
    QTest::newRow("https stays") << plain << "https://rec.host/a.mp3" << "https://rec.host/a.mp3";
    QTest::newRow("http stays") << secure << " http://rec.host/a.mp3 " << "http://rec.host/a.mp3";
    QTest::newRow("http later in path") << plain << "rec.host/x?u=http://y" << "http://rec.host/x?u=http://y";
}

void TestFollowLists::playableAddress()
{
    QFETCH(QString, root);
    QFETCH(QString, given);
    QFETCH(QString, played);
    const QString before = serverRootUrl;
    initApiPaths(root);
    const QString result = HouseBookDetailRecordingItemView::playableAddress(given);
    // The root is global and is put back before the comparison, since a failing QCOMPARE returns
    // at once and would leave the wrong root behind.
    initApiPaths(before);
    QCOMPARE(result, played);
}

// The change history pages by 15, as its request says. The 15 rows fill page 1, so a step to page
// 2 is allowed; the empty page 2 then refuses page 3.
void TestFollowLists::modifyHistoryPagesAndShowsPlainText()
{
    ScriptedAlerts alerts;
    QJsonArray rows;
    for (int i = 0; i < 15; ++i)
        rows.append(QJsonObject{{"name", "<b>王</b>"}, {"time", "t"}, {"content", "改&价"}});
    m_server->script(QStringLiteral("app/modifyrecord"), Reply::envelope(200, rows));
    HouseBookDetailModifyHistoryWidget history;
    history.show();
    history.setHouseData(RecordId::of("3"), 0);
    QTRY_COMPARE(history.rows().size(), 15);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/modifyrecord")).at(0).body,
             QByteArray("id=3&type=0&pageindex=1&pagesize=15"));
    QLabel *row = nullptr;
    // The rows carry the same text, so it does not matter which matching label is kept.
    for (QLabel *label : history.findChildren<QLabel *>()) {
        if (label->text().contains(QStringLiteral("改&价")))
            row = label;
    }
    QVERIFY(row);
    QCOMPARE(row->textFormat(), Qt::PlainText);
    // Name, time and content join into one line, with the markup in the name left visible as
    // typed.
    QCOMPARE(row->text(), QStringLiteral("<b>王</b>(t)：改&价"));

    m_server->script(QStringLiteral("app/modifyrecord"), Reply::envelope(200, QJsonArray()));
    history.nextPage();
    QTRY_COMPARE(history.rows().size(), 0);
    QCOMPARE(history.currentPage(), 2);
    history.nextPage();
    QCOMPARE(warningText(alerts, 0), QStringLiteral("当前已经是最后一页了，无法向下翻页了！"));
    history.setHouseData(RecordId::of("3"), 0);
    // Compared without waiting: choosing a record resets the page at once, before its reply is in.
    QCOMPARE(history.currentPage(), 1);
}

// The customer's list uses the same two paths as the listing's, with type 8, but writes its
// follow-ups in a pop-up.
void TestFollowLists::customerTargetAddsThroughPopup()
{
    m_server->script(QStringLiteral("app/followposts"), Reply::envelope(200, entries(2, 0)));
    m_server->script(QStringLiteral("app/followadd"), Reply::envelope(200, QJsonValue()));
    CustomerFollowHistoryWidget list;
    list.show();
    list.setTarget(idOf(31), 8, 0);
    QTRY_COMPARE(list.entries().size(), 2);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/followposts")).at(0).body,
             QByteArray("type=8&id=31&pageindex=1"));
    list.setAddButtonShown(false);
    QVERIFY(list.addButton()->isHidden());
    list.setAddButtonShown(true);
    // The tags are awaited before the pop-up is opened, because the form's chips are used right
    // away.
    QTRY_COMPARE(list.chips().size(), 3);

    QSignalSpy added(&list, &HouseBookDetailFollowHistoryWidget::followSuccess);
    list.openAddPopup();
    auto *text = list.findChild<QTextEdit *>(QStringLiteral("followAddText"));
    QVERIFY(text);
    text->setPlainText(QStringLiteral("客户想看学区房 & 预算=300万"));
    QWidget *form = list.findChild<QWidget *>(QStringLiteral("followAddForm"));
    // The chip is looked up inside the form: the first one there is 急售, the tag expected in the
    // request below.
    form->findChildren<TagButton *>().at(0)->findChild<QPushButton *>()->click();
    list.findChild<QPushButton *>(QStringLiteral("followAddSubmit"))->click();
    QTRY_COMPARE(added.size(), 1);
    const auto post = m_server->requestsTo(QStringLiteral("app/followadd")).at(0);
    QCOMPARE(post.field(QStringLiteral("type")), QStringLiteral("8"));
    QCOMPARE(post.field(QStringLiteral("id")), QStringLiteral("31"));
    QCOMPARE(post.field(QStringLiteral("content")), QStringLiteral("客户想看学区房 & 预算=300万"));
    QCOMPARE(post.field(QStringLiteral("tag")), QStringLiteral("急售"));
    // A sent follow-up closes the pop-up. It may be deleted a little after the signal, so this
    // waits.
    QTRY_VERIFY(!list.findChild<QWidget *>(QStringLiteral("followAddForm")));
}

// A follow-up sent while the server is gone says so; the typed text stays in
// the open pop-up for another try.
void TestFollowLists::followUpToADeadServerSaysSo()
{
    m_server->script(QStringLiteral("app/followposts"), Reply::envelope(200, entries(2, 0)));
    CustomerFollowHistoryWidget list;
    list.show();
    list.setTarget(idOf(31), 8, 0);
    QTRY_COMPARE(list.entries().size(), 2);
    ScriptedAlerts alerts;
    QSignalSpy added(&list, &HouseBookDetailFollowHistoryWidget::followSuccess);
    list.openAddPopup();
    auto *text = list.findChild<QTextEdit *>(QStringLiteral("followAddText"));
    QVERIFY(text);
    text->setPlainText(QStringLiteral("A&B"));
    // Stopped only after the list has loaded and the pop-up is open, so the follow-up is the one
    // request that fails.
    m_server->stop();
    list.findChild<QPushButton *>(QStringLiteral("followAddSubmit"))->click();
    QVERIFY(warningText(alerts, 0).contains(QStringLiteral("网络加载错误")));
    QCOMPARE(added.size(), 0);
    QCOMPARE(text->toPlainText(), QStringLiteral("A&B"));
    // A failed follow-up leaves the shown entries alone.
    QCOMPARE(list.entries().size(), 2);
}

// The blanks are a space, the full-width space U+3000 and a tab, which must all count as nothing
// typed.
void TestFollowLists::emptyFollowUpPutsTheKeyboardInTheBox_data()
{
    QTest::addColumn<bool>("popup");
    QTest::addColumn<QString>("typed");
    const QString blanks = QStringLiteral(" \u3000\t");
    QTest::newRow("the listing's box") << false << QString();
    QTest::newRow("the customer's pop-up") << true << QString();
    QTest::newRow("blanks in the listing's box") << false << blanks;
    QTest::newRow("blanks in the customer's pop-up") << true << blanks;
}

// 提交 pressed by Space with nothing typed, or blanks alone: once the warning is closed the
// keyboard is in the box to type the follow-up, not on 提交.
void TestFollowLists::emptyFollowUpPutsTheKeyboardInTheBox()
{
    QFETCH(bool, popup);
    QFETCH(QString, typed);
    m_server->script(QStringLiteral("app/followposts"), Reply::envelope(200, entries(2, 0)));
    // Both widgets are built but just the one the row names is shown and loaded; list refers to it
    // through the base class.
    CustomerFollowHistoryWidget customer;
    HouseBookDetailFollowHistoryWidget listing;
    HouseBookDetailFollowHistoryWidget &list = popup ? customer : listing;
    list.resize(600, 700);
    list.show();
    // Keyboard focus exists in an active window alone; without this wait the check of focusWidget
    // would mean nothing.
    QVERIFY(QTest::qWaitForWindowActive(&list));
    if (popup)
        customer.setTarget(idOf(31), 8, 0);
    else
        listing.setHouseData(idOf(5), 7, 0);
    QTRY_COMPARE(list.entries().size(), 2);
    QWidget *box = list.inputEdit();
    QPushButton *submit = list.findChild<QPushButton *>(QStringLiteral("followButton"));
    // The pop-up has its own text box and button, which take the place of the listing's for the
    // rest of the test.
    if (popup) {
        customer.openAddPopup();
        box = list.findChild<QTextEdit *>(QStringLiteral("followAddText"));
        submit = list.findChild<QPushButton *>(QStringLiteral("followAddSubmit"));
    }
    QVERIFY(box && submit);
    QTRY_VERIFY(submit->isVisible());
    qobject_cast<QTextEdit *>(box)->setPlainText(typed);
    ScriptedAlerts alerts;
    // The focus starts on the button, so finding it in the box afterwards proves that it was
    // moved.
    submit->setFocus();
    QTest::keyClick(submit, Qt::Key_Space);
    AlertWidget *warning = alerts.waitForBox();
    QVERIFY(warning);
    QCOMPARE(warningText(alerts, 0), QStringLiteral("请填入跟进内容后再提交！"));
    warning->closeWidget();
    // Closing the warning hands the focus on through events, so it is awaited.
    QTRY_COMPARE(QApplication::focusWidget(), box);
    QVERIFY(m_server->requestsTo(QStringLiteral("app/followadd")).isEmpty());
}

// The third form belongs to a recording row and posts to a path of its own.
void TestFollowLists::returnOnSubmitSendsOneFollowUp_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("path");
    QTest::newRow("the listing's box") << "listing" << "app/followadd";
    QTest::newRow("the customer's pop-up") << "customer" << "app/followadd";
    QTest::newRow("a call record's follow-up") << "record" << "call/followcall";
}

// Return on a follow-up's 提交 (reached by Tab) sends what was typed, once
// however long the key is held.
void TestFollowLists::returnOnSubmitSendsOneFollowUp()
{
    QFETCH(QString, form);
    QFETCH(QString, path);
    // One entry of type 1, so that a recording row is there to open the third form from.
    m_server->script(QStringLiteral("app/followposts"), Reply::envelope(200, entries(1, 1)));
    m_server->script(QStringLiteral("app/followadd"), Reply::envelope(200, QJsonValue()));
    m_server->script(QStringLiteral("call/followcall"), Reply::envelope(200, QJsonValue()));
    CustomerFollowHistoryWidget customer;
    HouseBookDetailFollowHistoryWidget listing;
    HouseBookDetailFollowHistoryWidget &list = form == QLatin1String("customer") ? customer : listing;
    list.resize(600, 700);
    list.show();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    if (form == QLatin1String("customer"))
        customer.setTarget(idOf(31), 8, 0);
    else
        listing.setHouseData(idOf(5), 1, 0);
    QTRY_COMPARE(list.entries().size(), 1);
    QTextEdit *box = list.inputEdit();
    QPushButton *submit = list.findChild<QPushButton *>(QStringLiteral("followButton"));
    if (form == QLatin1String("customer")) {
        customer.openAddPopup();
        box = list.findChild<QTextEdit *>(QStringLiteral("followAddText"));
        submit = list.findChild<QPushButton *>(QStringLiteral("followAddSubmit"));
    } else if (form == QLatin1String("record")) {
        QTRY_COMPARE(list.findChildren<HouseBookDetailRecordingItemView *>().size(), 1);
        HouseBookDetailRecordingItemView *row = list.findChildren<HouseBookDetailRecordingItemView *>().first();
        // The button is found by its label, as it has no part in the list's own form.
        for (QPushButton *button : row->findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("+跟进"))
                button->click();
        }
        auto *add = row->findChild<HouseBookDetailRecordingAddFollowWidget *>();
        QVERIFY(add);
        box = add->findChild<QTextEdit *>();
        submit = add->findChild<QPushButton *>();
    }
    QVERIFY(box && submit);
    // A hidden button cannot take the focus, so its showing is awaited first.
    QTRY_VERIFY(submit->isVisible());
    box->setPlainText(QStringLiteral("回访 & 约看"));
    submit->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(submit->hasFocus());
    keyboard::holdReturn(submit);
    QTRY_COMPARE(m_server->requestsTo(path).size(), 1);
    // The first count may be reached before a repeated request arrives. Once the traffic has
    // settled the count is taken again, and a second follow-up from the held key would show here.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(path).size(), 1);
    QCOMPARE(m_server->requestsTo(path).at(0).field(QStringLiteral("content")), QStringLiteral("回访 & 约看"));
}

// A 56x18 tag makes a chip of 64x26, and the gaps are 5 px across and 3 px down, so the steps are
// 69 and 29. Three chips fill a row: x is 5, 74 and 143. The seventh starts the third row at y = 3
// + 2 * 29 = 61.
void TestFollowLists::tagChipsSitOnTheirGrid()
{
    m_server->script(QStringLiteral("app/gettag"), Reply::envelope(200, QJsonArray{"a", "b", "c", "d", "e", "f", "g"}));
    m_server->script(QStringLiteral("app/followposts"), Reply::envelope(200, QJsonArray()));
    HouseBookDetailFollowHistoryWidget list;
    list.setHouseData(idOf(1), 1, 0);
    QTRY_COMPARE(list.chips().size(), 7);
    QList<QPoint> places;
    for (TagButton *chip : list.chips())
        places << chip->pos();
    QCOMPARE(places, (QList<QPoint>{{5, 3}, {74, 3}, {143, 3}, {5, 32}, {74, 32}, {143, 32}, {5, 61}}));
}

// A tag takes at most 4 characters. Both comma rows stay within that, so the comma alone refuses
// them. Where sent is true the form raises no warning, and that column is left empty.
void TestFollowLists::addingTags_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QString>("warning");
    QTest::newRow("four characters") << "带看钥匙" << 200 << true << QString();
    QTest::newRow("five characters") << "带看有钥匙" << 200 << false << "标签名最多4个字符！";
    QTest::newRow("empty") << "" << 200 << false << "请填入标签名后再提交！";
    // A follow-up keeps its tags joined with ",": a comma would split one in two.
    QTest::newRow("comma") << "a,b" << 200 << false << "标签名不能包含逗号！";
    QTest::newRow("full-width comma") << "带看，钥" << 200 << false << "标签名不能包含逗号！";
    QTest::newRow("server refuses") << "a&=%" << 405 << true << QString();
}

void TestFollowLists::addingTags()
{
    QFETCH(QString, tag);
    QFETCH(int, status);
    QFETCH(bool, sent);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("app/followposts"), Reply::envelope(200, QJsonArray()));
    // The status travels inside the reply's envelope: with 405 the server has answered, but
    // refused the tag.
    m_server->script(QStringLiteral("app/addtag"), Reply::envelope(status, QJsonValue(), QStringLiteral("不行")));
    HouseBookDetailFollowHistoryWidget list;
    list.resize(600, 500);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QApplication::setActiveWindow(&list);
    list.setHouseData(idOf(1), 1, 0);
    QTRY_COMPARE(list.chips().size(), 3);
    list.deal_addTag();
    auto *form = list.findChild<AddNewTagWidget *>();
    QVERIFY(form);
    form->setText(tag);
    // 确定 pressed by the keyboard, which it holds then.
    auto *sure = form->findChild<QPushButton *>(QStringLiteral("sureButton"));
    QVERIFY(sure);
    sure->setFocus(Qt::TabFocusReason);
    QTest::keyClick(sure, Qt::Key_Space);
    // Names refused by the form itself never reach the server.
    if (!sent) {
        QCOMPARE(warningText(alerts, 0), warning);
        QVERIFY(list.findChild<AddNewTagWidget *>());   // the pop-up stays open
        // The name refused has the keyboard once the warning closes.
        alerts.waitForBox(0)->closeWidget();
        QTRY_VERIFY2(qobject_cast<QLineEdit *>(QApplication::focusWidget()) && form->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(tag));
        // The warning came before any request was made.
        QVERIFY(m_server->requestsTo(QStringLiteral("app/addtag")).isEmpty());
        return;
    }
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/addtag")).size(), 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/addtag")).at(0).field("tag"), tag);
    // Closed whether the server took the tag or not.
    QTRY_VERIFY(!list.findChild<AddNewTagWidget *>());
    // The tags are read once when the record is set and once more after a tag was accepted, which
    // makes 2; after a refusal there is nothing new to read and the count stays 1.
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/gettag")).size(), status == 200 ? 2 : 1);
}


void TestFollowLists::nothingShowsNoFollowUps_data()
{
    QTest::addColumn<QJsonValue>("nothing");
    QTest::newRow("data null") << QJsonValue();
    QTest::newRow("data empty text") << QJsonValue(QString());
}

// A record without follow-ups may be answered with nothing: the entries of
// another record shown before must not stay under this one.
void TestFollowLists::nothingShowsNoFollowUps()
{
    QFETCH(QJsonValue, nothing);
    // Three entries first, so that there is something the empty reply has to clear away.
    m_server->script(QStringLiteral("app/followposts"), Reply::envelope(200, entries(3, 0)));
    HouseBookDetailFollowHistoryWidget list;
    list.show();
    list.setHouseData(idOf(12), 1, 0);
    QTRY_COMPARE(list.entries().size(), 3);
    QTRY_COMPARE(list.chips().size(), 3);
    QCOMPARE(list.findChildren<HouseFollowHistoryWidget *>().size(), 3);

    m_server->script(QStringLiteral("app/followposts"), Reply::envelope(200, nothing));
    list.setHouseData(idOf(13), 1, 0);
    // Setting a record asks for both its follow-ups and the tags, so each path has two answers by
    // now. Waiting for both keeps the checks below from running ahead of a reply.
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/followposts")), 2);
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/gettag")), 2);
    QTRY_COMPARE(list.entries().size(), 0);
    // entries() is the list's data and these are the widgets drawn for it; both have to go.
    QTRY_COMPARE(list.findChildren<HouseFollowHistoryWidget *>().size(), 0);
    // Nothing is no failure: no notice tells of one.
    for (const Tip *tip : list.window()->findChildren<Tip *>())
        QVERIFY2(!tip->isVisible(), qPrintable(tip->text()));
}

// Values that are no whole positive id: 1e20 is past the range of a 64-bit integer, about 9.2e18,
// and the undefined value marks the row whose entry has no id at all.
void TestFollowLists::entryOfNoRecordKeepsThePage_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::newRow("0") << QJsonValue(0);
    QTest::newRow("negative") << QJsonValue(-5);
    QTest::newRow("fraction") << QJsonValue(12.5);
    QTest::newRow("text with a word") << QJsonValue(QStringLiteral("12号"));
    QTest::newRow("past a JSON number") << QJsonValue(1e20);
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined);
}

// An entry whose id names no follow-up would be deleted or hidden as none:
// the page is a reply of the wrong shape, told, and what was shown stays.
void TestFollowLists::entryOfNoRecordKeepsThePage()
{
    QFETCH(QJsonValue, id);
    m_server->script(QStringLiteral("app/followposts"), Reply::envelope(200, entries(3, 0)));
    HouseBookDetailFollowHistoryWidget list;
    list.show();
    list.setHouseData(idOf(12), 1, 0);
    QTRY_COMPARE(list.entries().size(), 3);

    QJsonArray rows = entries(3, 0);
    // Just the middle entry is spoilt; its two sound neighbours show that one such id refuses the
    // whole page.
    QJsonObject odd = rows.at(1).toObject();
    odd.remove(QStringLiteral("id"));
    // The id was taken out above, so for the undefined value the entry simply stays without one.
    if (!id.isUndefined())
        odd.insert(QStringLiteral("id"), id);
    rows.replace(1, odd);
    m_server->script(QStringLiteral("app/followposts"), Reply::envelope(200, rows));
    list.setHouseData(idOf(12), 1, 0);
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/followposts")), 2);
    // The notice appears after the reply has been handled, so each try searches the window again.
    QTRY_VERIFY([&] {
        for (const Tip *tip : list.window()->findChildren<Tip *>()) {
            if (tip->isVisible() && tip->text() == replyshape::wrongShapeText())
                return true;
        }
        return false;
    }());
    QCOMPARE(list.entries().size(), 3);
    // Id 2 at index 1 is from the first page, which shows that the list was not replaced in part.
    QCOMPARE(list.entries().at(1).id, idOf(2));
}

// A recording row writes its call's follow-up through its own pop-up, an
// empty text included, and shows the text sent without a reload; a row
// without an address asks the server for it and waits while it is
// transcoded.
void TestFollowLists::recordingFollowUpSendsItsTextAndAsksForTheAddress()
{
    ScriptedAlerts alerts;
    QJsonArray rows = entries(1, 1);
    m_server->script(QStringLiteral("app/followposts"), Reply::envelope(200, rows));
    m_server->script(QStringLiteral("call/followcall"), Reply::envelope(200, QJsonValue()));
    // An empty text as the address means that the recording is not ready yet.
    m_server->script(QStringLiteral("call/getrecordfileX"), Reply::envelope(200, QString()));
    HouseBookDetailFollowHistoryWidget list;
    list.show();
    list.setHouseData(idOf(5), 1, 0);
    QTRY_COMPARE(list.findChildren<HouseBookDetailRecordingItemView *>().size(), 1);
    HouseBookDetailRecordingItemView *row = list.findChildren<HouseBookDetailRecordingItemView *>().first();
    QPushButton *follow = nullptr;
    // The button and the label are found by their texts; "c" is the content that entries() writes.
    for (QPushButton *button : row->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("+跟进"))
            follow = button;
    }
    QVERIFY(follow && follow->isVisibleTo(row));   // the author's own entry
    QLabel *content = nullptr;
    for (QLabel *label : row->findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("c"))
            content = label;
    }
    QVERIFY(content);
    follow->click();
    auto *form = row->findChild<HouseBookDetailRecordingAddFollowWidget *>();
    QVERIFY(form);
    // The form opens with the text the row already has, so sending it edits that text.
    QCOMPARE(form->findChild<QTextEdit *>()->toPlainText(), QStringLiteral("c"));
    form->findChild<QTextEdit *>()->clear();
    form->findChild<QPushButton *>()->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("call/followcall")).size(), 1);
    // An empty text is allowed here, unlike in the list's own box, and clears the call's
    // follow-up.
    QCOMPARE(m_server->requestsTo(QStringLiteral("call/followcall")).at(0).body, QByteArray("id=1&content="));
    QTRY_COMPARE(content->text(), QString());
    QTRY_VERIFY(!row->findChild<HouseBookDetailRecordingAddFollowWidget *>());
    // Still the one answer from loading: the row changed its own label and did not fetch the list
    // again.
    QCOMPARE(m_server->answerCount(QStringLiteral("app/followposts")), 1);

    // No address yet: asked for, and an empty one is still being transcoded.
    row->palyButtonClick();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("call/getrecordfileX")).size(), 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("call/getrecordfileX")).at(0).body, QByteArray("id=1"));
    QCOMPARE(warningText(alerts, 0), QStringLiteral("录音内容正在转码处理中，请稍后再进行访问！"));
    // The empty answer is not taken as an address, so the row still has none.
    QVERIFY(row->recordAddress().isEmpty());
}

// One tag well inside the chip, one at the length limit, and one that is longer than a user could
// enter.
void TestFollowLists::tagChipsShowWhatTheirRoomHolds_data()
{
    QTest::addColumn<QString>("tag");
    QTest::newRow("one character") << QStringLiteral("好");
    QTest::newRow("four characters, the most a tag takes") << QStringLiteral("近地铁房");
    QTest::newRow("a long text") << QStringLiteral("人不错&<b>%1");
}

// A chip of the follow-up forms (56 x 18) shows its tag whole where the tag
// fits inside it, and a cut tag as many characters as the chip holds: never
// one character and "…" with the room for more left empty.
void TestFollowLists::tagChipsShowWhatTheirRoomHolds()
{
    QFETCH(QString, tag);
    TagButton chip;
    // The text is set before the size, so what is shown must have been worked out again for the
    // final width.
    chip.setText(tag);
    chip.setTagSize(56, 18, false);
    chip.show();
    auto *button = chip.findChild<QPushButton *>(QStringLiteral("textBtn"));
    QVERIFY(button);
    // Measured with the button's own font, so the expected cut holds for whichever font the
    // machine has.
    const QFontMetrics metrics = button->fontMetrics();
    // The text stands clear of the round ends by a few pixels.
    const int room = button->width() - 4;
    // For a 56 px wide button the room is 52 px. elidedText keeps as many leading characters as
    // fit in it together with the "…", so a chip that cut sooner would differ.
    const QString shown = button->text();
    QVERIFY(metrics.horizontalAdvance(shown) <= room);
    // Whole where it fits, else cut to the room the chip has.
    QCOMPARE(shown, metrics.elidedText(tag, Qt::ElideRight, room));
    if (metrics.horizontalAdvance(tag) <= room)
        QCOMPARE(shown, tag);
}

QTEST_MAIN(TestFollowLists)
#include "tst_followlists.moc"
