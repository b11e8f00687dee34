/*
 * Drives the follow-up, recording, viewing and change-history widgets of the listing detail, and
 * the calls behind them, against a demo server that starts afresh for each test. init() only
 * starts the demo, so each test signs in before its first request. Widgets send their requests
 * asynchronously: a test waits for the server's answer or the widget's signal, then compares what
 * the widget shows with what m_company stores. sessionCall() reaches the server without a widget,
 * to set up data and to check the server's own refusals. A listing's lasttime marks a change: it
 * must grow after a save and stay equal after refused calls.
 */
#include "TestIds.h"
#include "DetailDemoFixture.h"
#include "TestSupport.h"
#include "DemoStandin.h"
#include "../widgets/ScriptedAlerts.h"

#include "housebook/detail/HouseBookDetailTakeLookHistoryWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "platform/MediaPlayer.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/listing/HouseBookDetailFollowHistoryWidget.h"
#include "widgets/listing/HouseBookDetailModifyHistoryWidget.h"
#include "widgets/listing/HouseBookDetailRecordingItemView.h"
#include "widgets/tags/TagButton.h"
#include "widgets/listing/TakeLookListItem.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

// The listing detail's lower pages against the demo company: what they save
// comes back on the next read and raises the listing for the next sync, a
// refusal changes nothing, and the second account meets the rights.
class TestHouseDetailPages : public QObject, public DetailDemoFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void followUpRoundTrip();
    void recordingPlaysFromTheServerAddress();
    void viewingRoundTrip();
    void revealIsLoggedWithoutTheValue();
    void secondAccountRights();
    void customerFollowUps();
    void viewingReminderMustBeReal_data();
    void viewingReminderMustBeReal();

private:
    void signIn(const QString &phone, bool manager);
    int listingOfType(int types) const;
    // The times are compared as text with >, which follows the clock only while the text runs from
    // the largest unit down in fixed widths.
    QString lastTime(int id) const { return m_company->listing(id).value(QStringLiteral("lasttime")).toString(); }

};

void TestHouseDetailPages::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // The dummy outputs let recordings play on a machine without screen or sound card. They are
    // set here, before any test makes a player.
    MediaPlayer::setDefaultArguments({"--vout=dummy", "--aout=dummy", "--quiet", "--no-stats"});
}

void TestHouseDetailPages::init()
{
    QVERIFY(startDemo(11, 120));
}

void TestHouseDetailPages::cleanup()
{
    stopDemo();
}

// QVERIFY leaves only this helper when the sign-in fails; the test is marked failed, but the
// calling function carries on with its next line.
void TestHouseDetailPages::signIn(const QString &phone, bool manager)
{
    QVERIFY(signInDemo(phone, manager));
}

// Gives the first listing whose types matches, 0 for sale and 1 for rent. A result of 0 means
// there is none, so callers check the id before they use it.
int TestHouseDetailPages::listingOfType(int types) const
{
    for (int id : m_company->listingIds()) {
        if (m_company->listing(id).value(QStringLiteral("types")).toInt() == types)
            return id;
    }
    return 0;
}

void TestHouseDetailPages::followUpRoundTrip()
{
    signIn(m_company->demoAccount().phone, true);
    const int id = listingOfType(0);
    QVERIFY(id);
    const QString before = lastTime(id);
    HouseBookDetailFollowHistoryWidget list;
    // The second argument is the follow-up's own kind: 1 for a sale listing and 2 for a rent one,
    // so one more than the listing's types.
    list.setHouseData(idOf(id), 1, 0);
    QTRY_VERIFY(!list.chips().isEmpty());
    // The growth check below is capped at 20 entries: with 20 shown the size may stay at 20, with
    // 3 shown it must reach 4.
    const int shown = list.entries().size();

    QSignalSpy added(&list, &HouseBookDetailFollowHistoryWidget::followSuccess);
    // Unescaped in a form body, & would end the field, + would turn into a blank and % would start
    // an escape. Getting the same text back shows that all of them survive the way to the server
    // and back.
    const QString text = QStringLiteral("业主说 a&b=c+d 100% #2 可谈");
    list.inputEdit()->setPlainText(text);
    list.chips().at(0)->findChild<QPushButton *>()->click();
    list.addFollow();
    QTRY_COMPARE(added.size(), 1);
    // One answer for the first load and one for the reload after the save.
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/followposts")), 2);
    // The tag chips can come before the first page of entries: shown may be
    // read before that page, so the page grows to at least one more.
    QTRY_VERIFY(list.entries().size() >= qMin(shown + 1, 20));
    QTRY_COMPARE(list.entries().at(0).content, text);
    QCOMPARE(list.entries().at(0).content, text);
    QCOMPARE(list.entries().at(0).tags, QStringList{list.chips().at(0)->text()});
    QVERIFY(list.entries().at(0).own);
    QVERIFY(lastTime(id) > before);
    // The synchronisation after it brings the follow-up to the list's 跟进 column.
    QTRY_COMPARE(HouseMessage_DataSqlTable().getHouse(RecordId::stored(id), false, false).follows, text);
}

