/*
 * Drives the step widgets against a scripted server and checks what a reply draws, which form
 * fields an action posts and what is fetched again afterwards. init() builds a new session for
 * each test and signs in; the request UI and server pointers lead into that session. A test mostly
 * scripts an answer, loads a page, presses a button and then waits on the server's log of requests
 * and answers. As requests are asynchronous, an answer is scripted before the press that asks for
 * it, and a request that must not happen is looked for once the traffic has settled.
 */
#include "StepsFixture.h"
#include "support/TestIds.h"
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"

#include "contract/ContractStepHistoryWidget.h"
#include "contract/steps/AddAppointAddressWidget.h"
#include "contract/steps/AddStepAppointWidget.h"
#include "contract/steps/EditContractStepItemView.h"
#include "contract/steps/EditContractStepWidget.h"
#include "contract/steps/StepItemView.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/lists/RowPressHold.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolButton>

using standin::Reply;
using standin::Request;
using standin::StandinServer;
// Lets a whole Reply be a column of a QTest data table, as in unusableLoadKeepsTheList_data().
Q_DECLARE_METATYPE(standin::Reply)
using StepsFixture::alertText;
using StepsFixture::newestChild;

namespace {

// Each path serves twice: an answer is scripted under it, and the server's log is searched by it.
const QString kSteps = QStringLiteral("app/scontractstepposts");
const QString kState = QStringLiteral("app/scontractstepsate");
const QString kWithdraw = QStringLiteral("app/scontractstepcx");
const QString kAddresses = QStringLiteral("app/scontractaddress");
const QString kAddAddress = QStringLiteral("app/scontractaddressadd");
const QString kAppoint = QStringLiteral("app/scontractappointadd");
const QString kStepSetting = QStringLiteral("app/scontractstepsetting");
const QString kStepConfig = QStringLiteral("app/scontractstepconfig");
const QString kStepUpdate = QStringLiteral("app/scontractstepupdate");
// Typed text that a hand-built body would garble.
const QString kAwkward = QStringLiteral("过户 & 缴税=+%#%1<b>x</b>");

using Fields = QList<QPair<QString, QString>>;

// Builds one step as the steps reply carries it. In these tests state 0 is open, 1 booked, 2 done
// and 3 skipped. The appointment fields are filled whatever the state, and chexiao, which offers
// the withdrawal, is false, so that a test changes just the key it is about.
QJsonObject step(int id, int state, const QString &name = QStringLiteral("缴纳税费"))
{
    return QJsonObject{{"id", id},          {"stepname", name},          {"stepcount", "(2/20)"},
                       {"state", state},    {"overtime", "2026-12-20"},  {"appointuser", "王办证"},
                       {"appointtime", "2026-12-18 9:30"}, {"address", "政务中心"}, {"remark", "带身份证"},
                       {"caozuouser", ""},  {"chexiao", false}};
}



// The second press of a double click, as the window system delivers it to
// whatever is under the pointer by then, and its release.
void secondPressOfADoubleClick(QWidget *target)
{
    // The event goes straight to the target without a search for the widget under the pointer, so
    // the caller has to pass the widget that would be there by then.
    const QPoint at = target->rect().center();
    QMouseEvent press(QEvent::MouseButtonDblClick, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // A Qt button reports its click on the release, so a second press that was wrongly accepted
    // would not show without this event. The buttons still down are none, as after a real release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace

// The step timeline of a sale contract, the step list editor and the
// appointment form against scripted replies: what each state shows, the
// bodies of every action and what is reloaded after it.
class TestContractSteps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowLooks_data();
    void rowLooks();
    void stateChanges_data();
    void stateChanges();
    void refusedStateChangeKeepsRows();
    void pressesWhileStepsReload_data();
    void pressesWhileStepsReload();
    void withdrawReloadsEvenWhenRefused();
    void closedContractDisablesRows();
    void closedContractShowsNoActions();
    void appointmentTimesArePadded_data();
    void appointmentTimesArePadded();
    void failedPostsAreTold_data();
    void failedPostsAreTold();
    void lateStepsOfAnotherContractDropped();
    void unusableLoadKeepsTheList_data();
    void unusableLoadKeepsTheList();
    void longProgressIsCutWithANotice();
    void stepEditingNeedsTheRight_data();
    void stepEditingNeedsTheRight();
    void bookingSendsTheAppointment();
    void appointmentWithoutAddress();
    void addressEntry();
    void chosenAddressIsBooked_data();
    void chosenAddressIsBooked();
    void stepListEditing();
    void stepListFlagsAsTheServerSpellsThem_data();
    void stepListFlagsAsTheServerSpellsThem();
    void doubleClickMovesAStepOnce_data();
    void doubleClickMovesAStepOnce();
    void movedStepKeepsTheKeyboard_data();
    void movedStepKeepsTheKeyboard();
    void changedStepKeepsTheKeyboard_data();
    void changedStepKeepsTheKeyboard();

private:
    void show(ContractStepHistoryWidget &page, const QJsonArray &steps, int contractId = 41);

    // Owns the request UI and the server that the two raw pointers below lead into.
    std::unique_ptr<StepsFixture::Session> m_session;
    RecordingRequestUi *m_ui = nullptr;
    StandinServer *m_server = nullptr;
};

void TestContractSteps::initTestCase()
{
    // A proxy configured on the machine would otherwise come between the widgets and the scripted
    // server.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestContractSteps::init()
{
    // QTest calls init() before each data row too, so the logs start empty and tests can compare
    // absolute counts, such as one load and then two.
    m_session = std::make_unique<StepsFixture::Session>();
    // A failed check in init() makes QTest skip the test function, so no test runs with a server
    // that did not start.
    QVERIFY(m_session->started());
    m_ui = &m_session->ui;
    m_server = &m_session->server;
    // An agent who is no manager but has item 89, which is enough to open the step editor; see
    // stepEditingNeedsTheRight().
    StepsFixture::signInAs(false, {{89, 0}});
    // One address by default, so that an appointment form finds something to choose and does not
    // open the alert about an empty address book.
    m_server->script(kAddresses, Reply::envelope(200, QJsonArray{QJsonObject{{"id", 8}, {"name", "政务中心"}}}));
}

void TestContractSteps::cleanup()
{
    // After this m_ui and m_server must not be used until init() sets them again. The pages are
    // locals of the test functions, so they are gone before their server is.
    m_session.reset();
}

// Loads a contract with the given steps and returns when its rows are there. It waits for as many
// rows as there are records, so it suits replies in which each record makes a row and which hold
// no more than the 200 rows a page shows.
void TestContractSteps::show(ContractStepHistoryWidget &page, const QJsonArray &steps, int contractId)
{
    m_server->script(kSteps, Reply::envelope(200, steps));
    // Counted before the load starts, so that a second show() in one test waits for its own answer
    // and is not satisfied by the earlier one.
    const int before = m_server->answerCount(kSteps);
    page.setContractId(idOf(contractId));
    QTRY_VERIFY(m_server->answerCount(kSteps) > before);
    // The server counts its answer before the page need have handled it, so the rows are waited
    // for as well.
    QTRY_COMPARE(page.rows().size(), steps.size());
}

void TestContractSteps::rowLooks_data()
{
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<bool>("message");
    QTest::addColumn<QString>("stateLine");   // empty: hidden
    QTest::addColumn<QStringList>("buttons"); // empty: button row hidden
    QTest::addColumn<bool>("withdraw");
    QTest::addColumn<QString>("operatorLine");

    // The record has an appointment time and an address, yet an open step shows no message: the
    // state decides, not the filled fields.
    QJsonObject open = step(1, 0);
    QTest::newRow("open") << open << false << "" << QStringList{"预约办理", "点击完成", "忽略此步"} << false << "";
    // The operator's name carries markup, which has to appear letter by letter in the operator
    // line.
    QJsonObject booked = step(2, 1);
    booked["chexiao"] = true;
    booked["caozuouser"] = "李<b>四</b>";
    QTest::newRow("booked") << booked << true << "" << QStringList{"点击完成", "重新预约", "忽略此步"} << true
                            << "操作人：李<b>四</b>";
    // A done step with an address shows its message and no state line; with the address empty, as
    // in the next row, it is the other way round.
    QTest::newRow("done at an address") << step(3, 2) << true << "" << QStringList() << false << "";
    QJsonObject doneHere = step(4, 2);
    doneHere["address"] = "";
    QTest::newRow("done without address") << doneHere << false << "此步骤已完成(王办证)" << QStringList() << false << "";
    // Unlike a done step, a skipped one shows its state line although the address is filled.
    QTest::newRow("skipped") << step(5, 3) << false << "此步骤已忽略(王办证)" << QStringList() << false << "";
    // State 9 is none of the four above. The message and the button row still show, with 预约办理 and
    // 重新预约 side by side and no state line.
    QTest::newRow("unknown state") << step(7, 9) << true << "" << QStringList{"预约办理", "重新预约", "忽略此步"}
                                   << false << "";
}

void TestContractSteps::rowLooks()
{
    QFETCH(QJsonObject, record);
    QFETCH(bool, message);
    QFETCH(QString, stateLine);
    QFETCH(QStringList, buttons);
    QFETCH(bool, withdraw);
    QFETCH(QString, operatorLine);

    ContractStepHistoryWidget page;
    show(page, QJsonArray{record});
    StepItemView *row = page.rows().at(0);
    QCOMPARE(row->findChild<QLabel *>("label_title")->text(), QStringLiteral("缴纳税费(2/20)"));
    // The page is never shown in this test, so isVisible() would be false throughout.
    // isVisibleTo(row) tells whether the widget would appear if the row did.
    QCOMPARE(row->findChild<QWidget *>("widget_message")->isVisibleTo(row), message);
    auto *state = row->findChild<OmitLabel *>("label_hulue");
    QCOMPARE(state->isVisibleTo(row), !stateLine.isEmpty());
    if (!stateLine.isEmpty())
        QCOMPARE(state->fullText(), stateLine);
    QCOMPARE(row->findChild<QWidget *>("widget_btn")->isVisibleTo(row), !buttons.isEmpty());
    // Action buttons are numbered from 1, the expected texts from 0. With the button row hidden
    // the list is empty and no text is compared.
    for (int i = 0; i < buttons.size(); ++i)
        QCOMPARE(row->actionButton(i + 1)->text(), buttons.at(i));
    QCOMPARE(row->cancelButton()->isVisibleTo(row), withdraw);
    auto *operatorLabel = row->findChild<OmitLabel *>("label_caozuoren");
    QCOMPARE(operatorLabel->isVisibleTo(row), !operatorLine.isEmpty());
    if (!operatorLine.isEmpty()) {
        QCOMPARE(operatorLabel->fullText(), operatorLine);
        // With automatic detection a label would draw <b> in a name as bold type; plain text keeps
        // the name as it was entered.
        QCOMPARE(operatorLabel->textFormat(), Qt::PlainText);
    }
}

void TestContractSteps::stateChanges_data()
{
    // The columns are the state the step is in, the number of the button pressed and the state
    // that must be posted.
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("sent");
    // The same action sits on different buttons: 点击完成 is button 2 on an open step and button 1 on
    // a booked one, and both post state 2. 忽略此步 is button 3 on either and posts 3.
    QTest::newRow("open, done") << 0 << 2 << 2;
    QTest::newRow("open, skip") << 0 << 3 << 3;
    QTest::newRow("booked, done") << 1 << 1 << 2;
    QTest::newRow("booked, skip") << 1 << 3 << 3;
}

void TestContractSteps::stateChanges()
{
    QFETCH(int, state);
    QFETCH(int, button);
    QFETCH(int, sent);

    ContractStepHistoryWidget page;
    // The step pressed is the second one and its id is 17, so a post that took the first step or
    // the row number would not match.
    show(page, QJsonArray{step(1, 0, QStringLiteral("网签")), step(17, state, kAwkward)});
    m_server->script(kState, Reply::envelope(200));
    // The answer to the reload differs from the first one in its state and in chexiao. The
    // withdraw button that appears is the sign that the new reply is on screen.
    QJsonObject after = step(17, sent, kAwkward);
    after["chexiao"] = true;
    const int loads = m_server->requestsTo(kSteps).size();
    m_server->script(kSteps, Reply::envelope(200, QJsonArray{step(1, 0, QStringLiteral("网签")), after}));
    page.rows().at(1)->actionButton(button)->click();

    QTRY_COMPARE(m_server->requestsTo(kState).size(), 1);
    // Fields is a list of pairs, so the comparison covers the order of the fields as well as their
    // values. The awkward name must come back whole after being encoded and decoded.
    const Fields expected{{"stepname", kAwkward}, {"id", "17"}, {"state", QString::number(sent)}, {"contractid", "41"}};
    QCOMPARE(m_server->requestsTo(kState).at(0).form, expected);
    // The timeline shows what the server answers after the change.
    QTRY_COMPARE(m_server->requestsTo(kSteps).size(), loads + 1);
    QTRY_COMPARE(page.rows().size(), 2);
    // There are two rows before and after the reload, so the count alone cannot tell them apart.
    // The row is fetched anew on each try because the reload replaces it.
    QTRY_VERIFY(page.rows().at(1)->cancelButton()->isVisibleTo(page.rows().at(1)));
    QVERIFY(!page.rows().at(1)->findChild<QWidget *>("widget_btn")->isVisibleTo(page.rows().at(1)));
}

void TestContractSteps::refusedStateChangeKeepsRows()
{
    ContractStepHistoryWidget page;
    show(page, QJsonArray{step(1, 0)});
    StepItemView *row = page.rows().at(0);
    m_server->script(kState, Reply::envelope(405, QJsonValue(), QStringLiteral("步骤已变更")));
    row->actionButton(2)->click();
    QTRY_COMPARE(m_server->answerCount(kState), 1);
    QTRY_VERIFY(m_ui->events.contains(QStringLiteral("warning:步骤已变更")));
    // The single request is the load made by show(); a refused change asks for no other.
    QCOMPARE(m_server->requestsTo(kSteps).size(), 1);
    // Comparing the pointers shows that the very same row is still there, not an equal one built
    // in its place.
    QCOMPARE(page.rows(), QList<StepItemView *>{row});
}

void TestContractSteps::pressesWhileStepsReload_data()
{
    QTest::addColumn<bool>("whileReloading");
    // The reload has come and the next step's "点击完成" is under the pointer.
    QTest::newRow("second press of a double click") << false;
    // The change is answered, the reload is still out.
    QTest::newRow("press while the steps reload") << true;
}

// A quick double click on a step's "点击完成" completes that step only: the
// press that follows lands on the next step's button while the list is
// rebuilt, and is not a press of its own.
void TestContractSteps::pressesWhileStepsReload()
{
    QFETCH(bool, whileReloading);
    ContractStepHistoryWidget page;
    page.resize(700, 500);
    page.show();
    show(page, QJsonArray{step(11, 0, QStringLiteral("网签")), step(12, 0, QStringLiteral("缴纳税费")),
                          step(13, 0, QStringLiteral("过户"))});
    m_server->script(kState, Reply::envelope(200));
    m_server->script(kSteps, Reply::envelope(200, QJsonArray{step(11, 2, QStringLiteral("网签")),
                                                             step(12, 0, QStringLiteral("缴纳税费")),
                                                             step(13, 0, QStringLiteral("过户"))}));
    const int loads = m_server->answerCount(kSteps);
    // Becomes null when the old row is deleted, so the comparison further down never rests on the
    // address of a row that is gone.
    QPointer<StepItemView> next = page.rows().at(1);
    // The answers are held before the click, as the reload may be asked for and answered as soon
    // as the change is.
    if (whileReloading)
        m_server->holdAnswers(kSteps);
    QTest::mouseClick(page.rows().at(0)->actionButton(2), Qt::LeftButton);
    QTRY_COMPARE(m_server->answerCount(kState), 1);
    if (whileReloading) {
        // The request is out and its answer held, which fixes the moment between the two: the old
        // rows are still up, as the next check confirms.
        QTRY_COMPARE(m_server->requestsTo(kSteps).size(), loads + 1);
        QVERIFY(next);
        // An ordinary click and the second press of a double click are both tried on step 12.
        // Neither may post a change.
        QTest::mouseClick(next->actionButton(2), Qt::LeftButton);
        secondPressOfADoubleClick(next->actionButton(2));
        m_server->releaseAnswers(kSteps);
    }
    QTRY_COMPARE(m_server->answerCount(kSteps), loads + 1);
    // Both replies have three steps, so the rebuilt list is recognised by a different row object
    // in the second place.
    QTRY_VERIFY(page.rows().size() == 3 && page.rows().at(1) != next);
    StepItemView *rebuilt = page.rows().at(1);
    if (!whileReloading)
        secondPressOfADoubleClick(rebuilt->actionButton(2));

    // Once the rebuilt steps are on screen a press is a press again: the
    // next change sent is this one, and the one before sent nothing.
    QTRY_VERIFY(!page.presses()->isHeld());
    // The press goes to the third step, so that a wrongly accepted press on the second would stand
    // out: the log would read 11, 12, 13 in place of 11, 13.
    QTest::mouseClick(page.rows().at(2)->actionButton(2), Qt::LeftButton);
    // Waiting for at least two lets a surplus change through to the exact count below; waiting for
    // exactly two could miss the moment and time out instead.
    QTRY_VERIFY(m_server->answerCount(kState) >= 2);
    // A change the earlier press sent by mistake is in the log before counting.
    QVERIFY(testwaits::settle(m_server));
    const QList<standin::Request> changes = m_server->requestsTo(kState);
    QCOMPARE(changes.size(), 2);
    QCOMPARE(changes.at(0).field("id"), QStringLiteral("11"));
    QCOMPARE(changes.at(1).field("id"), QStringLiteral("13"));
    // One reload for each of the two accepted changes. The wait also lets the last one be answered
    // before the page is destroyed.
    QTRY_COMPARE(m_server->answerCount(kSteps), loads + 2);
}

void TestContractSteps::withdrawReloadsEvenWhenRefused()
{
    ScriptedAlerts alerts;
    ContractStepHistoryWidget page;
    QJsonObject booked = step(23, 1);
    booked["chexiao"] = true;
    show(page, QJsonArray{booked});

    // Cancel sends nothing.
    page.rows().at(0)->cancelButton()->click();
    // Boxes are numbered in the order they were shown, so this is the first one and the box after
    // the second press is number 1.
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(alertText(box), QStringLiteral("您确定要撤回该步骤上一步操作吗？"));
    QCOMPARE(box->findChild<QPushButton *>("sureBtn")->text(), QStringLiteral("撤回"));
    box->findChild<QPushButton *>("cancleBtn")->click();
    // A request still on its way would not be in the log yet, so a count of zero means something
    // just after the traffic has settled.
    QVERIFY(testwaits::settle(m_server));
    QCOMPARE(m_server->requestsTo(kWithdraw).size(), 0);

    // The same code 405 that leaves the rows alone after a state change is followed by a reload
    // here.
    m_server->script(kWithdraw, Reply::envelope(405, QJsonValue(), QStringLiteral("已超过撤回时间")));
    page.rows().at(0)->cancelButton()->click();
    box = alerts.waitForBox(1);
    QVERIFY(box);
    box->findChild<QPushButton *>("sureBtn")->click();
    QTRY_COMPARE(m_server->requestsTo(kWithdraw).size(), 1);
    QCOMPARE(m_server->requestsTo(kWithdraw).at(0).form, (Fields{{"id", "23"}}));
    // The two requests are the load by show() and the reload after the refusal.
    QTRY_COMPARE(m_server->requestsTo(kSteps).size(), 2);
}

void TestContractSteps::closedContractDisablesRows()
{
    ContractStepHistoryWidget page;
    // Set before there are rows, so the rows made by the load have to take the flag over from the
    // page.
    page.setEditable(false);
    show(page, QJsonArray{step(1, 0), step(2, 1)});
    // isHidden() tells whether the button itself was hidden, which works although the page is not
    // on screen.
    QVERIFY(page.editButton()->isHidden());
    for (StepItemView *row : page.rows())
        QVERIFY(!row->isEnabled());
    // Rows of a later load follow the flag too.
    show(page, QJsonArray{step(3, 0)}, 42);
    QVERIFY(!page.rows().at(0)->isEnabled());
    // Reopening reaches the rows already there, without another load.
    page.setEditable(true);
    QVERIFY(page.rows().at(0)->isEnabled());
    QVERIFY(!page.editButton()->isHidden());
}

// A closed contract's steps offer nothing to click: no action buttons and no
// withdrawal, as the edit button is gone; they come back when it reopens.
void TestContractSteps::closedContractShowsNoActions()
{
    ContractStepHistoryWidget page;
    QJsonObject booked = step(2, 1);
    // Without this the withdraw button would be hidden anyway, and its absence would say nothing
    // about the closed contract.
    booked["chexiao"] = true;
    page.setEditable(false);
    show(page, QJsonArray{step(1, 0), booked});
    for (StepItemView *row : page.rows()) {
        for (int i = 1; i <= 3; ++i)
            QVERIFY(!row->actionButton(i)->isVisibleTo(row));
        QVERIFY(!row->cancelButton()->isVisibleTo(row));
    }
    // No load follows, so the buttons have to come back on the existing rows.
    page.setEditable(true);
    StepItemView *row = page.rows().at(1);
    QVERIFY(row->actionButton(1)->isVisibleTo(row));
    QVERIFY(row->cancelButton()->isVisibleTo(row));
}

void TestContractSteps::appointmentTimesArePadded_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // The minute 7 becomes 07 while the hour stays 2: hours are shown without a leading zero.
    QTest::newRow("unpadded") << "2026-12-18 2:7" << "预约：2026-12-18 2:07";
    QTest::newRow("month and day unpadded") << "2027-3-5 14:30" << "预约：2027-03-05 14:30";
    QTest::newRow("already padded") << "2026-12-18 9:30" << "预约：2026-12-18 9:30";
    // A text that cannot be read as a date and time is shown as it came, not dropped.
    QTest::newRow("no time at all") << "下周一上午" << "预约：下周一上午";
}

void TestContractSteps::appointmentTimesArePadded()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    ContractStepHistoryWidget page;
    QJsonObject booked = step(2, 1);
    booked["appointtime"] = stored;
    show(page, QJsonArray{booked});
    QCOMPARE(page.rows().at(0)->findChild<OmitLabel *>("label_yuYueTime")->fullText(), shown);

    // The booking form opens on now, minutes padded as after a pick.
    AddStepAppointWidget form;
    // Year, month, day and minute have a fixed width and the hour one or two digits, so the check
    // holds at whatever time of day the test runs.
    static const QRegularExpression padded(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{1,2}:\\d{2}$"));
    QVERIFY2(padded.match(form.dateButton()->text()).hasMatch(), qPrintable(form.dateButton()->text()));
}

void TestContractSteps::failedPostsAreTold_data()
{
    QTest::addColumn<bool>("addressEntry");
    QTest::addColumn<bool>("serverGone");
    QTest::newRow("appointment, bad gateway") << false << false;
    QTest::newRow("appointment, server gone") << false << true;
    QTest::newRow("address, bad gateway") << true << false;
    QTest::newRow("address, server gone") << true << true;
}

// A post of the step pages that fails without a refusal is told in an alert;
// the form stays open with what was typed, for another try.
void TestContractSteps::failedPostsAreTold()
{
    QFETCH(bool, addressEntry);
    QFETCH(bool, serverGone);
    ScriptedAlerts alerts;
    AddStepAppointWidget form;
    form.setContractStep(idOf(41), QStringLiteral("网签"));
    // Submitting before the address has arrived would raise the alert about a missing address,
    // which could be taken for the alert about the failed post.
    QTRY_COMPARE(form.addressBox()->count(), 1);
    form.remarkEdit()->setPlainText(kAwkward);
    // These pointers turn null if the popup or the form inside it is destroyed, which is how the
    // end of the test knows that both stayed open.
    QPointer<CommonAddWidget> popup;
    QPointer<AddAppointAddressWidget> entry;
    if (addressEntry) {
        form.addressBookButton()->click();
        popup = newestChild<CommonAddWidget>(&form);
        QVERIFY(popup);
        entry = popup->findChild<AddAppointAddressWidget *>();
        QVERIFY(entry);
        entry->nameLine()->setText(QStringLiteral("二号大厅"));
        entry->addressLine()->setText(kAwkward);
    }
    const QString path = addressEntry ? kAddAddress : kAppoint;
    // The server is stopped this late because the address list had to be fetched from it first.
    // The other case answers 502 with plain text, so there is no envelope with a code and a
    // message to show.
    if (serverGone)
        m_server->stop();
    else
        m_server->script(path, Reply::raw(502, "Bad Gateway"));
    if (addressEntry)
        entry->sureButton()->click();
    else
        form.submitButton()->click();
    // The fields are filled and an address is chosen, so nothing but the failed post is left to
    // raise the first box.
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY2(box, "the failure was not told");
    // The wording is left open; the alert just has to say something.
    QVERIFY(!alertText(box).isEmpty());
    QCOMPARE(form.remarkEdit()->toPlainText(), kAwkward);
    if (addressEntry) {
        QVERIFY(popup && entry);
        QCOMPARE(entry->addressLine()->text(), kAwkward);
    }
}

void TestContractSteps::lateStepsOfAnotherContractDropped()
{
    ContractStepHistoryWidget page;
    // The first request gets two steps after 400 ms, any later one a single step at once, so the
    // replies arrive in the reverse order of the requests.
    m_server->scriptOnce(kSteps, Reply::envelope(200, QJsonArray{step(1, 0), step(2, 0)}).withDelay(400));
    m_server->script(kSteps, Reply::envelope(200, QJsonArray{step(9, 3)}));
    page.setContractId(idOf(41));
    // The second contract is set after the first request has reached the server. Otherwise the
    // slow reply could go to contract 42.
    QTRY_COMPARE(m_server->requestsTo(kSteps).size(), 1);
    page.setContractId(idOf(42));
    QTRY_COMPARE(page.rows().size(), 1);
    // The rows are counted again after both answers are out and settled: a late reply that was
    // accepted would have made two rows of the one.
    QTRY_COMPARE(m_server->answerCount(kSteps), 2);
    QVERIFY(testwaits::settle(m_server));
    QCOMPARE(page.rows().size(), 1);
    QCOMPARE(page.rows().at(0)->data().value("id").toInt(), 9);
}

void TestContractSteps::unusableLoadKeepsTheList_data()
{
    QTest::addColumn<Reply>("reply");
    QJsonObject stateNoNumber = step(6, 0);
    stateNoNumber["state"] = QStringLiteral("已完成");
    QTest::newRow("refused") << Reply::envelope(405, QJsonValue(), QStringLiteral("无权查看"));
    QTest::newRow("data not an array") << Reply::envelope(200, QJsonObject{{"id", 1}});
    // The array has three elements, but not one of them is an object to make a step from.
    QTest::newRow("no objects in the array") << Reply::envelope(200, QJsonArray{1, "x", QJsonValue()});
    // The record is complete but for its state, which is a text where a number is needed.
    QTest::newRow("state that is no number") << Reply::envelope(200, QJsonArray{stateNoNumber});
}

void TestContractSteps::unusableLoadKeepsTheList()
{
    // Nothing of an unusable reply is shown: the steps shown stay and the
    // failure is told.
    QFETCH(Reply, reply);
    ScriptedAlerts alerts;
    ContractStepHistoryWidget page;
    show(page, QJsonArray{step(1, 0), step(2, 1)});
    // A failure may be told by an alert box or through the request UI. The sum rises for either,
    // so the test does not depend on the way chosen.
    const int told = alerts.shown.size() + m_ui->events.size();
    m_server->script(kSteps, reply);
    page.setContractId(idOf(42));
    QTRY_COMPARE(m_server->answerCount(kSteps), 2);
    QTRY_VERIFY(alerts.shown.size() + m_ui->events.size() > told);
    QCOMPARE(page.rows().size(), 2);
    QVERIFY(!page.editButton()->isHidden());
}

// More steps than the page shows are no failure: the first ones show and
// the page says how many it left out.
void TestContractSteps::longProgressIsCutWithANotice()
{
    ScriptedAlerts alerts;
    QJsonArray steps;
    for (int i = 1; i <= 203; ++i)
        steps.append(step(i, 0));
    // show() is not used here, as it would wait for 203 rows. With 200 shown, the notice has to
    // count the other 3.
    m_server->script(kSteps, Reply::envelope(200, steps));
    ContractStepHistoryWidget page;
    page.setContractId(idOf(41));
    QTRY_COMPARE(page.rows().size(), 200);
    auto *notice = page.findChild<QLabel *>("label_leftOut");
    QVERIFY(notice);
    QCOMPARE(notice->text(), QStringLiteral("另有3条未显示"));
    // Gives an alert raised late the time to appear before its absence is checked.
    QVERIFY(testwaits::settle(m_server));
    QVERIFY2(alerts.shown.isEmpty(), "a long list is no failure");
}

void TestContractSteps::stepEditingNeedsTheRight_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("opens");
    // Being a manager or having item 89 is enough by itself; the last row has neither.
    QTest::newRow("manager without item 89") << true << false << true;
    QTest::newRow("agent with item 89") << false << true << true;
    QTest::newRow("agent without item 89") << false << false << false;
}

void TestContractSteps::stepEditingNeedsTheRight()
{
    QFETCH(bool, manager);
    QFETCH(bool, right);
    QFETCH(bool, opens);

    ScriptedAlerts alerts;
    // The agent without item 89 gets item 22 and not an empty list, so a check that any item at
    // all would satisfy is caught.
    StepsFixture::signInAs(manager, right ? QList<QPair<int, int>>{{89, 0}} : QList<QPair<int, int>>{{22, 0}});
    // The editor is given an empty answer for its templates and for its steps, as its content does
    // not matter here.
    m_server->script(kStepSetting, Reply::envelope(200, QJsonObject()));
    m_server->script(kStepConfig, Reply::envelope(200, QJsonArray()));
    ContractStepHistoryWidget page;
    show(page, QJsonArray{step(1, 0)});
    page.editButton()->click();
    if (opens) {
        auto *popup = newestChild<CommonAddWidget>(&page);
        QVERIFY(popup);
        QVERIFY(popup->findChild<EditContractStepWidget *>());
        QTRY_COMPARE(m_server->requestsTo(kStepConfig).size(), 1);
        QCOMPARE(m_server->requestsTo(kStepConfig).at(0).form, (Fields{{"contractid", "41"}}));
        popup->closeWidget();
    } else {
        // The alert takes the place of the popup. Once it is there, no popup may exist and the
        // editor's steps may not have been asked for.
        QCOMPARE(alertText(alerts.waitForBox(0)), QStringLiteral("您当前没有权限编辑合同步骤，请联系管理员！"));
        QVERIFY(!newestChild<CommonAddWidget>(&page));
        QCOMPARE(m_server->requestsTo(kStepConfig).size(), 0);
    }
}

void TestContractSteps::bookingSendsTheAppointment()
{
    ContractStepHistoryWidget page;
    show(page, QJsonArray{step(5, 0, kAwkward)});
    // Of the five elements three can be chosen: 8, 12 and 9. The nameless address and the bare
    // text are left out, which also makes 8 the first entry and so the current one.
    m_server->script(kAddresses, Reply::envelope(200, QJsonArray{QJsonObject{{"id", 3}, {"name", ""}},
                                                                  QJsonValue("x"),
                                                                  QJsonObject{{"id", 8}, {"name", "政务中心"}},
                                                                  QJsonObject{{"id", 12}, {"name", "二号大厅"}},
                                                                  QJsonObject{{"id", 9}, {"name", "政务中心"}}}));
    page.rows().at(0)->actionButton(1)->click();
    auto *popup = newestChild<CommonAddWidget>(&page);
    QVERIFY(popup);
    // The step name holds %1 itself, so a title on which arg() was called once more would have
    // that part replaced.
    QCOMPARE(popup->findChild<QLabel *>("titleLabel")->text(), QStringLiteral("预约办理(%1)").arg(kAwkward));
    auto *form = popup->findChild<AddStepAppointWidget *>();
    QVERIFY(form);
    // Before a pick the moment of opening is shown as a pick would show it.
    QVERIFY(QDateTime::fromString(form->dateButton()->text(), "yyyy-MM-dd H:mm").isValid());
    QTRY_COMPARE(form->addressBox()->count(), 3);
    QCOMPARE(form->addressBox()->currentText(), QStringLiteral("政务中心"));

    form->dateButton()->click();
    auto *chooser = newestChild<CustomDateChooseWidghet>(form);
    QVERIFY(chooser);
    // A single-digit month, day, hour and minute show the format in one go: 2027-03-05 9:07, with
    // the hour alone unpadded.
    chooser->setDateTime(QDateTime(QDate(2027, 3, 5), QTime(9, 7)));
    chooser->submitClick();
    QCOMPARE(form->dateButton()->text(), QStringLiteral("2027-03-05 9:07"));
    // The second target button is the one posted as appotarget 1.
    form->targetButton(2)->setChecked(true);
    form->remarkEdit()->setPlainText(QStringLiteral("带原件\n") + kAwkward);
    m_server->script(kAppoint, Reply::envelope(200));
    QPointer<CommonAddWidget> frame = popup;
    // The second press comes before the first can be answered and must not book again.
    form->submitButton()->click();
    form->submitButton()->click();
    QTRY_COMPARE(m_server->requestsTo(kAppoint).size(), 1);
    // Either "政务中心" sends the first such address of the reply.
    const Fields expected{{"contractid", "41"}, {"stepname", kAwkward},  {"addressid", "8"},
                          {"remark", QStringLiteral("带原件\n") + kAwkward}, {"appointtime", "2027-03-05 9:07"},
                          {"appotarget", "1"}};
    QCOMPARE(m_server->requestsTo(kAppoint).at(0).form, expected);
    // A successful booking closes the popup, which destroys it and clears the pointer; then the
    // page loads the steps a second time.
    QTRY_VERIFY(frame.isNull());
    QTRY_COMPARE(m_server->requestsTo(kSteps).size(), 2);
    // Counted once more after the reload, by which time a booking from the second press would be
    // in the log.
    QCOMPARE(m_server->requestsTo(kAppoint).size(), 1);
}

void TestContractSteps::appointmentWithoutAddress()
{
    ScriptedAlerts alerts;
    // The reply is not empty, but its one address has no name, and that counts as having no
    // address.
    m_server->script(kAddresses, Reply::envelope(200, QJsonArray{QJsonObject{{"id", 3}, {"name", ""}}}));
    AddStepAppointWidget form;
    form.setContractStep(idOf(41), QStringLiteral("网签"));
    // This box comes from loading the addresses, before anything is pressed; the box after it
    // comes from the submit button.
    AlertWidget *tip = alerts.waitForBox(0);
    QVERIFY(tip);
    QCOMPARE(alertText(tip), QStringLiteral("您的地址库中暂无地址，请添加地址后再进行预约！"));
    QCOMPARE(tip->findChild<QPushButton *>("sureBtn")->text(), QStringLiteral("添加"));
    tip->findChild<QPushButton *>("cancleBtn")->click();
    QCOMPARE(form.addressBox()->count(), 0);
    form.submitButton()->click();
    QCOMPARE(alertText(alerts.waitForBox(1)), QStringLiteral("请选择预约地址后再进行提交!"));
    QVERIFY(testwaits::settle(m_server));
    QCOMPARE(m_server->requestsTo(kAppoint).size(), 0);

    // An address whose id is no positive number can be chosen, not sent
    // ("8" would be the address 8, as a number spelt as text is).
    m_server->script(kAddresses, Reply::envelope(200, QJsonArray{QJsonObject{{"id", "八"}, {"name", "政务中心"}}}));
    // Fetches the addresses again for the form already open, which now gets one entry to show.
    form.downloadDefalutAddress();
    QTRY_COMPARE(form.addressBox()->count(), 1);
    form.submitButton()->click();
    // The address can be seen and is chosen, yet its id 八 gives no usable number, so the form
    // answers as if nothing were chosen.
    QCOMPARE(alertText(alerts.waitForBox(2)), QStringLiteral("请选择预约地址后再进行提交!"));
    QCOMPARE(m_server->requestsTo(kAppoint).size(), 0);
}

void TestContractSteps::addressEntry()
{
    ScriptedAlerts alerts;
    AddStepAppointWidget form;
    QTRY_COMPARE(form.addressBox()->count(), 1);
    form.addressBookButton()->click();
    auto *popup = newestChild<CommonAddWidget>(&form);
    QVERIFY(popup);
    auto *entry = popup->findChild<AddAppointAddressWidget *>();
    QVERIFY(entry);
    // Spaces alone count as no name. The address is empty at this point too, and the name is asked
    // for first.
    entry->nameLine()->setText(QStringLiteral("   "));
    entry->sureButton()->click();
    QCOMPARE(alertText(alerts.waitForBox(0)), QStringLiteral("请输入地址名称"));
    entry->nameLine()->setText(QStringLiteral("二号大厅 & 3=4"));
    entry->addressLine()->setText(QStringLiteral(" \t "));
    entry->sureButton()->click();
    QCOMPARE(alertText(alerts.waitForBox(1)), QStringLiteral("请输入详细地址"));
    QCOMPARE(m_server->requestsTo(kAddAddress).size(), 0);

    entry->addressLine()->setText(kAwkward);
    m_server->script(kAddAddress, Reply::envelope(200));
    // The reloaded list is scripted before the press, since the form fetches it as soon as the new
    // address is accepted.
    m_server->script(kAddresses, Reply::envelope(200, QJsonArray{QJsonObject{{"id", 8}, {"name", "政务中心"}},
                                                                  QJsonObject{{"id", 10}, {"name", "二号大厅 & 3=4"}}}));
    QPointer<CommonAddWidget> frame = popup;
    entry->sureButton()->click();
    QTRY_COMPARE(m_server->requestsTo(kAddAddress).size(), 1);
    QCOMPARE(m_server->requestsTo(kAddAddress).at(0).form,
             (Fields{{"name", QStringLiteral("二号大厅 & 3=4")}, {"address", kAwkward}}));
    // The popup closes by itself after a successful save, and the form behind it then gets the
    // longer list.
    QTRY_VERIFY(frame.isNull());
    QTRY_COMPARE(form.addressBox()->count(), 2);
    // The address just entered is the one chosen.
    QCOMPARE(form.addressBox()->currentText(), QStringLiteral("二号大厅 & 3=4"));
}

void TestContractSteps::doubleClickMovesAStepOnce_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("order");
    QTest::newRow("上移") << true << "缴税,网签,过户";
    QTest::newRow("下移") << false << "网签,过户,缴税";
}

