#include "DemoStandin.h"
#include "NewHouseFixture.h"
#include "TestSupport.h"
#include "../widgets/BuildingGridTestKit.h"

#include "newhouse/NewHouseXiaoKongWidget.h"
#include "newhouse/xiaokong/XiaoKongAddFloorsWidget.h"
#include "newhouse/xiaokong/XiaoKongAddRoomWidget.h"
#include "newhouse/xiaokong/XiaoKongUnitMessageModifyWidget.h"
#include "newhouse/xiaokong/XiaoKongAddUnitWidget.h"
#include "newhouse/xiaokong/XiaoKongPiLiangModifyRoomWidget.h"
#include "newhouse/xiaokong/XiaoKongRoomState.h"
#include "newhouse/xiaokong/XiaoKongViews.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "standin/server/StandinServer.h"
#include "widgets/requests/FormSender.h"
#include "widgets/building/BuildingRoomDetailPanel.h"
#include "widgets/controls/OmitLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QTextDocument>
#include <QtTest>

using Model = JingGengLouDongMessage_Model;
using namespace gridkit;

namespace {

// Building ids are formed as project times ten plus a slot from 1 to 4, so slot 2 gives 3001 * 10
// + 2 = 30012. Several expected request bodies spell out 30011, 30012 and 30014, so a change of
// this number has to reach them too.
constexpr int kProject = 3001;

// Duplicates collapse in the set, so the result says which states occur and not how often. Since
// the caller compares for equality, a state too many fails just as a missing one does. No units,
// or units without rooms, give an empty set.
QSet<int> statesOf(const QList<Model::UnitModel> &units)
{
    QSet<int> states;
    for (const Model::UnitModel &unit : units) {
        for (const Model::FloorModel &floor : unit.floors) {
            for (const Model::RoomModel &room : floor.rooms)
                states.insert(room.state);
        }
    }
    return states;
}

} // namespace

// The sales control of a new-house building against the demo stand-in and
// scripted replies: the nine states both ways, the grid built from the
// building's units, adding units, floors and rooms, renaming, moving and
// deleting with their questions, one room's and ticked rooms' state, the room
// dialog's house type, the detail panel, the right, odd replies, and the
// stand-in's own checks.
class TestSalesControl : public QObject
{
    Q_OBJECT

private slots:
    void unitTitlesStandCentredInTheirRoom();
    void init();
    void cleanup();

    void statesBothWays_data();
    void statesBothWays();
    void gridFromDemoBuilding();
    void roomCellHasTheSalesControlsShape();
    void addUnitsFloorsRoomsAndOperate();
    void batchChangeOfTwoUnits();
    void leavingTheRoomKeepsThePanelClosed();
    void panelClosesWhenItsRoomIsGone_data();
    void panelClosesWhenItsRoomIsGone();
    void refusedRoomShowsNoOtherRoom();
    void refusedActionReloadsTheUnits_data();
    void refusedActionReloadsTheUnits();
    void roomDialogKeepsItsHouseType();
    void addUnitsChecks_data();
    void addUnitsChecks();
    void detailPanelShowsRoomAndDropsLateReplies();
    void roomDetailPictureHasTheServersAddress();
    void withoutRightLegendAndGridsOnly();
    void wrongShapedRepliesKeepThePage();
    void deadServerKeepsThePageAndSaysSo();
    void standinChecks();
    void standinRefusesNamesOfBlanks_data();
    void standinRefusesNamesOfBlanks();
    void standinKeepsOneUnitOfAName_data();
    void standinKeepsOneUnitOfAName();
    void longRoomNamesShowWhole_data();
    void longRoomNamesShowWhole();
    void buildingNoteTellsTheGridsFloors();
    void markFollowsTheRooms();

private:
    standin::StandinServer &server() { return m_fixture->server(); }
    // Counts answers rather than requests. Callers read it before the action that causes a reload;
    // read afterwards, it might already contain that reload, and waitReload would then sit waiting
    // for a further one until it times out.
    int unitLists() { return server().answerCount(QStringLiteral("nhxiaokong/unitInfo")); }
    // The unit list was asked again, and its answer read and drawn: the
    // count says the stand-in answered, not that the page has read it.
    void waitReload(int before)
    {
        // The check macros return from the function they stand in, so a timeout here ends only
        // waitReload. The failure is recorded, but the calling test runs on and may report
        // follow-up failures; the first one is the one to look at.
        QTRY_VERIFY(unitLists() > before);
        QVERIFY(testwaits::settle(&server()));
    }
    QList<Model::UnitModel> unitsOf(int building);
    // A page showing building, loaded.
    void openPage(NewHouseXiaoKongWidget &page, int building);

    // Built anew by init before each test and released by cleanup, so it is null between tests and
    // server() may be called only while a test runs.
    std::unique_ptr<NewHouseFixture> m_fixture;
    // The text of the menu entry to choose. init hands its address to the menu picker, so a test
    // assigns the text first and then calls showMenu; the same variable serves several menus one
    // after another.
    QString m_pick;
};

// QtTest runs this before each test function and again before each data row, so a row starts with
// its own fixture too. The server has to be started before the tests set up pages, as a page asks
// for its units as soon as it gets a building.
void TestSalesControl::init()
{
    m_fixture = std::make_unique<NewHouseFixture>();
    QVERIFY(m_fixture->start());
    // Most tests run as this user, for whom the editing controls are there.
    // withoutRightLegendAndGridsOnly replaces it with users whose first argument is false and
    // whose rights are listed.
    m_fixture->setUser(true, {});
    // The test object lives through the whole run, so without this an entry chosen in one test
    // would still be picked when the next one opens a menu.
    m_pick.clear();
    pickMenuEntries(&m_pick);
}

// Runs after a failed test as well, so a test that returned early leaves neither its menu picker
// nor its fixture to the next one. The picker goes first, while the fixture it was set up with
// still stands.
void TestSalesControl::cleanup()
{
    clearMenuPicker();
    m_fixture.reset();
}

// The project sent is fixed to kProject, so building has to be one of its four. A building of
// project 3002 would be refused here, which is why standinChecks asks for 30021 with a request of
// its own.
QList<Model::UnitModel> TestSalesControl::unitsOf(int building)
{
    const SessionOutcome outcome = sessionCall(
        api::nhxiaokong_unitInfo, FormBody().add(QStringLiteral("nhdongid"), building).add(QStringLiteral("nhid"), kProject));
    // QVERIFY2 expands to a bare return on failure, which a function returning a list cannot
    // contain. The lambda gives that return a place to go; a refused request is recorded as a
    // failure, and the function still goes on to parse whatever data came with the outcome.
    [&] { QVERIFY2(outcome.success, qPrintable(outcome.message)); }();
    return Model::unitListFromJson(outcome.data);
}

// Leaves the page with its units read and its grid drawn. Tests that look at positions rely on the
// 1200 by 800 size set first, and the count is taken ahead of setBuilding because that call starts
// the download.
void TestSalesControl::openPage(NewHouseXiaoKongWidget &page, int building)
{
    page.resize(1200, 800);
    const int before = unitLists();
    page.setBuilding(RecordId::stored(kProject), RecordId::stored(building));
    waitReload(before);
    // Callers take first() of the list straight away, which needs at least one element. A building
    // with no units would therefore time out here instead of failing somewhere deeper in the test.
    QTRY_VERIFY(!page.unitList().isEmpty());
}

// One row for each code from 0 to 8, with the label and the exact style sheet. The sheets are
// compared as text, so even a changed blank in the state table fails a row, although the colours
// would look the same.
void TestSalesControl::statesBothWays_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("style");
    const QString none = QStringLiteral("color: rgb(152, 176, 213);background-color: rgb(231, 235, 245);");
    QTest::newRow("none") << 0 << QString() << none;
    QTest::newRow("在售") << 1 << "在售" << "color: rgb(255, 255, 255);background-color: rgb(123, 154, 198);";
    QTest::newRow("未售") << 2 << "未售" << "color: rgb(126, 190, 143);background-color: rgb(224, 238, 222);";
    QTest::newRow("预订") << 3 << "预订" << "color: rgb(248, 187, 131);background-color: rgb(250, 233, 210);";
    QTest::newRow("他订") << 4 << "他订" << "color: rgb(173, 146, 88);background-color: rgb(236, 217, 175);";
    QTest::newRow("主推") << 5 << "主推" << "color: rgb(110, 88, 148);background-color: rgb(232, 216, 231);";
    QTest::newRow("已售") << 6 << "已售" << "color: rgb(234, 92, 90);background-color: rgb(250, 213, 211);";
    QTest::newRow("自持") << 7 << "自持" << "color: rgb(255, 255, 255);background-color: rgb(98, 197, 146);";
    QTest::newRow("停售") << 8 << "停售" << "color: rgb(255, 255, 255);background-color: rgb(255, 0, 0);";
}

void TestSalesControl::statesBothWays()
{
    QFETCH(int, code);
    QFETCH(QString, label);
    QFETCH(QString, style);
    // Two overloads are exercised, one taking the code and one the label. For code 6 the first
    // must give 已售 with its red sheet, and looking up 已售 must lead back to 6 with the same sheet.
    const XiaoKongRoomState byCode = getXiaoKongRoomState(code);
    QCOMPARE(byCode.state, code);
    QCOMPARE(byCode.text, label);
    QCOMPARE(byCode.styleSheet, style);
    const XiaoKongRoomState byLabel = getXiaoKongRoomState(label);
    QCOMPARE(byLabel.state, code);
    QCOMPARE(byLabel.styleSheet, style);
    // Outside the table: the look of a room without a state.
    for (int odd : {-1, 9}) {
        QCOMPARE(getXiaoKongRoomState(odd).state, 0);
        QVERIFY(getXiaoKongRoomState(odd).text.isEmpty());
    }
    // Labels are matched exactly, without trimming: one leading blank turns 已售 from state 6 into
    // state 0. The list of labels that follows runs in code order from 1 to 8 and leaves out state
    // 0, which has no label to offer.
    QCOMPARE(getXiaoKongRoomState(QStringLiteral(" 已售")).state, 0);
    QCOMPARE(xiaoKongRoomStates().labels(),
             (QStringList{"在售", "未售", "预订", "他订", "主推", "已售", "自持", "停售"}));
}

