/*
 * Drives the house list and the page around it as real widgets on a freshly seeded database, and
 * checks them through child widgets found by object name and through value getters. Before a test
 * function, and before a data row of one, init() opens the databases and stores 45 listings, the
 * user and the page size; cleanup() closes them again. Expected figures in the tests follow from
 * that seed. List rows are loaded within the call, while the total arrives later on the event
 * loop, so tests wait for countShown or poll before they read it.
 */
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"
#include "HouseBookFixture.h"

#include "housebook/HouseBookListWidget.h"
#include "widgets/search/HouseSearchView.h"
#include "housebook/HouseBookWidget.h"

#include "core/AppGlobals.h"
#include "storage/BaseSqlObject.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "core/LocalSocketServerObject.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/HouseTableItemWidget.h"

#include <QHeaderView>
#include <QHostAddress>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>

using Table = HouseMessage_DataSqlTable;
using namespace HouseBookFixture;

namespace {
// Builds the row of listing id so that the values differ by id: price is 100 + id, and the day of
// lasttime is id % 28 + 1, padded to two digits. Id 5 gives 2024-01-06, id 28 wraps to 2024-01-01
// and id 45 gives 2024-01-18, so the day stays valid in the month. The owner phone, company 7 and
// store 1 match the user stored by init(), which makes the rows the user's own.
QVariantMap listing(int id)
{
    return QVariantMap{{"id", id},          {"types", 0},        {"userphone", kMe},   {"companyid", 7},
                       {"storeid", 1},      {"housestatus", 1},  {"newstate", "A"},    {"name", QString("小区%1").arg(id)},
                       {"buildingNo", "3"}, {"unitNo", "2"},     {"roomNo", "501"},    {"price", 100.0 + id},
                       {"builtuparea", 80.5}, {"createtime", "2024-01-01 00:00:00"},
                       {"lasttime", QString("2024-01-%1 00:00:00").arg(id % 28 + 1, 2, 10, QChar('0'))},
                       {"contacts", json(QJsonArray{QJsonObject{{"name", "业主"}, {"phone", "13912345678"}, {"level", "1"}}})}};
}
} // namespace

class TestHouseBookList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pagingBarAndPages();
    void pagingWarnings_data();
    void pagingWarnings();
    void pageSizeIsBounded();
    void pinnedLeadUnderEverySort();
    void rowsShowBeforeCountAndStaleCountsDrop();
    void markupInNamesStaysLiteral();
    void cellTexts_data();
    void cellTexts();
    void pendingBadgeCountsAndLeads();
    void pendingListShowsWhatTheBadgeCounts();
    void noRowSelectedAtFirst();
    void barButtonsKeepRoomForTheirPictures();
    void jumpIsADrawnButton();
    void headerFollowsChangedColumns();
    void tableTakesItsSizeInTheBackground();
    void changedSettingsDropTheCriteriaTheyWipe();

private:
    // Created by init() and destroyed by cleanup(), so one test's stored data does not reach the
    // next.
    std::unique_ptr<TempAppRoot> m_root;
};

// With 45 rows and a page size of 20 the list has three pages of 20, 20 and 5. Two rows stand out:
// 7 is pinned and 44 is pending. A change to either the row count or these ids alters the numbers
// expected by the paging, order and badge tests. A failing QVERIFY here makes Qt Test skip the
// test function.
void TestHouseBookList::init()
{
    m_root = std::make_unique<TempAppRoot>();
    QVERIFY(openHouseDatabases());
    QSqlDatabase company = BaseSqlObject::database(CompanyDB);
    // One transaction turns the 45 inserts into a single commit; the tests find the rows once it
    // has gone through.
    QVERIFY(company.transaction());
    for (int id = 1; id <= 45; ++id) {
        QVariantMap row = listing(id);
        if (id == 7)
            row.insert("istop", 1);
        if (id == 44)
            row.insert("housestatus", 0);   // pending, own listing
        QVERIFY(insertListing(row));
    }
    QVERIFY(company.commit());
    UserMessage_DataSqlTable user;
    const QJsonObject info{{"ismanager", true}, {"storeid", 1}, {"phone", kMe}};
    user.updateValue("init", json(QJsonObject{{"companyid", 7}, {"userinfo", info}}));
    user.updateValue("userauth", json(QJsonArray{}));
    HouseBookSet_SqlTable set;
    QVERIFY(HouseBookSet_SqlTable::updateValue("page", 20));
}