// The rows are laid anew after every move, and the second press of a quick
// double click lands on the step moved into the pointer's place: it is not
// a move of its own, which would put that step back.
void TestContractSteps::doubleClickMovesAStepOnce()
{
    QFETCH(bool, up);
    QFETCH(QString, order);
    // Ticked and free to change, so that any of the three steps may be moved.
    const auto choice = [](int id, const QString &name) {
        return QJsonObject{{"id", id}, {"name", name}, {"choose", true}, {"ismodify", true}};
    };
    m_server->script(kStepConfig, Reply::envelope(200, QJsonArray{choice(1, "网签"), choice(3, "缴税"), choice(5, "过户")}));
    EditContractStepWidget page;
    page.resize(550, 460);
    page.show();
    page.setContractId(idOf(41));
    QTRY_COMPARE(page.rows().size(), 3);
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Reads the order from the page's data and not from its rows, so a move is seen at once.
    const auto names = [&page] {
        QStringList out;
        for (const QVariantMap &step : page.steps())
            out << step.value(QStringLiteral("name")).toString();
        return out.join(QLatin1Char(','));
    };
    // The middle step, moved by a double click on its button.
    const auto button = [&page, up] {
        // The middle row is looked up anew on each call. After a move it holds another step, the
        // one that has come under the pointer.
        EditContractStepItemView *row = page.rows().at(1);
        return up ? row->upButton() : row->downButton();
    };
    QTest::mouseClick(button(), Qt::LeftButton);
    QCOMPARE(names(), order);
    // For 上移 the order is now 缴税, 网签, 过户 and the middle button belongs to 网签. Moving that one up
    // would give the first order back, so an unchanged order shows that the press was ignored.
    secondPressOfADoubleClick(button());
    QCOMPARE(names(), order);
}

