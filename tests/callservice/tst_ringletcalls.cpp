#include "TestIds.h"
#include "../estate/EstateFixture.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"

#include "apphost/CustomerOpeners.h"
#include "apphost/ListingForms.h"
#include "callservice/RingletCallList_Model.h"
#include "callservice/RingletIncomingCallListWidget.h"
#include "callservice/RingletStackWidget.h"
#include "callservice/RingletTableRecordItemView.h"
#include "core/ApiPaths.h"
#include "customer/CustomerForms.h"
#include "customer/SaleCustomer_AddWidget.h"
#include "core/FormBody.h"
#include "platform/MediaPlayer.h"
#include "standin/base/DemoCompany.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "standin/server/StandinServer.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/Tip.h"
#include "core/ReplyShape.h"
#include "widgets/listing/HouseBookDetailRecordingItemView.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/ListPager.h"
#include "widgets/media/FileExport.h"
#include "widgets/media/RecordingPlayback.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QtTest>

#include <memory>

using standin::Reply;

namespace {

// Gives the names alone, in the order of the form, so a test can assert that a field was not sent
// at all rather than sent empty. The order counts too: one caller compares the whole list.
QStringList fieldNames(const standin::Request &request)
{
    QStringList names;
    for (const auto &pair : request.form)
        names << pair.first;
    return names;
}

// Builds a call in the shape the server sends. The defaults stand for a recorded, unhidden call of
// somebody else, tied to no customer or listing, with an empty recodeurl so that playing it has to
// ask for the address. Id 7 gives the phone 13900000007, the id padded to four digits.
QJsonObject callRow(int id, const QJsonObject &extra = {})
{
    QJsonObject row{{"id", id},          {"phone", QStringLiteral("1390000%1").arg(id, 4, 10, QLatin1Char('0'))},
                    {"clientphone", "13900001111"}, {"jietingname", "王五"}, {"storename", "一店"},
                    {"times", "2024-05-31 10:00:00"}, {"haverecord", true}, {"recodeurl", ""},
                    {"fee", "0.30"},     {"clinetid", 0}, {"houseid", 0}, {"recordhidden", false}, {"own", false}};
    // insert replaces the value of a key that is already there, so extra wins over the defaults.
    // The phone still comes from the id argument: callRow(2, {{"id", "3000000003"}}) has the long
    // id as text but the phone 13900000002.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// The total is independent of the rows passed in, so a reply can claim 45 records and bring 20.
// The pager counts its pages from that total, not from the rows.
Reply page(int total, const QJsonArray &rows, const QString &time = QStringLiteral("1分0秒"))
{
    return Reply::envelope(200, QJsonObject{{"total", total}, {"longtime", time}, {"totalfee", "9.90"}, {"data", rows}});
}

// Finds a button by its exact text. isVisibleTo asks whether the button would show if parent did,
// so it also works before the window is on screen, and a button that exists but was hidden counts
// as missing. The result is null when nothing matches.
QPushButton *buttonIn(QWidget *parent, const QString &text)
{
    for (QPushButton *button : parent->findChildren<QPushButton *>()) {
        if (button->text() == text && button->isVisibleTo(parent))
            return button;
    }
    return nullptr;
}

// A null box or a box without the label reads as empty text, so a comparison with the expected
// message fails normally instead of dereferencing null.
QString alertText(AlertWidget *box)
{
    auto *label = box ? box->findChild<QLabel *>(QStringLiteral("contentLabel")) : nullptr;
    return label ? label->text() : QString();
}

} // namespace

class TestRingletCalls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test calls a slot ending in _data to fill the table for the slot of the same name, then
    // runs that slot once per row. init and cleanup run around each row, so rows share no server
    // state.
    void parser_data();
    void parser();
    void standinKeepsRightsAndRanges();
    void costsFollowTheViewCostRight_data();
    void costsFollowTheViewCostRight();
    void moduleOpensOnCallsPlaced();
    void filtersTravelWhole();
    void pagingFollowsThePageShown();
    void playbackSharesOnePlayer();
    void playbackPausesAndReplays();
    void downloadKeepsFilesAndTellsFailure();
    void rightsHideButtons();
    void managerHidesAfterTheQuestion();
    void callsPastAnIntAreHiddenWhole();
    void hideIsOfferedWhereTheServerTakesIt_data();
    void hideIsOfferedWhereTheServerTakesIt();
    void takeOverOpensTheFormsAndMarksTheRow();
    void listKeepsFilterAndPagerHeights_data();
    void listKeepsFilterAndPagerHeights();
    void columnsEndAtTheScrollBarOnTheFirstLoad();
    void pageSizeSettingFollowsThePageShown_data();
    void pageSizeSettingFollowsThePageShown();

private:
    RingletIncomingCallListWidget *openList(int type);
    // Declared before host, so that even plain member destruction, which runs in reverse order,
    // removes the widgets ahead of the server they talk to. cleanup keeps the same order.
    std::unique_ptr<EstateFixture> fixture;
    std::unique_ptr<QWidget> host;
};

// Runs once, ahead of any test that could create a player, so the arguments are in place for the
// first one. The dummy video and audio outputs let playback run on a machine without a display or
// sound device.
void TestRingletCalls::initTestCase()
{
    MediaPlayer::setDefaultArguments({"--vout=dummy", "--aout=dummy", "--quiet", "--no-stats"});
}

// If the server does not start, QVERIFY returns before host is made and Qt Test skips the test
// body, so no test goes on with a null host.
void TestRingletCalls::init()
{
    fixture = std::make_unique<EstateFixture>();
    QVERIFY(fixture->start());
    host = std::make_unique<QWidget>();
    host->resize(1200, 800);
}

// The widgets go first, while the server is still up. The openers and the folder chooser outlive a
// single test, and some of them capture locals of a test by reference, such as the temporary
// folder or the recorded form request. Left in place, they could be called by a later test after
// those locals are gone.
void TestRingletCalls::cleanup()
{
    host.reset();
    customerOpeners().entryForm = nullptr;
    setListingFormOpener({});
    FileExport::setFolderChooser({});
    fixture.reset();
}

// The list belongs to host and dies with it unless a test deletes it sooner. Nothing here asks for
// a load: the tests simply wait for records() to fill, so a script meant for the first page must
// be set before this call. The type is 0 for calls placed and 1 for calls answered.
RingletIncomingCallListWidget *TestRingletCalls::openList(int type)
{
    auto *list = new RingletIncomingCallListWidget(type, host.get());
    list->resize(1150, 760);
    host->show();
    return list;
}

void TestRingletCalls::parser_data()
{
    QTest::addColumn<QJsonValue>("data");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("times");
    QTest::addColumn<int>("id");
    // One expected value serves haverecord, recordhidden and own together, so a new row must make
    // all three agree on its first record.
    QTest::addColumn<bool>("flags");

    const QJsonObject one{{"id", 7}, {"times", "2024-05-31"}, {"haverecord", true}, {"recordhidden", true}, {"own", true}};
    // The 3 between the two objects is no record and is dropped, leaving 2 rows, while the total
    // stays the 25 the server named. The total is never recounted from the list.
    QTest::newRow("two records, a number skipped")
        << QJsonValue(QJsonObject{{"total", 25}, {"longtime", "5分"}, {"totalfee", "1.20"},
                                  {"data", QJsonArray{one, 3, one}}})
        << 25 << 2 << "2024-05-31" << 7 << true;
    // An id spelt as text is that id, a flag spelt 1 is set, a time sent as
    // a number is its digits; a value no reader takes reads empty.
    QTest::newRow("other spellings read as the plain")
        << QJsonValue(QJsonObject{{"total", 1}, {"data", QJsonArray{QJsonObject{{"id", "7"}, {"times", 20240531},
                                                                                 {"haverecord", 1}, {"recordhidden", "1"},
                                                                                 {"own", "true"}}}}})
        << 1 << 1 << "20240531" << 7 << true;
    // "7号" starts with a digit but is not a number as a whole, so the id reads 0 and not 7. A flag
    // of 2 is neither spelling of set, and the two flags left out read false as well.
    QTest::newRow("values no reader takes read empty")
        << QJsonValue(QJsonObject{{"total", 1}, {"data", QJsonArray{QJsonObject{{"id", "7号"}, {"times", true},
                                                                                 {"haverecord", 2}}}}})
        << 1 << 1 << "" << 0 << false;
    QTest::newRow("empty list keeps the totals")
        << QJsonValue(QJsonObject{{"total", 9}, {"data", QJsonArray{}}}) << 9 << 0 << "" << 0 << false;
    // The array holds a good record, yet without the object around it neither the record nor a
    // total is taken.
    QTest::newRow("not an object") << QJsonValue(QJsonArray{one}) << 0 << 0 << "" << 0 << false;
}

