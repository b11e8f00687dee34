/*
 * Drives the favourites, browse history and alert pages as real widgets over a temporary local
 * database and a scripted local server, and checks which listings they show, what they ask and how
 * cell texts and page size come out. Before a test, init() makes a fresh root, request recorder
 * and server, then stores the id lists that the pages read; cleanup() takes them down again. A
 * test scripts its reply first, acts on the widget, waits for the request or the changed value,
 * and then compares. Data-driven tests get their rows from the matching _data slot.
 */
#include "TestIds.h"
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"
#include "HouseBookFixture.h"

#include "housebook/HouseBookCollectWidget.h"
#include "housebook/HouseBookHistoryWidget.h"
#include "housebook/HouseBookListWidget.h"
#include "housebook/HouseBookNoticeWidget.h"
#include "housebook/detail/MySaleHouseDetailWidget.h"
#include "widgets/listing/HouseNoticeSetWidget.h"

#include "core/ApiPaths.h"
#include "core/ReplyShape.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTextDocument>

#include <memory>

using Table = HouseMessage_DataSqlTable;
using standin::Reply;
using standin::StandinServer;
using namespace HouseBookFixture;

// The favourites, browse history and alert pages list exactly the ids of
// their lists; clearing the history asks the server and then synchronises.
class TestHouseSidePages : public QObject
{
    Q_OBJECT

private slots:
    // The scripted server runs in this process, so a proxy set up on the machine must not come
    // between it and the widgets.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init();
    void cleanup();
    void pagesListTheirIds();
    void historyRowOpensItsListing();
    void clearingAsksThenSyncs();
    void alertPageClearsMarkAndHighlights();
    void favouritesRefreshRefillsTheTabItCleared();
    void savedAlertSettingsShowAtOnce();
    void alertWithoutSettingMarksNothing();
    void headerDoubleClickSortsNothing();
    void sidePageCellTexts_data();
    void sidePageCellTexts();
    void pageSizeIsTakenWhenConfirmed_data();
    void pageSizeIsTakenWhenConfirmed();

private:
    // Sorts the ids, so a comparison tells which listings a page holds but not their order. Ids
    // are narrowed to int, which suits the small fixture ids; one like 3000000000 must be compared
    // through idOf() instead.
    static QList<int> ids(const QList<Table::HouseMessageData> &rows)
    {
        QList<int> list;
        for (const auto &row : rows)
            list << int(row.id.value());
        std::sort(list.begin(), list.end());
        return list;
    }
    // Made by init() and reset by cleanup(), so no scripted reply, recorded event or stored row
    // passes from one test to the next.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
};

void TestHouseSidePages::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    QVERIFY(m_server->start());
    // The API paths are built on the server's root URL, so the server has to be started before
    // this call.
    initApiPaths(m_server->rootUrl());
    // A sync brings no new listings, so the fixture's rows are still there when a test that
    // triggered one compares ids again.
    m_server->script(QStringLiteral("app/synchousebook"), Reply::raw(200, emptySync(), "application/json"));
    // The keyword text is cut at the comma: this value gives the two words 小区 and <, which the
    // alert tests wait for. The second word is a character with a meaning in rich text.
    m_server->script(QStringLiteral("app/messagepromptposts"),
                     Reply::envelope(200, QJsonObject{{"keyword", "小区,<"}}));
    QVERIFY(openWithMixedListings());
    UserMessage_DataSqlTable user;
    const QJsonObject info{{"ismanager", true}, {"storeid", 1}, {"phone", kMe}};
    QVERIFY(user.updateValue("init", json(QJsonObject{{"companyid", 7}, {"userinfo", info}})));
    HouseBookSet_SqlTable set;
    // 20 is the size that the page size test expects to find again after a refused or unconfirmed
    // entry.
    QVERIFY(HouseBookSet_SqlTable::updateValue("page", 20));
    // Ids are stored as comma-separated text. The three lists share no id, so a page that read the
    // wrong list would show a wrong listing and not pass by chance.
    QVERIFY(HouseBookSet_SqlTable::updateValue("readhistory", "2,5"));
    QVERIFY(HouseBookSet_SqlTable::updateValue("likehistory", "1,4,6"));
    QVERIFY(HouseBookSet_SqlTable::updateValue("noticehistory", "3"));
}