// The connections are closed before the root goes, since the database files must not be in use
// when it is torn down.
void TestHouseBookList::cleanup()
{
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_root.reset();
}

void TestHouseBookList::pagingBarAndPages()
{
    HouseBookListWidget list;
    QSignalSpy counted(&list, &HouseBookListWidget::countShown);
    list.resize(1200, 800);
    list.setListKind(2, 0);
    // The total and the page count are read after the signal, because setListKind() returns before
    // the count is known.
    QTRY_COMPARE(counted.count(), 1);
    QCOMPARE(list.totalCountValue(), 45);
    QCOMPARE(list.pageCountValue(), 3);
    QCOMPARE(list.findChild<QLabel *>("pageDesLabel")->text(), QString(" 条，共3页，共计45条，当前第 "));
    QCOMPARE(list.pageRows().size(), 20);

    list.findChild<QPushButton *>("nextPage")->click();
    QTRY_COMPARE(list.currentPageNumber(), 2);
    QTRY_COMPARE(list.pageRows().size(), 20);
    // Setting the text alone does not turn the page; the jump button takes it. Page 3 holds what
    // is left after two full pages, 45 - 40 = 5 rows.
    list.findChild<QLineEdit *>("currentPageIndexEdit")->setText("3");
    list.findChild<QPushButton *>("jumpBtn")->click();
    QTRY_COMPARE(list.pageRows().size(), 5);
}

void TestHouseBookList::pagingWarnings_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("warning");
    // The button named lastPage steps back one page; it does not go to the final one.
    QTest::newRow("previous on page 1") << "lastPage" << "亲，当前已是第一页无法再翻到上一页了！";
    QTest::newRow("ten ahead of 3 pages") << "nextTenPushButton" << "后面没有十页内容了！";
}

// Runs once per row of pagingWarnings_data(). The box may hold several labels, so the warning is
// looked for in any of them, and the list must still be on page 1 after the refused step.
void TestHouseBookList::pagingWarnings()
{
    QFETCH(QString, button);
    QFETCH(QString, warning);
    ScriptedAlerts alerts;
    HouseBookListWidget list;
    QSignalSpy counted(&list, &HouseBookListWidget::countShown);
    list.setListKind(2, 0);
    QTRY_COMPARE(counted.count(), 1);
    // The page count has to be known by now: the step of ten is refused because there are three
    // pages.
    list.findChild<QPushButton *>(button)->click();
    AlertWidget *box = alerts.waitForBox();
    QVERIFY(box);
    QVERIFY(box->findChildren<QLabel *>().size() > 0);
    bool found = false;
    for (QLabel *label : box->findChildren<QLabel *>())
        found = found || label->text().contains(warning);
    QVERIFY(found);
    QCOMPARE(list.currentPageNumber(), 1);
}