void TestRingletCalls::parser()
{
    QFETCH(QJsonValue, data);
    RingletCallList_Model model(data);
    QTEST(int(model.total), "total");
    QTEST(int(model.list.size()), "rows");
    // With an empty list there is no first record to read, so the times, id and flags columns of
    // such rows go unchecked. QTEST compares a value with the named column of the current row.
    if (!model.list.isEmpty()) {
        const RingletCallList_Model::ListItem &first = model.list.first();
        QTEST(first.times, "times");
        QTEST(int(first.id.value()), "id");
        QFETCH(bool, flags);
        QCOMPARE(first.haverecord, flags);
        QCOMPARE(first.recordhidden, flags);
        QCOMPARE(first.own, flags);
    }
    // The duration and fee texts have no column of their own; they are checked for the one row
    // that sends both.
    if (QByteArray(QTest::currentDataTag()) == "two records, a number skipped") {
        QCOMPARE(model.longtime, QStringLiteral("5分"));
        QCOMPARE(model.totalfee, QStringLiteral("1.20"));
    }
}

// Talks to the server without any widget. The order matters: signIn moves the session to the agent
// for all calls after it, so the manager's checks, including the search for a hidden call, have to
// come first.
void TestRingletCalls::standinKeepsRightsAndRanges()
{
    // The manager sees the company's calls of each kind, with totals.
    const QJsonObject placed = sessionCall(api::call_recordpost, FormBody().add("pageindex", 1).add("pagesize", 30)
                                                                     .add("type", 0)).data.toObject();
    // The total counts all matching calls, not those on the page: over 200 here, while the page
    // holds the 30 asked for.
    QVERIFY(placed.value("total").toInt() > 200);
    QCOMPARE(placed.value("data").toArray().size(), 30);
    QVERIFY(placed.value("longtime").toString().contains(QStringLiteral("分")));
    const QJsonArray rows = placed.value("data").toArray();

    // A date range of one day holds only that day's calls.
    const QString day = rows.at(5).toObject().value("times").toString().left(10);
    // Rows spell a date with dashes and the filter takes slashes. A call at 2024-05-31 10:00:00
    // gives the day 2024-05-31 and the filter 2024/05/31. Sending it as both ends also shows that
    // the end date is inclusive, since the call itself falls on that day.
    const QString slashed = QString(day).replace('-', '/');
    const QJsonObject oneDay = sessionCall(api::call_recordpost, FormBody().add("pageindex", 1).add("pagesize", 100)
                                                                     .add("type", 0).add("time1", slashed)
                                                                     .add("time2", slashed)).data.toObject();
    QVERIFY(oneDay.value("total").toInt() > 0);
    for (const QJsonValue &row : oneDay.value("data").toArray())
        QVERIFY(row.toObject().value("times").toString().startsWith(day));

    // Find a hidden call and a transcoding one among the company's calls.
    int hiddenId = 0;
    const QJsonArray all = sessionCall(api::call_recordpost, FormBody().add("pageindex", 1).add("pagesize", 100)
                                                                 .add("type", 1)).data.toObject().value("data").toArray();
    for (const QJsonValue &row : all) {
        if (row.toObject().value("recordhidden").toBool()) {
            hiddenId = row.toObject().value("id").toInt();
            break;
        }
    }
    QVERIFY(hiddenId > 0);
    // Hiding does not shut the manager out: he still gets the file. The same id is used further
    // down for the agent, who may be refused it.
    QVERIFY(sessionCall(api::call_getcompanyrecordfilex, FormBody().add("id", hiddenId)).success);

    // Every row offers "隐藏", a call too short for a recording included.
    int unrecordedId = 0;
    for (const QJsonValue &row : all) {
        if (!row.toObject().value("haverecord").toBool() && !row.toObject().value("recordhidden").toBool()) {
            unrecordedId = row.toObject().value("id").toInt();
            break;
        }
    }
    QVERIFY(unrecordedId > 0);
    // State 1 hides and state 2 shows again. The type sent is 0 although the row came from the
    // type 1 list, so this field need not match the kind of list the call is in.
    const SessionOutcome hidden = sessionCall(api::call_recordhidden, FormBody().add("type", 0).add("id", unrecordedId)
                                                                          .add("state", 1));
    QVERIFY2(hidden.success, qPrintable(hidden.message));
    bool shownHidden = false;
    for (const QJsonValue &row : sessionCall(api::call_recordpost, FormBody().add("pageindex", 1).add("pagesize", 100)
                                                                       .add("type", 1)).data.toObject().value("data").toArray()) {
        // Both conditions must hold on the same row: the call just hidden, and its flag set in a
        // newly fetched page. The success of the hide request alone would not show that the state
        // was kept.
        shownHidden = shownHidden
                      || (row.toObject().value("id").toInt() == unrecordedId && row.toObject().value("recordhidden").toBool());
    }
    QVERIFY(shownHidden);
    // Puts the call back as it was, so the agent's part below runs on the server's original data.
    QVERIFY(sessionCall(api::call_recordhidden, FormBody().add("type", 0).add("id", unrecordedId).add("state", 2)).success);

    // An agent sees at most his store's calls, may not hide, nor fetch
    // another's hidden recording.
    const QVariantMap agent = fixture->agent();
    QVERIFY(fixture->signIn(agent.value("phone").toString()));
    const QJsonObject own = sessionCall(api::call_recordpost, FormBody().add("pageindex", 1).add("pagesize", 100)
                                                                  .add("type", 1)).data.toObject();
    QVERIFY(own.value("total").toInt() < all.size() + placed.value("total").toInt());
    int ownRows = 0;
    for (const QJsonValue &row : own.value("data").toArray()) {
        ownRows += row.toObject().value("own").toBool() ? 1 : 0;
        // Each row he gets must be either his own or from his store. A colleague's call in the
        // same store is allowed, which is why own alone is not enough here.
        QVERIFY(row.toObject().value("own").toBool()
                || row.toObject().value("storename").toString() == agent.value("storename").toString());
    }
    QVERIFY(ownRows > 0);
    // Showing a hidden call again (state 2) needs the same right as hiding it. The refusal comes
    // back as a normal outcome with code 405, not as a failed connection.
    const SessionOutcome hide = sessionCall(api::call_recordhidden, FormBody().add("type", 0).add("id", hiddenId)
                                                                        .add("state", 2));
    QVERIFY(!hide.success);
    QCOMPARE(hide.code, 405);
    bool hiddenIsHis = false;
    for (const QJsonValue &row : own.value("data").toArray())
        hiddenIsHis = hiddenIsHis || row.toObject().value("id").toInt() == hiddenId;
    // If the hidden call is among the rows he was sent, it may be his own, and then he may fetch
    // it. The refusal is therefore checked only for a call that is not in his page.
    if (!hiddenIsHis)
        QCOMPARE(sessionCall(api::call_getcompanyrecordfilex, FormBody().add("id", hiddenId)).code, 405);
    QCOMPARE(sessionCall(api::call_getcompanypackage).code, 405);
}

