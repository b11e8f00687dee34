#include "../estate/EstateFixture.h"
#include "DemoStandin.h"
#include "WindowClicks.h"
#include "../widgets/ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/ConfigStore.h"
#include "core/FormBody.h"
#include "core/RequestUi.h"
#include "personal/notices/GongGaoDetailWidget.h"
#include "personal/outings/AddGoOutWidget.h"
#include "personal/outings/GoOutListItemView.h"
#include "personal/outings/GoOutListWidget.h"
#include "personal/outings/GoOutStackWidget.h"
#include "personal/outings/NotPassGoOutWidget.h"
#include "personal/outings/OutingOpeners.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/Tip.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"
#include "widgets/pickers/DayWorkChoosePeopleItemView.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/keyboard/FocusMark.h"
#include "widgets/keyboard/KeyboardKeeper.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QCheckBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// 外出登记 opened over home as the home's button opens it on page, and the
// widget of kind T in the pop-up it opened.
template<typename T>
T *openedOver(QWidget *home, int page)
{
    outings::openOutings(home, page);
    // Hidden top-level windows are passed over, so a pop-up that was closed but not yet deleted is
    // not taken for the new one. The first visible window that holds a T wins, which is why tests
    // close their pop-up when they are done.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible()) {
            if (T *found = top->findChild<T *>())
                return found;
        }
    }
    // Nothing of kind T is open; callers check for null before they use the result.
    return nullptr;
}

QVariantMap person(int id, const QString &name)
{
    return {{"id", id}, {"name", name}};
}

// Reads the first page of outings as whoever is signed in. The tests below use type 0 for outings
// still waiting and type 1 for decided ones. Data that is not an array turns into an empty one, so
// a refused call looks like an empty list, and callers must check that they found what they looked
// for.
QJsonArray outingsOf(int type, const QByteArray &extra = QByteArray())
{
    QByteArray body = FormBody().add("type", type).add("pageindex", 1);
    if (!extra.isEmpty())
        body += "&" + extra;
    return sessionCall(api::workcenter_waichuposts, body).data.toArray();
}

// Looks through the whole subtree, so a button nested in a page of a host is found from the host
// too. The name has to match the object name set in the widget.
QPushButton *button(QWidget *in, const char *name)
{
    return in->findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once for a row of it, with init before each
// run.
class TestOutings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void hostBuildsPagesOnFirstShowing();
    void registrationChecks();
    void registrationBodyAndRememberedPeople();
    void approverPickerLeavesTheWriterOut();
    void runningOutingIsEnded();
    void rowsFollowTheirState_data();
    void rowsFollowTheirState();
    void approverPassesAndRejects();
    void doubleClickOnApprovalApprovesOne_data();
    void doubleClickOnApprovalApprovesOne();
    void approvedOutingLeavesTheKeyboardInItsPlace_data();
    void approvedOutingLeavesTheKeyboardInItsPlace();
    void clickedTabShowsWhereTheKeyboardIs();
    void deleteAsksAndTheServerDecides();
    void serverKeepsItsRules();
    void filtersAndSupersededPages();
    void filterNamesShowAsTyped();
    void refusedLoadIsToldOnce_data();
    void refusedLoadIsToldOnce();

private:
    QString phoneOf(int staffId);
    // Made in initTestCase and not in a constructor, so that a server that does not start is
    // reported as a failed check.
    std::unique_ptr<EstateFixture> m_fixture;
};

void TestOutings::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    // A failure here makes Qt Test skip the test functions, so none of them has to check that the
    // fixture is running.
    QVERIFY(m_fixture->start());
}

void TestOutings::cleanupTestCase()
{
    m_fixture.reset();
}

void TestOutings::init()
{
    // Needed before each test because some of them sign in as another member of staff and may stop
    // at a failed check before signing back in.
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    // Cleared after the sign-in, so the requests a test counts are its own. Scripts go too:
    // several tests leave a scripted answer in place, and it would otherwise answer the next
    // test's requests.
    m_fixture->server().clearLog();
    m_fixture->server().clearScripts();
}

QString TestOutings::phoneOf(int staffId)
{
    for (const QJsonValue &member : sessionCall(QStringLiteral("%1workcenter/stafflist").arg(serverRootUrl)).data.toArray()) {
        if (member.toObject().value("id").toInt() == staffId)
            return member.toObject().value("phone").toString();
    }
    return QString();
}

void TestOutings::hostBuildsPagesOnFirstShowing()
{
    // Start page 0 falls back to the registration, which is page 1. The two lists stay null until
    // their tab is shown, so opening the host does not load lists nobody looks at.
    GoOutStackWidget first(0);
    QCOMPARE(first.currentPage(), 1);
    QVERIFY(first.registration());
    QVERIFY(!first.pendingList() && !first.approvedList());
    // The current tab is known by the highlight colour in its style sheet.
    QVERIFY(button(&first, "btn_1")->styleSheet().contains("rgb(12, 145, 235)"));

    // The host has three pages, so 4 matches none: no page is built and no tab is highlighted.
    GoOutStackWidget none(4);
    QCOMPARE(none.stack()->count(), 0);
    for (const char *tab : {"btn_1", "btn_2", "btn_3"})
        QVERIFY(!button(&none, tab)->styleSheet().contains("rgb(12, 145, 235)"));

    GoOutStackWidget manager(2);
    QVERIFY(manager.pendingList() && !manager.registration());
    // The pointer is kept across a trip to the third tab and back: the same object must return, or
    // a list would lose its filter and page when the user changes tabs. The stack then holds two
    // pages, since the registration tab was not shown here.
    GoOutListWidget *pending = manager.pendingList();
    button(&manager, "btn_3")->click();
    button(&manager, "btn_2")->click();
    QCOMPARE(manager.pendingList(), pending);
    QCOMPARE(manager.stack()->count(), 2);
    QSignalSpy closed(&manager, &GoOutStackWidget::closeWidget);
    button(&manager, "closeBtn")->click();
    QCOMPARE(closed.count(), 1);
}

