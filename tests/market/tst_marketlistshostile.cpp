/*
 * Checks eight market pages, four lists and the four details opened from them, while a local
 * scripted server gives them replies a healthy one would not. A numbered page kind travels through
 * the test tables to pageOf, which turns it into a set of callbacks (open, ready, reload, move to
 * another record), and the shared kits drive any page through those callbacks alone. Tests that
 * need finer control over steps, page turns or held answers build their own callbacks. One fixture
 * owns the server for the whole run, so a test that scripts a path clears the script before its
 * checks can return early. Detail pages take their ids from a list loaded first, so the server has
 * to answer normally while a detail's callbacks are being built.
 */
#include "TurnAfterFail.h"
#include "../estate/EstateFixture.h"
#include "DemoStandin.h"
#include "ActAfterStep.h"
#include "HostileReplies.h"
#include "OddNumbers.h"
#include "SpelledReplies.h"
#include "AnotherRecord.h"
#include "TestWaits.h"
#include "../widgets/ScriptedAlerts.h"

#include "market/city/CityHouseDetailWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/popups/Tip.h"
#include "widgets/requests/WidgetRequestUi.h"
#include "widgets/popups/PopupHosts.h"
#include "widgets/lists/ListPager.h"
#include "widgets/lists/HoverTableWidget.h"
#include "market/city/CityHouseListWidget.h"
#include "market/city/CityHouseRules.h"
#include "market/cloud/CloudCollectHouseDetailWidget.h"
#include "market/cloud/CloudHouseListWidget.h"
#include "market/cloud/CloudRules.h"
#include "market/housecircle/HouseCircleDetailWidget.h"
#include "market/housecircle/HouseCircleListWidget.h"
#include "market/housecircle/HouseCircleRules.h"
#include "market/ownerdata/HouseBookAddSaleMaterialHouseWidget.h"
#include "market/ownerdata/HouseBookMaterialHouseDetailWidget.h"
#include "market/ownerdata/HouseBookMaterialHouseListWidget.h"
#include "market/ownerdata/OwnerDataRules.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/JsonFields.h"
#include "core/RequestUi.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QScopeGuard>
#include "TestIds.h"
#include <QtTest>

// The market lists and details (house circle, cloud collection, city
// listings, owner data) against a server that answers them wrongly: every hostile reply is
// told, leaves what was shown and is dealt with quickly in little memory.
class TestMarketListsHostile : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs these slots in the order declared, each test once per row of the slot with the
    // same name plus _data. The order matters for m_fixture: collectAnswerKeepsTheStateShown
    // replaces it on each of its rows, and the tests declared below that one run against the last
    // replacement.
    void initTestCase();
    void cleanupTestCase();
    void pagesHold_data();
    void pagesHold();
    void spellingsShowTheSame_data();
    void spellingsShowTheSame();
    void oddNumbersShowWholeOrTold_data();
    void oddNumbersShowWholeOrTold();
    void anotherRecordShowsNothingOfTheLast_data();
    void anotherRecordShowsNothingOfTheLast();
    void stepsActOnTheRecordShown_data();
    void stepsActOnTheRecordShown();
    void turnsKeepThePage();
    void collectAnswerKeepsTheStateShown_data();
    void collectAnswerKeepsTheStateShown();
    void rowsOpenByKeyboard_data();
    void rowsOpenByKeyboard();
    void rowsNamingNoRecordAreRefused_data();
    void rowsNamingNoRecordAreRefused();
    void refusedLoadIsToldOnce_data();
    void refusedLoadIsToldOnce();
    void failedReloadKeepsRowsAndCount_data();
    void failedReloadKeepsRowsAndCount();

private:
    // Must be called from a running data row, because it reads the current data tag. For a detail
    // kind it also loads the matching list from the server, so call it before scripting a reply
    // that this load would receive.
    hostile::Page pageOf(int page);
    // Sole owner of the server. A reference taken from server() dies with the fixture, so fetch it
    // again after a reset.
    std::unique_ptr<EstateFixture> m_fixture;
};

// Runs once before the first test. If the server does not start, the failed check here makes
// QtTest skip the test functions, so they need no null check on m_fixture.
void TestMarketListsHostile::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
}

void TestMarketListsHostile::cleanupTestCase()
{
    m_fixture.reset();
}

namespace {
// The order carries meaning. The first four values index the lists array in pageOf, and
// comparisons with OwnerData tell lists from details, so a new list kind has to go before
// CircleDetail, with the array enlarged, and a new detail kind after OwnerData.
enum Under { Circle, Cloud, City, OwnerData, CircleDetail, CloudDetail, CityDetail, OwnerDataDetail };

// The ids of the rows a list shows once it has loaded.
template <typename List>
RecordIds rowIds(const hostile::Page &listPage)
{
    // The list lives on a host of its own that is destroyed on return, taking the list with it.
    // Only the ids leave this function, so a detail opened later shares no widget with the list
    // its ids came from.
    QWidget host;
    host.resize(1000, 700);
    host.show();
    QWidget *list = listPage.open(&host);
    list->show();
    RecordIds ids;
    // A list that never shows a row gives an empty result instead of failing here. The callers
    // check how many ids came back and fail in the test itself.
    if (!QTest::qWaitFor([&] { return listPage.ready(list); }, kTestWaitMs))
        return ids;
    // The cast is unchecked: List has to be the class that listPage.open creates. A mismatch would
    // compile and then read the wrong object.
    for (const QVariantMap &row : static_cast<List *>(list)->rows())
        ids << RecordId::of(row.value(QStringLiteral("id")));
    return ids;
}
}

void TestMarketListsHostile::pagesHold_data()
{
    // The page kind travels as an int because a plain int needs no metatype registration to be a
    // test column. The functions that receive it cast it back to Under.
    QTest::addColumn<int>("page");
    // false: a page whose mending is still to come; its faults are warned
    // of and expected, and the kinds that stall it are left out.
    QTest::addColumn<bool>("holds");
    // These rows serve four tests, since three other _data slots call this one. The tag is also
    // copied into the page's name by pageOf, so a renamed row renames the page for the kits.
    QTest::newRow("house circle") << int(Circle) << true;
    QTest::newRow("cloud collection") << int(Cloud) << true;
    QTest::newRow("city listings") << int(City) << true;
    QTest::newRow("owner data") << int(OwnerData) << true;
    QTest::newRow("house circle detail") << int(CircleDetail) << true;
    QTest::newRow("cloud detail") << int(CloudDetail) << true;
    QTest::newRow("city detail") << int(CityDetail) << true;
    QTest::newRow("owner data detail") << int(OwnerDataDetail) << true;
}