void TestHouseSidePages::cleanup()
{
    // The server goes first, so that no further reply reaches the test's objects while the rest is
    // taken down.
    m_server.reset();
    // This flag is global: a sync cut off by the end of a test would otherwise still count as
    // running in the next one.
    houseSyncRunning = false;
    // Both databases are closed while the temporary root still exists; the root is released last.
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
}

void TestHouseSidePages::pagesListTheirIds()
{
    HouseBookHistoryWidget history;
    history.resize(1000, 600);
    history.show();
    QCOMPARE(ids(history.pageRows()), (QList<int>{2, 5}));
    QCOMPARE(history.totalCountValue(), 2);

    HouseBookNoticeWidget notice;
    notice.resize(1000, 600);
    notice.show();
    QCOMPARE(ids(notice.pageRows()), (QList<int>{3}));

    // The favourites page is not shown here, so its sale tab must be filled by construction alone.
    // The stored list 1, 4, 6 is split by kind: 4 and 6 are sales, and 1 appears on the rent tab
    // once page 2 is current.
    HouseBookCollectWidget collect;
    QCOMPARE(ids(collect.saleListWidget()->pageRows()), (QList<int>{4, 6}));
    collect.setCurrentPage(2);
    QCOMPARE(ids(collect.rentListWidget()->pageRows()), (QList<int>{1}));
}

// A row of the browse history opens its own listing, also one past an int.
void TestHouseSidePages::historyRowOpensItsListing()
{
    m_server->script(QStringLiteral("app/addviews"), Reply::envelope(200, QJsonValue()));
    QVariantMap row = mixedOwnerListing(5);
    // 3000000000 is above 2147483647, the largest 32-bit int, so an id narrowed anywhere between
    // the table, the page and the detail view would no longer match.
    row.insert("id", qint64(3000000000));
    QVERIFY(insertListing(row));
    QVERIFY(HouseBookSet_SqlTable::updateValue("readhistory", "2,3000000000"));
    HouseBookHistoryWidget history;
    history.resize(1000, 600);
    history.show();
    // The row is looked up by its id, since its place on the page depends on the sort order. ids()
    // is no help here because it narrows to int.
    int at = -1;
    for (int i = 0; i < history.pageRows().size(); ++i) {
        if (history.pageRows().at(i).id == idOf(3000000000))
            at = i;
    }
    QVERIFY(at >= 0);
    // The signal carries a row index and no id, so the page has to turn the index into the
    // listing. Both are checked on the detail view: the right id and the same index.
    emit history.table()->clickRowIndex(at);
    auto *detail = history.findChild<MySaleHouseDetailWidget *>();
    QVERIFY(detail);
    QCOMPARE(detail->currentHouseId(), idOf(3000000000));
    QCOMPARE(detail->currentIndex(), at);
}

// The accepted case goes through the button and the refused one through a direct call on the same
// page, so the sync count of the first carries over into the second.
void TestHouseSidePages::clearingAsksThenSyncs()
{
    m_server->script(QStringLiteral("app/clearhistory"), Reply::envelope(200, QJsonValue()));
    HouseBookHistoryWidget history;
    history.show();
    QCOMPARE(history.totalCountValue(), 2);
    history.findChild<QPushButton *>("clearHistoryPushButton")->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/synchousebook")).size(), 1);
    QVERIFY(testwaits::settle(m_server.get()));
    // The whole body is compared, so an extra or renamed field fails as well as a wrong type.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/clearhistory")).at(0).body, QByteArray("type=1"));

    // A refusal changes nothing and syncs nothing.
    m_server->script(QStringLiteral("app/clearhistory"), Reply::envelope(405, QJsonValue(), QStringLiteral("不行")));
    history.clearHistory();
    QTRY_VERIFY(m_ui->events.contains(QStringLiteral("warning:不行")));
    // Waiting for the traffic to settle comes before the count: a sync wrongly started by the
    // refusal would be recorded by then and make it 2.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/synchousebook")).size(), 1);
}

