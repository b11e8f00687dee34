/*
 * Drives the estates' building table widget against a demo company served over HTTP, and judges it
 * by what the page shows, what the server received and what the server holds afterwards. Setup
 * builds a fresh company database, serves it, signs in and picks two buildings of one estate: one
 * full of listings and one emptied of units. A test then acts through buttons, tile menus or the
 * detail panel, waits until the unit list was asked again, and compares the redrawn units. Menus
 * and message boxes are answered by script, so a test sets the wanted menu entry before it opens a
 * menu and notes how many boxes were shown before it causes another. Some tests also post straight
 * to the server, to show that a refusal does not depend on the page.
 */
#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"
#include "../widgets/BuildingGridTestKit.h"

#include "estate/CommunityJingGengWidget.h"
#include "estate/JingGenPiLiangModifyRoomWidget.h"
#include "estate/JingGengAddUnitWidget.h"
#include "estate/JingGengRoomState.h"

#include "apphost/AppFlags.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "widgets/building/BuildingRoomDetailPanel.h"
#include "widgets/controls/OmitLabel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QNetworkProxy>
#include <QTextDocument>

using Model = JingGengLouDongMessage_Model;
using namespace gridkit;
using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

namespace {

// The first box from index from on that test accepts, once it is up. The
// kit's own look gives up after five seconds, which a busy machine may need
// and more; this one waits as long as every other wait of the tests.
AlertWidget *boxUp(ScriptedAlerts &alerts, int from, const std::function<bool(AlertWidget *)> &test)
{
    AlertWidget *found = nullptr;
    const bool up = QTest::qWaitFor(
        [&] {
            // Starting at from keeps boxes of earlier steps out of the search. Callers pass the
            // number of boxes shown before their action, so with two boxes already seen the search
            // begins at index 2, the first new one. An entry can read as null and is skipped
            // before test gets to see it.
            for (int i = from; i < alerts.shown.size(); ++i) {
                if (alerts.shown.at(i) && test(alerts.shown.at(i))) {
                    found = alerts.shown.at(i);
                    return true;
                }
            }
            return false;
        },
        kTestWaitMs);
    return up ? found : nullptr;
}

} // namespace

// The estates' building table against the demo company: adding units in a
// batch, renaming, moving and deleting floors and rooms with their
// confirmations, states from the tile menu, everything still there after a
// reload and a restart; the batch change's room list; the delete refusal for
// a room with a listing; no operation without the right.
class TestBuildingTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around each test function, and around each data row of one, so
    // no test sees units changed by another.
    void init();
    void cleanup();

    void batchUnitsAndEveryOperation();
    void batchChangeSendsTickedRooms();
    void roomWithListingCannotBeDeleted();
    void withoutEditRight();
    void failedDetailShowsNoStaleRoom();
    // Qt Test pairs this with the function of the same name without _data and runs that function
    // once for each row.
    void listedRoomOutlivesEveryDeletion_data();
    void listedRoomOutlivesEveryDeletion();

private:
    QString url(const QString &path) const { return m_server->rootUrl() + path; }
    // Posts to the server directly, without the page, so tests can prepare data, read back what is
    // held and ask for what the page would not offer.
    SessionOutcome call(const QString &path, const QByteArray &body) { return sessionCall(url(path), body); }
    void startServer();
    QList<Model::UnitModel> unitsOf(int estate, RecordId building);
    // Reloads of the page's units answered so far.
    int unitLists() const { return m_server->answerCount(QStringLiteral("jinggeng/unitInfo")); }
    // The unit list was asked again and its answer drawn.
    void waitReload(int before)
    {
        // The count must be taken before the action that causes the reload. Taken afterwards, it
        // might already include the answer and this would wait for one that never comes. unitsOf
        // asks the same path, so its calls count as well and must not fall between taking the
        // count and waiting.
        QTRY_VERIFY(unitLists() > before);
        QVERIFY(testwaits::settle(m_server.get()));
    }

    // Declared in order of dependence: the database file lies under the root, the accounts are
    // built on the company, and the server is handed the accounts. Members are destroyed in
    // reverse order, which matches the order used in cleanup.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<DemoCompany> m_company;
    std::unique_ptr<DemoAccounts> m_accounts;
    std::unique_ptr<StandinServer> m_server;
    // Kept so that a test can close the company and open the same file again.
    QString m_path;
    int m_estate = 0;
    int m_refined = 0;   // the building under refined management
    RecordId m_empty;    // a building of the same estate without units
    // Text of the entry the scripted menu picker chooses. The picker holds this string's address,
    // so assigning a new text before showMenu is enough to steer the next menu.
    QString m_pick;
};

