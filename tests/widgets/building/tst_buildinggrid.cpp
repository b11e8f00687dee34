/*
 * Runs the shared building grid with a sales configuration and checks what it draws, emits and
 * sends to a local server. salesSettings() supplies states, paths and rights; a page creates
 * units, units create floors and floors create room tiles through overridden factory methods, all
 * sharing the same settings. init() makes a new server and new settings for each test and then
 * points the global path strings at that server. Records made by room() and unit() reach the
 * widgets through server answers, deal_unitData() or buildFloorViews(), and clicks come back as
 * signals or request bodies.
 */
#include "TestSupport.h"
#include "../ScriptedAlerts.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/NetRequestObjecet.h"
#include "standin/server/StandinServer.h"
#include "widgets/building/BuildingAddFloorsWidget.h"
#include "widgets/building/BuildingGrid.h"
#include "widgets/building/BuildingRoomWidget.h"
#include "widgets/building/BuildingUnitModifyWidget.h"
#include "widgets/controls/OmitLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QUrlQuery>

using Model = JingGengLouDongMessage_Model;
using standin::Reply;
using standin::StandinServer;

namespace {

// A second app on the grid: the nine sales states of new-house projects,
// their own rights test and their own paths, nothing else.
QString salesPath(const char *name)
{
    return QStringLiteral("http://127.0.0.1/") + QLatin1String(name);
}

// The settings receive the addresses of these strings, so init() can redirect the requests by
// changing the texts after the settings were made. The strings therefore have to outlive every
// widget that uses the settings.
QString salesPaths[8];

// Read by the mayEdit callback at the time of each call. A test takes the right away by setting
// this before it builds its views, and init() gives it back for the next test.
bool salesMayEdit = true;

BuildingGridSettingsPtr salesSettings()
{
    auto settings = std::make_shared<BuildingGridSettings>();
    // The first member of a row is the code sent to the server, the second the label shown in
    // menus and handed to roomBtnClick(): 已售 goes out as state=6. Code 0 has no label and gives
    // the look of a room without a state.
    settings->states = RoomStateTable(QList<RoomStateInfo>{
        {0, QString(), QStringLiteral("color: rgb(152, 176, 213);background-color: rgb(231, 235, 245);")},
        {1, QStringLiteral("在售"), QStringLiteral("color: rgb(255, 255, 255);background-color: rgb(123, 154, 198);")},
        {2, QStringLiteral("未售"), QStringLiteral("color: rgb(126, 190, 143);background-color: rgb(224, 238, 222);")},
        {3, QStringLiteral("预订"), QStringLiteral("color: rgb(248, 187, 131);background-color: rgb(250, 233, 210);")},
        {4, QStringLiteral("他订"), QStringLiteral("color: rgb(173, 146, 88);background-color: rgb(236, 217, 175);")},
        {5, QStringLiteral("主推"), QStringLiteral("color: rgb(110, 88, 148);background-color: rgb(232, 216, 231);")},
        {6, QStringLiteral("已售"), QStringLiteral("color: rgb(234, 92, 90);background-color: rgb(250, 213, 211);")},
        {7, QStringLiteral("自持"), QStringLiteral("color: rgb(255, 255, 255);background-color: rgb(98, 197, 146);")},
        {8, QStringLiteral("停售"), QStringLiteral("color: rgb(255, 255, 255);background-color: rgb(255, 0, 0);")},
    });
    settings->mayEdit = [] { return salesMayEdit; };
    // These names are matched to the members of settings->paths purely by position. Two names
    // swapped here would send one operation to the other's path.
    const char *names[] = {"nhxiaokong/unitInfo",      "nhxiaokong/unitdelete", "nhxiaokong/loucengdelete",
                           "nhxiaokong/loucengmodify", "nhxiaokong/loucengmove", "nhxiaokong/roomdelete",
                           "nhxiaokong/roommodify",    "nhxiaokong/roommove"};
    for (int i = 0; i < 8; ++i)
        salesPaths[i] = salesPath(names[i]);
    settings->paths = {&salesPaths[0], &salesPaths[1], &salesPaths[2], &salesPaths[3],
                       &salesPaths[4], &salesPaths[5], &salesPaths[6], &salesPaths[7]};
    settings->tileSize = QSize(100, 22);
    return settings;
}

class SalesRoom : public BuildingRoomView
{
public:
    SalesRoom(BuildingGridSettingsPtr settings, QWidget *parent) : BuildingRoomView(std::move(settings), parent) {}
};

class SalesFloor : public BuildingFloorView
{
public:
    SalesFloor(BuildingGridSettingsPtr settings, QWidget *parent) : BuildingFloorView(std::move(settings), parent)
    {
        auto *layout = new QHBoxLayout(this);
        auto *box = new QCheckBox(this);
        auto *name = new QLabel(this);
        auto *rooms = new QWidget(this);
        auto *roomLayout = new QHBoxLayout(rooms);
        roomLayout->addStretch(1);
        auto *more = new OmitLabel(this);
        layout->addWidget(box);
        layout->addWidget(name);
        layout->addWidget(rooms);
        layout->addWidget(more);
        // The shared row works on the parts handed over here, so all four have to exist by now.
        // They are children of this row and are deleted with it.
        attachForm(box, name, roomLayout, more);
    }

protected:
    BuildingRoomView *createRoomView(QWidget *parent) override { return new SalesRoom(m_settings, parent); }
};

class SalesUnit : public BuildingUnitView
{
public:
    SalesUnit(BuildingGridSettingsPtr settings, QWidget *parent) : BuildingUnitView(std::move(settings), parent) {}

protected:
    BuildingFloorView *createFloorView(QWidget *parent) override { return new SalesFloor(m_settings, parent); }
    EditorPage createEditor(Editor, QWidget *, const Model::FloorModel &, const Model::RoomModel &) override
    {
        return {};
    }
};

class SalesPage : public BuildingGridPage
{
public:
    explicit SalesPage(BuildingGridSettingsPtr settings) : BuildingGridPage(std::move(settings), nullptr)
    {
        auto *layout = new QHBoxLayout(this);
        layout->addStretch(1);
        attachContent(layout);
    }
    // Hides QWidget::show(), so the page is put on screen with page.QWidget::show(). The ids are
    // set before the download because the request names the building: show(9, 12) asks with
    // nhdongid=12.
    void show(int estate, int building)
    {
        setIds(RecordId::stored(estate), RecordId::stored(building));
        download_UnitList();
    }
    using BuildingGridPage::setIds;
    // The mode is set first and loadUnitView() then builds the units for it. Unit and tile
    // pointers taken before this call may be gone, so the tests look them up again afterwards.
    void setMode(bool on)
    {
        setMoreChooseMode(on);
        loadUnitView();
    }
    QList<QPair<RecordId, RecordId>> opened;   // unit, room of every detail opening

protected:
    BuildingUnitView *createUnitView(QWidget *parent) override { return new SalesUnit(m_settings, parent); }
    // Records the opening instead of showing a detail, and fills the inherited detailUnitId and
    // detailRoom. It runs after a click and also after a reload that finds the chosen room again.
    void openRoomDetail(RecordId uid, Model::RoomModel model) override
    {
        detailUnitId = uid;
        detailRoom = model;
        opened.append(qMakePair(uid, model.id));
    }
    bool detailShown() const override { return false; }
    void reloadDetail() override {}
};

// page in a window of its own, active, asking for building 12 of estate 9:
// false when the window did not show.
bool showOnScreen(SalesPage &page)
{
    page.resize(900, 600);
    page.QWidget::show();
    if (!QTest::qWaitForWindowExposed(&page))
        return false;
    // A widget in an inactive window never has the focus, so hasFocus() would stay false in the
    // keyboard tests without this.
    QApplication::setActiveWindow(&page);
    page.show(9, 12);
    return true;
}

QJsonObject room(int id, const QString &name, int state = 0)
{
    return QJsonObject{{"id", id}, {"name", name}, {"state", state}, {"huxingid", 0}, {"tags", ""}, {"saleid", 0},
                       {"rentid", 0}};
}

// Floors of the given room counts; room ids are unitId * 100 + a serial.
QJsonObject unit(int id, const QList<int> &roomCounts)
{
    QJsonArray floors;
    // The serial runs on over the floors while the names start again on each: unit(3, {2, 2}) has
    // floors 30 and 31, rooms 301 and 302 named 101 and 102, and rooms 303 and 304 named 201 and
    // 202. States are serial % 9, so nine rooms cover all nine codes. More than 100 rooms in a
    // unit would run into the ids of the next unit.
    int serial = 1;
    for (int f = 0; f < roomCounts.size(); ++f) {
        QJsonArray rooms;
        for (int r = 0; r < roomCounts.at(f); ++r, ++serial)
            rooms.append(room(id * 100 + serial, QString::number((f + 1) * 100 + r + 1), serial % 9));
        floors.append(QJsonObject{{"id", id * 10 + f}, {"name", QString::number(f + 1)}, {"rooms", rooms}});
    }
    return QJsonObject{{"id", id}, {"name", QString::number(id)}, {"unit", "单元"}, {"floors", floors}};
}

QList<Model::FloorModel> floorsOf(const QJsonObject &object)
{
    return Model::unitFromJson(object).floors;
}

QAction *actionNamed(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        // Menu texts carry a mark or blanks in front, as in "● 已售", so only the end is compared.
        // An empty text matches the first action.
        if (action->text().trimmed().endsWith(text))
            return action;
    }
    return nullptr;
}

} // namespace

