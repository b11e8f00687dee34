#include "TestSupport.h"
#include "../BuildingGridTestKit.h"

#include "standin/server/StandinServer.h"
#include "widgets/building/BuildingRoomDetailPanel.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>

using gridkit::part;
using standin::Reply;
using standin::StandinServer;

namespace {

// The two ways an app shows its rooms beside the grid: with the room's
// listings (the estates' building table) or with a project's house type (the
// new-house sales control).
enum class PanelKind { Listings, HouseType };

QString detailPath;   // on this test's server

BuildingGridSettingsPtr panelSettings(PanelKind kind)
{
    auto settings = std::make_shared<BuildingGridSettings>();
    settings->states = RoomStateTable(QList<RoomStateInfo>{
        {0, QString(), QStringLiteral("color: rgb(152, 176, 213);")},
        {1, QStringLiteral("出售"), QStringLiteral("color: rgb(110, 88, 148);")},
    });
    settings->mayEdit = [] { return true; };
    settings->detail.path = &detailPath;
    const bool listings = kind == PanelKind::Listings;
    settings->detail.listings = listings;
    settings->detail.coverWhileLoading = listings;
    settings->detail.houseType = !listings;
    settings->detail.warnOnFailure = !listings;
    return settings;
}

QString text(const BuildingRoomDetailPanel &panel, const char *name)
{
    return part<QLabel>(&panel, name)->text();
}

// Both ways of counting rooms, and a price, in one plan: each app picks its own.
const QJsonObject kFloorPlan{{"id", 4},
                             {"shi", 3},
                             {"ting", 2},
                             {"wei", 1},
                             {"jushi", "3室2厅"},
                             {"mianji", "89.5"},
                             {"ckjia", "150"},
                             {"chaoxiang", "南北"},
                             {"jiedu", "<b>采光好</b>"},
                             {"tags", QJsonArray{"南北通透"}}};

} // namespace

Q_DECLARE_METATYPE(PanelKind)

// The room detail panel beside the building grid, as each app sets it up:
// what a room shows, when the operation menu opens, what a refused delete
// and a failed load do.
class TestBuildingRoomDetailPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void roomAsEachAppShowsIt_data();
    void roomAsEachAppShowsIt();
    void roomNameWithRoomShowsWhole();
    void longRoomNameIsCutWithItsTooltip();
    void longTagsAndStateAreCutWithTheirTooltips();
    void menuDeleteAndFailedLoad_data();
    void menuDeleteAndFailedLoad();

private:
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<StandinServer> m_server;
    QString m_pick;   // the entry the grid menus choose
};

void TestBuildingRoomDetailPanel::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestBuildingRoomDetailPanel::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_server = std::make_unique<StandinServer>();
    QVERIFY(m_server->start());
    detailPath = m_server->rootUrl() + QStringLiteral("rooms/roomdetail");
    m_pick.clear();
    gridkit::pickMenuEntries(&m_pick);
}

void TestBuildingRoomDetailPanel::cleanup()
{
    gridkit::clearMenuPicker();
    m_server.reset();
    m_root.reset();
}

void TestBuildingRoomDetailPanel::roomAsEachAppShowsIt_data()
{
    QTest::addColumn<PanelKind>("kind");
    QTest::addColumn<QJsonObject>("room");
    // The figures shown below the title, in the form's order.
    QTest::addColumn<QStringList>("shown");

    const QJsonObject listed{{"roomtitle", "<b>3栋</b>601"}, {"roomstate", "出售"}, {"saleid", 15}, {"rentid", 0},
                             {"huxing", kFloorPlan}};
    QJsonObject bare = listed;
    bare.remove(QStringLiteral("huxing"));
    QTest::newRow("listings, floor plan")
        << PanelKind::Listings << listed
        << QStringList{"出售编号：15", "出租编号：无", "房屋朝向：南北", "居室：3室2厅1卫", "面积：建面89.5㎡",
                       "户型解读：<b>采光好</b>"};
    QTest::newRow("listings, no floor plan")
        << PanelKind::Listings << bare
        << QStringList{"出售编号：15", "出租编号：无", "房屋朝向：暂无", "居室：暂无", "面积：暂无", "户型解读：暂无"};
    QTest::newRow("house type") << PanelKind::HouseType << listed
                                << QStringList{"房屋朝向：南北", "居室：3室2厅", "面积：建面89.5㎡", "参考总价：150万",
                                               "户型解读：<b>采光好</b>"};
    QTest::newRow("no house type") << PanelKind::HouseType << bare << QStringList{"未选择户型"};
}

