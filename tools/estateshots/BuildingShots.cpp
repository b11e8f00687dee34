// Takes the screenshots of the estates' building table in docs/estate/: a
// demo company is served in-process, the demo manager signs in and the
// building table of the demo's first building under refined management is
// opened the way the estate archive's building map opens it. Run under an X
// server (Xvfb); each shot is the whole screen.
//
//   domora-estate-shots OUTPUT_FOLDER

#include "estate/CommunityJingGengWidget.h"
#include "estate/EstateBuildingTable.h"
#include "estate/JingGenPiLiangModifyRoomWidget.h"
#include "estate/JingGengAddRoomWidget.h"
#include "estate/JingGengAddUnitWidget.h"
#include "estate/JingGengChooseHouseToAddWidget.h"

#include "apphost/AppFlags.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/HttpRequestObject.h"
#include "core/NetRequestObjecet.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/listing/ListingOpeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace buildingshots {

// Pauses in a nested event loop, so repaints, timers and network replies go on meanwhile. A plain
// sleep would freeze the very pages that are to be photographed.
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Turns the asynchronous request into a call that waits for its answer. The result stays a JSON
// null when loadSuccess is not emitted, and toArray() on that gives an empty list.
QJsonValue post(const QString &url, const QByteArray &body)
{
    NetRequestObjecet request;
    request.disableAlerts();
    QJsonValue result;
    QEventLoop loop;
    // The lambda writes into a local variable by reference. That holds because the function does
    // not leave before the loop ends on loadFinish, and the connection is made before the request
    // starts.
    QObject::connect(&request, &NetRequestObjecet::loadSuccess, [&result](const QJsonValue &data) { result = data; });
    QObject::connect(&request, &NetRequestObjecet::loadFinish, &loop, &QEventLoop::quit);
    request.download(url, body);
    loop.exec();
    return result;
}

void shoot(const QString &folder, const QString &name)
{
    // The pause gives windows just opened or changed time to paint. Window 0 means the whole
    // screen, so pop-ups that are windows of their own are in the picture too.
    wait(600);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name);
}

} // namespace buildingshots

using namespace buildingshots;

