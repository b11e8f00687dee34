/*
 * Drives house book pages against a local demo server that is made to fail or is pressed twice,
 * and checks what the user sees and what the server received. Each data row gets its own demo
 * company and server, signs in, and then builds one page under a host widget. For actions, prepare
 * brings the page to the point of sending while the server still works, and the test breaks the
 * server only afterwards. For loads, the failure is scripted before the request that should meet
 * it. Server counters tell when a request was answered; widgets and recorded alerts tell how the
 * page took it.
 */
#include "TestIds.h"
#include "DemoStandin.h"
#include "DetailDemoFixture.h"
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"

#include "housebook/HouseBookHighSeperateSetWidget.h"
#include "housebook/HouseBookItemSetWidget.h"
#include "housebook/HouseBookSaleSetWidget.h"
#include "housebook/HighSeperateReportHistoryWidget.h"
#include "housebook/detail/HouseBookDescribeEvaluateWidget.h"
#include "housebook/detail/HouseBookDetailSeperateWidget.h"
#include "housebook/detail/HouseBookDetailTakeLookHistoryWidget.h"
#include "housebook/detail/HouseDetailDescribesWidget.h"
#include "housebook/detail/MySaleHouseDetailWidget.h"
#include "housebook/detail/HouseDetailFirstPageWidget.h"
#include "housebook/HouseBookHistoryWidget.h"
#include "housebook/roles/HouseSeperateOperateHistoryListWidget.h"
#include "housebook/detail/HouseDetailDescribeEditWidget.h"
#include "housebook/roles/HighSeperateReportReviewWidget.h"
#include "housebook/roles/HouseSeperateJuBaoWidget.h"
#include "housebook/roles/HouseSeperate_EditKeyMessageWidget.h"
#include "widgets/listing/HouseBookDetailRecordingItemView.h"

#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/Tip.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/lists/SortWidget.h"
#include "widgets/tags/ApplicationItemChooseView.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

#include <functional>

using standin::Reply;

namespace {

// Accepts a null box and gives an empty text, so it can build the message of a check that passed
// with no alert recorded.
QString shownText(AlertWidget *box)
{
    QLabel *label = box ? box->findChild<QLabel *>(QStringLiteral("contentLabel")) : nullptr;
    return label ? label->text() : QString();
}

// Picks the page that prepare opens. The values travel through the data tables as plain ints, so a
// new action needs a case in prepare as well as a row in a table.
enum Action {
    SplitRules,
    OptionLists,
    SaleColumns,
    RecordingFollowUp,
    Evaluation,
    KeyRecord,
    Complaint,
    ComplaintReview,
    DescriptionSave,
    ChannelPush,
    CoverPhoto,
    Assign,
    PublicPool,
    HistoryClear,
};

// ServerError still gives an HTTP answer with status 500; ServerStopped gives none, so the checks
// on the alert text differ between the two.
enum Failure { ServerError, ServerStopped };

// Lists that pages fetch by themselves when opened or handed a listing, in contrast to Action,
// which the user triggers.
enum Load { RoleRecords, Evaluations, Viewings, Channels, Complaints, RoleHistory };

} // namespace

// The house book's actions against a server that fails them: each tells the
// user, whether the server answers with an error or is gone.
class TestHouseBookFailures : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    // Runs before every data row, so scripted replies, a stopped server and request counts from
    // one row never reach the next.
    void init() { QVERIFY(startDemo(5, 40)); }
    void cleanup() { stopDemo(); }
    void failedActionsAreSaid_data();
    void failedActionsAreSaid();
    void failedLoadsAreSaidOnThePage_data();
    void failedLoadsAreSaidOnThePage();
    void failedLoadShowsNoRowsOfTheListingBefore_data();
    void failedLoadShowsNoRowsOfTheListingBefore();
    void doublePressSendsOnce_data();
    void doublePressSendsOnce();