// Covers the page as first loaded, before any change: request, grids, legend, demo data and one
// tile.
void TestSalesControl::gridFromDemoBuilding()
{
    NewHouseXiaoKongWidget page;
    openPage(page, kProject * 10 + 1);
    // The request names building and project; the grids stand in reply order.
    QCOMPARE(server().requestsTo(QStringLiteral("nhxiaokong/unitInfo")).first().body,
             QByteArray("nhdongid=30011&nhid=3001"));
    // The views and the units must match index by index. Later tests depend on it when they take a
    // position from unitList and use it on unitViewList to open that unit's menu or dialog.
    QCOMPARE(page.unitViewList().size(), page.unitList().size());
    for (int i = 0; i < page.unitList().size(); ++i) {
        QCOMPARE(page.unitViewList().at(i)->getUnitId(), page.unitList().at(i).id);
        QCOMPARE(page.unitViewList().at(i)->titleLabel()->text(),
                 page.unitList().at(i).name + page.unitList().at(i).unit);
    }
    // The legend in state order and colours.
    const char *legend[] = {"label_3", "label_8", "label_9", "label_5", "label_10", "label_7", "label_11", "label_12"};
    // The array is zero-based and the codes start at 1, so code 1 reads legend[0], which is
    // label_3, and code 8 reads legend[7], label_12. The widget names are not in numeric order, so
    // the order of the array is what ties a label to its state.
    for (int code = 1; code <= 8; ++code) {
        QLabel *label = part<QLabel>(&page, legend[code - 1]);
        QCOMPARE(label->text(), getXiaoKongRoomState(code).text);
        // Line breaks are dropped from the label's sheet before comparing, because the state table
        // writes each sheet on a single line.
        QCOMPARE(label->styleSheet().remove(QLatin1Char('\n')), getXiaoKongRoomState(code).styleSheet);
    }
    // Its caption stands before the legend's box, in the same row.
    QWidget *legendBox = part<QWidget>(&page, "widget_5");
    QLabel *caption = part<QLabel>(&page, "label");
    QCOMPARE(caption->text(), QStringLiteral("状态："));
    // Both must sit in one parent before their positions in its layout can be compared; indexOf
    // knows only the widgets of that one layout.
    QCOMPARE(caption->parentWidget(), legendBox->parentWidget());
    QLayout *row = legendBox->parentWidget()->layout();
    QCOMPARE(row->indexOf(caption) + 1, row->indexOf(legendBox));
    // The project's buildings on sale (1 and 2) hold rooms in all nine
    // states, the one awaiting sale (3) only unsold rooms, the sold-out one
    // (4) only sold rooms; the same on every request, and rooms with house
    // types.
    const QList<QSet<int>> held{{0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {2}, {6}};
    for (int slot = 1; slot <= 4; ++slot) {
        const QList<Model::UnitModel> units = unitsOf(kProject * 10 + slot);
        // An exact comparison of sets: for slot 3 a single sold room among the unsold ones would
        // give {2, 6} and fail against {2}.
        QCOMPARE(statesOf(units), held.at(slot - 1));
        // One room with a house type anywhere in the building is enough. Other tests need such
        // rooms, for instance the one that follows a house type's picture address.
        bool typed = false;
        for (const Model::UnitModel &unit : units) {
            for (const Model::FloorModel &floor : unit.floors) {
                for (const Model::RoomModel &room : floor.rooms)
                    typed = typed || room.huxingid.isValid();
            }
        }
        QVERIFY(typed);
        // A second request for the same building, held against the first one's floor names, shows
        // that the demo data is not drawn afresh each time.
        QCOMPARE(floorNames(unitsOf(kProject * 10 + slot).first()), floorNames(units.first()));
    }
    // A tile shows its room's state and offers the eight states, its own marked.
    const Model::RoomModel room = page.unitList().first().floors.first().rooms.first();
    BuildingRoomView *tile = tileOf(page, room.id);
    QVERIFY(tile);
    QCOMPARE(tile->stateText(), getXiaoKongRoomState(room.state).text);
    // Eight entries although there are nine states: a room can stand without a state, but the menu
    // does not offer going back to none.
    QCOMPARE(tile->menuEntries().size(), 8);
}

// The sales control's room cell is its own, not the building table's: its
// own name, 100 by 22 before a floor row lays it out, never taller than 22.
void TestSalesControl::roomCellHasTheSalesControlsShape()
{
    // Built without a parent, so no layout has touched its size yet and the sizes compared are
    // those the cell gives itself.
    XiaoKongRoomView cell;
    QCOMPARE(cell.objectName(), QStringLiteral("XiaoKongRoomView"));
    QCOMPARE(cell.size(), QSize(100, 22));
    QCOMPARE(cell.minimumSize(), QSize(70, 20));
    QCOMPARE(cell.maximumHeight(), 22);
}

// One long scenario on building 30012 in which each step works on what the previous one left: the
// floor renamed to 3A holds the room that is sold, moved and deleted later. A step taken out or
// reordered changes the names and positions the following steps expect.
void TestSalesControl::addUnitsFloorsRoomsAndOperate()
{
    ScriptedAlerts alerts;
    NewHouseXiaoKongWidget page;
    openPage(page, kProject * 10 + 2);
    const int unitsBefore = page.unitList().size();

    // Units 5 to 6 in a batch, three floors of two rooms, none below ground.
    part<QPushButton>(&page, "pushButton_addMoreUnit")->click();
    auto *adder = page.findChild<XiaoKongAddUnitWidget *>();
    QVERIFY(adder);
    // Mode 1 is the dialog's batch form, the one that reads a start and an end number;
    // addUnitsChecks uses mode 0 for a single named unit.
    QCOMPARE(adder->mode(), 1);
    part<QLineEdit>(adder, "lineEdit_unit_piLiang_start")->setText(QStringLiteral("5"));
    part<QLineEdit>(adder, "lineEdit_unit_piLiang_end")->setText(QStringLiteral("6"));
    part<QLineEdit>(adder, "lineEdit_above_ground_count")->setText(QStringLiteral("3"));
    part<QLineEdit>(adder, "lineEdit_above_ground_room_count")->setText(QStringLiteral("2"));
    int before = unitLists();
    part<QPushButton>(adder, "submitButton")->click();
    waitReload(before);
    QTRY_COMPARE(page.unitList().size(), unitsBefore + 2);
    // Fields go out in alphabetical order of their keys. The two basement inputs were left empty
    // and are sent as 0, and the first room number, not touched here either, is sent as 1.
    QCOMPARE(server().requestsTo(QStringLiteral("nhxiaokong/addunitInfo")).first().body,
             QByteArray("nhdongid=30012&nhid=3001&roomstartnum=1&shanghu=2&shanglouceng=3&unitend=6&unitstart=5&xiahu=0"
                        "&xialouceng=0"));
    // An index and not a unit number: new units are appended, so with n units before, unit 5 sits
    // at n and unit 6 at n + 1. It stays right as long as no unit in front of it is deleted.
    const int five = unitsBefore;
    QCOMPARE(page.unitList().at(five).name, QStringLiteral("5"));
    QCOMPARE(floorNames(page.unitList().at(five)), (QStringList{"3", "2", "1"}));
    // Floors are listed from the top down, so the first is floor 3. A room's name is the floor
    // followed by a two-digit number: floor 3, starting at 1, two rooms, gives 301 and 302.
    QCOMPARE(roomNames(page.unitList().at(five).floors.first()), (QStringList{"301", "302"}));

    // A floor below ground through the unit's add-floors dialog.
    page.unitViewList().at(five)->addFloorsButton()->click();
    // The dialog is looked up under the unit's own view, not under the page, so it cannot be
    // confused with a dialog belonging to another unit.
    auto *floors = page.unitViewList().at(five)->findChild<XiaoKongAddFloorsWidget *>();
    QVERIFY(floors);
    part<QRadioButton>(floors, "radioButton_under")->setChecked(true);
    part<QLineEdit>(floors, "lineEdit_floor")->setText(QStringLiteral("1"));
    part<QLineEdit>(floors, "lineEdit_room_count")->setText(QStringLiteral("3"));
    before = unitLists();
    part<QPushButton>(floors, "submitButton")->click();
    waitReload(before);
    // Entering 1 with the underground button set makes floor -1, placed below floor 1 at the end
    // of the list. Its rooms take B in place of the minus sign: B101 to B103.
    QTRY_COMPARE(floorNames(page.unitList().at(five)), (QStringList{"3", "2", "1", "-1"}));
    QCOMPARE(roomNames(page.unitList().at(five).floors.last()), (QStringList{"B101", "B102", "B103"}));

    // A room added to floor 2 from the floor menu; its name stays text.
    m_pick = QStringLiteral("添加新户");
    floorRow(page.unitViewList().at(five), QStringLiteral("2"))->showMenu();
    auto *roomDialog = page.unitViewList().at(five)->findChild<XiaoKongAddRoomWidget *>();
    QVERIFY(roomDialog);
    // The name carries form syntax on purpose. If it went into the body unescaped, the server
    // would read a room named 203 and a second unitid field; the comparison after the reload
    // expects the whole text back as the name.
    part<QLineEdit>(roomDialog, "lineEdit_roomName")->setText(QStringLiteral("203&unitid=1"));
    part<QComboBox>(roomDialog, "comboBox_status")->setCurrentText(QStringLiteral("主推"));
    before = unitLists();
    part<QPushButton>(roomDialog, "submitButton")->click();
    waitReload(before);
    QTRY_COMPARE(roomNames(page.unitList().at(five).floors.at(1)), (QStringList{"201", "202", "203&unitid=1"}));
    QCOMPARE(page.unitList().at(five).floors.at(1).rooms.last().state, 5);

    // Rename floor 3, then move floor 1 up.
    m_pick = QStringLiteral("修改楼层名");
    // The number of boxes shown so far is taken before the menu opens, so that boxWhere searches
    // only what appears afterwards and does not return a box from an earlier step.
    int shown = alerts.shown.size();
    floorRow(page.unitViewList().at(five), QStringLiteral("3"))->showMenu();
    AlertWidget *input = boxWhere(alerts, shown, &isInputBox);
    QVERIFY(input);
    input->findChild<QLineEdit *>(QStringLiteral("lineEdit_content"))->setText(QStringLiteral("3A"));
    before = unitLists();
    // Emitting the signal stands for pressing the confirm button, so no click has to find that
    // button's place. The text must be in the input before this, since the handler runs during the
    // emit.
    emit input->sureClick();
    waitReload(before);
    QTRY_COMPARE(floorNames(page.unitList().at(five)).first(), QStringLiteral("3A"));
    m_pick = QStringLiteral("上移楼层");
    before = unitLists();
    floorRow(page.unitViewList().at(five), QStringLiteral("1"))->showMenu();
    waitReload(before);
    // Moving floor 1 up swaps it with floor 2: 3A, 2, 1, -1 becomes 3A, 1, 2, -1. The request
    // tells the direction by its type field, which is 2 for this upward move.
    QTRY_COMPARE(floorNames(page.unitList().at(five)), (QStringList{"3A", "1", "2", "-1"}));
    QVERIFY(server().requestsTo(QStringLiteral("nhxiaokong/loucengmove")).first().body.contains("&type=2&"));

    // A state from the cell menu: body as the grid sends it.
    const Model::RoomModel first = page.unitList().at(five).floors.first().rooms.first();
    m_pick = QStringLiteral("已售");
    before = unitLists();
    tileOf(page, first.id)->showMenu();
    waitReload(before);
    // Takes the last request and not the first, so that any earlier room change on this path does
    // not matter. The body holds just the room, the new state and the unit, which means the menu
    // changes nothing else about the room.
    QCOMPARE(server().requestsTo(QStringLiteral("nhxiaokong/roommodify")).last().body,
             QStringLiteral("roomid=%1&state=6&unitid=%2").arg(first.id.toString()).arg(page.unitList().at(five).id.toString()).toUtf8());
    QTRY_COMPARE(page.unitList().at(five).floors.first().rooms.first().state, 6);

    // Moving the room back and deleting it through the detail panel, the
    // question first; the chosen room stays chosen through the reloads.
    QTest::mouseClick(tileOf(page, first.id), Qt::LeftButton);
    auto *panel = page.findChild<BuildingRoomDetailPanel *>();
    QVERIFY(panel->isVisibleTo(&page));
    // The panel becomes visible at once, but its content comes with a separate detail request,
    // hence the waiting comparison on the state it shows.
    QTRY_COMPARE(panel->shownDetail().roomstate, QStringLiteral("已售"));
    before = unitLists();
    emit panel->btnClick(QStringLiteral("后移"));
    waitReload(before);
    // 后移 puts the room one place later, so 301, 302 becomes 302, 301. The request comes from the
    // panel's button signal and not from the grid.
    QTRY_COMPARE(roomNames(page.unitList().at(five).floors.first()), (QStringList{"302", "301"}));
    QTRY_VERIFY(page.chosenRoomTile());
    // The chosen tile is compared by the id of its room. The tile seen before the reload is not
    // used again, since the reload draws the units anew.
    QCOMPARE(page.chosenRoomTile()->room.id, first.id);
    shown = alerts.shown.size();
    emit panel->btnClick(QStringLiteral("删除"));
    // The panel hides as soon as 删除 is pressed, before the question is answered. The request count
    // checked a few lines on shows that asking alone sends nothing.
    QVERIFY(panel->isHidden());
    AlertWidget *sure = boxWhere(alerts, shown, [](AlertWidget *b) { return plainText(b).startsWith(QStringLiteral("您确定")); });
    QVERIFY(sure);
    QCOMPARE(plainText(sure), QStringLiteral("您确定要删除该户<301>吗?"));
    QCOMPARE(server().requestsTo(QStringLiteral("nhxiaokong/roomdelete")).size(), 0);
    before = unitLists();
    emit sure->sureClick();
    waitReload(before);
    QTRY_COMPARE(roomNames(page.unitList().at(five).floors.first()), (QStringList{"302"}));

    // Renaming unit 6 and deleting it after its question.
    m_pick = QStringLiteral("编辑");
    // Used only up to the reload. Afterwards the view is fetched again by its index, because a
    // pointer to a grid drawn from the old list must not be relied on.
    BuildingUnitView *six = page.unitViewList().at(five + 1);
    six->showMenu();
    auto *unitDialog = six->findChild<XiaoKongUnitMessageModifyWidget *>();
    QVERIFY(unitDialog);
    part<QLineEdit>(unitDialog, "lineEdit_unit_name")->setText(QStringLiteral("6B"));
    before = unitLists();
    part<QPushButton>(unitDialog, "submitButton")->click();
    waitReload(before);
    QTRY_COMPARE(page.unitList().at(five + 1).name, QStringLiteral("6B"));
    m_pick = QStringLiteral("删除");
    shown = alerts.shown.size();
    page.unitViewList().at(five + 1)->showMenu();
    sure = boxWhere(alerts, shown, [](AlertWidget *b) { return plainText(b).startsWith(QStringLiteral("您确定")); });
    QVERIFY(sure);
    // The question names the unit by name and suffix together, and with the new name 6B, so it is
    // built from the reloaded data.
    QCOMPARE(plainText(sure), QStringLiteral("您确定要删除该单元<6B单元>吗?"));
    before = unitLists();
    emit sure->sureClick();
    waitReload(before);
    QTRY_COMPARE(page.unitList().size(), unitsBefore + 1);

    // The stand-in keeps what the page shows.
    QCOMPARE(floorNames(unitsOf(kProject * 10 + 2).at(five)), floorNames(page.unitList().at(five)));
}

// The risk covered is a page that remembers the chosen room and opens the panel again on the next
// reload. Both ways of leaving the room are therefore followed by a download before the panel is
// checked once more.
void TestSalesControl::leavingTheRoomKeepsThePanelClosed()
{
    ScriptedAlerts alerts;
    NewHouseXiaoKongWidget page;
    openPage(page, kProject * 10 + 2);
    page.show();
    auto *panel = page.findChild<BuildingRoomDetailPanel *>();
    const Model::RoomModel room = page.unitList().first().floors.first().rooms.first();
    // Used twice, so each half starts from an open panel. The tile is looked up on each call, as
    // the reload in between may have replaced it.
    auto choose = [&] {
        QTest::mouseClick(tileOf(page, room.id), Qt::LeftButton);
        QTRY_VERIFY(page.chosenRoomTile());
        QVERIFY(panel->isVisibleTo(&page));
    };
    // Check mode closes the panel, also after the units are shown again.
    choose();
    // The button works as a switch: the first click enters check mode and a later click on the
    // same button leaves it again, which the isMoreChoose check confirms before the second half
    // starts.
    part<QRadioButton>(&page, "radioButton_moreChoose")->click();
    QVERIFY(panel->isHidden());
    QVERIFY(!page.chosenRoomTile());
    int before = unitLists();
    page.download_UnitList();
    waitReload(before);
    QVERIFY(panel->isHidden());
    QVERIFY(!page.chosenRoomTile());
    part<QRadioButton>(&page, "radioButton_moreChoose")->click();
    QVERIFY(!page.isMoreChoose());
    // So does a click beside the panel.
    choose();
    // Five pixels in from the left and five up from the bottom, which is (5, 795) on a page 800
    // high. The position is worked out from the current height, so it stays inside the page if the
    // window got another size.
    QTest::mouseClick(&page, Qt::LeftButton, Qt::NoModifier, QPoint(5, page.height() - 5));
    QVERIFY(panel->isHidden());
    before = unitLists();
    page.download_UnitList();
    waitReload(before);
    QVERIFY(panel->isHidden());
    QVERIFY(!page.chosenRoomTile());
}

// Three rows remove the chosen room, directly or along with its floor or unit. The fourth removes
// a neighbour and keeps the test honest: a panel that closed on every reload would pass the first
// three.
void TestSalesControl::panelClosesWhenItsRoomIsGone_data()
{
    QTest::addColumn<QString>("gone");
    QTest::newRow("room deleted") << QStringLiteral("room");
    QTest::newRow("its floor deleted") << QStringLiteral("floor");
    QTest::newRow("its unit deleted") << QStringLiteral("unit");
    QTest::newRow("another room deleted, the panel stays") << QStringLiteral("other");
}

// A room the reloaded units no longer hold is not asked for again: the
// panel closes instead of showing a deleted room under a refusal.
void TestSalesControl::panelClosesWhenItsRoomIsGone()
{
    QFETCH(QString, gone);
    ScriptedAlerts alerts;
    NewHouseXiaoKongWidget page;
    openPage(page, kProject * 10 + 2);
    page.show();
    auto *panel = page.findChild<BuildingRoomDetailPanel *>();
    // Unit, floor and room are copied before anything is deleted, since their ids are needed for
    // the requests and after the page's own list has been replaced.
    const Model::UnitModel unit = page.unitList().first();
    const Model::FloorModel floor = unit.floors.first();
    const Model::RoomModel room = floor.rooms.first();
    QTest::mouseClick(tileOf(page, room.id), Qt::LeftButton);
    QTRY_VERIFY(page.chosenRoomTile());
    QVERIFY(panel->isVisibleTo(&page));
    // Lets the detail request started by the click finish first. If it were still on its way, its
    // answer could arrive after the count is taken and look like a second request for the deleted
    // room.
    QVERIFY(testwaits::settle(&server()));
    SessionOutcome outcome;
    if (gone == QLatin1String("room"))
        outcome = sessionCall(api::nhxiaokong_roomdelete, FormBody().add("roomid", room.id).add("unitid", unit.id).toUtf8());
    else if (gone == QLatin1String("floor"))
        outcome = sessionCall(api::nhxiaokong_loucengdelete, FormBody().add("loucengid", floor.id).add("unitid", unit.id).toUtf8());
    else if (gone == QLatin1String("unit"))
        outcome = sessionCall(api::nhxiaokong_unitdelete, FormBody().add("unitid", unit.id).toUtf8());
    else
        outcome = sessionCall(api::nhxiaokong_roomdelete,
                              FormBody().add("roomid", floor.rooms.last().id).add("unitid", unit.id).toUtf8());
    QVERIFY2(outcome.success, qPrintable(outcome.message));
    // Taken after the deletion and before the reload: any rise from here on is a detail request
    // caused by the reload itself.
    const int details = server().answerCount(QStringLiteral("nhxiaokong/roomdetail"));
    const int before = unitLists();
    page.download_UnitList();
    waitReload(before);
    // With the chosen room still present, the reload also refreshes the panel, so the count has to
    // grow. In the other rows it has to stay exactly the same.
    if (gone == QLatin1String("other")) {
        QVERIFY(panel->isVisibleTo(&page));
        QTRY_VERIFY(server().answerCount(QStringLiteral("nhxiaokong/roomdetail")) > details);
        QVERIFY(testwaits::settle(&server()));
    } else {
        QVERIFY(panel->isHidden());
        QVERIFY(!page.chosenRoomTile());
        QCOMPARE(server().answerCount(QStringLiteral("nhxiaokong/roomdetail")), details);
    }
    // No box in any row: a room that vanished is noticed by comparing with the new list, without a
    // request the server would refuse.
    QCOMPARE(alerts.shown.size(), 0);
}

// The first two values are the texts of panel buttons and are passed on unchanged as the button's
// signal; the other three are keywords that select a branch in the test.
void TestSalesControl::refusedActionReloadsTheUnits_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("前移 from the panel") << QStringLiteral("前移");
    QTest::newRow("后移 from the panel") << QStringLiteral("后移");
    QTest::newRow("a state from the cell's menu") << QStringLiteral("state");
    QTest::newRow("修改 from the panel, saved in its dialog") << QStringLiteral("dialog");
    QTest::newRow("a batch change over it") << QStringLiteral("batch");
}