// The page of a row of pagesHold_data as the kits open it; none (no open)
// where its list shows no row to open a detail on.
hostile::Page TestMarketListsHostile::pageOf(int page)
{
    // Indexed by the first four values of Under. The callbacks capture nothing, so the copy handed
    // back stays valid after this local array is gone.
    hostile::Page lists[4];
    lists[Circle].open = [](QWidget *host) {
        auto *list = new HouseCircleListWidget(host);
        list->resize(1000, 700);
        list->setListKind(0, 0, 0);
        return list;
    };
    // A list counts as ready once it holds at least one row. An empty but successful reply
    // therefore never makes it ready, and the tests built on this need a server that has records.
    lists[Circle].ready = [](QWidget *w) { return !static_cast<HouseCircleListWidget *>(w)->rows().isEmpty(); };
    lists[Circle].reload = [](QWidget *w) { static_cast<HouseCircleListWidget *>(w)->downloadList(); };
    lists[Cloud].open = [](QWidget *host) {
        auto *list = new CloudHouseListWidget(host);
        list->resize(1000, 700);
        // The 2 is the same kind that goes to setIdList, cloud::listPath and cloud::recordType
        // elsewhere in these tests. They have to change together, or the detail would be opened
        // under another kind than the list its ids came from.
        list->setListType(2, 0);
        return list;
    };
    lists[Cloud].ready = [](QWidget *w) { return !static_cast<CloudHouseListWidget *>(w)->rows().isEmpty(); };
    lists[Cloud].reload = [](QWidget *w) { static_cast<CloudHouseListWidget *>(w)->downloadList(false); };
    lists[City].open = [](QWidget *host) {
        auto *list = new CityHouseListWidget(host);
        list->resize(1000, 700);
        list->setListMode(cityhouse::MainList);
        return list;
    };
    lists[City].ready = [](QWidget *w) { return !static_cast<CityHouseListWidget *>(w)->rows().isEmpty(); };
    lists[City].reload = [](QWidget *w) { static_cast<CityHouseListWidget *>(w)->downloadList(false); };
    lists[OwnerData].open = [](QWidget *host) {
        auto *list = new HouseBookMaterialHouseListWidget(host);
        list->resize(953, 791);
        list->setHouseType(0);
        return list;
    };
    lists[OwnerData].ready = [](QWidget *w) { return !static_cast<HouseBookMaterialHouseListWidget *>(w)->rows().isEmpty(); };
    lists[OwnerData].reload = [](QWidget *w) { static_cast<HouseBookMaterialHouseListWidget *>(w)->downloadList(); };

    hostile::Page under;
    // Details skip this copy and start from an empty page, because indexing the four-element array
    // with 4 or more would read past its end. Each detail case below fills in its own callbacks.
    if (page <= OwnerData)
        under = lists[page];
    under.name = QString::fromLatin1(QTest::currentDataTag());
    RecordId id;
    RecordIds ids;
    // The list kinds are named although they need no more work. With every enumerator listed and
    // no default, the compiler can warn when a new kind is added and forgotten here.
    switch (Under(page)) {
    case Circle:
    case Cloud:
    case City:
    case OwnerData:
        break;
    case CircleDetail:
        // Opens the list and waits for its rows, so this step costs real requests. value(0) and
        // value(1) give a default id when rows are lacking, which the check at the end of the
        // function catches.
        ids = rowIds<HouseCircleListWidget>(lists[Circle]);
        id = ids.value(0);
        // The id is captured by value because the callback is called long after this function has
        // returned. The detail gets a list of one id at index 0, so it has no neighbour to step
        // to.
        under.open = [id](QWidget *host) {
            auto *detail = new HouseCircleDetailWidget(host);
            detail->resize(1000, 700);
            detail->setHouseList(0, 0, RecordIds{id});
            return detail;
        };
        // Being ready means showing this very record, not merely some record. After toAnother the
        // page is not ready again until the first record is back, so a wait on ready cannot be
        // satisfied by the wrong listing.
        under.ready = [id](QWidget *w) {
            return RecordId::of(static_cast<HouseCircleDetailWidget *>(w)->record().value(QStringLiteral("id"))) == id;
        };
        under.reload = [id](QWidget *w) { static_cast<HouseCircleDetailWidget *>(w)->setHouseList(0, 0, RecordIds{id}); };
        // Reuses the same widget for the list's second record, which is what lets a test see
        // whether anything of the first is left behind. Only the detail kinds set this callback.
        under.toAnother = [ids](QWidget *w) { static_cast<HouseCircleDetailWidget *>(w)->setHouseList(0, 0, RecordIds{ids.value(1)}); };
        break;
    case CloudDetail:
        ids = rowIds<CloudHouseListWidget>(lists[Cloud]);
        id = ids.value(0);
        under.open = [id](QWidget *host) {
            auto *detail = new CloudCollectHouseDetailWidget(host);
            detail->resize(1000, 700);
            detail->setIdList(2, 0, RecordIds{id});
            return detail;
        };
        under.ready = [id](QWidget *w) {
            return RecordId::of(static_cast<CloudCollectHouseDetailWidget *>(w)->record().value(QStringLiteral("id"))) == id;
        };
        under.reload = [id](QWidget *w) { static_cast<CloudCollectHouseDetailWidget *>(w)->setIdList(2, 0, RecordIds{id}); };
        under.toAnother = [ids](QWidget *w) { static_cast<CloudCollectHouseDetailWidget *>(w)->setIdList(2, 0, RecordIds{ids.value(1)}); };
        break;
    case CityDetail:
        ids = rowIds<CityHouseListWidget>(lists[City]);
        id = ids.value(0);
        under.open = [id](QWidget *host) {
            auto *detail = new CityHouseDetailWidget(host);
            detail->resize(1000, 700);
            // Here the first argument is the position in the id list. The other details take a
            // kind before the position, as in setHouseList(0, 0, ids) or setIdList(2, 0, ids), so
            // the calls cannot be copied from one case to another unchanged.
            detail->loadHouseIds(0, RecordIds{id});
            return detail;
        };
        under.ready = [id](QWidget *w) {
            return RecordId::of(static_cast<CityHouseDetailWidget *>(w)->detail().value(QStringLiteral("id"))) == id;
        };
        under.reload = [id](QWidget *w) { static_cast<CityHouseDetailWidget *>(w)->loadHouseIds(0, RecordIds{id}); };
        under.toAnother = [ids](QWidget *w) { static_cast<CityHouseDetailWidget *>(w)->loadHouseIds(0, RecordIds{ids.value(1)}); };
        break;
    case OwnerDataDetail:
        ids = rowIds<HouseBookMaterialHouseListWidget>(lists[OwnerData]);
        id = ids.value(0);
        under.open = [id](QWidget *host) {
            auto *detail = new HouseBookMaterialHouseDetailWidget(host);
            detail->resize(1000, 700);
            detail->setHouseList(0, 0, RecordIds{id});
            return detail;
        };
        under.ready = [id](QWidget *w) {
            return RecordId::of(static_cast<HouseBookMaterialHouseDetailWidget *>(w)->record().value(QStringLiteral("id"))) == id;
        };
        under.reload = [id](QWidget *w) { static_cast<HouseBookMaterialHouseDetailWidget *>(w)->setHouseList(0, 0, RecordIds{id}); };
        under.toAnother = [ids](QWidget *w) {
            static_cast<HouseBookMaterialHouseDetailWidget *>(w)->setHouseList(0, 0, RecordIds{ids.value(1)});
        };
        break;
    }
    // A detail needs a valid first id to open on and a second one for toAnother. With one row in
    // the list, for example, ids.size() is 1 and an empty page comes back, so callers check
    // under.open before using it, as calling an empty callback would throw.
    if (page > OwnerData && (!id.isValid() || ids.size() < 2))
        return hostile::Page();
    return under;
}

