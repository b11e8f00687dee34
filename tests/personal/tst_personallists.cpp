#include "core/RecordId.h"
#include "../estate/EstateFixture.h"
#include "TestIds.h"
#include "../widgets/ScriptedAlerts.h"
#include "DemoStandin.h"
#include "KeyboardKit.h"

#include "apphost/ContractPager.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "apphost/CustomerOpeners.h"
#include "apphost/NoticeDetails.h"
#include "personal/HomePageRights.h"
#include "personal/HomePageSignContractItemView.h"
#include "personal/HomePageSignContractListWidget.h"
#include "personal/HomePageTongJiRankItemView.h"
#include "personal/HomePageYongJiListWidget.h"
#include "personal/MyHomePageWidget.h"
#include "personal/PersonalHomePageGongGaoListView.h"
#include "personal/PersonalHomePageRankListView.h"
#include "personal/PersonalHomePageTongjiRankListView.h"
#include "personal/PersonalHomePageTongjiRankWidget.h"
#include "personal/PersonalHomePageYeJiRankStackWidget.h"
#include "personal/PersonalHomePageYeJiRankWidget.h"
#include "personal/TongJiNumClickDataListWidget.h"
#include "personal/notices/GongGaoDetailWidget.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/OmitLabel.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QScrollArea>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QtTest>

// The home pages' lists and rankings: their requests, paging, rows and the
// rights check before a row opens its detail.
class TestPersonalLists : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before the tests and cleanupTestCase once after them. init
    // and cleanup wrap a single run of a test, so a test with a _data slot gets a new sign-in and
    // an empty log for each of its data rows. A _data slot must carry the name of its test plus
    // "_data" to be found.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void contractRights_data();
    void contractRights();
    void recordRights_data();
    void recordRights();
    void personRights_data();
    void personRights();
    void chipOrder_data();
    void chipOrder();
    void rankFiguresShowAsSent_data();
    void rankFiguresShowAsSent();
    void rankRowsShowTheName();
    void rowsKeepTheirColumns();
    void performanceRankingTabsAndPaging();
    void performanceRankingFiltersAndRows();
    void statisticsRankingCategoriesAndChips();
    void rankingsPastAnIntFilterAndDrillDown_data();
    void rankingsPastAnIntFilterAndDrillDown();
    void monthListsPageAndOpenContracts();
    void drillDownRequestsAndPages();
    void drillDownRowsOpenTheirWindows();
    void changedDetailReloadsTheList_data();
    void changedDetailReloadsTheList();
    void noticesPageAndReload();

private:
    // The bodies posted to one path since the log was last cleared, oldest first, parsed as form
    // queries. The list is empty when nothing was sent, so a test waits for a size before it takes
    // first() or last().
    QList<QUrlQuery> bodiesOf(const QString &path) const;
    // The stored user: manager flag, user id, store, managed area and items
    // (id -> range; a range below 0 is an item not selected).
    void storeUser(bool manager, int userId, int store, const QMap<int, int> &items, const QString &area = QString());
    // Made in initTestCase and shared by the tests that follow; what a test changes on its server
    // stays until clearScripts() or clearLog() is called.
    std::unique_ptr<EstateFixture> m_fixture;
};

namespace {

// The two dates go out as time1 and time2; the third text is the name the date button shows in
// brackets, as in "2000-1-1至2030-12-31（自定义）".
const HomePageDateChooseWidget::DateSection kAllTime{"2000-1-1", "2030-12-31", "自定义"};

// Rows numbered from 1: row 1 is person 1001 of store 2, row 2 is person 1002 of store 1, and so
// on by turns. The count sets the paging: 21 rows make one full page of 20 and a second page with
// a single row.
QJsonArray rankingRows(int count)
{
    QJsonArray rows;
    for (int i = 1; i <= count; ++i) {
        rows.append(QJsonObject{{"user", QJsonObject{{"userid", 1000 + i}, {"name", QStringLiteral("员工%1").arg(i)},
                                                     {"storeid", 1 + i % 2}}},
                                {"sort", i},
                                {"qiandan", i},
                                {"shouyong", 100.4 * i},
                                {"paiming", QStringLiteral("第%1名").arg(i)},
                                {"content", QJsonArray{QJsonObject{{"title", "新增出售房源"}, {"type", 1}, {"num", i},
                                                                   {"unit", "套"}}}}});
    }
    return rows;
}

// Ids start at 501, so the row at index 0 is contract 501 and the one at index 1 is 502. One fee
// is sent as text and the other as a number so that both forms pass through the same formatting,
// and the title holds markup and an ampersand to show that it is escaped. Type 0 opens as a sale
// contract, type 1 as a rental one.
QJsonArray contractRows(int count, int type = 0)
{
    QJsonArray rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QJsonObject{{"id", 500 + i}, {"type", type}, {"own", true}, {"storeid", 1},
                                {"num", QStringLiteral("HT%1").arg(i)}, {"title", "<b>翠苑</b> & 3栋"},
                                {"time", "2024-6-1"}, {"author", "张三"}, {"zhongjiefei", "2000.00"}, {"fuwufei", 300},
                                {"qianyueren", "李四"}, {"des", "收取中介费2000元"}});
    return rows;
}

// The cast is unchecked: it holds because the signed contracts, the commissions and the drill-down
// fill their list with this one row class. The page must contain a ScrollListWidget, and the order
// is that of the list's items.
QList<HomePageSignContractItemView *> rowsOf(QWidget *page)
{
    QList<HomePageSignContractItemView *> rows;
    for (QWidget *w : page->findChild<ScrollListWidget *>()->items())
        rows << static_cast<HomePageSignContractItemView *>(w);
    return rows;
}

// Finds the label by its object name, which must exist in the widget. For an OmitLabel this gives
// the text on display, which may be cut; tests that need the whole text ask for fullText()
// instead.
QString labelText(QWidget *w, const char *name)
{
    return w->findChild<QLabel *>(QLatin1String(name))->text();
}

} // namespace

void TestPersonalLists::initTestCase()
{
    // The server has to be up before the download below, which fetches the dictionaries from it.
    m_fixture = std::make_unique<EstateFixture>();
    QVERIFY(m_fixture->start());
    // The local dictionaries, with the jobs of the job filters.
    BaseSqlObject download;
    // The spy is connected before the download starts. wait() answers true only for a signal that
    // arrives while it is waiting, so the download has to finish through the event loop.
    QSignalSpy done(&download, &BaseSqlObject::allLoadFinish);
    download.updataSqlData(QList<int>{4});
    QVERIFY(done.wait(kTestWaitMs));
    QVariantMap dictionary;
    // The filter tests choose entry 1 of the job boxes, which needs at least one job in the local
    // table. Checking it here stops the run early, with a clear cause, when the dictionary came
    // back empty.
    QVERIFY(!BaseMessage_SqlTable().getJobList(dictionary).isEmpty());
}

void TestPersonalLists::cleanupTestCase()
{
    m_fixture.reset();
}

void TestPersonalLists::init()
{
    // Signing in comes before the log is cleared, so its own traffic is not counted. Tests rely on
    // this when they expect exactly one request on a path or read the first one.
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    m_fixture->server().clearLog();
}

void TestPersonalLists::cleanup()
{
    // Qt Test calls this after a failed test too, so what a test leaves behind does not reach the
    // next one. Scripts set with script() answer again and again and would otherwise go on shaping
    // later answers.
    m_fixture->server().clearScripts();
    // The openers that tests register capture local lists by reference. Once the test has returned
    // those lists are gone, so the openers must be replaced by empty ones before anything can call
    // them again.
    registerContractPager({});
    setHouseDetailFactory({});
    customerOpeners().detail = {};
    registerNoticeDetail(NoticeDetail::Message, {});
    // Detail windows may still be open at top level when a test ends. They are recognised by class
    // name and closed by slot name through the meta-object system, so the class itself need not be
    // included here.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w->inherits("CommonAddWidget"))
            QMetaObject::invokeMethod(w, "closeWidget");
    }
    // Objects passed to deleteLater() normally wait for control to return to the event loop.
    // Sending the DeferredDelete events now destroys them before the next test signs in and starts
    // counting requests.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<QUrlQuery> TestPersonalLists::bodiesOf(const QString &path) const
{
    // The log is read afresh on each call and compared by exact path, so a list taken earlier does
    // not grow; this is why the waiting checks call the function again inside the macro.
    QList<QUrlQuery> bodies;
    for (const standin::Request &request : m_fixture->server().requests()) {
        if (request.path == path)
            bodies.append(QUrlQuery(QString::fromUtf8(request.body)));
    }
    return bodies;
}