void TestRingletCalls::costsFollowTheViewCostRight_data()
{
    // The text in this column steers the test body, which compares it literally. A new value needs
    // a branch there, and anything other than "manager" signs in as the agent.
    QTest::addColumn<QString>("who");
    QTest::addColumn<bool>("costsShown");
    QTest::newRow("manager") << "manager" << true;
    QTest::newRow("agent without 查看费用") << "agent" << false;
    QTest::newRow("agent given 查看费用") << "agent given the right" << true;
}

// Checks the costs as the server sends them, with no widget in between. For the third row the
// manager first changes the rights of the agent's job through the same requests a job edit uses:
// read the whole tree, tick one item, send the whole tree back.
void TestRingletCalls::costsFollowTheViewCostRight()
{
    QFETCH(QString, who);
    QFETCH(bool, costsShown);
    const QVariantMap agent = fixture->agent();
    QVERIFY(!agent.isEmpty());
    if (who == QLatin1String("agent given the right")) {
        // The manager ticks "查看费用" for the agent's job and saves its rights.
        int job = 0;
        // The job is found by name because the agent's data carries the job's name, while the
        // rights requests want its id. Zero stands for not found and ends the test.
        for (const QJsonValue &value : sessionCall(api::workcenter_jobposts).data.toArray()) {
            if (value.toObject().value("name").toString() == agent.value("jobname").toString())
                job = value.toObject().value("id").toInt();
        }
        QVERIFY(job > 0);
        QJsonArray rights = sessionCall(api::workcenter_jobauthInfo, FormBody().add("id", job)).data.toArray();
        bool ticked = false;
        // The JSON classes hand out copies, so a tick has to be written back at each level: the
        // item into items, items into the module, the module into rights. Leave one step out and
        // the tree is saved unchanged.
        for (int m = 0; m < rights.size(); ++m) {
            QJsonObject module = rights.at(m).toObject();
            if (module.value("id").toInt() != 14)
                continue;
            QJsonArray items = module.value("content").toArray();
            for (int i = 0; i < items.size(); ++i) {
                QJsonObject item = items.at(i).toObject();
                if (item.value("id").toInt() == 106) {
                    // The item must start unticked, otherwise the row with the right given would
                    // pass without showing that the tick changed anything.
                    QVERIFY(!item.value("selected").toBool());
                    item.insert("selected", true);
                    items.replace(i, item);
                    ticked = true;
                }
            }
            module.insert("content", items);
            rights.replace(m, module);
        }
        QVERIFY(ticked);
        const SessionOutcome saved = sessionCall(
            api::workcenter_jobedit,
            FormBody().add("id", job).add("content", QString::fromUtf8(QJsonDocument(rights).toJson(QJsonDocument::Compact))));
        QVERIFY2(saved.success, qPrintable(saved.message));
    }
    // Signing in comes after the rights are saved, since the edit needs the manager's session and
    // the agent's requests should meet the new rights.
    if (who != QLatin1String("manager"))
        QVERIFY(fixture->signIn(agent.value("phone").toString()));
    for (int type : {0, 1}) {
        const QJsonObject page = sessionCall(api::call_recordpost, FormBody().add("pageindex", 1).add("pagesize", 50)
                                                                       .add("type", type)).data.toObject();
        const QJsonArray rows = page.value("data").toArray();
        QVERIFY(!rows.isEmpty());
        // A missing key and an empty text both read as an empty string, so the server may leave a
        // cost out or send it blank. The total and the rows must agree: a fee left in even one row
        // breaks the rule.
        QCOMPARE(!page.value("totalfee").toString().isEmpty(), costsShown);
        for (const QJsonValue &row : rows)
            QCOMPARE(!row.toObject().value("fee").toString().isEmpty(), costsShown);
    }
}

// The module builds the list of calls placed at once and the list of calls answered when its tab
// is first pressed. After that it keeps both and switches between them, and a refresh reloads just
// the list on show.
void TestRingletCalls::moduleOpensOnCallsPlaced()
{
    RingletStackWidget module(host.get());
    QVERIFY(module.callList());
    QVERIFY(!module.answerList());
    QCOMPARE(module.callList()->recordType(), 0);
    QTRY_VERIFY(!module.callList()->records().isEmpty());
    // A manager has the settings and money buttons.
    for (const char *name : {"setPushButton", "pushButton_money", "pushButton_pay"})
        QVERIFY(!module.findChild<QPushButton *>(name)->isHidden());

    // Drops the opening load from the log, so the single request counted next is the one refresh
    // sent.
    fixture->server().clearLog();
    module.refresh();
    QTRY_COMPARE(fixture->server().requestsTo("call/recordpost").size(), 1);
    QCOMPARE(fixture->server().requestsTo("call/recordpost").at(0).field("type"), QStringLiteral("0"));

    module.findChild<QPushButton *>("pushButton_2")->click();
    RingletIncomingCallListWidget *answered = module.answerList();
    QVERIFY(answered);
    QCOMPARE(answered->recordType(), 1);
    module.findChild<QPushButton *>("pushButton_1")->click();
    module.findChild<QPushButton *>("pushButton_2")->click();
    // The same pointer after going away and back shows that the list is kept, with its filters and
    // page, and not built anew on each press.
    QCOMPARE(module.answerList(), answered);
    // The first load of this list has to be in before the log is cleared. A request still on its
    // way would otherwise be counted along with the refresh.
    QTRY_VERIFY(!answered->records().isEmpty());
    fixture->server().clearLog();
    module.refresh();
    QTRY_COMPARE(fixture->server().requestsTo("call/recordpost").size(), 1);
    QCOMPARE(fixture->server().requestsTo("call/recordpost").at(0).field("type"), QStringLiteral("1"));

    // An agent sees only the tabs and the refresh.
    fixture->setUser(fixture->demoPhone(), false, {});
    // A second module is built after the user was changed, so its buttons are decided under the
    // new rights; the first one was made for the manager.
    RingletStackWidget agentPage(host.get());
    for (const char *name : {"setPushButton", "pushButton_money", "pushButton_pay"})
        QVERIFY(agentPage.findChild<QPushButton *>(name)->isHidden());
    QVERIFY(!agentPage.findChild<QPushButton *>("refreshPushButton")->isHidden());
}