void TestContractSteps::changedStepKeepsTheKeyboard_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("state");        // the step's state in the reload
    QTest::addColumn<bool>("withdrawable");
    QTest::addColumn<int>("row");          // where the keyboard is then
    QTest::addColumn<QString>("control");
    // Button 1 books the step, so it comes back in state 1, where the first button is 点击完成. The
    // columns after the flag name the row and the object that must have the keyboard.
    QTest::newRow("预约办理: the step's new 点击完成") << 1 << 1 << false << 1 << "toolButton_btn_1";
    QTest::newRow("点击完成: the step's 撤销") << 2 << 2 << true << 1 << "pushButton_cancel";
    // The skipped step has no action buttons and no withdrawal, so there is nothing on it to take
    // the keyboard and row 2 gets it.
    QTest::newRow("忽略此步, nothing left on the step: the next step's 预约办理") << 3 << 3 << false << 2 << "toolButton_btn_1";
}

// Every change of a step reloads the steps and makes each row anew: the
// keyboard stays on the step changed (its new button), else goes to the next
// step, never to nothing, so that the next Tab does not start the window over.
void TestContractSteps::changedStepKeepsTheKeyboard()
{
    QFETCH(int, button);
    QFETCH(int, state);
    QFETCH(bool, withdrawable);
    QFETCH(int, row);
    QFETCH(QString, control);
    ContractStepHistoryWidget page;
    page.resize(700, 500);
    page.show();
    // Without an active window QApplication::focusWidget() is null and the last check could not
    // succeed.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    show(page, QJsonArray{step(11, 2, QStringLiteral("网签")), step(12, 0, QStringLiteral("缴纳税费")),
                          step(13, 0, QStringLiteral("过户"))});
    QJsonObject changed = step(12, state, QStringLiteral("缴纳税费"));
    changed["chexiao"] = withdrawable;
    m_server->script(kState, Reply::envelope(200));
    m_server->script(kAppoint, Reply::envelope(200));
    m_server->script(kSteps, Reply::envelope(200, QJsonArray{step(11, 2, QStringLiteral("网签")), changed,
                                                             step(13, 0, QStringLiteral("过户"))}));
    // Turns null when the reload deletes the old row. The new reply has three steps as well, so
    // the count would not show the change.
    QPointer<StepItemView> before = page.rows().at(1);
    QToolButton *pressed = before->actionButton(button);
    QTRY_VERIFY(pressed->isVisible());
    // The button is given the focus and pressed with Space, as somebody working without a mouse
    // would do it.
    pressed->setFocus(Qt::TabFocusReason);
    QTest::keyClick(pressed, Qt::Key_Space);
    // The first button posts nothing itself: it opens the appointment form, and the form's own
    // submit leads to the reload. The form needs an address by then.
    if (button == 1) {
        auto *form = newestChild<CommonAddWidget>(&page)->findChild<AddStepAppointWidget *>();
        QVERIFY(form);
        QTRY_VERIFY(form->addressBox()->count() > 0);
        form->targetButton(2)->setChecked(true);
        form->submitButton()->click();
        QTRY_COMPARE(m_server->requestsTo(kAppoint).size(), 1);
    } else {
        QTRY_COMPARE(m_server->requestsTo(kState).size(), 1);
        QVERIFY(m_server->requestsTo(kState).at(0).form.contains(qMakePair(QStringLiteral("id"), QStringLiteral("12"))));
    }
    QTRY_VERIFY(before.isNull());
    QTRY_COMPARE(page.rows().size(), 3);
    QWidget *expected = page.rows().at(row)->findChild<QWidget *>(control);
    QVERIFY(expected);
    // Tried repeatedly, as the focus may be set a moment after the rows are there.
    QTRY_COMPARE(QApplication::focusWidget(), expected);
}