void TestPersonalLists::storeUser(bool manager, int userId, int store, const QMap<int, int> &items, const QString &area)
{
    // Two values are written: "init" holds the person, his store and the managed area, "userauth"
    // the items he has been given. A QVERIFY that fails in here marks the test as failed but
    // returns from this helper only, and the calling test runs on.
    UserMessage_DataSqlTable user;
    QVERIFY(user.updateValue(
        QStringLiteral("init"),
        QString::fromUtf8(QJsonDocument(QJsonObject{{"userinfo", QJsonObject{{"phone", m_fixture->demoPhone()},
                                                                             {"storeid", store},
                                                                             {"userid", userId},
                                                                             {"ismanager", manager}}},
                                                    {"limits", QJsonObject{{"quyustore", area}}}})
                              .toJson(QJsonDocument::Compact))));
    // A range below 0 becomes an entry that is present but not selected, with its range raised to
    // 0. For {46, -1} the stored entry is id 46, selected false, range 0; for {28, 0} it is id 28,
    // selected true, range 0, which is the company range.
    QJsonArray content;
    for (auto it = items.constBegin(); it != items.constEnd(); ++it)
        content.append(QJsonObject{{"id", it.key()}, {"selected", it.value() >= 0}, {"range", qMax(0, it.value())}});
    QVERIFY(user.updateValue(QStringLiteral("userauth"),
                             QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"id", 11}, {"content", content}}})
                                                   .toJson(QJsonDocument::Compact))));
}

namespace {

// The person that the rights tables are written against: user 7 of store 1, whose area is stores 1
// and 3. A row of store 3 is therefore inside the area but not his own store, store 2 is outside
// the area, and store 9 is foreign to him in both ways.
HomePageRights rightsOf(bool manager, const QMap<int, HomePageRights::Item> &items)
{
    HomePageRights rights;
    rights.manager = manager;
    rights.userId = RecordId::stored(7);
    rights.storeId = RecordId::stored(1);
    rights.area = {RecordId::stored(1), RecordId::stored(3)};
    rights.items = items;
    return rights;
}

// Holds just the fields that the rights checks look at. The pool flag travels as "clienttype", and
// a store of 0 stands for a row that belongs to no store.
QVariantMap rowOf(bool own, int store, bool pool = false)
{
    return QVariantMap{{"own", own}, {"storeid", store}, {"clienttype", pool}};
}

} // namespace

void TestPersonalLists::contractRights_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<int>("range");   // item 28's; -2 when it is missing
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("store");
    QTest::addColumn<bool>("allowed");
    // The rows come as pairs that keep one fact misleading. The store range refuses a row of store
    // 9 although it is his own, and the self range refuses a row of his own store that is not his.
    // The unknown range 7 is refused with both facts in his favour, so an unforeseen value gives
    // no access.
    QTest::newRow("manager, no item") << true << -2 << false << 9 << true;
    QTest::newRow("no item") << false << -2 << true << 1 << false;
    QTest::newRow("company") << false << 0 << false << 9 << true;
    QTest::newRow("store, own store") << false << 1 << false << 1 << true;
    QTest::newRow("store, other store") << false << 1 << true << 9 << false;
    QTest::newRow("self, own") << false << 2 << true << 9 << true;
    QTest::newRow("self, not own") << false << 2 << false << 1 << false;
    QTest::newRow("area, inside") << false << 3 << false << 3 << true;
    QTest::newRow("area, outside") << false << 3 << false << 2 << false;
    QTest::newRow("unknown range") << false << 7 << true << 1 << false;
}

void TestPersonalLists::contractRights()
{
    QFETCH(bool, manager);
    QFETCH(int, range);
    QFETCH(bool, own);
    QFETCH(int, store);
    QMap<int, HomePageRights::Item> items;
    // The value -2 leaves the map empty, which is the case of an item the user was not given at
    // all. Other values go in as a selected item with that range, even one that has no meaning,
    // such as 7.
    if (range != -2)
        items.insert(28, {true, range});
    QTEST(rightsOf(manager, items).mayOpenContract(rowOf(own, store)), "allowed");
    // The drill-down's contract types follow the same rule.
    for (int type : {12, 13, 14})
        QTEST(rightsOf(manager, items).mayOpenRecord(type, rowOf(own, store)), "allowed");
}

void TestPersonalLists::recordRights_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("manager");
    QTest::addColumn<int>("firstRange");   // -1 not selected
    QTest::addColumn<bool>("second");
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<bool>("allowed");
    // Listings are decided by the row and the manager flag, with no item involved in these cases:
    // his own listing, one of his store and one of no store (0) open, while one of store 9 opens
    // only for a manager.
    QTest::newRow("listing of another store") << 1 << false << -1 << false << rowOf(false, 9) << false;
    QTest::newRow("listing of no store") << 2 << false << -1 << false << rowOf(false, 0) << true;
    QTest::newRow("listing of own store") << 11 << false << -1 << false << rowOf(false, 1) << true;
    QTest::newRow("own listing") << 4 << false << -1 << false << rowOf(true, 9) << true;
    QTest::newRow("manager's listing") << 3 << true << -1 << false << rowOf(false, 9) << true;
    // Customers need two items: the first carries the range, the second just has to be there. With
    // range 1 a customer of store 9 is refused; with range 0 he opens, unless the second item is
    // missing. A pool customer or one's own customer opens without either item.
    QTest::newRow("rental customer, store range, other store") << 9 << false << 1 << true << rowOf(false, 9) << false;
    QTest::newRow("rental customer, company range") << 9 << false << 0 << true << rowOf(false, 9) << true;
    QTest::newRow("rental customer, second missing") << 10 << false << 0 << false << rowOf(false, 9) << false;
    QTest::newRow("rental customer, first missing") << 9 << false << -1 << true << rowOf(false, 1) << false;
    QTest::newRow("pool customer") << 7 << false << -1 << false << rowOf(false, 9, true) << true;
    QTest::newRow("own new-house customer") << 5 << false << -1 << false << rowOf(true, 9) << true;
    QTest::newRow("second-hand customer of own store") << 8 << false << 1 << true << rowOf(false, 1) << true;
    // Types 15 and 0 get every advantage here, a manager with both items and his own row, and are
    // still refused. The refusal thus depends on the type alone.
    QTest::newRow("type 15") << 15 << true << 0 << true << rowOf(true, 1) << false;
    QTest::newRow("type 0") << 0 << true << 0 << true << rowOf(true, 1) << false;
}

void TestPersonalLists::recordRights()
{
    QFETCH(int, type);
    QFETCH(bool, manager);
    QFETCH(int, firstRange);
    QFETCH(bool, second);
    QFETCH(QVariantMap, row);
    // The first item's id depends on the customer type: 74 up to type 6, 38 for types 7 and 8, 40
    // above that, with the second item always next to it. Type 9 gives items 40 and 41. Listing
    // types get a number here as well, but their data rows insert no items, so it has no effect
    // for them.
    const int first = type <= 6 ? 74 : type <= 8 ? 38 : 40;
    QMap<int, HomePageRights::Item> items;
    if (firstRange >= 0)
        items.insert(first, {true, firstRange});
    // The second item goes in with the widest range, so a refusal in the table cannot come from
    // its range, only from its absence.
    if (second)
        items.insert(first + 1, {true, 0});
    QTEST(rightsOf(manager, items).mayOpenRecord(type, row), "allowed");
}

void TestPersonalLists::personRights_data()
{
    QTest::addColumn<bool>("manager");
    QTest::addColumn<int>("range");   // item 57's; -1 not selected
    QTest::addColumn<int>("person");
    QTest::addColumn<int>("store");
    QTest::addColumn<bool>("allowed");
    // Person 7 is the user that rightsOf() builds, so his own row opens with no item and even with
    // a foreign store. The other rows ask for person 8, where item 57 decides; its self and area
    // ranges refuse him even in store 1, which lies in the user's area.
    QTest::newRow("own row without rights") << false << -1 << 7 << 9 << true;
    QTest::newRow("manager") << true << -1 << 8 << 9 << true;
    QTest::newRow("57 company") << false << 0 << 8 << 9 << true;
    QTest::newRow("57 store, other store") << false << 1 << 8 << 9 << false;
    QTest::newRow("57 store, own store") << false << 1 << 8 << 1 << true;
    QTest::newRow("57 self") << false << 2 << 8 << 1 << false;
    QTest::newRow("57 area") << false << 3 << 8 << 1 << false;
    QTest::newRow("no 57") << false << -1 << 8 << 1 << false;
}

void TestPersonalLists::personRights()
{
    QFETCH(bool, manager);
    QFETCH(int, range);
    QFETCH(int, person);
    QFETCH(int, store);
    QMap<int, HomePageRights::Item> items;
    // With -1 the item is left out of the map altogether, which stands here for an item that is
    // not selected.
    if (range >= 0)
        items.insert(57, {true, range});
    QTEST(rightsOf(manager, items).mayViewPerson(RecordId::stored(person), RecordId::stored(store)), "allowed");
}

void TestPersonalLists::chipOrder_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("chips");
    // The row is given six entries, a to f, and shows four. The chosen category moves to the front
    // and the others keep their order, so choosing the fifth gives e, a, b, c and pushes d out.
    QTest::newRow("none chosen") << QString() << QStringList{"a", "b", "c", "d"};
    QTest::newRow("fifth chosen") << "e" << QStringList{"e", "a", "b", "c"};
    QTest::newRow("second chosen") << "b" << QStringList{"b", "a", "c", "d"};
    // The result is as if each match were moved to the front in turn. From a, dup, b, c, dup the
    // first match gives dup, a, b, c, dup; the second puts the last entry before it: dup, dup, a,
    // b, c, of which four are shown.
    QTest::newRow("twice: the last first") << "dup" << QStringList{"dup", "dup", "a", "b"};
}