// Sets the filters one by one and reads what the next search really posted. It uses the server's
// own data, because the store and agent boxes need real entries to choose from.
void TestRingletCalls::filtersTravelWhole()
{
    RingletIncomingCallListWidget *list = openList(1);
    auto *store = list->findChild<QComboBox *>("comboBox_store");
    auto *staff = list->findChild<QComboBox *>("comboBox_staff");
    QTRY_VERIFY(store->count() > 1);
    QTRY_VERIFY(!list->records().isEmpty());
    // Clears the log, presses search and hands back the single request that follows. qWaitFor is
    // used since the QTRY macros leave with a bare return, which a lambda that returns a Request
    // cannot contain. A timeout gives an empty Request.
    auto search = [&]() -> standin::Request {
        fixture->server().clearLog();
        list->findChild<QPushButton *>("pushButton_search")->click();
        if (!QTest::qWaitFor([&] { return fixture->server().requestsTo("call/recordpost").size() == 1; }, kTestWaitMs))
            return standin::Request();
        return fixture->server().requestsTo("call/recordpost").at(0);
    };

    // An agent chosen under a store counts; the agent list of no store offers none.
    QCOMPARE(staff->count(), 1);
    QCOMPARE(staff->itemText(0), QStringLiteral("呼叫人"));
    store->setCurrentIndex(1);
    // setCurrentIndex from code does not send the activated signal that a user's pick does, so the
    // pick is carried out by calling the method directly.
    list->storeChooseDeal(1);
    QVERIFY(staff->count() > 1);
    list->staffChooseDeal(1);
    standin::Request r = search();
    QVERIFY(!r.field("storeid").isEmpty());
    QVERIFY(!r.field("staffid").isEmpty());
    // Index 0 means no store and empties the agent list again. Index 1 then points at no agent,
    // and neither this stale choice nor the store picked earlier may reach the request.
    list->storeChooseDeal(0);
    list->staffChooseDeal(1);
    r = search();
    QVERIFY(!fieldNames(r).contains("storeid"));
    QVERIFY(!fieldNames(r).contains("staffid"));

    // A typed number travels whole; a start date alone sends time1 only.
    list->findChild<QLineEdit *>("lineEdit_phonenum")->setText(QStringLiteral("139&type=1+%"));
    list->findChild<QPushButton *>("pushButton_startDate")->setText(QStringLiteral("2024/05/01"));
    r = search();
    QCOMPARE(r.field("phone"), QStringLiteral("139&type=1+%"));
    QCOMPARE(r.field("type"), QStringLiteral("1"));
    QCOMPARE(r.field("time1"), QStringLiteral("2024/05/01"));
    // The end button still reads "请选择", which stands for no date. That text must not be posted as
    // if it were one.
    QVERIFY(!fieldNames(r).contains("time2"));
    {
        // Dates that end before they begin find no call: said, nothing sent.
        ScriptedAlerts alerts;
        list->findChild<QPushButton *>("pushButton_endDate")->setText(QStringLiteral("2024/04/30"));
        // Waiting before the clear lets earlier requests finish, so that none lands in the emptied
        // log and is taken for one sent by the press below.
        QVERIFY(testwaits::settle(&fixture->server()));
        fixture->server().clearLog();
        list->findChild<QPushButton *>("pushButton_search")->click();
        QVERIFY(alerts.boxWith(QStringLiteral("开始时间不能晚于结束时间！")));
        // An absence needs a wait of its own: a count of 0 is true the moment it is asked for.
        // Settling gives a request sent by mistake the time to show up.
        QVERIFY(testwaits::settle(&fixture->server()));
        QCOMPARE(fixture->server().requestsTo("call/recordpost").size(), 0);
        list->findChild<QPushButton *>("pushButton_endDate")->setText(QStringLiteral("2024/05/01"));
        // Start and end are both 2024/05/01 now. Equal dates are a valid range of one day, so the
        // search goes out; the refusal above is for an end before the start.
        QCOMPARE(search().field("time2"), QStringLiteral("2024/05/01"));
        list->findChild<QPushButton *>("pushButton_endDate")->setText(QStringLiteral("请选择"));
    }

    // A reset leaves the next request, even a page turn, unfiltered.
    QTRY_VERIFY(!fixture->server().requestsTo("call/recordpost").isEmpty());
    list->clearSearchData();
    QCOMPARE(list->findChild<QPushButton *>("pushButton_startDate")->text(), QStringLiteral("请选择"));
    fixture->server().clearLog();
    // The last search may have found nothing, and then there would be no next page to turn to. A
    // total of 100 gives the pager one without asking the server.
    list->pager()->setTotal(100);
    list->pager()->nextPage();
    QTRY_COMPARE(fixture->server().requestsTo("call/recordpost").size(), 1);
    // Comparing the complete list of names shows that no filter is left over, whichever it is,
    // which separate checks for phone, store or date could miss.
    QCOMPARE(fieldNames(fixture->server().requestsTo("call/recordpost").at(0)),
             QStringList({"pageindex", "pagesize", "type"}));
}

// Follows the pager through a page size change, a failed load, two loads that overtake each other
// and an empty result. A script set with script() answers until it is replaced, while scriptOnce()
// answers a single request.
void TestRingletCalls::pagingFollowsThePageShown()
{
    QJsonArray rows;
    for (int i = 1; i <= 20; ++i)
        rows.append(callRow(i));
    fixture->server().script("call/recordpost", page(45, rows, QStringLiteral("12分3秒")));
    RingletIncomingCallListWidget *list = openList(0);
    QTRY_COMPARE(list->records().size(), 20);
    // 45 records at 20 a page make two full pages and one of 5, so 3.
    QCOMPARE(list->pager()->pageCount(), 3);
    QCOMPARE(list->totalsText(), QStringLiteral("通话时长：12分3秒 通话费：9.90"));
    QCOMPARE(list->table()->horizontalHeaderItem(0)->text(), QStringLiteral("  被叫号码"));

    // A typed page size counts the pages of the rows it brought, not of the
    // twenty shown until they come.
    QLineEdit *size = list->pager()->pageSizeEdit();
    const QString counted = list->pager()->description()->text();
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("7"));
    QCOMPARE(size->text(), QStringLiteral("7"));
    QCOMPARE(list->pager()->description()->text(), counted);
    QCOMPARE(list->pager()->pageCount(), 3);
    QJsonArray seven;
    for (int i = 1; i <= 7; ++i)
        seven.append(callRow(i));
    fixture->server().script("call/recordpost", page(45, seven));
    list->downloadList();
    QTRY_COMPARE(list->records().size(), 7);
    QCOMPARE(fixture->server().requestsTo("call/recordpost").last().field("pagesize"), QStringLiteral("7"));
    // 45 records at 7 a page need 7 pages: six of them hold 42, and the last 3 need one more. The
    // count changes now, together with the rows, and not when the size was typed.
    QCOMPARE(list->pager()->pageCount(), 7);
    QCOMPARE(list->pager()->description()->text(), QStringLiteral(" 条，共7页，共计45条，当前第 "));

    // A page that fails to load leaves the index on the page shown.
    fixture->server().script("call/recordpost", Reply::raw(500, "down"));
    list->pager()->nextPage();
    // Page 2 never arrived, so the index must read 1 again. Otherwise the pager would name a page
    // whose rows are not the seven on show, and the next turn would skip one.
    QTRY_COMPARE(list->pager()->pageIndex(), 1);
    QCOMPARE(list->records().size(), 7);

    // A slow answer to an older request never replaces a newer one.
    fixture->server().clearScripts();
    // The first request to arrive takes the one-off reply with row 901, held back 800 ms; the one
    // after it gets the standing script with row 902 at once. The newer answer therefore comes in
    // first and the older one last.
    fixture->server().scriptOnce("call/recordpost", page(45, QJsonArray{callRow(901)}).withDelay(800));
    fixture->server().script("call/recordpost", page(45, QJsonArray{callRow(902)}));
    const int asked = fixture->server().requestsTo("call/recordpost").size();
    list->pager()->setPageIndex(2);
    list->downloadList();
    // The slow answer is for page 2 once its request has arrived.
    QTRY_COMPARE(fixture->server().requestsTo("call/recordpost").size(), asked + 1);
    list->pager()->setPageIndex(3);
    list->downloadList();
    QTRY_COMPARE(list->records().size(), 1);
    // Two answers beyond the earlier count mean the slow one has gone out as well. Checked any
    // sooner, 902 would be in place simply because 901 had not arrived yet, and nothing would be
    // shown about late answers.
    QTRY_VERIFY(fixture->server().answerCount("call/recordpost") >= asked + 2);
    QVERIFY(testwaits::settle(&fixture->server()));
    QCOMPARE(list->records().first().id, RecordId::of("902"));
    QCOMPARE(list->pager()->pageIndex(), 3);

    // No records: the empty view covers the table under its header.
    fixture->server().script("call/recordpost", page(0, QJsonArray{}));
    list->refreshData();
    QTRY_VERIFY(list->records().isEmpty());
    QVERIFY(list->emptyView() && list->emptyView()->isVisible());
    // A total of 0 gives no pages at all, not one empty page.
    QCOMPARE(list->pager()->pageCount(), 0);
}