// The building grid that the estates' building table and the new-house sales
// control share: its records, the width rule, the multi-choose boxes, the
// chosen room through rebuilds, requests and the second app's nine states.
class TestBuildingGrid : public QObject
{
    Q_OBJECT

private slots:
    void refusedFieldTakesTheKeyboard_data();
    void refusedFieldTakesTheKeyboard();
    void initTestCase();
    void init();
    void cleanup();

    void unitListParser_data();
    void unitListParser();
    void buildingListAndDetailParsers();
    void widthAndColumns_data();
    void widthAndColumns();
    void columnAndAllBoxes();
    void floorBoxIsNotRelayed();
    void tileMenuAndStates();
    void secondStateTableSendsItsCodes();
    void noRightNoOperation();
    void unitMenuOpensFromItsIcon();
    void unitAndFloorMenusOpenByKeys();
    void chosenRoomSurvivesRebuilds();
    void roomsTakeTheKeyboard();
    void arrowsStepAmongTheRooms();
    void columnTicksComeByTab();
    void supersededUnitListDropped();
    void requestsReleasedAfterFinish();
    void floorRenameBodyAndEscapedConfirmation();
    void unitAndFloorNamesStayText();
    void checkedRoomsInPageOrder();
    void idsPastAnIntStayWhole();
    void reloadShowsNewRecordsInOrder();

private:
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<StandinServer> m_server;
    BuildingGridSettingsPtr m_settings;
    QString m_pick;   // menu entry the grid menus choose
};

void TestBuildingGrid::initTestCase()
{
    // A proxy configured on the machine could otherwise be asked for requests meant for the local
    // server.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // RoomModel is an argument of signals that QSignalSpy records, and a spy can only store
    // argument types known to the meta-type system.
    qRegisterMetaType<Model::RoomModel>();
}

void TestBuildingGrid::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_server = std::make_unique<StandinServer>();
    QVERIFY(m_server->start());
    salesMayEdit = true;
    // Writes the plain prefix into salesPaths again, which the loop below replaces with the root
    // of the running server. In the other order the server's address would be overwritten, and
    // without the reset the paths would still name the server of the test before.
    m_settings = salesSettings();
    // The paths point at this test's server.
    for (QString &path : salesPaths)
        path.replace(QStringLiteral("http://127.0.0.1/"), m_server->rootUrl());
    m_pick.clear();
    // A menu run modally would block the test. This runner triggers the entry that m_pick names
    // when the menu opens, so a test sets m_pick just before it opens one.
    setGridMenuRunner([this](QMenu *menu) -> QAction * {
        QAction *action = actionNamed(menu, m_pick);
        if (action)
            action->trigger();
        return action;
    });
}

void TestBuildingGrid::cleanup()
{
    // The runner holds this test object and reads m_pick, so it is taken out before the rest is
    // torn down, in the reverse order of init().
    setGridMenuRunner({});
    m_server.reset();
    m_root.reset();
}

void TestBuildingGrid::unitListParser_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("units");
    // The text has its own layout for each row, and unitListParser() chooses the layout by the
    // row's name. A row renamed here has to be renamed there too, or only the number of units is
    // compared.
    QTest::addColumn<QString>("check");
    QTest::newRow("one unit") << QByteArray(R"([{"id":7,"name":"1","unit":"单元","floors":[{"id":3,"name":"1","rooms":[{"id":11,"name":"101","state":2}]}]}])")
                              << 1 << "7:1单元:3:11:101:2";
    QTest::newRow("object") << QByteArray(R"({"id":1})") << 0 << "";
    QTest::newRow("number") << QByteArray("5") << 0 << "";
    QTest::newRow("null") << QByteArray("null") << 0 << "";
    QTest::newRow("empty") << QByteArray("[]") << 0 << "";
    // An entry that is no object still makes a unit, with id 0, and absent members leave an empty
    // name and no floors.
    QTest::newRow("number then id only") << QByteArray(R"([5,{"id":1}])") << 2 << "0,1";
    // Three elements stand in floors but two are expected, and rooms sent as null count as none.
    // State 2.5 reads as 0, just as QJsonValue::toInt() falls back to its default for a number
    // with a fraction.
    QTest::newRow("wrong types") << QByteArray(R"([{"id":2,"floors":[{"id":1,"rooms":[{"id":"12","name":101,"state":2.5}]},"x",{"id":4,"rooms":null}]}])")
                                 << 1 << "floors:2:room:12:101:0:rooms:0";   // the id spelt as text is 12, the name sent as a number its digits
}