void TestHouseSidePages::alertPageClearsMarkAndHighlights()
{
    bool pending = true;
    // The hook is a static member and its lambda refers to a local variable, so it is set back to
    // nullptr below. Left in place, it would write to a dead variable when a later alert page
    // called it.
    HouseBookNoticeWidget::clearNoticePending = [&pending] { pending = false; };
    HouseBookNoticeWidget notice;
    // The words arrive before the page is shown, so the request for them does not depend on
    // show().
    QTRY_COMPARE(notice.keyWordsValue(), (QStringList{"小区", "<"}));
    notice.show();
    QVERIFY(!pending);
    HouseBookNoticeWidget::clearNoticePending = nullptr;
}

// A tab switched while the favourites synchronise: the tab the refresh
// emptied is filled again when it ends, not left empty until the next visit.
void TestHouseSidePages::favouritesRefreshRefillsTheTabItCleared()
{
    HouseBookCollectWidget collect;
    collect.resize(1000, 600);
    collect.show();
    QCOMPARE(ids(collect.saleListWidget()->pageRows()), (QList<int>{4, 6}));
    // The refresh empties the sale tab at once, before the sync is answered. No step up to the tab
    // switch waits for events, so the sync ends when the rent tab is current and the sale tab is
    // not.
    collect.deal_refresh();
    QVERIFY(collect.saleListWidget()->pageRows().isEmpty());
    collect.setCurrentPage(2);
    QCOMPARE(ids(collect.rentListWidget()->pageRows()), (QList<int>{1}));
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/synchousebook")).size(), 1);
    // Nobody returns to the sale tab here: its rows 4 and 6 must come back by themselves, while
    // the rent tab keeps its row.
    QTRY_COMPARE(ids(collect.saleListWidget()->pageRows()), (QList<int>{4, 6}));
    QTRY_COMPARE(ids(collect.rentListWidget()->pageRows()), (QList<int>{1}));
}

// Saved alert settings change what the server alerts and which words it
// marks: the alert page takes both at once, not at its next refresh.
void TestHouseSidePages::savedAlertSettingsShowAtOnce()
{
    ScriptedAlerts alerts;
    HouseBookNoticeWidget notice;
    notice.resize(1000, 600);
    notice.show();
    QTRY_COMPARE(notice.keyWordsValue(), (QStringList{"小区", "<"}));
    m_server->script(QStringLiteral("app/messagepromptadd"), Reply::envelope(200, QJsonValue()));
    // Scripted before the form opens, so the form's own read already gets 花园. That makes the check
    // below meaningful: the page must still show the old words until the settings are saved.
    m_server->script(QStringLiteral("app/messagepromptposts"),
                     Reply::envelope(200, QJsonObject{{"keyword", "花园"}}));
    // The page has already asked for its settings, so the form's read is counted from here and not
    // from zero.
    const int asked = m_server->requestsTo(QStringLiteral("app/messagepromptposts")).size();
    notice.findChild<QPushButton *>(QStringLiteral("setPushButton"))->click();
    HouseNoticeSetWidget *form = nullptr;
    // The assignment sits inside the condition, so the lookup is repeated until the form exists
    // and the pointer is then ready for use. The extra parentheses mark the assignment as
    // intended.
    QTRY_VERIFY((form = notice.findChild<HouseNoticeSetWidget *>()));
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/messagepromptposts")).size(), asked + 1);
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(notice.keyWordsValue(), (QStringList{"小区", "<"}));   // the form's read changes nothing yet
    form->findChild<QPushButton *>(QStringLiteral("submitButton"))->click();
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/messagepromptadd")).size(), 1);
    QVERIFY(alerts.waitForBox());   // "提醒设置成功！"
    QTRY_COMPARE(notice.keyWordsValue(), QStringList{"花园"});
    QTRY_COMPARE(m_server->requestsTo(QStringLiteral("app/synchousebook")).size(), 1);
}

// A user who never saved an alert setting gets no setting (null): nothing is
// marked, and that is no failure to tell.
void TestHouseSidePages::alertWithoutSettingMarksNothing()
{
    HouseBookNoticeWidget notice;
    notice.resize(1000, 600);
    notice.show();
    // Waiting for the two words first makes the later empty list a real change; otherwise a page
    // that had not loaded yet would pass too.
    QTRY_COMPARE(notice.keyWordsValue(), (QStringList{"小区", "<"}));
    m_server->script(QStringLiteral("app/messagepromptposts"), Reply::envelope(200, QJsonValue()));
    notice.refreshPage();
    QTRY_VERIFY(notice.keyWordsValue().isEmpty());
    QVERIFY(testwaits::settle(m_server.get()));
    // The labels of the whole window are searched, because a message need not be a child of the
    // page. Hidden labels may hold the text; a visible one may not.
    for (QLabel *label : notice.window()->findChildren<QLabel *>())
        QVERIFY2(!label->isVisible() || !label->text().contains(replyshape::wrongShapeText()), qPrintable(label->text()));
}