// Lists only, since a detail has no table of rows to walk through with the keyboard.
void TestMarketListsHostile::rowsOpenByKeyboard_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("house circle") << int(Circle);
    QTest::newRow("cloud collection") << int(Cloud);
    QTest::newRow("city listings") << int(City);
    QTest::newRow("owner data") << int(OwnerData);
}

// The lists give their tables no focus (a click leaves the keyboard where it
// was); Tab still reaches the rows, Down marks one and Return opens it as a
// click does.
void TestMarketListsHostile::rowsOpenByKeyboard()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    QWidget host;
    host.resize(1100, 800);
    QWidget *list = under.open(&host);
    host.show();
    QTRY_VERIFY_WITH_TIMEOUT(under.ready(list), 20000);
    auto *table = list->findChild<HoverTableWidget *>(QStringLiteral("tableWidget"));
    QVERIFY(table);
    // Tests the Tab bit alone, so the table may accept other kinds of focus without failing here.
    QVERIFY(table->focusPolicy() & Qt::TabFocus);
    // Keyboard focus takes effect only in the active window, so the host is activated and waited
    // for first. Without that, setFocus would merely be remembered and the row check below would
    // run too early.
    QApplication::setActiveWindow(&host);
    QVERIFY(QTest::qWaitForWindowActive(&host));
    table->setFocus(Qt::TabFocusReason);
    // Nothing has been pressed yet: gaining focus by Tab is what marks row 0. The check after it
    // makes sure that focus alone opens no pop-up, so the one found later can only come from the
    // keys.
    QCOMPARE(table->selectedRowNumber(), 0);
    QVERIFY(!list->findChild<CommonAddWidget *>());
    QTest::keyClick(table, Qt::Key_Up);   // stays on the first row
    QTest::keyClick(table, Qt::Key_Return);
    // There is no wait here. keyClick delivers the event before it returns, so the list has to
    // create and show the pop-up directly in its key handling; opening it later from a timer or a
    // reply would fail this test.
    auto *popup = list->findChild<CommonAddWidget *>();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
}

void TestMarketListsHostile::rowsNamingNoRecordAreRefused_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QJsonValue>("id");
    // One entry per list: the address it loads its rows from and the exact words of its tip. The
    // texts differ between lists and are compared whole, so rewording a message in a widget means
    // changing it here too.
    const struct
    {
        const char *name;
        Under page;
        QString path;
        QString told;
    } lists[] = {
        {"house circle", Circle, api::app_housegrouppostst, QStringLiteral("房源列表数据格式错误")},
        {"cloud collection", Cloud, cloud::listPath(2), QStringLiteral("列表数据格式错误")},
        {"city listings", City, api::app_publicofferposts, QStringLiteral("房源列表数据格式错误")},
        {"owner data", OwnerData, api::zb_posts, QStringLiteral("资料盘列表数据格式错误")},
    };
    // Zero, a negative, a fraction, digits followed by a letter, and 2^53, where a double no
    // longer tells neighbouring whole numbers apart: 9007199254740993 would be read as the same
    // value.
    const struct
    {
        const char *name;
        QJsonValue id;
    } ids[] = {{"0", QJsonValue(0)},        {"-5", QJsonValue(-5)},       {"12.5", QJsonValue(12.5)},
               {"12号", QJsonValue("12号")}, {"2^53", QJsonValue(9007199254740992.0)}, {"missing", QJsonValue()}};
    // Crosses the four lists with the six ids into 24 rows, tagged for example "city listings, id
    // 12.5". A failure therefore names both the list and the id it tripped on.
    for (const auto &list : lists) {
        for (const auto &id : ids)
            QTest::addRow("%s, id %s", list.name, id.name) << int(list.page) << list.path << list.told << id.id;
    }
}