private:
    // Opens the page of action under host with what it needs loaded, and
    // gives back what sends it.
    std::function<void()> prepare(int action, QWidget *host);
    bool download(const QList<int> &parts);
};

// Runs the event loop until the download reports its end, and returns false after kTestWaitMs
// without it. The local object has to live through the wait, as it is the sender the spy listens
// to.
bool TestHouseBookFailures::download(const QList<int> &parts)
{
    BaseSqlObject download;
    QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(parts);
    return done.wait(kTestWaitMs);
}

// An empty function means the page did not get ready, and callers must check for it before
// calling. The pages belong to host and the returned functions keep pointers into them, so a
// function may be called only while host lives. The server has to answer normally here, as several
// cases wait for data.
std::function<void()> TestHouseBookFailures::prepare(int action, QWidget *host)
{
    const int listing = m_company->listingIds().value(0);
    switch (action) {
    case SplitRules: {
        auto *page = new HouseBookHighSeperateSetWidget(host);
        auto *apply = page->findChild<QPushButton *>(QStringLiteral("pushButton_sure"));
        // click() does nothing on a disabled button, so pressing before the page enables it would
        // send no request and the test would wait in vain.
        if (!QTest::qWaitFor([apply] { return apply->isEnabled(); }, kTestWaitMs))
            return {};
        return [apply] { apply->click(); };
    }
    case OptionLists: {
        // The download comes before the page is built, and the wait below then holds until a list
        // of the page has entries to save.
        if (!download({7}))
            return {};
        auto *page = new HouseBookItemSetWidget(host);
        if (!QTest::qWaitFor([page] { return !page->viewOf(5)->getItemList().isEmpty(); }, kTestWaitMs))
            return {};
        return [page] { page->findChild<QPushButton *>(QStringLiteral("surePushButton_Item"))->click(); };
    }
    // The short-lived table object makes sure the house table exists before the parts are
    // downloaded.
    case SaleColumns: {
        { HouseMessage_DataSqlTable houses; }
        if (!download({5, 6}))
            return {};
        auto *page = new HouseBookSaleSetWidget(host);
        auto *search = page->findChild<SortWidget *>(QStringLiteral("mysale_searchSort"));
        if (!QTest::qWaitFor([search] { return !search->itemViews().isEmpty(); }, kTestWaitMs))
            return {};
        return [page] { page->findChild<QPushButton *>(QStringLiteral("surePushButton_mySale"))->click(); };
    }
    case RecordingFollowUp: {
        auto *form = new HouseBookDetailRecordingAddFollowWidget(host);
        form->setRecordContent(idOf(1), QStringLiteral("已回访"));
        return [form] { form->submitData(); };
    }
    case Evaluation: {
        auto *page = new HouseBookDescribeEvaluateWidget(host);
        page->setHouseId(idOf(m_company->wireId(listing)), true);
        // The answer count rises on the server's side, before the page has necessarily read the
        // reply. That is why settle follows, and why the text is typed only after it.
        if (!QTest::qWaitFor([this] { return m_server->answerCount(QStringLiteral("app/housepjposts")) > 0; }, kTestWaitMs))
            return {};
        if (!testwaits::settle(m_server.get()))   // the list's reply read
            return {};
        page->findChild<QTextEdit *>(QStringLiteral("textEdit"))->setPlainText(QStringLiteral("采光好"));
        return [page] { page->findChild<QPushButton *>(QStringLiteral("pushButton_send"))->click(); };
    }
    case KeyRecord: {
        auto *editor = new HouseSeperate_EditKeyMessageWidget(host);
        editor->setHouseData(RecordId::of(QVariant(listing)));
        editor->findChild<QLineEdit *>(QStringLiteral("lineEdit_keyNum"))->setText(QStringLiteral("K-12"));
        return [editor] { editor->findChild<QPushButton *>(QStringLiteral("submitButton"))->click(); };
    }
    // The complaint needs a listing, a role record id and a remark; all three are set here so that
    // the press has something to send.
    case Complaint: {
        auto *form = new HouseSeperateJuBaoWidget(host);
        form->setReportTarget(RecordId::of(QVariant(listing)), RecordId::of("1"));
        form->findChild<QTextEdit *>(QStringLiteral("textEdit_remark"))->setPlainText(QStringLiteral("照片不实"));
        return [form] { form->findChild<QPushButton *>(QStringLiteral("submitButton"))->click(); };
    }
    case ComplaintReview: {
        auto *form = new HighSeperateReportReviewWidget(idOf(1), host);
        return [form] { form->findChild<QPushButton *>(QStringLiteral("submitButton"))->click(); };
    }
    case DescriptionSave: {
        auto *editor = new HouseDetailDescribeEditWidget(0, host);
        HouseMessage_DataSqlTable::HouseMessageData house =
            HouseMessage_DataSqlTable::houseFromJson(asServed(m_company->listing(listing), *m_server));
        house.title = QStringLiteral("南北通透");
        editor->setHouseData(house);
        // The save is handed back only once the editor reports its photo list as loaded; until
        // then the page's own load is still out.
        if (!QTest::qWaitFor([editor] { return editor->photoListLoaded(); }, kTestWaitMs))
            return {};
        return [editor] { editor->submitPhoto(); };
    }
    // Both actions start from the same page and differ only in the call handed back. Neither waits
    // for the page's own loads, so those may still be running when the action is sent.
    case ChannelPush:
    case CoverPhoto: {
        auto *page = new HouseDetailDescribesWidget(host);
        page->setHouseData(HouseMessage_DataSqlTable::houseFromJson(asServed(m_company->listing(listing), *m_server)));
        if (action == ChannelPush)
            return [page] { page->pushHouse(1); };
        return [page] { page->corverPhoto(0); };
    }
    case Assign: {
        auto *window = new MySaleHouseDetailWidget(host);
        window->houseDataDeal(HouseMessage_DataSqlTable::houseFromJson(asServed(m_company->listing(listing), *m_server)));
        const standin::DemoStaff agent = m_company->staff(QStringLiteral("13800000003"));
        window->fenPeiHouse({{QStringLiteral("id"), agent.id}, {QStringLiteral("name"), agent.name},
                             {QStringLiteral("phone"), agent.phone}});
        // The box is looked up without a wait, so it must exist by the time fenPeiHouse returns.
        // The QPointer turns null if the box is deleted after the first press, which makes the
        // second press do nothing instead of touching a deleted widget.
        QPointer<AlertWidget> box = window->findChild<AlertWidget *>();
        if (!box)
            return {};
        // The confirmation's "分配" pressed twice.
        return [box] {
            if (box)
                emit box->sureClick();
        };
    }
    case PublicPool: {
        auto *page = new HouseDetailFirstPageWidget(host, 1);
        page->setHouseData(HouseMessage_DataSqlTable::houseFromJson(asServed(m_company->listing(listing), *m_server)), 0, true);
        page->changeToPublicHouse();
        // Works as in Assign: the request goes out on confirmation, not on changeToPublicHouse
        // itself, and the guarded pointer covers a box that closes between two presses.
        QPointer<AlertWidget> box = page->findChild<AlertWidget *>();
        if (!box)
            return {};
        return [box] {
            if (box)
                emit box->sureClick();
        };
    }
    case HistoryClear: {
        auto *page = new HouseBookHistoryWidget(host);
        return [page] { page->clearHistory(); };
    }
    }
    // Reached for an action without a case; the empty function then fails the caller's readiness
    // check.
    return {};
}