// The room shown in the panel was deleted elsewhere: the server refuses the
// action, and the grid reloads to what the server holds, so the deleted
// room leaves the grid and its panel closes instead of staying on offer.
void TestSalesControl::refusedActionReloadsTheUnits()
{
    QFETCH(QString, action);
    // Records messages as text with a kind in front, such as the "warning:" looked for below, so a
    // refusal does not open a box that would need closing.
    RecordingRequestUi refusals;
    NewHouseXiaoKongWidget page;
    openPage(page, kProject * 10 + 2);
    page.show();
    auto *panel = page.findChild<BuildingRoomDetailPanel *>();
    const Model::UnitModel unit = page.unitList().first();
    const Model::RoomModel room = unit.floors.first().rooms.first();
    QTest::mouseClick(tileOf(page, room.id), Qt::LeftButton);
    QTRY_VERIFY(page.chosenRoomTile());
    QVERIFY(testwaits::settle(&server()));
    const SessionOutcome outcome =
        sessionCall(api::nhxiaokong_roomdelete, FormBody().add("roomid", room.id).add("unitid", unit.id).toUtf8());
    QVERIFY2(outcome.success, qPrintable(outcome.message));
    // Read before the action is started, because the refusal leads to a reload on its own and
    // nothing in this test calls download_UnitList.
    const int before = unitLists();
    if (action == QLatin1String("state")) {
        // Any state but its own, which the menu marks.
        m_pick = room.state == 8 ? QStringLiteral("在售") : QStringLiteral("停售");
        tileOf(page, room.id)->showMenu();
    } else if (action == QLatin1String("dialog")) {
        // The dialog is submitted as it opened, without a change. Even then it sends a request,
        // and the server refuses it because the room no longer exists.
        emit panel->btnClick(QStringLiteral("修改"));
        auto *dialog = page.findChild<XiaoKongAddRoomWidget *>();
        QVERIFY(dialog);
        part<QPushButton>(dialog, "submitButton")->click();
    } else if (action == QLatin1String("batch")) {
        part<QRadioButton>(&page, "radioButton_moreChoose")->click();
        // Switching to check mode may bring the tiles anew, so the tile is waited for and then
        // looked up again before its check box is used.
        QTRY_VERIFY(tileOf(page, room.id));
        tileOf(page, room.id)->checkBox()->click();
        part<QPushButton>(&page, "pushButton_modifyStatusOrHuType")->click();
        auto *dialog = page.findChild<XiaoKongPiLiangModifyRoomWidget *>();
        QVERIFY(dialog);
        part<QComboBox>(dialog, "comboBox_status")->setCurrentText(QStringLiteral("停售"));
        part<QPushButton>(dialog, "submitButton")->click();
    } else {
        emit panel->btnClick(action);
    }
    // The message is awaited first, then the reload. With both in place the test shows that the
    // user is told why and that the grid is brought up to date afterwards.
    QTRY_VERIFY(refusals.events.contains(QStringLiteral("warning:房间不存在或已删除")));
    waitReload(before);
    QTRY_VERIFY(!tileOf(page, room.id));
    QVERIFY(panel->isHidden());
    QVERIFY(!page.chosenRoomTile());
}