void TestOutings::registrationChecks()
{
    writeConfig(userKey + "_goout_review", QStringLiteral("{\"id\":1}"));   // no array: nobody
    writeConfig(userKey + "_goout_copy", QString());
    AddGoOutWidget page;
    // Neither stored value yields a person, one being an object and the other empty, so both
    // buttons fall back to their prompt.
    QCOMPARE(button(&page, "pushButton_shenPiPeople")->text(), QStringLiteral("请选择"));
    QCOMPARE(button(&page, "pushButton_chaoSongPeople")->text(), QStringLiteral("请选择"));
    // The parts of a time are not padded, so it must be compared as a time and not as text. Here
    // the start 10:0 is later than the end 9:59, yet as text "10:0" sorts before "9:59" because
    // '1' comes before '9', and the pair would pass.
    page.setTimeText(1, "2024-6-1 10:0");
    page.setTimeText(2, "2024-6-1 9:59");
    {
        ScriptedAlerts alerts;
        button(&page, "submitButton")->click();
        QVERIFY(alerts.boxWith(QStringLiteral("请选择审批人！")));
    }
    page.setApprovers({person(m_fixture->company().demoAccount().staffId, "审批人")});
    {
        // Saved by Space on 提交: the warning closed, the keyboard is on the
        // end time, the one to mend.
        page.show();
        // Focus can be asked about with hasFocus only while the window is active, so the test
        // waits for that before it sends a key.
        QVERIFY(QTest::qWaitForWindowActive(&page));
        ScriptedAlerts alerts;
        button(&page, "submitButton")->setFocus();
        // A real key press rather than click(), because the point is where the focus goes after
        // the box closes. Left alone it would tend to return to the button that had it.
        QTest::keyClick(button(&page, "submitButton"), Qt::Key_Space);
        AlertWidget *box = alerts.boxWith(QStringLiteral("开始时间不能晚于结束时间！"));
        QVERIFY(box);
        box->closeWidget();
        QTRY_VERIFY(button(&page, "pushButton_endDate")->hasFocus());
    }
    // Both attempts above were stopped in the page itself, before a request was made.
    QCOMPARE(m_fixture->server().requestsTo("workcenter/waichuadd").size(), 0);
    // Equal times pass.
    page.setTimeText(2, "2024-6-1 10:0");
    // The spy is set up before the click so that it cannot miss the signal.
    QSignalSpy added(&page, &AddGoOutWidget::addSuccess);
    button(&page, "submitButton")->click();
    QVERIFY(added.wait(kTestWaitMs));
}

// The writer never approves his own outing nor is sent its copy: both
// pickers leave him out, and offer the others.
void TestOutings::approverPickerLeavesTheWriterOut()
{
    const QString me = m_fixture->company().demoAccount().name;
    // Opens the picker behind the named button, collects the names on its check boxes, and closes
    // it again. No picker, or one that stays empty until the wait runs out, gives an empty list,
    // which the size checks below turn into a failure.
    const auto offeredBy = [](const char *buttonName, AddGoOutWidget &page) {
        button(&page, buttonName)->click();
        DayWorkChooseSendPeopleWidget *picker = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *found = window->findChild<DayWorkChooseSendPeopleWidget *>())
                picker = window->isVisible() ? found : picker;
        }
        QStringList names;
        if (!picker)
            return names;
        // The groups of staff appear some time after the picker opens, so reading the boxes at
        // once would find none.
        QTest::qWaitFor([picker] { return !picker->findChildren<DayWorkChoosePeopleItemView *>().isEmpty(); }, kTestWaitMs);
        for (DayWorkChoosePeopleItemView *group : picker->findChildren<DayWorkChoosePeopleItemView *>()) {
            for (QCheckBox *box : group->staffBoxes())
                names << box->text();
        }
        if (auto *popup = qobject_cast<CommonAddWidget *>(picker->window()))
            popup->closeWidget();
        // Deletes the closed picker now instead of at some later turn of the event loop, so the
        // second call does not meet the first call's picker.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return names;
    };
    AddGoOutWidget page;
    page.show();
    const QStringList approvers = offeredBy("pushButton_shenPiPeople", page);
    // Checked before the name: an empty list does not contain the writer either and would pass the
    // next check without proving anything.
    QVERIFY(approvers.size() > 2);
    QVERIFY2(!approvers.contains(me), qPrintable(approvers.join(',')));
    const QStringList copies = offeredBy("pushButton_chaoSongPeople", page);
    QVERIFY(copies.size() > 2);
    QVERIFY2(!copies.contains(me), qPrintable(copies.join(',')));
}