void TestHouseBookFailures::failedActionsAreSaid_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("failure");
    const QList<QPair<int, QString>> actions{
        {SplitRules, QStringLiteral("fd/fendanguize")},
        {OptionLists, QStringLiteral("app/sethousebookcategory")},
        {SaleColumns, QStringLiteral("app/housebookconfig")},
        {RecordingFollowUp, QStringLiteral("call/followcall")},
        {Evaluation, QStringLiteral("app/housepjadd")},
        {KeyRecord, QStringLiteral("fd/hbaddkey")},
        {Complaint, QStringLiteral("fd/Jubao")},
        {ComplaintReview, QStringLiteral("fd/jubaoshenpi")},
        {DescriptionSave, QStringLiteral("app/housebookeditdes")},
    };
    // Every action gets two rows, so nine actions make eighteen, with tags such as "fd/Jubao,
    // server error".
    for (const auto &action : actions) {
        // The enum is cast because the column was added as int, and a test data value must have
        // exactly its column's type.
        QTest::addRow("%s, server error", qPrintable(action.second)) << action.first << action.second << int(ServerError);
        QTest::addRow("%s, server stopped", qPrintable(action.second)) << action.first << action.second << int(ServerStopped);
    }
}

void TestHouseBookFailures::failedActionsAreSaid()
{
    QFETCH(int, action);
    QFETCH(QString, path);
    QFETCH(int, failure);
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    // Created before the page, so that a box raised while the page is getting ready is recorded
    // too.
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1000, 700);
    host.show();
    const std::function<void()> send = prepare(action, &host);
    QVERIFY2(send, "the page did not get ready");
    // A box left over from getting ready would be taken for the failure's own by waitForBox(0)
    // below.
    QVERIFY2(alerts.shown.isEmpty(), qPrintable(shownText(alerts.shown.value(0))));

    // The server is broken only now, because prepare needed its good replies. The 500 is limited
    // to the action's path, while stopping the server cuts off every call.
    if (failure == ServerError)
        m_server->script(path, Reply::raw(500, "down"));
    else
        m_server->stop();
    send();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY2(box, "the failure was not said");
    if (failure == ServerError) {
        // Exactly one request shows that the failed action was not repeated on its own.
        QCOMPARE(m_server->requestsTo(path).size(), 1);
        QVERIFY2(shownText(box).contains(QStringLiteral("500")), qPrintable(shownText(box)));
    } else {
        // Without an answer there is no status code to look for, so any non-empty text will do.
        QVERIFY(!shownText(box).isEmpty());
    }
    // Said once, once every call of the action has ended. A stopped stand-in
    // may keep in its log a request it never got to answer: then only the
    // program's own calls are waited for.
    QVERIFY(testwaits::settle(failure == ServerError ? m_server.get() : nullptr));
    // Counted after settling, since a second box could come from a call that ended later than the
    // first.
    QCOMPARE(alerts.shown.size(), 1);
}