void TestBuildingTable::initTestCase()
{
    // The server runs within the test, so a proxy configured on the machine must not come between
    // it and the requests. The setting holds for the whole application, so once is enough.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

// Needs m_company to be set. Used both by init and for the restart within a test, so it makes new
// accounts and a new session each time.
void TestBuildingTable::startServer()
{
    m_accounts = std::make_unique<DemoAccounts>(*m_company);
    m_server = serveDemo(*m_company, m_accounts.get());
    QVERIFY(m_server);
    // The root address is known only once the server runs, so the paths are set after each start
    // and before the sign-in.
    initApiPaths(m_server->rootUrl());
    QVERIFY(signInAt(m_server->rootUrl(), m_company->demoAccount().phone, QStringLiteral("demo1234")));
}

void TestBuildingTable::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    // Session and rights are globals that outlive a test. They are reset before startServer signs
    // in, so no cookie of an earlier server is carried along.
    loginCookieHeader = QVariant();
    loginCookies.clear();
    isManager = true;
    standin::DemoOptions options;
    // A fixed seed and a fixed clock, so that the choice of buildings and rooms below does not
    // vary with the day of the run.
    options.seed = 21;
    options.listings = 400;
    options.stores = 2;
    options.staffPerStore = 4;
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    m_path = m_root->path() + QStringLiteral("/demo-company.sqlite");
    QString error;
    m_company = DemoCompany::create(m_path, options, &error);
    QVERIFY2(m_company, qPrintable(error));
    startServer();

    // The busiest building, as the demo puts it under refined management.
    QMap<QPair<int, int>, int> counts;
    for (int id : m_company->listingIds()) {
        const QVariantMap row = m_company->listing(id);
        // Only listings with status 1 that name a building count, and they count per pair of
        // estate and building.
        if (row.value("housestatus").toInt() == 1 && row.value("dongid").toInt() > 0)
            ++counts[qMakePair(row.value("mycommunityid").toInt(), row.value("dongid").toInt())];
    }
    int best = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // On a tie the smaller building id wins: with three listings each in buildings 9 and 4,
        // building 4 is taken, whichever estate comes first in the map. The value m_refined still
        // has from an earlier test does no harm, because best starts at 0 and each stored count is
        // at least 1, so the first entry always replaces it.
        if (it.value() > best || (it.value() == best && it.key().second < m_refined)) {
            best = it.value();
            m_estate = it.key().first;
            m_refined = it.key().second;
        }
    }
    const SessionOutcome list = call(QStringLiteral("jinggeng/getloudongInfo"), FormBody().add(QStringLiteral("comid"), m_estate));
    QVERIFY2(list.success, qPrintable(list.message));
    m_empty = RecordId();
    for (const XiaoQuLouDongMsg_Model::LouDongModel &building : XiaoQuLouDongMsg_Model::fromJson(list.data)) {
        // The server must agree with the count above: the building found there has to be flagged
        // JG and have units, or the tests on listed rooms would have nothing to work on.
        if (building.id == RecordId::stored(m_refined)) {
            QVERIFY(building.JG && !building.danyuan.isEmpty());
        } else if (!m_empty.isValid() && !building.JG) {
            // Every building holds the units its estate lists; this one's
            // are taken away, so the table starts from none.
            m_empty = building.id;
            // The loop runs over the parsed answer, not over the server's data, so deleting units
            // on the server does not disturb it.
            for (const auto &unit : building.danyuan) {
                const SessionOutcome gone = call(QStringLiteral("jinggeng/unitdelete"), FormBody().add(QStringLiteral("unitid"), unit.id));
                QVERIFY2(gone.success, qPrintable(gone.message));
            }
        }
    }
    QVERIFY(m_empty.isValid());
    m_pick.clear();
    pickMenuEntries(&m_pick);
}