// One player serves all recordings. Several addresses point at port 1 of the local machine because
// the test needs no sound: it checks which address the player was given and which cell holds it.
void TestRingletCalls::playbackSharesOnePlayer()
{
    ScriptedAlerts alerts;
    const QString root = fixture->server().rootUrl();
    QJsonArray rows;
    for (int i = 1; i <= 20; ++i)
        rows.append(callRow(i, {{"recodeurl", i == 2 ? root + "demo/ringlet/2.wav" : QString()}}));
    rows[3] = callRow(4, {{"recodeurl", QStringLiteral("https://127.0.0.1:1/secure.wav")}});
    fixture->server().script("call/recordpost", page(20, rows));
    fixture->server().script("call/getcompanyrecordfilex", Reply::envelope(200, QStringLiteral("127.0.0.1:1/bare.wav")));
    RingletIncomingCallListWidget *list = openList(1);
    QTRY_COMPARE(list->records().size(), 20);
    // Twenty recording cells, no engine before the first play.
    QVERIFY(!RecordingPlayback::sharedPlayer());

    QVERIFY(list->recordCell(0));
    QVERIFY(list->recordCell(0)->findChild<QPushButton *>("pushButton_play"));
    auto play = [](RingletTableRecordItemView *cell) { cell->findChild<QPushButton *>("pushButton_play")->click(); };
    // An empty address is asked for, under "获取录音中...", and then plays.
    play(list->recordCell(0));
    QTRY_COMPARE(fixture->server().requestsTo("call/getcompanyrecordfilex").size(), 1);
    QCOMPARE(fixture->server().requestsTo("call/getcompanyrecordfilex").at(0).field("id"), QStringLiteral("1"));
    // The player appears on the first play, after the address has been fetched. Until then there
    // is none, however many cells are on show.
    QTRY_VERIFY(RecordingPlayback::sharedPlayer());
    MediaPlayer *player = RecordingPlayback::sharedPlayer();
    QCOMPARE(RecordingPlayback::playingRow(), list->recordCell(0));
    if (player->isValid())
        QCOMPARE(player->location(), QStringLiteral("http://127.0.0.1:1/bare.wav"));

    // https plays as it is; the second cell takes the one player over.
    play(list->recordCell(3));
    QCOMPARE(RecordingPlayback::sharedPlayer(), player);
    QCOMPARE(RecordingPlayback::playingRow(), list->recordCell(3));
    if (player->isValid())
        QCOMPARE(player->location(), QStringLiteral("https://127.0.0.1:1/secure.wav"));

    // A listing's follow-up recording takes it from the cell, and back.
    HouseBookDetailRecordingItemView follow(host.get());
    follow.setRecordData(idOf(77), QStringLiteral("https://127.0.0.1:1/follow.wav"));
    follow.palyButtonClick();
    QCOMPARE(HouseBookDetailRecordingItemView::playingRow(), &follow);
    play(list->recordCell(1));
    QCOMPARE(RecordingPlayback::playingRow(), list->recordCell(1));
    QVERIFY(!HouseBookDetailRecordingItemView::playingRow());

    // A recording still being transcoded tips and plays nothing.
    fixture->server().script("call/getcompanyrecordfilex", Reply::envelope(200, QString()));
    // A successful reply with an empty address means the file is not ready. The takeover must wait
    // until there is something to play: the recording in cell 1 keeps the player.
    play(list->recordCell(5));
    AlertWidget *tip = alerts.waitForBox();
    QVERIFY(tip);
    QCOMPARE(alertText(tip), QStringLiteral("录音内容正在转码处理中，请稍后再进行访问！"));
    QCOMPARE(RecordingPlayback::playingRow(), list->recordCell(1));

    // A call too short for a recording warns and asks nothing.
    rows[6] = callRow(7, {{"haverecord", false}});
    fixture->server().script("call/recordpost", page(20, rows));
    list->refreshData();
    // The new page also has 20 rows, so the size cannot tell when the reload is done; the changed
    // flag can. The cell is looked up afresh afterwards, because a reload may put new cells in the
    // table.
    QTRY_VERIFY(!list->records().at(6).haverecord);
    fixture->server().clearLog();
    play(list->recordCell(6));
    QCOMPARE(alertText(alerts.waitForBox(1)), QStringLiteral("当前记录通话时间过短无录音！"));
    QVERIFY(testwaits::settle(&fixture->server()));
    // This row's address is empty too, which would normally cause a request. Nothing is sent, so
    // haverecord is looked at before the address.
    QVERIFY(fixture->server().requestsTo("call/getcompanyrecordfilex").isEmpty());
}

// A single button does it all: it plays, pauses, resumes and, once the recording has run out,
// starts it over.
void TestRingletCalls::playbackPausesAndReplays()
{
    const QString root = fixture->server().rootUrl();
    fixture->server().script("call/recordpost",
                             page(1, QJsonArray{callRow(1, {{"recodeurl", root + "demo/ringlet/1.wav"}})}));
    RingletIncomingCallListWidget *list = openList(0);
    QTRY_COMPARE(list->records().size(), 1);
    RingletTableRecordItemView *cell = list->recordCell(0);
    auto *button = cell->findChild<QPushButton *>("pushButton_play");
    button->click();
    MediaPlayer *player = RecordingPlayback::sharedPlayer();
    QVERIFY(player);
    // Playing for real depends on the machine, so a missing or silent engine skips the test
    // instead of failing it.
    if (!player->isValid())
        QSKIP("libVLC has no plug-ins here");
    if (!QTest::qWaitFor([&] { return player->state() == MediaPlayer::Playing; }, kTestWaitMs))
        QSKIP("the media engine plays nothing here");
    QVERIFY(cell->isPlaying());
    button->click();
    QTRY_COMPARE(player->state(), MediaPlayer::Paused);
    button->click();
    QTRY_COMPARE(player->state(), MediaPlayer::Playing);
    // No press ends the playback; the recording has to run out by itself within the QTRY wait. A
    // longer demo file would make this line time out.
    QTRY_COMPARE(player->state(), MediaPlayer::Ended);
    // The bar goes back to the start when the recording ends, in step with the next press playing
    // from the beginning.
    QCOMPARE(cell->findChild<QProgressBar *>("progressBar")->value(), 0);
    button->click();
    QTRY_COMPARE(player->state(), MediaPlayer::Playing);
}