void TestOutings::registrationBodyAndRememberedPeople()
{
    const int me = m_fixture->company().demoAccount().staffId;
    const QJsonArray staff = sessionCall(QStringLiteral("%1workcenter/stafflist").arg(serverRootUrl)).data.toArray();
    // The copies are taken from places 1 to 3 of this list, so it must be long enough; at() does
    // not check its index in a release build.
    QVERIFY(staff.size() > 4);
    QList<QVariantMap> copies;
    for (int i = 1; i <= 3; ++i)
        copies << staff.at(i).toObject().toVariantMap();
    AddGoOutWidget page;
    page.setApprovers({person(me, "陈总")});
    page.setCopies(copies);
    QCOMPARE(button(&page, "pushButton_chaoSongPeople")->text(),
             QStringList({copies.at(0).value("name").toString(), copies.at(1).value("name").toString(),
                          copies.at(2).value("name").toString()})
                 .join(','));
    // The item at index 4 is the reason expected as 贷款 in the request below, so the order of the
    // items in the form matters here.
    page.findChild<CustomComboBox *>("comboBox")->setCurrentIndex(4);
    // Holds the characters that break a careless form body: a bare "&" would start a new field,
    // "+" would be read as a space, and "%" as the start of an escape. The "%1" would be replaced
    // if the text passed through QString::arg as a pattern. The same text must reach the server
    // and come back.
    const QString remark = QStringLiteral("首付 30% & 公积金=50万 + 商贷 %1 \"待定\"");
    page.findChild<QTextEdit *>("textEdit")->setPlainText(remark);
    page.setTimeText(1, "2024-6-1 9:30");
    page.setTimeText(2, "2024-6-1 11:5");
    QSignalSpy added(&page, &AddGoOutWidget::addSuccess);
    button(&page, "submitButton")->click();
    // The second click comes straight after the first, with no wait for the answer between them.
    // The page must hold it back, or the outing would be filed twice; the log below must show one
    // request.
    button(&page, "submitButton")->click();
    QVERIFY(added.wait(kTestWaitMs));
    const QList<standin::Request> sent = m_fixture->server().requestsTo("workcenter/waichuadd");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().field("shenpi"), QString::number(me));
    QStringList ids;
    for (const QVariantMap &copy : copies)
        ids << QString::number(copy.value("id").toInt());
    QCOMPARE(sent.first().field("chaosong"), ids.join(','));
    QCOMPARE(sent.first().field("shiyou"), QStringLiteral("贷款"));
    QCOMPARE(sent.first().field("remark"), remark);
    // The times travel just as they were set, without padding: five past eleven goes out as
    // "11:5".
    QCOMPARE(sent.first().field("starttime"), QStringLiteral("2024-6-1 9:30"));
    QCOMPARE(sent.first().field("endtime"), QStringLiteral("2024-6-1 11:5"));

    // The stored outing comes back as typed, and the people are remembered.
    bool found = false;
    // The outing is recognised by its remark. Since the demo account was named as approver, the
    // same record must also come back with shenpiren true for this account, so both facts are
    // checked by one flag.
    for (const QJsonValue &outing : outingsOf(0)) {
        if (outing.toObject().value("remark").toString() == remark)
            found = outing.toObject().value("shenpiren").toBool();
    }
    QVERIFY(found);
    // A second page stands for the next time the registration is opened: it must start with the
    // people chosen on the first one, without being told them.
    AddGoOutWidget again;
    QCOMPARE(again.approvers().size(), 1);
    QCOMPARE(button(&again, "pushButton_shenPiPeople")->text(), QStringLiteral("陈总"));
    QCOMPARE(again.copies().size(), 3);
    // A name with "&" shows as typed, never as a keyboard shortcut.
    again.setApprovers({person(me, "A&B")});
    // In a push button's text a single "&" underlines the next letter and makes it a shortcut, so
    // a literal one has to be doubled. The property therefore reads "A&&B" while the user sees
    // "A&B".
    QCOMPARE(button(&again, "pushButton_shenPiPeople")->text(), QStringLiteral("A&&B"));
}

void TestOutings::runningOutingIsEnded()
{
    // The demo manager's own outing runs now.
    AddGoOutWidget page;
    // The page asks for the running outing on its own, so the test waits for the answer before it
    // reads the id.
    QTRY_VERIFY(!page.currentOuting().isEmpty());
    const int running = page.currentOuting().value("id").toInt();
    auto *panel = page.findChild<QWidget *>("widget_currentGoOut");
    QVERIFY(!panel->isHidden());
    QVERIFY(page.findChild<QLabel *>("label_nodata")->isHidden());
    QCOMPARE(page.findChild<QLabel *>("label_down")->text(), QStringLiteral("跟进万达广场商铺的租约续签"));
    {
        ScriptedAlerts alerts;
        button(&page, "pushButton_end")->click();
        AlertWidget *box = alerts.boxWith(QStringLiteral("您确定要结束当前外出吗？"));
        QVERIFY(box);
        box->closeWidget();
    }
    // Closing the box without sureClick counts as no. A request sent by mistake might still be on
    // its way, so the server is left to settle before the count of zero means anything.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(m_fixture->server().requestsTo("workcenter/waichuover").size(), 0);
    ScriptedAlerts alerts;
    button(&page, "pushButton_end")->click();
    AlertWidget *box = alerts.boxWith(QStringLiteral("您确定要结束当前外出吗？"));
    QVERIFY(box);
    // Emitting the signal stands for pressing the confirm button in the box.
    emit box->sureClick();
    QVERIFY(alerts.boxWith(QStringLiteral("结束外出成功！")));
    QCOMPARE(m_fixture->server().requestsTo("workcenter/waichuover").first().field("id"), QString::number(running));
    // The running outing is asked for again: the next one that runs, or none.
    QTRY_COMPARE(m_fixture->server().requestsTo("workcenter/mywaichu").size(), 2);
    // Two requests are expected: the one made when the page opened and the one after the ending.
    // If no other outing runs, the map is empty and its id reads as 0, which also differs from the
    // id that was ended.
    QTRY_VERIFY(page.currentOuting().value("id").toInt() != running || panel->isHidden());
    // An outing that has been ended cannot be ended a second time, even when the request comes
    // without the page.
    QVERIFY(!sessionCall(api::workcenter_waichuover, FormBody().add("id", running)).success);
}

void TestOutings::rowsFollowTheirState_data()
{
    // The decision, state, picks the buttons, and progress picks the time label. In state 0 the
    // approver gets an enabled 审批 and the second button, anyone else a disabled 待审批. State 2 turns
    // the left button into 删除. For progress, 0 reads 正在进行, while 1 and 2 both read 已结束.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("approver");
    QTest::addColumn<int>("progress");
    QTest::addColumn<QString>("left");
    QTest::addColumn<bool>("leftEnabled");
    QTest::addColumn<bool>("rightShown");
    QTest::addColumn<QString>("time");
    QTest::newRow("waiting, approver") << 0 << true << 0 << "审批" << true << true << "正在进行";
    QTest::newRow("waiting, someone else") << 0 << false << 2 << "待审批" << false << false << "已结束";
    QTest::newRow("passed") << 1 << true << 0 << "审批通过" << false << false << "正在进行";
    QTest::newRow("rejected") << 2 << false << 2 << "删除" << true << false << "已结束";
    QTest::newRow("unknown state") << 3 << false << 1 << "审批" << true << true << "已结束";
}