void TestHouseSidePages::headerDoubleClickSortsNothing()
{
    HouseBookHistoryWidget history;
    history.resize(1000, 600);
    history.show();
    // The header must be laid out on screen before section positions are used for clicks.
    QVERIFY(QTest::qWaitForWindowExposed(&history));
    auto *head = qobject_cast<HouseListTableHeadView *>(history.table()->horizontalHeader());
    QVERIFY(head);
    QVERIFY(head->sortColumns().isEmpty());
    const QList<int> before = ids(history.pageRows());
    // Unlike ids(), this keeps the order of the rows, so a re-sort of the same listings is
    // noticed.
    QList<int> order;
    for (const auto &row : history.pageRows())
        order << int(row.id.value());
    for (int section = 0; section < history.table()->columnCount(); ++section) {
        // The section position is relative to the viewport, which is why the events go there too.
        // Five pixels in and half way down lies inside the header cell.
        const QPoint at(head->sectionViewportPosition(section) + 5, head->height() / 2);
        QTest::mouseDClick(head->viewport(), Qt::LeftButton, {}, at);
    }
    // The page must stay on its starting sort, id descending, and the header must not have taken
    // up a sort of its own.
    QCOMPARE(history.sortFieldValue(), QStringLiteral("id"));
    QVERIFY(history.sortDescValue());
    QVERIFY(!head->sortFlag());
    QCOMPARE(head->currentSortColumn(), 0);
    QList<int> after;
    for (const auto &row : history.pageRows())
        after << int(row.id.value());
    QCOMPARE(after, order);
    QCOMPARE(ids(history.pageRows()), before);
}

void TestHouseSidePages::sidePageCellTexts_data()
{
    QTest::addColumn<QVariantMap>("listing");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");   // for key_address: the cell's plain name

    // A complete sale listing. The rows below change just the fields under test, so a differing
    // text can be traced to them.
    const QVariantMap base{{"name", "阳光花园"}, {"buildingNo", "3"}, {"unitNo", "2"}, {"roomNo", "301"},
                           {"types", 0}, {"price", 123.4567}, {"builtuparea", 89.0}, {"userphone", "1"},
                           {"author", "张三"}, {"storename", "一店"}};
    // Copies the base and overwrites the named keys; the base itself stays as it is for the next
    // row.
    auto with = [&](const QVariantMap &changes) {
        QVariantMap map = base;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            map.insert(it.key(), it.value());
        return map;
    };
    QTest::newRow("unit") << base << "key_address" << "阳光花园3-2-301";
    // A unit of "-1" means none: the address changes from 3-2-301 to 3#301. With building and room
    // both empty, the name stands alone, although the unit is still "2".
    QTest::newRow("no unit") << with({{"unitNo", "-1"}}) << "key_address" << "阳光花园3#301";
    QTest::newRow("no room") << with({{"buildingNo", ""}, {"roomNo", ""}}) << "key_address" << "阳光花园";
    QTest::newRow("sale price") << base << "key_price" << "123.4567万";
    // Large prices show whole, never in exponent form.
    QTest::newRow("large price") << with({{"price", 999999.9999}}) << "key_price" << "999999.9999万";
    // Type 1 is a rent: the number is followed by the listing's own unit and not by 万.
    QTest::newRow("rent price") << with({{"types", 1}, {"price", 3500}, {"zuunit", "元/月"}}) << "key_price" << "3500元/月";
    QTest::newRow("area") << base << "key_size" << "89";
    // The phone decides here: author and store are still filled in, yet the cell reads 暂无.
    QTest::newRow("no phone") << with({{"userphone", ""}}) << "key_publisher" << "暂无";
    QTest::newRow("publisher") << base << "key_publisher" << "张三-一店";
}