// The path both receives the scripted 500 and is the one counted, so it must be the path the page
// really loads from.
void TestHouseBookFailures::failedLoadsAreSaidOnThePage_data()
{
    QTest::addColumn<int>("load");
    QTest::addColumn<QString>("path");
    QTest::newRow("role records") << int(RoleRecords) << QStringLiteral("fd/Posts");
    QTest::newRow("evaluations") << int(Evaluations) << QStringLiteral("app/housepjposts");
    QTest::newRow("viewings") << int(Viewings) << QStringLiteral("app/housebookdaikanposts");
    QTest::newRow("channels") << int(Channels) << QStringLiteral("app/gethousebooktongbu");
    QTest::newRow("complaints") << int(Complaints) << QStringLiteral("fd/jubaoposts");
    QTest::newRow("role history") << int(RoleHistory) << QStringLiteral("fd/fendanrecord");
}

// A list that could not be loaded says so on its page instead of looking
// empty, without a box to click away for every page of the window.
void TestHouseBookFailures::failedLoadsAreSaidOnThePage()
{
    QFETCH(int, load);
    QFETCH(QString, path);
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    ScriptedAlerts alerts;
    // Scripted after signing in, which needs a working server, and before any page exists, because
    // some pages send their request as soon as they are created.
    m_server->script(path, Reply::raw(500, "down"));
    QWidget host;
    host.resize(1000, 700);
    host.show();
    const int listing = m_company->listingIds().value(0);
    const HouseMessage_DataSqlTable::HouseMessageData house =
        HouseMessage_DataSqlTable::houseFromJson(asServed(m_company->listing(listing), *m_server));
    QWidget *page = nullptr;
    switch (load) {
    case RoleRecords: {
        auto *roles = new HouseBookDetailSeperateWidget(&host);
        roles->setHouseData(house, true);
        page = roles;
        break;
    }
    case Evaluations: {
        auto *evaluations = new HouseBookDescribeEvaluateWidget(&host);
        evaluations->setHouseId(idOf(m_company->wireId(listing)), true);
        page = evaluations;
        break;
    }
    case Viewings: {
        auto *viewings = new HouseBookDetailTakeLookHistoryWidget(&host);
        viewings->setHouseData(RecordId::of(QVariant(listing)), house.types);
        page = viewings;
        break;
    }
    case Channels: {
        auto *describes = new HouseDetailDescribesWidget(&host);
        describes->setHouseData(house);
        page = describes;
        break;
    }
    // This page and the next one get no separate load call: constructing them is enough to send
    // the request.
    case Complaints:
        page = new HighSeperateReportHistoryWidget(&host);
        break;
    case RoleHistory:
        page = new HouseSeperateOperateHistoryListWidget(RecordId::of(QVariant(listing)), &host);
        break;
    }
    // Fails for a load without a case above, before the null page is used.
    QVERIFY(page);
    // The server is new for this row, so one answer is the page's first load. The notice is polled
    // for separately, as the page handles the reply some time after the server has sent it.
    QTRY_COMPARE(m_server->answerCount(path), 1);
    // Only direct children count, so a notice on a list nested inside the page does not pass for
    // the page's own.
    QTRY_VERIFY(page->findChild<Tip *>(QStringLiteral("requestFailureNotice"), Qt::FindDirectChildrenOnly));
    QVERIFY2(alerts.shown.isEmpty(), qPrintable(shownText(alerts.shown.value(0))));
}