void TestOutings::rowsFollowTheirState()
{
    QFETCH(int, state);
    QFETCH(bool, approver);
    QFETCH(int, progress);
    GoOutListItemView row;
    // The status text says 已结束 in all the data rows while some of them expect 正在进行, so the label
    // has to follow the number in waichusataut. The name and time carry markup that must show as
    // text: the name's label is plain text, and the time is escaped inside a rich text label.
    row.setData({{"id", 7}, {"user", QVariantMap{{"name", "<b>王</b>"}, {"headerphoto", ""}}},
                 {"wtime", "6月1日 <i>9:30</i>"}, {"shiyou", "看房"}, {"remark", "r"}, {"waichusataut", progress},
                 {"status", "已结束"}, {"shenpistatus", state}, {"shenpiren", approver},
                 {"reasons", state == 2 ? "理由 & =" : ""}});
    QTEST(button(&row, "pushButton_left")->text(), "left");
    QTEST(button(&row, "pushButton_left")->isEnabled(), "leftEnabled");
    // isHidden and not isVisible, because the row itself is never shown: in a window that is not
    // shown isVisible is false for the buttons whatever the row decided, while isHidden tells
    // whether the row hid them.
    QTEST(!button(&row, "pushButton_right")->isHidden(), "rightShown");
    QTEST(row.findChild<QLabel *>("label_time")->text(), "time");
    QCOMPARE(row.findChild<QWidget *>("widget_nopass")->isHidden(), state != 2);
    QCOMPARE(row.findChild<QLabel *>("label_name")->textFormat(), Qt::PlainText);
    QVERIFY(row.findChild<QLabel *>("label_up")->text().contains("&lt;i&gt;9:30&lt;/i&gt;"));

    QSignalSpy passed(&row, &GoOutListItemView::passGoOut);
    QSignalSpy rejected(&row, &GoOutListItemView::noPassGoOut);
    QSignalSpy deleted(&row, &GoOutListItemView::deleteGoOut);
    ScriptedAlerts alerts;
    // click() does nothing on a disabled button, so 待审批 and 审批通过 must leave the three counts at
    // zero. The second button is clicked only where it is offered, since click() would work on a
    // hidden one.
    button(&row, "pushButton_left")->click();
    if (!button(&row, "pushButton_right")->isHidden())
        button(&row, "pushButton_right")->click();
    if (!approver && state == 3)
        QVERIFY(alerts.boxWith(QStringLiteral("您不是该外出记录的审批人，无法审批！")));
    // Both decisions are signalled only for the approver of a waiting outing. For deletion the row
    // just signals: no box was answered here, so the question to the user belongs to the list that
    // listens.
    QCOMPARE(passed.count(), approver && state == 0 ? 1 : 0);
    QCOMPARE(rejected.count(), approver && state == 0 ? 1 : 0);
    QCOMPARE(deleted.count(), state == 2 ? 1 : 0);
}

void TestOutings::approverPassesAndRejects()
{
    GoOutListWidget list(0);
    list.show();
    QTRY_VERIFY(list.rows().size() >= 2);
    // The waiting list also shows outings that someone else has to decide. Two of the account's
    // own are needed, one to pass and one to reject.
    RecordIds mine;
    for (const QVariantMap &row : list.rows()) {
        if (row.value("shenpiren").toBool())
            mine << RecordId::of(row.value("id"));
    }
    QVERIFY(mine.size() >= 2);
    QTRY_COMPARE(list.rowWidgets().size(), list.rows().size());

    m_fixture->server().clearLog();
    // Passing needs no form and goes out at once with status 1. The rejection below goes through
    // the form, which adds the reason and sends status 2.
    list.pass(mine.at(0));
    QTRY_COMPARE(m_fixture->server().requestsTo("workcenter/waichushenpi").size(), 1);
    QCOMPARE(m_fixture->server().requestsTo("workcenter/waichushenpi").first().field("status"), QStringLiteral("1"));
    // The pass reloads the list.
    QTRY_VERIFY(!m_fixture->server().requestsTo("workcenter/waichuposts").isEmpty());

    NotPassGoOutWidget form(mine.at(1));
    // Characters outside the basic plane count one each, in the form and on the server.
    const QString reason = QStringLiteral("时间冲突 & 请改期 = 下周 + 10%") + QString::fromUcs4(U"\U00020BB7").repeated(150);
    // The reason has 21 ordinary characters and 150 that take two UTF-16 units each: 171
    // characters, but 321 by QString::size(). A length limit that counted units would see almost
    // twice the real length and could refuse or cut the text.
    form.findChild<QTextEdit *>("textEdit")->setPlainText(reason);
    QSignalSpy rejected(&form, &NotPassGoOutWidget::noPassSuccess);
    button(&form, "submitButton")->click();
    QVERIFY(rejected.wait(kTestWaitMs));
    // The refusal is the decision on that outing, whatever else was decided.
    standin::Request sent;
    for (const standin::Request &request : m_fixture->server().requestsTo("workcenter/waichushenpi")) {
        if (request.field("id") == mine.at(1).toString())
            sent = request;
    }
    QCOMPARE(sent.field("reasons"), reason);
    QCOMPARE(sent.field("status"), QStringLiteral("2"));

    // Keyed by id, so the order of the list does not matter. An outing that is missing gives an
    // empty object, whose status reads as 0 and matches neither 1 nor 2, so it fails the checks
    // instead of slipping through.
    QMap<RecordId, QJsonObject> decided;
    for (const QJsonValue &outing : outingsOf(1))
        decided.insert(RecordId::of(outing.toObject().value("id")), outing.toObject());
    QCOMPARE(decided.value(mine.at(0)).value("shenpistatus").toInt(), 1);
    QCOMPARE(decided.value(mine.at(1)).value("shenpistatus").toInt(), 2);
    QCOMPARE(decided.value(mine.at(1)).value("reasons").toString(), reason);
    // Decided once, an outing is not decided again.
    QVERIFY(!sessionCall(api::workcenter_waichushenpi, FormBody().add("id", mine.at(0)).add("status", 2)).success);
}

