/*
 * Drives the building table's dialogs, its room chooser and its page against a scripted server
 * inside the test process, and checks what comes out: request bodies, warnings, signals, focus and
 * layout. Before a row runs, init builds a new server and answers five writing paths with success;
 * a test then scripts the reads it needs before it gives a widget its ids, because those ids start
 * the requests. From there the usual path is to fill child fields by object name, press
 * submitButton, wait for the success signal and compare the last body the server received. Refused
 * input takes the other branch: the warning's text is compared and the path is checked to have had
 * no request. The write-once and keyboard tests hand lambdas that build and fill a page to shared
 * kits, which do the pressing.
 */
#include "tests/support/TestSupport.h"
#include "tests/support/OneSendPerPress.h"
#include "tests/support/TestWaits.h"
#include "tests/support/KeyboardKit.h"
#include "../widgets/ScriptedAlerts.h"

#include "estate/CommunityJingGengWidget.h"
#include "estate/EstateBuildingTable.h"
#include "estate/JingGenPiLiangModifyRoomWidget.h"
#include "estate/JingGenUnitMessageModifyWidget.h"
#include "estate/JingGengAddFloorsWidget.h"
#include "estate/JingGengAddRoomWidget.h"
#include "estate/JingGengAddUnitWidget.h"
#include "estate/JingGengChooseHouseToAddWidget.h"
#include "estate/JingGengViews.h"

#include "apphost/AppFlags.h"
#include "core/ApiPaths.h"
#include "standin/server/StandinServer.h"
#include "widgets/building/BuildingRoomDetailPanel.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/listing/ListingOpeners.h"
#include "widgets/controls/QSwitchButton.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStackedWidget>
#include <QTextDocument>
#include <QUrlQuery>

using Model = JingGengLouDongMessage_Model;
using standin::Reply;
using standin::StandinServer;

namespace {

// Searches the whole tree below owner, not just its direct children, and gives null when the type
// or the object name does not match. Callers use the result at once, so the names passed here have
// to follow the object names the forms set.
template<class T>
T *part(const QObject *owner, const char *name)
{
    return owner->findChild<T *>(QLatin1String(name));
}

// The label's text is read as HTML and turned back to plain text, so tests compare the words a
// user reads: markup falls away and an entity such as &lt; counts as the character it stands for.
// The box must not be null.
QString plain(AlertWidget *box)
{
    QTextDocument text;
    text.setHtml(part<QLabel>(box, "contentLabel")->text());
    return text.toPlainText();
}

// Whether a box with text comes up (tips of earlier steps may come first).
bool boxShown(ScriptedAlerts &alerts, const QString &text)
{
    // qWaitFor keeps the event loop running between its tries, so a box raised by a network reply
    // can still arrive while this waits. The result is false once kTestWaitMs has passed without a
    // match.
    return QTest::qWaitFor(
        [&] {
            // qAsConst keeps the range loop from detaching the shared list of boxes, which may
            // have grown since the last try.
            for (const auto &box : qAsConst(alerts.shown)) {
                if (box && plain(box) == text)
                    return true;
            }
            // False here means try again, not failure; the outer wait decides when to give up.
            return false;
        },
        kTestWaitMs);
}

// One unit with one floor of two rooms. Room 11 takes the state and listing ids under test; room
// 12 stays in state 5 with no listing ids, so a test has a second room whose rules do not vary.
// The page test puts the same object in a list as a unit of a building.
QJsonObject chooserUnit(int state, int saleid, int rentid)
{
    const QJsonArray rooms{QJsonObject{{"id", 11}, {"name", "101"}, {"state", state}, {"saleid", saleid}, {"rentid", rentid}},
                           QJsonObject{{"id", 12}, {"name", "102"}, {"state", 5}}};
    return QJsonObject{{"id", 7}, {"name", "1"}, {"unit", "单元"},
                       {"floors", QJsonArray{QJsonObject{{"id", 3}, {"name", "1"}, {"rooms", rooms}}}}};
}

// Finds the view by the room's id, not its label, and gives null when no such room is shown. Tests
// look the tile up again at each use instead of keeping the pointer, so a table built anew in
// between leaves nothing stale.
BuildingRoomView *tile(QWidget *owner, int roomId)
{
    const auto tiles = owner->findChildren<BuildingRoomView *>();
    for (BuildingRoomView *found : tiles) {
        if (found->room.id == RecordId::stored(roomId))
            return found;
    }
    return nullptr;
}

// Gives the last body sent to path, which matters where a test submits twice. With no request it
// is empty, so a comparison fails with both values printed. The expected bodies in this suite list
// their fields in alphabetical order, percent-encoded, and can therefore be compared whole.
QByteArray body(StandinServer &server, const char *path)
{
    const auto requests = server.requestsTo(QLatin1String(path));
    return requests.isEmpty() ? QByteArray() : requests.last().body;
}

// Fills 添加单元's fields with values: name, start, end, first room, floors
// above, rooms a floor above, floors below, rooms a floor below.
void fillUnits(QWidget *dialog, const QStringList &values)
{
    // The order of these names is the order of the value lists in the data tables. Moving one
    // without the other would put values in the wrong fields with no error.
    const char *names[] = {"lineEdit_unit_name", "lineEdit_unit_piLiang_start", "lineEdit_unit_piLiang_end",
                           "lineEdit_room_start_num", "lineEdit_above_ground_count", "lineEdit_above_ground_room_count",
                           "lineEdit_underground_count", "lineEdit_underground_room_count"};
    // values needs eight entries, an empty string standing for a field left blank; a shorter list
    // fails in at().
    for (int i = 0; i < 8; ++i)
        part<QLineEdit>(dialog, names[i])->setText(values.at(i));
}

// 修改单元 of unit 7 "1" with word in building 34.
JingGenUnitMessageModifyWidget *unitEditor(QWidget *parent, const QString &word)
{
    // The parent owns the editor; callers get a plain pointer and do not delete it.
    auto *editor = new JingGenUnitMessageModifyWidget(parent);
    Model::UnitModel unit;
    unit.id = RecordId::stored(7);
    unit.name = QStringLiteral("1");
    unit.unit = word;
    // The second id is the building, which the write sends as nhdongid=34, while the unit's own id
    // goes out as unitid=7.
    editor->setUnitData(unit, RecordId::stored(34));
    return editor;
}

} // namespace

// The room chooser of the listing forms and the building table's editors
// against scripted replies: state and duplicate rules, the room picked
// before, the openers; what each editor checks and sends.
// The editor changing room 55 "1201" of unit 7 on estate 9, on floor plan 4.
void editRoom1201(JingGengAddRoomWidget &editor, int state)
{
    // Puts the editor into its changing mode: with a room set, 提交 writes to roommodify under
    // roomid=55. An editor that gets no room data writes to roomadd instead.
    Model::RoomModel room;
    room.id = RecordId::stored(55);
    room.name = QStringLiteral("1201");
    room.state = state;
    room.huxingid = RecordId::stored(4);
    editor.setRoomData(room);
    // The estate id is what the floor plan list is asked for (comid=9) and the unit id goes out as
    // unitid=7. The floor id stays empty because a room being changed is sent without one.
    editor.setFloorData(RecordId::stored(9), RecordId::stored(7), RecordId());
}

// Qt Test runs one object of this class through all rows, and the members are made anew for each
// row by init. A _data function runs before init, so it may fill its table but must not touch
// m_server or the other members.
class TestBuildingDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void chooserRules_data();
    void chooserRules();
    void previousRoomMarkedNotPicked();
    void chooserThroughItsOpener();
    void roomEditorKeepsFloorPlanUntilListArrives();
    void returnInAFieldSubmits_data();
    void returnInAFieldSubmits();
    void roomEditorDropsAPlanNoLongerListed();
    void roomEditorFloorPlans();
    void batchEditorSendsTheChosenPlanWhole_data();
    void batchEditorSendsTheChosenPlanWhole();
    void addFloorsChecksAndBody_data();
    void addFloorsChecksAndBody();
    void dialogsGoByTheirOwnNames_data();
    void dialogsGoByTheirOwnNames();
    void choiceButtonsTakeTheFormsPolicy_data();
    void choiceButtonsTakeTheFormsPolicy();
    void addUnitsChecksAndBody_data();
    void addUnitsChecksAndBody();
    void refusedUnitFieldHasTheKeyboard_data();
    void refusedUnitFieldHasTheKeyboard();
    void serverRefusalGivesItsField_data();
    void serverRefusalGivesItsField();
    void unitEditorWord();
    void dialogRowsKeepTheStyleMargins_data();
    void dialogRowsKeepTheStyleMargins();
    void dialogsSendOncePerPress_data();
    void dialogsSendOncePerPress();
    void pageRequestsAndSwitch_data();
    void pageRequestsAndSwitch();
    void pageSizesAndAddButtons();
    void pageClicksBesideTheDetail();
    void unitListOfNothing_data();
    void unitListOfNothing();