void TestHouseDetailPages::recordingPlaysFromTheServerAddress()
{
    signIn(m_company->demoAccount().phone, true);
    // The first listing carries recordings without a stored address: the
    // row asks the server, which names its own recording without a scheme.
    HouseBookDetailFollowHistoryWidget list;
    list.setHouseData(idOf(m_company->listingIds().first()),
                      m_company->listing(m_company->listingIds().first()).value("types").toInt() ? 2 : 1, 0);
    QTRY_VERIFY(!list.findChildren<HouseBookDetailRecordingItemView *>().isEmpty());
    auto *row = list.findChildren<HouseBookDetailRecordingItemView *>().first();
    // The row's second push button starts the playback, so the test depends on the order in which
    // the row creates its buttons.
    row->findChildren<QPushButton *>().at(1)->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("call/getrecordfileX")).size(), 1);
    QTRY_VERIFY(HouseBookDetailRecordingItemView::sharedPlayer());
    MediaPlayer *player = HouseBookDetailRecordingItemView::sharedPlayer();
    // By now the request for the address has been checked, so just the playback part is skipped
    // where no player can work.
    if (!player->isValid())
        QSKIP("libVLC has no plug-ins here");
    const QString expected = m_server->rootUrl() + QStringLiteral("demo/recording.wav");
    QCOMPARE(player->location(), expected);
    // The recording may be over between two polls, so Ended counts as played too.
    QTRY_VERIFY_WITH_TIMEOUT(player->state() == MediaPlayer::Playing || player->state() == MediaPlayer::Ended, kTestWaitMs);
    // The player is shared between recording rows, so it is stopped here and not left running into
    // the next test.
    player->stop();
}

void TestHouseDetailPages::viewingRoundTrip()
{
    signIn(m_company->demoAccount().phone, true);
    const int id = listingOfType(1);
    QVERIFY(id);
    const QString before = lastTime(id);
    ChooseAddTakeCustomerWidget form;
    form.setHouseData(RecordId::of(QVariant(id)), 1);
    QTRY_VERIFY(form.customerBox()->count() >= 2);
    // Customers are asked for with the listing's own types, 1 for rent, and not with the
    // follow-up's numbering, where rent is 2.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/myclientposts")).at(0).body, QByteArray("type=1"));
    form.customerBox()->setCurrentIndex(1);
    const QString chosen = form.customerBox()->currentText();
    const QString remark = QStringLiteral("采光好 & 价格=可谈 + 50% #3");
    form.remarkEdit()->setPlainText(remark);
    form.noticeBox()->setChecked(true);
    form.noticeEdit()->setPlainText(QStringLiteral("回访&确认"));
    QSignalSpy added(&form, &ChooseAddTakeCustomerWidget::addSuccess);
    form.submitData();
    form.submitData();   // one viewing however often it is clicked
    QTRY_COMPARE(added.size(), 1);
    // Read after the success signal: the two submits in a row led to one request, so the second
    // was held back by the form.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/daikanadd")).size(), 1);
    QVERIFY(lastTime(id) > before);

    HouseBookDetailTakeLookHistoryWidget history;
    history.setHouseData(RecordId::of(QVariant(id)), 1);
    QTRY_VERIFY(!history.items().isEmpty());
    TakeLookListItem *row = history.items().first();
    QVERIFY(row->contentLabel->text().startsWith(QStringLiteral("带看了一组客户:%1(").arg(chosen)));
    QCOMPARE(row->markLabel->text(), QStringLiteral("备注：%1").arg(remark));
    QVERIFY(shownAs(row->label_notice->toolTip()).contains(QStringLiteral("回访&确认")));
    // history is not shown on screen, so isVisible() would be false for everything in it;
    // isVisibleTo(row) asks whether the row itself hides the label.
    QVERIFY(row->label_notice->isVisibleTo(row));
}

// Each refused row spoils one field and leaves the rest valid, so a refusal can be traced to that
// field. Date, hour and minute are text columns, which lets a row send an empty or wordy value.
void TestHouseDetailPages::viewingReminderMustBeReal_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("hour");
    QTest::addColumn<QString>("minute");
    QTest::addColumn<int>("recipient");   // -1: the signed-in user
    QTest::addColumn<bool>("kept");
    QTest::newRow("a real time") << "2027-01-05" << "9" << "5" << -1 << true;
    // Well formed, but February has no 30th: checking the pattern alone would let it through.
    QTest::newRow("no such day") << "2027-02-30" << "9" << "5" << -1 << false;
    QTest::newRow("no date") << "" << "9" << "5" << -1 << false;
    QTest::newRow("hour 24") << "2027-01-05" << "24" << "0" << -1 << false;
    QTest::newRow("minute 60") << "2027-01-05" << "9" << "60" << -1 << false;
    QTest::newRow("hour in words") << "2027-01-05" << "nine" << "0" << -1 << false;
    QTest::newRow("nobody to remind") << "2027-01-05" << "9" << "5" << 0 << false;
    QTest::newRow("no such colleague") << "2027-01-05" << "9" << "5" << 987654 << false;
}

