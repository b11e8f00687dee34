#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"
#include "KeyboardKit.h"

#include "appcenter/APPCenterStackWidget.h"
#include "appcenter/APPListWidget.h"
#include "appcenter/AppCenterSetStackWidget.h"
#include "appcenter/AppListCenterSetWidget.h"
#include "appcenter/AppListItemView.h"
#include "appcenter/AppList_Model.h"
#include "appcenter/PurchaseDetailSonDetailListWidget.h"
#include "appcenter/PurchaseDetailSonDetailListView.h"
#include "appcenter/PurchaseHistoryListView.h"
#include "appcenter/PurchaseHistoryWidget.h"
#include "appcenter/PurchasedAppListView.h"
#include "appcenter/PurchasedAppListWidget.h"
#include "appcenter/SoftWareTitleWidget.h"
#include "core/ConfigStore.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/lists/SortWidget.h"
#include "widgets/pickers/ItemSelectView.h"
#include "widgets/kit/StayTunedWidget.h"
#include "widgets/popups/Tip.h"
#include "widgets/rights/AppSettingsStack.h"
#include "widgets/rights/CustomTreeWidget.h"
#include "widgets/rights/JobRightsEditor.h"
#include "widgets/rights/PermissionFinancialWidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCheckBox>
#include <QLabel>
#include <QNetworkProxy>
#include <QSqlQuery>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Collects what a row tells the user. isVisibleTo asks whether a label would show if the row did,
// so it also works on pages that are never shown. An OmitLabel may display a shortened text, so
// its full text is taken. The texts keep the order findChildren gives, on which
// purchasedRangesAndFilter relies for its first four columns.
QStringList labelTexts(QWidget *row)
{
    QStringList texts;
    for (QLabel *label : row->findChildren<QLabel *>()) {
        auto *omit = qobject_cast<OmitLabel *>(label);
        if (label->isVisibleTo(row))
            texts << (omit ? omit->fullText() : label->text());
    }
    return texts;
}

// The row must exist, so callers check the number of rows first.
QStringList rowTexts(ScrollListWidget *list, int row)
{
    return labelTexts(list->items().at(row));
}

QString titleOf(QWidget *page)
{
    return page->findChild<QLabel *>(QStringLiteral("label_title"))->text();
}

// Text that is no JSON array gives an empty list, and an element without an id counts as 0, so a
// broken save shows up as a wrong list in the comparison.
QList<int> idsOf(const QString &appitem)
{
    QList<int> ids;
    for (const QJsonValue &v : QJsonDocument::fromJson(appitem.toUtf8()).array())
        ids << v.toObject().value(QStringLiteral("id")).toInt();
    return ids;
}

} // namespace

// The app centre against the stand-in: the grid, the purchased services and
// their items, the payment records, the quick bar and job app settings, the
// page stack, and what the stand-in lets whom do.
class TestAppCenter : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order declared here, whatever order their bodies have below.
    // That order carries meaning: gridGroupsAndKeepsTilesOnWrongReply expects no earlier request
    // for the grid, quickBarSavesChosenFirst no earlier save, and secondAccountRefused has to stay
    // last.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void appRecords_data();
    void appRecords();
    void gridGroupsAndKeepsTilesOnWrongReply();
    void longListsAreCutWithANotice();
    void tileDragText();
    void purchasedRangesAndFilter();
    void purchasedKeepsRowsOnFailedReload();
    void purchasedRowKeepsItsColumns();
    void purchaseItems();
    void manyPurchaseItemsAreCutWithANotice();
    void historyPages();
    void historyColumnsLineUpAndPagingStaysRight_data();
    void historyColumnsLineUpAndPagingStaysRight();
    void quickBarSavesChosenFirst();
    void quickBarOfWrongShapeNotSaved_data();
    void quickBarOfWrongShapeNotSaved();
    void jobAppsSaveOnlyTheShownJob();
    void settingsShapeTheLeftBar();
    void stackPages();
    void purchaseTabNeedsTheRight();
    void brandingStoresWhatTheServerAccepted();
    void brandingNameRefusedHasTheKeyboard();
    void financeRightsPage();
    void financeSettingsSaveTheShownJob();
    void standinChecks_data();
    void standinChecks();
    void secondAccountRefused();

private:
    // Exists from initTestCase to cleanupTestCase; server() dereferences it without a test and may
    // be called only between the two.
    std::unique_ptr<DemoServed> m_served;
    standin::StandinServer &server() { return m_served->server(); }
};

// A failed check in here makes Qt Test run none of the test functions, so they may all take the
// server and the opened stores for granted.
void TestAppCenter::initTestCase()
{
    // Requests to the local server must go straight to it, even on a machine that has a proxy set
    // up.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    m_served = std::make_unique<DemoServed>();
    QString error;
    QVERIFY2(m_served->start({7, 40, 2, 4}, &error), qPrintable(error));
    // The paths are built from the root of the server that has just started, and this comes before
    // the stores are opened for the signed-in user.
    initApiPaths(m_served->server().rootUrl());
    // Areas, jobs, the user and his rights.
    QVERIFY(m_served->openStoresOfManager({1, 2, 4, 5}));
}

// The stores were opened through m_served, so both connections are closed while it still exists.
void TestAppCenter::cleanupTestCase()
{
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_served.reset();
}

// Runs after each test function and each data row, also after a failed one. A failed QVERIFY
// returns from the test at once, so a script cleared only at a test's end would leak into the next
// test.
void TestAppCenter::cleanup()
{
    server().clearScripts();
}

void TestAppCenter::appRecords_data()
{
    // Each row holds one JSON element, which appRecords wraps in brackets to make a list. Where
    // the group is -1 nothing is shown, so the id in that row is a filler and is not compared.
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("group");   // 0 software, 1 services, -1 not shown
    QTest::addColumn<int>("id");
    QTest::newRow("software") << R"({"id":7,"type":0,"name":"a","show":true})" << 0 << 7;
    QTest::newRow("service") << R"({"id":8,"type":1,"name":"b","show":true})" << 1 << 8;
    QTest::newRow("show false") << R"({"id":9,"type":0,"show":false})" << -1 << 0;
    QTest::newRow("no show") << R"({"id":9,"type":0})" << -1 << 0;
    // A flag shows as true does when it comes as 1 or "1"; 2 is no flag.
    QTest::newRow("show as 1") << R"({"id":9,"type":0,"show":1})" << 0 << 9;
    QTest::newRow("show as \"1\"") << R"({"id":9,"type":0,"show":"1"})" << 0 << 9;
    QTest::newRow("show as 0") << R"({"id":9,"type":0,"show":0})" << -1 << 0;
    QTest::newRow("show as 2") << R"({"id":9,"type":0,"show":2})" << -1 << 0;
    // An unknown type and a missing one differ: type 2 drops the record, while a record without a
    // type, in the next row, counts as software.
    QTest::newRow("unknown group") << R"({"id":9,"type":2,"show":true})" << -1 << 0;
    QTest::newRow("no type") << R"({"id":5,"show":true})" << 0 << 5;
    // Numbers spelt as text are read as numbers: the service keeps its group.
    QTest::newRow("id as text") << R"({"id":"5","type":1,"show":true})" << 1 << 5;
    QTest::newRow("type as text") << R"({"id":6,"type":"1","show":true})" << 1 << 6;
    QTest::newRow("no object") << R"(12)" << -1 << 0;
}