// Works on building 30013, whose rooms all start unsold (2), so a state of 8 at the end can have
// come only from this change. The data must have two units, with two rooms on the second listed
// floor of the first unit.
void TestSalesControl::batchChangeOfTwoUnits()
{
    ScriptedAlerts alerts;
    NewHouseXiaoKongWidget page;
    openPage(page, kProject * 10 + 3);
    QVERIFY(page.unitList().size() >= 2);

    part<QRadioButton>(&page, "radioButton_moreChoose")->click();
    QVERIFY(page.isMoreChoose());
    QVERIFY(!part<QPushButton>(&page, "pushButton_addUnit")->isVisibleTo(&page));
    // Pressed with nothing ticked: the question whether a room is chosen is settled before the
    // editor opens, so box 0 is the warning.
    part<QPushButton>(&page, "pushButton_modifyStatusOrHuType")->click();
    AlertWidget *warning = alerts.waitForBox(0);
    QVERIFY(warning);
    QCOMPARE(plainText(warning), QStringLiteral("请至少选择一个房间再进行修改！"));

    const Model::UnitModel one = page.unitList().at(0);
    const Model::UnitModel two = page.unitList().at(1);
    // Ticked back to front: first a room of the second unit, then the second and the first room of
    // the first unit. The expected body still lists units and rooms in grid order, so the order of
    // ticking must not show in the request.
    tileOf(page, two.floors.first().rooms.first().id)->checkBox()->click();
    tileOf(page, one.floors.at(1).rooms.at(1).id)->checkBox()->click();
    tileOf(page, one.floors.at(1).rooms.at(0).id)->checkBox()->click();
    part<QPushButton>(&page, "pushButton_modifyStatusOrHuType")->click();
    auto *editor = page.findChild<XiaoKongPiLiangModifyRoomWidget *>();
    QVERIFY(editor);
    // Nothing chosen: refused before anything is sent.
    const int shown = alerts.shown.size();
    part<QPushButton>(editor, "submitButton")->click();
    QVERIFY(boxWhere(alerts, shown, [](AlertWidget *b) {
        return plainText(b) == QStringLiteral("请选择要批量修改的状态或户型至少一项！");
    }));
    QCOMPARE(server().requestsTo(QStringLiteral("nhxiaokong/pmodifyroomInfo")).size(), 0);
    part<QComboBox>(editor, "comboBox_status")->setCurrentText(QStringLiteral("停售"));
    const int before = unitLists();
    part<QPushButton>(editor, "submitButton")->click();
    waitReload(before);
    // One object for each unit, with its ticked rooms grouped inside: here two rooms under the
    // first unit and one under the second. The text is compared whole, so keys, order and the lack
    // of blanks count as well.
    const QString expected = QStringLiteral("[{\"rooms\":[%1,%2],\"unitid\":%3},{\"rooms\":[%4],\"unitid\":%5}]")
                                 .arg(one.floors.at(1).rooms.at(0).id.toString())
                                 .arg(one.floors.at(1).rooms.at(1).id.toString())
                                 .arg(one.id.toString())
                                 .arg(two.floors.first().rooms.first().id.toString())
                                 .arg(two.id.toString());
    const standin::Request sent = server().requestsTo(QStringLiteral("nhxiaokong/pmodifyroomInfo")).first();
    QCOMPARE(sent.field(QStringLiteral("sbody")), expected);
    // A choice left at its default is not sent at all, as opposed to sent as 0. Sending it would
    // tell the server to change the house type of each listed room.
    QVERIFY(!sent.body.contains("huxingid"));
    // Only the first comparison waits. The three rooms come in one reload, so once one of them
    // shows 8 the others can be compared directly.
    QTRY_COMPARE(page.unitList().at(1).floors.first().rooms.first().state, 8);
    QCOMPARE(page.unitList().at(0).floors.at(1).rooms.at(0).state, 8);
    QCOMPARE(page.unitList().at(0).floors.at(1).rooms.at(1).state, 8);
    // After a successful change the page leaves check mode by itself, in all three places it
    // shows: the flag, the button and the returned add-unit button.
    QVERIFY(!page.isMoreChoose());
    QVERIFY(!part<QRadioButton>(&page, "radioButton_moreChoose")->isChecked());
    QVERIFY(part<QPushButton>(&page, "pushButton_addUnit")->isVisibleTo(&page));

    // Only a house type this time: the project's list arrives, the state stays.
    part<QRadioButton>(&page, "radioButton_moreChoose")->click();
    tileOf(page, two.floors.first().rooms.first().id)->checkBox()->click();
    part<QPushButton>(&page, "pushButton_modifyStatusOrHuType")->click();
    // The editor from the first round may still be a child of the page, so the newest one is taken
    // as the last in the list; findChild would return the first.
    const auto editors = page.findChildren<XiaoKongPiLiangModifyRoomWidget *>();
    QVERIFY(!editors.isEmpty());
    XiaoKongPiLiangModifyRoomWidget *second = editors.last();
    auto *types = part<QComboBox>(second, "comboBox_houseType");
    // The list starts with one fixed entry, 不修改, and the house types arrive by a separate request.
    // A count above 1 means they are there; choosing the last index before that would choose 不修改.
    QTRY_VERIFY(types->count() > 1);
    types->setCurrentIndex(types->count() - 1);
    const int again = unitLists();
    part<QPushButton>(second, "submitButton")->click();
    waitReload(again);
    const standin::Request typed = server().requestsTo(QStringLiteral("nhxiaokong/pmodifyroomInfo")).last();
    // The counterpart of the first round: now the state is missing from the body. The room keeps
    // the 8 it got before, which shows that a missing field leaves the value alone.
    QVERIFY(typed.body.startsWith("huxingid="));
    QVERIFY(!typed.body.contains("state="));
    QTRY_COMPARE(page.unitList().at(1).floors.first().rooms.first().huxingid, RecordId::of(typed.field(QStringLiteral("huxingid"))));
    QCOMPARE(page.unitList().at(1).floors.first().rooms.first().state, 8);
}

// Three situations decide the house type that is sent: the list has not come yet, the list lacks
// the room's type, or the list holds it. The room is made up here, so only the huxingid field of
// the request is judged and not the server's answer.
void TestSalesControl::roomDialogKeepsItsHouseType()
{
    Model::RoomModel room;
    room.id = RecordId::stored(77);
    room.name = QStringLiteral("1201");
    room.state = 3;
    room.huxingid = RecordId::stored(42);
    const QJsonArray listed{QJsonObject{{"id", 41}, {"title", "A1户型"}}, QJsonObject{{"id", 40}, {"title", ""}},
                            QJsonObject{{"id", 42}, {"title", "B2户型"}}};
    const QJsonArray without{QJsonObject{{"id", 41}, {"title", "A1户型"}}};
    // Returns the huxingid of the request just sent. On a timeout it returns a sentence instead,
    // so the caller's comparison fails and prints which wait ran out; a check macro could not be
    // used in a lambda that returns text.
    auto submitted = [this](XiaoKongAddRoomWidget &dialog) {
        // One write at a time: the last one's answer is read before the next press.
        if (!QTest::qWaitFor([&] { return !FormSender::isSending(&dialog); }, 20000))
            return QStringLiteral("still sending");
        // The count is taken before the press and must grow, since last() would otherwise return
        // the request of the previous submission and the comparison might pass on old data.
        const int before = server().requestsTo(QStringLiteral("nhxiaokong/roommodify")).size();
        part<QPushButton>(&dialog, "submitButton")->click();
        if (!QTest::qWaitFor([&] { return server().requestsTo(QStringLiteral("nhxiaokong/roommodify")).size() > before; }, kTestWaitMs))
            return QStringLiteral("not sent");
        return server().requestsTo(QStringLiteral("nhxiaokong/roommodify")).last().field(QStringLiteral("huxingid"));
    };
    RecordingRequestUi quiet;
    {
        // Before the list arrives it keeps its own; a list that no longer has
        // it (the house type was deleted) leaves it none, which the server takes.
        XiaoKongAddRoomWidget dialog;
        dialog.setRoomData(room);
        QCOMPARE(part<QComboBox>(&dialog, "comboBox_status")->currentText(), QStringLiteral("预订"));
        // The combo box cannot show type 42 yet, still 42 is sent. A quick save before the list
        // arrives therefore does not wipe the room's house type.
        QCOMPARE(submitted(dialog), QStringLiteral("42"));
        dialog.dealDataList(without);
        QCOMPARE(part<QComboBox>(&dialog, "comboBox_houseType")->currentText(), QStringLiteral("请选择"));
        QCOMPARE(submitted(dialog), QStringLiteral("0"));
        // Only the user's "请选择" clears it.
        part<QComboBox>(&dialog, "comboBox_houseType")->setCurrentIndex(1);
        // Going to entry 1 and back to 0 makes the second step a real change of index; setting 0
        // while it is already 0 would emit no change signal.
        part<QComboBox>(&dialog, "comboBox_houseType")->setCurrentIndex(0);
        QCOMPARE(submitted(dialog), QStringLiteral("0"));
    }
    {
        // Listed: chosen by position past an untitled house type.
        XiaoKongAddRoomWidget dialog;
        dialog.setRoomData(room);
        dialog.dealDataList(listed);
        auto *types = part<QComboBox>(&dialog, "comboBox_houseType");
        // Three entries from a list of three: the placeholder, A1户型 and B2户型, with the untitled
        // type 40 left out. So list and combo positions drift apart: B2户型 is entry 2, and taking
        // list element 2 - 1 would send 40 instead of 42.
        QCOMPARE(types->count(), 3);
        QCOMPARE(types->currentText(), QStringLiteral("B2户型"));
        QCOMPARE(submitted(dialog), QStringLiteral("42"));
        types->setCurrentIndex(1);
        QCOMPARE(submitted(dialog), QStringLiteral("41"));
    }
}