// A ranking's figures (the statistics' chips, the performance rows' signed
// contracts and fees) are the server's, every digit of them, or say they
// cannot be shown: read as an int they showed 0.
void TestPersonalLists::rankFiguresShowAsSent_data()
{
    QTest::addColumn<QVariant>("figure");
    QTest::addColumn<QString>("shown");
    // The performance rows show whole numbers, as they always did.
    QTest::addColumn<QString>("shownWhole");
    // 3000000000 is above 2147483647, the largest 32-bit int. The sixteen-digit figure is below 2
    // to the power 53, so a double still holds it exactly and no digit may change on the way to
    // the label.
    QTest::newRow("past an int") << QVariant(qlonglong(3000000000)) << "3000000000" << "3000000000";
    QTest::newRow("sixteen digits") << QVariant(qlonglong(1234567890123456)) << "1234567890123456" << "1234567890123456";
    QTest::newRow("sixteen digits as text") << QVariant("1234567890123456") << "1234567890123456" << "1234567890123456";
    // The two rankings format a fraction differently: a statistics chip keeps two decimals, so
    // 12.5 becomes 12.50, while a performance row rounds it to 13.
    QTest::newRow("a fraction as text") << QVariant("12.5") << "12.50" << "13";
    // 1e400 is larger than a double can hold, and "nan" is no number at all. Both must give the
    // message in place of a figure, so that a zero on display means that the server sent zero.
    QTest::newRow("1e400") << QVariant("1e400") << "数字无法显示" << "数字无法显示";
    QTest::newRow("not finite") << QVariant("nan") << "数字无法显示" << "数字无法显示";
}

void TestPersonalLists::rankFiguresShowAsSent()
{
    QFETCH(QVariant, figure);
    QFETCH(QString, shown);
    QFETCH(QString, shownWhole);
    const QVariantMap user{{"userid", 3}, {"storeid", 1}, {"name", "王五"}};
    PersonalHomePageTongjiRankListView row;
    row.setData(QVariantMap{{"user", user}, {"sort", 4}, {"paiming", "第4名"},
                            {"content", QVariantList{QVariantMap{{"title", "a"}, {"type", 1}, {"num", figure}, {"unit", "套"}}}}},
                QString());
    const QList<HomePageTongJiRankItemView *> chips = row.findChildren<HomePageTongJiRankItemView *>();
    QCOMPARE(chips.size(), 1);
    // The whole text is compared because the row was never shown or laid out, so what the label
    // displays could be cut to a width that means nothing.
    QCOMPARE(chips.first()->findChild<OmitLabel *>("label_num")->fullText(), shown);
    PersonalHomePageRankListView performance;
    // The same figure is put in both fields, so one data row checks the contracts and the fees of
    // a performance row together.
    performance.setData(QVariantMap{{"user", user}, {"sort", 4}, {"qiandan", figure}, {"shouyong", figure}});
    QCOMPARE(labelText(&performance, "label_content_qianDan"), shownWhole);
    QCOMPARE(labelText(&performance, "label_content_shouYong"), shownWhole);
}