void TestHouseBookList::pageSizeIsBounded()
{
    // Written before the list is built, so the list meets the oversized value when it first reads
    // its settings and falls back to 20.
    QVERIFY(HouseBookSet_SqlTable::updateValue("page", 1000000));
    HouseBookListWidget list;
    QSignalSpy counted(&list, &HouseBookListWidget::countShown);
    list.setListKind(2, 0);
    QCOMPARE(list.pageSizeValue(), 20);
    QTRY_COMPARE(counted.count(), 1);
    QCOMPARE(list.pageRows().size(), 20);

    // The size is taken when confirmed, not while it is typed: "5" on the way
    // to "50" changes nothing, and 50 is refused with a word.
    ScriptedAlerts alerts;
    auto *edit = list.findChild<QLineEdit *>("pageNumEdit");
    // Reads the stored setting with an empty cache map on each call, so no earlier reading is
    // carried over through the map.
    auto storedSize = [] {
        HouseBookSet_SqlTable set;
        QVariantMap cache;
        return set.getPageSize(cache);
    };
    // size is the page size in force after the input, not the one typed: a refused "50" leaves 20
    // in the list and puts "20" back into the edit.
    struct Typed { const char *text; int size; bool refused; };
    const Typed cases[] = {{"5", 20, false}, {"50", 20, true}, {"abc", 20, true}, {"0", 20, true}, {"10", 10, false}};
    int boxes = 0;
    for (const Typed &typed : cases) {
        edit->setText(typed.text);
        if (QByteArray(typed.text) == "5") {
            // Still typing.
            QCOMPARE(list.pageSizeValue(), 20);
            continue;
        }
        // The reading before the edit is the reference for refused input, as the setting was
        // written as 1000000 while the list works with 20.
        const int storedBefore = storedSize();
        // setText() does not emit editingFinished, so the test emits it in place of Enter or a
        // loss of focus.
        emit edit->editingFinished();
        QCOMPARE(list.pageSizeValue(), typed.size);
        QCOMPARE(edit->text(), QString::number(typed.size));
        // A refused size leaves the setting as it was.
        QCOMPARE(storedSize(), typed.refused ? storedBefore : typed.size);
        if (typed.refused)
            QVERIFY2(alerts.waitForBox(boxes++), typed.text);
    }
    QTRY_COMPARE(list.pageRows().size(), 10);
    QCOMPARE(alerts.shown.size(), boxes);
}

void TestHouseBookList::pinnedLeadUnderEverySort()
{
    HouseBookListWidget list;
    QSignalSpy counted(&list, &HouseBookListWidget::countShown);
    list.setListKind(2, 0);
    QTRY_COMPARE(counted.count(), 1);
    // Listing 7 comes first because it is pinned. Listing 45 follows although 27 has the latest
    // lasttime (27 % 28 + 1 = 28), so the default order is not by that date.
    QCOMPARE(list.pageRows().first().id.value(), 7);
    QCOMPARE(list.pageRows().at(1).id.value(), 45);
}

void TestHouseBookList::rowsShowBeforeCountAndStaleCountsDrop()
{
    HouseBookListWidget list;
    QSignalSpy counted(&list, &HouseBookListWidget::countShown);
    list.setListKind(2, 0);
    // Rows are there at once; the count follows on the event loop.
    QCOMPARE(list.pageRows().size(), 20);
    // No event loop has run since setListKind(), so the count cannot have been reported yet.
    QCOMPARE(counted.count(), 0);
    // Two reloads follow while the first count is still pending. One signal is expected for the
    // three loads, which means that counts overtaken by a newer load are dropped.
    list.initCurrentPageDataList(false);
    list.initCurrentPageDataList(false);
    QTRY_COMPARE(counted.count(), 1);
    // Gives late counts time to arrive; without it a second signal could come after the check and
    // go unnoticed.
    QVERIFY(testwaits::settle());
    QCOMPARE(counted.count(), 1);
}