// Downloads into a temporary folder handed over by the folder chooser, so no dialog opens. The
// first row meets a file of the same name, the second a folder that does not exist.
void TestRingletCalls::downloadKeepsFilesAndTellsFailure()
{
    ScriptedAlerts alerts;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    FileExport::setFolderChooser([&folder](QWidget *) { return folder.path(); });
    const QString root = fixture->server().rootUrl();
    fixture->server().script("x.mp3", Reply::raw(200, "new recording", "audio/mpeg"));
    // The first address, demo/../x.mp3?sig=1, comes down to x.mp3, the path scripted above. The
    // file name is taken from its last part without the query, so neither the dots nor sig=1 end
    // up on disk.
    fixture->server().script("call/recordpost",
                             page(2, QJsonArray{callRow(1, {{"recodeurl", root + "demo/../x.mp3?sig=1"}}),
                                                callRow(2, {{"recodeurl", root + "demo/ringlet/3.wav"}})}));
    RingletIncomingCallListWidget *list = openList(0);
    QTRY_COMPARE(list->records().size(), 2);

    // A file of the same name stays as it was; the query is no part of the name.
    QFile existing(folder.filePath("x.mp3"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("the user's own file");
    existing.close();
    list->recordCell(0)->findChild<QPushButton *>("pushButton_download")->click();
    QVERIFY(alerts.waitForBox(0));
    QFile kept(folder.filePath("x.mp3"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("the user's own file"));
    QFile arrived(folder.filePath("x (2).mp3"));
    QVERIFY(arrived.open(QIODevice::ReadOnly));
    QCOMPARE(arrived.readAll(), QByteArray("new recording"));
    // Exactly two files: the user's own and "x (2).mp3". A partial or temporary file left behind
    // by the download would show up here.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 2);

    // A folder that cannot be written (gone since it was chosen) is told,
    // not reported as saved.
    FileExport::setFolderChooser([&folder](QWidget *) { return folder.filePath("gone"); });
    list->recordCell(1)->findChild<QPushButton *>("pushButton_download")->click();
    AlertWidget *failed = alerts.waitForBox(1);
    QVERIFY(failed);
    // The folder must not be created on the way. Making it silently would put the file in a place
    // the user no longer has and turn the failure into a success.
    QVERIFY(!QFileInfo::exists(folder.filePath("gone")));
    QCOMPARE(alertText(failed), QStringLiteral("录音下载失败，请检查存储位置后重试！"));
}

// Loads the same three calls, one plain, one hidden and one hidden but the caller's own, under
// three sets of rights and compares which buttons each cell shows.
void TestRingletCalls::rightsHideButtons()
{
    fixture->server().script("call/recordpost",
                             page(3, QJsonArray{callRow(1), callRow(2, {{"recordhidden", true}}),
                                                callRow(3, {{"recordhidden", true}, {"own", true}})}));
    auto shown = [](RingletTableRecordItemView *cell, const char *name) {
        return !cell->findChild<QPushButton *>(name)->isHidden();
    };
    struct Case { bool manager; QList<int> rights; bool download; bool hiddenPlays; };
    // Right 107 gives the download and nothing else. In the second case the plain call can be
    // downloaded, while the hidden call of somebody else has neither play nor download.
    // Downloading a hidden call takes both: the right to hear it and the right to download.
    const QList<Case> cases{{true, {}, true, true}, {false, {107}, true, false}, {false, {}, false, false}};
    for (const Case &c : cases) {
        fixture->setUser(fixture->demoPhone(), c.manager, c.rights);
        RingletIncomingCallListWidget *list = openList(0);
        QTRY_COMPARE(list->records().size(), 3);
        QCOMPARE(shown(list->recordCell(0), "pushButton_download"), c.download);
        QVERIFY(shown(list->recordCell(0), "pushButton_play"));
        QCOMPARE(shown(list->recordCell(1), "pushButton_play"), c.hiddenPlays);
        QCOMPARE(shown(list->recordCell(1), "pushButton_download"), c.hiddenPlays && c.download);
        // The caller's own hidden recording stays playable.
        QVERIFY(shown(list->recordCell(2), "pushButton_play"));
        // The list is removed before the user changes again, so each case works on cells built
        // under its own rights and host does not collect old lists.
        delete list;
    }
}

// Works on the server's own data and not on a script, because the reload after a hide has to show
// the changed state, which a fixed reply could not.
void TestRingletCalls::managerHidesAfterTheQuestion()
{
    ScriptedAlerts alerts;
    RingletIncomingCallListWidget *list = openList(0);
    QTRY_VERIFY(!list->records().isEmpty());
    int row = -1;
    for (int i = 0; i < list->records().size() && row < 0; ++i) {
        if (list->records().at(i).haverecord && !list->records().at(i).recordhidden)
            row = i;
    }
    QVERIFY(row >= 0);
    const RecordId id = list->records().at(row).id;
    QWidget *actions = list->table()->cellWidget(row, 6);
    QVERIFY(buttonIn(actions, "隐藏"));
    // This is the list of calls placed. The takeover test finds its customer and listing buttons
    // in the list of calls answered.
    QVERIFY(!buttonIn(actions, "添加客户本"));

    // Cancelling sends nothing; confirming hides, and the row says so after the reload.
    fixture->server().clearLog();
    buttonIn(actions, "隐藏")->click();
    AlertWidget *ask = alerts.waitForBox(0);
    QVERIFY(alertText(ask).startsWith(QStringLiteral("您确定要隐藏该录音记录吗？")));
    // Emitting the signal stands for the press on the box. The box is then closed by hand so it is
    // out of the way when the next question comes.
    emit ask->cancleClick();
    ask->closeWidget();
    QVERIFY(testwaits::settle(&fixture->server()));
    QVERIFY(fixture->server().requestsTo("call/recordhidden").isEmpty());
    buttonIn(actions, "隐藏")->click();
    ask = alerts.waitForBox(1);
    emit ask->sureClick();
    QTRY_COMPARE(fixture->server().requestsTo("call/recordhidden").size(), 1);
    // The body is compared as a whole, so the order of the fields counts as well, and any extra
    // field would make it fail.
    QCOMPARE(fixture->server().requestsTo("call/recordhidden").at(0).body,
             FormBody().add("type", 0).add("id", id).add("state", 1).toUtf8());
    QTRY_VERIFY(list->records().at(row).recordhidden);
    // The reload may have replaced the widgets in the cells, so the pointer taken before it must
    // not be used any more.
    actions = list->table()->cellWidget(row, 6);
    QVERIFY(buttonIn(actions, "已隐藏"));
    buttonIn(actions, "已隐藏")->click();
    ask = alerts.waitForBox(2);
    QVERIFY(alertText(ask).startsWith(QStringLiteral("您确定要取消隐藏该录音记录吗？")));
    emit ask->sureClick();
    QTRY_VERIFY(!list->records().at(row).recordhidden);

    // A user who is no manager is refused before any question.
    fixture->setUser(fixture->demoPhone(), false, {});
    fixture->server().clearLog();
    // The list was loaded for a manager and its button can still be pressed. The right is
    // therefore checked at the press as well, not just when the row is drawn.
    buttonIn(list->table()->cellWidget(row, 6), "隐藏")->click();
    QCOMPARE(alertText(alerts.waitForBox(3)), QStringLiteral("您没有权限修改，如需修改请联系管理员！"));
    QVERIFY(testwaits::settle(&fixture->server()));
    // Two questions to hide, one to show again and this refusal make four boxes. A fifth would
    // mean that the question was asked after all.
    QCOMPARE(alerts.shown.size(), 4);
    QVERIFY(fixture->server().requestsTo("call/recordhidden").isEmpty());
}

// A call past an int is hidden by its own id, as a number or as its text,
// and a page with a call that names no record is refused: its 隐藏 would
// hide record 0.
void TestRingletCalls::callsPastAnIntAreHiddenWhole()
{
    ScriptedAlerts alerts;
    // The largest int is 2147483647, so these ids do not fit in one. The first comes as a JSON
    // number, which a double still holds exactly, the other as text. Both must reach the hide
    // request digit for digit.
    fixture->server().script("call/recordpost",
                             page(2, QJsonArray{callRow(1, {{"id", 3000000001.0}, {"clinetid", "3000000002"}}),
                                                callRow(2, {{"id", "3000000003"}})}));
    RingletIncomingCallListWidget *list = openList(0);
    QTRY_COMPARE(list->records().size(), 2);
    QCOMPARE(list->records().at(0).clinetid, RecordId::of("3000000002"));
    for (int row = 0; row < 2; ++row) {
        fixture->server().clearLog();
        buttonIn(list->table()->cellWidget(row, 6), "隐藏")->click();
        // Each pass raises one question, so the number of the box equals the row.
        emit alerts.waitForBox(row)->sureClick();
        QTRY_COMPARE(fixture->server().requestsTo("call/recordhidden").size(), 1);
        QCOMPARE(fixture->server().requestsTo("call/recordhidden").at(0).field("id"),
                 QString::fromLatin1(row == 0 ? "3000000001" : "3000000003"));
    }

    // Zero, a negative number, a fraction and null are four ways of naming no record. The whole
    // page is turned down for one such row, and the two calls from before stay on show.
    for (const QJsonValue &none : {QJsonValue(0), QJsonValue(-5), QJsonValue(12.5), QJsonValue(QJsonValue::Null)}) {
        const auto toldWrongShape = [list] {
            const QList<Tip *> tips = list->window()->findChildren<Tip *>();
            return std::any_of(tips.cbegin(), tips.cend(),
                               [](const Tip *tip) { return tip->text() == replyshape::wrongShapeText(); });
        };
        // Tips from earlier passes carry the same text. They are removed first, so the one found
        // after the reload must belong to this reply.
        qDeleteAll(list->window()->findChildren<Tip *>());
        fixture->server().script("call/recordpost", page(1, QJsonArray{callRow(1, {{"id", none}})}));
        list->refreshData();
        QTRY_VERIFY(toldWrongShape());
        QCOMPARE(list->records().size(), 2);   // what was shown stays
    }
}

void TestRingletCalls::hideIsOfferedWhereTheServerTakesIt_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<int>("type");
    // An empty job keeps the session the fixture starts with, labelled 总经理 in the row name. Three
    // jobs and two lists make six rows.
    for (const char *job : {"", "店长", "置业顾问"})
        for (int type : {0, 1})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(*job ? QString::fromUtf8(job) : QStringLiteral("总经理"))
                                         .arg(type ? QStringLiteral("answered") : QStringLiteral("placed"))))
                << QString::fromUtf8(job) << type;
}