// Both rankings' rows are filled before their list lays them out: the name
// shows whole where it fits, else cut with "…" and whole in its tip, never
// cut to nothing, and the place stands inside the row.
void TestPersonalLists::rankRowsShowTheName()
{
    // Thirty wide characters cannot fit the name's column in a list 760 pixels wide, which forces
    // the cut; the three-character name has room and must stay whole.
    const QString longName = QString(30, QChar(0x8D75));
    for (const QString &name : {QStringLiteral("赵子涵"), longName}) {
        const QVariantMap row{{"user", QVariantMap{{"userid", 3}, {"storeid", 1}, {"name", name}}}, {"sort", 4},
                              {"paiming", "第12名"}, {"qiandan", 2}, {"shouyong", 100}};
        QWidget list;
        auto *rows = new QVBoxLayout(&list);
        auto *performance = new PersonalHomePageRankListView(&list);
        performance->setData(row);
        auto *statistics = new PersonalHomePageTongjiRankListView(&list);
        statistics->setData(row, QString());
        rows->addWidget(performance);
        rows->addWidget(statistics);
        list.resize(760, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        for (QWidget *shown : {static_cast<QWidget *>(performance), static_cast<QWidget *>(statistics)}) {
            auto *label = shown->findChild<OmitLabel *>("label_name");
            QVERIFY(label);
            // The place stands inside the row, not past its end.
            auto *place = shown->findChild<OmitLabel *>("label_mingCi");
            // The layout may still be settling after the window is exposed, so the position is
            // polled instead of read once. The message carries both numbers, the place's right
            // edge and the row's width.
            QTRY_VERIFY2(place->geometry().right() < shown->width(),
                         qPrintable(QStringLiteral("%1 of %2").arg(place->geometry().right()).arg(shown->width())));
            if (name == longName) {
                // The length check excludes a label reduced to the ellipsis alone, which would
                // also end with that character. The tip has to hold the name uncut.
                QTRY_VERIFY2(label->text().endsWith(QChar(0x2026)) && label->text().size() > 1, qPrintable(label->text()));
                QCOMPARE(label->tipText(), name);
            } else {
                QTRY_COMPARE(label->text(), name);
            }
        }
    }
}

void TestPersonalLists::chipOrder()
{
    QFETCH(QString, category);
    QVariantList content;
    QStringList titles{"a", "b", "c", "d", "e", "f"};
    // This set has five entries with the chosen title at index 1 and index 4, so the order of two
    // equal titles can be told.
    if (category == QLatin1String("dup"))
        titles = QStringList{"a", "dup", "b", "c", "dup"};
    // Index 4 is the only entry of type 2. With the plain titles that is "e", so the 2 that its
    // click reports further down shows that the type belongs to the chosen entry and not to the
    // chip's position.
    for (int i = 0; i < titles.size(); ++i)
        content << QVariantMap{{"title", titles.at(i)}, {"type", i == 4 ? 2 : 1}, {"num", i}, {"unit", "套"}};
    PersonalHomePageTongjiRankListView row;
    row.setData(QVariantMap{{"user", QVariantMap{{"userid", 3}, {"storeid", 1}, {"name", "王五"}}},
                            {"sort", 4},
                            {"paiming", "第4名"},
                            {"content", content}},
                category);
    // The chips are collected as the row's children, so the comparison takes the order in which
    // the children are held to be the order of the chips in the row.
    QStringList shown;
    for (HomePageTongJiRankItemView *chip : row.findChildren<HomePageTongJiRankItemView *>())
        shown << chip->findChild<QLabel *>("label_title")->text();
    QTEST(shown, "chips");
    // The place here is 4, past the three that carry a badge picture, so the picture is hidden and
    // the place stands as text.
    QVERIFY(row.findChild<QLabel *>("label_img")->isHidden());
    QCOMPARE(labelText(&row, "label_mingCi"), QStringLiteral("第4名"));
    if (category == QLatin1String("e")) {
        // The first chip is the chosen one (num 4): its click carries the row's person.
        QSignalSpy clicked(&row, &PersonalHomePageTongjiRankListView::clickItem);
        auto *first = row.findChildren<HomePageTongJiRankItemView *>().first();
        // The click lands on the figure inside the chip, not on the chip itself. The signal then
        // carries the person first, the name third, the category's title fourth and its type
        // fifth.
        QTest::mouseClick(first->findChild<OmitLabel *>("label_num"), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().at(0).value<RecordId>(), RecordId::of("3"));
        QCOMPARE(clicked.first().at(2).toString(), QStringLiteral("王五"));
        QCOMPARE(clicked.first().at(3).toString(), QStringLiteral("e"));
        QCOMPARE(clicked.first().at(4).toInt(), 2);
        // By keys: Tab reaches the figure, Return opens it as a click does.
        QWidget *figure = first->findChild<OmitLabel *>("label_num");
        QVERIFY(figure->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(figure, Qt::Key_Return);
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked.last().at(0).value<RecordId>(), RecordId::of("3"));
    }
}

// A notice's long title is cut in its room, the time keeping its column at
// the right; a ranking row's chips stand between the spare space and the
// place, which stays at the right.
void TestPersonalLists::rowsKeepTheirColumns()
{
    PersonalHomePageGongGaoListView notice;
    // Eighty wide characters are far more than a row 425 pixels wide can show, so the title must
    // give way while the time column keeps its width.
    const QString title = QString(80, QChar(0x516C));
    notice.setData(QVariantMap{{"id", 1}, {"title", title}, {"time", "12-16"}, {"isread", false}});
    notice.resize(425, 35);
    notice.show();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    QCOMPARE(notice.height(), 35);
    auto *cut = notice.findChild<OmitLabel *>("label_content");
    auto *time = notice.findChild<QLabel *>("label_time");
    QVERIFY(cut->text() != title && cut->text().endsWith(QChar(0x2026)));
    QCOMPARE(cut->fullText(), title);
    QVERIFY(time->width() <= 60 && time->width() > 0);
    // The label's right edge is translated into the row's coordinates and must equal the row's
    // width, so the time sits flush at the end with no margin after it, however its parents are
    // nested.
    QCOMPARE(time->mapTo(&notice, QPoint(time->width(), 0)).x(), notice.width());
    QVERIFY(cut->geometry().right() < time->geometry().left());

    PersonalHomePageTongjiRankListView row;
    QVariantList content;
    // The first chip gets the long title and a four-digit figure, the other two short ones, so the
    // row is checked with chips of unequal width.
    for (int i = 0; i < 3; ++i)
        content << QVariantMap{{"title", i ? QStringLiteral("t%1").arg(i) : QStringLiteral("新增出售房源")},
                               {"type", 1},
                               {"num", i ? i : 1280},
                               {"unit", "套"}};
    row.setData(QVariantMap{{"user", QVariantMap{{"userid", 3}, {"storeid", 1}, {"name", "王五"}}},
                            {"sort", 1},
                            {"paiming", "第1名"},
                            {"content", content}},
                QString());
    row.resize(860, 65);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QCOMPARE(row.height(), 65);
    // Starts at the end of the spare space and moves along with the loop: each chip must begin
    // beyond the right edge of the one before, which proves both the order and that none overlap.
    int left = row.findChild<QWidget *>("widget_firstBefore")->geometry().right();
    for (HomePageTongJiRankItemView *chip : row.findChildren<HomePageTongJiRankItemView *>()) {
        QVERIFY(chip->geometry().left() > left);
        left = chip->geometry().right();
    }
    QVERIFY(row.findChild<QWidget *>("widget_last")->geometry().left() > left);
    // A six-character title is read whole beside its figure and unit.
    for (HomePageTongJiRankItemView *chip : row.findChildren<HomePageTongJiRankItemView *>()) {
        const QLabel *title = chip->findChild<QLabel *>("label_title");
        const QLabel *unit = chip->findChild<QLabel *>("label_unit");
        // A label at least as wide as its size hint is not clipped, which is a stricter check than
        // reading text(), since a plain QLabel returns its full text even when part of it is out
        // of sight.
        QVERIFY2(title->width() >= title->sizeHint().width(), qPrintable(title->text()));
        QVERIFY(unit->width() >= unit->sizeHint().width());
        QCOMPARE(unit->text(), QStringLiteral("套;"));
    }
    QVERIFY(row.findChild<QLabel *>("label_mingCi")->geometry().left()
            > row.findChild<QWidget *>("widget_last")->geometry().right());
}

// Tab 1 asks for all business, tab 2 for sales; a visited tab is kept and
// asks nothing; 21 rows give two pages; the ends warn.
void TestPersonalLists::performanceRankingTabsAndPaging()
{
    // Set with script(), so it answers each tab's request alike. The tabs are told apart by the
    // type2 value in the body, 2 for the first one and 0 for the second.
    m_fixture->server().script("account/personalyejiposts", standin::Reply::envelope(200, rankingRows(21)));
    PersonalHomePageYeJiRankStackWidget stack;
    QVERIFY(!stack.currentPage());
    // Index 0 lands on page 1, as the wait on page(1) shows; choosing index 1 later finds that
    // same page. No page is made before the first choice.
    stack.setCurrentPage(0);
    QTRY_COMPARE(stack.page(1)->rankRows().size(), 21);
    QCOMPARE(bodiesOf("account/personalyejiposts").first().toString(), QStringLiteral("type2=2&type=0"));
    stack.setCurrentPage(2);
    QTRY_COMPARE(bodiesOf("account/personalyejiposts").size(), 2);
    QCOMPARE(bodiesOf("account/personalyejiposts").last().toString(), QStringLiteral("type2=0&type=0"));
    stack.setCurrentPage(1);
    QCOMPARE(stack.currentPage(), stack.page(1));
    // There is no tab 4, so the call leaves the current page as it was and must not send a
    // request.
    stack.setCurrentPage(4);
    QCOMPARE(stack.currentPage(), stack.page(1));
    // A missing request cannot be waited for: the count is already 2 and would match at once.
    // Letting the traffic settle first gives a stray third request the time to show up.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(bodiesOf("account/personalyejiposts").size(), 2);

    PersonalHomePageYeJiRankWidget *page = stack.page(1);
    // 21 people at 20 a page give two pages: 20 rows now and one after the step forward. The whole
    // ranking is already loaded, so paging here changes the rows at once, without waiting for an
    // answer.
    QCOMPARE(labelText(page, "label_page"), QStringLiteral("当前第1页/共2页；共21名员工"));
    QCOMPARE(page->findChild<ScrollListWidget *>()->items().size(), 20);
    ScriptedAlerts alerts;
    page->lastPageShow();
    QVERIFY(alerts.boxWith(QStringLiteral("当前已是第一页!")));
    page->nextPageShow();
    QCOMPARE(labelText(page, "label_page"), QStringLiteral("当前第2页/共2页；共21名员工"));
    QCOMPARE(page->findChild<ScrollListWidget *>()->items().size(), 1);
    page->nextPageShow();
    QVERIFY(alerts.boxWith(QStringLiteral("当前已是最后一页!")));
    QCOMPARE(page->pageIndex(), 2);

    // An empty ranking: no pages, and both buttons warn.
    m_fixture->server().script("account/personalyejiposts", standin::Reply::envelope(200, QJsonArray()));
    page->downloadRank();
    QTRY_COMPARE(labelText(page, "label_page"), QStringLiteral("当前第1页/共0页；共0名员工"));
    // The same words were already shown above, so looking for the text alone would prove nothing.
    // The count has to rise by one and the newest box must carry the text.
    const int boxes = alerts.shown.size();
    page->nextPageShow();
    QTRY_COMPARE(alerts.shown.size(), boxes + 1);
    QCOMPARE(ScriptedAlerts::textOf(alerts.shown.last()), QStringLiteral("当前已是最后一页!"));
}

// The store filter from the stand-in: "全部门店" sends no store, a store its
// id; a job its id. Rows show whole numbers and badges of the first three.
void TestPersonalLists::performanceRankingFiltersAndRows()
{
    PersonalHomePageYeJiRankWidget page(0);
    auto *stores = page.findChild<CustomComboBox *>("comboBox_store");
    // Both the store box and the first ranking must have arrived before the log is cleared below,
    // or a late request would be counted with the filter's own.
    QTRY_VERIFY(stores->count() > 1 && !page.rankRows().isEmpty());
    QCOMPARE(stores->itemText(0), QStringLiteral("全部门店"));
    // The test asks for the same staff list itself. Entry 0 of the box is "全部门店", so entry 1 must
    // be the first store of this answer and its id the one sent as storeid.
    const SessionOutcome list = sessionCall(api::workcenter_allstaff, FormBody().add("type", 0));
    const RecordId firstStore = RecordId::of(list.data.toArray().first().toObject().value("id"));
    QVERIFY(firstStore.isValid());
    m_fixture->server().clearLog();
    page.comboboxChange_store(1);
    QTRY_COMPARE(bodiesOf("account/personalyejiposts").size(), 1);
    QCOMPARE(bodiesOf("account/personalyejiposts").last().queryItemValue("storeid"), firstStore.toString());
    page.comboboxChange_jobs(1);
    QTRY_COMPARE(bodiesOf("account/personalyejiposts").size(), 2);
    QVERIFY(!bodiesOf("account/personalyejiposts").last().queryItemValue("jobs").isEmpty());
    // Both back to none: the newer request drops the older, which the
    // server may never have seen.
    page.comboboxChange_store(0);
    page.comboboxChange_jobs(0);
    // The last body is compared, not the number of requests, because the store change and the job
    // change follow each other with no wait between them and the first may have been dropped.
    QTRY_COMPARE(bodiesOf("account/personalyejiposts").last().toString(), QStringLiteral("type2=0&type=0"));
    QTRY_VERIFY(!page.rankRows().isEmpty());
    for (const QVariantMap &row : page.rankRows())
        QVERIFY(RecordId::of(row.value("user").toMap().value("userid")).isValid());

    PersonalHomePageRankListView row;
    // The signed contracts are left out and must show as 0, and the fee 850.6 rounds up to 851.
    // The markup in the name has to stay visible as typed, hence the check for plain text.
    row.setData(QVariantMap{{"user", QVariantMap{{"name", "<i>赵六</i>"}}}, {"sort", 2}, {"shouyong", 850.6},
                            {"paiming", "第2名"}});
    QCOMPARE(labelText(&row, "label_content_qianDan"), QStringLiteral("0"));
    QCOMPARE(labelText(&row, "label_content_shouYong"), QStringLiteral("851"));
    QCOMPARE(row.findChild<QLabel *>("label_name")->textFormat(), Qt::PlainText);
    QVERIFY(!row.findChild<QLabel *>("label_img")->isHidden());
    QVERIFY(row.findChild<QLabel *>("label_img")->styleSheet().contains("rank_2.png"));
    // The row is filled a second time, with place 4. The badge left from place 2 must go, so
    // setData() has to reset what an earlier call turned on.
    row.setData(QVariantMap{{"sort", 4}, {"qiandan", 3}});
    QVERIFY(row.findChild<QLabel *>("label_img")->isHidden());
    QCOMPARE(labelText(&row, "label_content_qianDan"), QStringLiteral("3"));
}

// Categories come first and the first one is sent; a chip of another store
// is refused to item 57 of store range, of the own store it opens the
// person's records with his store and name.
void TestPersonalLists::statisticsRankingCategoriesAndChips()
{
    m_fixture->server().scriptOnce("account/paixucategory",
                                   standin::Reply::envelope(200, QJsonArray{"新增出售房源", 3, "出售有钥匙"}));
    PersonalHomePageTongjiRankWidget page(1, kAllTime);
    // One request in all: the ranking waits for the categories and then asks with the first,
    // instead of asking once without a category and again with it.
    QTRY_COMPARE(bodiesOf("account/paimingposts").size(), 1);
    const QUrlQuery first = bodiesOf("account/paimingposts").first();
    QCOMPARE(first.queryItemValue("itemid"), QStringLiteral("1"));
    QCOMPARE(first.queryItemValue("time1"), QStringLiteral("2000-1-1"));
    QCOMPARE(first.queryItemValue("categorys", QUrl::FullyDecoded), QStringLiteral("新增出售房源"));
    // A filter that is not chosen is absent from the body. Checking with hasQueryItem() tells this
    // apart from a filter sent with an empty value.
    QVERIFY(!first.hasQueryItem("storeid") && !first.hasQueryItem("jobs") && !first.hasQueryItem("range"));
    // A category sent as a number is its digits.
    QCOMPARE(page.findChild<CustomComboBox *>("comboBox_category")->count(), 3);
    QCOMPARE(page.findChild<CustomComboBox *>("comboBox_category")->itemText(1), QStringLiteral("3"));
    QCOMPARE(page.findChild<QPushButton *>("pushButton_date")->text(), QStringLiteral("2000-1-1至2030-12-31（自定义）"));
    QTRY_VERIFY(!page.rankRows().isEmpty());

    // "This month" runs from the first to the day given, not to the month's end: 5 March 2024
    // gives 2024-3-1 to 2024-3-5. Setting a section also reloads the ranking with the new dates.
    page.setDateSection(HomePageDateChooseWidget::thisMonth(QDate(2024, 3, 5)));
    QTRY_COMPARE(bodiesOf("account/paimingposts").size(), 2);
    QCOMPARE(page.findChild<QPushButton *>("pushButton_date")->text(), QStringLiteral("2024-3-1至2024-3-5（本月）"));
    QCOMPARE(bodiesOf("account/paimingposts").last().queryItemValue("time2"), QStringLiteral("2024-3-5"));

    {
        m_fixture->server().scriptOnce("account/paixucategory", standin::Reply::envelope(200, QJsonArray()));
        PersonalHomePageTongjiRankWidget empty(2, kAllTime);
        // The log still holds the two requests of the first page, so this one is the third. With
        // no categories on offer the ranking is still asked for, just without that field.
        QTRY_COMPARE(bodiesOf("account/paimingposts").size(), 3);
        QVERIFY(!bodiesOf("account/paimingposts").last().hasQueryItem("categorys"));
    }

    // Item 57 with the store range: another store's chip is refused.
    storeUser(false, 7, 1, {{57, 1}});
    ScriptedAlerts alerts;
    page.clickItem(RecordId::stored(8), RecordId::stored(2), QStringLiteral("钱七"), QStringLiteral("新增出售房源"), 1);
    QVERIFY(alerts.boxWith(QStringLiteral("您没有权限查看该项数据，如有需要请联系管理员！")));
    QVERIFY(!page.findChild<TongJiNumClickDataListWidget *>());
    // Store 0 is no store, and item 57 with the store range does not cover it. Listings go by
    // another rule: there a row of no store is open to anyone.
    page.clickItem(RecordId::stored(8), RecordId::stored(0), QStringLiteral("钱七"), QStringLiteral("新增出售房源"), 1);
    QVERIFY(!page.findChild<TongJiNumClickDataListWidget *>());
    m_fixture->server().clearLog();
    // The space and the ampersand in the name test the encoding: an ampersand left as it is would
    // end the field, and the name read back from the body would be cut short.
    page.clickItem(RecordId::stored(8), RecordId::stored(1), QStringLiteral("钱 & 七"), QStringLiteral("新增出售房源"), 1);
    auto *list = page.findChild<TongJiNumClickDataListWidget *>();
    QVERIFY(list);
    QTRY_COMPARE(bodiesOf("account/datadetail").size(), 1);
    const QUrlQuery body = bodiesOf("account/datadetail").first();
    QCOMPARE(body.queryItemValue("range"), QStringLiteral("1"));
    QCOMPARE(body.queryItemValue("storeid"), QStringLiteral("1"));
    QCOMPARE(body.queryItemValue("name", QUrl::FullyDecoded), QStringLiteral("钱 & 七"));
    // The records open for the dates the ranking has now, the month set above, not for those it
    // was built with. The store filter is hidden because the person already fixes the store.
    QCOMPARE(body.queryItemValue("time1"), QStringLiteral("2024-3-1"));
    QVERIFY(list->findChild<QWidget *>("widget_store")->isHidden());
}

void TestPersonalLists::rankingsPastAnIntFilterAndDrillDown_data()
{
    QTest::addColumn<bool>("asText");
    QTest::newRow("numbers") << false;
    QTest::newRow("texts") << true;
}

// A store and a person past an int: both rankings send the store chosen, and
// a chip of that person opens his records in his store.
void TestPersonalLists::rankingsPastAnIntFilterAndDrillDown()
{
    QFETCH(bool, asText);
    // Gives the same id as a JSON number or as its digits in text. A JSON number is a double here,
    // which holds 3000000000 exactly, so both forms must lead to the same id.
    const auto big = [asText](qint64 id) { return asText ? QJsonValue(QString::number(id)) : QJsonValue(double(id)); };
    // A manager passes the rights check, so what is tested below is how the large ids travel and
    // not who may see them.
    storeUser(true, 7, 1, {});
    standin::StandinServer &server = m_fixture->server();
    server.script("workcenter/allstaff",
                  standin::Reply::envelope(200, QJsonArray{QJsonObject{{"id", big(3000000000LL)}, {"name", "东门店"},
                                                                       {"staff", QJsonArray()}}}));
    const QJsonObject person{{"userid", big(3000000001LL)}, {"storeid", big(3000000000LL)}, {"name", "钱七"}};
    server.script("account/paimingposts",
                  standin::Reply::envelope(200, QJsonArray{QJsonObject{
                                                    {"user", person}, {"sort", 1}, {"paiming", "第1名"},
                                                    {"content", QJsonArray{QJsonObject{{"title", "新增出售房源"}, {"type", 1},
                                                                                       {"num", 3}, {"unit", "套"}}}}}}));

    PersonalHomePageYeJiRankWidget performance(0);
    // Two entries mean "全部门店" and the one scripted store. Until they are there, choosing entry 1
    // would have no store to send.
    QTRY_COMPARE(performance.findChild<CustomComboBox *>("comboBox_store")->count(), 2);
    PersonalHomePageTongjiRankWidget statistics(1, kAllTime);
    QTRY_COMPARE(statistics.findChild<CustomComboBox *>("comboBox_store")->count(), 2);
    QTRY_VERIFY(!statistics.rankRows().isEmpty());
    server.clearLog();
    performance.comboboxChange_store(1);
    statistics.comboboxChange_store(1);
    QTRY_COMPARE(bodiesOf("account/personalyejiposts").size(), 1);
    QTRY_COMPARE(bodiesOf("account/paimingposts").size(), 1);
    QCOMPARE(bodiesOf("account/personalyejiposts").first().queryItemValue("storeid"), QStringLiteral("3000000000"));
    QCOMPARE(bodiesOf("account/paimingposts").first().queryItemValue("storeid"), QStringLiteral("3000000000"));

    // Choosing the store reloads the rows. The chip is looked up only when exactly one row is
    // left, so the click does not go to a row that is about to be replaced.
    QTRY_COMPARE(statistics.findChildren<PersonalHomePageTongjiRankListView *>().size(), 1);
    auto *chip = statistics.findChild<PersonalHomePageTongjiRankListView *>()->findChild<HomePageTongJiRankItemView *>();
    QVERIFY(chip);
    server.clearLog();
    // A real click on the figure, so the person's id and store travel the whole way: from the
    // answer into the row, through the chip's signal, past the rights check and into the request
    // of the records.
    QTest::mouseClick(chip->findChild<OmitLabel *>("label_num"), Qt::LeftButton);
    QVERIFY(statistics.findChild<TongJiNumClickDataListWidget *>());
    QTRY_COMPARE(bodiesOf("account/datadetail").size(), 1);
    const QUrlQuery body = bodiesOf("account/datadetail").first();
    QCOMPARE(body.queryItemValue("storeid"), QStringLiteral("3000000000"));
    QCOMPARE(body.queryItemValue("name", QUrl::FullyDecoded), QStringLiteral("钱七"));
}

// Page 1 of the signed contracts of sale business from the agent's
// dashboard; a full page lets the next one load, a failed one keeps the
// page; a row opens its contract in the pager after the rights check.
void TestPersonalLists::monthListsPageAndOpenContracts()
{
    m_fixture->server().script("account/pageqiandan", standin::Reply::envelope(200, contractRows(20)));
    HomePageSignContractListWidget list(1, 0);
    QTRY_COMPARE(list.rows().size(), 20);
    QCOMPARE(bodiesOf("account/pageqiandan").first().toString(), QStringLiteral("pageindex=1&type=1&range=0"));
    HomePageSignContractItemView *row = rowsOf(&list).first();
    QCOMPARE(labelText(row, "label_leftTop"),
             QStringLiteral("<html><head/><body><p><span style=\" font-size:15px; color:#0c93f0;\">合同编号：HT1 "
                            "(&lt;b&gt;翠苑&lt;/b&gt; &amp; 3栋)</span></p></body></html>"));
    QCOMPARE(labelText(row, "label_rightTop"), QStringLiteral("2024-6-1"));
    // Both fees to the fen, whichever form the server gave them in.
    QCOMPARE(labelText(row, "label_leftBottom"), QStringLiteral("中介费：2000.00 服务费：300.00"));
    QCOMPARE(labelText(row, "label_rightBottom"), QStringLiteral("张三"));

    ScriptedAlerts alerts;
    list.lastGongGaoPage();
    QVERIFY(alerts.boxWith(QStringLiteral("当前已是第一页!")));
    // A scriptOnce() answer is used up by the next request on the path and goes before the lasting
    // one. This makes the request for page 2 fail once and leaves later requests unharmed.
    m_fixture->server().scriptOnce("account/pageqiandan", standin::Reply::envelope(500, QJsonValue()));
    list.nextGongGaoPage();
    QTRY_COMPARE(bodiesOf("account/pageqiandan").size(), 2);
    QCOMPARE(bodiesOf("account/pageqiandan").last().queryItemValue("pageindex"), QStringLiteral("2"));
    // The request is in the log before its failure has been handled. Only after things settle do
    // the unchanged page number and the 20 rows show that the failure was taken without moving on.
    QVERIFY(testwaits::settle(&m_fixture->server()));
    QCOMPARE(list.pageIndex(), 1);
    QCOMPARE(list.rows().size(), 20);
    // 19 rows are fewer than a full page, so this is the last one and the next step forward warns.
    // These rows have type 1, which makes them rental contracts for the opener below.
    m_fixture->server().scriptOnce("account/pageqiandan", standin::Reply::envelope(200, contractRows(19, 1)));
    list.nextGongGaoPage();
    QTRY_COMPARE(list.pageIndex(), 2);
    QCOMPARE(list.rows().size(), 19);
    list.nextGongGaoPage();
    QVERIFY(alerts.boxWith(QStringLiteral("当前已是最后一页!")));

    // What the pager was asked to open. The lambda below fills it in place of a real contract
    // window and returns an empty widget owned by the given parent.
    struct Opened { bool sale; RecordIds ids; int row; };
    QList<Opened> opened;
    registerContractPager([&opened](QWidget *parent, bool sale, const RecordIds &ids, int row, std::function<void()>) -> QWidget * {
        opened.append({sale, ids, row});
        return new QWidget(parent);
    });
    // A rental row, without item 28: refused; with the company range: opened.
    storeUser(false, 7, 1, {});
    list.showDetail(0);
    QVERIFY(alerts.boxWith(QStringLiteral("您没有权限查看该合同详情，如需查看请联系公司管理员修改权限！")));
    QVERIFY(opened.isEmpty());
    // The same list and row are tried again with nothing but the stored rights changed, so the
    // rights are looked up when a row is opened and not kept from when the list was built.
    storeUser(false, 7, 1, {{28, 0}});
    list.showDetail(0);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().sale, false);
    // The pager gets just the contract of the opened row, not the whole page: index 0 is id 501.
    QCOMPARE(opened.first().ids, RecordIds({idOf(501)}));
    // Page 2 has rows 0 to 18, so index 19 is one past the end. The call is ignored and the number
    // of opened contracts stays at one.
    list.showDetail(19);
    QCOMPARE(opened.size(), 1);
    // The keyboard reaches a row of the page shown (page 2) and opens it as a
    // click does.
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    KEYBOARD_VERIFY(keyboard::pageFaults(&list));
    auto *area = list.findChild<ScrollListWidget *>()->findChild<QScrollArea *>();
    area->setFocus(Qt::TabFocusReason);
    // Return alone opens the first row, so one step down first must give the second, contract 502.
    // That tells a moving selection from one stuck at the top.
    QTest::keyClick(area, Qt::Key_Down);
    QTest::keyClick(area, Qt::Key_Return);
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.last().ids, RecordIds({idOf(502)}));
    list.hide();

    // The commission list's rows.
    m_fixture->server().script("account/pageshouyong", standin::Reply::envelope(200, contractRows(2)));
    HomePageYongJiListWidget commissions(0, 1);
    QTRY_COMPARE(commissions.rows().size(), 2);
    QCOMPARE(bodiesOf("account/pageshouyong").first().toString(), QStringLiteral("pageindex=1&type=0&range=1"));
    row = rowsOf(&commissions).first();
    // The commissions use the same row class as the signed contracts but fill its corners
    // differently: the signer at the top right, the description at the bottom left, the author and
    // the time together at the bottom right.
    QCOMPARE(labelText(row, "label_rightTop"), QStringLiteral("签约人：李四"));
    QCOMPARE(labelText(row, "label_leftBottom"), QStringLiteral("收取中介费2000元"));
    QCOMPARE(labelText(row, "label_rightBottom"), QStringLiteral("操作人：张三 2024-6-1"));
    // These rows have type 0, so they open as sale contracts. Item 28 still has the company range
    // stored above, which lets the check pass.
    commissions.showDetail(1);
    QCOMPARE(opened.size(), 3);
    QCOMPARE(opened.last().sale, true);
}