// Rows with a warning expect that nothing is sent; their body stays empty and their accepted flag
// is false. Ten values would not fit: each row gives exactly eight inputs, one for each field the
// test fills.
void TestSalesControl::addUnitsChecks_data()
{
    QTest::addColumn<int>("mode");
    // name, start, end, first room, above, above per floor, below, below per floor
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("accepted");
    // The ids at the head of an accepted body, for slot 4 of the project: 3001 * 10 + 4 = 30014,
    // the building the test sets on the dialog.
    const QByteArray ids = "nhdongid=30014&nhid=3001&";
    QTest::newRow("no name") << 0 << QStringList{"", "", "", "01", "", "", "", ""} << "请填写单元名称！" << QByteArray() << false;
    // A name of blanks names no unit: refused as an empty one (the stand-in
    // refuses one sent by hand too).
    QTest::newRow("blank name") << 0 << QStringList{" ", "", "", "01", "3", "2", "", ""} << "请填写单元名称！"
                                << QByteArray() << false;
    // Past the building's own units: a unit of a name it has is refused.
    QTest::newRow("batch of ten, basement 0 with rooms")
        << 1 << QStringList{"x", "11", "20", "007", "3", "2", "0", "4"} << QString()
        << ids + "roomstartnum=7&shanghu=2&shanglouceng=3&unitend=20&unitstart=11&xiahu=4&xialouceng=0" << true;
    // In batch mode both ends are needed; a missing end is not read as a batch of one.
    QTest::newRow("batch without end") << 1 << QStringList{"", "1", "", "01", "3", "2", "", ""}
                                       << "请填写批量添加的起始和结束单元！" << QByteArray() << false;
    // Both ends count, so 1 to 11 is 11 - 1 + 1 = 11 units, one over the limit. The accepted row
    // with 11 to 20 is exactly ten and marks the other side of that limit.
    QTest::newRow("eleven units") << 1 << QStringList{"", "1", "11", "01", "3", "2", "", ""}
                                  << "一次批量增加的单元数最多10个" << QByteArray() << false;
    // 1 to 10 passes the limit of ten, so the warning that comes is about the room number. That
    // number must be at least 1.
    QTest::newRow("room start 0") << 1 << QStringList{"", "1", "10", "0", "3", "2", "", ""} << "房间号起始值需大于0"
                                  << QByteArray() << false;
    QTest::newRow("no floors") << 1 << QStringList{"", "1", "2", "01", "", "2", "", ""} << "请填写地上楼层！" << QByteArray() << false;
    QTest::newRow("no rooms a floor") << 1 << QStringList{"", "1", "2", "01", "3", "", "", ""} << "请填写地上楼层一层几户！"
                                      << QByteArray() << false;
    // Rooms for each basement floor are asked for only once basement floors are given. The
    // accepted row turns it round: 0 floors with 4 rooms passes and is sent as xiahu=4 and
    // xialouceng=0.
    QTest::newRow("basement without rooms") << 1 << QStringList{"", "1", "2", "01", "3", "2", "2", ""}
                                            << "请填写地下楼层一层几户！" << QByteArray() << false;
    // 99999999999 is larger than 2147483647, the largest 32-bit int. It is treated like an empty
    // field and gets the same warning, and no cut-off number is sent.
    QTest::newRow("eleven nines") << 1 << QStringList{"", "1", "2", "01", "99999999999", "2", "", ""} << "请填写地上楼层！"
                                  << QByteArray() << false;
}

// One body for both kinds of row: fill the dialog, press once, then look either for the warning or
// for the request.
void TestSalesControl::addUnitsChecks()
{
    QFETCH(int, mode);
    QFETCH(QStringList, inputs);
    QFETCH(QString, warning);
    QFETCH(QByteArray, body);
    QFETCH(bool, accepted);
    ScriptedAlerts alerts;
    XiaoKongAddUnitWidget dialog(nullptr, mode);
    dialog.setBuilding(RecordId::stored(kProject), RecordId::stored(kProject * 10 + 4));
    // The order must match the inputs column position by position: index 0 is the unit name and
    // index 7 the rooms on a basement floor. All eight are filled in either mode, so the batch row
    // also puts x in the name field and expects it to be ignored.
    const char *names[] = {"lineEdit_unit_name", "lineEdit_unit_piLiang_start", "lineEdit_unit_piLiang_end",
                           "lineEdit_room_start_num", "lineEdit_above_ground_count", "lineEdit_above_ground_room_count",
                           "lineEdit_underground_count", "lineEdit_underground_room_count"};
    for (int i = 0; i < 8; ++i)
        part<QLineEdit>(&dialog, names[i])->setText(inputs.at(i));
    // Has to exist before the press, as a spy records only what is emitted after it was connected.
    QSignalSpy added(&dialog, &XiaoKongAddUnitWidget::addSuccess);
    part<QPushButton>(&dialog, "submitButton")->click();
    if (!warning.isEmpty()) {
        AlertWidget *box = alerts.waitForBox(0);
        QVERIFY(box);
        QCOMPARE(plainText(box), warning);
        // Checked after the warning has appeared, so the press has been dealt with by then and a
        // request would already be counted.
        QCOMPARE(server().requestsTo(QStringLiteral("nhxiaokong/addunitInfo")).size(), 0);
        return;
    }
    QTRY_COMPARE(server().answerCount(QStringLiteral("nhxiaokong/addunitInfo")), 1);
    QCOMPARE(server().requestsTo(QStringLiteral("nhxiaokong/addunitInfo")).first().body, body);
    QTRY_COMPARE(added.count(), accepted ? 1 : 0);
}

// The first half hands replies to the panel directly and looks at its labels; the second half uses
// the server to play out two overlapping requests.
void TestSalesControl::detailPanelShowsRoomAndDropsLateReplies()
{
    BuildingRoomDetailPanel panel;
    panel.setSettings(xiaoKongGridSettings());
    // Five tags with one empty, so four remain, which the count below checks. The markup in jiedu
    // is there to be shown as text and not as bold type.
    panel.dealDetailData(QJsonObject{
        {"roomtitle", "1号楼1单元1201"},
        {"roomstate", "已售"},
        {"huxing", QJsonObject{{"id", 5}, {"jushi", "3室2厅"}, {"mianji", "98"}, {"ckjia", "150"}, {"chaoxiang", "南北"},
                               {"jiedu", "<b>x</b>"}, {"tags", QJsonArray{"a", "", "b", "c", "d"}}}}});
    QCOMPARE(part<QLabel>(&panel, "label_title")->text(), QStringLiteral("1号楼1单元1201"));
    QCOMPARE(part<QLabel>(&panel, "label_state")->text(), QStringLiteral("已售"));
    // The reply brings only the label 已售; the colours are looked up by that label and equal those
    // of state 6.
    QCOMPARE(part<QLabel>(&panel, "label_state")->styleSheet(), getXiaoKongRoomState(6).styleSheet);
    QCOMPARE(part<QLabel>(&panel, "label_mianji")->text(), QStringLiteral("建面98㎡"));
    QCOMPARE(part<QLabel>(&panel, "label_zongjia")->text(), QStringLiteral("150万"));
    // The price is shown; a room's listings are not.
    QVERIFY(!part<QWidget>(&panel, "widget_8")->isHidden());
    QVERIFY(part<QWidget>(&panel, "widget_9")->isHidden());
    QCOMPARE(part<QLabel>(&panel, "label_jiedu")->textFormat(), Qt::PlainText);
    QCOMPARE(part<QStackedWidget>(&panel, "stackedWidget")->currentIndex(), 0);
    QCOMPARE(panel.tags().size(), 4);
    QCOMPARE(part<QWidget>(&panel, "widget_tag")->maximumHeight(), 55);
    QCOMPARE(panel.tags().at(3)->styleSheet(), QStringLiteral("color:white; background-color: #00B1FF;"));
    // No house type, no state: the empty page and "无".
    panel.dealDetailData(QJsonObject{{"roomtitle", "x"}, {"roomstate", ""}});
    QCOMPARE(part<QStackedWidget>(&panel, "stackedWidget")->currentIndex(), 1);
    QCOMPARE(part<QLabel>(&panel, "label_state")->text(), QStringLiteral("无"));
    QVERIFY(part<QWidget>(&panel, "widget_tag")->isHidden());

    // Two rooms chosen quickly against the stand-in: the second one shows.
    const QList<Model::UnitModel> units = unitsOf(kProject * 10 + 4);
    const Model::UnitModel unit = units.first();
    const Model::RoomModel a = unit.floors.at(0).rooms.at(0);
    const Model::RoomModel b = unit.floors.at(1).rooms.at(0);
    const int before = server().answerCount(QStringLiteral("nhxiaokong/roomdetail"));
    // The first room's reply comes last.
    standin::Reply late = standin::Reply::envelope(200, QJsonObject{{"roomtitle", "late " + a.name}, {"roomstate", "在售"}});
    late.delayMs = 400;
    server().scriptOnce(QStringLiteral("nhxiaokong/roomdetail"), late);
    const int asked = server().requestsTo(QStringLiteral("nhxiaokong/roomdetail")).size();
    panel.setRoomAndLoad(unit.id, a.id);
    // The scripted reply goes to the next request that arrives. Waiting until the first room's
    // request is in makes sure it takes the delayed reply; otherwise the second request might take
    // it and the test would prove nothing.
    QTRY_COMPARE(server().requestsTo(QStringLiteral("nhxiaokong/roomdetail")).size(), asked + 1);
    panel.setRoomAndLoad(unit.id, b.id);
    QTRY_COMPARE(server().answerCount(QStringLiteral("nhxiaokong/roomdetail")), before + 2);
    // Both answers read, the late one last.
    QVERIFY(testwaits::settle(&server()));
    // Judged by the name at the end of the title. In this building all rooms are sold, so the
    // state alone would mostly tell a room from the scripted 在售, not one room from another.
    QVERIFY(panel.shownDetail().roomtitle.endsWith(b.name));
    QCOMPARE(panel.shownDetail().roomstate, getXiaoKongRoomState(b.state).text);
    QCOMPARE(panel.shownDetail().huxing.id.isValid(), b.huxingid.isValid());
}