// Every row of the lists as each member meets them: 隐藏 (or 已隐藏) is a
// live button exactly where the server takes the press from him, and a
// record he may not change says so without being pressable.
void TestRingletCalls::hideIsOfferedWhereTheServerTakesIt()
{
    QFETCH(QString, job);
    QFETCH(int, type);
    if (!job.isEmpty())
        QVERIFY(fixture->signInAsMember(job));
    RingletIncomingCallListWidget *list = openList(type);
    QTRY_VERIFY(!list->records().isEmpty());
    for (int row = 0; row < list->records().size(); ++row) {
        // A copy, so the state the row was shown with is still at hand for the undo at the end of
        // the pass.
        const RingletCallList_Model::ListItem record = list->records().at(row);
        QWidget *actions = nullptr;
        // Looks for the cell by its button text instead of a fixed column, so a row without such a
        // cell ends with null and counts as not offered.
        for (int c = 0; c < list->table()->columnCount() && !actions; ++c)
            if (QWidget *cell = list->table()->cellWidget(row, c))
                if (buttonIn(cell, "隐藏") || buttonIn(cell, "已隐藏"))
                    actions = cell;
        QPushButton *hide = actions ? buttonIn(actions, record.recordhidden ? "已隐藏" : "隐藏") : nullptr;
        const bool offered = hide && hide->isEnabled();
        if (hide && !offered)
            QCOMPARE(hide->toolTip(), QStringLiteral("您没有权限修改，如需修改请联系管理员！"));
        // The request is sent for every row, whatever the list offers, and goes around the widget.
        // Success must equal offered in both directions: a live button the server refuses fails,
        // and so does a missing one the server would have accepted.
        const SessionOutcome sent = sessionCall(api::call_recordhidden, FormBody()
                                                                            .add("type", 0)
                                                                            .add("id", record.id)
                                                                            .add("state", record.recordhidden ? 2 : 1));
        QVERIFY2(sent.success == offered,
                 qPrintable(QStringLiteral("record %1: offered %2, server %3 (%4)")
                                .arg(record.id.toString()).arg(offered).arg(sent.success).arg(sent.message)));
        // Undoes the change with the opposite state: a visible call was sent 1 and now gets 2, a
        // hidden one the reverse. Later rows then meet the server as it was when the list loaded.
        if (sent.success)
            QVERIFY(sessionCall(api::call_recordhidden, FormBody()
                                                            .add("type", 0)
                                                            .add("id", record.id)
                                                            .add("state", record.recordhidden ? 1 : 2))
                        .success);
    }
}

// Goes from an untouched answered call through the customer and listing forms to the marks in its
// row, and ends with the refusal for a user without the right.
void TestRingletCalls::takeOverOpensTheFormsAndMarksTheRow()
{
    ScriptedAlerts alerts;
    registerCustomerForms();
    ListingFormRequest asked;
    // Records what the list asks for and opens no form; the null result stands for that. The local
    // asked is captured by reference, so the opener must not outlive this test, which cleanup sees
    // to.
    setListingFormOpener([&](QWidget *, const ListingFormRequest &request, std::function<void(RecordId)>) -> QWidget * {
        asked = request;
        return nullptr;
    });
    RingletIncomingCallListWidget *list = openList(1);
    QTRY_VERIFY(!list->records().isEmpty());
    int row = -1;
    for (int i = 0; i < list->records().size() && row < 0; ++i) {
        // The buttons to add apply to a call tied to neither a customer nor a listing, so such a
        // row is needed to begin with.
        if (!list->records().at(i).clinetid.isValid() && !list->records().at(i).houseid.isValid())
            row = i;
    }
    QVERIFY(row >= 0);
    const RingletCallList_Model::ListItem call = list->records().at(row);

    // Each kind opens the customer book's own form under its title, tied to
    // the call; 新房客户 last, its form stays open for the save below.
    const QList<std::tuple<int, QString, QString>> kinds{{1, "添加二手房客户", "1"},
                                                         {2, "添加出租客户", "2"},
                                                         {3, "添加新房客户", "3"}};
    QPointer<SaleCustomer_AddWidget> form;
    QPointer<CommonAddWidget> popup;
    for (const auto &[type, title, posted] : kinds) {
        if (popup)
            popup->closeWidget();
        // The old form may be deleted after closeWidget has returned. The QPointer turns null when
        // it is really gone; opening the next one earlier could leave two forms and break the
        // count of one below.
        QTRY_VERIFY(!form);
        list->addCustomerType(type, call);
        const QList<SaleCustomer_AddWidget *> forms = list->findChildren<SaleCustomer_AddWidget *>();
        QCOMPARE(forms.size(), 1);
        form = forms.first();
        popup = list->findChild<CommonAddWidget *>();
        QVERIFY(popup);
        QCOMPARE(popup->findChild<QLabel *>("titleLabel")->text(), title);
        QCOMPARE(popup->size(), QSize(805, 640));
        const QMap<QString, QString> fields = form->requestFields(false);
        QCOMPARE(fields.value("type"), posted);
        QCOMPARE(fields.value("sourcetype"), QStringLiteral("18"));
        QCOMPARE(fields.value("sourceid"), call.id.toString());
        QCOMPARE(form->phone_lineEdit->text(), call.clientphone);
    }
    // 租房房源: the rent form with the caller's number as the one contact.
    list->addHouseType(2, call);
    QVERIFY(asked.rent);
    QCOMPARE(asked.sourceModule, 18);
    QCOMPARE(asked.sourceId, call.id);
    // The contacts travel inside the record as JSON text, not as an array, so they have to be
    // parsed once more.
    const QJsonArray contacts = QJsonDocument::fromJson(asked.record.value("contacts").toString().toUtf8()).array();
    QCOMPARE(contacts.size(), 1);
    QCOMPARE(contacts.at(0).toObject().value("phone").toString(), call.clientphone);
    QCOMPARE(contacts.at(0).toObject().value("level").toString(), QStringLiteral("先生"));

    // The customer saved with source 18 marks the call; the reload shows it.
    const SessionOutcome added = sessionCall(
        api::app_ClientBookAdd, FormBody().add("clientinfo", "[{\"name\":\"张三\",\"phone\":\"13900001111\"}]")
                                 .add("type", 3).add("ntype", 0).add("sourcetype", 18).add("sourceid", call.id));
    QVERIFY2(added.success, qPrintable(added.message));
    // The customer was saved by a direct request, and the form's addSuccess is emitted by hand
    // next. Clearing the log in between leaves the list's own reload as the one request counted.
    fixture->server().clearLog();
    emit form->addSuccess();
    QTRY_VERIFY(!form);
    QTRY_COMPARE(fixture->server().requestsTo("call/recordpost").size(), 1);
    QCOMPARE(alertText(alerts.waitForBox()), QStringLiteral("添加客户成功！"));
    QTRY_VERIFY(list->records().at(row).clinetid.isValid());
    QVERIFY(buttonIn(list->table()->cellWidget(row, 6), "已添加客户本"));
    // A listing saved from the same call marks it too.
    const SessionOutcome listed = sessionCall(api::fd_hbInfoadd, FormBody().add("types", 1).add("sourcetype", 18)
                                                                    .add("sourceid", call.id));
    QVERIFY2(listed.success, qPrintable(listed.message));
    // No form was opened for the listing, so no signal tells the list about it, and the reload is
    // asked for here.
    list->downloadList();
    QTRY_VERIFY(list->records().at(row).houseid.isValid());
    QVERIFY(buttonIn(list->table()->cellWidget(row, 6), "已添加房源本"));
    // With three buttons the column still shows "已隐藏"/"隐藏" whole: the
    // buttons keep their width and the last one ends inside the table.
    QWidget *actions = list->table()->cellWidget(row, 6);
    QPushButton *hide = buttonIn(actions, "隐藏") ? buttonIn(actions, "隐藏") : buttonIn(actions, "已隐藏");
    QVERIFY(hide);
    // The longer texts "已添加客户本" and "已添加房源本" make the cell wider, so the column has to grow with
    // it before the buttons are measured.
    QTRY_VERIFY(list->table()->columnWidth(6) >= actions->minimumSizeHint().width());
    // The cell lays its buttons out once the column has its width.
    const auto buttonsWhole = [actions] {
        for (QPushButton *button : actions->findChildren<QPushButton *>()) {
            if (button->width() < button->sizeHint().width())
                return false;
        }
        return true;
    };
    QTRY_VERIFY(buttonsWhole());
    const QWidget *viewport = list->table()->viewport();
    // The point at x = width lies just past the button's last pixel. Mapped into the viewport it
    // may equal the viewport's width, which means the button ends flush with the table's edge and
    // is still whole.
    QVERIFY(hide->mapTo(viewport, QPoint(hide->width(), 0)).x() <= viewport->width());
    // The button stays live after the call is marked, but now it just explains. Opening the form
    // again could add the same customer twice.
    buttonIn(list->table()->cellWidget(row, 6), "已添加客户本")->click();
    QCOMPARE(alertText(alerts.waitForBox(1)), QStringLiteral("该客户已经添加客户本，无需再添加了！"));

    // Without item 16 an agent is refused after picking the kind.
    fixture->setUser(fixture->demoPhone(), false, {});
    list->addCustomerType(1, call);
    QCOMPARE(alertText(alerts.waitForBox(2)), QStringLiteral("您当前职位不支持录入新客源权限！"));
    QVERIFY(!list->findChild<SaleCustomer_AddWidget *>());
}