// The drill-down's bodies by where it opens and by type, its page label and
// its filters; against the stand-in the pages follow one another.
void TestPersonalLists::drillDownRequestsAndPages()
{
    {
        TongJiNumClickDataListWidget own(3, QStringLiteral("新增出租房源"), 0, kAllTime);
        QTRY_COMPARE(bodiesOf("account/datadetail").size(), 1);
        // The body is compared whole, which also proves what is absent: range 0 sends no store,
        // name or job, and this type sends no itemname. The three filter boxes are hidden to
        // match.
        QCOMPARE(bodiesOf("account/datadetail").first().toString(),
                 QStringLiteral("pageindex=1&time1=2000-1-1&time2=2030-12-31&itemid=3&range=0"));
        for (const char *box : {"widget_store", "widget_name", "widget_job"})
            QVERIFY(own.findChild<QWidget *>(box)->isHidden());
        QTRY_VERIFY(!own.rows().isEmpty());
    }
    {
        m_fixture->server().clearLog();
        // Type 12 sends its title along as itemname, which type 3 above did not. The ampersand in
        // it must survive the encoding of the form body.
        TongJiNumClickDataListWidget contracts(12, QStringLiteral("签约 & 出售合同"), 1, kAllTime);
        QTRY_COMPARE(bodiesOf("account/datadetail").size(), 1);
        QCOMPARE(bodiesOf("account/datadetail").first().queryItemValue("itemname", QUrl::FullyDecoded),
                 QStringLiteral("签约 & 出售合同"));
        QVERIFY(!contracts.findChild<QWidget *>("widget_store")->isHidden());
        TongJiNumClickDataListWidget untitled(13, QString(), 1, kAllTime);
        QTRY_COMPARE(bodiesOf("account/datadetail").size(), 2);
        QVERIFY(!bodiesOf("account/datadetail").last().hasQueryItem("itemname"));
    }

    // The manager's view over the stand-in: the store filter fills the
    // names, a name goes with its store, "请选择" drops both.
    m_fixture->server().clearLog();
    TongJiNumClickDataListWidget list(7, QStringLiteral("新增二手房客户"), 1, kAllTime);
    auto *stores = list.findChild<CustomComboBox *>("comboBox_store");
    QTRY_VERIFY(stores->count() > 1 && !list.rows().isEmpty());
    const QString label = labelText(&list, "label_page");
    QVERIFY2(label.startsWith(QStringLiteral("当前第1页/共")), qPrintable(label));
    QCOMPARE(list.rows().size(), 20);
    // The ids are copied before the step forward, because the rows are replaced when page 2
    // arrives. No id may appear on both pages.
    const QSet<RecordId> firstIds = [&] {
        QSet<RecordId> ids;
        for (const QVariantMap &row : list.rows())
            ids << RecordId::of(row.value("id"));
        return ids;
    }();
    list.nextPage();
    QTRY_COMPARE(list.pageIndex(), 2);
    for (const QVariantMap &row : list.rows())
        QVERIFY(!firstIds.contains(RecordId::of(row.value("id"))));
    QVERIFY(labelText(&list, "label_page").startsWith(QStringLiteral("当前第2页/共")));

    m_fixture->server().clearLog();
    list.storeChooseDeal(1);
    auto *names = list.findChild<CustomComboBox *>("comboBox_name");
    // The names are there directly after the store is chosen, with no wait: they come from the
    // staff list that is already loaded. Only the records themselves are asked for again.
    QVERIFY(names->count() > 1);
    QTRY_COMPARE(bodiesOf("account/datadetail").size(), 1);
    // A filter is a new selection: its first page.
    QCOMPARE(bodiesOf("account/datadetail").last().queryItemValue("pageindex"), QStringLiteral("1"));
    QVERIFY(bodiesOf("account/datadetail").last().hasQueryItem("storeid"));
    list.staffNameChooseDeal(names->itemText(1));
    QTRY_COMPARE(bodiesOf("account/datadetail").size(), 2);
    QCOMPARE(bodiesOf("account/datadetail").last().queryItemValue("name", QUrl::FullyDecoded), names->itemText(1));
    // Dropping the store takes the name with it, since a name belongs to its store. Both fields
    // must leave the body in this one request, not in two steps.
    list.storeChooseDeal(0);
    QTRY_COMPARE(bodiesOf("account/datadetail").size(), 3);
    QVERIFY(!bodiesOf("account/datadetail").last().hasQueryItem("storeid"));
    QVERIFY(!bodiesOf("account/datadetail").last().hasQueryItem("name"));
    list.jobChooseDeal(1);
    QTRY_COMPARE(bodiesOf("account/datadetail").size(), 4);
    QVERIFY(RecordId::of(bodiesOf("account/datadetail").last().queryItemValue("jobs")).isValid());
    list.jobChooseDeal(0);
    QTRY_COMPARE(bodiesOf("account/datadetail").size(), 5);
    QVERIFY(!bodiesOf("account/datadetail").last().hasQueryItem("jobs"));

    // Totals and page counts; a page of fewer than 20 is the last.
    ScriptedAlerts alerts;
    struct Case { int total; int rows; const char *label; };
    // The pages are the total divided by 20, rounded up: 41 gives 3, 20 gives 1 and 0 gives none.
    // The last case sends 19 rows for a total of 20, so the end of the list is taken from the
    // short page.
    for (const Case &c : {Case{41, 20, "当前第1页/共3页；共41条数据"}, Case{0, 0, "当前第1页/共0页；共0条数据"},
                          Case{20, 19, "当前第1页/共1页；共20条数据"}}) {
        QJsonArray rows;
        for (int i = 0; i < c.rows; ++i)
            rows.append(QJsonObject{{"id", i + 1}, {"title", "x"}});
        m_fixture->server().scriptOnce("account/datadetail",
                                       standin::Reply::envelope(200, QJsonObject{{"total", c.total}, {"data", rows}}));
        TongJiNumClickDataListWidget scripted(1, QStringLiteral("t"), 0, kAllTime);
        QTRY_COMPARE(labelText(&scripted, "label_page"), QString::fromUtf8(c.label));
        if (c.rows < 20) {
            // The box has the same words in both short cases, so the second one can be told from
            // the first only by a rise in the count.
            const int boxes = alerts.shown.size();
            scripted.nextPage();
            QTRY_COMPARE(alerts.shown.size(), boxes + 1);
            QCOMPARE(ScriptedAlerts::textOf(alerts.shown.last()), QStringLiteral("当前已是最后一页!"));
        }
    }
}