void TestHouseBookList::markupInNamesStaysLiteral()
{
    // Clears the seeded rows before the list loads, so the cell found below belongs to the one
    // listing with markup in its name.
    QSqlQuery(BaseSqlObject::database(CompanyDB)).exec("delete from house");
    QVariantMap row = listing(1);
    row.insert("name", "<b>x</b>&amp;");
    QVERIFY(insertListing(row));
    HouseBookListWidget list;
    list.resize(1200, 600);
    list.setListKind(2, 0);
    QCOMPARE(list.pageRows().size(), 1);
    QVERIFY2(list.table()->columnCount() > 0, "no columns");
    HouseTableItemWidget *cell = list.table()->findChild<HouseTableItemWidget *>();
    QVERIFY(cell);
    QVERIFY(cell->text().startsWith("<b>x</b>&amp;"));
    const QString html = cell->findChild<QLabel *>("label")->text();
    // The cell keeps the raw text, while its inner label receives it escaped. The ampersand is
    // escaped too, so a stored "&amp;" becomes "&amp;amp;" and is displayed exactly as typed.
    QVERIFY(html.contains("&lt;b&gt;x&lt;/b&gt;&amp;amp;"));
    QVERIFY(!html.contains("<b>x"));
}

void TestHouseBookList::cellTexts_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("hideBuilding");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("hidePhone");
    QTest::addColumn<QString>("phone");
    // The name is "小区1" and the building "3", so they meet as "小区13" before "-2-501".
    QTest::newRow("building, unit, room") << "2" << false << "小区13-2-501" << false << "13812345678";
    // Unit -1 stands for no unit: it is left out, and "#" joins building and room.
    QTest::newRow("unit -1") << "-1" << false << "小区13#501" << false << "13812345678";
    QTest::newRow("hidden") << "2" << true << "小区1" << false << "13812345678";
    // The company hides phone numbers by default: the phone column does too.
    QTest::newRow("phone hidden") << "2" << false << "小区13-2-501" << true << "138********";
}

void TestHouseBookList::cellTexts()
{
    QFETCH(QString, unit);
    QFETCH(bool, hideBuilding);
    QFETCH(QString, address);
    QFETCH(bool, hidePhone);
    QFETCH(QString, phone);
    HouseBookListWidget::HouseData house;
    house.id = RecordId::stored(1);
    house.name = "小区1";
    house.buildingNo = "3";
    house.unitNo = unit;
    house.roomNo = "501";
    house.housestatus = 1;
    house.price = 100.0;
    house.builtuparea = 85.5;
    house.newstate = "E";
    house.contacts = R"([{"level":"先生","name":"张","phone":"13812345678"}])";
    const QVariantMap texts =
        HouseBookListWidget::cellTextsFor(house, hideBuilding, true, {"a(A)", "B", "C", "D"}, hidePhone);
    QCOMPARE(texts.value("key_phone").toString(), phone);
    // The address is the second piece of a cell text joined by this separator, hence at(1).
    QCOMPARE(texts.value("key_address").toString().split("<HouseTableItemWidget>").at(1), address);
    QCOMPARE(texts.value("key_price").toString(), QString("100万"));
    QCOMPARE(texts.value("key_size").toString(), QString("85.5m²"));
    QCOMPARE(texts.value("key_floor").toString(), QString("*/*层"));
    QCOMPARE(texts.value("key_state").toString(), QString("E"));
    QCOMPARE(texts.value("key_publisher").toString(), QString("暂无"));
}

// The one pending sale is listing 44, which has housestatus 0 and types 0. Going to page 3 makes a
// list of that kind available, and an index out of range such as 9 leaves the current kind at 0.
void TestHouseBookList::pendingBadgeCountsAndLeads()
{
    HouseBookWidget page;
    page.resize(1400, 700);
    page.getNotDealHouse();
    QCOMPARE(page.saleUnDealCountValue(), 1);
    QCOMPARE(page.rentUnDealCountValue(), 0);
    QCOMPARE(page.pendingBadge()->text(), QString("待处理:我的出售1套"));
    page.setCurrentPage(3);
    QVERIFY(page.listOfKind(3));
    page.setCurrentPage(0);
    QCOMPARE(page.currentKindValue(), 0);
    page.setCurrentPage(9);
    QCOMPARE(page.currentKindValue(), 0);
}