private:
    // These live for one row, from init to cleanup. cleanup drops them in the reverse of the order
    // in which init made them, the server first.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
};

void TestBuildingDialogs::initTestCase()
{
    // Set once for the process, so that a proxy configured on the machine cannot come between the
    // widgets and the server running in this process.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

// Runs before each data row, not just once a test, so request counts start at zero and checks such
// as "first request" or "answered once" hold for that row alone.
void TestBuildingDialogs::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    // A failed check in init makes Qt Test skip the row's body, so no test runs against a server
    // that is not listening.
    QVERIFY(m_server->start());
    // Has to follow start, and has to be repeated for each row, since the paths the widgets use
    // must lead to the server just made.
    initApiPaths(m_server->rootUrl());
    // A process-wide flag, put back to false in cleanup so that it does not reach past the row.
    isManager = true;
    // The writes succeed unless a test says otherwise. Scripting a path again, as the refusal test
    // does with a 405, changes what later requests to it get. Reads are not scripted here, because
    // their answers are what the tests vary.
    for (const char *path : {"jinggeng/roomadd", "jinggeng/roommodify", "jinggeng/loucengadd", "jinggeng/addunitInfo",
                             "jinggeng/unitmodify"})
        m_server->script(QLatin1String(path), Reply::envelope(200));
}

// Qt Test calls this after a failed row too, so the globals changed here are restored even when a
// check returned early.
void TestBuildingDialogs::cleanup()
{
    // The factory set by chooserRules captures a local list by reference. Left installed, it would
    // write to a dead variable when a later row opened a house detail.
    setHouseDetailFactory({});
    // Taking the chooser factory out again lets chooserThroughItsOpener start without one,
    // whatever ran before it.
    setRoomChooserFactory({});
    m_server.reset();
    m_ui.reset();
    m_root.reset();
    isManager = false;
}

// The table pairs the kind of listing with the room's state. A sale may take states 5 and 7, a
// rent 6 and 7, and state 0 passes for both; a state that fits is then checked for a listing of
// the same kind.
void TestBuildingDialogs::chooserRules_data()
{
    QTest::addColumn<bool>("sale");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("saleid");
    QTest::addColumn<int>("rentid");
    // For a duplicate, the part after the colon is the id of the listing that 查看 must open.
    QTest::addColumn<QString>("outcome");   // pick, state, duplicate:<id>
    QTest::newRow("sale, 出售") << true << 5 << 0 << 0 << "pick";
    // A rent listing on the room does not stand in the way of a sale: only the id of the kind
    // being entered counts.
    QTest::newRow("sale, 可租可售 with a rent listing") << true << 7 << 0 << 12 << "pick";
    QTest::newRow("sale, 出租") << true << 6 << 0 << 0 << "state";
    QTest::newRow("rent, 出租") << false << 6 << 0 << 0 << "pick";
    QTest::newRow("rent, 可租可售") << false << 7 << 0 << 0 << "pick";
    QTest::newRow("rent, 出售") << false << 5 << 0 << 0 << "state";
    QTest::newRow("sale, no state") << true << 0 << 0 << 0 << "pick";
    QTest::newRow("rent, no state") << false << 0 << 0 << 0 << "pick";
    // Adds eight rows, each of these states refused for both kinds. addRow builds the row's name
    // with the number in it, so a failure tells which state it was.
    for (int state = 1; state <= 4; ++state) {
        QTest::addRow("sale, state %d", state) << true << state << 0 << 0 << "state";
        QTest::addRow("rent, state %d", state) << false << state << 0 << 0 << "state";
    }
    // A code outside the known ones is refused, unlike 0, which counts as no state and passes.
    QTest::newRow("sale, code 9") << true << 9 << 0 << 0 << "state";
    QTest::newRow("sale duplicate") << true << 7 << 30 << 0 << "duplicate:30";
    // The counterpart of the row before: the same room with sale id 30 is a duplicate for a sale
    // and free for a rent.
    QTest::newRow("rent of the same room") << false << 7 << 30 << 0 << "pick";
    QTest::newRow("rent duplicate") << false << 6 << 0 << 41 << "duplicate:41";
}

// Clicks room 11 and follows one of three ends: the room is picked, a warning about its state, or
// a question about the existing listing whose 查看 opens that listing.
void TestBuildingDialogs::chooserRules()
{
    QFETCH(bool, sale);
    QFETCH(int, state);
    QFETCH(int, saleid);
    QFETCH(int, rentid);
    QFETCH(QString, outcome);
    ScriptedAlerts alerts;
    RecordIds opened;
    // Takes the place of the real detail window: it notes the id at the index it is asked to show
    // and returns an empty widget, so the test can tell which listing would have opened.
    setHouseDetailFactory([&opened](QWidget *parent, const RecordIds &ids, int index, int, int) {
        opened << ids.value(index);
        return new QWidget(parent);
    });
    m_server->script(QStringLiteral("jinggeng/getunitdata"), Reply::envelope(200, chooserUnit(state, saleid, rentid)));
    JingGengChooseHouseToAddWidget chooser;
    QSignalSpy picked(&chooser, &JingGengChooseHouseToAddWidget::chooseRoom);
    // The empty second id says that no room was picked before; previousRoomMarkedNotPicked covers
    // the other case.
    chooser.setUnitData(RecordId::stored(7), RecordId(), sale);
    QTRY_VERIFY(chooser.unitView());
    QCOMPARE(m_server->requestsTo(QStringLiteral("jinggeng/getunitdata")).first().body, QByteArray("unitid=7"));
    // The chooser caps the unit's width at 260, where the building page allows the same kind of
    // view 384.
    QCOMPARE(chooser.unitView()->maximumWidth(), 260);
    // The chooser is never shown here, so isVisible would be false for any child. isHidden tells
    // whether the button itself was put away, which a chooser needs because rooms are picked in
    // it, not added.
    QVERIFY(chooser.unitView()->addFloorsButton()->isHidden());
    QTest::mouseClick(tile(&chooser, 11), Qt::LeftButton);
    if (outcome == QLatin1String("pick")) {
        // There is no wait: the signal comes during the click. The unit id travels along with the
        // room, since the room model alone does not tell the form which unit it belongs to.
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked.first().at(0).value<Model::RoomModel>().id, RecordId::stored(11));
        QCOMPARE(picked.first().at(1).value<RecordId>(), RecordId::stored(7));
        return;
    }
    // Checked before waiting for the box, so a room that was picked and also warned about would
    // fail here.
    QCOMPARE(picked.size(), 0);
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    if (outcome == QLatin1String("state")) {
        QCOMPARE(plain(box), QStringLiteral("当前房间状态不支持录入！"));
        return;
    }
    QCOMPARE(plain(box), QStringLiteral("房源本已有当前房间，再次录入属于重复房源不支持再次录入！是否查看已有房源信息？"));
    QCOMPARE(part<QPushButton>(box, "sureBtn")->text(), QStringLiteral("查看"));
    // The box's signal is emitted directly in place of a click on its button, which tests what the
    // chooser does with the answer and not the box.
    emit box->sureClick();
    // section(':', 1) takes what follows the colon, so "duplicate:30" expects exactly one opened
    // listing, 30.
    QCOMPARE(recordids::texts(opened), QStringList{outcome.section(':', 1)});
    // Looking at the existing listing must not pick the room as well.
    QCOMPARE(picked.size(), 0);
}