// A row whose id names no record is a reply of the wrong shape: the list
// tells it and shows none of the rows, never one a click would open or
// delete as record 0 or -5.
void TestMarketListsHostile::rowsNamingNoRecordAreRefused()
{
    QFETCH(int, page);
    QFETCH(QString, path);
    QFETCH(QString, told);
    QFETCH(QJsonValue, id);
    // mid(1) drops the leading slash: an address whose path is "/app/sellposts" is scripted as
    // "app/sellposts". With the slash left on, the key would not have the form that the other
    // tests use for the same server.
    path = QUrl(path).path().mid(1);   // the stand-in's path of the page's address
    QJsonObject spoilt{{"name", "南山花园"}, {"time", "2026-12-01"}};
    if (!id.isUndefined())
        spoilt.insert("id", id);
    // A sound row stands first, so the test can tell refusing the whole reply from dropping one
    // bad row. Its id of 3000000000 is above 2147483647, the largest signed 32-bit int, and still
    // valid, so the spoilt row has to be the only reason for the refusal.
    const QJsonObject good{{"id", 3000000000.0}, {"name", "北山花园"}, {"time", "2026-12-01"}};
    // Scripted before the list is opened, because the list's first load is the one under test.
    // Calling pageOf afterwards sends nothing for the list kinds, so it does not disturb the
    // script.
    m_fixture->server().script(path, standin::Reply::envelope(
                                         200, QJsonObject{{"total", 2}, {"data", QJsonArray{good, spoilt}}}));
    QWidget host;
    host.resize(1000, 700);
    host.show();
    QWidget *list = pageOf(page).open(&host);
    list->show();
    // Looks only at visible tips below host and compares the full text. A hidden tip or one with
    // another message does not count as telling this failure.
    auto isTold = [&] {
        for (const Tip *tip : host.findChildren<Tip *>())
            if (tip->isVisible() && tip->text() == told)
                return true;
        return false;
    };
    // The result is kept and checked only after the scripts are cleared. QVERIFY returns from the
    // function when it fails, and the spoilt reply would otherwise stay on the shared server for
    // the rows that follow.
    const bool wasTold = QTest::qWaitFor(isTold, kTestWaitMs);
    m_fixture->server().clearScripts();
    QVERIFY(wasTold);
    // Ready means the list has rows, so this also fails if the sound row alone was shown. A fresh
    // pageOf is enough, as the callback works on whatever widget it is given.
    QVERIFY(!pageOf(page).ready(list));
}

void TestMarketListsHostile::refusedLoadIsToldOnce_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("path");
    QTest::newRow("house circle detail") << int(CircleDetail) << QStringLiteral("app/housegroupdetail");
    QTest::newRow("cloud detail") << int(CloudDetail) << QStringLiteral("app/selldetails");
    QTest::newRow("city detail") << int(CityDetail) << QStringLiteral("app/publicofferdetails");
    QTest::newRow("owner data detail") << int(OwnerDataDetail) << QStringLiteral("zb/detail");
}

// A detail whose listing the server refuses (taken off since the list
// came) says the server's words once: the request shows its refusal, and
// the page adds no "加载失败（405）" of its own after it.
void TestMarketListsHostile::refusedLoadIsToldOnce()
{
    QFETCH(int, page);
    QFETCH(QString, path);
    // Loads the list and builds the callbacks while the server still answers normally. The refusal
    // is scripted further down, once the detail is open and shows its record, so it meets the
    // reload alone.
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    QWidget host;
    host.resize(1000, 700);
    host.show();
    QWidget *detail = under.open(&host);
    detail->show();
    QVERIFY(QTest::qWaitFor([&] { return under.ready(detail); }, kTestWaitMs));
    ScriptedAlerts alerts;
    WidgetRequestUi shown;
    RequestUi *recording = requestUi();
    // Swapped in only after the first load has finished, so the boxes collected come from the
    // reload. The guard puts the former one back on every way out, and as it is declared after
    // shown it runs before shown is destroyed, leaving no pointer to a dead object.
    setRequestUi(&shown);
    const auto restore = qScopeGuard([recording] { setRequestUi(recording); });
    const QString refusal = QStringLiteral("该房源已下架");
    // A well-formed reply that carries a refusing code, no data and the server's own words, unlike
    // the broken body used in failedReloadKeepsRowsAndCount. The words are what has to reach the
    // user unchanged.
    m_fixture->server().script(path, standin::Reply::envelope(405, QJsonValue(QJsonValue::Null), refusal));
    under.reload(detail);
    const bool answered = alerts.waitForBox(0, kTestWaitMs) != nullptr;
    m_fixture->server().clearScripts();
    QVERIFY(answered);
    // Both would come from the one failed answer, the second right after
    // the first: once the first is up, a second would be too.
    QStringList told;
    // Box texts may hold markup, so tags are stripped before comparing: "<b>text</b>" becomes
    // "text". Comparing the whole list checks the wording and the number of boxes in one step,
    // since a second box would add a second entry.
    for (const QPointer<AlertWidget> &box : alerts.shown)
        told << ScriptedAlerts::textOf(box).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    QCOMPARE(told, QStringList{refusal});
}

// A reload the list makes itself (its refresh, the cloud's timed one, a new
// search) that fails while a pop-up covers the list (a settings box): the
// failure is told over that pop-up at once, and the rows and the count
// beneath them stay as they were, telling of one another.
void TestMarketListsHostile::failedReloadKeepsRowsAndCount_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("path");
    QTest::newRow("house circle") << int(Circle) << "app/housegrouppostst";
    QTest::newRow("cloud collection") << int(Cloud) << "app/sellposts";
    QTest::newRow("city listings") << int(City) << "app/publicofferposts";
    QTest::newRow("owner data") << int(OwnerData) << "zb/posts";
}