void TestAppCenter::appRecords()
{
    QFETCH(QString, element);
    QFETCH(int, group);
    QFETCH(int, id);
    const QJsonArray list = QJsonDocument::fromJson("[" + element.toUtf8() + "]").array();
    AppList_Model model(list);
    // Both lists are measured, so a record that lands in the wrong group, or in both, fails. The
    // first() below is reached only when its list has been found to hold one record.
    QCOMPARE(model.softwareApps.size(), group == 0 ? 1 : 0);
    QCOMPARE(model.serviceApps.size(), group == 1 ? 1 : 0);
    if (group >= 0)
        QCOMPARE((group == 0 ? model.softwareApps : model.serviceApps).first().id, id);
}

void TestAppCenter::gridGroupsAndKeepsTilesOnWrongReply()
{
    APPListWidget grid;
    grid.resize(1000, 800);
    // The first request leaves after the page is made, not in its constructor.
    QCOMPARE(server().requestsTo("softpack/pcappposts").size(), 0);
    QTRY_VERIFY(grid.isLoaded());
    QCOMPARE(grid.upperTiles().size(), 15);
    QCOMPARE(grid.lowerTiles().size(), 6);
    QCOMPARE(grid.upperTiles().first()->data().name, QStringLiteral("房源本"));
    // Three to a row: the fourth tile opens the second row.
    auto *layout = grid.findChild<QGridLayout *>(QStringLiteral("gridLayout_app_up"));
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    // Positions count from zero: with three to a row, index 3 is row 3 / 3 = 1 and column 3 % 3 =
    // 0. The spans are fetched only because the call demands them.
    layout->getItemPosition(layout->indexOf(grid.upperTiles().at(3)), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(row, 1);
    QCOMPARE(column, 0);

    // An object in place of the list keeps every tile and says so.
    server().script(QStringLiteral("softpack/pcappposts"), standin::Reply::envelope(200, QJsonObject{{"a", 1}}));
    // The tile pointers are kept, not just their number: the comparison below then also fails if
    // the page threw its tiles away and built equal ones.
    const QList<AppListItemView *> before = grid.upperTiles();
    grid.refreshData();
    // The log still holds the first load, hence 2. The count only proves that the request arrived;
    // the settling after it gives the page the chance to act on the reply before the tiles are
    // compared.
    QTRY_COMPARE(server().requestsTo("softpack/pcappposts").size(), 2);
    QVERIFY(testwaits::settle(&server()));
    QCOMPARE(grid.upperTiles(), before);
    QCOMPARE(grid.lowerTiles().size(), 6);
}

// A grid or a purchased list longer than the page shows is cut, and the
// page says how many were left out; it is not refused whole.
void TestAppCenter::longListsAreCutWithANotice()
{
    // Gathers the notices a page has up. isHidden is asked rather than isVisible because these
    // pages are never shown, and a child widget of an unshown page is not visible even when nobody
    // has hidden it.
    auto told = [](QWidget *page) {
        QStringList texts;
        for (Tip *tip : page->findChildren<Tip *>()) {
            if (!tip->isHidden())
                texts << tip->text();
        }
        return texts;
    };
    const auto unscript = qScopeGuard([this] { server().clearScripts(); });
    // 502 software records against 500 tiles leave 502 - 500 = 2 for the notice, and the last tile
    // is number 499, so the tail is what gets cut. The single service stands 503rd in the reply
    // and is still shown: the limit applies to each group, not to the reply as a whole.
    QJsonArray apps;
    for (int i = 0; i < 502; ++i)
        apps.append(QJsonObject{{"id", 1000 + i}, {"type", 0}, {"name", QStringLiteral("应用%1").arg(i)}, {"show", true}});
    apps.append(QJsonObject{{"id", 9}, {"type", 1}, {"name", QStringLiteral("服务")}, {"show", true}});
    server().script(QStringLiteral("softpack/pcappposts"), standin::Reply::envelope(200, apps));
    APPListWidget grid;
    grid.resize(1000, 800);
    QTRY_VERIFY(grid.isLoaded());
    QCOMPARE(grid.upperTiles().size(), 500);
    QCOMPARE(grid.lowerTiles().size(), 1);
    QCOMPARE(grid.upperTiles().last()->data().name, QStringLiteral("应用499"));
    QCOMPARE(told(&grid), QStringList{QStringLiteral("另有2条未显示")});

    // The purchased list has a higher limit than the grid: of 1001 records 1000 become rows and
    // the notice counts the one left over.
    QJsonArray bought;
    for (int i = 0; i < 1001; ++i)
        bought.append(QJsonObject{{"id", i + 1}, {"title", QStringLiteral("看房机%1").arg(i)}, {"type", 2}, {"ptype", 1},
                                  {"type_name", "硬件"}, {"endtime", "2027/01/01"}});
    server().script(QStringLiteral("softpack/comapnybuypack"), standin::Reply::envelope(200, bought));
    PurchasedAppListWidget company(1);
    company.resize(1000, 700);
    QTRY_VERIFY(company.isLoaded());
    QCOMPARE(company.findChild<ScrollListWidget *>(QStringLiteral("customListWidget"))->items().size(), 1000);
    QCOMPARE(told(&company), QStringList{QStringLiteral("另有1条未显示")});
}

void TestAppCenter::tileDragText()
{
    AppList_Model::ListData app;
    app.id = 24;
    app.name = QStringLiteral("看房机 & \"LOGO\"");
    app.picture = QStringLiteral("http://127.0.0.1/appicon/viewer.png");
    // The text is compared as a whole, so the order of the keys counts too. Quotes in the name are
    // escaped, "&" passes unchanged, and sort is 0 because the record above never sets it.
    const QString expected = QStringLiteral("{\"id\":24,\"name\":\"看房机 & \\\"LOGO\\\"\",\"picture\":"
                                            "\"http://127.0.0.1/appicon/viewer.png\",\"sort\":0}");
    QCOMPARE(AppListItemView::dragText(app), expected);

    // A press and release, or a wobble below the drag distance, is a click.
    AppListItemView tile;
    tile.resize(278, 85);
    tile.setData(app);
    QSignalSpy clicks(&tile, &AppListItemView::clickItem);
    QTest::mouseClick(&tile, Qt::LeftButton, {}, QPoint(100, 40));
    QCOMPARE(clicks.size(), 1);
    QTest::mousePress(&tile, Qt::LeftButton, {}, QPoint(100, 40));
    // The move is built by hand so that it states the left button as held; its own button is
    // NoButton because a move presses nothing. From x 100 to 101 is one pixel, too short to start
    // a drag, so the release must still count as the second click.
    QMouseEvent move(QEvent::MouseMove, QPointF(101, 40), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&tile, &move);
    QTest::mouseRelease(&tile, Qt::LeftButton, {}, QPoint(101, 40));
    QCOMPARE(clicks.size(), 2);
}

void TestAppCenter::purchasedRangesAndFilter()
{
    // The number is the purchase range: 1 lists what the company bought, 0 what the user bought
    // for himself, as the titles checked below show.
    PurchasedAppListWidget company(1);
    company.resize(1000, 700);
    QTRY_VERIFY(company.isLoaded());
    QCOMPARE(titleOf(&company), QStringLiteral("已购公司服务-全部"));
    auto *list = company.findChild<ScrollListWidget *>(QStringLiteral("customListWidget"));
    QCOMPARE(list->items().size(), 7);
    QCOMPARE(rowTexts(list, 0).mid(0, 4),
             (QStringList{"基础账号", "软件服务", "20个账号，按年付费", "2024/12/10"}));   // after the company's day, 2024-06-01
    // Renewal and change offered: both buttons, no records button.
    QWidget *first = list->items().at(0);
    // Buttons are asked with isVisibleTo because the page itself is never shown; isVisible would
    // be false for both and the check would tell nothing.
    QVERIFY(first->findChild<QPushButton *>("pushButton_continueFee")->isVisibleTo(first));
    QVERIFY(!first->findChild<QPushButton *>("pushButton_history")->isVisibleTo(first));
    // Records only: the records button; nothing offered: "无操作".
    QWidget *viewer = list->items().at(3);
    QVERIFY(viewer->findChild<QPushButton *>("pushButton_history")->isVisibleTo(viewer));
    QVERIFY(labelTexts(list->items().at(6)).contains(QStringLiteral("无操作")));

    // "增值服务": one more request, only the value-added services.
    auto *chooser = company.findChild<ItemSelectView *>(QStringLiteral("widget_type"));
    // The count is taken before the choice, so exactly one further request is required. Emitting
    // the chooser's own signal stands for the user's pick without opening its list.
    const int before = server().requestsTo("softpack/comapnybuypack").size();
    emit chooser->select(2, QStringLiteral("增值服务"));
    QTRY_COMPARE(server().requestsTo("softpack/comapnybuypack").size(), before + 1);
    QCOMPARE(titleOf(&company), QStringLiteral("已购公司服务-增值服务"));
    // The rows change only when the reply is in, from seven to four, so this has to wait, whereas
    // the title above is right as soon as the request has been seen.
    QTRY_COMPARE(list->items().size(), 4);

    PurchasedAppListWidget personal(0);
    QTRY_VERIFY(personal.isLoaded());
    QCOMPARE(titleOf(&personal), QStringLiteral("已购个人服务-全部"));
    QCOMPARE(personal.records().size(), 2);
    QCOMPARE(personal.records().first().title, QStringLiteral("个人主页"));
}

// A long title or configuration text keeps the row's columns at their
// shares (those of the list's header), cut with the whole text in a tooltip.
void TestAppCenter::purchasedRowKeepsItsColumns()
{
    PurchasedAppListView row;
    row.resize(900, 45);
    row.setTitle(QStringLiteral("房源云采集与推送（全城版）专业套餐"));
    row.setType(QStringLiteral("公司"));
    row.setConfig(QStringLiteral("全城推送，每日采集 5000 条，含 58 同城、安居客、赶集三家端口，附赠 10 个账号"));
    row.setEndTime(QStringLiteral("2027-12-31 23:59:59"));
    row.setOperations(true, true, false);
    row.show();
    // Cell positions are meaningful only after the layout has run on a shown window, so nothing is
    // measured before this.
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // The shares add up to 13. At a width of 900 a share of 2 is 900 * 2 / 13 = 138 pixels and the
    // share of 5 is 346; two pixels either way are allowed for rounding.
    const int shares[] = {2, 2, 5, 2, 2};
    const char *cells[] = {"label_title", "label_type", "label_config", "label_endTime", "stackedWidget"};
    int left = 0;
    for (int i = 0; i < 5; ++i) {
        QWidget *cell = row.findChild<QWidget *>(QLatin1String(cells[i]));
        QVERIFY2(qAbs(cell->width() - 900 * shares[i] / 13) <= 2, cells[i]);
        QVERIFY2(qAbs(cell->x() - left) <= 3, cells[i]);
        // QRect::right is x + width - 1, so adding 2 expects the next cell one pixel beyond this
        // one's edge. The tolerance of 3 in the check above covers cells that touch as well as a
        // narrow gap.
        left = cell->geometry().right() + 2;
    }
    auto *config = row.findChild<OmitLabel *>(QStringLiteral("label_config"));
    // The shown text must differ from the full one, or the row was wide enough and the tooltip
    // check proves nothing. The short type text further down must stay uncut.
    QVERIFY(config->text() != config->fullText());
    QCOMPARE(config->tipText(), config->fullText());
    QCOMPARE(row.findChild<OmitLabel *>(QStringLiteral("label_type"))->text(), QStringLiteral("公司"));

    // A delivery address of the full 200 characters stays inside its row.
    PurchaseDetailSonDetailListView item;
    item.resize(690, 75);
    // Sixteen characters repeated 13 times make 208, cut to 200. The cut applies to the address
    // alone, so with the five characters of its prefix the label receives 205.
    const QString address = QStringLiteral("配送地址：") + QStringLiteral("合肥市蜀山区长江西路与潜山路交口").repeated(13).left(200);
    item.setAddress(address);
    item.setPeople(QStringLiteral("联系人：王小明"));
    item.show();
    QVERIFY(QTest::qWaitForWindowExposed(&item));
    // A layout never goes below the minimum size hint, so a label that asked for its whole text
    // would push the row past 690 pixels.
    QVERIFY(item.minimumSizeHint().width() <= 690);
    auto *shown = item.findChild<OmitLabel *>(QStringLiteral("label_address"));
    QVERIFY(shown->geometry().right() < item.width());
    QCOMPARE(shown->tipText(), address);
}

void TestAppCenter::purchasedKeepsRowsOnFailedReload()
{
    PurchasedAppListWidget company(1);
    QTRY_VERIFY(company.isLoaded());
    auto *list = company.findChild<ScrollListWidget *>(QStringLiteral("customListWidget"));
    // Kept to compare identity after each failed reload: the same number of new rows would not do,
    // as the old ones have to stay.
    const QWidget *firstRow = list->items().first();
    // Two different failures: an HTTP error, and a reply that reports success but carries null
    // instead of a list. The second must not be taken for an empty list, which would clear the
    // page.
    for (const standin::Reply &reply : {standin::Reply::raw(500, "down"), standin::Reply::envelope(200, QJsonValue())}) {
        // Only one reply is scripted, so each pass of the loop sets its own and none is left for
        // the next.
        server().scriptOnce(QStringLiteral("softpack/comapnybuypack"), reply);
        const int before = server().requestsTo("softpack/comapnybuypack").size();
        company.refreshData();
        // Rows stay while the request runs and after it failed.
        QCOMPARE(list->items().size(), 7);
        QTRY_COMPARE(server().requestsTo("softpack/comapnybuypack").size(), before + 1);
        QVERIFY(testwaits::settle(&server()));
        QCOMPARE(list->items().size(), 7);
        QCOMPARE(list->items().first(), firstRow);
    }
}

// A purchase of more items than the page lays out shows the first 1000 and
// says how many were left out; the list is not refused whole.
void TestAppCenter::manyPurchaseItemsAreCutWithANotice()
{
    // Set up before the page so that it sees any box the page opens; the last check requires that
    // cutting the list raised none.
    ScriptedAlerts alerts;
    QJsonArray many;
    // 1003 items against 1000 rows leave 3 for the notice. The purchase id given to the page below
    // does not choose these items, since the reply is scripted.
    for (int i = 0; i < 1003; ++i)
        many.append(QJsonObject{{"title", QStringLiteral("看房机%1").arg(i)}, {"count", 1}, {"buytime", "2026-12-01"}});
    server().script(QStringLiteral("softpack/getbuyItemposts"), standin::Reply::envelope(200, many));
    const auto unscript = qScopeGuard([this] { server().clearScripts(); });
    PurchaseDetailSonDetailListWidget items(true, RecordId::of("7"));
    QTRY_VERIFY(items.isLoaded());
    QCOMPARE(items.findChildren<PurchaseDetailSonDetailListView *>().size(), 1000);
    auto *more = items.findChild<QLabel *>(QStringLiteral("label_moreItems"));
    // Checked before it is used, so that a missing notice fails the test instead of crashing it.
    QVERIFY(more);
    QCOMPARE(more->text(), QStringLiteral("另有3条未显示"));
    QVERIFY(alerts.shown.isEmpty());
}

void TestAppCenter::purchaseItems()
{
    PurchasedAppListWidget company(1);
    QTRY_VERIFY(company.isLoaded());
    // The fourth purchase, the same row whose records button purchasedRangesAndFilter checks. It
    // may be read only after the list has loaded, and its title is verified so that a change in
    // the demo data is noticed here.
    const PurchasedAppList_Model::ListData viewer = company.records().at(3);
    QCOMPARE(viewer.title, QStringLiteral("看房机"));
    for (bool companyFlag : {true, false}) {
        const int before = server().requestsTo("softpack/getbuyItemposts").size();
        PurchaseDetailSonDetailListWidget items(companyFlag, viewer.id);
        QTRY_COMPARE(server().requestsTo("softpack/getbuyItemposts").size(), before + 1);
        const standin::Request sent = server().requestsTo("softpack/getbuyItemposts").last();
        // The request counts the other way round from the purchased list: there company is range 1
        // and personal 0, here company goes out as type 0 and personal as 1. In the personal pass
        // only what was sent is checked.
        QCOMPARE(sent.field("type"), companyFlag ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(sent.field("id"), viewer.id.toString());
        if (!companyFlag)
            break;   // a company purchase is nobody's own: refused
        QTRY_VERIFY(items.isLoaded());
        auto *list = items.findChild<ScrollListWidget *>(QStringLiteral("customListWidget"));
        QCOMPARE(list->items().size(), 2);
        // The second item is the one with a contact, an address containing "&" and a count; its
        // texts are looked up by content, so their order in the row does not matter.
        const QStringList texts = rowTexts(list, 1);
        QVERIFY(texts.contains(QStringLiteral("联系人：李店长")));
        QVERIFY(texts.contains(QStringLiteral("配送地址：合肥市包河区芜湖路 & 望湖城 2 号")));
        QVERIFY(texts.contains(QStringLiteral("1台")));
    }
}

void TestAppCenter::historyPages()
{
    ScriptedAlerts alerts;
    PurchaseHistoryWidget history;
    QTRY_VERIFY(history.isLoaded());
    standin::Request sent = server().requestsTo("softpack/payrecorde").last();
    QCOMPARE(sent.field("pageindex"), QStringLiteral("1"));
    QCOMPARE(sent.field("pagesize"), QStringLiteral("15"));
    // Without a chosen kind the key must be absent altogether, not sent empty, so the raw body is
    // searched.
    QVERIFY(!sent.body.contains("ntype"));
    QCOMPARE(history.records().size(), 15);
    // Amounts come as decimal text and stay exact.
    bool exact = false;
    // total_fee is compared as text. One matching record is enough, wherever in the page it
    // stands.
    for (const auto &record : history.records())
        exact = exact || record.total_fee == QLatin1String("1234567.89");
    QVERIFY(exact);

    auto *previous = history.findChild<QPushButton *>(QStringLiteral("lastPageButton"));
    auto *next = history.findChild<QPushButton *>(QStringLiteral("nextPageButton"));
    int requests = server().requestsTo("softpack/payrecorde").size();
    // On page 1 there is nothing before: the click must bring a box and send nothing. The count
    // taken above is compared only after the server has settled, so that a late request would
    // still be noticed.
    previous->click();
    QVERIFY(alerts.waitForBox(0));
    QVERIFY(testwaits::settle(&server()));
    QCOMPARE(server().requestsTo("softpack/payrecorde").size(), requests);

    // A failed page leaves the page number where it was.
    server().scriptOnce(QStringLiteral("softpack/payrecorde"), standin::Reply::raw(500, "down"));
    next->click();
    QTRY_COMPARE(server().requestsTo("softpack/payrecorde").size(), requests + 1);
    QVERIFY(testwaits::settle(&server()));
    QCOMPARE(history.pageNumber(), 1);
    QCOMPARE(history.records().size(), 15);

    next->click();
    // The page number moves only with a successful reply, so waiting for 2 also waits for the
    // records. The demo company has 15 + 8 = 23 of them, which makes page 2 the last, and the next
    // click gets a box in place of a request.
    QTRY_COMPARE(history.pageNumber(), 2);
    QCOMPARE(history.records().size(), 8);
    requests = server().requestsTo("softpack/payrecorde").size();
    next->click();
    QVERIFY(alerts.waitForBox(1));
    QVERIFY(testwaits::settle(&server()));
    QCOMPARE(server().requestsTo("softpack/payrecorde").size(), requests);

    // A kind is a new list: its first page, whatever page was reached.
    auto *chooser = history.findChild<ItemSelectView *>(QStringLiteral("widget_type"));
    // Page 2 is shown at this point, so the pageindex of 1 below proves the return to the start.
    // The chooser's number is not the one sent: its 3 goes out as ntype 2.
    emit chooser->select(3, QStringLiteral("充值记录"));
    QTRY_COMPARE(server().requestsTo("softpack/payrecorde").size(), requests + 1);
    sent = server().requestsTo("softpack/payrecorde").last();
    QCOMPARE(sent.field("pageindex"), QStringLiteral("1"));
    QCOMPARE(sent.field("ntype"), QStringLiteral("2"));
    QCOMPARE(titleOf(&history), QStringLiteral("充值记录"));
}

void TestAppCenter::historyColumnsLineUpAndPagingStaysRight_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("form's width") << 1030;
    QTest::newRow("wide") << 1500;
}

// The header's five titles stand over the columns of the rows, the order
// number taking the widest share, and the paging buttons keep to the right.
void TestAppCenter::historyColumnsLineUpAndPagingStaysRight()
{
    QFETCH(int, width);
    PurchaseHistoryWidget history;
    history.resize(width, 718);
    history.show();
    QVERIFY(QTest::qWaitForWindowExposed(&history));
    QTRY_VERIFY(history.isLoaded());
    QTRY_VERIFY(!history.findChildren<PurchaseHistoryListView *>().isEmpty());
    auto *row = history.findChildren<PurchaseHistoryListView *>().first();
    QTRY_VERIFY(row->isVisible());
    // Header titles and row cells have different parents, and their own positions are relative to
    // those. Mapping both to the page gives rectangles that can be compared.
    const auto span = [&history](QWidget *w) {
        return QRect(w->mapTo(&history, QPoint(0, 0)), w->size());
    };
    const QStringList heads{"label_4", "label_5", "label_6", "label_7", "label_8"};
    const QStringList cells{"label_orderNum", "label_type", "label_total_fee", "label_pay_type", "label_time"};
    for (int i = 0; i < heads.size(); ++i) {
        // Title and cell are compared by their centres, so their widths may differ as long as one
        // stands over the other within 4 pixels.
        const QRect head = span(history.findChild<QLabel *>(heads.at(i)));
        const QRect cell = span(row->findChild<QLabel *>(cells.at(i)));
        QVERIFY2(qAbs(head.center().x() - cell.center().x()) <= 4, qPrintable(heads.at(i)));
    }
    const QRect order = span(history.findChild<QLabel *>("label_4"));
    const QRect kind = span(history.findChild<QLabel *>("label_5"));
    // Guards the order number's share: equal columns would line up just as well and pass the loop
    // above.
    QVERIFY(order.width() > 2 * kind.width());
    QVERIFY(history.findChild<QLabel *>("label_2")->isVisible());

    const QRect next = span(history.findChild<QPushButton *>("nextPageButton"));
    const QRect list = span(history.findChild<ScrollListWidget *>("customListWidget"));
    QVERIFY(qAbs(next.right() - list.right()) <= 2);
    QVERIFY(next.height() <= 30);
}

void TestAppCenter::quickBarSavesChosenFirst()
{
    ScriptedAlerts alerts;
    AppListCenterSetWidget page;
    SortWidget *sort = page.sortWidget();
    QTRY_VERIFY(!sort->storedItems().isEmpty());
    // Five apps to a line of 40 pixels, with the number of lines rounded up: 5 items give (5 + 4)
    // / 5 = 1 line, 6 items give 10 / 5 = 2 lines and a height of 80.
    QCOMPARE(sort->height(), 40 * ((sort->storedItems().size() + 4) / 5));

    // Nothing chosen: a warning, nothing sent.
    const QList<QVariantMap> shown = sort->storedItems();
    // A copy is changed, because the list as loaded is needed again below for its ids.
    QList<QVariantMap> none = shown;
    for (QVariantMap &item : none)
        item.insert(QStringLiteral("choose"), false);
    sort->setItems(none, 5);
    page.sureButtonClick();
    QVERIFY(alerts.waitForBox(0));
    QVERIFY(testwaits::settle(&server()));
    // Zero over the whole run so far: no test before this one saves a quick bar.
    QCOMPARE(server().requestsTo("softpack/appconfig").size(), 0);

    // A (chosen, "&" in its title), B, C (chosen): sent A, C, B, every key kept.
    QList<QVariantMap> three;
    const QList<int> ids{shown.at(0).value("id").toInt(), shown.at(1).value("id").toInt(),
                         shown.at(2).value("id").toInt()};
    three << QVariantMap{{"id", ids.at(0)}, {"title", "房源 & 客源"}, {"choose", true}, {"extra", "k=v%"}}
          << QVariantMap{{"id", ids.at(1)}, {"title", "B"}, {"choose", false}}
          << QVariantMap{{"id", ids.at(2)}, {"title", "C"}, {"choose", true}};
    sort->setItems(three, 5);
    QSignalSpy closed(&page, &AppListCenterSetWidget::closeWidget);
    QSignalSpy saved(&page, &AppListCenterSetWidget::setSuccess);
    page.sureButtonClick();
    // The second click comes before the event loop has run, so the first save is still under way
    // and the page itself has to hold the second one back.
    page.sureButtonClick();   // a double click sends once
    // Both signals are counted once saved has arrived: one save, one close and one request for two
    // clicks.
    QTRY_COMPARE(saved.size(), 1);
    QCOMPARE(closed.size(), 1);
    QCOMPARE(server().requestsTo("softpack/appconfig").size(), 1);
    const QString appitem = server().requestsTo("softpack/appconfig").last().field("appitem");
    QCOMPARE(idsOf(appitem), (QList<int>{ids.at(0), ids.at(2), ids.at(1)}));

    // What was saved comes back whole.
    AppListCenterSetWidget again;
    QTRY_COMPARE(again.sortWidget()->storedItems().size(), 3);
    const QVariantMap first = again.sortWidget()->storedItems().first();
    QCOMPARE(first.value("title").toString(), QStringLiteral("房源 & 客源"));
    QCOMPARE(first.value("extra").toString(), QStringLiteral("k=v%"));
    // In a checkbox text Qt takes a single "&" as the mark of a shortcut key and does not draw it.
    // The title therefore has to be doubled for display, while the stored title checked above
    // keeps one.
    QVERIFY(again.findChildren<QCheckBox *>().first()->text().contains(QStringLiteral("&&")));

    // The same bar sent as a list, not its text, reads the same.
    const QJsonArray asList = QJsonDocument::fromJson(appitem.toUtf8()).array();
    server().script(QStringLiteral("softpack/getappconfig"), standin::Reply::envelope(200, QJsonObject{{"appitem", asList}}));
    const auto unscript = qScopeGuard([this] { server().clearScripts(); });
    AppListCenterSetWidget listed;
    // Compares with the page that read the text form: same items, same order, same keys. The
    // button must be usable too, unlike in quickBarOfWrongShapeNotSaved.
    QTRY_COMPARE(listed.sortWidget()->storedItems(), again.sortWidget()->storedItems());
    QVERIFY(listed.findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->isEnabled());
}

void TestAppCenter::quickBarOfWrongShapeNotSaved_data()
{
    // The column holds a JSON value, so a row can give a number or a text. The two texts fail at
    // different stages: one parses but is an object and no list, the other does not parse at all.
    QTest::addColumn<QJsonValue>("appitem");
    QTest::newRow("a number") << QJsonValue(5);
    QTest::newRow("the text of a record") << QJsonValue(QStringLiteral(R"({"id":1})"));
    QTest::newRow("no JSON") << QJsonValue(QStringLiteral("房源本"));
}

// Items read as none were no list of apps: the page tells it, and "应用"
// stays shut rather than send the bar the user makes of nothing.
void TestAppCenter::quickBarOfWrongShapeNotSaved()
{
    QFETCH(QJsonValue, appitem);
    ScriptedAlerts alerts;
    server().script(QStringLiteral("softpack/getappconfig"),
                    standin::Reply::envelope(200, QJsonObject{{"appitem", appitem}}));
    const auto unscript = qScopeGuard([this] { server().clearScripts(); });
    // quickBarSavesChosenFirst has already saved once, so the count is compared with this one and
    // not with zero.
    const int saved = server().requestsTo("softpack/appconfig").size();
    AppListCenterSetWidget page;
    QTRY_VERIFY(page.findChild<QWidget *>(QStringLiteral("requestFailureNotice")));
    QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("pushButton_sure"))->isEnabled());
    // Called directly, which passes by the disabled button: the slot has to refuse by itself as
    // well.
    page.sureButtonClick();
    QVERIFY(testwaits::settle(&server()));
    QCOMPARE(server().requestsTo("softpack/appconfig").size(), saved);
}