void TestBuildingTable::cleanup()
{
    // The picker goes first because it refers to m_pick. The server is stopped before the accounts
    // and the company it answers from are released, and the root folder goes last because the
    // database file lies in it.
    clearMenuPicker();
    m_server.reset();
    m_accounts.reset();
    m_company.reset();
    m_ui.reset();
    m_root.reset();
    loginCookieHeader = QVariant();
    loginCookies.clear();
    isManager = false;
}

QList<Model::UnitModel> TestBuildingTable::unitsOf(int estate, RecordId building)
{
    const SessionOutcome outcome = call(QStringLiteral("jinggeng/unitInfo"),
                                        FormBody().add(QStringLiteral("nhdongid"), building).add(QStringLiteral("nhid"), estate));
    // QVERIFY2 expands to a plain return, which would not compile in a function that returns a
    // list. The lambda takes that return; a failure is still recorded, and the function goes on to
    // parse whatever data came.
    [&] { QVERIFY2(outcome.success, qPrintable(outcome.message)); }();
    return Model::unitListFromJson(outcome.data);
}

// One long sequence in which each step works on the table the previous one left, so the expected
// floors and rooms depend on the order of the steps.
void TestBuildingTable::batchUnitsAndEveryOperation()
{
    ScriptedAlerts alerts;
    CommunityJingGengWidget page;
    page.resize(1200, 800);
    int before = unitLists();
    page.setBuilding(RecordId::stored(m_estate), m_empty);
    waitReload(before);
    QVERIFY(page.unitList().isEmpty());
    // The empty building says so, and stops saying it once units come.
    auto *none = page.findChild<QLabel *>(QStringLiteral("label_noUnits"));
    QVERIFY(none);
    // The page is never shown, so isVisible would be false in any case. isVisibleTo asks whether
    // the label would appear if the page did.
    QVERIFY(none->isVisibleTo(&page));
    QCOMPARE(none->text(), QStringLiteral("暂无单元"));

    // Units 1 to 2, six floors above ground, one below, four rooms from "01".
    part<QPushButton>(&page, "pushButton_addMoreUnit")->click();
    auto *adder = page.findChild<JingGengAddUnitWidget *>();
    QVERIFY(adder);
    QCOMPARE(adder->mode(), 1);
    // Makes two units of 6 + 1 floors with four rooms each, 56 rooms in all.
    part<QLineEdit>(adder, "lineEdit_unit_piLiang_start")->setText(QStringLiteral("1"));
    part<QLineEdit>(adder, "lineEdit_unit_piLiang_end")->setText(QStringLiteral("2"));
    part<QLineEdit>(adder, "lineEdit_above_ground_count")->setText(QStringLiteral("6"));
    part<QLineEdit>(adder, "lineEdit_above_ground_room_count")->setText(QStringLiteral("4"));
    part<QLineEdit>(adder, "lineEdit_underground_count")->setText(QStringLiteral("1"));
    part<QLineEdit>(adder, "lineEdit_underground_room_count")->setText(QStringLiteral("4"));
    before = unitLists();
    part<QPushButton>(adder, "submitButton")->click();
    waitReload(before);
    QTRY_COMPARE(page.unitList().size(), 2);
    QVERIFY(!none->isVisibleTo(&page));
    // Floors are listed from the top down, and there is no floor 0 between 1 and -1.
    const QStringList levels{"6", "5", "4", "3", "2", "1", "-1"};
    for (const Model::UnitModel &unit : page.unitList()) {
        QCOMPARE(unit.unit, QStringLiteral("单元"));
        QCOMPARE(floorNames(unit), levels);
        // A room's name is its floor followed by a two-digit number: floor 6 and room 1 give 601.
        // Below ground the floor is written with a B, so floor -1 gives B101.
        QCOMPARE(roomNames(unit.floors.first()), (QStringList{"601", "602", "603", "604"}));
        QCOMPARE(roomNames(unit.floors.last()), (QStringList{"B101", "B102", "B103", "B104"}));
    }
    // Joining the two names checks both the numbering and the order, as "21" would fail.
    QCOMPARE(page.unitList().at(0).name + page.unitList().at(1).name, QStringLiteral("12"));
    // The body is compared byte for byte, so the order of the keys, here alphabetical, matters as
    // well as the values. The first room number is sent as 1 although the test types none.
    QCOMPARE(m_server->requestsTo(QStringLiteral("jinggeng/addunitInfo")).first().body,
             QByteArray("nhdongid=") + m_empty.toString().toLatin1() + "&nhid=" + QByteArray::number(m_estate)
                 + "&roomstartnum=1&shanghu=4&shanglouceng=6&unitend=2&unitstart=1&xiahu=4&xialouceng=1");

    // Rename floor 3 of unit 1: only that floor changes.
    BuildingUnitView *first = page.unitViewList().at(0);
    m_pick = QStringLiteral("修改楼层名");
    const int shown = alerts.shown.size();
    floorRow(first, QStringLiteral("3"))->showMenu();
    AlertWidget *box = boxUp(alerts, shown, &isInputBox);
    QVERIFY(box);
    // The name holds the separators of a form body on purpose. Sent unescaped, it would arrive as
    // the name "12" plus a second unitid of 99; the whole text has to come back as the floor's
    // name.
    box->findChild<QLineEdit *>(QStringLiteral("lineEdit_content"))->setText(QStringLiteral("12&unitid=99"));
    before = unitLists();
    emit box->sureClick();
    waitReload(before);
    // Index 3 in the list from 6 down to -1 is floor 3. The second unit has a floor of the same
    // name, and the next check shows that it was left alone.
    QTRY_COMPARE(floorNames(page.unitList().at(0)).at(3), QStringLiteral("12&unitid=99"));
    QCOMPARE(floorNames(page.unitList().at(1)), levels);

    // Move floor 5 up.
    first = page.unitViewList().at(0);
    // The unit view is fetched anew after a reload instead of being kept from the step before.
    m_pick = QStringLiteral("上移楼层");
    before = unitLists();
    floorRow(first, QStringLiteral("5"))->showMenu();
    waitReload(before);
    QTRY_COMPARE(floorNames(page.unitList().at(0)).mid(0, 2), (QStringList{"5", "6"}));

    // Delete the floor below ground, confirmed.
    first = page.unitViewList().at(0);
    m_pick = QStringLiteral("删除该楼层");
    const int boxes = alerts.shown.size();
    floorRow(first, QStringLiteral("-1"))->showMenu();
    // Matched by how its text begins, so that another box shown meanwhile is not taken for the
    // confirmation.
    AlertWidget *confirm = boxUp(alerts, boxes, [](AlertWidget *b) { return plainText(b).startsWith(QStringLiteral("您确定")); });
    QVERIFY(confirm);
    QCOMPARE(plainText(confirm), QStringLiteral("您确定要删除该楼层<-1>吗?"));
    before = unitLists();
    emit confirm->sureClick();
    waitReload(before);
    // Seven floors less the one below ground. Only the first unit is touched, so the second still
    // has seven.
    QTRY_COMPARE(page.unitList().at(0).floors.size(), 6);

    // A state from the tile menu of unit 2's first room.
    const RecordId roomId = page.unitList().at(1).floors.first().rooms.first().id;
    m_pick = QStringLiteral("出售");
    before = unitLists();
    tileOf(page, roomId)->showMenu();
    waitReload(before);
    // State 5 marks a room for sale. The other tests meet 6 for a room to let, 7 for both and 0
    // for a room left as it was created.
    QTRY_COMPARE(page.unitList().at(1).floors.first().rooms.first().state, 5);

    // The room chosen stays chosen through the reloads; moving it back and
    // deleting it go through the detail panel.
    QTest::mouseClick(tileOf(page, roomId), Qt::LeftButton);
    auto *panel = page.findChild<BuildingRoomDetailPanel *>();
    // The detail is fetched from the server after the click, so the panel's menu is used only once
    // the room has loaded.
    QTRY_VERIFY(panel->hasLoadedRoom());
    QCOMPARE(panel->shownDetail().roomstate, QStringLiteral("出售"));
    before = unitLists();
    panel->menuChoice(QStringLiteral("后移"));
    waitReload(before);
    QTRY_COMPARE(roomNames(page.unitList().at(1).floors.first()), (QStringList{"602", "601", "603", "604"}));
    // The tile is asked for again after the reload and recognised by the room's id, since its
    // place in the row has just changed from first to second.
    QTRY_VERIFY(page.chosenRoomTile());
    QCOMPARE(page.chosenRoomTile()->room.id, roomId);
    const int deletes = alerts.shown.size();
    panel->menuChoice(QStringLiteral("删除"));
    // The panel closes as soon as deletion is asked for, before the confirmation is answered.
    QVERIFY(panel->isHidden());
    AlertWidget *sure = boxUp(alerts, deletes, [](AlertWidget *b) { return plainText(b).startsWith(QStringLiteral("您确定")); });
    QVERIFY(sure);
    QCOMPARE(plainText(sure), QStringLiteral("您确定要删除该户<601>吗?"));
    before = unitLists();
    emit sure->sureClick();
    waitReload(before);
    QTRY_COMPARE(roomNames(page.unitList().at(1).floors.first()), (QStringList{"602", "603", "604"}));
    QVERIFY(!page.chosenRoomTile());

    // The same after a reload of another page and after a restart.
    const QList<Model::UnitModel> shownUnits = page.unitList();
    // Turns units into lines of text, so that two lists can be compared and a mismatch can be
    // read. At this point floor 6 of unit 2 gives "2/6/602:0,603:0,604:0". Order, names and states
    // count; ids are left out.
    auto describe = [](const QList<Model::UnitModel> &list) {
        QStringList lines;
        for (const Model::UnitModel &unit : list) {
            for (const Model::FloorModel &floor : unit.floors) {
                QStringList rooms;
                for (const Model::RoomModel &room : floor.rooms)
                    rooms << QStringLiteral("%1:%2").arg(room.name).arg(room.state);
                lines << unit.name + QLatin1Char('/') + floor.name + QLatin1Char('/') + rooms.join(QLatin1Char(','));
            }
        }
        return lines;
    };
    QCOMPARE(describe(unitsOf(m_estate, m_empty)), describe(shownUnits));
    // Server, accounts and company are all released before the file is opened again, so what is
    // read afterwards can only come from the database and not from memory.
    m_server.reset();
    m_accounts.reset();
    m_company.reset();
    m_company = DemoCompany::open(m_path);
    QVERIFY(m_company);
    startServer();
    QCOMPARE(describe(unitsOf(m_estate, m_empty)), describe(shownUnits));
}