void TestBuildingGrid::unitListParser()
{
    QFETCH(QByteArray, json);
    QFETCH(int, units);
    QFETCH(QString, check);
    QJsonParseError error{};
    // A JSON document in Qt 5 has to be an array or an object, so a bare 5 or null would not
    // parse. Wrapped in brackets, each row's value can be taken out as element 0.
    const QJsonDocument document = QJsonDocument::fromJson("[" + json + "]", &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QList<Model::UnitModel> list = Model::unitListFromJson(document.array().at(0));
    QCOMPARE(list.size(), units);
    if (QTest::currentDataTag() == QLatin1String("one unit")) {
        const Model::UnitModel u = list.first();
        const Model::RoomModel r = u.floors.first().rooms.first();
        QCOMPARE(QStringLiteral("%1:%2%3:%4:%5:%6:%7").arg(u.id.toString()).arg(u.name, u.unit).arg(u.floors.first().id.toString()).arg(r.id.toString()).arg(r.name).arg(r.state),
                 check);
    } else if (QTest::currentDataTag() == QLatin1String("number then id only")) {
        QCOMPARE(QStringLiteral("%1,%2").arg(list.at(0).id.toString()).arg(list.at(1).id.toString()), check);
        QVERIFY(list.at(1).name.isEmpty() && list.at(1).floors.isEmpty());
    } else if (QTest::currentDataTag() == QLatin1String("wrong types")) {
        const Model::UnitModel u = list.first();
        const Model::RoomModel r = u.floors.first().rooms.first();
        QCOMPARE(QStringLiteral("floors:%1:room:%2:%3:%4:rooms:%5").arg(u.floors.size()).arg(r.id.toString()).arg(r.name).arg(r.state).arg(u.floors.at(1).rooms.size()),
                 check);
    }
}

void TestBuildingGrid::buildingListAndDetailParsers()
{
    const QJsonArray buildings = QJsonDocument::fromJson(
        R"([{"id":1,"JG":true,"name":"3","unit":"栋","danyuan":[{"id":5,"name":"1","unit":"单元"},7]},"x",{"id":2,"JG":1}])").array();
    const auto parsed = XiaoQuLouDongMsg_Model::fromJson(buildings);
    // Three entries give two buildings because the text "x" is left out, and the 7 inside danyuan
    // is dropped in the same way.
    QCOMPARE(parsed.size(), 2);
    QVERIFY(parsed.at(0).JG);
    QCOMPARE(parsed.at(0).danyuan.size(), 1);
    QCOMPARE(parsed.at(0).danyuan.first().name + parsed.at(0).danyuan.first().unit, QStringLiteral("1单元"));
    QVERIFY(parsed.at(1).JG);   // a flag sent as 1 is set
    QVERIFY(parsed.at(1).danyuan.isEmpty());

    const QJsonObject detail = QJsonDocument::fromJson(
        R"({"saleid":15,"rentid":"3","roomtitle":"t","roomstate":"出租","louceng":12,"zlouceng":18,
            "huxing":{"id":4,"shi":"3","ting":2,"wei":1,"mianji":"89.5","tags":[1,"南北通透"]}})").object();
    const RoomDetail_Model::DetailModel model = RoomDetail_Model::fromJson(detail);
    QCOMPARE(model.saleid, RecordId::stored(15));
    QCOMPARE(model.rentid, RecordId::stored(3));   // spelt as text
    QCOMPARE(model.louceng, 12);
    QCOMPARE(model.huxing.id, RecordId::stored(4));
    QCOMPARE(model.huxing.shi, 3);
    // A tag sent as a number is its digits.
    QCOMPARE(model.huxing.tags, (QStringList{QStringLiteral("1"), QStringLiteral("南北通透")}));
    // A detail that is no object at all gives a model with defaults, recognisable by the invalid
    // id of its plan.
    QVERIFY(!RoomDetail_Model::fromJson(QJsonValue(3)).huxing.id.isValid());
    // Listings and plans past what an int holds stay whole.
    const RoomDetail_Model::DetailModel wide = RoomDetail_Model::fromJson(QJsonObject{
        {"saleid", "3000000000"}, {"rentid", 3000000001.0}, {"huxing", QJsonObject{{"id", 3000000002.0}, {"ldid", "3000000003"}}}});
    // The four ids lie above 2147483647, the largest int, and arrive both as texts and as numbers.
    // Joined into one text, a single comparison shows whether one of them was cut.
    QCOMPARE(wide.saleid.toString() + wide.rentid.toString() + wide.huxing.id.toString() + wide.huxing.ldid.toString(),
             QStringLiteral("3000000000300000000130000000023000000003"));
}

void TestBuildingGrid::widthAndColumns_data()
{
    QTest::addColumn<bool>("moreChoose");
    QTest::addColumn<QList<int>>("rooms");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("no floors") << false << QList<int>{} << 240 << 0;
    QTest::newRow("no floors, multi") << true << QList<int>{} << 240 << 0;
    // The widest floor decides. Five rooms need 364 and four need 303, a step of 61; two rooms
    // would come to 303 - 2 * 61 = 181, which is why that row expects the lower limit of 240.
    // Multi-choose mode widens the same five-room unit to 454 and adds one box for each of its
    // five columns.
    QTest::newRow("3,5,4") << false << QList<int>{3, 5, 4} << 364 << 0;
    QTest::newRow("3,5,4 multi") << true << QList<int>{3, 5, 4} << 454 << 5;
    QTest::newRow("two rooms") << false << QList<int>{2, 1} << 240 << 0;
    QTest::newRow("four rooms") << false << QList<int>{4} << 303 << 0;
}

void TestBuildingGrid::widthAndColumns()
{
    QFETCH(bool, moreChoose);
    QFETCH(QList<int>, rooms);
    QFETCH(int, width);
    QFETCH(int, columns);
    SalesUnit view(m_settings, nullptr);
    // The mode has to be set before the floors are built, since the width and the column boxes
    // depend on it. The spy is in place by then too, and the width must be announced exactly once.
    view.setMoreChoose(moreChoose);
    QSignalSpy widths(&view, &BuildingUnitView::backMaxWidth);
    view.setContext(RecordId::stored(1), RecordId::stored(2), RecordId::stored(3));
    view.buildFloorViews(floorsOf(unit(3, rooms)), RecordId(), RecordId());
    QCOMPARE(widths.size(), 1);
    QCOMPARE(widths.first().first().toInt(), width);
    QCOMPARE(view.columnBoxes().size(), columns);
}

void TestBuildingGrid::columnAndAllBoxes()
{
    SalesUnit view(m_settings, nullptr);
    view.setMoreChoose(true);
    view.setContext(RecordId::stored(1), RecordId::stored(2), RecordId::stored(3));
    const QList<BuildingRoomView *> tiles = view.buildFloorViews(floorsOf(unit(3, {3, 5, 4})), RecordId(), RecordId());
    QCOMPARE(tiles.size(), 12);
    // Columns count from 0 within each floor. With floors of 3, 5 and 4 rooms, column 2 has three
    // tiles and column 4 only one.
    auto column = [&](int c) {
        QList<BuildingRoomView *> of;
        for (BuildingRoomView *tile : tiles) {
            if (tile->column == c)
                of << tile;
        }
        return of;
    };
    // Column box 4 ticks only the fifth room of the five-room floor.
    view.columnBoxes().at(4)->click();
    QCOMPARE(column(4).size(), 1);
    QVERIFY(column(4).first()->isChecked());
    int checked = 0;
    for (BuildingRoomView *tile : tiles)
        checked += tile->isChecked();
    QCOMPARE(checked, 1);
    QVERIFY(view.columnBoxes().at(4)->isChecked());
    QVERIFY(!view.checkAllBox()->isChecked());

    // Every room of column 2 by hand ticks column box 2; all rooms tick the all box.
    for (BuildingRoomView *tile : column(2))
        tile->checkBox()->click();
    // Column 2 exists on all three floors, so its box follows only after all three tiles are
    // ticked. The all box stays off, as eight of the twelve rooms are still open.
    QVERIFY(view.columnBoxes().at(2)->isChecked());
    QVERIFY(!view.checkAllBox()->isChecked());
    // A click on a ticked tile would untick it, so the four already ticked, one of column 4 and
    // three of column 2, are passed over.
    for (BuildingRoomView *tile : tiles) {
        if (!tile->isChecked())
            tile->checkBox()->click();
    }
    QVERIFY(view.checkAllBox()->isChecked());
    // One unticked room clears both.
    column(2).first()->checkBox()->click();
    QVERIFY(!view.checkAllBox()->isChecked());
    QVERIFY(!view.columnBoxes().at(2)->isChecked());

    // The all box sets every room, then only the column boxes follow.
    view.checkAllBox()->click();
    for (BuildingRoomView *tile : tiles)
        QVERIFY(tile->isChecked());
    for (QCheckBox *box : view.columnBoxes())
        QVERIFY(box->isChecked());
    // All rooms are ticked at this point, so a second click on the all box has to clear every one
    // of them.
    view.checkAllBox()->click();
    for (BuildingRoomView *tile : tiles)
        QVERIFY(!tile->isChecked());

    // Outside multi-choose the boxes do nothing.
    SalesUnit plain(m_settings, nullptr);
    plain.setMoreChoose(false);
    const QList<BuildingRoomView *> plainTiles = plain.buildFloorViews(floorsOf(unit(4, {2})), RecordId(), RecordId());
    // The tick is set by code here, without a click, and is still refused because the unit is not
    // in multi-choose mode.
    plainTiles.first()->setChecked(true, BuildingRoomView::SendAll);
    QVERIFY(!plainTiles.first()->isChecked());
}