// Each type's row opens its own window: a listing on the right tab, the
// customer of the right kind and tab, the sale or rental contract; type 15
// keeps the row's form texts and is refused.
void TestPersonalLists::drillDownRowsOpenTheirWindows()
{
    QStringList houses;   // "listing page subpage"
    QList<QList<qint64>> customers, contracts;
    setHouseDetailFactory([&houses](QWidget *parent, const RecordIds &ids, int index, int startPage, int subPage) {
        // Notes the id at the index given together with the two tab numbers, so a wrong index, a
        // wrong id or a wrong tab shows up as a different text.
        houses.append(QStringLiteral("%1 %2 %3").arg(ids.value(index).toString()).arg(startPage).arg(subPage));
        return new QWidget(parent);
    });
    customerOpeners().detail = [&customers](QWidget *parent, RecordId id, int kind, int tab, std::function<void()>) -> QWidget * {
        customers.append({id.value(), kind, tab});
        return new QWidget(parent);
    };
    registerContractPager([&contracts](QWidget *parent, bool sale, const RecordIds &ids, int, std::function<void()>) -> QWidget * {
        contracts.append({ids.value(0).value(), sale ? 1 : 0});
        return new QWidget(parent);
    });
    storeUser(true, 7, 1, {});
    // Scripts one row, builds the drill-down for the type, waits for the row and opens it. The id
    // is 40 plus the type, so a window can be traced back: id 42 was opened from type 2, id 54
    // from type 14.
    auto open = [this](int type) -> TongJiNumClickDataListWidget * {
        m_fixture->server().scriptOnce(
            "account/datadetail",
            standin::Reply::envelope(200, QJsonObject{{"total", 1},
                                                      {"data", QJsonArray{QJsonObject{{"id", 40 + type},
                                                                                      {"title", "<翠苑>"},
                                                                                      {"num", "HT9"},
                                                                                      {"time", "2024-5-1"},
                                                                                      {"author", "张三"},
                                                                                      {"des", "两室"}}}}}));
        auto *list = new TongJiNumClickDataListWidget(type, QStringLiteral("t"), 1, kAllTime);
        // QVERIFY would expand to a return without a value, which does not compile in a lambda
        // that returns a pointer. A row that fails to come is therefore logged with its type, and
        // the comparisons after the loop fail.
        if (!QTest::qWaitFor([list] { return list->rows().size() == 1; }))
            qWarning("type %d: no row", type);
        list->showDetail(0);
        return list;
    };
    QList<TongJiNumClickDataListWidget *> lists;
    for (int type : {2, 11, 6, 9, 10, 8, 14, 13})
        lists << open(type);
    QCOMPARE(houses, (QStringList{"42 1 1", "51 1 4"}));
    // Type 6 opens customer kind 3, types 9 and 10 kind 2 and type 8 kind 1. Within the rentals
    // the type picks the tab: 1 for type 9 and 2 for type 10.
    QCOMPARE(customers, (QList<QList<qint64>>{{46, 3, 2}, {49, 2, 1}, {50, 2, 2}, {48, 1, 2}}));
    // In the order of the loop: type 14 is the rental contract, noted as 0, and type 13 the sale,
    // noted as 1.
    QCOMPARE(contracts, (QList<QList<qint64>>{{54, 0}, {53, 1}}));
    // The last list in the loop is type 13, a contract, so its row shows the contract's number
    // beside the escaped title. The first list is type 2, a listing, whose title has a size of its
    // own.
    HomePageSignContractItemView *row = rowsOf(lists.last()).first();
    QCOMPARE(labelText(row, "label_leftTop"),
             QStringLiteral("<html><head/><body><p><span style=\" font-size:15px; color:#0c93f0;\">&lt;翠苑&gt;   </span>"
                            "<span style=\" font-size:12px; color:#505050;\">合同编号：HT9</span></p></body></html>"));
    QCOMPARE(labelText(row, "label_rightTop"), QStringLiteral("2024-5-1"));
    QCOMPARE(labelText(row, "label_leftBottom"), QStringLiteral("张三"));
    QCOMPARE(labelText(row, "label_rightBottom"), QStringLiteral("两室"));
    QVERIFY(rowsOf(lists.first()).first()->findChild<QLabel *>("label_leftTop")->text().contains("font-size:14px"));
    // The keyboard reaches a row and opens it as a click does.
    lists.last()->show();
    QVERIFY(QTest::qWaitForWindowExposed(lists.last()));
    KEYBOARD_VERIFY(keyboard::pageFaults(lists.last()));
    auto *area = lists.last()->findChild<ScrollListWidget *>()->findChild<QScrollArea *>();
    area->setFocus(Qt::TabFocusReason);
    QTest::keyClick(area, Qt::Key_Return);
    QCOMPARE(contracts.size(), 3);
    QCOMPARE(contracts.last(), (QList<qint64>{53, 1}));
    lists.last()->hide();

    ScriptedAlerts alerts;
    lists << open(15);
    QVERIFY(alerts.boxWith(QStringLiteral("您没有权限查看该房源详情！")));
    // The row exists but its title corner stays empty although the answer had a title, so this
    // type's data is not put into the row.
    QVERIFY(labelText(rowsOf(lists.last()).first(), "label_leftTop").isEmpty());
    // A listing of another store for one who is no manager.
    storeUser(false, 7, 1, {});
    const int boxes = alerts.shown.size();
    m_fixture->server().scriptOnce(
        "account/datadetail",
        standin::Reply::envelope(200, QJsonObject{{"total", 1},
                                                  {"data", QJsonArray{QJsonObject{{"id", 9}, {"storeid", 5}}}}}));
    // The row belongs to store 5 and the user to store 1, and he is no manager, so it must be
    // refused: one more message and still two listings opened.
    lists << new TongJiNumClickDataListWidget(1, QStringLiteral("t"), 1, kAllTime);
    QTRY_COMPARE(lists.last()->rows().size(), 1);
    lists.last()->showDetail(0);
    QTRY_COMPARE(alerts.shown.size(), boxes + 1);
    QCOMPARE(houses.size(), 2);

    // A listing, a customer or a contract past an int, as a number and as
    // its text, opens as itself.
    storeUser(true, 7, 1, {});
    for (const QJsonValue &big : {QJsonValue(3000000000.0), QJsonValue(QStringLiteral("3000000000"))}) {
        for (int type : {1, 6, 14}) {
            m_fixture->server().scriptOnce(
                "account/datadetail",
                standin::Reply::envelope(200, QJsonObject{{"total", 1}, {"data", QJsonArray{QJsonObject{{"id", big}}}}}));
            lists << new TongJiNumClickDataListWidget(type, QStringLiteral("t"), 1, kAllTime);
            QTRY_COMPARE(lists.last()->rows().size(), 1);
            const int told = alerts.shown.size();
            lists.last()->showDetail(0);
            if (type == 1) {
                QCOMPARE(houses.last(), QStringLiteral("3000000000 1 1"));
                QCOMPARE(alerts.shown.size(), told);
            }
        }
        // Read after the inner loop, so the last customer comes from type 6 and the last contract
        // from type 14. Both carry the full id and not one cut down to 32 bits.
        QCOMPARE(customers.last(), (QList<qint64>{3000000000LL, 3, 2}));
        QCOMPARE(contracts.last(), (QList<qint64>{3000000000LL, 0}));
    }
    // The totals add up over the whole test. Listings: two from the first loop and two here.
    // Customers: four and two. Contracts: two from the loop, one by keyboard and two here.
    QCOMPARE(houses.size(), 4);
    QCOMPARE(customers.size(), 6);
    QCOMPARE(contracts.size(), 5);
    qDeleteAll(lists);
}