void TestOutings::doubleClickOnApprovalApprovesOne_data()
{
    QTest::addColumn<bool>("whileReloading");
    QTest::addColumn<bool>("filterReloads");
    // The hour keeps the data rows apart, since outings left waiting by one row are still there
    // for the next. The first row files 10:00 to 12:00, the second 14:00 to 16:00, the third 18:00
    // to 20:00, so the new ones are on top again. Hour plus two must stay below 24.
    QTest::addColumn<int>("hour");
    // The second click after the list is made anew (the outing below has
    // moved under the pointer), while the list the first click's write
    // reloads is still out, and while a filter's load has taken that
    // reload's place.
    QTest::newRow("after the reload") << false << false << 10;
    QTest::newRow("during the reload") << true << false << 14;
    QTest::newRow("during a filter's load in its place") << true << true << 18;
}

// A double click on 审批 approves the outing clicked, and no other; a press
// on another outing's 审批 while the list reloads sends nothing.
void TestOutings::doubleClickOnApprovalApprovesOne()
{
    QFETCH(bool, whileReloading);
    QFETCH(bool, filterReloads);
    QFETCH(int, hour);
    const int me = m_fixture->company().demoAccount().staffId;
    // Three outings waiting for me, after every other: the top rows.
    for (int i = 0; i < 3; ++i) {
        const QString start = QStringLiteral("2099-1-1 %1:%2").arg(hour + i).arg(0);
        const QString end = QStringLiteral("2099-1-1 %1:%2").arg(hour + i).arg(30);
        QVERIFY(sessionCall(api::workcenter_waichuadd, FormBody()
                                                           .add("shenpi", me)
                                                           .add("chaosong", "")
                                                           .add("shiyou", "看房")
                                                           .add("remark", "双击审批")
                                                           .add("starttime", start)
                                                           .add("endtime", end))
                    .success);
    }
    GoOutListWidget list(0);
    list.resize(800, 600);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_VERIFY(list.rows().size() >= 3 && list.rowWidgets().size() == list.rows().size());
    // Both helpers look up the rows anew at each call. A reload replaces the rows and their
    // widgets, so a button or an index kept from before it could belong to another outing or be
    // gone.
    const auto idAt = [&list](int row) { return RecordId::of(list.rows().at(row).value("id")); };
    const auto approveAt = [&list](int row) {
        return list.rowWidgets().at(row)->findChild<QPushButton *>("pushButton_left");
    };
    // The ids are noted before the first click, because afterwards the same positions hold other
    // outings. With hour 10 the top row is the 12:00 outing, then 11:00, then 10:00.
    const RecordId clicked = idAt(0);
    const RecordId below = idAt(1);
    const RecordId third = idAt(2);
    QTRY_VERIFY(approveAt(0)->isVisible() && approveAt(1)->isVisible());
    standin::StandinServer &server = m_fixture->server();
    // The stores' answer reloads the list once more: it is in before the clicks.
    QVERIFY(testwaits::settle(&server));
    server.clearLog();

    // With the answers held, the reload that follows the approval stays open and the old rows
    // remain on the screen for the second click.
    if (whileReloading)
        server.holdAnswers("workcenter/waichuposts");
    // The function runs between the two clicks and brings the list into the state named by the
    // data row. It first waits until the approval is answered, so the second click cannot be held
    // back merely because the first request is still out.
    windowclicks::doubleClick(approveAt(0), [&] {
        QTRY_COMPARE(server.answerCount("workcenter/waichushenpi"), 1);
        if (whileReloading)
            QTRY_COMPARE(server.requestsTo("workcenter/waichuposts").size(), 1);
        if (filterReloads) {
            list.staffChooseDeal(0);
            QTRY_COMPARE(server.requestsTo("workcenter/waichuposts").size(), 2);
        }
        // Here the reload is complete and the outing that was second now lies under the pointer,
        // with its own enabled button. The second click lands on it and must not approve it.
        if (!whileReloading)
            QTRY_VERIFY(!list.rows().isEmpty() && idAt(0) == below && approveAt(0)->isVisible());
    });
    if (whileReloading) {
        // A press of its own on the next outing's 审批, still shown.
        windowclicks::click(approveAt(1));
        server.releaseAnswers("workcenter/waichuposts");
    }
    QTRY_VERIFY(!list.rows().isEmpty() && idAt(0) == below);
    QVERIFY(testwaits::settle(&server));
    const QList<standin::Request> writes = server.requestsTo("workcenter/waichushenpi");
    // One write in all: neither the second click nor, in the reloading rows, the press on the next
    // outing got through.
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first().field("id"), clicked.toString());

    // In the stand-in's records: that outing approved, the next two waiting.
    RecordIds waiting;
    for (const QJsonValue &outing : outingsOf(0))
        waiting << RecordId::of(outing.toObject().value("id"));
    QVERIFY(!waiting.contains(clicked));
    QVERIFY(waiting.contains(below));
    QVERIFY(waiting.contains(third));
    // Stays 0 if the clicked outing is not among the decided ones, so a missing record fails like
    // a wrong status.
    int approved = 0;
    for (const QJsonValue &outing : outingsOf(1)) {
        if (RecordId::of(outing.toObject().value("id")) == clicked)
            approved = outing.toObject().value("shenpistatus").toInt();
    }
    QCOMPARE(approved, 1);
}

void TestOutings::approvedOutingLeavesTheKeyboardInItsPlace_data()
{
    // The waiting outings before and after the approval, by id; "*" marks one
    // waiting for someone else (待审批, which takes no press).
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("expected"); // the row whose 审批 has the keyboard; -1: the staff filter
    const QStringList three{"71", "72", "73"};
    // The expected row is the pressed one's index in the new list, corrected where needed.
    // Pressing index 2 of three leaves two rows, so it falls back to 1. Pressing 71 before "72*"
    // puts a row without an enabled button at index 0, so the focus moves on to 73 at index 1.
    QTest::newRow("the first: the outing below it") << three << 0 << QStringList{"72", "73"} << 0;
    QTest::newRow("one between: the outing below it") << three << 1 << QStringList{"71", "73"} << 1;
    QTest::newRow("the last: the one now last") << three << 2 << QStringList{"71", "72"} << 1;
    QTest::newRow("in its place one waiting for another: the next of mine")
        << QStringList{"71", "72*", "73"} << 0 << QStringList{"72*", "73"} << 1;
    QTest::newRow("the only one: the filter above the list") << QStringList{"71"} << 0 << QStringList{} << -1;
    QTest::newRow("the only one of mine: the filter above the list")
        << QStringList{"71", "72*"} << 0 << QStringList{"72*"} << -1;
}