// Sends the viewing without the form, so values a form might hold back reach the server's own
// check. The verdict and the number of stored viewings are compared together: a refusal must also
// leave nothing behind.
void TestHouseDetailPages::viewingReminderMustBeReal()
{
    QFETCH(QString, date);
    QFETCH(QString, hour);
    QFETCH(QString, minute);
    QFETCH(int, recipient);
    QFETCH(bool, kept);
    signIn(m_company->demoAccount().phone, true);
    const int id = listingOfType(0);
    QVERIFY(id);
    const SessionOutcome clients = sessionCall(api::app_myclientposts, FormBody().add(QStringLiteral("type"), 0));
    QVERIFY(clients.success);
    const int client = clients.data.toArray().at(0).toObject().value(QStringLiteral("id")).toInt();
    QVERIFY(client > 0);
    const int me = int(UserMessage_DataSqlTable().getUserMessage().userinfo.userid.value());
    QVERIFY(me > 0);
    // Counts the listing's viewings on one page of up to 100, so the listing must hold fewer than
    // 100 before the call for the growth to show.
    const auto viewings = [&] {
        return sessionCall(api::app_housebookdaikanposts,
                           FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("pageindex"), 1).add(QStringLiteral("pagesize"), 100))
            .data.toArray()
            .size();
    };
    const int before = viewings();
    const SessionOutcome added = sessionCall(api::app_daikanadd, FormBody()
                                                                     .add(QStringLiteral("clientid"), client)
                                                                     .add(QStringLiteral("contents"), QStringLiteral("回访"))
                                                                     .add(QStringLiteral("houseids"), id)
                                                                     .add(QStringLiteral("remark"), QString())
                                                                     .add(QStringLiteral("startdate"), date)
                                                                     .add(QStringLiteral("starthour"), hour)
                                                                     .add(QStringLiteral("startminute"), minute)
                                                                     .add(QStringLiteral("tixing"), 1)
                                                                     .add(QStringLiteral("tixinguserid"), recipient < 0 ? me : recipient));
    QCOMPARE(added.success, kept);
    QCOMPARE(viewings(), before + (kept ? 1 : 0));
}

// Makes one accepted reveal and one with itemtype 9, which is refused with 405. The newest history
// row must then be the accepted reveal: it names the action and the account and holds no contact
// data.
void TestHouseDetailPages::revealIsLoggedWithoutTheValue()
{
    signIn(m_company->demoAccount().phone, true);
    const int id = m_company->listingIds().at(3);
    QVERIFY(sessionCall(api::app_showphone, FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("itemtype"), 0))
                .success);
    QCOMPARE(sessionCall(api::app_showphone, FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("itemtype"), 9))
                 .code,
             405);
    HouseBookDetailModifyHistoryWidget history;
    history.setHouseData(RecordId::of(QVariant(id)), 0);
    QTRY_VERIFY(!history.rows().isEmpty());
    const QVariantMap newest = history.rows().first();
    QCOMPARE(newest.value(QStringLiteral("content")).toString(), QStringLiteral("查看了联系方式"));
    QCOMPARE(newest.value(QStringLiteral("name")).toString(), m_company->demoAccount().name);
}