void TestBuildingTable::batchChangeSendsTickedRooms()
{
    ScriptedAlerts alerts;
    // Adds two units of two floors above ground with two rooms each, and none below. Posting
    // directly keeps this test independent of the form for adding units.
    const SessionOutcome added = call(QStringLiteral("jinggeng/addunitInfo"),
                                      FormBody()
                                          .add(QStringLiteral("nhdongid"), m_empty)
                                          .add(QStringLiteral("nhid"), m_estate)
                                          .add(QStringLiteral("roomstartnum"), 1)
                                          .add(QStringLiteral("shanghu"), 2)
                                          .add(QStringLiteral("shanglouceng"), 2)
                                          .add(QStringLiteral("unitend"), 2)
                                          .add(QStringLiteral("unitstart"), 1)
                                          .add(QStringLiteral("xiahu"), 0)
                                          .add(QStringLiteral("xialouceng"), 0));
    QVERIFY2(added.success, qPrintable(added.message));
    CommunityJingGengWidget page;
    int before = unitLists();
    page.setBuilding(RecordId::stored(m_estate), m_empty);
    waitReload(before);
    QTRY_COMPARE(page.unitList().size(), 2);

    // Nothing ticked: refused.
    part<QRadioButton>(&page, "radioButton_moreChoose")->click();
    QVERIFY(page.isMoreChoose());
    part<QPushButton>(&page, "pushButton_modifyStatusOrHuType")->click();
    AlertWidget *warning = alerts.waitForBox(0);
    QVERIFY(warning);
    QCOMPARE(plainText(warning), QStringLiteral("请至少选择一个房间再进行修改！"));
    // The refusal comes before the editor is created, not after its submission.
    QVERIFY(!page.findChild<JingGenPiLiangModifyRoomWidget *>());

    // Unit 2's last room first, then unit 1's second and first.
    const Model::UnitModel one = page.unitList().at(0);
    // Both units are held by value, so their ids and rooms can still be used after the reload
    // replaces the page's list.
    const Model::UnitModel two = page.unitList().at(1);
    // Ticked against the order on screen, so that a list sent in the order of ticking would differ
    // from the expected one.
    tileOf(page, two.floors.last().rooms.last().id)->checkBox()->click();
    tileOf(page, one.floors.first().rooms.at(1).id)->checkBox()->click();
    tileOf(page, one.floors.first().rooms.at(0).id)->checkBox()->click();
    part<QPushButton>(&page, "pushButton_modifyStatusOrHuType")->click();
    auto *editor = page.findChild<JingGenPiLiangModifyRoomWidget *>();
    QVERIFY(editor);
    part<QComboBox>(editor, "comboBox_status")->setCurrentText(QStringLiteral("出租"));
    before = unitLists();
    part<QPushButton>(editor, "submitButton")->click();
    waitReload(before);
    // Rooms are grouped by unit and follow the table's order. If unit 4 had rooms 11 and 12 ticked
    // and unit 5 room 18, the text would be
    // [{"rooms":[11,12],"unitid":4},{"rooms":[18],"unitid":5}]. It is compared as a string, so the
    // order of the keys counts too.
    const QString expected = QStringLiteral("[{\"rooms\":[%1,%2],\"unitid\":%3},{\"rooms\":[%4],\"unitid\":%5}]")
                                 .arg(one.floors.first().rooms.at(0).id.toString())
                                 .arg(one.floors.first().rooms.at(1).id.toString())
                                 .arg(one.id.toString())
                                 .arg(two.floors.last().rooms.last().id.toString())
                                 .arg(two.id.toString());
    QCOMPARE(m_server->requestsTo(QStringLiteral("jinggeng/pmodifyroomInfo")).first().field(QStringLiteral("sbody")), expected);
    QTRY_COMPARE(page.unitList().at(1).floors.last().rooms.last().state, 6);
    QCOMPARE(page.unitList().at(0).floors.first().rooms.at(0).state, 6);
    // A room of the same unit that was not ticked keeps state 0, so the change reached the listed
    // rooms and not the whole unit.
    QCOMPARE(page.unitList().at(0).floors.last().rooms.at(0).state, 0);
    // A successful change also ends the choosing of several rooms, in the page's state and in its
    // radio button.
    QVERIFY(!page.isMoreChoose());
    QVERIFY(!part<QRadioButton>(&page, "radioButton_moreChoose")->isChecked());
}