void TestHouseBookFailures::failedLoadShowsNoRowsOfTheListingBefore_data()
{
    QTest::addColumn<int>("load");
    QTest::addColumn<QString>("path");
    QTest::newRow("evaluations") << int(Evaluations) << QStringLiteral("app/housepjposts");
    QTest::newRow("role records") << int(RoleRecords) << QStringLiteral("fd/Posts");
}

// A page turned to another listing whose load fails says so and shows none
// of the listing before: its rows would pass for this listing's.
void TestHouseBookFailures::failedLoadShowsNoRowsOfTheListingBefore()
{
    QFETCH(int, load);
    QFETCH(QString, path);
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1000, 700);
    host.show();
    const int first = m_company->listingIds().value(0);
    const int second = m_company->listingIds().value(1);
    // With one listing, or the same one twice, the page would not be turned to another record and
    // the test would prove nothing.
    QVERIFY(first > 0 && second > 0 && first != second);
    auto houseOf = [this](int id) {
        return HouseMessage_DataSqlTable::houseFromJson(asServed(m_company->listing(id), *m_server));
    };
    // Counts what is drawn plus what the page holds as data. One evaluation held and drawn as one
    // item counts as 2, and the sum is 0 only when both are gone.
    std::function<int()> rowsShown;
    std::function<void(int)> show;
    if (load == Evaluations) {
        // Serves a single reply, so the first listing surely has an evaluation while the second
        // load meets the 500 scripted later. The role records branch relies on the demo company's
        // own data instead.
        m_server->scriptOnce(path, Reply::envelope(200, QJsonArray{QJsonObject{
                                                        {"id", 7}, {"username", QStringLiteral("潘军")},
                                                        {"time", "2026-12-01 10:00"}, {"content", QStringLiteral("采光好")}}}));
        auto *evaluations = new HouseBookDescribeEvaluateWidget(&host);
        rowsShown = [evaluations] { return evaluations->listView()->items().size() + evaluations->evaluations().size(); };
        show = [this, evaluations](int id) { evaluations->setHouseId(idOf(m_company->wireId(id)), true); };
    } else {
        auto *roles = new HouseBookDetailSeperateWidget(&host);
        rowsShown = [roles] {
            return roles->records().size() + roles->findChildren<QWidget *>(QStringLiteral("roleRow")).size();
        };
        show = [roles, houseOf](int id) { roles->setHouseData(houseOf(id), true); };
    }
    show(first);
    // Rows must be seen first; otherwise the zero at the end would also hold for a page that never
    // showed anything. Waiting here also keeps the 500 away from the first load.
    QTRY_VERIFY(rowsShown() > 0);
    m_server->script(path, Reply::raw(500, "down"));
    show(second);
    // One answer for the first listing and one for the second, so the failed reply has been sent
    // before the page is judged.
    QTRY_COMPARE(m_server->answerCount(path), 2);
    // The branches above keep their page in local variables of different types, so it is fetched
    // again as the host's first direct child.
    QWidget *page = host.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).value(0);
    QTRY_VERIFY(page->findChild<Tip *>(QStringLiteral("requestFailureNotice"), Qt::FindDirectChildrenOnly));
    // Polled because row widgets removed with a delayed delete are still found until the event
    // loop has run.
    QTRY_COMPARE(rowsShown(), 0);
}