void TestBuildingGrid::floorBoxIsNotRelayed()
{
    SalesUnit view(m_settings, nullptr);
    view.setMoreChoose(true);
    view.buildFloorViews(floorsOf(unit(3, {2, 2})), RecordId(), RecordId());
    auto *floor = view.findChildren<BuildingFloorView *>().first();
    QSignalSpy relayed(floor, &BuildingFloorView::roomCheckChange);
    floor->floorCheckBox()->click();
    // The floor box ticks its own rooms without sending roomCheckChange for them. Column box 0
    // stays off in any case, since the other floor's room in that column is not ticked.
    QCOMPARE(relayed.size(), 0);
    QVERIFY(!view.checkAllBox()->isChecked());
    QVERIFY(!view.columnBoxes().at(0)->isChecked());
    // A room unticked by hand clears the floor box and is relayed as its own.
    auto *tile = floor->findChildren<BuildingRoomView *>().first();
    tile->checkBox()->click();
    QVERIFY(!floor->floorCheckBox()->isChecked());
    QCOMPARE(relayed.size(), 1);
    // The second argument tells what caused the change; a room clicked by itself reports SendSelf.
    QCOMPARE(relayed.first().at(1).value<BuildingRoomView::SendType>(), BuildingRoomView::SendSelf);
}

void TestBuildingGrid::tileMenuAndStates()
{
    SalesRoom tile(m_settings, nullptr);
    Model::RoomModel model;
    model.state = 6;
    model.name = QStringLiteral("305");
    tile.setRoom(model);
    // State 6 is 已售 in the sales table, so that entry carries the dot and the others three blanks
    // in its place.
    QStringList expected;
    for (const QString &label : m_settings->states.labels())
        expected << (label == QStringLiteral("已售") ? QStringLiteral("● %1") : QStringLiteral("   %1")).arg(label);
    QCOMPARE(tile.menuEntries(), expected);
    QSignalSpy chosen(&tile, &BuildingRoomView::clickBtn);
    m_pick = QStringLiteral("预订");
    tile.showMenu();
    QCOMPARE(chosen.size(), 1);
    // The tile reports the bare label without dot or blanks. Finding the code for it is left to
    // roomBtnClick() of the unit.
    QCOMPARE(chosen.first().first().toString(), QStringLiteral("预订"));

    // A code outside the table looks like no state, marks nothing.
    model.state = 9;
    tile.setRoom(model);
    QVERIFY(tile.stateText().isEmpty());
    // 9 is one past the last code of the table, so the tile falls back to the style of code 0.
    QCOMPARE(tile.nameStyle(), m_settings->states.byCode(0).style);
    for (const QString &entry : tile.menuEntries())
        QVERIFY(!entry.startsWith(QStringLiteral("●")));
    // The chosen border comes on and off without stacking.
    model.state = 8;
    tile.setRoom(model);
    tile.isChoose(1);
    tile.isChoose(1);
    // The style of code 8 with one border added after it. The second isChoose(1) must not add
    // another, and isChoose(0) has to restore exactly the text of the table.
    QCOMPARE(tile.nameStyle(),
             QStringLiteral("color: rgb(255, 255, 255);background-color: rgb(255, 0, 0);border: 2px solid rgb(12, 147, 240);"));
    tile.isChoose(0);
    QCOMPARE(tile.nameStyle(), m_settings->states.byCode(8).style);
}

void TestBuildingGrid::secondStateTableSendsItsCodes()
{
    m_server->script(QStringLiteral("nhxiaokong/roommodify"), Reply::envelope(200));
    SalesUnit view(m_settings, nullptr);
    view.setMoreChoose(false);
    view.setContext(RecordId::stored(1), RecordId::stored(2), RecordId::stored(7));
    QSignalSpy refresh(&view, &BuildingUnitView::refreshList);
    Model::RoomModel model;
    model.id = RecordId::stored(305);
    view.roomBtnClick(QStringLiteral("已售"), model);
    // The refresh is asked for once the change has been answered, so after this wait the request
    // is certain to be in the server's record.
    QTRY_COMPARE(refresh.size(), 1);
    // The unit in the body is the third id given to setContext(), not a member of the room.
    QCOMPARE(m_server->requestsTo(QStringLiteral("nhxiaokong/roommodify")).first().body,
             QByteArray("roomid=305&state=6&unitid=7"));
    view.roomBtnClick(QStringLiteral("停售"), model);
    QTRY_COMPARE(refresh.size(), 2);
    QCOMPARE(m_server->requestsTo(QStringLiteral("nhxiaokong/roommodify")).last().body,
             QByteArray("roomid=305&state=8&unitid=7"));
}

void TestBuildingGrid::unitMenuOpensFromItsIcon()
{
    SalesUnit view(m_settings, nullptr);
    view.setMoreChoose(false);
    view.buildFloorViews(floorsOf(unit(3, {2})), RecordId(), RecordId());
    view.resize(300, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The icon lies whole inside the unit's header, where the mouse finds it.
    QWidget *icon = view.editLabel();
    const QRect shown(icon->mapTo(&view, QPoint()), icon->size());
    QVERIFY(icon->isVisible());
    // geometry() is measured in the parent's coordinates, so it is compared with the parent's own
    // rect. An icon partly cut off by the header fails here although isVisible() is true.
    QVERIFY(icon->parentWidget()->rect().contains(icon->geometry()));
    // childAt() names the widget that lies on top at this point, so anything covering the icon is
    // noticed.
    QCOMPARE(view.childAt(shown.center()), icon);
    QStringList offered;
    // Notes the entries and returns null, as if the menu had been closed without a choice; nothing
    // is triggered.
    setGridMenuRunner([&offered](QMenu *menu) -> QAction * {
        for (QAction *action : menu->actions())
            offered << action->text();
        return nullptr;
    });
    QTest::mouseClick(view.childAt(shown.center()), Qt::LeftButton);
    setGridMenuRunner({});
    QCOMPARE(offered, QStringList({QStringLiteral("编辑"), QStringLiteral("删除")}));
}

// The unit's edit icon and a floor's "more" open their menus by keys as a
// click does: Tab reaches them, Space or Return opens the menu, once a press.
void TestBuildingGrid::unitAndFloorMenusOpenByKeys()
{
    SalesUnit view(m_settings, nullptr);
    view.setMoreChoose(false);
    view.buildFloorViews(floorsOf(unit(3, {2})), RecordId(), RecordId());
    view.resize(300, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QApplication::setActiveWindow(&view);
    // value(0) gives null for an empty list, where first() would assert, so the next line can
    // report the missing floor.
    auto *floor = view.findChildren<BuildingFloorView *>().value(0);
    QVERIFY(floor);
    QStringList offered;
    setGridMenuRunner([&offered](QMenu *menu) -> QAction * {
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                offered << action->text();
        }
        return nullptr;
    });
    const QList<QPair<QWidget *, QStringList>> icons{
        {view.editLabel(), {QStringLiteral("编辑"), QStringLiteral("删除")}},
        {floor->moreLabel(), floor->menuTexts()},
    };
    for (const auto &icon : icons) {
        QVERIFY(icon.first->isVisible());
        QVERIFY2(icon.first->focusPolicy() & Qt::TabFocus, qPrintable(icon.first->objectName()));
        icon.first->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(icon.first->hasFocus());
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
            // Cleared before every key, so the list holds the entries of one press only. A press
            // that opened the menu twice would list them twice and fail the comparison.
            offered.clear();
            QTest::keyClick(icon.first, key);
            QCOMPARE(offered, icon.second);
        }
    }
    setGridMenuRunner({});
    // Without this, an empty menu on both sides of the comparison above would pass for a menu that
    // opened.
    QVERIFY(!floor->menuTexts().isEmpty());
}