void TestBuildingTable::roomWithListingCannotBeDeleted()
{
    ScriptedAlerts alerts;
    Model::RoomModel listed;
    RecordId unitId;
    for (const Model::UnitModel &unit : unitsOf(m_estate, RecordId::stored(m_refined))) {
        for (const Model::FloorModel &floor : unit.floors) {
            for (const Model::RoomModel &room : floor.rooms) {
                // The loops run on to the end, but once listed holds a valid id this condition
                // fails, so the first room with a sale or rental listing is kept.
                if (!listed.id.isValid() && (room.saleid.isValid() || room.rentid.isValid())) {
                    listed = room;
                    unitId = unit.id;
                }
            }
        }
    }
    QVERIFY2(listed.id.isValid(), "the demo ties rooms to its listings");
    // The room's state tells its listing's kind, and the listing is the store's.
    QCOMPARE(listed.state, listed.saleid.isValid() && listed.rentid.isValid() ? 7 : (listed.saleid.isValid() ? 5 : 6));
    // A room may have both listings; the sale is looked up then. The listing must lead back to the
    // same building and room number, which checks the tie from both ends.
    const QVariantMap listing = m_company->listing(int((listed.saleid.isValid() ? listed.saleid : listed.rentid).value()));
    QCOMPARE(listing.value("dongid").toInt(), m_refined);
    QCOMPARE(listing.value("roomNo").toString(), listed.name);

    CommunityJingGengWidget page;
    int before = unitLists();
    page.setBuilding(RecordId::stored(m_estate), RecordId::stored(m_refined));
    waitReload(before);
    QTRY_VERIFY(tileOf(page, listed.id));
    QTest::mouseClick(tileOf(page, listed.id), Qt::LeftButton);
    auto *panel = page.findChild<BuildingRoomDetailPanel *>();
    QTRY_VERIFY(panel->hasLoadedRoom());
    QCOMPARE(part<QLabel>(panel, "label_sale_house")->text(), listed.saleid.isValid() ? listed.saleid.toString() : QStringLiteral("无"));
    // The room's listings are shown; a house type's price is not.
    QVERIFY(!part<QWidget>(panel, "widget_9")->isHidden());
    QVERIFY(part<QWidget>(panel, "widget_8")->isHidden());
    // The panel reports a choice to its page through this signal. A count of zero shows that the
    // panel turned the deletion down itself and passed nothing on.
    QSignalSpy chosen(panel, &BuildingRoomDetailPanel::btnClick);
    panel->menuChoice(QStringLiteral("删除"));
    AlertWidget *warning = alerts.waitForBox(0);
    QVERIFY(warning);
    QCOMPARE(plainText(warning), QStringLiteral("该房屋内匹配有房源本房源，如需删除请先前往房源表删除对应的房源！"));
    QCOMPARE(chosen.size(), 0);
    // Unlike the deletion of a room without a listing, which closes the panel at once, the refusal
    // leaves it open.
    QVERIFY(!panel->isHidden());
    // The stand-in refuses it too.
    const SessionOutcome refused = call(QStringLiteral("jinggeng/roomdelete"),
                                        FormBody().add(QStringLiteral("roomid"), listed.id).add(QStringLiteral("unitid"), unitId));
    QVERIFY(!refused.success);
    // The same code answers a deletion that would take a listed room and a change by an agent
    // without the right.
    QCOMPARE(refused.code, 405);
}