// A room chosen whose detail is refused (deleted elsewhere while the grid
// still showed it) leaves the panel empty: the room shown before stays
// nowhere under the new choice.
void TestSalesControl::refusedRoomShowsNoOtherRoom()
{
    ScriptedAlerts alerts;
    BuildingRoomDetailPanel panel;
    panel.setSettings(xiaoKongGridSettings());
    const Model::UnitModel unit = unitsOf(kProject * 10 + 4).first();
    const Model::RoomModel a = unit.floors.at(0).rooms.at(0);
    const Model::RoomModel b = unit.floors.at(1).rooms.at(0);
    panel.setRoomAndLoad(unit.id, a.id);
    QTRY_VERIFY(panel.shownDetail().roomtitle.endsWith(a.name));
    // Answers one request and is then used up, so the next setRoomAndLoad for the first room gets
    // a real reply again.
    server().scriptOnce(QStringLiteral("nhxiaokong/roomdetail"),
                        standin::Reply::envelope(405, QJsonValue(QJsonValue::Null), QStringLiteral("房间不存在或已删除")));
    const int answered = server().answerCount(QStringLiteral("nhxiaokong/roomdetail"));
    panel.setRoomAndLoad(unit.id, b.id);
    QTRY_COMPARE(server().answerCount(QStringLiteral("nhxiaokong/roomdetail")), answered + 1);
    // The refusal read, not only answered.
    QVERIFY(testwaits::settle(&server()));
    QCOMPARE(panel.shownDetail().roomtitle, QString());
    QCOMPARE(part<QLabel>(&panel, "label_state")->text(), QStringLiteral("无"));
    // A reload of the same room that fails keeps what it showed.
    panel.setRoomAndLoad(unit.id, a.id);
    QTRY_VERIFY(panel.shownDetail().roomtitle.endsWith(a.name));
    server().scriptOnce(QStringLiteral("nhxiaokong/roomdetail"),
                        standin::Reply::envelope(405, QJsonValue(QJsonValue::Null), QStringLiteral("稍后再试")));
    const int again = server().answerCount(QStringLiteral("nhxiaokong/roomdetail"));
    // Asks for the same room and unit again. As the choice did not change, what is shown is still
    // about the right room, and a passing error is no reason to take it away.
    panel.reload();
    QTRY_COMPARE(server().answerCount(QStringLiteral("nhxiaokong/roomdetail")), again + 1);
    QVERIFY(testwaits::settle(&server()));
    QVERIFY(panel.shownDetail().roomtitle.endsWith(a.name));
}

// Takes whichever typed room the demo building offers first, so the test does not depend on
// particular ids.
void TestSalesControl::roomDetailPictureHasTheServersAddress()
{
    Model::RoomModel typed;
    RecordId unitId;
    for (const Model::UnitModel &unit : unitsOf(kProject * 10 + 1)) {
        for (const Model::FloorModel &floor : unit.floors) {
            for (const Model::RoomModel &room : floor.rooms) {
                // The unit id doubles as the mark that a room was found: once it is valid, the
                // loops run on but change nothing, so room and unit belong together.
                if (!unitId.isValid() && room.huxingid.isValid()) {
                    typed = room;
                    unitId = unit.id;
                }
            }
        }
    }
    QVERIFY(unitId.isValid());
    BuildingRoomDetailPanel panel;
    panel.setSettings(xiaoKongGridSettings());
    panel.setRoomAndLoad(unitId, typed.id);
    QTRY_COMPARE(panel.shownDetail().huxing.id, typed.huxingid);
    // The house type's picture is an address the client can load.
    const QString photo = panel.shownDetail().huxing.photos;
    // The address must begin with the root of the server running now, so it is made when the
    // request is answered and not stored fixed in the demo data.
    QVERIFY2(photo.startsWith(server().rootUrl()), qPrintable(photo));
    QVERIFY(!photo.contains(QLatin1Char('{')));
    QVERIFY(!panel.shownDetail().huxing.hdphotos.contains(QLatin1Char('{')));
}

// Visibility is asked relative to the page, because these pages are never shown and isVisible
// would be false for all their widgets, which would let the checks for hidden ones pass for no
// reason.
void TestSalesControl::withoutRightLegendAndGridsOnly()
{
    // An agent whose new-house item lacks "楼栋信息", and one without the item.
    for (const QList<int> &rights : {QList<int>{60}, QList<int>{}}) {
        // Set before the page is built, so that each page is constructed and loaded under the user
        // it is meant for. The section list names two other sections, so in the first round the
        // right 60 alone is not enough.
        m_fixture->setUser(false, rights, QStringLiteral("楼盘详情,楼盘相册"));
        QVERIFY(!mayEditSalesControl());
        NewHouseXiaoKongWidget page;
        openPage(page, kProject * 10 + 1);
        QVERIFY(!part<QWidget>(&page, "widget_operate")->isVisibleTo(&page));
        // The check that keeps the round meaningful: something of the page does stay, so the
        // missing operations are not due to a page that shows nothing.
        QVERIFY(part<QWidget>(&page, "widget_6")->isVisibleTo(&page));
        for (BuildingUnitView *view : page.unitViewList()) {
            QVERIFY(view->menuTexts().isEmpty());
            QVERIFY(!view->addFloorsButton()->isVisibleTo(view));
            for (BuildingFloorView *row : view->findChildren<BuildingFloorView *>())
                QVERIFY(row->menuTexts().isEmpty());
        }
        QVERIFY(tileOf(page, page.unitList().first().floors.first().rooms.first().id)->menuEntries().isEmpty());
        QVERIFY(!part<QWidget>(page.findChild<BuildingRoomDetailPanel *>(), "label_caoZuo")->isVisibleTo(&page));
    }
    // With "楼栋信息" the agent has the operations back.
    m_fixture->setUser(false, {60}, QStringLiteral("楼盘详情,楼栋信息"));
    QVERIFY(mayEditSalesControl());
    NewHouseXiaoKongWidget page;
    openPage(page, kProject * 10 + 1);
    QVERIFY(part<QWidget>(&page, "widget_operate")->isVisibleTo(&page));
    QVERIFY(!page.unitViewList().first()->menuTexts().isEmpty());
    QCOMPARE(tileOf(page, page.unitList().first().floors.first().rooms.first().id)->menuEntries().size(), 8);
}

// A unit's title stands centred in the room between 楼层 + and the edit icon,
// a narrow unit's too, and a title longer than that room is cut with "…"
// rather than pushed against the + or past the icon.
void TestSalesControl::unitTitlesStandCentredInTheirRoom()
{
    NewHouseXiaoKongWidget page;
    openPage(page, kProject * 10 + 1);
    page.show();
    // Geometry is reliable only once the window is on screen and its layouts have run.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Three things a label or a string routine could swallow: an ampersand that becomes a
    // shortcut, a tag and a place marker. Each would change the text and with it the width
    // measured below.
    const QString mark = QStringLiteral("&<b>%1");
    // Room ids are the floor's id times ten plus the position, so floor 1 with four rooms gets 10
    // to 13 and floor 2 starts at 20. They stay distinct as long as a floor has at most ten rooms.
    const auto floor = [](int id, int rooms) {
        QJsonArray list;
        for (int r = 0; r < rooms; ++r)
            list.append(QJsonObject{{"id", id * 10 + r}, {"name", QString::number(101 + r)}, {"state", 1}});
        return QJsonObject{{"id", id}, {"name", QStringLiteral("1")}, {"rooms", list}};
    };
    // Three shapes of one problem: a unit four rooms wide, one a single room wide, and a
    // single-room one whose name is too long for the space. They go in directly, replacing the
    // downloaded units.
    page.deal_unitData(QJsonArray{
        QJsonObject{{"id", 1}, {"name", "1"}, {"unit", QStringLiteral("单元") + mark}, {"floors", QJsonArray{floor(1, 4)}}},
        QJsonObject{{"id", 2}, {"name", "2"}, {"unit", QStringLiteral("单元") + mark}, {"floors", QJsonArray{floor(2, 1)}}},
        QJsonObject{{"id", 3}, {"name", QStringLiteral("三号楼东侧商业") + mark}, {"unit", QStringLiteral("单元") + mark},
                    {"floors", QJsonArray{floor(3, 1)}}}});
    QCOMPARE(page.unitViewList().size(), 3);
    for (BuildingUnitView *unit : page.unitViewList()) {
        QLabel *title = unit->titleLabel();
        QTRY_VERIFY(title->isVisible() && title->width() > 0);
        auto *add = unit->findChild<QWidget *>(QStringLiteral("pushButton_addFloors"));
        auto *edit = unit->findChild<QWidget *>(QStringLiteral("widget_5"));
        QVERIFY(add && edit);
        // Both neighbours are converted to the coordinates of the title's parent, so that the
        // positions can be compared although the widgets may lie in different containers.
        const QWidget *top = title->parentWidget();
        const int left = add->mapTo(top, QPoint(add->width(), 0)).x();
        const int right = edit->mapTo(top, QPoint()).x();
        const int shownWidth = title->fontMetrics().horizontalAdvance(title->text());
        const QRect box(title->mapTo(top, QPoint()), title->size());
        // The label may be wider than its text, so the text's left edge is worked out from the
        // middle of the label. A label centred at 200 with text 80 wide starts at 200 - 40 = 160.
        const int textLeft = box.center().x() - shownWidth / 2;
        const QString what = title->text()
                             + QStringLiteral(": text %1 wide at %2, room %3 to %4").arg(shownWidth).arg(textLeft).arg(left).arg(right);
        QVERIFY2(right <= top->width(), qPrintable(what));
        QVERIFY2(textLeft >= left && textLeft + shownWidth <= right, qPrintable(what));
        // Compares the free space on both sides. With room from 100 to 300 and text from 160 to
        // 240 it is 60 - 60 = 0; up to 2 pixels are allowed because halving odd widths rounds.
        QVERIFY2(qAbs((textLeft - left) - (right - textLeft - shownWidth)) <= 2, qPrintable(what));
    }
}