void TestContractSteps::movedStepKeepsTheKeyboard_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("from");
    // The starting places are the two ends of a list of twelve, which leaves room for two moves in
    // the one direction.
    QTest::newRow("上移 of the last") << true << 11;
    QTest::newRow("下移 of the first") << false << 0;
}

// 上移 and 下移 make every row anew: the keyboard stays on the button pressed,
// on the step moved, which stays in view, so that pressing on moves it on.
void TestContractSteps::movedStepKeepsTheKeyboard()
{
    QFETCH(bool, up);
    QFETCH(int, from);
    QJsonArray steps;
    for (int i = 0; i < 12; ++i)
        steps.append(QJsonObject{{"id", i + 1}, {"name", QStringLiteral("步骤%1").arg(i)}, {"choose", true}, {"ismodify", true}});
    m_server->script(kStepConfig, Reply::envelope(200, steps));
    EditContractStepWidget page;
    // A low page, so that the view has to follow the step for its row to stay whole on screen.
    page.resize(550, 200);
    page.show();
    page.setContractId(idOf(41));
    QTRY_COMPARE(page.rows().size(), 12);
    QVERIFY(QTest::qWaitForWindowActive(&page));
    const QString moved = QStringLiteral("步骤%1").arg(from);
    int at = from;
    // The second press goes to a button built after the first. Moving up, the step goes from place
    // 11 to 10 and 9; moving down, from 0 to 1 and 2.
    for (int press = 0; press < 2; ++press) {
        EditContractStepItemView *row = page.rows().at(at);
        QWidget *button = up ? row->upButton() : row->downButton();
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        at += up ? -1 : 1;
        QCOMPARE(page.steps().at(at).value("name").toString(), moved);
        EditContractStepItemView *now = page.rows().at(at);
        QTRY_COMPARE(QApplication::focusWidget(), up ? now->upButton() : now->downButton());
        // The visible part is as high as the row itself, so the row is not cut off at the edge of
        // the view.
        QCOMPARE(now->visibleRegion().boundingRect().height(), now->height());
    }
}