// Two accounts act one after the other on the same listing. The manager's entry has to exist
// before the agent signs in, since the later checks use its id.
void TestHouseDetailPages::secondAccountRights()
{
    // The manager's follow-up on a listing, then the invited agent joins.
    signIn(m_company->demoAccount().phone, true);
    const int id = listingOfType(0);
    QVERIFY(sessionCall(api::app_followadd, FormBody()
                                                .add(QStringLiteral("type"), 1)
                                                .add(QStringLiteral("id"), id)
                                                .add(QStringLiteral("content"), QStringLiteral("经理的跟进"))
                                                .add(QStringLiteral("tag"), QString()))
                .success);
    const SessionOutcome managerList = sessionCall(api::app_followposts, FormBody()
                                                                             .add(QStringLiteral("type"), 1)
                                                                             .add(QStringLiteral("id"), id)
                                                                             .add(QStringLiteral("pageindex"), 1));
    // Page 1 starts with the newest entry, so index 0 is the one just added. Its id is kept for
    // the agent's delete attempt.
    const QJsonObject mine = managerList.data.toArray().at(0).toObject();
    QCOMPARE(mine.value(QStringLiteral("content")).toString(), QStringLiteral("经理的跟进"));

    signIn(m_company->invitedAccount().phone, false);
    // The agent must belong to the company first; otherwise a refusal further down would say
    // nothing about the rights of a member.
    QVERIFY(sessionCall(serverRootUrl + QStringLiteral("workcenter/joincompany"),
                        FormBody().add(QStringLiteral("companyid"), m_company->companyId()))
                .success);
    // Taken after the manager's follow-up and the joining, so that just the refused calls below
    // could move it.
    const QString before = lastTime(id);
    // Not the agent's entry to delete, no manager to hide recordings, no
    // empty follow-up, no viewing for somebody else's customer.
    QCOMPARE(sessionCall(api::app_followdel, FormBody().add(QStringLiteral("id"), mine.value("id").toInt())).code, 405);
    QCOMPARE(sessionCall(api::call_recordhidden, FormBody()
                                                     .add(QStringLiteral("type"), 1)
                                                     .add(QStringLiteral("id"), 1)
                                                     .add(QStringLiteral("state"), 1))
                 .code,
             405);
    QCOMPARE(sessionCall(api::app_followadd, FormBody()
                                                 .add(QStringLiteral("type"), 1)
                                                 .add(QStringLiteral("id"), id)
                                                 .add(QStringLiteral("content"), QString())
                                                 .add(QStringLiteral("tag"), QString()))
                 .code,
             405);
    // The session is the agent's by now. Asking for a customer list is allowed; the viewing for
    // the customer id below is what gets refused.
    const SessionOutcome managerClients = sessionCall(api::app_myclientposts, FormBody().add(QStringLiteral("type"), 0));
    QVERIFY(managerClients.success);
    QCOMPARE(sessionCall(api::app_daikanadd, FormBody()
                                                 .add(QStringLiteral("clientid"), 1)
                                                 .add(QStringLiteral("houseids"), id)
                                                 .add(QStringLiteral("remark"), QStringLiteral("x")))
                 .code,
             405);
    QCOMPARE(lastTime(id), before);

    // The agent's list still holds the manager's entry, without a delete.
    const SessionOutcome agentList = sessionCall(api::app_followposts, FormBody()
                                                                           .add(QStringLiteral("type"), 1)
                                                                           .add(QStringLiteral("id"), id)
                                                                           .add(QStringLiteral("pageindex"), 1));
    QCOMPARE(agentList.data.toArray().at(0).toObject().value(QStringLiteral("id")), mine.value(QStringLiteral("id")));
    QCOMPARE(agentList.data.toArray().at(0).toObject().value(QStringLiteral("own")).toBool(), false);

    // A recording row shows no hide button to the agent.
    HouseBookDetailRecordingItemView row;
    row.setRecordEntry(QString(), QStringLiteral("a"), QStringLiteral("t"), QStringLiteral("c"), false, false);
    // The row is not shown on screen, so isVisible() says nothing here; isHidden() tells whether
    // the button itself was hidden.
    for (QPushButton *button : row.findChildren<QPushButton *>())
        QVERIFY(button->text() != QStringLiteral("隐藏") || button->isHidden());
}

void TestHouseDetailPages::customerFollowUps()
{
    signIn(m_company->demoAccount().phone, true);
    const SessionOutcome clients = sessionCall(api::app_myclientposts, FormBody().add(QStringLiteral("type"), 0));
    QVERIFY(clients.success);
    const int customer = clients.data.toArray().at(0).toObject().value(QStringLiteral("id")).toInt();
    QVERIFY(customer > 0);
    CustomerFollowHistoryWidget list;
    list.show();
    // A customer's follow-ups pass kind 8, where a listing passes 1 or 2.
    list.setTarget(idOf(customer), 8, 0);
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("app/followposts")), 1);
    // The list also looks empty before the first answer arrives, so the zero below means something
    // only once that answer has come and been handled.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(list.entries().size(), 0);
    QSignalSpy added(&list, &HouseBookDetailFollowHistoryWidget::followSuccess);
    list.openAddPopup();
    list.findChild<QTextEdit *>(QStringLiteral("followAddText"))->setPlainText(QStringLiteral("客户 & 预算=300万 #1"));
    list.findChild<QPushButton *>(QStringLiteral("followAddSubmit"))->click();
    QTRY_COMPARE(added.size(), 1);
    QTRY_COMPARE(list.entries().size(), 1);
    QCOMPARE(list.entries().at(0).content, QStringLiteral("客户 & 预算=300万 #1"));
}

QTEST_MAIN(TestHouseDetailPages)
#include "tst_housedetailpages.moc"