void TestBuildingTable::listedRoomOutlivesEveryDeletion_data()
{
    QTest::addColumn<QString>("path");   // the deletion asked of the stand-in
    // The rows differ only in the path. The test sends the ids of room, floor and unit each time,
    // so one body serves all three.
    QTest::newRow("room") << QStringLiteral("jinggeng/roomdelete");
    QTest::newRow("its floor") << QStringLiteral("jinggeng/loucengdelete");
    QTest::newRow("its unit") << QStringLiteral("jinggeng/unitdelete");
}

// A room that a listing stands for is never deleted, whether alone, with its
// floor or with its whole unit: the listing would point at a room that is gone.
void TestBuildingTable::listedRoomOutlivesEveryDeletion()
{
    QFETCH(QString, path);
    Model::RoomModel listed;
    RecordId unitId;
    RecordId floorId;
    for (const Model::UnitModel &unit : unitsOf(m_estate, RecordId::stored(m_refined))) {
        for (const Model::FloorModel &floor : unit.floors) {
            for (const Model::RoomModel &room : floor.rooms) {
                if (!listed.id.isValid() && (room.saleid.isValid() || room.rentid.isValid())) {
                    listed = room;
                    unitId = unit.id;
                    floorId = floor.id;
                }
            }
        }
    }
    QVERIFY2(listed.id.isValid(), "the demo ties rooms to its listings");
    const SessionOutcome refused = call(path, FormBody()
                                                  .add(QStringLiteral("loucengid"), floorId)
                                                  .add(QStringLiteral("roomid"), listed.id)
                                                  .add(QStringLiteral("unitid"), unitId));
    QVERIFY(!refused.success);
    QCOMPARE(refused.code, 405);
    // A refusal alone would not prove that nothing was removed, so the units are read again and
    // the room is looked for by its id.
    bool still = false;
    for (const Model::UnitModel &unit : unitsOf(m_estate, RecordId::stored(m_refined))) {
        for (const Model::FloorModel &floor : unit.floors) {
            for (const Model::RoomModel &room : floor.rooms)
                still = still || room.id == listed.id;
        }
    }
    QVERIFY(still);
}