// Takes the row count and the pager text while the list is sound, puts a pop-up over it, makes the
// next load fail and then compares both with what was taken.
void TestMarketListsHostile::failedReloadKeepsRowsAndCount()
{
    QFETCH(int, page);
    QFETCH(QString, path);
    QWidget host;
    host.resize(1000, 700);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // This list is shared by the whole program and holds a pointer to a local widget. It is
    // emptied at the end of the test because host dies with this function.
    openPopupFrames() = {&host};
    const hostile::Page under = pageOf(page);
    QWidget *list = under.open(&host);
    list->show();
    QVERIFY(QTest::qWaitFor([&] { return under.ready(list); }, kTestWaitMs));
    // Requests still on their way could change the rows or the count after they are noted below.
    // Waiting here makes the later comparison speak of the failed reload only.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    // Reads the count anew at each call, so the same function serves before and after the failure.
    // The default branch stands for the owner data list and casts to it, so a further list kind
    // needs a case of its own here and in the switch below.
    const auto shownRows = [page, list]() -> int {
        switch (Under(page)) {
        case Circle: return static_cast<HouseCircleListWidget *>(list)->rows().size();
        case Cloud: return static_cast<CloudHouseListWidget *>(list)->rows().size();
        case City: return static_cast<CityHouseListWidget *>(list)->rows().size();
        default: return static_cast<HouseBookMaterialHouseListWidget *>(list)->rows().size();
        }
    };
    auto *pager = list->findChild<ListPager *>();
    QVERIFY(pager);
    const int rows = shownRows();
    const QString counted = pager->description()->text();
    // Both must be above zero, or the comparison at the end would mean little: a list that was
    // empty before and after would pass as unchanged.
    QVERIFY(rows > 0 && pager->totalCount() > 0);

    auto *popup = new CommonAddWidget(&host, true);
    popup->resize(600, 400);
    popup->showWidget(QStringLiteral("设置"), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->insertContent(0, new QWidget);
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // Scripted only after the list and the pop-up are up, so the first load succeeds. The body is
    // not JSON, so there is no message from the server to show and the page has to tell the
    // failure by itself.
    m_fixture->server().script(path, standin::Reply::raw(500, "broken"));
    // Each list is reloaded through one of its own entry points: the cloud list through
    // refreshList and the city list through resetSearch, which differ from the reload callbacks of
    // pageOf.
    switch (Under(page)) {
    case Circle: static_cast<HouseCircleListWidget *>(list)->downloadList(); break;
    case Cloud: static_cast<CloudHouseListWidget *>(list)->refreshList(); break;
    case City: static_cast<CityHouseListWidget *>(list)->resetSearch(); break;
    default: static_cast<HouseBookMaterialHouseListWidget *>(list)->downloadList(); break;
    }
    // Searches below the pop-up, not below host. A tip placed on the list underneath would be
    // covered, and it does not count here.
    const auto toldOverPopup = [popup] {
        for (const Tip *tip : popup->findChildren<Tip *>())
            if (tip->isVisible())
                return true;
        return false;
    };
    // The tip may appear before the list has finished dealing with the reply. The server is left
    // to settle after it, so rows or a count cleared a moment later are still caught by the
    // comparisons.
    const bool told = QTest::qWaitFor(toldOverPopup, kTestWaitMs);
    QVERIFY(testwaits::settle(&m_fixture->server()));
    m_fixture->server().clearScripts();
    QCOMPARE(shownRows(), rows);
    QCOMPARE(pager->description()->text(), counted);
    QVERIFY2(told, "the failure is told over the pop-up");
    popup->closeWidget();
    openPopupFrames().clear();
}

void TestMarketListsHostile::anotherRecordShowsNothingOfTheLast_data()
{
    // Brings both columns of pagesHold along. This test fetches only the page, and the unused
    // holds column does no harm.
    pagesHold_data();
}

// A page reused for another record, moved from a full one to one with every
// optional part missing, shows nothing of the first.
void TestMarketListsHostile::anotherRecordShowsNothingOfTheLast()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    ANOTHER_RECORD_VERIFY_HOLDS(m_fixture->server(), under);
}

void TestMarketListsHostile::pagesHold()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    HOSTILE_VERIFY_HOLDS(m_fixture->server(), under, holds);
}

void TestMarketListsHostile::spellingsShowTheSame_data()
{
    // The pages of pagesHold, and holds says of each whether it is mended.
    pagesHold_data();
}

// Every number as its text, every flag as 1 or "1", every list of a record
// as its JSON text: each page shows what it shows for the plain reply.
void TestMarketListsHostile::spellingsShowTheSame()
{
    QFETCH(int, page);
    QFETCH(bool, holds);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    SPELLINGS_VERIFY_HOLDS(m_fixture->server(), under, holds);
}

// Every id and figure past an int, of sixteen digits, 12.5, "1e400" or not
// finite: each page shows it whole or tells the reply is malformed, and sends
// no id read as 0 and no add in place of an edit.
void TestMarketListsHostile::oddNumbersShowWholeOrTold_data()
{
    pagesHold_data();
}

void TestMarketListsHostile::oddNumbersShowWholeOrTold()
{
    QFETCH(int, page);
    const hostile::Page under = pageOf(page);
    QVERIFY(under.open);
    // Passes a plain true where the two tests above pass the holds column, so a page marked false
    // in the table would still be held to the full check here.
    ODD_NUMBERS_HOLD(m_fixture->server(), under, true);
}

// The details that step through their list's page and act on the listing
// shown (收藏).
void TestMarketListsHostile::stepsActOnTheRecordShown_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("house circle detail") << int(CircleDetail);
    QTest::newRow("city detail") << int(CityDetail);
    QTest::newRow("owner data detail") << int(OwnerDataDetail);
}