void TestBuildingGrid::noRightNoOperation()
{
    salesMayEdit = false;
    SalesUnit view(m_settings, nullptr);
    view.setMoreChoose(false);
    const QList<BuildingRoomView *> tiles = view.buildFloorViews(floorsOf(unit(3, {2})), RecordId(), RecordId());
    QVERIFY(view.menuTexts().isEmpty());
    // isHidden() is asked because the view is never shown here: isVisible() would be false for
    // every widget and prove nothing.
    QVERIFY(view.addFloorsButton()->isHidden());
    QVERIFY(view.editLabel()->isHidden());
    auto *floor = view.findChildren<BuildingFloorView *>().first();
    QVERIFY(floor->menuTexts().isEmpty());
    QVERIFY(floor->moreLabel()->isHidden());
    QVERIFY(tiles.first()->menuEntries().isEmpty());
    // A left click still chooses the room.
    QSignalSpy clicked(&view, &BuildingUnitView::clickItem);
    // Only operations depend on the right to edit. Choosing a room shows its detail and stays
    // possible.
    QTest::mouseClick(tiles.first(), Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
}

void TestBuildingGrid::chosenRoomSurvivesRebuilds()
{
    const QJsonArray units{unit(3, {2, 2}), unit(4, {2})};
    m_server->script(QStringLiteral("nhxiaokong/unitInfo"), Reply::envelope(200, units));
    SalesPage page(m_settings);
    page.show(9, 12);
    QTRY_COMPARE(page.unitViewList().size(), 2);
    // Unit 4 holds a room of the same id as unit 3's chosen one.
    BuildingUnitView *third = page.unitViewList().at(0);
    BuildingRoomView *tile = third->findChildren<BuildingRoomView *>().at(1);
    QTest::mouseClick(tile, Qt::LeftButton);
    QCOMPARE(page.chosenRoomTile(), tile);
    QCOMPARE(page.opened.last(), qMakePair(RecordId::stored(3), tile->room.id));
    const RecordId chosenId = tile->room.id;

    for (int round = 0; round < 2; ++round) {
        // Answers are counted because the tiles from before the reload would satisfy the checks
        // below at once, before the new list has arrived.
        const int answered = m_server->answerCount(QStringLiteral("nhxiaokong/unitInfo"));
        page.download_UnitList();
        QTRY_COMPARE(m_server->answerCount(QStringLiteral("nhxiaokong/unitInfo")), answered + 1);
        // The rebuild is done from the answer, not only sent.
        QVERIFY(testwaits::settle(m_server.get()));
        QTRY_VERIFY(page.chosenRoomTile());
        QCOMPARE(page.chosenRoomTile()->room.id, chosenId);
        // The choice is kept by record and not by widget, so both the unit and the room are
        // compared by id after each reload.
        QCOMPARE(page.chosenUnitView()->getUnitId(), RecordId::stored(3));
        QVERIFY(page.chosenRoomTile()->nameStyle().contains(QStringLiteral("border: 2px")));
    }
    // One opening from the click and one from each of the two reloads, because a room found again
    // is opened again.
    QCOMPARE(page.opened.size(), 3);
    // Switching multi-choose rebuilds and keeps the room too.
    page.setMode(true);
    QCOMPARE(page.chosenRoomTile()->room.id, chosenId);
    // A rebuild without the room chooses nothing.
    m_server->script(QStringLiteral("nhxiaokong/unitInfo"), Reply::envelope(200, QJsonArray{unit(4, {2})}));
    page.download_UnitList();
    QTRY_COMPARE(page.unitViewList().size(), 1);
    // Unit 3 is no longer in the answer, so the choice is dropped and does not pass to a tile of
    // unit 4.
    QVERIFY(!page.chosenRoomTile());
}

// A keyboard user works the rooms as a click does: Tab goes from room to
// room, Space or Return chooses one (ticks it in multi-choose mode, the tick
// no stop of its own), the menu key opens its state menu.
void TestBuildingGrid::roomsTakeTheKeyboard()
{
    m_server->script(QStringLiteral("nhxiaokong/unitInfo"), Reply::envelope(200, QJsonArray{unit(3, {2, 2})}));
    SalesPage page(m_settings);
    QVERIFY(showOnScreen(page));
    QTRY_COMPARE(page.unitViewList().size(), 1);
    QList<BuildingRoomView *> tiles = page.unitViewList().at(0)->findChildren<BuildingRoomView *>();
    QVERIFY(tiles.size() >= 4);
    for (BuildingRoomView *tile : qAsConst(tiles))
        QVERIFY2(tile->focusPolicy() & Qt::TabFocus, qPrintable(tile->nameText()));

    tiles.at(0)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(tiles.at(0)->hasFocus());
    // The key goes to whatever has the focus, as from a real keyboard. The widget reached has to
    // be another room tile, not a part inside the first one.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    BuildingRoomView *second = qobject_cast<BuildingRoomView *>(QApplication::focusWidget());
    QVERIFY2(second && second != tiles.at(0), "Tab left the rooms");
    QTest::keyClick(second, Qt::Key_Space);
    QCOMPARE(page.chosenRoomTile(), second);
    QCOMPARE(page.opened.last().second, second->room.id);
    QTest::keyClick(tiles.at(0), Qt::Key_Return);
    QCOMPARE(page.chosenRoomTile(), tiles.at(0));

    QSignalSpy chosen(tiles.at(0), &BuildingRoomView::clickBtn);
    m_pick = QStringLiteral("预订");
    // The menu key takes the same way as showMenu(): the runner from init() picks the entry named
    // in m_pick, and the tile reports it by clickBtn.
    QTest::keyClick(tiles.at(0), Qt::Key_Menu);
    QCOMPARE(chosen.size(), 1);

    page.setMode(true);
    // setMode() loads the units again, so the pointers gathered above are replaced before they are
    // used. The loop below takes a tile whose tick is really on display.
    tiles = page.unitViewList().at(0)->findChildren<BuildingRoomView *>();
    BuildingRoomView *tick = nullptr;
    for (BuildingRoomView *tile : qAsConst(tiles)) {
        if (tile->checkBox() && tile->checkBox()->isVisibleTo(tile))
            tick = tile;
    }
    QVERIFY(tick);
    QVERIFY(!(tick->checkBox()->focusPolicy() & Qt::TabFocus));
    const bool before = tick->isChecked();
    QTest::keyClick(tick, Qt::Key_Space);
    QCOMPARE(tick->isChecked(), !before);
}

// The rooms moved by Tab alone: about sixty Tabs to the last rooms of the
// room chooser. The arrows step to the room beside, above or below.
void TestBuildingGrid::arrowsStepAmongTheRooms()
{
    m_server->script(QStringLiteral("nhxiaokong/unitInfo"), Reply::envelope(200, QJsonArray{unit(3, {3, 3, 2})}));
    SalesPage page(m_settings);
    QVERIFY(showOnScreen(page));
    QTRY_COMPARE(page.unitViewList().size(), 1);
    const QList<BuildingRoomView *> tiles = page.unitViewList().at(0)->findChildren<BuildingRoomView *>();
    QCOMPARE(tiles.size(), 8);
    // Tiles of different floors have different parents, so their own positions cannot be compared.
    // The centre of each is mapped to the page, which they all share.
    const auto placeOf = [&page](QWidget *w) { return w->mapTo(&page, w->rect().center()); };
    // The tile at the top left, and the one at the far right of its row.
    BuildingRoomView *first = tiles.first();
    // The starting tile is found by its place on the screen, as the arrows are about what the user
    // sees and the order of findChildren() says nothing about that: the smallest y wins, then the
    // smallest x.
    for (BuildingRoomView *tile : tiles) {
        const QPoint at = placeOf(tile), best = placeOf(first);
        if (at.y() < best.y() || (at.y() == best.y() && at.x() < best.x()))
            first = tile;
    }
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first->hasFocus());
    const QPoint start = placeOf(first);
    QTest::keyClick(first, Qt::Key_Right);
    QWidget *right = QApplication::focusWidget();
    QVERIFY(qobject_cast<BuildingRoomView *>(right) && right != first);
    QCOMPARE(placeOf(right).y(), start.y());
    QVERIFY(placeOf(right).x() > start.x());
    QTest::keyClick(right, Qt::Key_Down);
    QWidget *below = QApplication::focusWidget();
    QVERIFY(qobject_cast<BuildingRoomView *>(below) && below != right);
    QCOMPARE(placeOf(below).x(), placeOf(right).x());
    QVERIFY(placeOf(below).y() > start.y());
    QTest::keyClick(below, Qt::Key_Up);
    // Going back has to end on the very tile it came from, not merely on one in the same row.
    QCOMPARE(QApplication::focusWidget(), right);
    QTest::keyClick(right, Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), first);
    // At the edge the keyboard stays.
    QTest::keyClick(first, Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), first);
}