void TestHouseSidePages::sidePageCellTexts()
{
    QFETCH(QVariantMap, listing);
    QFETCH(QString, key);
    QFETCH(QString, text);
    Table::HouseMessageData house;
    house.name = listing.value("name").toString();
    house.buildingNo = listing.value("buildingNo").toString();
    house.unitNo = listing.value("unitNo").toString();
    house.roomNo = listing.value("roomNo").toString();
    house.types = listing.value("types").toInt();
    house.price = listing.value("price").toDouble();
    house.builtuparea = listing.value("builtuparea").toDouble();
    house.zuunit = listing.value("zuunit").toString();
    house.userphone = listing.value("userphone").toString();
    house.author = listing.value("author").toString();
    house.storename = listing.value("storename").toString();
    house.photo = QStringLiteral("a.jpg");
    // The video flag is set on purpose: the expected address cell has no video mark, so a page
    // that added one would fail.
    house.havevideo = 1;
    house.istop = 1;
    house.housestatus = 1;
    const QVariantMap texts = HouseBookHistoryWidget::cellTextsFor(house);
    // The other columns are plain text and are compared as they are; the address cell holds markup
    // and needs the comparison below.
    if (key != QLatin1String("key_address")) {
        QCOMPARE(texts.value(key).toString(), text);
        return;
    }
    // The community cell: the name with its room, the picture and top marks,
    // and no video mark on the side pages.
    HouseTableItemData cell;
    // The expected markup comes from houseTableCellText() itself, so this checks the name and
    // marks put into the cell. A change of markup alone does not fail it.
    cell.text = text;
    cell.leftTags << QStringLiteral("有图");
    cell.rightTags << QStringLiteral("置顶");
    QCOMPARE(texts.value(key).toString(), HoverTableWidget(nullptr).houseTableCellText(cell));
}

void TestHouseSidePages::pageSizeIsTakenWhenConfirmed_data()
{
    // The side pages take the size as the lists do: only when confirmed, and
    // only within 1 to 30.
    QTest::addColumn<bool>("alertPage");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("refused");
    for (bool alertPage : {false, true}) {
        const char *page = alertPage ? "alerts" : "history";
        // 5 lies within the range, but it is not confirmed, so the stored size stays 20 and no box
        // appears. A page that took the size at each keystroke would fail here.
        QTest::addRow("%s, 5 on the way to 50", page) << alertPage << "5" << false << 20 << false;
        QTest::addRow("%s, 50", page) << alertPage << "50" << true << 20 << true;
        QTest::addRow("%s, letters", page) << alertPage << "abc" << true << 20 << true;
        QTest::addRow("%s, 0", page) << alertPage << "0" << true << 20 << true;
        QTest::addRow("%s, 10", page) << alertPage << "10" << true << 10 << false;
    }
}

void TestHouseSidePages::pageSizeIsTakenWhenConfirmed()
{
    QFETCH(bool, alertPage);
    QFETCH(QString, typed);
    QFETCH(bool, confirmed);
    QFETCH(int, size);
    QFETCH(bool, refused);
    ScriptedAlerts alerts;
    // The alert page derives from the history page, so one pointer type and one set of steps serve
    // both.
    std::unique_ptr<HouseBookHistoryWidget> page;
    if (alertPage)
        page = std::make_unique<HouseBookNoticeWidget>();
    else
        page = std::make_unique<HouseBookHistoryWidget>();
    page->resize(1000, 600);
    page->show();
    auto *edit = page->findChild<QLineEdit *>(QStringLiteral("pageNumEdit"));
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("20"));
    edit->setText(typed);
    // setText() does not emit editingFinished, so the signal is sent by hand. Without it the typed
    // text counts as still being edited.
    if (confirmed)
        emit edit->editingFinished();
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    QCOMPARE(set.getPageSize(cache), size);
    // After a confirmation the field shows the size in force: a refused 50 turns back to 20, an
    // accepted 10 stays. An unconfirmed entry is not checked, as it may remain as typed.
    if (confirmed)
        QCOMPARE(edit->text(), QString::number(size));
    if (refused)
        QVERIFY(alerts.waitForBox(0));
    // Settling first gives a second box time to appear, so the count proves that a refusal is told
    // exactly once.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(alerts.shown.size(), refused ? 1 : 0);
}

QTEST_MAIN(TestHouseSidePages)
#include "tst_housesidepages.moc"