// Returns 2 when the demo company cannot be created, 3 when the local server does not start and 0
// at the end. The shots share one page and build on each other, so each step closes its pop-ups
// before the next one opens.
int buildingShots(const QString &shotFolder)
{
    const QString folder = QDir(shotFolder).absolutePath();
    QDir().mkpath(folder);

    QString error;
    auto company = standin::DemoCompany::create(QStringLiteral(":memory:"), standin::DemoOptions(), &error);
    if (!company)
        return 2;
    standin::DemoAccounts accounts(*company);
    standin::StandinServer server;
    company->install(server);
    accounts.install(server);
    if (!server.start())
        return 3;
    // The root address is known once the server runs, and the request paths used below are derived
    // from it, so this comes after start() and before the first post().
    initApiPaths(server.rootUrl());
    {
        // The loop is left on loadSuccess, so the code after this block runs with the manager
        // signed in. The block also ends the life of the request and its loop.
        HttpRequestObject signIn;
        QEventLoop loop;
        QObject::connect(&signIn, &HttpRequestObject::loadSuccess, &loop, &QEventLoop::quit);
        signIn.post(server.rootUrl() + QStringLiteral("userinfo/signin"),
                    FormBody().add(QStringLiteral("phone"), company->demoAccount().phone).add(QStringLiteral("password"), QStringLiteral("demo1234")));
        loop.exec();
    }
    isManager = true;
    // The openers are registered before openBuildingTable() and openRoomChooser() are called
    // further down.
    installBuildingTableOpeners();

    // The demo's refined buildings: the estate of the busiest one.
    QMap<QPair<int, int>, int> counts;
    // Counts listings per pair of estate and building. Rows with another housestatus than 1, or
    // without a positive dongid, are left out.
    for (int id : company->listingIds()) {
        const QVariantMap row = company->listing(id);
        if (row.value("housestatus").toInt() == 1 && row.value("dongid").toInt() > 0)
            ++counts[qMakePair(row.value("mycommunityid").toInt(), row.value("dongid").toInt())];
    }
    int best = 0;
    QPair<int, int> refined;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // The highest count wins, and on a tie the lower building id. With 5 listings for (3, 8)
        // and 5 for (4, 2), the pair (4, 2) is taken because 2 is below 8. Counts start at 1, so
        // the first entry beats the initial 0, and an empty map leaves the pair at (0, 0).
        if (it.value() > best || (it.value() == best && it.key().second < refined.second)) {
            best = it.value();
            refined = it.key();
        }
    }
    const QJsonArray buildings =
        post(api::jinggeng_getloudongInfo, FormBody().add(QStringLiteral("comid"), refined.first)).toArray();
    QList<QVariantMap> entries;
    for (const QJsonValue &value : buildings) {
        const QJsonObject building = value.toObject();
        // A building's title is its name and unit joined without a space, and its id is what the
        // table is opened with.
        entries << QVariantMap{{"id", building.value("id").toInt()},
                               {"title", building.value("name").toString() + building.value("unit").toString()}};
    }

    QWidget map;
    map.setWindowTitle(QStringLiteral("Domora"));
    map.resize(1280, 900);
    map.setStyleSheet(QStringLiteral("background-color: rgb(244, 245, 246);"));
    map.show();
    CommunityJingGengWidget *page = openBuildingTable(&map, RecordId::stored(refined.first), RecordId::stored(refined.second), entries);
    wait(1500);
    // A room with a floor plan and a listing shows the detail panel.
    BuildingRoomView *chosen = nullptr;
    for (BuildingUnitView *view : page->unitViewList()) {
        for (BuildingRoomView *tile : view->findChildren<BuildingRoomView *>()) {
            // The test on chosen keeps the first match in the order of the units. The loops run
            // on, but later tiles no longer replace it.
            if (!chosen && tile->room.huxingid.isValid() && (tile->room.saleid.isValid() || tile->room.rentid.isValid()))
                chosen = tile;
        }
    }
    if (chosen) {
        // Emitting the tile's own signal has the effect of a click for whoever is connected to it,
        // without needing a mouse position on the screen.
        emit chosen->clickItem(chosen);
    }
    shoot(folder, QStringLiteral("building-table.png"));

    page->findChild<QRadioButton *>(QStringLiteral("radioButton_moreChoose"))->click();
    wait(300);
    const auto tiles = page->unitViewList().first()->findChildren<BuildingRoomView *>();
    // At most six tiles of the first unit are ticked, fewer when the unit is smaller.
    for (int i = 0; i < tiles.size() && i < 6; ++i)
        tiles.at(i)->setChecked(true, BuildingRoomView::SendSelf);
    shoot(folder, QStringLiteral("building-table-multi-choose.png"));
    page->findChild<QPushButton *>(QStringLiteral("pushButton_modifyStatusOrHuType"))->click();
    wait(500);
    // Without the batch form this step is skipped and the screen is still photographed.
    // setCurrentText() picks the entry with the same text, so it has to match one in the list.
    if (auto *batch = page->findChild<JingGenPiLiangModifyRoomWidget *>())
        batch->findChild<QComboBox *>(QStringLiteral("comboBox_status"))->setCurrentText(QStringLiteral("出售"));
    shoot(folder, QStringLiteral("batch-change.png"));
    for (CommonAddWidget *popup : page->findChildren<CommonAddWidget *>())
        popup->closeWidget();
    page->findChild<QRadioButton *>(QStringLiteral("radioButton_moreChoose"))->click();
    wait(300);

    page->findChild<QPushButton *>(QStringLiteral("pushButton_addMoreUnit"))->click();
    wait(300);
    if (auto *adder = page->findChild<JingGengAddUnitWidget *>()) {
        adder->findChild<QLineEdit *>(QStringLiteral("lineEdit_unit_piLiang_start"))->setText(QStringLiteral("1"));
        adder->findChild<QLineEdit *>(QStringLiteral("lineEdit_unit_piLiang_end"))->setText(QStringLiteral("2"));
        adder->findChild<QLineEdit *>(QStringLiteral("lineEdit_above_ground_count"))->setText(QStringLiteral("6"));
        adder->findChild<QLineEdit *>(QStringLiteral("lineEdit_above_ground_room_count"))->setText(QStringLiteral("4"));
        adder->findChild<QLineEdit *>(QStringLiteral("lineEdit_underground_count"))->setText(QStringLiteral("1"));
        adder->findChild<QLineEdit *>(QStringLiteral("lineEdit_underground_room_count"))->setText(QStringLiteral("4"));
    }
    shoot(folder, QStringLiteral("add-units.png"));
    for (CommonAddWidget *popup : page->findChildren<CommonAddWidget *>()) {
        // Just the pop-up that holds the unit form is closed here, unlike the sweep over the
        // page's pop-ups after the batch change.
        if (popup->findChild<JingGengAddUnitWidget *>())
            popup->closeWidget();
    }
    wait(300);

    // The check guards first() below, which must not be called on an empty list. The room itself
    // comes from a fresh search, so tile pointers collected before the earlier dialogs are not
    // followed again.
    if (!tiles.isEmpty()) {
        BuildingUnitView *unit = page->unitViewList().first();
        unit->modifyRoom(page->unitViewList().first()->findChildren<BuildingRoomView *>().first()->room);
        wait(800);
        shoot(folder, QStringLiteral("room-editor.png"));
        // The search starts from the unit view, on which the room editor was opened.
        for (CommonAddWidget *popup : unit->findChildren<CommonAddWidget *>())
            popup->closeWidget();
    }
    wait(300);

    // The room chooser as a sale listing form opens it.
    QWidget form;
    // An empty window takes the place of the listing form and serves as the parent of the room
    // chooser.
    form.resize(900, 760);
    form.show();
    openRoomChooser(&form, page->unitViewList().first()->getUnitId(), RecordId(), true, {});
    wait(1200);
    shoot(folder, QStringLiteral("room-chooser.png"));
    return 0;
}