void TestBuildingTable::withoutEditRight()
{
    // An agent without the item of editing estate archives.
    isManager = false;
    // The right is withdrawn before the page is built. The session is still that of the demo
    // account signed in by init, so the unit list loads as usual and only the page's controls
    // differ.
    CommunityJingGengWidget page;
    int before = unitLists();
    page.setBuilding(RecordId::stored(m_estate), RecordId::stored(m_refined));
    waitReload(before);
    QTRY_VERIFY(!page.unitViewList().isEmpty());
    // isHidden tells whether a widget itself was hidden, so it gives an answer here although the
    // page is never shown.
    QVERIFY(part<QWidget>(&page, "widget_operate")->isHidden());
    QVERIFY(!part<QWidget>(&page, "widget_7")->isHidden());
    BuildingUnitView *view = page.unitViewList().first();
    QVERIFY(view->addFloorsButton()->isHidden());
    QVERIFY(view->menuTexts().isEmpty());
    const auto rows = view->findChildren<BuildingFloorView *>();
    QVERIFY(!rows.isEmpty());
    QVERIFY(rows.first()->moreLabel()->isHidden());
    const auto tiles = view->findChildren<BuildingRoomView *>();
    QVERIFY(tiles.first()->menuEntries().isEmpty());
    QVERIFY(part<QLabel>(page.findChild<BuildingRoomDetailPanel *>(), "label_caoZuo")->isHidden());

    // The stand-in refuses the same agent's changes.
    QVERIFY(signInAt(m_server->rootUrl(), m_company->invitedAccount().phone, QStringLiteral("demo1234")));
    // The invited account joins the company first, so that the refusal below concerns a member's
    // missing right and not an outsider.
    const SessionOutcome joined = call(QStringLiteral("workcenter/joincompany"),
                                       FormBody().add(QStringLiteral("companyid"), m_company->companyId()));
    QVERIFY2(joined.success, qPrintable(joined.message));
    const SessionOutcome state = call(QStringLiteral("jinggeng/roommodify"),
                                      FormBody()
                                          .add(QStringLiteral("roomid"), tiles.first()->room.id)
                                          .add(QStringLiteral("state"), 2)
                                          .add(QStringLiteral("unitid"), view->getUnitId()));
    QVERIFY(!state.success);
    QCOMPARE(state.code, 405);
    // Reading stays allowed for the same agent; only the change is refused.
    QVERIFY(call(QStringLiteral("jinggeng/unitInfo"),
                 FormBody().add(QStringLiteral("nhdongid"), m_refined).add(QStringLiteral("nhid"), m_estate))
                .success);
}