// The room the form already holds is shown with a border but is not reported until clicked;
// otherwise opening the chooser would count as a choice.
void TestBuildingDialogs::previousRoomMarkedNotPicked()
{
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("jinggeng/getunitdata"), Reply::envelope(200, chooserUnit(5, 0, 0)));
    JingGengChooseHouseToAddWidget chooser;
    QSignalSpy picked(&chooser, &JingGengChooseHouseToAddWidget::chooseRoom);
    // Room 12 is the one held before; its state 5 is allowed for a sale, so the click further down
    // can pick it.
    chooser.setUnitData(RecordId::stored(7), RecordId::stored(12), true);
    QTRY_VERIFY(chooser.unitView());
    QCOMPARE(picked.size(), 0);
    QVERIFY(tile(&chooser, 12)->nameStyle().contains(QStringLiteral("border: 2px")));
    QTest::mouseClick(tile(&chooser, 12), Qt::LeftButton);
    // A first click on the marked room picks it: the mark does not use up a click or make the tile
    // inert.
    QCOMPARE(picked.size(), 1);

    // A room of another unit marks nothing; the first click picks.
    JingGengChooseHouseToAddWidget other;
    QSignalSpy otherPicked(&other, &JingGengChooseHouseToAddWidget::chooseRoom);
    // Id 99 is neither of the unit's rooms, 11 and 12.
    other.setUnitData(RecordId::stored(7), RecordId::stored(99), true);
    QTRY_VERIFY(other.unitView());
    QTest::mouseClick(tile(&other, 11), Qt::LeftButton);
    QCOMPARE(otherPicked.size(), 1);
}

// Goes the way the listing forms go, through the opener they call, not by making the chooser
// directly.
void TestBuildingDialogs::chooserThroughItsOpener()
{
    ScriptedAlerts alerts;
    QWidget form;
    // 3000000007 lies above 2147483647, the largest value of a 32-bit int, so any step that passed
    // the id through an int would change it.
    const RecordId unit = RecordId::of("3000000007");
    // Without a factory the opener gives null. This has to come before the install below, which
    // would make the check fail.
    QVERIFY(!openRoomChooser(&form, unit, RecordId(), true, {}));
    installBuildingTableOpeners();
    m_server->script(QStringLiteral("jinggeng/getunitdata"), Reply::envelope(200, chooserUnit(6, 0, 0)));
    RecordIds chosen;
    // QPointer turns null when the pop-up is deleted, which is how the end of the test sees that
    // it went away after the pick.
    QPointer<CommonAddWidget> popup = openRoomChooser(&form, unit, RecordId(), false, [&chosen](const Model::RoomModel &room, RecordId uid) {
        chosen << room.id << uid;
    });
    QVERIFY(popup);
    auto *chooser = popup->findChild<JingGengChooseHouseToAddWidget *>();
    QVERIFY(chooser);
    QTRY_VERIFY(chooser->unitView());
    // A unit past an int is asked for and handed back whole.
    QCOMPARE(m_server->requestsTo(QStringLiteral("jinggeng/getunitdata")).last().body, QByteArray("unitid=3000000007"));
    QTest::mouseClick(tile(chooser, 11), Qt::LeftButton);
    // The scripted reply names the unit 7, so getting 3000000007 back shows that the chooser
    // returns the id it was asked with, not the one in the answer.
    QCOMPARE(recordids::texts(chosen), (QStringList{"11", "3000000007"}));
    QTRY_VERIFY(!popup);
}

// Six rows over three dialogs, with the first and last fields of the longer forms among them, so
// that Return is not tried in one favoured field alone.
void TestBuildingDialogs::returnInAFieldSubmits_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    for (const char *field : {"lineEdit_floor", "lineEdit_room_start_num", "lineEdit_room_count"})
        QTest::newRow(qPrintable(QStringLiteral("add floors, ") + QLatin1String(field))) << "floors" << field;
    for (const char *field : {"lineEdit_unit_name", "lineEdit_underground_room_count"})
        QTest::newRow(qPrintable(QStringLiteral("add unit, ") + QLatin1String(field))) << "unit" << field;
    QTest::newRow("room, lineEdit_roomName") << "room" << "lineEdit_roomName";
}

// The add and edit pop-ups of the building table are small forms: Return in
// any of their fields is 提交, as a click (its checks warn the same way).
void TestBuildingDialogs::returnInAFieldSubmits()
{
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    ScriptedAlerts alerts;
    std::unique_ptr<QWidget> form;
    if (dialog == QLatin1String("floors"))
        form = std::make_unique<JingGengAddFloorsWidget>();
    else if (dialog == QLatin1String("unit"))
        form = std::make_unique<JingGengAddUnitWidget>();
    else
        form = std::make_unique<JingGengAddRoomWidget>();
    // The form is shown as a real window first, since focus and key handling depend on one.
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The press is counted at the button. These forms are empty, so their checks refuse them and
    // no request would ever show that Return worked.
    QSignalSpy pressed(part<QPushButton>(form.get(), "submitButton"), &QPushButton::clicked);
    auto *edit = part<QLineEdit>(form.get(), qPrintable(field));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(pressed.size(), 1);
}

// A save made before the floor plan list has come must keep the room's plan. Sending none because
// the box is still empty would clear the plan without the user having touched it.
void TestBuildingDialogs::roomEditorKeepsFloorPlanUntilListArrives()
{
    ScriptedAlerts alerts;
    Reply silent = Reply::envelope(200, QJsonArray());
    // The request is taken but gets no reply, which holds the editor in its waiting state for the
    // whole test instead of racing a quick answer.
    silent.noAnswer = true;
    m_server->script(QStringLiteral("jinggeng/huxingposts"), silent);
    JingGengAddRoomWidget editor;
    editRoom1201(editor, 0);
    QCOMPARE(part<QComboBox>(&editor, "comboBox_status")->currentText(), QStringLiteral("请选择"));
    QSignalSpy done(&editor, &JingGengAddRoomWidget::opearateSuccess);
    part<QPushButton>(&editor, "submitButton")->click();
    QTRY_COMPARE(done.size(), 1);
    // Plan 4 is sent although the box could not show it, and state=0 goes out for "请选择".
    QCOMPARE(body(*m_server, "jinggeng/roommodify"), QByteArray("huxingid=4&roomid=55&roomname=1201&state=0&unitid=7"));
}

// A room whose floor plan was deleted from the estate shows "请选择" and is
// sent with none: its old id would be refused, and the room could then be
// neither renamed nor given a state.
void TestBuildingDialogs::roomEditorDropsAPlanNoLongerListed()
{
    ScriptedAlerts alerts;
    // The list comes without plan 4, the one the room holds, so once it has arrived the editor
    // knows that the plan is gone. That is the difference from a list still on its way, where the
    // id is kept.
    m_server->script(QStringLiteral("jinggeng/huxingposts"),
                     Reply::envelope(200, QJsonArray{QJsonObject{{"id", 3}, {"title", "A"}}}));
    JingGengAddRoomWidget editor;
    editRoom1201(editor, 0);
    auto *plansBox = part<QComboBox>(&editor, "comboBox_houseType");
    // Two entries: "请选择" and plan A. Waiting for the count makes sure the list is in before 提交 is
    // pressed.
    QTRY_COMPARE(plansBox->count(), 2);
    QCOMPARE(plansBox->currentText(), QStringLiteral("请选择"));
    QSignalSpy done(&editor, &JingGengAddRoomWidget::opearateSuccess);
    part<QPushButton>(&editor, "submitButton")->click();
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(body(*m_server, "jinggeng/roommodify"), QByteArray("huxingid=0&roomid=55&roomname=1201&state=0&unitid=7"));
}