void TestAppCenter::jobAppsSaveOnlyTheShownJob()
{
    ScriptedAlerts alerts;
    AppCenterSetStackWidget window;
    // Two jobs are needed to tell a save for the shown job from one for another; this also keeps
    // at(1) below in range.
    QVERIFY(window.jobs().size() >= 2);
    const RecordId firstJob = RecordId::of(window.jobs().at(0).value("id"));
    const RecordId secondJob = RecordId::of(window.jobs().at(1).value("id"));
    CustomTreeWidget *tree = window.jobTree();
    // The tree's signal is emitted as a click on that job would. Its apps come from the server, so
    // the job counts as shown only after a wait.
    emit tree->clickIndex(0);
    QTRY_COMPARE(window.shownJobId(), firstJob);
    QVERIFY(!window.jobApps()->storedItems().isEmpty());

    // The second job is chosen while its apps are still on the way: the first
    // job's tiles are gone and a save sends nothing.
    server().script(QStringLiteral("softpack/getcompanyappconfig"),
                    standin::Reply::envelope(200, QJsonObject{{"appitem", "[]"}}).withDelay(1500));
    emit tree->clickIndex(1);
    // Checked straight after the signal, before the event loop runs: the first job's id and tiles
    // have to go in the click itself. If they stayed until the reply, a save now could write one
    // job's list to the other.
    QVERIFY(!window.shownJobId().isValid());
    QVERIFY(window.jobApps()->storedItems().isEmpty());
    window.submitModify();
    QVERIFY(alerts.waitForBox(0));
    QVERIFY(testwaits::settle(&server()));
    QCOMPARE(server().requestsTo("softpack/companyappconfig").size(), 0);
    server().clearScripts();
    // The scripted list is empty, yet the job becomes the shown one: no apps is an answer, unlike
    // no reply.
    QTRY_COMPARE(window.shownJobId(), secondJob);

    // Back to the first job, saved with its id and its own list.
    emit tree->clickIndex(0);
    QTRY_COMPARE(window.shownJobId(), firstJob);
    window.submitModify();
    // One save in the whole test, and it carries the first job's id although the second job was
    // the one loaded in between.
    QTRY_COMPARE(server().requestsTo("softpack/companyappconfig").size(), 1);
    QCOMPARE(server().requestsTo("softpack/companyappconfig").last().field("id"), firstJob.toString());
}