// In 多选操作 the column ticks, made after the floors, were never reached by
// Tab: they follow 全选 where they stand, before the rooms.
void TestBuildingGrid::columnTicksComeByTab()
{
    m_server->script(QStringLiteral("nhxiaokong/unitInfo"), Reply::envelope(200, QJsonArray{unit(3, {2, 2})}));
    SalesPage page(m_settings);
    QVERIFY(showOnScreen(page));
    QTRY_COMPARE(page.unitViewList().size(), 1);
    page.setMode(true);
    // Waits for both column boxes of the two-room floors, since the boxes belong to multi-choose
    // mode and come with the rebuild.
    QTRY_VERIFY(!page.unitViewList().isEmpty() && page.unitViewList().at(0)->columnBoxes().size() == 2);
    BuildingUnitView *view = page.unitViewList().at(0);
    QTRY_VERIFY(view->columnBoxes().at(0)->isVisible());
    view->checkAllBox()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(view->checkAllBox()->hasFocus());
    // Starting from the all box, each Tab has to land on the next column box from left to right.
    // The key is sent to the current focus widget, because Tab moves on from there.
    for (QCheckBox *column : view->columnBoxes()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), column);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(view->isAncestorOf(QApplication::focusWidget()));
    // The cast gives null when the focus is on something other than a check box, and null is not
    // in the list, so a room tile passes this check.
    QVERIFY(!view->columnBoxes().contains(qobject_cast<QCheckBox *>(QApplication::focusWidget())));
}

void TestBuildingGrid::supersededUnitListDropped()
{
    SalesPage page(m_settings);
    // The first building answers late, the second at once.
    m_server->setHandler(QStringLiteral("nhxiaokong/unitInfo"), [](const standin::Request &request) {
        // Building 12 answers after 400 ms with two units and building 13 at once with one, so the
        // number of units tells whose answer is on display.
        if (request.field(QStringLiteral("nhdongid")) == QLatin1String("12"))
            return Reply::envelope(200, QJsonArray{unit(3, {1}), unit(4, {1})}).withDelay(400);
        return Reply::envelope(200, QJsonArray{unit(5, {1})});
    });
    page.show(9, 12);
    page.show(9, 13);
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("nhxiaokong/unitInfo")), 2);
    QTRY_COMPARE(page.unitViewList().size(), 1);
    // The late answer has been read and handled, not only sent.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(page.unitViewList().size(), 1);
    // Unit 5 comes only from building 13, the one asked for last.
    QCOMPARE(page.unitList().first().id, RecordId::stored(5));
}

void TestBuildingGrid::requestsReleasedAfterFinish()
{
    m_server->script(QStringLiteral("nhxiaokong/unitInfo"), Reply::envelope(200, QJsonArray{unit(3, {1})}));
    m_server->script(QStringLiteral("nhxiaokong/roommove"), Reply::envelope(500, QJsonValue(), QStringLiteral("x")));
    RecordingRequestUi ui;
    ScriptedAlerts alerts;
    SalesPage page(m_settings);
    for (int i = 0; i < 5; ++i) {
        page.show(9, 12);
        QTRY_COMPARE(m_server->answerCount(QStringLiteral("nhxiaokong/unitInfo")), i + 1);
    }
    // Each request object is a child of the widget that sent it, so five finished downloads would
    // still be found here if they were kept. The wait gives the event loop time to delete them.
    QTRY_COMPARE(page.findChildren<NetRequestObjecet *>().size(), 0);
    BuildingUnitView *view = page.unitViewList().first();
    // This request belongs to the unit view and not to the page, so its release is checked on the
    // view. The server is scripted to answer it with code 500 and the message "x".
    view->moveRooms(1, Model::RoomModel());
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("nhxiaokong/roommove")), 1);
    QTRY_COMPARE(view->findChildren<NetRequestObjecet *>().size(), 0);
    // The failed move is not passed over in silence.
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("x"));
}

void TestBuildingGrid::floorRenameBodyAndEscapedConfirmation()
{
    ScriptedAlerts alerts;
    m_server->script(QStringLiteral("nhxiaokong/loucengmodify"), Reply::envelope(200));
    m_server->script(QStringLiteral("nhxiaokong/loucengdelete"), Reply::envelope(200));
    SalesUnit view(m_settings, nullptr);
    view.setMoreChoose(false);
    view.setContext(RecordId::stored(1), RecordId::stored(2), RecordId::stored(7));
    view.buildFloorViews(floorsOf(unit(7, {1})), RecordId(), RecordId());
    QSignalSpy refresh(&view, &BuildingUnitView::refreshList);
    Model::FloorModel floor;
    floor.id = RecordId::stored(12);
    // The tags make a difference visible: shown as markup the name would read 12 in bold, shown as
    // text it keeps its brackets.
    floor.name = QStringLiteral("<b>12</b>");

    // Empty names keep the box open; the typed text travels whole.
    view.btnClick(QStringLiteral("修改楼层名"), floor);
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    auto *input = box->findChild<QLineEdit *>(QStringLiteral("lineEdit_content"));
    QCOMPARE(input->text(), floor.name);
    input->setText(QString());
    emit box->sureClick();
    QVERIFY(box->isVisible() || !box->isHidden());
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("label_tip"))->text(), QStringLiteral("请输入楼层名称"));
    // Sent as it is, the & would start a new field and give the server unitid=99. Escaped to %26
    // and %3D the whole text stays inside name, and the unit's own unitid=7 follows.
    input->setText(QStringLiteral("12&unitid=99"));
    emit box->sureClick();
    QTRY_COMPARE(refresh.size(), 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("nhxiaokong/loucengmodify")).first().body,
             QByteArray("loucengid=12&name=12%26unitid%3D99&unitid=7"));

    // Boxes are counted in the order they came up, closed ones included: 0 is the input box, 1
    // this tip and 2 the confirmation below.
    AlertWidget *tip = alerts.waitForBox(1);
    QVERIFY(tip);
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("修改楼层名称成功!"));

    // The confirmation shows the name with its brackets, as text.
    view.btnClick(QStringLiteral("删除该楼层"), floor);
    AlertWidget *confirm = alerts.waitForBox(2);
    QVERIFY(confirm);
    auto *content = confirm->findChild<QLabel *>(QStringLiteral("contentLabel"));
    // The label holds HTML, so its raw text shows escapes. The document turns it into what the
    // user reads: the outer brackets belong to the message and the inner ones to the name.
    QTextDocument shown;
    shown.setHtml(content->text());
    QCOMPARE(shown.toPlainText(), QStringLiteral("您确定要删除该楼层<<b>12</b>>吗?"));
    QCOMPARE(confirm->findChild<QPushButton *>(QStringLiteral("sureBtn"))->text(), QStringLiteral("确认删除"));
    emit confirm->sureClick();
    QTRY_COMPARE(refresh.size(), 2);
    QCOMPARE(m_server->requestsTo(QStringLiteral("nhxiaokong/loucengdelete")).first().body,
             QByteArray("loucengid=12&unitid=7"));
}