// Four notices a page: five give two pages, the ends warn, a click hides the
// unread mark and opens the notice, a deletion reloads the page shown.
void TestPersonalLists::noticesPageAndReload()
{
    // Ids are ten times the page plus the position, so page 2 starts with notice 20. The first row
    // of a page is unread and the others are read.
    auto page = [](int index, int count, int total) {
        QJsonArray rows;
        for (int i = 0; i < count; ++i)
            rows.append(QJsonObject{{"id", index * 10 + i}, {"title", QStringLiteral("公告%1").arg(index * 10 + i)},
                                    {"time", "2024-6-1"}, {"isread", i != 0}});
        return standin::Reply::envelope(200, QJsonObject{{"total", total}, {"data", rows}});
    };
    m_fixture->server().scriptOnce("account/personalInfomationposts", page(1, 4, 5));
    MyHomePageWidget dashboard;
    // Five notices at four a page make two pages, which is why the step forward below is allowed
    // once and then warns.
    QTRY_COMPARE(dashboard.noticeTotal(), 5);
    auto *list = dashboard.findChild<ScrollListWidget *>("widget_messageListView");
    QCOMPARE(list->items().size(), 4);
    QVERIFY(!dashboard.findChild<QPushButton *>("pushButton_addGongGao")->isHidden());
    ScriptedAlerts alerts;
    dashboard.lastGongGaoPage();
    QVERIFY(alerts.boxWith(QStringLiteral("当前已是第一页!")));
    m_fixture->server().scriptOnce("account/personalInfomationposts", page(2, 1, 5));
    dashboard.nextGongGaoPage();
    QTRY_COMPARE(dashboard.noticePage(), 2);
    QCOMPARE(bodiesOf("account/personalInfomationposts").last().toString(), QStringLiteral("pageindex=2"));
    QCOMPARE(list->items().size(), 1);
    dashboard.nextGongGaoPage();
    QVERIFY(alerts.boxWith(QStringLiteral("当前已是最后一页!")));

    auto *row = static_cast<PersonalHomePageGongGaoListView *>(list->items().first());
    QVERIFY(row->unreadShown());
    m_fixture->server().clearLog();
    QTest::mouseClick(row, Qt::LeftButton);
    QVERIFY(!row->unreadShown());
    // The company notice opens with its edit and delete (type 0).
    QPointer<GongGaoDetailWidget> detail = dashboard.findChild<GongGaoDetailWidget *>();
    QVERIFY(detail);
    QTRY_COMPARE(bodiesOf("workcenter/infodetails").size(), 1);
    // Page 2 holds the one notice 20, so this shows that the click opened the row shown and not
    // the first notice of page 1.
    QCOMPARE(bodiesOf("workcenter/infodetails").first().toString(), QStringLiteral("id=20"));
    m_fixture->server().clearLog();
    // The answer after the deletion: four notices are left, all on page 1, so page 2 comes back
    // empty. The list has to clear its row and take over the new total.
    m_fixture->server().scriptOnce("account/personalInfomationposts", page(2, 0, 4));
    // The signal is sent by hand in place of a real deletion, so just the dashboard's reaction is
    // tested: the message, and one new request for page 2, the page on display.
    emit detail->deleteGongGaoSuccess();
    QVERIFY(alerts.boxWith(QStringLiteral("删除公告成功！")));
    QTRY_COMPARE(bodiesOf("account/personalInfomationposts").size(), 1);
    QCOMPARE(bodiesOf("account/personalInfomationposts").first().toString(), QStringLiteral("pageindex=2"));
    QTRY_COMPARE(dashboard.noticeTotal(), 4);
    QVERIFY(list->items().isEmpty());

    // Without item 46 and no manager: no "发布".
    storeUser(false, 7, 1, {{46, -1}});
    // The dashboard is built after the user is stored, and a new one is made for each set of
    // rights, so the button is checked as it stands at construction.
    MyHomePageWidget agent;
    QVERIFY(agent.findChild<QPushButton *>("pushButton_addGongGao")->isHidden());
    storeUser(false, 7, 1, {{46, 0}});
    MyHomePageWidget publisher;
    QVERIFY(!publisher.findChild<QPushButton *>("pushButton_addGongGao")->isHidden());
}