void TestBuildingRoomDetailPanel::roomAsEachAppShowsIt()
{
    QFETCH(PanelKind, kind);
    QFETCH(QJsonObject, room);
    QFETCH(QStringList, shown);

    BuildingRoomDetailPanel panel;
    panel.setSettings(panelSettings(kind));
    panel.dealDetailData(room);
    QCOMPARE(text(panel, "label_title"), QStringLiteral("<b>3栋</b>601"));
    QCOMPARE(text(panel, "label_state"), QStringLiteral("出售"));
    QCOMPARE(part<QLabel>(&panel, "label_state")->styleSheet(), QStringLiteral("color: rgb(110, 88, 148);"));
    // Server texts are never read as markup, in either app.
    for (const char *name : {"label_title", "label_state", "label_chaoxiang", "label_mianji", "label_jiedu"})
        QCOMPARE(part<QLabel>(&panel, name)->textFormat(), Qt::PlainText);
    // Each caption beside its value, as far as the panel would show them.
    const char *pairs[][2] = {{"label_5", "label_sale_house"}, {"label_9", "label_rent_house"},
                              {"label_4", "label_chaoxiang"}, {"label_7", "label_jushi"},
                              {"label_8", "label_mianji"},    {"label_10", "label_zongjia"},
                              {"label_22", "label_jiedu"},    {"label_24", nullptr}};
    QStringList seen;
    for (const auto &pair : pairs) {
        auto *caption = part<QLabel>(&panel, pair[0]);
        if (caption->isVisibleTo(&panel))
            seen << caption->text() + (pair[1] ? text(panel, pair[1]) : QString());
    }
    QCOMPARE(seen, shown);
    QCOMPARE(panel.tags().size(), room.contains(QStringLiteral("huxing")) ? 1 : 0);
    QVERIFY(part<QLabel>(&panel, "label_caoZuo")->isVisibleTo(&panel));
}

// A long room name is cut with its tooltip: "操作" stays in view and the
// panel does not scroll sideways.
// A name that fits beside "操作" shows whole, however it was shown before.
void TestBuildingRoomDetailPanel::roomNameWithRoomShowsWhole()
{
    const QString name = QStringLiteral("1号楼1单元101&<b>%1");
    BuildingRoomDetailPanel panel;
    panel.setSettings(panelSettings(PanelKind::Listings));
    panel.resize(300, 700);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.dealDetailData(QJsonObject{{"roomtitle", name}, {"roomstate", "出售"}, {"huxing", kFloorPlan}});
    auto *title = part<OmitLabel>(&panel, "label_title");
    QTRY_COMPARE(title->text(), name);
}

void TestBuildingRoomDetailPanel::longRoomNameIsCutWithItsTooltip()
{
    const QString name = QStringLiteral("翡翠湖畔国际公寓东区").repeated(8) + QStringLiteral("601");
    BuildingRoomDetailPanel panel;
    panel.setSettings(panelSettings(PanelKind::Listings));
    panel.resize(300, 700);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.dealDetailData(QJsonObject{{"roomtitle", name}, {"roomstate", "出售"}, {"huxing", kFloorPlan}});
    auto *area = part<QScrollArea>(&panel, "scrollArea");
    auto *menu = part<QLabel>(&panel, "label_caoZuo");
    auto *title = part<OmitLabel>(&panel, "label_title");
    QTRY_VERIFY(title->text() != name);
    QVERIFY(title->text().endsWith(QChar(0x2026)));
    QCOMPARE(title->fullText(), name);
    QCOMPARE(title->tipText(), name);
    QVERIFY(menu->isVisible());
    const QRect shown(menu->mapTo(area->viewport(), QPoint()), menu->size());
    QVERIFY2(area->viewport()->rect().contains(shown), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                    .arg(shown.x()).arg(shown.y())
                                                                    .arg(shown.width()).arg(shown.height())));
    QVERIFY(!area->horizontalScrollBar()->isVisible());

    // The next room's name fits: the tip is never the room's before.
    const QString next = QStringLiteral("1号楼101");
    panel.dealDetailData(QJsonObject{{"roomtitle", next}, {"roomstate", "出售"}, {"huxing", kFloorPlan}});
    QTRY_COMPARE(title->text(), next);
    QVERIFY2(title->tipText().isEmpty() || title->tipText() == next, qPrintable(title->tipText()));
}