void TestHouseBookList::pendingListShowsWhatTheBadgeCounts()
{
    // A pending listing of mine in a state outside the default filter.
    QVariantMap outside = HouseBookFixture::mixedOwnerListing(3);
    // A new id avoids a clash with the seeded listings 1 to 45.
    outside["id"] = 1000;
    outside["newstate"] = "E";
    QVERIFY(HouseBookFixture::insertListing(outside));
    HouseBookWidget page;
    page.getNotDealHouse();
    QCOMPARE(page.saleUnDealCountValue(), 2);
    HouseBookListWidget list;
    list.setListKind(2, 0);
    // Must lift the default state filter: the badge counts 44 and 1000, and with the filter on,
    // 1000 would be missing from the list.
    list.showPending();
    QTRY_COMPARE(list.pageRows().size(), 2);
}

void TestHouseBookList::noRowSelectedAtFirst()
{
    HouseBookListWidget list;
    list.setListKind(2, 0);
    QCOMPARE(list.currentRowValue(), HouseBookListWidget::noRow);
    // Shows that noRow is not merely the result of an empty list.
    QVERIFY(list.pageRows().size() > 0);
}

void TestHouseBookList::barButtonsKeepRoomForTheirPictures()
{
    HouseBookWidget page;
    page.resize(1400, 700);
    page.show();
    // Layouts settle the final sizes when the window is shown, so widths read earlier would prove
    // nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (const char *name : {"refreshLabel", "houseHistoryToolButton", "houseCollectToolButton", "houseAlertToolButton"}) {
        auto *button = page.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(button, name);
        QVERIFY2(button->width() >= 22 && button->height() >= 22,
                 qPrintable(QStringLiteral("%1 is %2x%3").arg(name).arg(button->width()).arg(button->height())));
    }
}

void TestHouseBookList::jumpIsADrawnButton()
{
    HouseBookListWidget list;
    list.resize(1200, 800);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    auto *jump = list.findChild<QPushButton *>(QStringLiteral("jumpBtn"));
    QVERIFY(jump);
    QVERIFY(jump->width() >= 65 && jump->width() <= 70 && jump->height() >= 30);
    // Its face is green, not the paging bar's grey behind flat text.
    const QImage face = jump->grab().toImage();
    // Samples near the left edge at half height, clear of the centred caption and the corners. A
    // grey has nearly equal channels and so cannot pass green above 150 with red and blue below
    // 120.
    const QColor middle = face.pixelColor(4, face.height() / 2);
    QVERIFY2(middle.green() > 150 && middle.red() < 120 && middle.blue() < 120, qPrintable(middle.name()));
}

// Columns are stored first and announced afterwards: the message is just a text, and the list
// takes the new columns from the settings.
void TestHouseBookList::headerFollowsChangedColumns()
{
    // The settings' announcement on the LAN bus, kept to this machine.
    LocalSocketServerObject::setPortOffset(40000 + int(QRandomGenerator::global()->bounded(20000)));
    LocalSocketServerObject::setDestinationAddress(QHostAddress(QStringLiteral("127.255.255.255")));
    currentWindowName = QStringLiteral("Main");
    HouseBookListWidget list;
    list.resize(1200, 800);
    list.setListKind(2, 0);
    auto *head = qobject_cast<HouseListTableHeadView *>(list.table()->horizontalHeader());
    QVERIFY(head);
    QVERIFY(head->sortColumns().contains(0));   // 编号 leads the default set

    // Downloaded settings put 编号 second and leave out the other sortable columns.
    const QJsonArray columns{QJsonObject{{"id", 2}, {"choose", true}}, QJsonObject{{"id", 1}, {"choose", true}},
                             QJsonObject{{"id", 3}, {"choose", true}}};
    QVERIFY(HouseBookSet_SqlTable::updateValue("mysaleshow", json(columns)));
    QVERIFY(HouseBookSet_SqlTable::updateValue("storesaleshow", json(columns)));
    LocalSocketServerObject sender(HouseSetMsg);
    sender.sendMessage(QStringLiteral("refresh_house_set"));
    // sortColumns() holds zero-based positions, not column ids. 编号 has id 1 and now sits second,
    // so its position is 1; ids 2 and 3 are not sortable and add nothing.
    QTRY_COMPARE(head->sortColumns(), QList<int>{1});
    QCOMPARE(list.table()->columnCount(), 3);

    // Port offset, destination and window name are shared by the whole process, so they are put
    // back for the tests that follow.
    LocalSocketServerObject::clearPortOffset();
    LocalSocketServerObject::setDestinationAddress(QHostAddress());
    currentWindowName.clear();
}