// 审批 takes the outing out of the waiting list, which is loaded anew: the
// keyboard goes to the outing now in its place (else the next that takes a
// press, else the stop before the list), never to nothing, where the next
// Tab would start the window over.
void TestOutings::approvedOutingLeavesTheKeyboardInItsPlace()
{
    QFETCH(QStringList, before);
    QFETCH(int, pressed);
    QFETCH(QStringList, after);
    QFETCH(int, expected);
    installKeyboardKeeper();
    standin::StandinServer &server = m_fixture->server();
    // Builds a list answer from ids. The star is read first and then removed, since toInt() on
    // "72*" would give 0. Without it shenpiren is true and the row gets a button that can be
    // pressed.
    const auto outings = [](const QStringList &rows) {
        QJsonArray list;
        for (QString id : rows) {
            const bool mine = !id.endsWith(QLatin1Char('*'));
            id.remove(QLatin1Char('*'));
            list << QJsonObject{{"id", id.toInt()}, {"user", QJsonObject{{"name", QStringLiteral("员工%1").arg(id)}}},
                                {"wtime", "6月1日 9:30"}, {"shiyou", "看房"}, {"remark", ""}, {"waichusataut", 0},
                                {"status", "正在进行"}, {"shenpistatus", 0}, {"shenpiren", mine}};
        }
        return standin::Reply::envelope(200, list);
    };
    // The list may be loaded more than once while it opens, so this answer stays in place until it
    // is replaced below. The approval is scripted too and decides nothing in the records, which is
    // why the list after it has to be scripted as well.
    server.script("workcenter/waichuposts", outings(before));
    server.script("workcenter/waichushenpi", standin::Reply::envelope(200));
    // As the manager's home opens it: 未审批 in the pop-up over the home.
    QWidget home;
    home.resize(1000, 700);
    home.show();
    QVERIFY(QTest::qWaitForWindowActive(&home));
    GoOutListWidget *list = openedOver<GoOutListWidget>(&home, 2);
    QVERIFY(list);
    QVERIFY(QTest::qWaitForWindowActive(list->window()));
    QTRY_COMPARE(list->rowWidgets().size(), before.size());
    QVERIFY(testwaits::settle(&server));
    // Rows replaced by a repeated load are deleted here, before a button is picked, so that the
    // button's later disappearance can only come from the approval.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A guarded pointer turns null when the button is deleted. The test waits for that further
    // down as the sign that the old rows are gone; a check of the focus before then could look at
    // the list as it was.
    QPointer<QPushButton> approve = button(list->rowWidgets().at(pressed), "pushButton_left");
    QTRY_VERIFY(approve->isVisible());
    approve->setFocus(Qt::TabFocusReason);
    server.clearLog();
    // Set before the key press, so that the reload the approval starts already finds the shorter
    // list.
    server.script("workcenter/waichuposts", outings(after));
    QTest::keyClick(approve, Qt::Key_Space);
    QTRY_COMPARE(server.requestsTo("workcenter/waichushenpi").size(), 1);
    QCOMPARE(server.requestsTo("workcenter/waichushenpi").first().field("id"), before.at(pressed));
    QTRY_VERIFY(approve.isNull());
    QTRY_COMPARE(list->rowWidgets().size(), after.size());
    // The cast gives both branches the common type QWidget; the combo box and the push button are
    // otherwise unrelated pointer types.
    QWidget *target = expected < 0 ? static_cast<QWidget *>(list->findChild<CustomComboBox *>("comboBox_people"))
                                   : button(list->rowWidgets().at(expected), "pushButton_left");
    QVERIFY(target);
    QTRY_COMPARE(QApplication::focusWidget(), target);
    list->window()->close();
}

// A click on a page tab of 外出登记 shows the page with the keyboard on a
// control of it that shows it has it, as the page that had it hands it on;
// never on the tab clicked, unframed, where what is typed goes nowhere.
void TestOutings::clickedTabShowsWhereTheKeyboardIs()
{
    installKeyboardKeeper();
    installFocusMark();
    QWidget home;
    home.resize(1000, 700);
    home.show();
    QVERIFY(QTest::qWaitForWindowActive(&home));
    GoOutStackWidget *stack = openedOver<GoOutStackWidget>(&home, 2);
    QVERIFY(stack);
    QVERIFY(QTest::qWaitForWindowActive(stack->window()));
    QVERIFY(testwaits::settle(&m_fixture->server()));
    // The host opens on the second page, and this order changes the page at each click: 2 to 1, 1
    // to 3, 3 to 2. The last step returns to a page that was already built.
    for (const char *tab : {"btn_1", "btn_3", "btn_2"}) {
        QWidget *before = QApplication::focusWidget();
        // The page being left must have the keyboard first; otherwise there would be nothing for
        // it to hand on, and the click would be tested from the wrong start.
        QVERIFY(before && stack->stack()->currentWidget()->isAncestorOf(before));
        QTest::mouseClick(button(stack, tab), Qt::LeftButton);
        QVERIFY(testwaits::settle(&m_fixture->server()));
        // The focus must be inside the visible current page and on a control that Tab can reach.
        // An editable text field shows it by its cursor; anything else, a read-only text included,
        // needs the focus mark drawn on it.
        const auto shows = [stack] {
            QWidget *now = QApplication::focusWidget();
            QWidget *page = stack->stack()->currentWidget();
            if (!now || !page->isVisible() || !page->isAncestorOf(now) || !(now->focusPolicy() & Qt::TabFocus))
                return false;
            auto *text = qobject_cast<QTextEdit *>(now);
            return (text && !text->isReadOnly()) || qobject_cast<QLineEdit *>(now) || focusMarkOn(now);
        };
        QTRY_VERIFY2(shows(), qPrintable(QStringLiteral("after %1 the keyboard is on %2")
                                             .arg(QLatin1String(tab),
                                                  QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                                              : QStringLiteral("nothing"))));
    }
    stack->window()->close();
}