void TestContractSteps::chosenAddressIsBooked_data()
{
    QTest::addColumn<bool>("addFirst");   // the address is entered in the address book first
    QTest::addColumn<QString>("bookedId");
    // Ids 8 and 9 have the same name, and the entry chosen is the third, so a search by name would
    // book 8.
    QTest::newRow("the second of two alike named") << false << "9";
    QTest::newRow("the address just entered") << true << "10";
}

// The booking goes to the address the box shows as chosen: the second of
// two addresses of one name is not the first, and an address just entered
// in the address book is the one chosen after the book reloads.
void TestContractSteps::chosenAddressIsBooked()
{
    QFETCH(bool, addFirst);
    QFETCH(QString, bookedId);
    m_server->script(kAddresses, Reply::envelope(200, QJsonArray{QJsonObject{{"id", 8}, {"name", "政务中心"}},
                                                                  QJsonObject{{"id", 12}, {"name", "二号大厅"}},
                                                                  QJsonObject{{"id", 9}, {"name", "政务中心"}}}));
    AddStepAppointWidget form;
    form.setContractStep(idOf(41), QStringLiteral("网签"));
    QTRY_COMPARE(form.addressBox()->count(), 3);
    if (addFirst) {
        // Another entry is chosen first, so the new address ends up as the current one just if the
        // form selects it.
        form.addressBox()->setCurrentIndex(1);
        form.addressBookButton()->click();
        auto *entry = newestChild<AddAppointAddressWidget>(&form);
        QVERIFY(entry);
        // The new address takes the name of one already there. Selecting it by name would find
        // index 0, id 8, and not index 2, id 10.
        entry->nameLine()->setText(QStringLiteral("政务中心"));
        entry->addressLine()->setText(QStringLiteral("新区大道 1 号"));
        m_server->script(kAddAddress, Reply::envelope(200));
        m_server->script(kAddresses, Reply::envelope(200, QJsonArray{QJsonObject{{"id", 8}, {"name", "政务中心"}},
                                                                      QJsonObject{{"id", 12}, {"name", "二号大厅"}},
                                                                      QJsonObject{{"id", 10}, {"name", "政务中心"}}}));
        const int loads = m_server->answerCount(kAddresses);
        entry->sureButton()->click();
        QTRY_COMPARE(m_server->answerCount(kAddresses), loads + 1);
        QTRY_COMPARE(form.addressBox()->currentIndex(), 2);
    } else {
        form.addressBox()->setCurrentIndex(2);
    }
    QCOMPARE(form.addressBox()->currentText(), QStringLiteral("政务中心"));
    m_server->script(kAppoint, Reply::envelope(200));
    form.submitButton()->click();
    QTRY_COMPARE(m_server->requestsTo(kAppoint).size(), 1);
    QCOMPARE(m_server->requestsTo(kAppoint).at(0).field(QStringLiteral("addressid")), bookedId);
}