void TestBuildingGrid::unitAndFloorNamesStayText()
{
    QJsonObject marked = unit(7, {1});
    marked.insert(QStringLiteral("name"), QStringLiteral("<b>1</b>"));
    // JSON values are copies. The changed floor has to be put back into the array and the array
    // back into the unit, or marked would keep the old name.
    QJsonArray floors = marked.value(QStringLiteral("floors")).toArray();
    QJsonObject floor = floors.first().toObject();
    floor.insert(QStringLiteral("name"), QStringLiteral("<i>2</i>"));
    floors.replace(0, floor);
    marked.insert(QStringLiteral("floors"), floors);

    SalesUnit view(m_settings, nullptr);
    view.setContext(RecordId::stored(1), RecordId::stored(2), RecordId::stored(7));
    view.setUnit(Model::unitFromJson(marked));
    view.buildFloorViews(floorsOf(marked), RecordId(), RecordId());
    QHash<QString, QString> shown;
    for (QLabel *label : view.findChildren<QLabel *>()) {
        // Finds the labels by the bracket in their text and notes their format. It has to be
        // PlainText, because the default AutoText would take the tags for markup.
        if (label->text().contains(QLatin1Char('<')))
            shown.insert(label->text(), label->textFormat() == Qt::PlainText ? "text" : "markup");
    }
    QCOMPARE(shown, (QHash<QString, QString>{{"<b>1</b>单元", "text"}, {"<i>2</i>", "text"}}));
}

void TestBuildingGrid::checkedRoomsInPageOrder()
{
    m_server->script(QStringLiteral("nhxiaokong/unitInfo"),
                     Reply::envelope(200, QJsonArray{unit(2, {2, 2}), unit(5, {1}), unit(7, {3})}));
    SalesPage page(m_settings);
    page.show(9, 12);
    QTRY_COMPARE(page.unitViewList().size(), 3);
    // With nothing ticked the result is an empty text and not an empty list "[]".
    QVERIFY(page.checkedRoomsJson().isEmpty());
    page.setMode(true);
    // Room ids are the unit's id * 100 plus the place counted from 1, so tilesOf(2).at(1) is room
    // 702 and tilesOf(0).at(3) is room 204.
    const auto tilesOf = [&](int index) { return page.unitViewList().at(index)->findChildren<BuildingRoomView *>(); };
    // Ticked out of order: unit 7's room first, then unit 2's fourth and second.
    tilesOf(2).at(1)->checkBox()->click();
    tilesOf(0).at(3)->checkBox()->click();
    tilesOf(0).at(1)->checkBox()->click();
    // Units and rooms come in the order of the page, whatever the order of the clicks. Unit 5 has
    // no ticked room and is left out instead of appearing with an empty list.
    QCOMPARE(page.checkedRoomsJson(), QStringLiteral("[{\"rooms\":[202,204],\"unitid\":2},{\"rooms\":[702],\"unitid\":7}]"));
}

// Units, floors and rooms whose ids pass what an int holds, as numbers and
// as their texts: the ticked rooms, a room's state and a floor's menu name
// their own records, never 0 or a rounded neighbour.
void TestBuildingGrid::idsPastAnIntStayWhole()
{
    m_server->script(QStringLiteral("nhxiaokong/roommodify"), Reply::envelope(200));
    // JSON numbers are doubles, which hold whole numbers exactly up to 2^53, so 3000000001 arrives
    // unchanged; it is the step into an int that would spoil it.
    const QJsonArray rooms{QJsonObject{{"id", 3000000001.0}, {"name", "101"}, {"state", 1}},
                           QJsonObject{{"id", "3000000002"}, {"name", "102"}, {"state", 1}}};
    const QJsonObject wide{{"id", "3000000000"}, {"name", "1"}, {"unit", "单元"},
                           {"floors", QJsonArray{QJsonObject{{"id", 3000000005.0}, {"name", "1"}, {"rooms", rooms}}}}};
    m_server->script(QStringLiteral("nhxiaokong/unitInfo"), Reply::envelope(200, QJsonArray{wide}));
    SalesPage page(m_settings);
    page.show(9, 12);
    QTRY_COMPARE(page.unitViewList().size(), 1);
    page.setMode(true);
    const auto tiles = page.unitViewList().at(0)->findChildren<BuildingRoomView *>();
    QCOMPARE(tiles.size(), 2);
    tiles.at(1)->checkBox()->click();
    tiles.at(0)->checkBox()->click();
    QCOMPARE(page.checkedRoomsJson(),
             QStringLiteral("[{\"rooms\":[3000000001,3000000002],\"unitid\":3000000000}]"));
    page.setMode(false);
    // Looked up after setMode(false), since the change of mode loads the units again.
    QSignalSpy refresh(page.unitViewList().at(0), &BuildingUnitView::refreshList);
    BuildingRoomView *second = page.unitViewList().at(0)->findChildren<BuildingRoomView *>().at(1);
    // Stands for a pick from the tile's menu. The label travels from the tile through its floor to
    // the unit, which sends code 6 together with the room's and its own id.
    emit second->clickBtn(QStringLiteral("已售"));
    QTRY_COMPARE(refresh.size(), 1);
    QCOMPARE(m_server->requestsTo(QStringLiteral("nhxiaokong/roommodify")).last().body,
             QByteArray("roomid=3000000002&state=6&unitid=3000000000"));
}