// Covers the plan list itself, then clearing a plan, then the same dialog adding a new room.
void TestBuildingDialogs::roomEditorFloorPlans()
{
    ScriptedAlerts alerts;
    // Four elements of which two are usable: the plan with an empty title and the bare number 5
    // are passed over.
    const QJsonArray plans{QJsonObject{{"id", 3}, {"title", "A"}}, QJsonObject{{"id", 8}, {"title", ""}},
                           QJsonObject{{"id", 4}, {"title", "B"}}, QJsonValue(5)};
    m_server->script(QStringLiteral("jinggeng/huxingposts"), Reply::envelope(200, plans));
    JingGengAddRoomWidget editor;
    editRoom1201(editor, 6);
    auto *plansBox = part<QComboBox>(&editor, "comboBox_houseType");
    // "请选择", A and B make three. Plan 4 stands third in the reply but second among the usable
    // ones, so the selection has to go by id and not by position.
    QTRY_COMPARE(plansBox->count(), 3);
    QCOMPARE(body(*m_server, "jinggeng/huxingposts"), QByteArray("comid=9"));
    QCOMPARE(plansBox->currentText(), QStringLiteral("B"));
    QCOMPARE(part<QComboBox>(&editor, "comboBox_status")->currentText(), QStringLiteral("出租"));
    QSignalSpy done(&editor, &JingGengAddRoomWidget::opearateSuccess);
    part<QPushButton>(&editor, "submitButton")->click();
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(body(*m_server, "jinggeng/roommodify"), QByteArray("huxingid=4&roomid=55&roomname=1201&state=6&unitid=7"));
    // "请选择" again clears the floor plan; a new room is added to its floor.
    plansBox->setCurrentIndex(0);
    // The editor can be used again after a successful save; done reaching 2 shows that the second
    // write was finished, so body reads that one and not the first.
    part<QPushButton>(&editor, "submitButton")->click();
    QTRY_COMPARE(done.size(), 2);
    QVERIFY(body(*m_server, "jinggeng/roommodify").startsWith("huxingid=0&"));

    JingGengAddRoomWidget adder;
    // No room data is set, and a floor id is: this makes 提交 an addition, sent to roomadd with
    // loucengid=31.
    adder.setFloorData(RecordId::stored(9), RecordId::stored(7), RecordId::stored(31));
    part<QPushButton>(&adder, "submitButton")->click();
    // boxShown looks through all boxes so far, because the two saves above may have left tips of
    // their own in the list.
    QVERIFY(boxShown(alerts, QStringLiteral("请添加房间名称！")));
    // Blanks alone are no name; blanks around one are sent as typed.
    part<QLineEdit>(&adder, "lineEdit_roomName")->setText(QStringLiteral("  "));
    QSignalSpy added(&adder, &JingGengAddRoomWidget::opearateSuccess);
    // The same warning is already in the list, so looking for its text again would succeed at
    // once. The count before the press shows whether a new box came.
    const int shownBefore = alerts.shown.size();
    part<QPushButton>(&adder, "submitButton")->click();
    QTRY_COMPARE(alerts.shown.size(), shownBefore + 1);
    QCOMPARE(plain(alerts.shown.last()), QStringLiteral("请添加房间名称！"));
    QVERIFY(m_server->requestsTo(QStringLiteral("jinggeng/roomadd")).isEmpty());
    part<QLineEdit>(&adder, "lineEdit_roomName")->setText(QStringLiteral(" 12 "));
    part<QPushButton>(&adder, "submitButton")->click();
    QTRY_COMPARE(added.size(), 1);
    // The blanks around the name survive as %20 on both sides, so the check for blanks alone trims
    // only to judge, not to change what is sent.
    QCOMPARE(body(*m_server, "jinggeng/roomadd"), QByteArray("huxingid=0&loucengid=31&roomname=%2012%20&state=0&unitid=7"));
}

// One plan's id comes as a JSON number and the other as a string; both have to reach the body
// digit for digit.
void TestBuildingDialogs::batchEditorSendsTheChosenPlanWhole_data()
{
    QTest::addColumn<int>("entry");   // of the plan box, after "不修改"
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("an id as a number") << 1 << QByteArray("huxingid=3000000000&sbody=");
    QTest::newRow("an id as its text") << 2 << QByteArray("huxingid=3000000001&sbody=");
}

// Floor plans whose ids pass what an int holds: the one chosen goes out
// whole with the ticked rooms as they came, never as no plan.
void TestBuildingDialogs::batchEditorSendsTheChosenPlanWhole()
{
    QFETCH(int, entry);
    QFETCH(QByteArray, sent);
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("jinggeng/pmodifyroomInfo"), Reply::envelope(200));
    // The first id is written as a double because it does not fit an int. A double still holds
    // 3000000000 exactly.
    m_server->script(QStringLiteral("jinggeng/huxingposts"),
                     Reply::envelope(200, QJsonArray{QJsonObject{{"id", 3000000000.0}, {"title", "A"}},
                                                     QJsonObject{{"id", "3000000001"}, {"title", "B"}}}));
    JingGenPiLiangModifyRoomWidget editor;
    // The ticked rooms arrive as ready JSON text with ids past an int of their own. The dialog is
    // to pass the text on, not to read and rebuild it.
    const QString rooms = QStringLiteral("[{\"rooms\":[3000000002],\"unitid\":3000000003}]");
    editor.setRoomData(RecordId::of("9"), rooms);
    auto *plans = part<QComboBox>(&editor, "comboBox_houseType");
    // "不修改" and the two plans; entry 0 would leave the plan alone, so the rows use 1 and 2.
    QTRY_COMPARE(plans->count(), 3);
    plans->setCurrentIndex(entry);
    QSignalSpy done(&editor, &JingGenPiLiangModifyRoomWidget::opearateSuccess);
    part<QPushButton>(&editor, "submitButton")->click();
    QTRY_COMPARE(done.size(), 1);
    const QByteArray posted = body(*m_server, "jinggeng/pmodifyroomInfo");
    // Just the start is compared here, since the rest is the percent-encoded room text. On failure
    // the whole body is printed.
    QVERIFY2(posted.startsWith(sent), posted.constData());
    // The body has the form of a URL query, so it is split and decoded as one, and the room text
    // must come back unchanged.
    QCOMPARE(QUrlQuery(QString::fromUtf8(posted)).queryItemValue(QStringLiteral("sbody"), QUrl::FullyDecoded), rooms);
}

// An outcome with "=" in it is the body expected to be sent; one without is the warning. The rows
// fill one more field at a time, which fixes the order of the checks: floor, first room, number of
// rooms.
void TestBuildingDialogs::addFloorsChecksAndBody_data()
{
    QTest::addColumn<QString>("floors");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("rooms");
    QTest::addColumn<bool>("under");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("all empty") << "" << "" << "" << false << "请输入要添加的楼层层次";
    QTest::newRow("first 0") << "3" << "0" << "" << false << "房间号起始值需大于0";
    QTest::newRow("no rooms") << "3" << "01" << "" << false << "请输入该楼层有几户";
    // Numbers are sent by value, not as typed: "007" becomes cengci=7 and "01" roomstartnum=1.
    // type is 1 above ground and 2 below.
    QTest::newRow("above") << "007" << "01" << "4" << false << "cengci=7&hu=4&roomstartnum=1&type=1&unitid=7";
    QTest::newRow("below") << "2" << "05" << "3" << true << "cengci=2&hu=3&roomstartnum=5&type=2&unitid=7";
}

void TestBuildingDialogs::addFloorsChecksAndBody()
{
    QFETCH(QString, floors);
    QFETCH(QString, first);
    QFETCH(QString, rooms);
    QFETCH(bool, under);
    QFETCH(QString, outcome);
    ScriptedAlerts alerts;
    JingGengAddFloorsWidget dialog;
    dialog.setUnitId(RecordId::stored(7));
    auto *floorEdit = part<QLineEdit>(&dialog, "lineEdit_floor");
    // Typed key by key so that the field's own input filter acts. The letter, the minus and the
    // blank must not stay, so what remains is "1" or nothing, and both are accepted.
    QTest::keyClicks(floorEdit, QStringLiteral("a-1 "));
    QVERIFY(floorEdit->text() == QLatin1String("1") || floorEdit->text().isEmpty());
    // setText replaces what the typing left, so the row's own values are what 提交 sees.
    floorEdit->setText(floors);
    part<QLineEdit>(&dialog, "lineEdit_room_start_num")->setText(first);
    part<QLineEdit>(&dialog, "lineEdit_room_count")->setText(rooms);
    part<QRadioButton>(&dialog, under ? "radioButton_under" : "radioButton_above")->setChecked(true);
    QSignalSpy added(&dialog, &JingGengAddFloorsWidget::addSuccess);
    part<QPushButton>(&dialog, "submitButton")->click();
    if (!outcome.contains(QLatin1Char('='))) {
        QCOMPARE(plain(alerts.waitForBox(0)), outcome);
        // The warning alone is not enough: a refused form must not have reached the server either.
        QCOMPARE(m_server->requestsTo(QStringLiteral("jinggeng/loucengadd")).size(), 0);
        return;
    }
    QTRY_COMPARE(added.size(), 1);
    // Read after the success signal, when the request is certain to have been made.
    QCOMPARE(body(*m_server, "jinggeng/loucengadd"), outcome.toUtf8());
    QCOMPARE(plain(alerts.waitForBox(0)), QStringLiteral("添加楼层成功！"));
}

// The row's name doubles as the class to build and the object name to expect.
void TestBuildingDialogs::dialogsGoByTheirOwnNames_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"JingGengAddFloorsWidget", "JingGengAddUnitWidget", "JingGengAddRoomWidget",
                             "JingGenPiLiangModifyRoomWidget", "JingGenUnitMessageModifyWidget"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The shared building forms take the dialog's own name, not the shared