void TestPersonalLists::changedDetailReloadsTheList_data()
{
    QTest::addColumn<int>("type");   // 0: the signed contracts; else the drill-down of that type
    QTest::newRow("signed contract changed") << 0;
    QTest::newRow("new-house customer changed") << 5;
    QTest::newRow("rental customer changed") << 9;
    QTest::newRow("rental contract changed") << 14;
}

// A customer or contract changed in the detail that a row opened: the list
// asks for its page again, so the row shows the change.
void TestPersonalLists::changedDetailReloadsTheList()
{
    QFETCH(int, type);
    // Holds the callback that the list hands to the window it opens. The openers below keep it
    // instead of running it, so the test decides when the change is reported.
    std::function<void()> changed;
    customerOpeners().detail = [&changed](QWidget *parent, RecordId, int, int, std::function<void()> done) -> QWidget * {
        changed = std::move(done);
        return new QWidget(parent);
    };
    registerContractPager([&changed](QWidget *parent, bool, const RecordIds &, int, std::function<void()> done) -> QWidget * {
        changed = std::move(done);
        return new QWidget(parent);
    });
    storeUser(true, 7, 1, {});
    const QString path = type == 0 ? QStringLiteral("account/pageqiandan") : QStringLiteral("account/datadetail");
    // The two widgets have different types, so ownership is kept through the common base, while
    // each branch uses its own typed pointer to reach rows() and showDetail().
    std::unique_ptr<QWidget> list;
    if (type == 0) {
        m_fixture->server().script(path, standin::Reply::envelope(200, contractRows(2)));
        auto *contracts = new HomePageSignContractListWidget(1, 0);
        list.reset(contracts);
        QTRY_COMPARE(contracts->rows().size(), 2);
        contracts->showDetail(0);
    } else {
        m_fixture->server().script(
            path, standin::Reply::envelope(200, QJsonObject{{"total", 1},
                                                            {"data", QJsonArray{QJsonObject{{"id", 40 + type},
                                                                                            {"title", "翠苑"},
                                                                                            {"num", "HT9"},
                                                                                            {"time", "2024-5-1"},
                                                                                            {"author", "张三"},
                                                                                            {"des", "两室"}}}}}));
        auto *drill = new TongJiNumClickDataListWidget(type, QStringLiteral("t"), 1, kAllTime);
        list.reset(drill);
        QTRY_COMPARE(drill->rows().size(), 1);
        drill->showDetail(0);
    }
    // An empty function here means that the row did not open, or opened without a callback;
    // calling it below would then throw.
    QVERIFY(changed);
    // Exactly one answer before the change proves that opening the detail did not itself reload
    // the list. The second answer can then only come from the callback.
    QTRY_COMPARE(m_fixture->server().answerCount(path), 1);
    changed();
    QTRY_COMPARE(m_fixture->server().answerCount(path), 2);
    // The second body equals the first, so the list asked again for the page it was showing, with
    // the same type, dates and range.
    QCOMPARE(bodiesOf(path).last(), bodiesOf(path).first());
}

// The test class is defined in this source with Q_OBJECT, so its generated moc code has to be
// included after it or the link would fail.
QTEST_MAIN(TestPersonalLists)
#include "tst_personallists.moc"