void TestOutings::deleteAsksAndTheServerDecides()
{
    // A rejected outing of an agent, seen by its filer and by the manager.
    int rejected = 0, filer = 0;
    for (const QJsonValue &outing : outingsOf(1)) {
        if (outing.toObject().value("shenpistatus").toInt() == 2 && rejected == 0)
            rejected = outing.toObject().value("id").toInt();
    }
    QVERIFY(rejected > 0);
    const QJsonArray staff = sessionCall(QStringLiteral("%1workcenter/stafflist").arg(serverRootUrl)).data.toArray();
    const int me = m_fixture->company().demoAccount().staffId;
    for (const QJsonValue &member : staff) {
        const int id = member.toObject().value("id").toInt();
        if (id != me && filer == 0)
            filer = id;
    }
    // Someone who neither filed it nor manages is refused.
    QString stranger;
    for (const QJsonValue &member : staff) {
        const QJsonObject object = member.toObject();
        if (stranger.isEmpty() && object.value("jobname").toString() == QStringLiteral("置业顾问")
            && object.value("id").toInt() > filer + 3)
            stranger = object.value("phone").toString();
    }
    QVERIFY(!stranger.isEmpty());
    QVERIFY(m_fixture->signIn(stranger));
    QVERIFY(!sessionCall(api::workcenter_waichudelete, FormBody().add("id", rejected)).success);
    // Back to the manager before the list is made, because the list loads as whoever is signed in.
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));

    m_fixture->server().clearLog();
    GoOutListWidget list(1);
    list.show();
    // Showing and the store tree's arrival each ask for the list.
    QTRY_COMPARE(m_fixture->server().requestsTo("workcenter/waichuposts").size(), 2);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    // Two loads have built rows by now. Those of the first are deleted here, so the search below
    // does not pick a row that is about to vanish.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QPointer<GoOutListItemView> row;
    for (QWidget *widget : list.rowWidgets()) {
        auto *candidate = qobject_cast<GoOutListItemView *>(widget);
        if (candidate && button(candidate, "pushButton_left")->text() == QStringLiteral("删除"))
            row = candidate;
    }
    QVERIFY(row);
    m_fixture->server().clearLog();
    {
        ScriptedAlerts alerts;
        button(row, "pushButton_left")->click();
        AlertWidget *box = alerts.boxWith(QStringLiteral("您确定要删除该外出记录吗？"));
        QVERIFY(box);
        box->closeWidget();
    }
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(m_fixture->server().requestsTo("workcenter/waichudelete").size(), 0);
    ScriptedAlerts alerts;
    button(row, "pushButton_left")->click();
    AlertWidget *box = alerts.boxWith(QStringLiteral("您确定要删除该外出记录吗？"));
    QVERIFY(box);
    emit box->sureClick();
    // The list is asked for again after the deletion has gone out, so once this request is seen
    // the deletion can be counted without waiting.
    QTRY_COMPARE(m_fixture->server().requestsTo("workcenter/waichuposts").size(), 1);
    QCOMPARE(m_fixture->server().requestsTo("workcenter/waichudelete").size(), 1);
}

void TestOutings::serverKeepsItsRules()
{
    const int me = m_fixture->company().demoAccount().staffId;
    // Calls the server directly, past the checks the registration page makes, so a refusal here is
    // the server's own.
    auto add = [](const QString &approver, const QString &start, const QString &end) {
        return sessionCall(api::workcenter_waichuadd, FormBody()
                                                          .add("shenpi", approver)
                                                          .add("chaosong", "")
                                                          .add("shiyou", "看房")
                                                          .add("remark", "x")
                                                          .add("starttime", start)
                                                          .add("endtime", end));
    };
    // Three refusals: no approver, an end before its start, and an approver id that is a proper
    // number but is not accepted. The second pair again sorts the other way round as text, "10:0"
    // before "9:0".
    QVERIFY(!add("", "2024-6-1 9:0", "2024-6-1 10:0").success);
    QVERIFY(!add(QString::number(me), "2024-6-1 10:0", "2024-6-1 9:0").success);
    QVERIFY(!add("999999", "2024-6-1 9:0", "2024-6-1 10:0").success);
    const SessionOutcome filed = add(QString::number(me), "2024-6-1 9:0", "2024-6-1 10:0");
    QVERIFY(filed.success);
    const int id = filed.data.toObject().value("id").toInt();
    // An agent who is not the approver may not pass it.
    QString agent;
    for (const QJsonValue &member : sessionCall(QStringLiteral("%1workcenter/stafflist").arg(serverRootUrl)).data.toArray()) {
        if (agent.isEmpty() && member.toObject().value("jobname").toString() == QStringLiteral("置业顾问"))
            agent = member.toObject().value("phone").toString();
    }
    QVERIFY(m_fixture->signIn(agent));
    QVERIFY(!sessionCall(api::workcenter_waichushenpi, FormBody().add("id", id).add("status", 1)).success);
    QVERIFY(!sessionCall(api::workcenter_waichuover, FormBody().add("id", id)).success);
    QVERIFY(!sessionCall(api::workcenter_waichudelete, FormBody().add("id", id)).success);
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    // The manager can still pass the outing, which shows that the three refused calls left it in
    // place and undecided.
    QVERIFY(sessionCall(api::workcenter_waichushenpi, FormBody().add("id", id).add("status", 1)).success);
}