void TestContractSteps::stepListEditing()
{
    // The last two arguments tell whether the step starts ticked and whether it may be changed.
    auto choice = [](int id, const QString &name, bool choose, bool modify) {
        return QJsonObject{{"id", id}, {"name", name}, {"choose", choose}, {"ismodify", modify}};
    };
    // The template names the steps 3 and 7 and also 99, which this contract does not have and
    // which must do no harm.
    m_server->script(kStepSetting,
                     Reply::envelope(200, QJsonObject{{"stepinfo", QJsonArray()},
                                                      {"stepgroup", QJsonArray{QJsonObject{{"id", 4}, {"name", "贷款"},
                                                                                           {"step", QJsonArray{3, 7, 99}}}}}}));
    // Each step stands for a case: 1 is ticked and fixed, 3 ordinary, 5 unticked, 7 without a
    // name. Two names hold characters that a hand-built body or a format string would spoil.
    m_server->script(kStepConfig, Reply::envelope(200, QJsonArray{choice(1, "签约", true, false),
                                                                   choice(3, "缴税 & 过户", true, true),
                                                                   choice(5, "贷款%1", false, true),
                                                                   choice(7, "", true, true)}));
    EditContractStepWidget page;
    page.setContractId(idOf(41));
    QTRY_COMPARE(page.rows().size(), 4);
    // The two entries are 暂未处理, for no template, and the one template of the reply, which
    // therefore has index 1.
    QTRY_COMPARE(page.templateBox()->count(), 2);
    QCOMPARE(page.templateBox()->itemText(0), QStringLiteral("暂未处理"));
    EditContractStepItemView *fixed = page.rows().at(0);
    QVERIFY(!fixed->isEnabled());
    QVERIFY(fixed->upButton()->isHidden());
    // An unticked row keeps the default colour until its box changes.
    QCOMPARE(page.rows().at(2)->findChild<QLabel *>("label")->styleSheet(), QString());

    // The first movable row passes the fixed one; the last cannot go down.
    page.rows().at(1)->upButton()->click();
    QCOMPARE(page.steps().at(0).value("id").toInt(), 3);
    // The data changes with the press, while the row widgets are waited for.
    QTRY_COMPARE(RecordId::of(page.rows().at(0)->property("id")), RecordId::of("3"));
    // Nothing moves: step 7 is last and stays there.
    page.rows().at(3)->downButton()->click();
    QCOMPARE(page.steps().at(3).value("id").toInt(), 7);

    // A template ticks exactly its steps, fixed rows included.
    emit page.templateBox()->activated(1);
    // The signal is emitted by hand because a combo box sends activated() when a user picks an
    // entry, not when code sets the index.
    QStringList ticked;
    for (EditContractStepItemView *row : page.rows())
        ticked << QString::number(row->checkBox()->isChecked());
    // The rows are now 3, 1, 5, 7, so the template ticks the first and the last. Step 1 loses its
    // tick although it is fixed.
    QCOMPARE(ticked, (QStringList{"1", "0", "0", "1"}));
    QCOMPARE(page.rows().at(1)->findChild<QLabel *>("label")->styleSheet(), QStringLiteral("color:rgb(120,120,120);"));
    // A press on a row flips it like its box.
    QTest::mouseClick(page.rows().at(2), Qt::LeftButton, {}, QPoint(page.rows().at(2)->width() / 2, 5));
    QVERIFY(page.rows().at(2)->checkBox()->isChecked());

    m_server->script(kStepUpdate, Reply::envelope(200));
    // The spy is set up before the press, so that it cannot miss the signal.
    QSignalSpy saved(&page, &EditContractStepWidget::setSuccess);
    page.saveButton()->click();
    // Ticked by now are 3 and 7 from the template and 5 from the press on its row, so three ticks
    // give two names.
    QTRY_COMPARE(saved.size(), 1);
    // Ticked names in the order shown; the nameless one is left out.
    QCOMPARE(m_server->requestsTo(kStepUpdate).at(0).form,
             (Fields{{"contractid", "41"}, {"steps", QStringLiteral("缴税 & 过户,贷款%1")}}));
}