void TestBuildingGrid::reloadShowsNewRecordsInOrder()
{
    SalesPage page(m_settings);
    page.setIds(RecordId::stored(9), RecordId::stored(12));
    // The records are handed over directly, without a server, so the checks can follow at once and
    // need no waiting.
    page.deal_unitData(QJsonArray{unit(3, {2, 2}), unit(4, {2})});
    page.setMode(true);
    const auto tilesOf = [&](int index) { return page.unitViewList().at(index)->findChildren<BuildingRoomView *>(); };
    const auto rowsOf = [&](int index) { return page.unitViewList().at(index)->findChildren<BuildingFloorView *>(); };
    // Ticks of every kind, and a chosen room.
    tilesOf(0).at(0)->checkBox()->click();
    rowsOf(0).at(1)->floorCheckBox()->click();
    page.unitViewList().at(1)->checkAllBox()->click();
    // The all box has just ticked rooms 401 and 402; this click takes 401 off again, so the reload
    // meets a unit that is only partly ticked.
    page.unitViewList().at(1)->columnBoxes().at(0)->click();
    QVERIFY(!page.checkedRoomsJson().isEmpty());

    // The same shape with another state, another room and a renamed floor.
    QJsonObject changed = unit(3, {2, 2});
    QJsonArray floors = changed.value("floors").toArray();
    QJsonObject second = floors.at(1).toObject();
    QJsonArray rooms = second.value("rooms").toArray();
    // Room 399 takes the place of 303 while the floors keep two rooms each, so the shape of the
    // unit does not change. As above, the changed copies have to be put back level by level.
    rooms[0] = room(399, QStringLiteral("2A"), 6);
    second.insert("rooms", rooms);
    second.insert("name", QStringLiteral("2F"));
    floors[1] = second;
    changed.insert("floors", floors);
    page.deal_unitData(QJsonArray{changed, unit(4, {2})});

    // Ticks belong to the records they were set on. Carried over by position, the tick of room 303
    // would now select room 399, which the user never chose.
    QVERIFY(page.checkedRoomsJson().isEmpty());
    QVERIFY(!rowsOf(0).at(1)->floorCheckBox()->isChecked());
    QVERIFY(!page.unitViewList().at(1)->checkAllBox()->isChecked());
    QVERIFY(!page.unitViewList().at(1)->columnBoxes().at(0)->isChecked());
    for (BuildingRoomView *tile : tilesOf(0) + tilesOf(1))
        QVERIFY(!tile->nameStyle().contains(QStringLiteral("border")));
    BuildingFloorView *row = rowsOf(0).at(1);
    QCOMPARE(row->floorLabel()->text(), QStringLiteral("2F"));
    // The label and the record behind it are checked separately, as a row could show the new name
    // and still act on the old floor.
    QCOMPARE(row->floor.name, QStringLiteral("2F"));
    BuildingRoomView *tile = row->tiles().at(0);
    QCOMPARE(tile->nameText(), QStringLiteral("2A"));
    QCOMPARE(tile->stateText(), QStringLiteral("已售"));
    // The tile's menu and click act on the new room.
    QSignalSpy operated(row, &BuildingFloorView::opearate);
    emit tile->clickBtn(QStringLiteral("在售"));
    QCOMPARE(operated.size(), 1);
    // The signal carries the whole room as its second argument, and its id shows that the tile
    // holds the new record behind its new name.
    QCOMPARE(operated.first().at(1).value<Model::RoomModel>().id, RecordId::stored(399));
    tile->checkBox()->click();
    QCOMPARE(page.checkedRoomsJson(), QStringLiteral("[{\"rooms\":[399],\"unitid\":3}]"));

    // A unit that gained a floor is built anew, in its place before the other.
    page.setMode(false);
    page.deal_unitData(QJsonArray{unit(3, {2, 2, 1}), unit(4, {2})});
    QCOMPARE(page.unitViewList().size(), 2);
    QCOMPARE(rowsOf(0).size(), 3);
    // The order is checked in the layout, which is what the user sees. A unit built later and
    // simply appended would stand after unit 4 there even if the list were right.
    QVERIFY(page.layout()->indexOf(page.unitViewList().at(0)) < page.layout()->indexOf(page.unitViewList().at(1)));
    QCOMPARE(page.unitViewList().at(0)->getUnitId(), RecordId::stored(3));
    // A chosen room of a reloaded unit is chosen again in its tile.
    BuildingRoomView *chosen = tilesOf(1).at(1);
    QTest::mouseClick(chosen, Qt::LeftButton);
    page.deal_unitData(QJsonArray{unit(3, {2, 2, 1}), unit(4, {2})});
    // The very same tile is expected: a unit of unchanged shape is filled again in place, and the
    // chosen border and the detail have to come back without a click.
    QCOMPARE(page.chosenRoomTile(), chosen);
    QVERIFY(chosen->nameStyle().contains(QStringLiteral("border: 2px")));
    QCOMPARE(page.opened.last(), qMakePair(RecordId::stored(4), chosen->room.id));
}

// A form that refuses an empty field hands the keyboard to that field when
// its warning closes, not to the button that was pressed.
void TestBuildingGrid::refusedFieldTakesTheKeyboard_data()
{
    // 0 is the room form, 1 the unit form and 2 the form that adds floors; the test creates its
    // widget by this number.
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("fill");   // field=text, before pressing
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("warning");
    QTest::newRow("room without a name") << 0 << QString() << "lineEdit_roomName" << "请添加房间名称！";
    QTest::newRow("unit without a name") << 1 << QString() << "lineEdit_unit_name" << "请填写单元名称";
    // U+3000 is the wide space of Chinese text input. Together with the plain blank and the tab it
    // has to count as no name at all, as it does for QString::trimmed().
    QTest::newRow("room named with blanks") << 0 << QStringLiteral("lineEdit_roomName= \u3000\t") << "lineEdit_roomName"
                                            << "请添加房间名称！";
    QTest::newRow("unit named with blanks") << 1 << QStringLiteral("lineEdit_unit_name= \u3000\t") << "lineEdit_unit_name"
                                            << "请填写单元名称";
    QTest::newRow("floors not given") << 2 << QString() << "lineEdit_floor" << "请输入要添加的楼层层次";
    // The floor is filled in so that the check gets past it and the second field is the one
    // refused.
    QTest::newRow("no rooms per floor") << 2 << "lineEdit_floor=3" << "lineEdit_room_count" << "请输入该楼层有几户";
}

void TestBuildingGrid::refusedFieldTakesTheKeyboard()
{
    QFETCH(int, form);
    QFETCH(QString, fill);
    QFETCH(QString, field);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    QWidget window;
    window.resize(600, 500);
    auto *column = new QHBoxLayout(&window);
    // The casts give the branches of the conditional a common type; the third pointer then
    // converts to QWidget by itself. The window is the parent, so the form is deleted with it.
    QWidget *page = form == 0   ? static_cast<QWidget *>(new BuildingRoomWidget(BuildingRoomPaths(), RoomStateTable(), &window))
                    : form == 1 ? static_cast<QWidget *>(new BuildingUnitModifyWidget(QStringLiteral("fd/editunit"), &window))
                                : new BuildingAddFloorsWidget(QStringLiteral("fd/addfloor"), &window);
    column->addWidget(page);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (!fill.isEmpty()) {
        // Cut at "=": the part before it is the object name of the field, the rest its text. An
        // empty fill leaves the form untouched.
        auto *filled = page->findChild<QLineEdit *>(fill.section(QLatin1Char('='), 0, 0));
        QVERIFY(filled);
        filled->setText(fill.section(QLatin1Char('='), 1));
    }
    auto *submit = page->findChild<QPushButton *>(QStringLiteral("submitButton"));
    QVERIFY(submit);
    // The button holds the focus when it is pressed, so it would be the natural place for the
    // focus to return to. Only then does the last check prove that the form moved it.
    submit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(submit, Qt::Key_Space);
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(ScriptedAlerts::textOf(box), warning);
    box->closeWidget();
    auto *refused = page->findChild<QLineEdit *>(field);
    QVERIFY(refused);
    // The focus moves only after the warning has closed and the window is active again, hence the
    // wait.
    QTRY_COMPARE(QApplication::focusWidget(), refused);
}

// Widgets need a QApplication, which this macro creates when the test is built with the widgets
// module.
QTEST_MAIN(TestBuildingGrid)
#include "tst_buildinggrid.moc"