// class's.
void TestBuildingDialogs::dialogsGoByTheirOwnNames()
{
    QFETCH(QString, name);
    std::unique_ptr<QWidget> dialog;
    if (name == QLatin1String("JingGengAddFloorsWidget"))
        dialog = std::make_unique<JingGengAddFloorsWidget>();
    else if (name == QLatin1String("JingGengAddUnitWidget"))
        dialog = std::make_unique<JingGengAddUnitWidget>();
    else if (name == QLatin1String("JingGengAddRoomWidget"))
        dialog = std::make_unique<JingGengAddRoomWidget>();
    else if (name == QLatin1String("JingGenPiLiangModifyRoomWidget"))
        dialog = std::make_unique<JingGenPiLiangModifyRoomWidget>();
    else
        dialog = std::make_unique<JingGenUnitMessageModifyWidget>();
    // Style rules and lookups by name depend on the object name, so a name left over from a shared
    // base would make them miss the dialog.
    QCOMPARE(dialog->objectName(), name);
}

// form picks the owner: 0 the add-floors dialog, 1 the building page, 2 a single floor's row.
void TestBuildingDialogs::choiceButtonsTakeTheFormsPolicy_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("button");
    QTest::newRow("add floors, above") << 0 << "radioButton_above";
    QTest::newRow("add floors, under") << 0 << "radioButton_under";
    QTest::newRow("building table, 多选操作") << 1 << "radioButton_moreChoose";
    QTest::newRow("floor row") << 2 << "checkBox";
}

// Choice buttons the forms give Preferred both ways keep it, not Qt's
// default for their kind.
void TestBuildingDialogs::choiceButtonsTakeTheFormsPolicy()
{
    QFETCH(int, form);
    QFETCH(QString, button);
    ScriptedAlerts alerts;
    std::unique_ptr<QWidget> owner;
    if (form == 0)
        owner = std::make_unique<JingGengAddFloorsWidget>();
    else if (form == 1)
        owner = std::make_unique<CommunityJingGengWidget>();
    else
        owner = std::make_unique<JingGengFloorView>();
    // Radio buttons and check boxes share QAbstractButton as a base, so one lookup serves both
    // kinds.
    auto *choice = owner->findChild<QAbstractButton *>(button);
    QVERIFY(choice);
    // The policy decides how a layout spreads spare room, so falling back to Qt's default would
    // shift the rows these buttons stand in.
    QCOMPARE(choice->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(choice->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
}

// Mode 0 adds one unit by name and mode 1 a range by start and end. As in the floors table, "=" in
// the outcome marks a body and anything else a warning.
void TestBuildingDialogs::addUnitsChecksAndBody_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("values");   // name, start, end, first, above, abovePer, below, belowPer
    QTest::addColumn<QString>("outcome");
    QTest::newRow("no name") << 0 << QStringList{"", "", "", "01", "6", "4", "", ""} << "请填写单元名称！";
    QTest::newRow("name of blanks") << 0 << QStringList{"  ", "", "", "01", "6", "4", "", ""} << "请填写单元名称！";
    // A start of 0 counts as not filled in, so the range needs numbers above zero.
    QTest::newRow("no range") << 1 << QStringList{"", "0", "2", "01", "6", "4", "", ""} << "请填写批量添加的起始和结束单元！";
    // The range counts both ends: 1 to 11 is 11 - 1 + 1 = 11 units and is refused, while 1 to 10
    // in the next row is ten and goes through.
    QTest::newRow("eleven") << 1 << QStringList{"", "1", "11", "01", "6", "4", "", ""} << "一次批量增加的单元数最多10个";
    QTest::newRow("ten") << 1 << QStringList{"", "1", "10", "01", "6", "4", "", ""}
                         << "nhdongid=34&nhid=12&roomstartnum=1&shanghu=4&shanglouceng=6&unitend=10&unitstart=1&xiahu=0&xialouceng=0";
    QTest::newRow("end below start") << 1 << QStringList{"", "5", "2", "01", "6", "4", "", "3"}
                                     << "nhdongid=34&nhid=12&roomstartnum=1&shanghu=4&shanglouceng=6&unitend=2&unitstart=5&xiahu=3&xialouceng=0";
    // 99999999999 is past what an int holds and gets the same warning as a first room of 0, not a
    // wrapped number in the body.
    QTest::newRow("huge first room") << 0 << QStringList{"A", "", "", "99999999999", "6", "4", "", ""} << "房间号起始值需大于0";
    QTest::newRow("no floors") << 0 << QStringList{"A", "", "", "01", "", "4", "", ""} << "请填写地上楼层！";
    QTest::newRow("no rooms") << 0 << QStringList{"A", "", "", "01", "6", "", "", ""} << "请填写地上楼层一层几户！";
    // Rooms below ground are required once a floor below is given; with both left blank, as in the
    // row "ten", they go out as 0.
    QTest::newRow("below without rooms") << 0 << QStringList{"A", "", "", "01", "6", "4", "1", ""} << "请填写地下楼层一层几户！";
    // The name holds a blank, "&" and "=", which have to be sent as %20, %26 and %3D or they would
    // split the body into other fields. The 3 and 4 in the range fields are left out of the body,
    // since mode 0 does not use them.
    QTest::newRow("one unit, free text") << 0 << QStringList{"东 1&2=3", "3", "4", "01", "6", "4", "1", "2"}
                                         << "nhdongid=34&nhid=12&roomstartnum=1&shanghu=4&shanglouceng=6&unit=%E5%BC%84"
                                            "&unitname=%E4%B8%9C%201%262%3D3&xiahu=2&xialouceng=1";
}

void TestBuildingDialogs::addUnitsChecksAndBody()
{
    QFETCH(int, mode);
    QFETCH(QStringList, values);
    QFETCH(QString, outcome);
    ScriptedAlerts alerts;
    JingGengAddUnitWidget dialog(nullptr, mode);
    dialog.setBuilding(RecordId::stored(12), RecordId::stored(34));
    // The mode given to the constructor chooses the page of the stack, so the index and the mode
    // number have to stay equal.
    QCOMPARE(part<QStackedWidget>(&dialog, "stackedWidget")->currentIndex(), mode);
    fillUnits(&dialog, values);
    // The unit word goes out in mode 0 (unit=%E5%BC%84 is 弄); the batch bodies above carry none.
    part<QComboBox>(&dialog, "comboBox_danwei")->setCurrentText(QStringLiteral("弄"));
    QSignalSpy added(&dialog, &JingGengAddUnitWidget::addSuccess);
    part<QPushButton>(&dialog, "submitButton")->click();
    if (!outcome.contains(QLatin1Char('='))) {
        QCOMPARE(plain(alerts.waitForBox(0)), outcome);
        QCOMPARE(m_server->requestsTo(QStringLiteral("jinggeng/addunitInfo")).size(), 0);
        return;
    }
    QTRY_COMPARE(added.size(), 1);
    QCOMPARE(body(*m_server, "jinggeng/addunitInfo"), outcome.toUtf8());
}

// The same refusals as in the table before, now with the field expected to have the keyboard. A
// range refused for an empty end or for its length leads to the end field, one without a start to
// the start field.
void TestBuildingDialogs::refusedUnitFieldHasTheKeyboard_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("values");   // as addUnitsChecksAndBody's
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("field");
    QTest::newRow("no name") << 0 << QStringList{"", "", "", "01", "6", "4", "", ""} << "请填写单元名称！"
                             << "lineEdit_unit_name";
    QTest::newRow("no start") << 1 << QStringList{"", "0", "2", "01", "6", "4", "", ""}
                              << "请填写批量添加的起始和结束单元！" << "lineEdit_unit_piLiang_start";
    QTest::newRow("no end") << 1 << QStringList{"", "1", "", "01", "6", "4", "", ""}
                            << "请填写批量添加的起始和结束单元！" << "lineEdit_unit_piLiang_end";
    QTest::newRow("eleven") << 1 << QStringList{"", "1", "11", "01", "6", "4", "", ""} << "一次批量增加的单元数最多10个"
                            << "lineEdit_unit_piLiang_end";
    QTest::newRow("first room 0") << 0 << QStringList{"A", "", "", "0", "6", "4", "", ""} << "房间号起始值需大于0"
                                  << "lineEdit_room_start_num";
    QTest::newRow("no floors") << 0 << QStringList{"A", "", "", "01", "", "4", "", ""} << "请填写地上楼层！"
                               << "lineEdit_above_ground_count";
    QTest::newRow("no rooms") << 0 << QStringList{"A", "", "", "01", "6", "", "", ""} << "请填写地上楼层一层几户！"
                              << "lineEdit_above_ground_room_count";
    QTest::newRow("below without rooms") << 0 << QStringList{"A", "", "", "01", "6", "4", "1", ""}
                                         << "请填写地下楼层一层几户！" << "lineEdit_underground_room_count";
}