void TestAppCenter::settingsShapeTheLeftBar()
{
    // What a manager sets is what the left bar shows: the company's quick bar
    // in its order for a user without a bar of his own (a manager keeps his
    // management page, 33), minus the apps his job is set not to show.
    const auto bar = [] {
        QList<int> ids;
        for (const QJsonValue &app : sessionCall(serverRootUrl + QStringLiteral("app/appnavigation")).data.toArray())
            ids << app.toObject().value(QStringLiteral("id")).toInt();
        return ids;
    };
    // Sent are 18 and 1 chosen and 2 not chosen. The bar is then 33 followed by 18 and 1: the
    // order sent is kept, not the order of the ids, and 2 drops out.
    QVERIFY(sessionCall(serverRootUrl + QStringLiteral("softpack/appconfig"),
                        FormBody().add("appitem", R"([{"id":18,"title":"小区","choose":true},)"
                                                  R"({"id":1,"title":"房源本","choose":true},)"
                                                  R"({"id":2,"title":"客户本","choose":false}])"))
                .success);
    QCOMPARE(bar(), (QList<int>{33, 18, 1}));

    // The right job is the signed-in user's own; hiding an app for another job would not change
    // the bar read here.
    const int job = m_served->company().staff(m_served->company().demoAccount().phone).jobId;
    const QByteArray jobId = "id=" + QByteArray::number(job) + '&';
    // The job now hides 1, so 33, 18, 1 becomes 33, 18, although the company's quick bar still
    // holds 1 as chosen.
    QVERIFY(sessionCall(serverRootUrl + QStringLiteral("softpack/companyappconfig"),
                        jobId + FormBody().add("appitem", R"([{"id":18,"title":"小区","choose":true},)"
                                                          R"({"id":1,"title":"房源本","choose":false}])").toUtf8())
                .success);
    QCOMPARE(bar(), (QList<int>{33, 18}));

    // Everything shown again, for the tests after this one.
    QVERIFY(sessionCall(serverRootUrl + QStringLiteral("softpack/companyappconfig"),
                        jobId + FormBody().add("appitem", R"([{"id":18,"title":"小区","choose":true},)"
                                                          R"({"id":1,"title":"房源本","choose":true}])").toUtf8())
                .success);
    QCOMPARE(bar(), (QList<int>{33, 18, 1}));
}