void TestMarketListsHostile::stepsActOnTheRecordShown()
{
    // pageOf is not used because its details receive a single id. Stepping needs the whole list of
    // ids, so each branch builds a StepPage that opens on the first of them.
    QFETCH(int, page);
    hostile::StepPage under;
    hostile::Page list;
    RecordIds ids;
    if (page == CircleDetail) {
        list.open = [](QWidget *host) {
            auto *circle = new HouseCircleListWidget(host);
            circle->resize(1000, 700);
            circle->setListKind(0, 0, 0);
            return circle;
        };
        list.ready = [](QWidget *w) { return !static_cast<HouseCircleListWidget *>(w)->rows().isEmpty(); };
        ids = rowIds<HouseCircleListWidget>(list);
        under.name = QStringLiteral("house circle detail");
        under.open = [ids](QWidget *host) {
            auto *detail = new HouseCircleDetailWidget(host);
            detail->resize(1000, 700);
            detail->setHouseList(0, 0, ids);
            return detail;
        };
        // Gives the id as text so that it can be compared with the id field of a request. A page
        // with no valid record gives an empty string, which matches no real id.
        under.shown = [](QWidget *w) {
            const RecordId id = RecordId::of(static_cast<HouseCircleDetailWidget *>(w)->record().value(QStringLiteral("id")));
            return id.isValid() ? id.toString() : QString();
        };
        under.step = [](QWidget *w) { static_cast<HouseCircleDetailWidget *>(w)->nextPage(); };
        under.act = [](QWidget *w) { static_cast<HouseCircleDetailWidget *>(w)->collocteHouse(); };
        under.stepPath = QStringLiteral("app/housegroupdetail");
    } else if (page == CityDetail) {
        list.open = [](QWidget *host) {
            auto *city = new CityHouseListWidget(host);
            city->resize(1000, 700);
            city->setListMode(cityhouse::MainList);
            return city;
        };
        list.ready = [](QWidget *w) { return !static_cast<CityHouseListWidget *>(w)->rows().isEmpty(); };
        ids = rowIds<CityHouseListWidget>(list);
        under.name = QStringLiteral("city detail");
        under.open = [ids](QWidget *host) {
            auto *detail = new CityHouseDetailWidget(host);
            detail->resize(1000, 700);
            detail->loadHouseIds(0, ids);
            return detail;
        };
        under.shown = [](QWidget *w) {
            const RecordId id = RecordId::of(static_cast<CityHouseDetailWidget *>(w)->detail().value(QStringLiteral("id")));
            return id.isValid() ? id.toString() : QString();
        };
        under.step = [](QWidget *w) { static_cast<CityHouseDetailWidget *>(w)->nextPage(); };
        under.act = [](QWidget *w) { static_cast<CityHouseDetailWidget *>(w)->collocteHouse(); };
        under.stepPath = QStringLiteral("app/publicofferdetails");
    } else {
        // The owner data detail acts by its edit form, saved as it opened:
        // three records whole enough for the form, the newest of the list.
        QJsonArray rows;
        for (const char *room : {"101", "102", "103"})
            rows << QJsonObject{{"name", "和平小区"}, {"buildingNo", "3"}, {"unitNo", "1"}, {"roomNo", room},
                                {"district", "蜀山区"}, {"area", "三里庵"}, {"address", "长江西路1号"}, {"room", 3},
                                {"hall", 2}, {"huxingwei", 1}, {"renovation", "精装"}, {"floors", 12},
                                {"allfloors", 30}, {"builtuparea", 98}, {"price", 120}, {"property", "满五唯一"},
                                {"housetype", "住宅"},
                                {"contacts", "[{\"level\":\"先生\",\"name\":\"张三\",\"phone\":\"13800138000\"}]"}};
        // The import has to succeed before the listing below is asked for. rows.size() is 3 here
        // and goes along as the count, so it follows the array if rooms are added or removed.
        QVERIFY(sessionCall(api::zb_exceladd,
                            ownerdata::importBody(QStringLiteral("步进.xls"),
                                                  QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)),
                                                  rows.size(), 0))
                    .success);
        // Asks for page 1 with three rows, the same number as were imported. The check after the
        // branches needs at least three ids, so a smaller page size would fail this branch.
        for (const QJsonValue &row : sessionCall(api::zb_posts, FormBody().add("type", 0).add("pageindex", 1)
                                                                    .add("pagesize", 3))
                                         .data.toObject().value("data").toArray())
            ids << RecordId::of(row.toObject().value("id"));
        under.name = QStringLiteral("owner data detail");
        under.open = [ids](QWidget *host) {
            auto *detail = new HouseBookMaterialHouseDetailWidget(host);
            detail->resize(1000, 700);
            detail->setHouseList(0, 0, ids);
            return detail;
        };
        under.shown = [](QWidget *w) {
            const RecordId id = RecordId::of(static_cast<HouseBookMaterialHouseDetailWidget *>(w)->record().value(QStringLiteral("id")));
            return id.isValid() ? id.toString() : QString();
        };
        under.step = [](QWidget *w) { static_cast<HouseBookMaterialHouseDetailWidget *>(w)->nextPage(); };
        // Acting takes two moves here: opening the edit form and submitting it. The last form
        // found is used because one from an earlier act may still be a child of the page. With no
        // form at all nothing is sent, so no request reaches actPath.
        under.act = [](QWidget *w) {
            static_cast<HouseBookMaterialHouseDetailWidget *>(w)->modifyHouseMaterial();
            const QList<HouseBookAddSaleMaterialHouseWidget *> forms =
                w->findChildren<HouseBookAddSaleMaterialHouseWidget *>();
            if (!forms.isEmpty())
                forms.last()->submitData();
        };
        under.stepPath = QStringLiteral("zb/detail");
        under.actPath = QStringLiteral("zb/modify");
    }
    QVERIFY(ids.size() >= 3);
    // Only the owner data branch names its own path. The two others act by collecting and share
    // this one.
    if (under.actPath.isEmpty())
        under.actPath = QStringLiteral("app/collection");
    // The record acted on is read from the request the server received, not from the page. A page
    // that shows one listing but sends the id of another is caught this way.
    under.actedOn = [](const standin::Request &request) { return request.field(QStringLiteral("id")); };
    const QStringList faults = hostile::actsOnWhatIsShown(m_fixture->server(), under);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A failed page turn keeps the page.