// A step's tick and whether it may be changed come as true, 1 or "1" (and
// false, 0, "0" or ""): each spelling ticks and frees the same rows.
void TestContractSteps::stepListFlagsAsTheServerSpellsThem_data()
{
    // The columns are raw JSON values because the type is what changes from row to row; each row
    // gives one spelling of yes and one of no.
    QTest::addColumn<QJsonValue>("set");
    QTest::addColumn<QJsonValue>("unset");
    QTest::newRow("true and false") << QJsonValue(true) << QJsonValue(false);
    QTest::newRow("1 and 0") << QJsonValue(1) << QJsonValue(0);
    QTest::newRow("\"1\" and \"0\"") << QJsonValue("1") << QJsonValue("0");
    QTest::newRow("\"true\" and the empty text") << QJsonValue("true") << QJsonValue("");
}

void TestContractSteps::stepListFlagsAsTheServerSpellsThem()
{
    QFETCH(QJsonValue, set);
    QFETCH(QJsonValue, unset);
    auto choice = [](int id, const QString &name, const QJsonValue &choose, const QJsonValue &modify) {
        return QJsonObject{{"id", id}, {"name", name}, {"choose", choose}, {"ismodify", modify}};
    };
    m_server->script(kStepSetting, Reply::envelope(200, QJsonObject{{"stepinfo", QJsonArray()}, {"stepgroup", QJsonArray()}}));
    m_server->script(kStepConfig, Reply::envelope(200, QJsonArray{choice(1, "签约", set, unset),
                                                                   choice(3, "过户", set, set),
                                                                   choice(5, "贷款", unset, set)}));
    EditContractStepWidget page;
    page.setContractId(idOf(41));
    QTRY_COMPARE(page.rows().size(), 3);
    // The button is enabled separately from the rows, and click() on a disabled button does
    // nothing.
    QTRY_VERIFY(page.saveButton()->isEnabled());
    QStringList seen;
    // Describes a row by its tick, whether it is enabled and whether it can be moved, so that one
    // comparison covers all three.
    for (EditContractStepItemView *row : page.rows())
        seen << QStringLiteral("%1%2%3").arg(row->checkBox()->isChecked() ? "ticked" : "unticked",
                                             row->isEnabled() ? "" : " fixed", row->upButton()->isHidden() ? " unmovable" : "");
    // Step 1 is set and may not be changed, step 3 is set and free, step 5 is not set but free.
    // The result is the same for the four spellings.
    QCOMPARE(seen, (QStringList{"ticked fixed unmovable", "ticked", "unticked"}));

    m_server->script(kStepUpdate, Reply::envelope(200));
    QSignalSpy saved(&page, &EditContractStepWidget::setSuccess);
    page.saveButton()->click();
    QTRY_COMPARE(saved.size(), 1);
    // A fixed step is sent like any other ticked one, so 签约 is in the list; 贷款, without a tick, is
    // not.
    QCOMPARE(m_server->requestsTo(kStepUpdate).at(0).form, (Fields{{"contractid", "41"}, {"steps", QStringLiteral("签约,过户")}}));
}

// Widgets need a QApplication, which this macro creates when the test is built with the widgets
// module.
QTEST_MAIN(TestContractSteps)
#include "tst_contractsteps.moc"