void TestAppCenter::stackPages()
{
    APPCenterStackWidget centre;
    centre.showPage(1, 2);
    QVERIFY(centre.appPage());
    QCOMPARE(centre.shownPage(), centre.appPage());
    // The grid asks once it is shown: its list is in before the counts below are taken.
    QTRY_VERIFY(centre.appPage()->isLoaded());
    // Pages are made when first asked for: showing page 1 must not have created page 3.
    QVERIFY(!centre.purchasedPage());
    centre.showPage(3, 2);
    PurchasedAppListWidget *purchased = centre.purchasedPage();
    QVERIFY(purchased);
    // Asked for again, the page must be the same widget. The child count below would expose a
    // second one even if the accessor still returned the first.
    centre.showPage(3, 2);
    QCOMPARE(centre.purchasedPage(), purchased);
    QCOMPARE(centre.findChildren<PurchasedAppListWidget *>().size(), 1);
    // An unknown page changes nothing shown.
    centre.showPage(5, 0);
    QCOMPARE(centre.shownPage(), purchased);
    // Personal asked for: the range switches and the list reloads for it.
    const int personal = server().requestsTo("softpack/personalbuypack").size();
    centre.showPage(3, 1);
    QCOMPARE(centre.purchaseRange(), 0);
    QCOMPARE(purchased->purchaseRange(), 0);
    QTRY_COMPARE(server().requestsTo("softpack/personalbuypack").size(), personal + 1);
    // Refreshing page 4 reloads only the records.
    centre.showPage(4, 0);
    QTRY_VERIFY(centre.historyPage()->isLoaded());
    const int records = server().requestsTo("softpack/payrecorde").size();
    const int apps = server().requestsTo("softpack/pcappposts").size();
    centre.refreshData();
    QTRY_COMPARE(server().requestsTo("softpack/payrecorde").size(), records + 1);
    QCOMPARE(server().requestsTo("softpack/pcappposts").size(), apps);
}