// Covers the nine actions of failedActionsAreSaid and five more. The description and the cover
// photo share a path, which does not mix their counts, as each row has its own server.
void TestHouseBookFailures::doublePressSendsOnce_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("path");
    QTest::newRow("split rules") << int(SplitRules) << QStringLiteral("fd/fendanguize");
    QTest::newRow("option lists") << int(OptionLists) << QStringLiteral("app/sethousebookcategory");
    QTest::newRow("sale columns") << int(SaleColumns) << QStringLiteral("app/housebookconfig");
    QTest::newRow("recording follow-up") << int(RecordingFollowUp) << QStringLiteral("call/followcall");
    QTest::newRow("evaluation") << int(Evaluation) << QStringLiteral("app/housepjadd");
    QTest::newRow("key record") << int(KeyRecord) << QStringLiteral("fd/hbaddkey");
    QTest::newRow("complaint") << int(Complaint) << QStringLiteral("fd/Jubao");
    QTest::newRow("complaint review") << int(ComplaintReview) << QStringLiteral("fd/jubaoshenpi");
    QTest::newRow("description") << int(DescriptionSave) << QStringLiteral("app/housebookeditdes");
    QTest::newRow("channel push") << int(ChannelPush) << QStringLiteral("app/housebooktongbu");
    QTest::newRow("cover photo") << int(CoverPhoto) << QStringLiteral("app/housebookeditdes");
    QTest::newRow("assign") << int(Assign) << QStringLiteral("app/housefenpei");
    QTest::newRow("public pool") << int(PublicPool) << QStringLiteral("app/housebookzhuangongpan");
    QTest::newRow("history clearing") << int(HistoryClear) << QStringLiteral("app/clearhistory");
}

// Two quick presses of an action (a double click, or a key held down) send
// one request: the second comes while the first is out.
void TestHouseBookFailures::doublePressSendsOnce()
{
    QFETCH(int, action);
    QFETCH(QString, path);
    QVERIFY(signInDemo(m_company->demoAccount().phone, true));
    ScriptedAlerts alerts;
    QWidget host;
    host.resize(1000, 700);
    host.show();
    const std::function<void()> send = prepare(action, &host);
    QVERIFY2(send, "the page did not get ready");
    // The test runs no event loop between the two calls, so the second press comes before the
    // first reply can be handled through it.
    send();
    send();
    // The first answer alone does not rule out a second request still on its way. Settling lets
    // outstanding calls end, and only then is the number of requests received compared with one.
    QTRY_COMPARE(m_server->answerCount(path), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(path).size(), 1);
}

QTEST_MAIN(TestHouseBookFailures)
#include "tst_housebookfailures.moc"