void TestSalesControl::wrongShapedRepliesKeepThePage()
{
    NewHouseXiaoKongWidget page;
    openPage(page, kProject * 10 + 1);
    const int units = page.unitList().size();
    // Units that are no objects, floors and rooms that are no arrays.
    page.deal_unitData(QJsonArray{QJsonValue(7), QJsonObject{{"id", 9}, {"name", "9"}, {"floors", "x"}},
                                  QJsonObject{{"id", 8}, {"name", "<b>8</b>"}, {"unit", "单元"},
                                              {"floors", QJsonArray{QJsonObject{{"id", 1}, {"name", "<i>1</i>"}}}}}});
    // Each element of the array becomes a grid, the bare number too, so three go in and three come
    // out. The unit whose floors are a string simply ends up with none.
    QCOMPARE(page.unitViewList().size(), 3);
    QCOMPARE(page.unitList().at(1).floors.size(), 0);
    // Server names stay text.
    QCOMPARE(page.unitViewList().at(2)->titleLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(page.unitViewList().at(2)->titleLabel()->text(), QStringLiteral("<b>8</b>单元"));
    QCOMPARE(floorRow(page.unitViewList().at(2), QStringLiteral("<i>1</i>"))->floorLabel()->textFormat(), Qt::PlainText);
    // The next download brings the building back.
    int before = unitLists();
    page.download_UnitList();
    waitReload(before);
    QTRY_COMPARE(page.unitList().size(), units);
    // A downloaded reply that is no unit list keeps the building and says so.
    ScriptedAlerts alerts;
    const QList<Model::UnitModel> shown = page.unitList();
    // The envelope reports success, only the data is an object where a list belongs. The page has
    // to look at the shape itself, since the code 200 gives no hint.
    server().scriptOnce(QStringLiteral("nhxiaokong/unitInfo"), standin::Reply::envelope(200, QJsonObject{{"units", 1}}));
    before = unitLists();
    page.download_UnitList();
    waitReload(before);
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QVERIFY(plainText(box).contains(QStringLiteral("格式不正确")));
    QCOMPARE(page.unitList().size(), shown.size());
    QCOMPARE(page.unitViewList().size(), shown.size());
    // Counts alone could match by chance, so the floor names are compared too: the building shown
    // is still the one from before.
    QCOMPARE(floorNames(page.unitList().first()), floorNames(shown.first()));

    BuildingRoomDetailPanel panel;
    panel.setSettings(xiaoKongGridSettings());
    // A plain number for a detail reply leads to the empty page, the same one as for a room
    // without a house type.
    panel.dealDetailData(QJsonValue(3));
    QCOMPARE(part<QStackedWidget>(&panel, "stackedWidget")->currentIndex(), 1);
    panel.dealDetailData(QJsonObject{{"roomstate", 5}, {"huxing", QJsonObject{{"id", 2}, {"mianji", 98}}}});
    // A state and an area sent as numbers are their digits.
    QCOMPARE(part<QLabel>(&panel, "label_mianji")->text(), QStringLiteral("建面98㎡"));
    QCOMPARE(part<QLabel>(&panel, "label_state")->text(), QStringLiteral("5"));

    XiaoKongPiLiangModifyRoomWidget batch;
    // An object where the list of house types belongs adds nothing, so the fixed first entry stays
    // the only one and the dialog can still be used.
    batch.dealDataList(QJsonObject{{"id", 1}});
    QCOMPARE(part<QComboBox>(&batch, "comboBox_houseType")->count(), 1);
    QCOMPARE(part<QComboBox>(&batch, "comboBox_houseType")->currentText(), QStringLiteral("不修改"));
}

void TestSalesControl::deadServerKeepsThePageAndSaysSo()
{
    NewHouseXiaoKongWidget page;
    openPage(page, kProject * 10 + 1);
    const int units = page.unitList().size();
    ScriptedAlerts alerts;
    // Stopped only after the page has loaded, so there is something to keep. waitReload cannot be
    // used from here on, since no further answer will ever be counted; the box is what the test
    // waits for.
    server().stop();
    page.download_UnitList();
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    // The wording depends on how the connection failed, so only the presence of a text is checked.
    QVERIFY(!plainText(box).isEmpty());
    QCOMPARE(page.unitList().size(), units);
    QCOMPARE(page.unitViewList().size(), units);
}

void TestSalesControl::standinChecks()
{
    // Only the four buildings of a project of the company exist.
    for (int building : {kProject * 10 + 5, kProject * 10, 99991}) {
        // Three ids that miss in different ways: 30015 is one past the last slot, 30010 one before
        // the first, and 99991 belongs to no known project.
        QVERIFY(!sessionCall(api::nhxiaokong_unitInfo,
                             FormBody().add(QStringLiteral("nhdongid"), building).add(QStringLiteral("nhid"), kProject))
                     .success);
    }
    // 30021 does exist, as the request with project 3002 further down shows. Here it is refused
    // because it is asked for under the wrong project.
    QVERIFY(!sessionCall(api::nhxiaokong_unitInfo, FormBody().add(QStringLiteral("nhdongid"), 30021).add(QStringLiteral("nhid"), kProject))
                 .success);
    const QList<Model::UnitModel> units = unitsOf(kProject * 10 + 1);
    const Model::UnitModel unit = units.first();
    const Model::RoomModel room = unit.floors.first().rooms.first();
    auto modify = [&](const FormBody &body) { return sessionCall(api::nhxiaokong_roommodify, body).success; };
    // States outside 0 to 8 and house types of another project are refused.
    QVERIFY(!modify(FormBody().add("roomid", room.id).add("state", 9).add("unitid", unit.id)));
    const QList<Model::UnitModel> other = Model::unitListFromJson(
        sessionCall(api::nhxiaokong_unitInfo, FormBody().add("nhdongid", 30021).add("nhid", 3002)).data);
    QVERIFY(!other.isEmpty());
    // Keeps the last valid house type found in the other project's unit. The check after the loops
    // is needed: with an invalid id the refusal below would prove nothing about foreign types.
    RecordId foreignType;
    for (const Model::FloorModel &floor : other.first().floors) {
        for (const Model::RoomModel &r : floor.rooms)
            foreignType = r.huxingid.isValid() ? r.huxingid : foreignType;
    }
    QVERIFY(foreignType.isValid());
    QVERIFY(!modify(FormBody().add("huxingid", foreignType).add("roomid", room.id).add("unitid", unit.id)));
    // A room of another unit is refused, in one change and in a batch.
    QVERIFY(!modify(FormBody().add("roomid", other.first().floors.first().rooms.first().id).add("state", 1).add("unitid", unit.id)));
    // A room of the other project placed under a unit of this one, the batch form of the single
    // change tested just before.
    const QString mixed = QStringLiteral("[{\"rooms\":[%1],\"unitid\":%2}]").arg(other.first().floors.first().rooms.first().id.toString()).arg(unit.id.toString());
    QVERIFY(!sessionCall(api::nhxiaokong_pmodifyroomInfo, FormBody().add("sbody", mixed).add("state", 2)).success);
    // A name with form characters stays that room's name.
    QVERIFY(modify(FormBody().add("roomid", room.id).add("roomname", "9&roomid=1").add("unitid", unit.id)));
    // Read back with a fresh request. Had the name been split at the ampersand, the room would be
    // called 9 and the rest would have been taken for another room id.
    QCOMPARE(unitsOf(kProject * 10 + 1).first().floors.first().rooms.first().name, QStringLiteral("9&roomid=1"));

    // The demo agent's job lacks the section "楼栋信息": he reads, but
    // every change is refused.
    QVERIFY(m_fixture->signIn(m_fixture->agentPhone()));
    QVERIFY(sessionCall(api::nhxiaokong_unitInfo, FormBody().add("nhdongid", 30011).add("nhid", kProject)).success);
    const SessionOutcome refused = sessionCall(api::nhxiaokong_roommodify,
                                               FormBody().add("roomid", room.id).add("state", 4).add("unitid", unit.id));
    QVERIFY(!refused.success);
    QVERIFY(refused.message.contains(QStringLiteral("楼栋信息")));
    QVERIFY(!sessionCall(api::nhxiaokong_unitdelete, FormBody().add("unitid", unit.id)).success);
    // The refused deletion left the unit in place. The call also shows once more that this user
    // may still read.
    QCOMPARE(unitsOf(kProject * 10 + 1).first().id, unit.id);
}

void TestSalesControl::standinRefusesNamesOfBlanks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("room added, blanks") << "room added" << "   " << false;
    // U+3000 is the wide blank of East Asian text. A check for the ordinary space alone would let
    // it through as a name.
    QTest::newRow("room added, a full-width blank") << "room added" << QStringLiteral("\u3000") << false;
    QTest::newRow("room added, a name") << "room added" << " 1105 " << true;
    QTest::newRow("room renamed, blanks") << "room renamed" << "  " << false;
    QTest::newRow("floor renamed, blanks") << "floor renamed" << "   " << false;
    QTest::newRow("floor renamed, a name") << "floor renamed" << "1F" << true;
}

// A room or floor named with blanks only shows as one without a name; the
// stand-in refuses it as it refuses such a unit name, and stores nothing.
void TestSalesControl::standinRefusesNamesOfBlanks()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(bool, taken);
    const int building = kProject * 10 + 4;
    const Model::UnitModel unit = unitsOf(building).first();
    const Model::FloorModel floor = unit.floors.first();
    const Model::RoomModel room = floor.rooms.first();
    const bool adding = kind == QLatin1String("room added");
    const bool floorName = kind == QLatin1String("floor renamed");
    // Three requests with different fields: adding a room names the floor, renaming a floor uses
    // name instead of roomname, and renaming a room names the room.
    FormBody body;
    if (adding)
        body.add("loucengid", floor.id).add("roomname", name).add("unitid", unit.id);
    else if (floorName)
        body.add("loucengid", floor.id).add("name", name).add("unitid", unit.id);
    else
        body.add("roomid", room.id).add("roomname", name).add("unitid", unit.id);
    const QString path = adding ? api::nhxiaokong_roomadd : floorName ? api::nhxiaokong_loucengmodify : api::nhxiaokong_roommodify;
    QCOMPARE(sessionCall(path, body).success, taken);
    // Read again after the call, so the comparison is with what was stored and not with what the
    // answer claims. The first floor is still the same one, as none of these changes moves a
    // floor.
    const Model::FloorModel after = unitsOf(building).first().floors.first();
    QStringList names;
    for (const Model::RoomModel &r : after.rooms)
        names << r.name;
    if (floorName) {
        QCOMPARE(after.name, taken ? name : floor.name);
    } else if (adding) {
        QCOMPARE(after.rooms.size(), floor.rooms.size() + (taken ? 1 : 0));
        QCOMPARE(names.contains(name), taken);
    } else {
        // Its only row is a refused one, so the name expected here is the old one.
        QCOMPARE(after.rooms.first().name, room.name);
    }
}