// 软件充值 buys for the company: a member without the right is told so at
// the tab, which stays on the page shown, instead of an empty page behind
// the server's refusal.
void TestAppCenter::purchaseTabNeedsTheRight()
{
    // The stored texts are read directly from the table, so that they can be handed back as they
    // are and not rebuilt from parsed values.
    QSqlQuery read(BaseSqlObject::database(UserDB));
    QVERIFY(read.exec(QStringLiteral("select init, userauth from %1").arg(UserMessage_DataSqlTable::tableName())));
    QVERIFY(read.next());
    const QString init = read.value(0).toString();
    const QString rights = read.value(1).toString();
    QJsonObject agent = QJsonDocument::fromJson(init.toUtf8()).object();
    QJsonObject user = agent.value("userinfo").toObject();
    // Both ways to the right have to be closed: a manager may always buy, and anyone else may with
    // rights item 5. Clearing the flag alone would leave the stored rights list to decide, so that
    // list is emptied as well.
    user.insert("ismanager", false);
    agent.insert("userinfo", user);
    UserMessage_DataSqlTable table;
    QVERIFY(table.updateValue(QStringLiteral("init"), QString::fromUtf8(QJsonDocument(agent).toJson(QJsonDocument::Compact))));
    QVERIFY(table.updateValue(QStringLiteral("userauth"), QStringLiteral("[]")));
    // Puts the manager's record and rights back when the test ends, also when a check fails and
    // returns early, since later tests run as the manager. Being declared before the page and the
    // alerts, it is destroyed after them.
    struct Restore {
        QString init, rights;
        ~Restore()
        {
            UserMessage_DataSqlTable back;
            back.updateValue(QStringLiteral("init"), init);
            back.updateValue(QStringLiteral("userauth"), rights);
        }
    } restore{init, rights};

    ScriptedAlerts alerts;
    APPCenterStackWidget centre;
    centre.showPage(1, 2);
    // The catalogue request is what the tab must not cause; the comparison comes after settling so
    // that a late one is counted.
    const int catalogues = server().requestsTo("softpack/packindex").size();
    centre.findChild<QPushButton *>(QStringLiteral("btn_2"))->click();
    QVERIFY(alerts.boxWith(QStringLiteral("您当前没有权限购买或续费公司服务，请联系管理员开通权限！")));
    QCOMPARE(centre.shownPage(), centre.appPage());
    QVERIFY(testwaits::settle(&server()));
    QCOMPARE(server().requestsTo("softpack/packindex").size(), catalogues);
}