void TestMarketListsHostile::turnsKeepThePage()
{
    QList<hostile::TurnPage> lists;
    // Each entry names the path its page turns load from, which is the path that has to fail. The
    // opening calls match those in pageOf, so a change to how a list is opened belongs in both
    // places.
    hostile::TurnPage circle;
    circle.name = QStringLiteral("house circle");
    circle.open = [](QWidget *host) {
        auto *list = new HouseCircleListWidget(host);
        list->resize(1000, 700);
        list->setListKind(0, 0, 0);
        return list;
    };
    circle.ready = [](QWidget *w) { return !static_cast<HouseCircleListWidget *>(w)->rows().isEmpty(); };
    circle.turnPath = QStringLiteral("app/housegrouppostst");
    lists << circle;
    hostile::TurnPage cloud;
    cloud.name = QStringLiteral("cloud collection");
    cloud.open = [](QWidget *host) {
        auto *list = new CloudHouseListWidget(host);
        list->resize(1000, 700);
        list->setListType(2, 0);
        return list;
    };
    cloud.ready = [](QWidget *w) { return !static_cast<CloudHouseListWidget *>(w)->rows().isEmpty(); };
    cloud.turnPath = QStringLiteral("app/sellposts");
    lists << cloud;
    hostile::TurnPage city;
    city.name = QStringLiteral("city listings");
    city.open = [](QWidget *host) {
        auto *list = new CityHouseListWidget(host);
        list->resize(1000, 700);
        list->setListMode(cityhouse::MainList);
        return list;
    };
    city.ready = [](QWidget *w) { return !static_cast<CityHouseListWidget *>(w)->rows().isEmpty(); };
    city.turnPath = QStringLiteral("app/publicofferposts");
    lists << city;
    hostile::TurnPage owner;
    owner.name = QStringLiteral("owner data");
    owner.open = [](QWidget *host) {
        auto *list = new HouseBookMaterialHouseListWidget(host);
        list->resize(953, 791);
        list->setHouseType(0);
        return list;
    };
    owner.ready = [](QWidget *w) { return !static_cast<HouseBookMaterialHouseListWidget *>(w)->rows().isEmpty(); };
    owner.turnPath = QStringLiteral("zb/posts");
    lists << owner;
    QStringList faults;
    // Each list goes through turnByButtons before the check gets the same object, so the two calls
    // keep this order. Faults are gathered over all four lists and judged once at the end, so one
    // failing list does not hide the others.
    for (hostile::TurnPage &list : lists) {
        hostile::turnByButtons(list);
        faults << hostile::keepsPageOnFailedTurn(m_fixture->server(), list);
    }
    TURN_VERIFY_HELD(faults);
}

// A detail's "收藏" answered late: what reaches the page while the answer
// is out (a step away, a step away and back, a reload of the same listing)
// must not leave the button telling another state than the server holds.
void TestMarketListsHostile::collectAnswerKeepsTheStateShown_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("meanwhile");
    for (const auto &detail : {std::make_pair("house circle detail", int(CircleDetail)),
                               std::make_pair("cloud detail", int(CloudDetail)),
                               std::make_pair("city detail", int(CityDetail))}) {
        // Three details with four events each make twelve rows, tagged for example "cloud detail,
        // reloaded". The words are compared literally in the test, and one that matches neither of
        // the first two branches there falls through to a step away.
        for (const char *meanwhile : {"stepped away", "stepped away and back", "reloaded", "a step refused after it"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(detail.first), QLatin1String(meanwhile))))
                << detail.second << QString::fromLatin1(meanwhile);
    }
}