void TestBuildingTable::failedDetailShowsNoStaleRoom()
{
    CommunityJingGengWidget page;
    int before = unitLists();
    page.setBuilding(RecordId::stored(m_estate), RecordId::stored(m_refined));
    waitReload(before);
    QTRY_VERIFY(!page.unitViewList().isEmpty());
    const auto tiles = page.unitViewList().first()->findChildren<BuildingRoomView *>();
    BuildingRoomView *withListing = nullptr;
    BuildingRoomView *other = nullptr;
    for (BuildingRoomView *tile : tiles) {
        // Takes the first tile with a sale listing and the first with no listing at all. A tile
        // with only a rental fits neither and is passed over, since the panel's sale label would
        // not tell it from an empty room.
        if (!withListing && tile->room.saleid.isValid())
            withListing = tile;
        else if (!other && !tile->room.saleid.isValid() && !tile->room.rentid.isValid())
            other = tile;
    }
    QVERIFY(withListing && other);
    auto *panel = page.findChild<BuildingRoomDetailPanel *>();
    QTest::mouseClick(withListing, Qt::LeftButton);
    QTRY_VERIFY(panel->hasLoadedRoom());
    QCOMPARE(panel->shownDetail().saleid, withListing->room.saleid);

    // The next room's detail fails: the first room's listing is gone from the
    // panel and its menu offers nothing.
    m_server->scriptOnce(QStringLiteral("jinggeng/roomdetail"), standin::Reply::envelope(500, QJsonValue(), QStringLiteral("x")));
    // Taken just before the click, so that the wait below ends on the answer to this very request,
    // the one scripted to fail.
    const int answered = m_server->answerCount(QStringLiteral("jinggeng/roomdetail"));
    QTest::mouseClick(other, Qt::LeftButton);
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("jinggeng/roomdetail")), answered + 1);
    // Answered is not yet read: the panel is judged once the failure was handled.
    QVERIFY(testwaits::settle(m_server.get()));
    // A failed detail must clear the panel. If the previous room stayed loaded, a menu choice
    // would act on that room while another tile is selected.
    QVERIFY(!panel->hasLoadedRoom());
    QVERIFY(!panel->shownDetail().saleid.isValid());
    QCOMPARE(part<QLabel>(panel, "label_sale_house")->text(), QStringLiteral("无"));
}

// Supplies main with an application object, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestBuildingTable)
#include "tst_buildingtable.moc"