// 软件冠名: a name past 50 characters is refused in its field, which has the
// keyboard when the warning closes.
void TestAppCenter::brandingNameRefusedHasTheKeyboard()
{
    // Describes the case as data for the shared keyboard check: how to open the page, how to fill
    // it, which button to press, which warning to expect and which field must then hold the focus.
    keyboard::RefusedRow row;
    row.open = [](QWidget *host) { return new SoftWareTitleWidget(host); };
    // Sixty characters are ten over the limit. setText stands for a paste.
    row.fill = [](QWidget *page) {
        page->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"))->setText(QString(60, QChar(0x5B89)));
    };
    row.button = keyboard::buttonNamed("pushButton_modifyname");
    row.warning = QStringLiteral("软件冠名的名称不能超过50个字");
    row.field = keyboard::widgetNamed("lineEdit_name");
    KEYBOARD_VERIFY(keyboard::refusedFieldHasKeyboard(row));
}

void TestAppCenter::brandingStoresWhatTheServerAccepted()
{
    ScriptedAlerts alerts;
    QTemporaryDir dir;
    QString chosen;
    // The replacement chooser returns whatever chosen holds at the time of the call, so each step
    // below picks its file by assigning to it. It refers to a local variable and is set for the
    // whole class, which is why the test takes it out again at its end.
    SoftWareTitleWidget::setFileChooser([&chosen](QWidget *, const QString &, const QString &, const QString &) {
        return chosen;
    });
    SoftWareTitleWidget page;
    auto *name = page.findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
    auto *save = page.findChild<QPushButton *>(QStringLiteral("pushButton_modifyname"));
    QVERIFY(save->isVisibleTo(&page));

    // Refused by the server: nothing stored.
    server().scriptOnce(QStringLiteral("app/guanming"), standin::Reply::envelope(405, QJsonValue(), "不行"));
    name->setText(QStringLiteral("拒绝的名字"));
    save->click();
    QTRY_COMPARE(server().requestsTo("app/guanming").size(), 1);
    QVERIFY(testwaits::settle(&server()));
    // The setting is read back after the refusal has been handled: the name may be stored only
    // when the server has accepted it.
    QVERIFY(readConfig(QStringLiteral("company_name")) != QStringLiteral("拒绝的名字"));
    // A pasted name over 50 characters is refused whole, not cut and saved;
    // 50 characters outside the basic plane (two UTF-16 units each) are 50.
    const int named = server().requestsTo("app/guanming").size();
    name->setText(QString(60, QChar(0x5B89)));
    // Shows that the field itself did not shorten the text, so the refusal below comes from the
    // page's own check of the length.
    QCOMPARE(name->text().size(), 60);
    save->click();
    QVERIFY(alerts.boxWith(QStringLiteral("软件冠名的名称不能超过50个字")));
    QVERIFY(testwaits::settle(&server()));
    QCOMPARE(server().requestsTo("app/guanming").size(), named);
    QString rare;
    // Fifty code points from 0x20000 on. Each takes two UTF-16 units, so the text's size() is 100;
    // a limit measured by size() would refuse this name.
    for (uint code = 0x20000; code < 0x20000 + 50; ++code)
        rare += QString::fromUcs4(&code, 1);
    name->setText(rare);
    save->click();
    QTRY_COMPARE(readConfig(QStringLiteral("company_name")), rare);

    // Accepted: stored as typed, "&" and all.
    name->setText(QStringLiteral("安家 & 置业 %+"));
    save->click();
    QTRY_COMPARE(readConfig(QStringLiteral("company_name")), QStringLiteral("安家 & 置业 %+"));
    QCOMPARE(server().requestsTo("app/guanming").last().field("name"), QStringLiteral("安家 & 置业 %+"));
    // A picture: uploaded, then stored under its own key once accepted.
    QImage picture(97, 97, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    chosen = dir.filePath(QStringLiteral("icon.png"));
    QVERIFY(picture.save(chosen));
    const QString before = readConfig(QStringLiteral("big_logo"));
    // Kind 2 is kept under "logo" and sent as "logo1". The address must begin with the server's
    // root, so it is the uploaded picture's and not the local file's, and the neighbouring
    // "big_logo" must not change.
    page.choosePicture(2);
    QTRY_VERIFY(readConfig(QStringLiteral("logo")).startsWith(serverRootUrl));
    QCOMPARE(server().requestsTo("app/guanming").last().field("logo1"), readConfig(QStringLiteral("logo")));
    QCOMPARE(readConfig(QStringLiteral("big_logo")), before);
    // The next sign-in brings the brand back: its name and the picture stored.
    const QJsonObject brand = sessionCall(serverRootUrl + QStringLiteral("account/initialize"), QByteArray())
                                  .data.toObject()
                                  .value(QStringLiteral("enterprise"))
                                  .toObject();
    QVERIFY(brand.value(QStringLiteral("en")).toBool());
    QCOMPARE(brand.value(QStringLiteral("name")).toString(), QStringLiteral("安家 & 置业 %+"));
    QCOMPARE(brand.value(QStringLiteral("logo1")).toString(), readConfig(QStringLiteral("logo")));
    QVERIFY(brand.value(QStringLiteral("startpage")).toString().isEmpty());

    // A failed upload stores nothing and says so.
    const int sent = server().requestsTo("app/guanming").size();
    server().scriptOnce(QStringLiteral("app/upphoto"), standin::Reply::raw(500, "down"));
    page.choosePicture(3);
    QVERIFY(alerts.waitForBox(0));
    QVERIFY(testwaits::settle(&server()));
    QCOMPARE(server().requestsTo("app/guanming").size(), sent);
    QVERIFY(readConfig(QStringLiteral("white_logo")).isEmpty());

    // A desktop icon over the limit is refused, not recoded.
    chosen = dir.filePath(QStringLiteral("big.ico"));
    QImage large(256, 256, QImage::Format_ARGB32);
    // Fills every pixel with a varying colour to get a picture of full size and detail.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            large.setPixel(x, y, qRgba(x, y, (x * y) & 255, 255));
    QVERIFY(large.save(chosen, "ICO"));
    // Makes sure the file really is over the limit; a smaller one would be accepted and the
    // refusal below would never be tried.
    QVERIFY(QFileInfo(chosen).size() > SoftWareTitleWidget::pictureLimit);
    const int uploads = server().requestsTo("app/upphoto").size();
    page.choosePicture(4);
    QVERIFY(alerts.waitForBox(1));
    QVERIFY(testwaits::settle(&server()));
    // The size is checked before anything leaves the program, so not even the upload request is
    // seen.
    QCOMPARE(server().requestsTo("app/upphoto").size(), uploads);
    SoftWareTitleWidget::setFileChooser({});
}


void TestAppCenter::financeRightsPage()
{
    PermissionFinancialWidget page;
    QSignalSpy changed(&page, &PermissionFinancialWidget::valueChange);
    // Item 79 comes twice, and the later record wins: the box ends up unticked and the name is
    // "later". Filling the page must not emit valueChange, or loading a job would look like an
    // edit by the user.
    page.setPermissionValue({QVariantMap{{"id", 79}, {"selected", true}, {"name", "x"}}, QVariantMap{{"id", 99}},
                             QVariantMap{{"id", 79}, {"selected", false}, {"name", "later"}}});
    QCOMPARE(changed.size(), 0);
    auto *modify = page.findChild<QCheckBox *>(QStringLiteral("checkBox_modifyMessage"));
    QVERIFY(!modify->isChecked());
    modify->click();
    QCOMPARE(changed.size(), 1);
    const QList<QVariantMap> sent = changed.last().first().value<QList<QVariantMap>>();
    // Three records came in and four go out, with 79 at index 1 where it had been at 0 and 2: the
    // list follows the page's own places, not the order received.
    QCOMPARE(sent.size(), 4);
    // The click changes only "selected"; the record's other keys travel along as they came.
    QCOMPARE(sent.at(1).value("name").toString(), QStringLiteral("later"));
    QCOMPARE(sent.at(1).value("selected").toBool(), true);
    // Another job's list without this item shows it unticked, not as left.
    page.setPermissionValue({QVariantMap{{"id", 78}, {"selected", true}}});
    QVERIFY(!modify->isChecked());
    QVERIFY(page.heldItems().at(1).isEmpty());
}

void TestAppCenter::financeSettingsSaveTheShownJob()
{
    ScriptedAlerts alerts;
    // The window's setter keeps this raw pointer, so the widget has to live as long as the window
    // it is handed to.
    auto *permissions = new PermissionFinancialWidget;
    // The first argument lists the ordinary settings pages, each with a function that makes it.
    // The second describes the rights page: its module, its widget, how a job's content is put
    // into it and the text for a job without such rights.
    AppSettingsStack window({{QStringLiteral("pushButton_1"), QStringLiteral("基本设置"),
                              [](QWidget *parent) -> QWidget * { return new StayTunedWidget(parent); }}},
                            {PermissionFinancialWidget::module, permissions,
                             [permissions](const QVariantList &content) { permissions->setPermissionValue(content); },
                             QStringLiteral("该职务暂无金融权限")},
                            false);
    QVERIFY(window.settingsPage(1));
    // Chooses the second job. Its name is read only once the rights are ready, and it has to
    // appear in both the button and the success message, so a save for another job would show.
    emit window.jobTree()->clickIndex(1);
    QTRY_VERIFY(window.rights()->ready());
    const QString name = window.rights()->jobs().at(1).value("name").toString();
    QCOMPARE(window.saveButton()->text(), QStringLiteral("保存<%1>设置").arg(name));
    auto *sort = permissions->findChild<QCheckBox *>(QStringLiteral("checkBox_list_sort"));
    const bool before = sort->isChecked();
    // The box is flipped from whatever state the job had, so the test does not depend on the demo
    // company's settings.
    sort->click();
    window.submitModify();
    AlertWidget *tip = alerts.waitForBox(0);
    QVERIFY(tip);
    QCOMPARE(tip->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(),
             QStringLiteral("保存<%1>权限设置成功！").arg(name));
    // Stored: a new window shows the job's saved right.
    auto *again = new PermissionFinancialWidget;
    AppSettingsStack second({}, {PermissionFinancialWidget::module, again,
                                 [again](const QVariantList &content) { again->setPermissionValue(content); },
                                 QString()},
                            false);
    emit second.jobTree()->clickIndex(1);
    QTRY_VERIFY(second.rights()->ready());
    QCOMPARE(again->findChild<QCheckBox *>(QStringLiteral("checkBox_list_sort"))->isChecked(), !before);
}

void TestAppCenter::standinChecks_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("accepted");
    const QByteArray items = FormBody().add("appitem", R"([{"id":1,"title":"房源本","choose":true}])");
    // The rows around the limits of the records list change one value each: a page below 1, a kind
    // that does not exist and a page size far beyond the 15 the page asks for.
    QTest::newRow("records, page 0") << "softpack/payrecorde" << QByteArray("pageindex=0&pagesize=15") << false;
    QTest::newRow("records, kind 3") << "softpack/payrecorde" << QByteArray("pageindex=1&pagesize=15&ntype=3") << false;
    QTest::newRow("records, huge page") << "softpack/payrecorde" << QByteArray("pageindex=1&pagesize=100000") << false;
    QTest::newRow("quick bar, unknown app")
        << "softpack/appconfig" << FormBody().add("appitem", R"([{"id":77,"title":"x","choose":true}])").toUtf8()
        << false;
    QTest::newRow("quick bar, none chosen")
        << "softpack/appconfig" << FormBody().add("appitem", R"([{"id":1,"title":"x","choose":false}])").toUtf8()
        << false;
    QTest::newRow("quick bar, twice")
        << "softpack/appconfig"
        << FormBody().add("appitem", R"([{"id":1,"title":"x","choose":true},{"id":1,"title":"x"}])").toUtf8() << false;
    QTest::newRow("quick bar") << "softpack/appconfig" << items << true;
    QTest::newRow("job apps, no job") << "softpack/companyappconfig" << (QByteArray("id=99999&") + items) << false;
    // A branding call changes one thing at a time: a body with two keys is refused, while a name
    // alone is accepted further down.
    QTest::newRow("branding, two keys") << "app/guanming" << QByteArray("name=a&logo1=b") << false;
    QTest::newRow("branding, foreign picture")
        << "app/guanming" << FormBody().add("logo1", "http://elsewhere.example/x.png").toUtf8() << false;
    QTest::newRow("branding, name") << "app/guanming" << FormBody().add("name", "链家 & 我爱我家 %").toUtf8() << true;
    QTest::newRow("items of another's purchase") << "softpack/getbuyItemposts" << QByteArray("type=1&id=1") << false;
}