void TestMarketListsHostile::collectAnswerKeepsTheStateShown()
{
    QFETCH(int, page);
    QFETCH(QString, meanwhile);
    // A stand-in of its own: the hostile kinds above leave requests
    // unanswered there, and this test waits for every answer.
    m_fixture.reset();
    // The old fixture was reset first on purpose: assigning directly would build the new one while
    // the old one still existed. The reference to the server is taken only after this, since an
    // earlier one would point into the destroyed fixture.
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
    standin::StandinServer &server = m_fixture->server();
    // A refused step is told in a box: answered here, not waited on.
    ScriptedAlerts alerts;
    // Per detail: how it opens on row of ids, the record it shows, its
    // moves, the path it loads a listing from and the listing's state there.
    std::function<QWidget *(QWidget *, int, const RecordIds &)> open;
    // Filled by one of the three branches below, so the sequence after them is written once for
    // all details. A branch that leaves one of these empty fails only when it is called, for
    // example last, which a single kind of row uses.
    std::function<RecordId(QWidget *)> shown;
    std::function<void(QWidget *)> next;
    std::function<void(QWidget *)> last;
    QString detailPath;
    QString detailAddress;
    // The details do not agree on the field that tells whether a listing is collected: "islike"
    // for the house circle, "collection" for the two others. The final check reads the server's
    // state by this name.
    QString stateKey;
    int collectType = 0;
    hostile::Page list;
    RecordIds ids;
    if (page == CircleDetail) {
        list.open = [](QWidget *host) {
            auto *circle = new HouseCircleListWidget(host);
            circle->resize(1000, 700);
            circle->setListKind(0, 0, 0);
            return circle;
        };
        list.ready = [](QWidget *w) { return !static_cast<HouseCircleListWidget *>(w)->rows().isEmpty(); };
        ids = rowIds<HouseCircleListWidget>(list);
        // Reuses the detail already on host if there is one. The "reloaded" row depends on this:
        // calling open again loads the same widget, so the button pointer taken earlier still
        // belongs to the page under test.
        open = [](QWidget *host, int row, const RecordIds &rowIds) {
            auto *detail = host->findChild<HouseCircleDetailWidget *>();
            if (!detail)
                detail = new HouseCircleDetailWidget(host);
            detail->setHouseList(0, row, rowIds);
            return detail;
        };
        shown = [](QWidget *w) { return RecordId::of(static_cast<HouseCircleDetailWidget *>(w)->record().value("id")); };
        next = [](QWidget *w) { static_cast<HouseCircleDetailWidget *>(w)->nextPage(); };
        last = [](QWidget *w) { static_cast<HouseCircleDetailWidget *>(w)->lastPage(); };
        // The same place in two forms: the path is the key for counting and holding answers on the
        // server, the address is what sessionCall asks at the end. They have to name the same
        // request.
        detailPath = QStringLiteral("app/housegroupdetail");
        detailAddress = api::app_housegroupdetail;
        stateKey = QStringLiteral("islike");
        collectType = housecircle::objectTypeOf(0);
    } else if (page == CloudDetail) {
        list.open = [](QWidget *host) {
            auto *cloudList = new CloudHouseListWidget(host);
            cloudList->resize(1000, 700);
            cloudList->setListType(2, 0);
            return cloudList;
        };
        list.ready = [](QWidget *w) { return !static_cast<CloudHouseListWidget *>(w)->rows().isEmpty(); };
        ids = rowIds<CloudHouseListWidget>(list);
        open = [](QWidget *host, int row, const RecordIds &rowIds) {
            auto *detail = host->findChild<CloudCollectHouseDetailWidget *>();
            if (!detail)
                detail = new CloudCollectHouseDetailWidget(host);
            detail->setIdList(2, row, rowIds);
            return detail;
        };
        shown = [](QWidget *w) { return RecordId::of(static_cast<CloudCollectHouseDetailWidget *>(w)->record().value("id")); };
        next = [](QWidget *w) { static_cast<CloudCollectHouseDetailWidget *>(w)->nextPage(); };
        last = [](QWidget *w) { static_cast<CloudCollectHouseDetailWidget *>(w)->lastPage(); };
        detailPath = QStringLiteral("app/selldetails");
        detailAddress = api::app_selldetails;
        stateKey = QStringLiteral("collection");
        collectType = cloud::recordType(2);
    } else {
        list.open = [](QWidget *host) {
            auto *city = new CityHouseListWidget(host);
            city->resize(1000, 700);
            city->setListMode(cityhouse::MainList);
            return city;
        };
        list.ready = [](QWidget *w) { return !static_cast<CityHouseListWidget *>(w)->rows().isEmpty(); };
        ids = rowIds<CityHouseListWidget>(list);
        open = [](QWidget *host, int row, const RecordIds &rowIds) {
            auto *detail = host->findChild<CityHouseDetailWidget *>();
            if (!detail)
                detail = new CityHouseDetailWidget(host);
            detail->loadHouseIds(row, rowIds);
            return detail;
        };
        shown = [](QWidget *w) { return RecordId::of(static_cast<CityHouseDetailWidget *>(w)->detail().value("id")); };
        next = [](QWidget *w) { static_cast<CityHouseDetailWidget *>(w)->nextPage(); };
        last = [](QWidget *w) { static_cast<CityHouseDetailWidget *>(w)->lastPage(); };
        detailPath = QStringLiteral("app/publicofferdetails");
        detailAddress = api::app_publicofferdetails;
        stateKey = QStringLiteral("collection");
        collectType = cityhouse::kCityKind;
    }
    // The first id is pressed on and the second is where a step leads, so fewer than two leave
    // nowhere to step.
    QVERIFY(ids.size() >= 2);
    const QString collect = QStringLiteral("app/collection");
    QWidget host;
    host.resize(1000, 700);
    host.show();
    QWidget *detail = open(&host, 0, ids);
    detail->resize(1000, 700);
    detail->show();
    QTRY_COMPARE_WITH_TIMEOUT(shown(detail), ids.first(), kTestWaitMs);
    QVERIFY(testwaits::settle(&server));
    auto *button = detail->findChild<QPushButton *>(QStringLiteral("collectButton"));
    QVERIFY(button);
    // Counts taken before the click, as the list and the detail may have caused requests already.
    // The later waits look for exactly one more than these.
    const int sent = server.requestsTo(collect).size();
    const int collected = server.answerCount(collect);
    // Held before the click, not after it. Otherwise the answer could arrive before the step or
    // reload under test, and the late answer this test is about would never occur.
    server.holdAnswers(collect);
    button->click();
    // Waits until the request has reached the server, so the press is really on its way before the
    // page moves. The id is then compared with the first listing, which is the one shown at the
    // press.
    QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo(collect).size(), sent + 1, kTestWaitMs);
    QCOMPARE(server.requestsTo(collect).last().field("id"), ids.first().toString());

    // One move at a time, each waited for until its listing is shown.
    auto move = [&](const std::function<void()> &how, RecordId expected) {
        const int details = server.answerCount(detailPath);
        how();
        return QTest::qWaitFor([&] { return server.answerCount(detailPath) > details && shown(detail) == expected
                                            && testwaits::settle(&server, 1); },
                               kTestWaitMs);
    };
    RecordId shownId = ids.first();
    if (meanwhile == QLatin1String("a step refused after it")) {
        // The answer comes while a step is on its way; the step then fails
        // and the listing pressed on stays shown.
        server.scriptOnce(detailPath, standin::Reply::envelope(400, QJsonValue(), QStringLiteral("不允许")));
        server.holdAnswers(detailPath);
        const int asked = server.requestsTo(detailPath).size();
        next(detail);
        QTRY_COMPARE_WITH_TIMEOUT(server.requestsTo(detailPath).size(), asked + 1, kTestWaitMs);
        server.releaseAnswers(collect);
        QTRY_COMPARE_WITH_TIMEOUT(server.answerCount(collect), collected + 1, kTestWaitMs);
        server.releaseAnswers(detailPath);
    } else if (meanwhile == QLatin1String("reloaded")) {
        QVERIFY(move([&] { open(&host, 0, ids); }, shownId));
    } else {
        // After a step away the button has to speak for the second listing although the held
        // answer belongs to the first. Going back makes the first the expected one again, now
        // freshly loaded while its collect answer is still out.
        shownId = ids.at(1);
        QVERIFY(move([&] { next(detail); }, shownId));
        if (meanwhile == QLatin1String("stepped away and back")) {
            shownId = ids.first();
            QVERIFY(move([&] { last(detail); }, shownId));
        }
    }
    // For the refused step the answer was released in its branch already, so this wait is met at
    // once. For the other rows the late answer arrives only now, after the page has finished
    // moving.
    server.releaseAnswers(collect);
    QTRY_COMPARE_WITH_TIMEOUT(server.answerCount(collect), collected + 1, kTestWaitMs);
    QVERIFY(testwaits::settle(&server));
    // The page ends on what the server holds for the listing it shows.
    const SessionOutcome record = sessionCall(detailAddress, FormBody().add("id", shownId));
    QVERIFY(record.success);
    // toBool gives false for a missing field and for anything that is not a JSON boolean, so
    // stateKey has to be the field in which this detail's reply carries a real true or false.
    const bool held = record.data.toObject().value(stateKey).toBool();
    QCOMPARE(shown(detail), shownId);
    QCOMPARE(button->text(), held ? QStringLiteral("取消收藏") : QStringLiteral("收藏"));
    // The first listing as it was, for the next row.
    QVERIFY(sessionCall(api::app_collection, FormBody().add("id", ids.first()).add("type", collectType)).success);
}

// Supplies main with a QApplication, which the widgets need, and runs the slots. The class is
// declared in a .cpp file, so its moc file has to be included below it for Q_OBJECT to link.
QTEST_MAIN(TestMarketListsHostile)
#include "tst_marketlistshostile.moc"