// Three long tags and a state longer than its badge, as a server may send
// them: each is cut with "…" and whole in its tip; the panel keeps its
// width, "操作" in view.
void TestBuildingRoomDetailPanel::longTagsAndStateAreCutWithTheirTooltips()
{
    const QString mark = QStringLiteral("&<b>%1");
    const QStringList tags{QStringLiteral("南北通透") + mark, QStringLiteral("赠送面积") + mark,
                           QStringLiteral("双阳台") + mark};
    const QString state = QStringLiteral("未售") + mark;
    QJsonObject plan = kFloorPlan;
    plan.insert(QStringLiteral("tags"), QJsonArray::fromStringList(tags));
    BuildingRoomDetailPanel panel;
    panel.setSettings(panelSettings(PanelKind::HouseType));
    panel.resize(300, 700);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.dealDetailData(
        QJsonObject{{"roomtitle", QStringLiteral("1号楼1单元1001")}, {"roomstate", state}, {"huxing", plan}});
    auto *area = part<QScrollArea>(&panel, "scrollArea");
    auto *menu = part<QLabel>(&panel, "label_caoZuo");
    // Laid out, every tag and "操作" lie inside the panel's view.
    const auto inView = [&](QWidget *widget) {
        return widget->isVisible() && widget->width() > 0
               && area->viewport()->rect().contains(QRect(widget->mapTo(area->viewport(), QPoint()), widget->size()));
    };
    QTRY_VERIFY(std::all_of(panel.tags().begin(), panel.tags().end(), inView) && inView(menu)
                && !area->horizontalScrollBar()->isVisible());

    auto *badge = part<QLabel>(&panel, "label_state");
    QVERIFY2(badge->text().endsWith(QChar(0x2026)), qPrintable(badge->text()));
    QVERIFY(badge->fontMetrics().horizontalAdvance(badge->text()) <= badge->width());
    QCOMPARE(badge->toolTip(), literalToolTip(state));

    QCOMPARE(panel.tags().size(), tags.size());
    for (int i = 0; i < tags.size(); ++i) {
        auto *tag = qobject_cast<OmitLabel *>(panel.tags().at(i));
        QVERIFY(tag);
        QCOMPARE(tag->fullText().trimmed(), tags.at(i));
        if (tag->text() != tag->fullText()) {
            QVERIFY(tag->text().trimmed().endsWith(QChar(0x2026)));
            QCOMPARE(tag->tipText(), tags.at(i));
        }
    }
    QVERIFY(std::any_of(panel.tags().begin(), panel.tags().end(),
                        [](QLabel *tag) { return tag->text().contains(QChar(0x2026)); }));
}

void TestBuildingRoomDetailPanel::menuDeleteAndFailedLoad_data()
{
    QTest::addColumn<PanelKind>("kind");
    QTest::newRow("listings") << PanelKind::Listings;
    QTest::newRow("house type") << PanelKind::HouseType;
}

void TestBuildingRoomDetailPanel::menuDeleteAndFailedLoad()
{
    QFETCH(PanelKind, kind);
    const bool listings = kind == PanelKind::Listings;
    ScriptedAlerts alerts;
    BuildingRoomDetailPanel panel;
    panel.setSettings(panelSettings(kind));
    QSignalSpy chosen(&panel, &BuildingRoomDetailPanel::btnClick);

    // Before any detail: with listings the menu stays shut, nothing is known
    // of them; otherwise it offers its operations.
    m_pick = QStringLiteral("前移");
    panel.showMenu();
    QCOMPARE(chosen.size(), listings ? 0 : 1);

    // A room with a sale listing: with listings it is not deleted.
    const QJsonObject first{{"roomtitle", "601"}, {"roomstate", "出售"}, {"saleid", 15}, {"huxing", kFloorPlan}};
    m_server->scriptOnce(QStringLiteral("rooms/roomdetail"), Reply::envelope(200, first));
    panel.setRoomAndLoad(RecordId::stored(3), RecordId::stored(601));
    QCOMPARE(panel.findChild<QProgressIndicator *>() != nullptr, listings);
    QTRY_VERIFY(panel.hasLoadedRoom());
    QCOMPARE(m_server->requestsTo(QStringLiteral("rooms/roomdetail")).first().body, QByteArray("roomid=601&unitid=3"));
    QCOMPARE(text(panel, "label_title"), QStringLiteral("601"));
    chosen.clear();
    m_pick = QStringLiteral("删除");
    panel.showMenu();
    if (listings) {
        AlertWidget *box = alerts.waitForBox(0);
        QVERIFY(box);
        QCOMPARE(gridkit::plainText(box), QStringLiteral("该房屋内匹配有房源本房源，如需删除请先前往房源表删除对应的房源！"));
        QCOMPARE(chosen.size(), 0);
    } else {
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toString(), QStringLiteral("删除"));
    }
    const int boxes = alerts.shown.size();

    // The next room fails: nothing of the first room stays under the new
    // choice; with listings the failure says nothing more, otherwise the user
    // is told.
    m_server->scriptOnce(QStringLiteral("rooms/roomdetail"), Reply::envelope(500, QJsonValue(), QStringLiteral("坏了")));
    panel.setRoomAndLoad(RecordId::stored(3), RecordId::stored(602));
    QTRY_COMPARE(m_server->answerCount(QStringLiteral("rooms/roomdetail")), 2);
    if (listings) {
        QTRY_VERIFY(!panel.hasLoadedRoom());
        QCOMPARE(text(panel, "label_title"), QString());
        QCOMPARE(text(panel, "label_sale_house"), QStringLiteral("无"));
        QCOMPARE(text(panel, "label_jushi"), QStringLiteral("暂无"));
        QVERIFY(testwaits::settle(m_server.get()));
        QCOMPARE(alerts.shown.size(), boxes);
    } else {
        AlertWidget *box = alerts.waitForBox(boxes);
        QVERIFY(box);
        QCOMPARE(gridkit::plainText(box), QStringLiteral("坏了"));
        QCOMPARE(text(panel, "label_title"), QString());
        QVERIFY(!panel.shownDetail().saleid.isValid());
    }
}

QTEST_MAIN(TestBuildingRoomDetailPanel)
#include "tst_buildingroomdetailpanel.moc"