void TestAppCenter::standinChecks()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(bool, accepted);
    // Sent through the session directly, without a page in front, so it is the server's own check
    // that answers. On a mismatch the server's message is printed with the failure.
    const SessionOutcome outcome = sessionCall(serverRootUrl + path, body);
    QVERIFY2(outcome.success == accepted, qPrintable(outcome.message));
}

void TestAppCenter::secondAccountRefused()
{
    // The second demo account belongs to no company: it buys, brands and
    // sets nothing. Last, as it leaves the session signed in as him.
    QVERIFY(signInAt(server().rootUrl(), m_served->company().invitedAccount().phone, QStringLiteral("demo1234")));
    // These are calls that succeed for the first account in the tests above, so a refusal here
    // comes from who is asking and not from what is sent.
    const QList<QPair<QString, QByteArray>> calls{
        {"softpack/comapnybuypack", QByteArray()},
        {"softpack/payrecorde", QByteArray("pageindex=1&pagesize=15")},
        {"app/guanming", FormBody().add("name", "x")},
        {"softpack/appconfig", FormBody().add("appitem", R"([{"id":1,"title":"x","choose":true}])")},
    };
    for (const auto &call : calls)
        QVERIFY2(!sessionCall(serverRootUrl + call.first, call.second).success, qPrintable(call.first));
}

// Makes the application object that widgets need and runs the slots. The class is declared in a
// .cpp file, so the code moc generates for it is included at the end, after the class is known.
QTEST_MAIN(TestAppCenter)
#include "tst_appcenter.moc"