// Three ways to end up with two units of one name: adding one, adding a range that runs over it,
// and renaming another.
void TestSalesControl::standinKeepsOneUnitOfAName_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("one unit named as the first") << QStringLiteral("same");
    QTest::newRow("a batch over the first's number") << QStringLiteral("batch");
    QTest::newRow("the second renamed as the first") << QStringLiteral("rename");
}

// A building has one unit of each name: a second "1单元" is refused, as a
// second floor of one level is, and the units stay as they were.
void TestSalesControl::standinKeepsOneUnitOfAName()
{
    QFETCH(QString, kind);
    const int building = kProject * 10 + 3;
    // Kept for the comparison at the end, and the source of the name to collide with, so the test
    // does not assume what the demo units are called.
    const QList<Model::UnitModel> before = unitsOf(building);
    QVERIFY(before.size() >= 2);
    const Model::UnitModel first = before.first();
    bool isNumber = false;
    const int number = first.name.toInt(&isNumber);
    FormBody body;
    if (kind == QLatin1String("rename")) {
        body.add("name", first.name).add("nhdongid", building).add("unit", first.unit).add("unitid", before.at(1).id);
    } else {
        body.add("nhdongid", building).add("nhid", kProject).add("roomstartnum", 1).add("shanghu", 2).add("shanglouceng", 3);
        if (kind == QLatin1String("batch")) {
            // A batch makes units of a number and the suffix 单元, so it can collide only if the
            // first unit is named that way. If the demo data changed, this line says so instead of
            // a puzzling result further down.
            QVERIFY2(isNumber && first.unit == QStringLiteral("单元"), qPrintable(first.name + first.unit));
            // A range around the first unit's number, never starting below 1: for number 1 it is 1
            // to 2, for number 5 it would be 4 to 6. The taken number lies inside, so the batch
            // must be refused whole and add none of the others.
            body.add("unitend", number + 1).add("unitstart", qMax(1, number - 1));
        } else {
            body.add("unit", first.unit).add("unitname", first.name);
        }
        body.add("xiahu", 0).add("xialouceng", 0);
    }
    const SessionOutcome outcome = sessionCall(
        kind == QLatin1String("rename") ? api::nhxiaokong_unitmodify : api::nhxiaokong_addunitInfo, body.toUtf8());
    QVERIFY2(!outcome.success, "a second unit of one name was stored");
    QVERIFY2(outcome.message.contains(QStringLiteral("已存在")), qPrintable(outcome.message));
    const QList<Model::UnitModel> after = unitsOf(building);
    QCOMPARE(after.size(), before.size());
    // Name and suffix are compared together and in order, so a unit renamed or moved by the
    // refused request would show even though the count is right.
    for (int i = 0; i < after.size(); ++i)
        QCOMPARE(after.at(i).name + after.at(i).unit, before.at(i).name + before.at(i).unit);
}

void TestSalesControl::longRoomNamesShowWhole_data()
{
    QTest::addColumn<bool>("checkMode");
    QTest::newRow("normal") << false;
    QTest::newRow("multi-select") << true;
}

// Checks that names of eight characters fit into the cells, once in plain view and once with the
// check box taking part of the width.
void TestSalesControl::longRoomNamesShowWhole()
{
    QFETCH(bool, checkMode);
    const int building = kProject * 10 + 1;
    // The raw reply is kept as JSON, because it is changed below and handed back to the server as
    // a scripted answer; the parsed models could not be sent.
    QJsonArray units = sessionCall(api::nhxiaokong_unitInfo,
                                   FormBody().add(QStringLiteral("nhdongid"), building).add(QStringLiteral("nhid"), kProject))
                           .data.toArray();
    QVERIFY(!units.isEmpty());
    // Every room of the top floor of the widest unit gets a long name.
    int widest = 0;
    // The unit with most rooms on its first listed floor is the tightest case. On a tie the
    // earlier unit stays, and a unit without floors counts as 0, since a missing JSON element
    // reads as an empty array.
    for (int u = 0; u < units.size(); ++u) {
        if (units.at(u)["floors"][0]["rooms"].toArray().size()
            > units.at(widest)["floors"][0]["rooms"].toArray().size())
            widest = u;
    }
    QJsonObject unit = units.at(widest).toObject();
    QJsonArray floors = unit.value("floors").toArray();
    QJsonObject top = floors.first().toObject();
    QJsonArray rooms = top.value("rooms").toArray();
    QStringList names;
    for (int k = 0; k < rooms.size(); ++k) {
        QJsonObject room = rooms.at(k).toObject();
        // Room 1 becomes 1001A&% and room 2 becomes 1002A&%. The percent sign at the end has no
        // digit after it and so stays as it is, and the ampersand must not be lost as a shortcut
        // mark.
        names << QStringLiteral("100%1A&%").arg(k + 1);
        room.insert("name", names.last());
        rooms.replace(k, room);
    }
    // JSON values are copies, so the changed rooms have to be put back from the inside out: rooms
    // into the floor, floor into the list, list into the unit, unit into the reply. Leave out one
    // step and the server sends the old names.
    top.insert("rooms", rooms);
    floors.replace(0, top);
    unit.insert("floors", floors);
    units.replace(widest, unit);
    // Set for good rather than for one request, because switching to check mode may ask for the
    // units a second time and has to get the long names again.
    server().script(QStringLiteral("nhxiaokong/unitInfo"), standin::Reply::envelope(200, units));

    NewHouseXiaoKongWidget page;
    page.show();
    openPage(page, building);
    if (checkMode) {
        const int before = unitLists();
        part<QRadioButton>(&page, "radioButton_moreChoose")->click();
        // Check mode may load the units again: whatever it asked is drawn.
        QVERIFY(testwaits::settle(&server()));
        if (unitLists() > before)
            waitReload(before);
    }
    // The width is measured with a font built here, 13 pixels high, and not with the tile's own,
    // so a change of the cell's font has to be made here as well.
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    for (const QJsonValue &value : qAsConst(rooms)) {
        BuildingRoomView *tile = tileOf(page, RecordId::of(value["id"]));
        QVERIFY(tile);
        QTRY_VERIFY(tile->isVisible());
        // Beside the check box, inside the cell's 1-pixel edge.
        const int room = tile->width() - 2 - (checkMode ? 15 : 0);
        // The name comes from the changed JSON and not from the tile. For a cell 100 wide the
        // space is 100 - 2 = 98 pixels, and 98 - 15 = 83 beside the check box.
        const QString name = value["name"].toString();
        QVERIFY2(metrics.horizontalAdvance(name) <= room,
                 qPrintable(QStringLiteral("%1 in %2 pixels").arg(name).arg(room)));
    }
}

// The building's description and its grid come from two different requests; this holds them
// together for each building on the project's plan.
void TestSalesControl::buildingNoteTellsTheGridsFloors()
{
    const QJsonArray marks = sessionCall(api::nhouse_nhloudongposts, FormBody().add(QStringLiteral("nhid"), kProject))
                                 .data.toObject()
                                 .value("list")
                                 .toArray();
    QVERIFY(!marks.isEmpty());
    for (const QJsonValue &mark : marks) {
        const QList<Model::UnitModel> units = unitsOf(mark["id"].toInt());
        QVERIFY(!units.isEmpty());
        // Starting at 0 leaves out the basements, whose names are negative numbers, and names that
        // are not numbers, which toInt turns into 0. Floors 3, 2, 1 and -1 give 3.
        int highest = 0;
        for (const Model::UnitModel &unit : units) {
            for (const Model::FloorModel &floor : unit.floors)
                highest = qMax(highest, floor.name.toInt());
        }
        const QString note = mark["jieshao"].toString();
        QVERIFY2(note.contains(QStringLiteral("地上%1层").arg(highest)), qPrintable(note));
        // The text must state the number of units as well, so a building whose demo data gains a
        // unit needs its description to follow.
        QVERIFY2(note.contains(QStringLiteral("%1个单元").arg(units.size())), qPrintable(note));
    }
}

// A change of rooms moves the building's mark on the site plan along: the
// sold-out building is on sale again once one room is, and sold out again
// once every room is sold.
void TestSalesControl::markFollowsTheRooms()
{
    const int building = kProject * 10 + 4;
    // Asks for the plan again on each call, so it reports the state as it is after the latest
    // change. A building not on the plan gives an empty text, which equals neither state compared
    // below.
    auto markState = [building] {
        const QJsonArray marks = sessionCall(api::nhouse_nhloudongposts, FormBody().add(QStringLiteral("nhid"), kProject))
                                     .data.toObject()
                                     .value("list")
                                     .toArray();
        for (const QJsonValue &mark : marks) {
            if (mark["id"].toInt() == building)
                return mark["state"].toString();
        }
        return QString();
    };
    QList<Model::UnitModel> units = unitsOf(building);
    QCOMPARE(markState(), QStringLiteral("售罄"));
    const Model::UnitModel unit = units.first();
    const Model::RoomModel room = unit.floors.first().rooms.first();
    // One room set to 在售 (1) by the single change is enough to turn the whole building, while its
    // other rooms stay sold.
    const SessionOutcome onSale = sessionCall(api::nhxiaokong_roommodify, FormBody()
                                                                          .add(QStringLiteral("unitid"), unit.id)
                                                                          .add(QStringLiteral("roomid"), room.id)
                                                                          .add(QStringLiteral("state"), 1));
    QVERIFY2(onSale.success, qPrintable(onSale.message));
    QCOMPARE(markState(), QStringLiteral("在售"));
    // The way back uses the batch request on purpose, so both paths that change a room's state are
    // shown to update the mark.
    const SessionOutcome sold =
        sessionCall(api::nhxiaokong_pmodifyroomInfo,
                    FormBody()
                        .add(QStringLiteral("sbody"), QStringLiteral("[{\"rooms\":[%1],\"unitid\":%2}]").arg(room.id.toString()).arg(unit.id.toString()))
                        .add(QStringLiteral("state"), 6));
    QVERIFY2(sold.success, qPrintable(sold.message));
    QCOMPARE(markState(), QStringLiteral("售罄"));
}

// Supplies main with the application object the widgets need and runs the slots declared above.
// The generated moc code is included after it because the class with Q_OBJECT is defined in this
// source and not in a header.
QTEST_MAIN(TestSalesControl)
#include "tst_salescontrol.moc"