// 添加单元 refused gives the keyboard to the field to mend.
void TestBuildingDialogs::refusedUnitFieldHasTheKeyboard()
{
    // There is no building id here: these values are refused by the dialog's own checks, before an
    // id would be needed.
    QFETCH(int, mode);
    QFETCH(QStringList, values);
    QFETCH(QString, warning);
    QFETCH(QString, field);
    keyboard::RefusedRow row;
    // The lambdas capture by value and build a new page under the host they are given, so the kit
    // can open the dialog afresh for another way of pressing.
    row.open = [mode](QWidget *host) { return new JingGengAddUnitWidget(host, mode); };
    row.fill = [values](QWidget *page) { fillUnits(page, values); };
    row.button = keyboard::buttonNamed("submitButton");
    row.warning = warning;
    // The field is looked up in the page just opened; a pointer kept from an earlier page would be
    // to a different widget.
    row.field = [field](QWidget *page) { return page->findChild<QWidget *>(field); };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboardByEveryPress(row));
}

// The dialogs pass these values and the server turns them down. For a batch the keyboard goes to
// the start field although the refusal names unit 3, which is the end of the range.
void TestBuildingDialogs::serverRefusalGivesItsField_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("refusal");   // as the server words it
    QTest::addColumn<QString>("field");
    QTest::newRow("add a unit taken") << "unit" << "jinggeng/addunitInfo" << "1单元已存在" << "lineEdit_unit_name";
    QTest::newRow("add a batch with one taken")
        << "batch" << "jinggeng/addunitInfo" << "3单元已存在" << "lineEdit_unit_piLiang_start";
    QTest::newRow("rename a unit to one taken") << "rename" << "jinggeng/unitmodify" << "2号楼已存在" << "lineEdit_unit_name";
    QTest::newRow("add a floor there is") << "floors" << "jinggeng/loucengadd" << "该楼层已存在" << "lineEdit_floor";
}

// A value the server refuses in a building dialog (a unit the building
// already has) gives the keyboard to its field when the warning closes,
// however 提交 was pressed, not to the field typed in last.
void TestBuildingDialogs::serverRefusalGivesItsField()
{
    QFETCH(QString, dialog);
    QFETCH(QString, path);
    QFETCH(QString, refusal);
    QFETCH(QString, field);
    // Takes the place of the success init scripted for this path. The message is the server's
    // wording, which the dialog has to show as it came.
    m_server->script(path, Reply::envelope(405, QJsonValue(), refusal));
    keyboard::RefusedRow row;
    // The return type is written out because the branches return pointers to different classes,
    // from which the compiler could not deduce one type.
    row.open = [dialog](QWidget *host) -> QWidget * {
        if (dialog == QLatin1String("rename")) {
            auto *editor = unitEditor(host, QStringLiteral("号楼"));
            // Unit 1 is renamed to 2 before it is sent, which fits the scripted refusal about 2号楼.
            part<QLineEdit>(editor, "lineEdit_unit_name")->setText(QStringLiteral("2"));
            return editor;
        }
        if (dialog == QLatin1String("floors")) {
            auto *floors = new JingGengAddFloorsWidget(host);
            floors->setUnitId(RecordId::stored(7));
            part<QLineEdit>(floors, "lineEdit_floor")->setText(QStringLiteral("3"));
            part<QLineEdit>(floors, "lineEdit_room_start_num")->setText(QStringLiteral("01"));
            part<QLineEdit>(floors, "lineEdit_room_count")->setText(QStringLiteral("4"));
            return floors;
        }
        const bool batch = dialog == QLatin1String("batch");
        auto *units = new JingGengAddUnitWidget(host, batch ? 1 : 0);
        units->setBuilding(RecordId::stored(12), RecordId::stored(34));
        // These values satisfy the dialog's own checks, or its warning would come up in place of
        // the server's: the batch runs from 1 to 3, the single unit is named 1.
        const QStringList values = batch ? QStringList{"", "1", "3", "01", "6", "4", "", ""}
                                         : QStringList{"1", "", "", "01", "6", "4", "", ""};
        fillUnits(units, values);
        return units;
    };
    row.button = keyboard::buttonNamed("submitButton");
    // The warning expected is the refusal itself, so a general error text shown in its place would
    // fail.
    row.warning = refusal;
    row.field = [field](QWidget *page) { return page->findChild<QWidget *>(field); };
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboardByEveryPress(row));
}

// Saves a unit unchanged whose word is not among the ones offered. Falling back to the first entry
// would rename the unit on a save in which nothing was edited.
void TestBuildingDialogs::unitEditorWord()
{
    ScriptedAlerts alerts;
    JingGenUnitMessageModifyWidget editor;
    Model::UnitModel unit;
    unit.id = RecordId::stored(7);
    unit.name = QStringLiteral("1");
    unit.unit = QStringLiteral("号楼");
    editor.setUnitData(unit, RecordId::stored(34));
    // A word the list lacks is shown as its own entry and goes back as stored.
    QCOMPARE(part<QComboBox>(&editor, "comboBox_danwei")->currentText(), QStringLiteral("号楼"));
    QSignalSpy done(&editor, &JingGenUnitMessageModifyWidget::modifySuccess);
    part<QPushButton>(&editor, "submitButton")->click();
    QTRY_COMPARE(done.size(), 1);
    // The encoded word is 号楼, the same one the unit came with.
    QCOMPARE(body(*m_server, "jinggeng/unitmodify"), QByteArray("name=1&nhdongid=34&unit=%E5%8F%B7%E6%A5%BC&unitid=7"));
}

// The unit and batch dialogs' rows stand inside their panel by the style's
// own layout margins (the form gives them no others), not against its edges.
void TestBuildingDialogs::dialogRowsKeepTheStyleMargins_data()
{
    // holder is the panel and row the line inside it. "batch" here is the dialog that changes many
    // rooms, not the batch page for adding units.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("row");
    QTest::newRow("unit name") << "unit" << "widget" << "widget_7";
    QTest::newRow("batch rooms") << "batch" << "widget_2" << "widget_5";
}

void TestBuildingDialogs::dialogRowsKeepTheStyleMargins()
{
    QFETCH(QString, dialog);
    QFETCH(QString, holder);
    QFETCH(QString, row);
    auto *popup = new CommonAddWidget(nullptr, true);
    // The guard deletes the pop-up, and with it the page inside, on each way out, including a
    // failed check that returns early.
    const auto gone = qScopeGuard([popup] { delete popup; });
    popup->resize(400, 350);
    // The cast gives both branches of the conditional one type; the two dialog classes do not
    // convert to each other.
    QWidget *page = dialog == QLatin1String("unit") ? static_cast<QWidget *>(new JingGenUnitMessageModifyWidget(popup))
                                                    : new JingGenPiLiangModifyRoomWidget(popup);
    popup->showWidget(QStringLiteral("修改单元信息"), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->insertContent(0, page);
    popup->show();
    // Positions are measured after the window is up, because the layouts place the rows when they
    // are shown.
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    auto *panel = page->findChild<QWidget *>(holder);
    auto *line = page->findChild<QWidget *>(row);
    QVERIFY(panel && line);
    const int margin = panel->style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, panel);
    // With a style whose margin is 0, a row against the panel's edge would pass the comparisons
    // below, so that case is ruled out first.
    QVERIFY(margin > 0);
    // The row may sit several widgets deep, so its corner is mapped into the panel's own
    // coordinates before it is compared.
    const QRect box(line->mapTo(panel, QPoint()), line->size());
    QCOMPARE(box.left(), margin);
    // QRect::right() is the last pixel inside, left + width - 1, hence the extra 1. In a panel 300
    // wide with a row from 11 and 278 wide, right is 288 and the gap 300 - 1 - 288 = 11.
    QCOMPARE(panel->width() - 1 - box.right(),
             panel->style()->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, panel));
}