void TestOutings::filtersAndSupersededPages()
{
    GoOutListWidget list(1);
    // The combo box has one entry of its own at index 0, so a count above 1 means that the stores
    // have arrived and index 1 is a real one.
    QTRY_VERIFY(list.findChild<CustomComboBox *>("comboBox_store")->count() > 1);
    // Only the newest list request answers: a slow page asked for with the
    // store alone never replaces the one asked for with store and staff.
    // The list asked for at the store tree's arrival has answered.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->server().answerCount("workcenter/waichuposts") >= 1, 20000);
    m_fixture->server().clearLog();
    // Only the next list request gets this answer, 600 ms late and with a row 999 that must not
    // appear. The request after it is answered from the records without that delay and so
    // overtakes it.
    m_fixture->server().scriptOnce("workcenter/waichuposts",
                                   standin::Reply::envelope(200, QJsonArray{QJsonObject{{"id", 999}, {"remark", "old"}}})
                                       .withDelay(600));
    list.storeChooseDeal(1);
    // The slow answer is on its way when the staff filter asks again.
    QTRY_COMPARE(m_fixture->server().requestsTo("workcenter/waichuposts").size(), 1);
    // Sent only after the first request was seen at the server, so the slow scripted answer is
    // already spoken for and cannot go to this one.
    list.staffChooseDeal(1);
    // The two requests may arrive in either order: the newer is the one
    // that names the staff.
    const auto withStaff = [this](standin::Request *found) {
        for (const standin::Request &request : m_fixture->server().requestsTo("workcenter/waichuposts")) {
            if (!request.field("userid").isEmpty()) {
                *found = request;
                return true;
            }
        }
        return false;
    };
    standin::Request last;
    QTRY_VERIFY(withStaff(&last));
    QVERIFY(!last.field("searchstoreid").isEmpty());
    QVERIFY(!last.field("userid").isEmpty());
    // Both answers given, the slow one last; what the list then shows is the newer one's.
    QTRY_VERIFY(m_fixture->server().answerCount("workcenter/waichuposts") >= 2);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    // If the page took answers in the order they come in, the late one would have replaced the
    // list and the row 999 would be here.
    for (const QVariantMap &row : list.rows())
        QVERIFY(row.value("id").toInt() != 999);
    // Paging past the ends is refused.
    ScriptedAlerts alerts;
    // Narrowed to one store and one member of staff, the list is expected to fit a single page, so
    // the first page is also the last and both buttons must refuse.
    button(&list, "pushButton_lastPage")->click();
    QVERIFY(alerts.boxWith(QStringLiteral("当前已是第一页无法向上翻页！")));
    button(&list, "pushButton_nextPage")->click();
    QVERIFY(alerts.boxWith(QStringLiteral("当前已是最后一页无法向下翻页！")));
}

// A combo box shows its items as they are: a doubled "&" would show twice.
void TestOutings::filterNamesShowAsTyped()
{
    // Scripted before the widget is made, since the widget asks for the stores on its own.
    m_fixture->server().scriptOnce(
        "workcenter/allstaff",
        standin::Reply::envelope(200, QJsonArray{QJsonObject{{"id", 1}, {"name", "A&B店"},
                                                             {"staff", QJsonArray{QJsonObject{{"id", 2}, {"name", "张&三"}}}}}}));
    GoOutListWidget list(1);
    auto *stores = list.findChild<CustomComboBox *>("comboBox_store");
    // The one scripted store plus the entry at index 0. The staff box below is built the same way,
    // from the staff of the store that was chosen.
    QTRY_COMPARE(stores->count(), 2);
    QCOMPARE(stores->itemText(1), QStringLiteral("A&B店"));
    list.storeChooseDeal(1);
    auto *staff = list.findChild<CustomComboBox *>("comboBox_people");
    QTRY_COMPARE(staff->count(), 2);
    QCOMPARE(staff->itemText(1), QStringLiteral("张&三"));
}

// Defines main for the test program. It needs only the class declaration, so members may still be
// defined below it.
QTEST_MAIN(TestOutings)
// A load the server refuses with its reason: the request shows that reason
// in the alert, and the page adds no second notice of the same failure.
void TestOutings::refusedLoadIsToldOnce_data()
{
    // The path is the request to be refused, and page selects which widget is built to send it.
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("page");
    QTest::newRow("公告详情") << "workcenter/infodetails" << 0;
    QTest::newRow("外出的门店员工") << "workcenter/allstaff" << 1;
    QTest::newRow("当前外出") << "workcenter/mywaichu" << 2;
}

void TestOutings::refusedLoadIsToldOnce()
{
    QFETCH(QString, path);
    QFETCH(int, page);
    ScriptedAlerts alerts;
    // Taken before the recorder is made, so that it is the handler in use until then and can be
    // put back afterwards.
    RequestUi *const previous = requestUi();
    RecordingRequestUi told;
    const QString reason = QStringLiteral("您当前没有查看的权限！");
    m_fixture->server().script(path, standin::Reply::envelope(405, QJsonValue(), reason));
    QWidget host;
    host.resize(900, 700);
    QWidget *shown = nullptr;
    // The notice page loads when it is told which notice to fetch; the other two ask for their
    // data without a further call.
    if (page == 0) {
        auto *detail = new GongGaoDetailWidget(0, &host);
        detail->downloadData(RecordId::of("5"));
        shown = detail;
    } else if (page == 1) {
        shown = new GoOutListWidget(1, &host);
    } else {
        shown = new AddGoOutWidget(&host);
    }
    host.show();
    QTRY_VERIFY(m_fixture->server().answerCount(path) > 0);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCoreApplication::processEvents();
    // Put back before the checks, because a failed check returns at once and the recorder, a local
    // object, would be gone while requests still reported to it.
    setRequestUi(previous);
    // The whole list is compared, so a second report of the same failure makes the test fail just
    // as a missing one does.
    QCOMPARE(told.events, QStringList{QStringLiteral("warning:") + reason});
    QCOMPARE(alerts.shown.size(), 0);
    // A notice stays until it is dismissed, so one shown is still found.
    for (const Tip *tip : shown->findChildren<Tip *>())
        QVERIFY2(false, qPrintable(tip->text()));
}

#include "tst_outings.moc"