void TestRingletCalls::listKeepsFilterAndPagerHeights_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("its own size") << QSize(1142, 800);
    QTest::newRow("tall") << QSize(1142, 1400);
    QTest::newRow("low") << QSize(1142, 400);
}

void TestRingletCalls::listKeepsFilterAndPagerHeights()
{
    // Only the table takes the height: the filter row stays 60 high at the
    // top, the pager 40 to 60 high 10 px above the bottom, 10 px under the table.
    QFETCH(QSize, size);
    // Stands alone without host, so the list is a window of its own and takes exactly the size of
    // the row. Positions are read after it is exposed, once the layout has run.
    RingletIncomingCallListWidget list(1);
    list.resize(size);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    auto *filters = list.findChild<QWidget *>("widget_2");
    QCOMPARE(filters->geometry(), QRect(10, 0, size.width() - 20, 60));
    auto *pager = list.findChild<QWidget *>("pageWidget");
    QVERIFY(pager->height() >= 40 && pager->height() <= 60);
    // QRect::bottom() is the last pixel inside, hence the + 1. For a height of 800 the pager ends
    // at 790; if it is 50 high it starts at 740, and the table above must end at 730.
    QCOMPARE(pager->geometry().bottom() + 1, size.height() - 10);
    auto *table = list.findChild<QWidget *>("tableWidget");
    QCOMPARE(table->y(), 60);
    QCOMPARE(table->geometry().bottom() + 1 + 10, pager->y());
}

// A first page too long for a low window brings the vertical scroll bar:
// the columns end at it, so the last button ("隐藏") is never under it.
void TestRingletCalls::columnsEndAtTheScrollBarOnTheFirstLoad()
{
    QJsonArray rows;
    for (int i = 1; i <= 20; ++i)
        rows.append(callRow(i));
    fixture->server().script("call/recordpost", page(45, rows, QStringLiteral("12分3秒")));
    RingletIncomingCallListWidget *list = openList(0);
    // Done before the event loop runs again, so the first page arrives in a window already too low
    // for its 20 rows.
    list->resize(1150, 420);
    QTRY_COMPARE(list->records().size(), 20);
    HoverTableWidget *table = list->table();
    QTRY_VERIFY(table->verticalScrollBar()->isVisible());
    const auto columnsWidth = [table] {
        int sum = 0;
        for (int c = 0; c < table->columnCount(); ++c)
            sum += table->columnWidth(c);
        return sum;
    };
    // The viewport is what remains beside the scroll bar. The sum must match it exactly: more
    // would push the last column under the bar, less would leave a gap.
    QTRY_COMPARE(columnsWidth(), table->viewport()->width());
}

// The page size is the setting the other paged lists read: once a page of
// the size asked for is on show, the setting holds that size, also when the
// last keystroke typed a size the field refuses.
void TestRingletCalls::pageSizeSettingFollowsThePageShown_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("shown");
    QTest::newRow("a size taken") << QStringLiteral("7") << 7;
    // The keys arrive one at a time. 3 is taken, then 31 is refused, so the size in force stays 3
    // and it is 3 that must be requested, shown and stored. 40 goes the same way and leaves 4.
    QTest::newRow("31 passes through 3") << QStringLiteral("31") << 3;
    QTest::newRow("40 passes through 4") << QStringLiteral("40") << 4;
}

void TestRingletCalls::pageSizeSettingFollowsThePageShown()
{
    QFETCH(QString, typed);
    QFETCH(int, shown);
    RingletIncomingCallListWidget *list = openList(0);
    QTRY_VERIFY(!list->records().isEmpty());
    QLineEdit *size = list->pager()->pageSizeEdit();
    size->selectAll();
    QTest::keyClicks(size, typed);
    fixture->server().clearLog();
    list->refreshData();
    // Waits for the answer and not just the request, because the setting may change only once the
    // page is there.
    QTRY_COMPARE(fixture->server().answerCount("call/recordpost"), 1);
    QCOMPARE(fixture->server().requestsTo("call/recordpost").at(0).field("pagesize"), QString::number(shown));
    QTRY_COMPARE(list->pager()->pageSizeEdit()->text(), QString::number(shown));
    // Reads the setting back through a table object of its own with an empty cache, so no size
    // remembered there can answer in place of the stored one.
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    QCOMPARE(set.getPageSize(cache), shown);
}

// Creates the application object that widgets need and runs the slots in the order they are
// declared. The include after it is required because a class with Q_OBJECT is declared in this
// .cpp and not in a header.
QTEST_MAIN(TestRingletCalls)
#include "tst_ringletcalls.moc"