void TestBuildingDialogs::dialogsSendOncePerPress_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("room editor") << 0;
    QTest::newRow("floors") << 1;
    QTest::newRow("units") << 2;
    QTest::newRow("unit editor") << 3;
}

// A second click, Space or Enter while a dialog's write is out sends nothing more.
void TestBuildingDialogs::dialogsSendOncePerPress()
{
    QFETCH(int, which);
    onesend::Action action;
    // Shared by the four dialogs, which name their confirming button alike; the switch adds the
    // path and how to open each.
    action.button = [](QWidget *page) { return onesend::child<QPushButton>(page, "submitButton"); };
    switch (which) {
    case 0:
        action.name = QStringLiteral("room editor");
        action.path = QStringLiteral("jinggeng/roommodify");
        // The signal is given by its text through SIGNAL, which lets one kit watch dialogs of
        // unrelated classes. The text must match the declared name letter by letter, since the
        // compiler does not check it.
        action.successSignal = SIGNAL(opearateSuccess());
        // The editor asks for floor plans as it opens. An answered, empty list means that the
        // write is the request left to watch.
        m_server->script(QStringLiteral("jinggeng/huxingposts"), Reply::envelope(200, QJsonArray()));
        action.open = [](QWidget *host) -> QWidget * {
            auto *editor = new JingGengAddRoomWidget(host);
            // State is not set, as this test counts writes and does not look at their contents.
            Model::RoomModel room;
            room.id = RecordId::stored(55);
            room.name = QStringLiteral("1201");
            room.huxingid = RecordId::stored(4);
            editor->setRoomData(room);
            editor->setFloorData(RecordId::stored(9), RecordId::stored(7), RecordId());
            return editor;
        };
        break;
    case 1:
        action.name = QStringLiteral("floors");
        action.path = QStringLiteral("jinggeng/loucengadd");
        action.open = [](QWidget *host) -> QWidget * {
            auto *dialog = new JingGengAddFloorsWidget(host);
            dialog->setUnitId(RecordId::stored(7));
            onesend::child<QLineEdit>(dialog, "lineEdit_floor")->setText(QStringLiteral("3"));
            onesend::child<QLineEdit>(dialog, "lineEdit_room_start_num")->setText(QStringLiteral("1"));
            onesend::child<QLineEdit>(dialog, "lineEdit_room_count")->setText(QStringLiteral("2"));
            return dialog;
        };
        break;
    case 2:
        action.name = QStringLiteral("units");
        action.path = QStringLiteral("jinggeng/addunitInfo");
        action.successSignal = SIGNAL(addSuccess());
        action.open = [](QWidget *host) -> QWidget * {
            auto *dialog = new JingGengAddUnitWidget(host, 0);
            dialog->setBuilding(RecordId::stored(12), RecordId::stored(34));
            const char *names[] = {"lineEdit_unit_name", "lineEdit_room_start_num", "lineEdit_above_ground_count",
                                   "lineEdit_above_ground_room_count"};
            const char *values[] = {"1", "1", "3", "2"};
            // Just the fields a single unit needs: the range is not used in mode 0, and floors
            // below ground may stay blank.
            for (int i = 0; i < 4; ++i)
                onesend::child<QLineEdit>(dialog, names[i])->setText(QLatin1String(values[i]));
            return dialog;
        };
        break;
    default:
        action.name = QStringLiteral("unit editor");
        action.path = QStringLiteral("jinggeng/unitmodify");
        action.successSignal = SIGNAL(modifySuccess());
        action.open = [](QWidget *host) -> QWidget * { return unitEditor(host, QStringLiteral("单元")); };
        break;
    }
    // The kit opens the page and presses the button in its different ways, counting what reaches
    // action.path on this row's server.
    ONESEND_VERIFY(*m_server, action);
}

// state is a piece of raw JSON, so quotes inside it make a text and their absence a number, a
// truth value or null.
void TestBuildingDialogs::pageRequestsAndSwitch_data()
{
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<bool>("on");
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("false") << QByteArray("false") << false;
    // A flag as the server spells it: 1, "1" and "true" are on, 0 and "0" off.
    QTest::newRow("number 1") << QByteArray("1") << true;
    QTest::newRow("text 1") << QByteArray("\"1\"") << true;
    QTest::newRow("text") << QByteArray("\"true\"") << true;
    QTest::newRow("number 0") << QByteArray("0") << false;
    QTest::newRow("text 0") << QByteArray("\"0\"") << false;
    // Any text that is not one of the known spellings leaves the switch off; it is not enough for
    // the value to be non-empty.
    QTest::newRow("no flag") << QByteArray("\"yes\"") << false;
    QTest::newRow("null") << QByteArray("null") << false;
}

void TestBuildingDialogs::pageRequestsAndSwitch()
{
    QFETCH(QByteArray, state);
    QFETCH(bool, on);
    ScriptedAlerts alerts;
    // The reply is put together by hand so that the flag reaches the page in exactly the row's
    // spelling.
    m_server->script(QStringLiteral("jinggeng/getloudongJinggenstate"),
                     Reply::raw(200, "{\"code\":200,\"data\":" + state + ",\"message\":\"\"}", "application/json"));
    m_server->script(QStringLiteral("jinggeng/unitInfo"), Reply::envelope(200, QJsonArray()));
    // Switching fails on the server, so a switch that ends up changed was changed by the page
    // without the server's consent.
    m_server->script(QStringLiteral("jinggeng/loudongjinggeng"), Reply::envelope(500, QJsonValue(), QStringLiteral("x")));
    CommunityJingGengWidget page;
    auto *switchButton = part<QSwitchButton>(&page, "widget_switch");
    page.setBuilding(RecordId::stored(12), RecordId::stored(34));
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("jinggeng/getloudongJinggenstate")), 1);
    QCOMPARE(body(*m_server, "jinggeng/getloudongJinggenstate"), QByteArray("comid=12&loudongid=34"));
    // Waited for separately, as the server having answered does not mean that the page has handled
    // the answer yet.
    QTRY_COMPARE(switchButton->isChecked(), on);
    // The list of units, empty here, has to be asked for too, since whether there are units
    // decides if the switch may be turned on.
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("jinggeng/unitInfo")), 1);
    QCOMPARE(body(*m_server, "jinggeng/unitInfo"), QByteArray("nhdongid=34&nhid=12"));
    if (on) {
        // Turning it off is sent; the failure puts it back on.
        QTest::mouseClick(switchButton, Qt::LeftButton);
        QTRY_COMPARE(m_server->answerCount(QStringLiteral("jinggeng/loudongjinggeng")), 1);
        // Turning off sends jinggeng=0 and needs no units, which is why this branch gets as far as
        // a request.
        QCOMPARE(body(*m_server, "jinggeng/loudongjinggeng"), QByteArray("comid=12&jinggeng=0&loudongid=34"));
        QVERIFY(boxShown(alerts, QStringLiteral("修改出错了！")));
        QVERIFY(switchButton->isChecked());
        return;
    }
    // Without units it cannot be turned on, and nothing is sent.
    QTest::mouseClick(switchButton, Qt::LeftButton);
    QVERIFY(boxShown(alerts, QStringLiteral("当前尚未添加单元号，无法开启精耕！")));
    QVERIFY(!switchButton->isChecked());
    // Checked after the warning is up, so a request sent along with the refusal would have been
    // seen.
    QCOMPARE(m_server->requestsTo(QStringLiteral("jinggeng/loudongjinggeng")).size(), 0);
}