void TestHouseBookList::tableTakesItsSizeInTheBackground()
{
    // The list is filled while it has no size yet, in a window in the background.
    QWidget window;
    window.resize(1300, 900);
    // Owned by the window, which deletes it on leaving the test.
    auto *list = new HouseBookListWidget(&window);
    list->setGeometry(0, 0, 100, 50);
    list->setListKind(2, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget other;
    other.show();
    other.activateWindow();
    // The window must really be inactive, so that the sizing cannot depend on an activation event.
    QTRY_VERIFY(other.isActiveWindow());
    QVERIFY(!window.isActiveWindow());
    const int before = list->table()->verticalHeader()->defaultSectionSize();
    QVERIFY(before < 35);

    // Resizing a visible widget delivers its resize event at once. The row height is read without
    // waiting, so it has to be set while that event is handled.
    list->resize(1200, 800);
    const int rowHeight = list->table()->verticalHeader()->defaultSectionSize();
    QVERIFY2(rowHeight >= 35 && rowHeight <= 50, qPrintable(QString::number(rowHeight)));
    QCOMPARE(list->table()->horizontalHeader()->height(), 40);
}

// A settings download (every refresh brings one) builds the search panel
// anew with empty items: the list must not go on filtering by a keyword, or
// stay on a page, that the panel no longer shows.
void TestHouseBookList::changedSettingsDropTheCriteriaTheyWipe()
{
    LocalSocketServerObject::setPortOffset(40000 + int(QRandomGenerator::global()->bounded(20000)));
    LocalSocketServerObject::setDestinationAddress(QHostAddress(QStringLiteral("127.255.255.255")));
    currentWindowName = QStringLiteral("Main");
    HouseBookListWidget list;
    list.resize(1200, 800);
    list.setListKind(2, 0);
    QTRY_COMPARE(list.totalCountValue(), 45);
    // Item 23 feeds the keyword, as the check below shows. 11 of the 45 names contain "小区1" (1 and
    // 10 to 19), so a total of 45 afterwards belongs to an unfiltered list.
    QVERIFY(list.searchView()->setItemValue(23, QStringLiteral("小区1")));
    list.searchView()->searchClick();
    QTRY_COMPARE(list.searchParamsValue().keyword, QStringLiteral("小区1"));

    LocalSocketServerObject sender(HouseSetMsg);
    sender.sendMessage(QStringLiteral("refresh_house_set"));
    QTRY_COMPARE(list.searchView()->buildSearchParam().keyword, QString());   // the panel is built anew
    // Compared without waiting: once the panel is empty, the list must already have dropped its
    // own copy of the keyword.
    QCOMPARE(list.searchParamsValue().keyword, QString());
    QTRY_COMPARE(list.totalCountValue(), 45);
    QCOMPARE(list.currentPageNumber(), 1);
    QCOMPARE(list.pageRows().size(), 20);

    LocalSocketServerObject::clearPortOffset();
    LocalSocketServerObject::setDestinationAddress(QHostAddress());
    currentWindowName.clear();
}

// Supplies main() with an application object for the widgets. The moc include after it is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestHouseBookList)
#include "tst_housebooklist.moc"