// A building with one unit of six floors, the third of them wider than the rest, to hold the size
// limits against uneven rows.
void TestBuildingDialogs::pageSizesAndAddButtons()
{
    ScriptedAlerts alerts;
    QJsonArray floors;
    for (int f = 0; f < 6; ++f) {
        QJsonArray rooms;
        // The third floor gets five rooms and the others three. Ids stay distinct because a floor
        // has fewer than ten rooms: floor index 2, room index 4 gives 2 * 10 + 4 + 1 = 25.
        for (int r = 0; r < (f == 2 ? 5 : 3); ++r)
            rooms.append(QJsonObject{{"id", f * 10 + r + 1}, {"name", QString::number(r)}, {"state", r}});
        // Names run from 6 down to 1, so the list has the top floor first.
        floors.append(QJsonObject{{"id", f + 1}, {"name", QString::number(6 - f)}, {"rooms", rooms}});
    }
    m_server->script(QStringLiteral("jinggeng/unitInfo"),
                     Reply::envelope(200, QJsonArray{QJsonObject{{"id", 3}, {"name", "1"}, {"unit", "单元"}, {"floors", floors}}}));
    m_server->script(QStringLiteral("jinggeng/getloudongJinggenstate"), Reply::envelope(200, true));
    CommunityJingGengWidget page;
    page.setBuilding(RecordId::stored(12), RecordId::stored(34));
    QTRY_COMPARE(page.unitViewList().size(), 1);
    BuildingUnitView *view = page.unitViewList().first();
    QCOMPARE(view->maximumWidth(), 384);
    QCOMPARE(view->minimumHeight(), 205);
    QCOMPARE(view->titleLabel()->text(), QStringLiteral("1单元"));
    // The detail panel and the batch button start hidden.
    QVERIFY(part<QWidget>(&page, "widget_detail")->isHidden());
    QVERIFY(part<QWidget>(&page, "pushButton_modifyStatusOrHuType")->isHidden());
    part<QPushButton>(&page, "pushButton_addUnit")->click();
    auto adders = page.findChildren<JingGengAddUnitWidget *>();
    // The dialog exists as soon as the click returns, so no wait is needed.
    QCOMPARE(adders.size(), 1);
    QCOMPARE(adders.first()->mode(), 0);
    part<QPushButton>(&page, "pushButton_addMoreUnit")->click();
    adders = page.findChildren<JingGengAddUnitWidget *>();
    // The first dialog is still there, which makes two. Children are listed in the order they were
    // added, so the last one is the batch dialog, in mode 1.
    QCOMPARE(adders.size(), 2);
    QCOMPARE(adders.last()->mode(), 1);
}

// A left click on the page beside the detail panel puts the panel and the
// highlight away; one at the panel's height or width leaves them; "删除" puts
// the panel away before it is confirmed, and a cancelled deletion leaves it so.
void TestBuildingDialogs::pageClicksBesideTheDetail()
{
    ScriptedAlerts alerts;
    // Room 11 is in state 2, which the chooser would refuse; on the page a click opens its detail
    // all the same.
    m_server->script(QStringLiteral("jinggeng/unitInfo"), Reply::envelope(200, QJsonArray{chooserUnit(2, 0, 0)}));
    m_server->script(QStringLiteral("jinggeng/getloudongJinggenstate"), Reply::envelope(200, true));
    m_server->script(QStringLiteral("jinggeng/roomdetail"), Reply::envelope(200, QJsonObject{{"roomtitle", "1单元 101"}}));
    CommunityJingGengWidget page;
    // A fixed size leaves room beside the panel, which the positions clicked below rely on.
    page.resize(1200, 800);
    page.show();
    page.setBuilding(RecordId::stored(12), RecordId::stored(34));
    QTRY_VERIFY(tile(&page, 11));
    auto *detail = part<QWidget>(&page, "widget_detail");
    QTest::mouseClick(tile(&page, 11), Qt::LeftButton);
    // The panel opens with the click itself; the detail is still on its way and is waited for
    // next.
    QVERIFY(!detail->isHidden());
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("jinggeng/roomdetail")), 1);
    QVERIFY(tile(&page, 11)->nameStyle().contains(QStringLiteral("border: 2px")));
    // Over the panel, at any height: nothing changes.
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(detail->x() + 10, 5));
    QVERIFY(!detail->isHidden());
    // Five pixels to the left of the panel is beside it, and the page puts it away.
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(detail->x() - 5, page.height() - 5));
    QVERIFY(detail->isHidden());
    QVERIFY(!tile(&page, 11)->nameStyle().contains(QStringLiteral("border")));
    // Put away, it stays away when the units come again.
    const int lists = m_server->answerCount(QStringLiteral("jinggeng/unitInfo"));
    page.download_UnitList();
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("jinggeng/unitInfo")), lists + 1);
    // Nothing is expected to happen, so there is no condition to wait for; letting the traffic
    // come to rest gives a wrongly repeated detail request the time to show up.
    QVERIFY(testwaits::settle(m_server.get()));
    QVERIFY(detail->isHidden());
    QCOMPARE(m_server->answerCount(QStringLiteral("jinggeng/roomdetail")), 1);
    // Chosen again, then deleted from the panel's menu and cancelled.
    QTest::mouseClick(tile(&page, 11), Qt::LeftButton);
    QVERIFY(!detail->isHidden());
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("jinggeng/roomdetail")), 2);
    page.findChild<BuildingRoomDetailPanel *>()->menuChoice(QStringLiteral("删除"));
    // Index 0 also says that none of the steps so far raised a box.
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QVERIFY(detail->isHidden());
    // The angle brackets belong to the question. They have to come through as text and not vanish
    // as markup, which plain would show.
    QCOMPARE(plain(box), QStringLiteral("您确定要删除该户<101>吗?"));
    emit box->cancleClick();
    QVERIFY(detail->isHidden());
    // The cancelled question must leave the server untouched as well as the panel closed.
    QVERIFY(m_server->requestsTo(QStringLiteral("jinggeng/roomdelete")).isEmpty());
}

// Null and a missing list both mean no units: the table is emptied without a warning. Data of
// another shape is an error, which warns and keeps the old table if the building is still the
// same.
void TestBuildingDialogs::unitListOfNothing_data()
{
    QTest::addColumn<QByteArray>("data");   // the unit list's data as the server writes it; empty: left out
    QTest::addColumn<bool>("otherBuilding"); // the answer is for another building picked in the pop-up
    QTest::addColumn<bool>("kept");          // the units shown before stay
    QTest::addColumn<bool>("warned");
    QTest::newRow("null, same building") << QByteArray("null") << false << false << false;
    QTest::newRow("left out, same building") << QByteArray() << false << false << false;
    QTest::newRow("null, another building") << QByteArray("null") << true << false << false;
    QTest::newRow("no list, same building") << QByteArray("{\"units\":1}") << false << true << true;
    QTest::newRow("no list, another building") << QByteArray("{\"units\":1}") << true << false << true;
}

// A building without units may be answered with no data at all: its table is
// empty, not the one shown before. A garbled answer keeps the building shown,
// but never under another building's name.
void TestBuildingDialogs::unitListOfNothing()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, otherBuilding);
    QFETCH(bool, kept);
    QFETCH(bool, warned);
    ScriptedAlerts alerts;
    // A building with one unit is shown first, so that emptying the table and keeping it can be
    // told apart.
    const QJsonArray floors{QJsonObject{{"id", 1}, {"name", "1"}, {"rooms", QJsonArray{QJsonObject{{"id", 11}, {"name", "101"}}}}}};
    m_server->script(QStringLiteral("jinggeng/unitInfo"),
                     Reply::envelope(200, QJsonArray{QJsonObject{{"id", 3}, {"name", "1"}, {"unit", "单元"}, {"floors", floors}}}));
    m_server->script(QStringLiteral("jinggeng/getloudongJinggenstate"), Reply::envelope(200, false));
    CommunityJingGengWidget page;
    page.setBuilding(RecordId::stored(12), RecordId::stored(34));
    QTRY_COMPARE(page.unitViewList().size(), 1);
    const int answered = m_server->answerCount(QStringLiteral("jinggeng/unitInfo"));
    // Scripted after the first list has arrived, so just the next request gets the odd answer.
    m_server->script(QStringLiteral("jinggeng/unitInfo"),
                     Reply::raw(200, "{\"code\":200," + (data.isEmpty() ? QByteArray() : "\"data\":" + data + ",")
                                         + "\"message\":\"\"}",
                                "application/json"));
    // Both ways ask for the unit list again; they differ in whether the units on screen still
    // belong to the building asked about.
    if (otherBuilding)
        page.setBuilding(RecordId::stored(12), RecordId::stored(35));
    else
        page.download_UnitList();
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("jinggeng/unitInfo")), answered + 1);
    // The counts below may already be true before the answer is handled, so the page is given time
    // to finish with it.
    QVERIFY(testwaits::settle(m_server.get()));
    // The data and the views are both checked, since emptying one without the other would leave
    // rooms on screen that the page no longer knows, or the reverse.
    QCOMPARE(page.unitList().size(), kept ? 1 : 0);
    QCOMPARE(page.unitViewList().size(), kept ? 1 : 0);
    // Compared both ways: a garbled answer has to warn, and a building without units must not.
    QCOMPARE(!alerts.shown.isEmpty(), warned);
}

// Makes the application object, with widget support, and runs the class. The moc output is
// included below because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestBuildingDialogs)
#include "tst_buildingdialogs.moc"
