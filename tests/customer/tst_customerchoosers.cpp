/*
 * Drives the customer book's chooser widgets against a local scripted server and, for sale and
 * rent listings, against the company database. A typical test sets the replies for a path, builds
 * a widget, waits for its signal or polls its rows, and then checks texts, emitted choices or the
 * requests the server recorded. Server, app root and request recorder are built afresh around each
 * test, so no script or recorded request carries over. Answers arrive through the event loop, so a
 * check of the rows has to follow a wait.
 */
#include "DemoStandin.h"
#include "TestSupport.h"
#include "../housebook/HouseBookFixture.h"

#include "core/RecordId.h"
#include "customer/AddTakeLookHouseFromHouseBookWidget.h"
#include "customer/AddTakeLookHouseItemView.h"
#include "customer/CustomerBookLiuZhuanHistoryWidget.h"
#include "customer/CustomerFenPeiStaffChooseWidget.h"
#include "customer/DayWorkCustomerTakeLookChooseItemView.h"
#include "customer/DayWorkCustomerTakeLookChooseStackWidget.h"
#include "customer/DayWorkCustomerTakeLookChooseWidget.h"
#include "widgets/listing/HouseStoreSearch.h"

#include "core/ApiPaths.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <algorithm>

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include "TestIds.h"

#include <QtTest>

using standin::Reply;
using standin::StandinServer;

// The customer book's choosers against scripted replies: rows, texts, and
// that a search typed ahead never shows an older answer.
class TestCustomerChoosers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void init();
    void cleanup();

    void listingRowText_data();
    void listingRowText();
    void localSearchReadsTheStore();
    void localSearchFindsWordsInsideTexts();
    void projectSearchDropsOlderAnswers();
    void staffChooserShowsTheNewestSearch();
    void staffChosenByArrowKeys();
    void transferHistoryLines();
    void listsThatCannotLoadSaySo();
    void dayWorkChooserCountsCustomers();
    void dayWorkChooserTakesIdsPastAnInt_data();
    void dayWorkChooserTakesIdsPastAnInt();
    void choosersTakeArrowKeys();

private:
    // Declared in the order init builds them. Members are destroyed in reverse, so the server goes
    // first even if cleanup has not reset them.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
};

void TestCustomerChoosers::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    // The server has to be running before its root URL is handed to initApiPaths. If the start
    // fails, QVERIFY leaves init and Qt Test does not run the test function.
    QVERIFY(m_server->start());
    initApiPaths(m_server->rootUrl());
}

// Undoes init backwards: the server ends while the recorder and the app root still exist.
void TestCustomerChoosers::cleanup()
{
    m_server.reset();
    m_ui.reset();
    m_root.reset();
}

// Fixes the text of a listing row. A unit of -1 means the building has none and gives 3#301, while
// an empty unit keeps both dashes and gives 3--301. Type 0 puts 万 after the price, and type 1 puts
// the listing's own unit there.
void TestCustomerChoosers::listingRowText_data()
{
    QTest::addColumn<int>("types");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("text");
    QTest::newRow("sale") << 0 << QStringLiteral("2") << QStringLiteral("301") << QStringLiteral("翠湖苑 3-2-301室 89.5平 120万");
    QTest::newRow("no unit") << 0 << QStringLiteral("-1") << QStringLiteral("301") << QStringLiteral("翠湖苑 3#301室 89.5平 120万");
    QTest::newRow("empty unit") << 0 << QString() << QStringLiteral("301") << QStringLiteral("翠湖苑 3--301室 89.5平 120万");
    QTest::newRow("no room") << 0 << QStringLiteral("2") << QString() << QStringLiteral("翠湖苑 3-2-室 89.5平 120万");
    QTest::newRow("rent") << 1 << QStringLiteral("2") << QStringLiteral("301") << QStringLiteral("翠湖苑 3-2-301室 89.5平 120元/月");
}

void TestCustomerChoosers::listingRowText()
{
    QFETCH(int, types);
    QFETCH(QString, unit);
    QFETCH(QString, room);
    QFETCH(QString, text);
    HouseMessage_DataSqlTable::HouseMessageData house;
    house.types = types;
    house.name = QStringLiteral("翠湖苑");
    house.buildingNo = QStringLiteral("3");
    house.unitNo = unit;
    house.roomNo = room;
    house.builtuparea = 89.5;
    house.price = 120;
    // Set for the sale rows too, which shows that listingText leaves zuunit out when types is 0.
    house.zuunit = QStringLiteral("元/月");
    QCOMPARE(AddTakeLookHouseFromHouseBookWidget::listingText(house), text);
}

// The texts of the chooser's rows, in their order.
static QStringList chooserTexts(const AddTakeLookHouseFromHouseBookWidget &chooser)
{
    QStringList texts;
    for (const AddTakeLookHouseItemView *row : chooser.rows())
        texts << row->text();
    return texts;
}

void TestCustomerChoosers::localSearchReadsTheStore()
{
    using namespace HouseBookFixture;
    QVERIFY(openWithMixedListings());
    // A secret listing of a colleague in the agent's store: without the
    // house number right its building and room are masked, so it gets no row.
    QVariantMap secret = mixedOwnerListing(7);
    secret.insert(QStringLiteral("userphone"), kStranger);
    secret.insert(QStringLiteral("sf"), 1);
    QVERIFY(insertListing(secret));
    UserMessage_DataSqlTable user;
    // The user becomes an ordinary agent of store 1, not a manager, so the rights stored next
    // matter.
    user.updateValue(QStringLiteral("init"),
                     json(QJsonObject{{"companyid", 7},
                                      {"userinfo", QJsonObject{{"ismanager", false}, {"storeid", 1}, {"phone", kMe}}}}));
    // This one item is the whole set of rights, so the house number right that the secret listing
    // would need is absent.
    user.updateValue(QStringLiteral("userauth"),
                     json(QJsonArray{QJsonObject{{"content", QJsonArray{QJsonObject{{"id", 114},
                                                                                   {"selected", true},
                                                                                   {"range", 2},
                                                                                   {"sons", "A,B,C,D"}}}}}}));

    // Areas, floors and unit prices of their own: a word that is no number
    // searches for 0 in those too.
    QSqlQuery sized(BaseSqlObject::database(CompanyDB));
    // Without a where clause the update reaches all listings, so each text below reads 89.5平 and
    // the prices 104 to 106 tell them apart.
    QVERIFY(sized.exec(QStringLiteral("update house set builtuparea = 89.5, floors = 3, unitprice = 11000")));
    AddTakeLookHouseFromHouseBookWidget chooser;
    // The spies exist before setHouseType starts the first read, so its rowsShown is counted.
    QSignalSpy shown(&chooser, &AddTakeLookHouseFromHouseBookWidget::rowsShown);
    QSignalSpy chosen(&chooser, &AddTakeLookHouseFromHouseBookWidget::chooseHouse);
    // The type picks the source: 1 reads sale listings and 2 rent listings from the database,
    // while 3 asks the server for projects.
    chooser.setHouseType(1);
    QTRY_COMPARE(shown.size(), 1);
    // Valid sale listings, newest first; 2 and 3 are off the market, 1 is for rent.
    QCOMPARE(chooserTexts(chooser), (QStringList{QStringLiteral("小区6 3-2-501室 89.5平 106万"),
                                                QStringLiteral("小区5 3-2-501室 89.5平 105万"),
                                                QStringLiteral("小区4 3-2-501室 89.5平 104万")}));

    // Typed ahead: only the newest text's answer is shown.
    for (const QString &key : {QStringLiteral("小"), QStringLiteral("小区"), QStringLiteral("小区4")})
        chooser.searchLine()->setText(key);
    // The three texts are set without waiting in between, so the first two are outdated by the
    // time answers are read. QTRY_COMPARE polls until the rows match the last one.
    QTRY_COMPARE(chooserTexts(chooser), QStringList{QStringLiteral("小区4 3-2-501室 89.5平 104万")});
    // Every read the typing started has ended before the rebuilds are counted.
    auto *storeSearch = chooser.findChild<HouseStoreSearch *>();
    QVERIFY(storeSearch);
    QVERIFY(testwaits::holds([storeSearch] { return !storeSearch->isWaiting(); }));
    // One rebuild for the opening list and one for the three texts together make 2. A rebuild for
    // each text would make 4.
    QCOMPARE(shown.size(), 2);
    QTest::mouseClick(chooser.rows().first(), Qt::LeftButton);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().value<ChooseItemModel>().id, RecordId::of("4"));
    QCOMPARE(chosen.first().first().value<ChooseItemModel>().title, QStringLiteral("小区4 3-2-501室 89.5平 104万"));
    chooser.searchLine()->setText(QStringLiteral("无此小区"));
    // A search without a match is an answer too: rowsShown comes a third time, and the old row has
    // to go.
    QTRY_COMPARE(shown.size(), 3);
    QVERIFY(chooser.rows().isEmpty());

    AddTakeLookHouseFromHouseBookWidget rent;
    QSignalSpy rentShown(&rent, &AddTakeLookHouseFromHouseBookWidget::rowsShown);
    rent.setHouseType(2);
    QTRY_COMPARE(rentShown.size(), 1);
    // The rent text ends in a bare 101, where a sale text would add 万.
    QCOMPARE(chooserTexts(rent), QStringList{QStringLiteral("小区1 3-2-501室 89.5平 101")});

    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
}

// The viewing chooser's search finds a listing by a word inside its texts.
void TestCustomerChoosers::localSearchFindsWordsInsideTexts()
{
    using namespace HouseBookFixture;
    QVERIFY(openWithMixedListings());
    // Listing 8 joins the valid sale listings 4, 5 and 6, which is why an empty search shows 4
    // rows further down.
    QVariantMap listing = mixedOwnerListing(8);
    listing.insert("name", QStringLiteral("阳光花园"));
    listing.insert("contacts", json(QJsonArray{QJsonObject{{"name", "王小明"}, {"phone", "13900001111"}}}));
    listing.insert("tags", QStringLiteral("满五唯一,学区房"));
    listing.insert("traffic", QStringLiteral("近地铁,公交"));
    QVERIFY(insertListing(listing));
    // The words searched below are no numbers and so also look for 0 in these columns. Values
    // other than 0 keep the other listings from matching.
    QVERIFY(QSqlQuery(BaseSqlObject::database(CompanyDB)).exec("update house set builtuparea = 89.5, floors = 3, unitprice = 11000"));
    UserMessage_DataSqlTable().updateValue(
        QStringLiteral("init"),
        json(QJsonObject{{"companyid", 7}, {"userinfo", QJsonObject{{"ismanager", true}, {"storeid", 1}, {"phone", kMe}}}}));

    AddTakeLookHouseFromHouseBookWidget chooser;
    QSignalSpy shown(&chooser, &AddTakeLookHouseFromHouseBookWidget::rowsShown);
    chooser.setHouseType(1);
    QTRY_COMPARE(shown.size(), 1);
    // Each word lies inside a different field: 地铁 in the traffic text, 花园 in the name, 小明 in a
    // contact's name and 学区房 in the tags.
    for (const QString &word : {QStringLiteral("地铁"), QStringLiteral("花园"), QStringLiteral("小明"), QStringLiteral("学区房")}) {
        chooser.searchLine()->setText(word);
        QTRY_COMPARE(chooserTexts(chooser), QStringList{QStringLiteral("阳光花园 3-2-501室 89.5平 108万")});
        // Emptying the field first brings back all 4 rows. Without this step the single row
        // expected for the next word would already be on show, and QTRY_COMPARE would pass before
        // that word's search had answered.
        chooser.searchLine()->setText(QString());
        QTRY_COMPARE(chooserTexts(chooser).size(), 4);
    }
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
}

void TestCustomerChoosers::projectSearchDropsOlderAnswers()
{
    const QJsonObject older{{"total", 1}, {"data", QJsonArray{QJsonObject{{"id", 1}, {"name", "旧项目"}}}}};
    const QJsonObject newer{{"total", 2},
                            {"data", QJsonArray{QJsonObject{{"id", 7}, {"name", "江景华庭"}}, QJsonObject{{"id", 8}, {"name", "<b>湖</b>"}}}}};
    // The empty search answers late, the typed one at once.
    m_server->setHandler(QStringLiteral("mtore/newhouseposts"), [older, newer](const standin::Request &request) {
        // The delay of 500 ms makes the request sent first the one answered last, which is the
        // order in which an outdated answer could replace newer rows.
        return request.field(QStringLiteral("name")).isEmpty() ? Reply::envelope(200, older).withDelay(500)
                                                                : Reply::envelope(200, newer);
    });
    for (const QString &k : {QStringLiteral("小区4"), QStringLiteral("4"), QStringLiteral("小区"), QStringLiteral("无此小区")}) {
        SearchParamValue p; p.keyword = k;
        qDebug() << k << HouseMessage_DataSqlTable().getFirstHouses(5, true, 50, p, "id", true, {}).size()
                 << HouseMessage_DataSqlTable().getHouseList(5, 0, true, 1, 50, p, "id", true, {}).size();
    }
    AddTakeLookHouseFromHouseBookWidget chooser;
    QSignalSpy shown(&chooser, &AddTakeLookHouseFromHouseBookWidget::rowsShown);
    QSignalSpy chosen(&chooser, &AddTakeLookHouseFromHouseBookWidget::chooseHouse);
    // Type 3 sends the search with an empty name; the text set next starts the second search
    // without waiting for the first answer.
    chooser.setHouseType(3);
    chooser.searchLine()->setText(QStringLiteral("江"));
    // Returns at the first rowsShown, which the quick answer to the typed text brings while the
    // older one is still held back.
    QVERIFY(shown.wait(kTestWaitMs));
    // The older answer has come and been read: it was dropped, nothing is rebuilt.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(chooser.rows().size(), 2);
    // The tags come back as the server sent them: the row's text is neither stripped nor escaped.
    QCOMPARE(chooser.rows().at(1)->text(), QStringLiteral("<b>湖</b>"));
    // Both searches were in flight at once: the typed one is found by its text.
    const auto searches = m_server->requestsTo(QStringLiteral("mtore/newhouseposts"));
    QCOMPARE(std::count_if(searches.begin(), searches.end(),
                           [](const standin::Request &r) { return r.field(QStringLiteral("name")) == QStringLiteral("江"); }),
             1);
    QTest::mouseClick(chooser.rows().at(0), Qt::LeftButton);
    QCOMPARE(chosen.size(), 1);
    const auto model = chosen.first().first().value<ChooseItemModel>();
    // The server sent the id as the number 7, and it equals the RecordId made from the text "7".
    QCOMPARE(model.id, RecordId::of("7"));
    QCOMPARE(model.title, QStringLiteral("江景华庭"));
}

void TestCustomerChoosers::staffChooserShowsTheNewestSearch()
{
    const QJsonArray everyone{QJsonObject{{"id", 1}, {"name", "张三"}, {"storename", "三里庵店"}},
                              QJsonObject{{"id", 2}, {"name", "李四"}}};
    // Here 李四 has a store, which he lacks in the full list, so the button text checked below can
    // come only from this answer.
    const QJsonArray found{QJsonObject{{"id", 2}, {"name", "李四"}, {"storename", "政务区店"}}};
    m_server->setHandler(QStringLiteral("workcenter/clientsimplestaffInfo"), [everyone, found](const standin::Request &request) {
        // The key sent decides the answer: an empty one gets the full list after 400 ms, any other
        // gets the single match at once.
        return request.field(QStringLiteral("key")).isEmpty() ? Reply::envelope(200, everyone).withDelay(400)
                                                               : Reply::envelope(200, found);
    });
    // Building the chooser is enough to start the empty search; no separate call loads the list.
    CustomerFenPeiStaffChooseWidget chooser;
    QSignalSpy shown(&chooser, &CustomerFenPeiStaffChooseWidget::listShown);
    QSignalSpy chosen(&chooser, &CustomerFenPeiStaffChooseWidget::chooseStaff);
    chooser.searchLine()->setText(QStringLiteral("李"));
    QVERIFY(shown.wait(kTestWaitMs));
    // The slow answer to the empty search has come and been read too.
    QVERIFY(testwaits::settle(m_server.get()));
    // Both answers have been read, yet the list was built once: the late one was dropped without a
    // signal.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(chooser.rows().size(), 1);
    auto *button = qobject_cast<QPushButton *>(chooser.rows().first());
    QCOMPARE(button->text(), QStringLiteral("李四-政务区店"));
    const auto requests = m_server->requestsTo(QStringLiteral("workcenter/clientsimplestaffInfo"));
    // The empty and the typed search were in flight at once: found by the key sent.
    QCOMPARE(std::count_if(requests.begin(), requests.end(),
                           [](const standin::Request &r) { return r.field(QStringLiteral("key")) == QStringLiteral("李"); }),
             1);
    button->click();
    QCOMPARE(chosen.first().first().toMap().value(QStringLiteral("id")).toInt(), 2);
}

void TestCustomerChoosers::staffChosenByArrowKeys()
{
    const QJsonArray everyone{QJsonObject{{"id", 1}, {"name", "张三"}}, QJsonObject{{"id", 2}, {"name", "李四"}},
                              QJsonObject{{"id", 3}, {"name", "王五"}}};
    m_server->script(QStringLiteral("workcenter/clientsimplestaffInfo"), Reply::envelope(200, everyone));
    CustomerFenPeiStaffChooseWidget chooser;
    QSignalSpy chosen(&chooser, &CustomerFenPeiStaffChooseWidget::chooseStaff);
    // The keys move over existing rows, so the answer has to be shown before the first key is
    // sent.
    QTRY_COMPARE(chooser.rows().size(), 3);
    // No row is marked at first, so three Downs go to 张三, 李四 and 王五. Up goes back to 李四, and
    // Return chooses him, which gives id 2.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return})
        QTest::keyClick(chooser.searchLine(), key);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toMap().value(QStringLiteral("id")).toInt(), 2);
}

// A list of the detail whose server fails says so on the page and keeps the
// rows it showed.
void TestCustomerChoosers::listsThatCannotLoadSaySo()
{
    m_server->script(QStringLiteral("app/clientchagerposts"),
                     Reply::envelope(200, QJsonArray{QJsonObject{{"time", "2024-06-01"}, {"content", "分配给张三"}}}));
    CustomerBookLiuZhuanHistoryWidget history;
    QSignalSpy shown(&history, &CustomerBookLiuZhuanHistoryWidget::listShown);
    history.setCustomerId(idOf(31));
    QVERIFY(shown.wait(kTestWaitMs));
    QCOMPARE(history.rows().size(), 1);
    // Scripting the path again replaces its earlier reply, so the next request gets the failure.
    m_server->script(QStringLiteral("app/clientchagerposts"), Reply::envelope(500, QJsonValue(), QString()));
    // Setting the same id again sends a new request. If it were ignored as unchanged, the failure
    // could not appear.
    history.setCustomerId(idOf(31));
    QTRY_VERIFY(history.findChild<QWidget *>(QStringLiteral("requestFailureNotice")));
    // The row of the first answer is still there, so the old rows must not be cleared before a new
    // list has been read.
    QCOMPARE(history.rows().size(), 1);
}

void TestCustomerChoosers::transferHistoryLines()
{
    // The second entry has no time and keeps its colon with nothing before it. The third is the
    // bare number 5, not an object, and gets no line, so 3 entries make 2 rows.
    m_server->script(QStringLiteral("app/clientchagerposts"),
                     Reply::envelope(200, QJsonArray{QJsonObject{{"time", "2024-06-01"}, {"content", "分配给张三"}},
                                                     QJsonObject{{"content", "<b>转为公客</b>"}}, 5}));
    CustomerBookLiuZhuanHistoryWidget history;
    QSignalSpy shown(&history, &CustomerBookLiuZhuanHistoryWidget::listShown);
    history.setCustomerId(idOf(31));
    QVERIFY(shown.wait(kTestWaitMs));
    QCOMPARE(history.rows().size(), 2);
    QCOMPARE(qobject_cast<QLabel *>(history.rows().at(0))->text(), QStringLiteral("2024-06-01：分配给张三"));
    QCOMPARE(qobject_cast<QLabel *>(history.rows().at(1))->text(), QStringLiteral("：<b>转为公客</b>"));
    // A QLabel left at its default format would take <b> for markup and render it; as plain text
    // the tag itself is shown.
    QCOMPARE(qobject_cast<QLabel *>(history.rows().at(1))->textFormat(), Qt::PlainText);
    // The same customer again: rebuilt, not doubled.
    history.setCustomerId(idOf(31));
    QVERIFY(shown.wait(kTestWaitMs));
    QCOMPARE(history.rows().size(), 2);
    // The request names the customer and no page or limit, so there is no second request that
    // could fetch a remainder.
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/clientchagerposts")).last().body, QByteArray("id=31"));

    // The server sends a long history whole: every entry shows, the last too.
    QJsonArray longHistory;
    // The counter makes each time different. It runs from 0 to 1199, so a list cut short would
    // fail on the last row's text as well as on the count.
    for (int i = 0; i < 1200; ++i)
        longHistory.append(QJsonObject{{"time", QStringLiteral("2024-06-01 %1").arg(i)}, {"content", "跟进"}});
    m_server->script(QStringLiteral("app/clientchagerposts"), Reply::envelope(200, longHistory));
    history.setCustomerId(idOf(31));
    QVERIFY(shown.wait(kTestWaitMs));
    QCOMPARE(history.rows().size(), 1200);
    QCOMPARE(qobject_cast<QLabel *>(history.rows().last())->text(), QStringLiteral("2024-06-01 1199：跟进"));
    QVERIFY(!history.findChild<QWidget *>(QStringLiteral("requestFailureNotice")));
}

void TestCustomerChoosers::dayWorkChooserCountsCustomers()
{
    // The markup in the first name is there for the title check below; the second customer has no
    // storeid.
    const QJsonArray customers{
        QJsonObject{{"id", 101}, {"name", "陈<i>思</i>远"}, {"phone", "139****5678"}, {"demand", "两室"}, {"storeid", 1}},
        QJsonObject{{"id", 102}, {"name", "林晓"}, {"phone", "137****0001"}, {"demand", "三室"}}};
    m_server->script(QStringLiteral("app/clientposts"),
                     Reply::envelope(200, QJsonObject{{"total", 2}, {"data", customers}}));
    // The script answers alike for whichever customer is asked about: one viewing with two houses.
    m_server->script(QStringLiteral("app/clientdaikanposts"),
                     Reply::envelope(200, QJsonArray{QJsonObject{{"matchhouse", QJsonArray{QJsonObject{{"id", 12}, {"name", "翠湖苑"}},
                                                                                          QJsonObject{{"id", 15}, {"name", "香樟园"}}}}}}));
    DayWorkCustomerTakeLookChooseStackWidget chooser;
    // The first list presets page 1, the buying customers. Both lists are empty here, so no
    // customer starts out ticked.
    chooser.setChooseData({}, {});
    DayWorkCustomerTakeLookChooseWidget *buy = chooser.page(1);
    QVERIFY(buy);
    QTRY_COMPARE(buy->rows().size(), 2);
    QCOMPARE(m_server->requestsTo(QStringLiteral("app/clientposts")).first().body, QByteArray("type=3&gongsitype=1"));
    DayWorkCustomerTakeLookChooseItemView *row = buy->rows().first();
    // The server's <i> stands in the title as &lt;i&gt;, so a label that renders rich text shows
    // the tag instead of slanting the name.
    QVERIFY(row->findChild<QLabel *>(QStringLiteral("label_title"))->text().contains(QStringLiteral("&lt;i&gt;")));
    // Ticking the customer starts the load of the houses, so this spy has to exist before the
    // click.
    QSignalSpy housesShown(row, &DayWorkCustomerTakeLookChooseItemView::housesShown);
    row->checkBox->click();
    // The button counts the customer at the click itself, before the houses have arrived.
    QCOMPARE(chooser.okButton()->text(), QStringLiteral("确定(购房客户1组 租房客户0组)"));
    QVERIFY(housesShown.wait(kTestWaitMs));
    QCOMPARE(row->houseBoxes().size(), 2);
    // The house boxes start unticked. This click on the second one makes 香樟园 the only house
    // chosen, which the last check of the test relies on.
    row->houseBoxes().at(1)->click();
    QCOMPARE(buy->chooseList().size(), 1);
    QVERIFY(buy->chooseList().first().value(QStringLiteral("match_house")).toString().contains(QStringLiteral("香樟园")));
    // post_title holds the customer as compact JSON, so there is no space after the colon, and the
    // store id stays a number without quotes.
    QVERIFY(buy->chooseList().first().value(QStringLiteral("post_title")).toString().contains(QStringLiteral("\"storeid\":1")));
    QSignalSpy closed(&chooser, &DayWorkCustomerTakeLookChooseStackWidget::closeWidget);
    QSignalSpy submitted(&chooser, &DayWorkCustomerTakeLookChooseStackWidget::submitChooseList);
    chooser.okButton()->click();
    QCOMPARE(closed.size(), 1);
    QCOMPARE(submitted.size(), 1);
    // The signal's first argument is the list of buying customers, with the one ticked above.
    QCOMPARE(submitted.first().at(0).value<QList<QVariantMap>>().size(), 1);
    // Unchecking drops the customer; checking again brings its houses back.
    row->checkBox->click();
    QCOMPARE(chooser.okButton()->text(), QStringLiteral("确定(购房客户0组 租房客户0组)"));
    row->checkBox->click();
    QCOMPARE(row->chosenHouses().size(), 1);
}

// Ids come either as JSON numbers or as texts, and the same checks run for both forms.
void TestCustomerChoosers::dayWorkChooserTakesIdsPastAnInt_data()
{
    QTest::addColumn<bool>("asText");
    QTest::newRow("numbers") << false;
    QTest::newRow("texts") << true;
}

// Customers and stores past an int: the preset ticks its own customer only,
// another ticked is chosen beside it and asked for by its id, and each keeps
// its store whole.
void TestCustomerChoosers::dayWorkChooserTakesIdsPastAnInt()
{
    QFETCH(bool, asText);
    // 3000000000 is above the int limit of 2147483647, and 4294967296 is 2^32, which becomes 0
    // when cut to 32 bits. Both lie well below 2^53, so the double form holds them exactly.
    const auto big = [asText](qint64 id) { return asText ? QJsonValue(QString::number(id)) : QJsonValue(double(id)); };
    const QJsonArray customers{QJsonObject{{"id", big(3000000000LL)}, {"name", "陈思远"}, {"storeid", big(3000000001LL)}},
                               QJsonObject{{"id", big(4294967296LL)}, {"name", "林晓"}, {"storeid", big(3000000001LL)}}};
    m_server->script(QStringLiteral("app/clientposts"), Reply::envelope(200, QJsonObject{{"total", 2}, {"data", customers}}));
    m_server->script(QStringLiteral("app/clientdaikanposts"), Reply::envelope(200, QJsonArray{}));
    DayWorkCustomerTakeLookChooseStackWidget chooser;
    // The preset id takes the same form as the ids in the reply: a string for texts, a double for
    // numbers.
    chooser.setChooseData({QVariantMap{{"id", asText ? QVariant("3000000000") : QVariant(3000000000.0)}, {"match_house", "[]"}}},
                          {});
    DayWorkCustomerTakeLookChooseWidget *buy = chooser.page(1);
    QTRY_COMPARE(buy->rows().size(), 2);
    QVERIFY(buy->rows().at(0)->checkBox->isChecked());
    // QString and QJsonValue both give 0 from toInt for a value out of range. Ids read that way
    // would all be equal, and the preset would tick this row too.
    QVERIFY(!buy->rows().at(1)->checkBox->isChecked());
    buy->rows().at(1)->checkBox->click();
    QCOMPARE(buy->chooseList().size(), 2);
    // RecordId::of takes a number or a text, so one comparison serves both data rows.
    QCOMPARE(RecordId::of(buy->chooseList().at(1).value(QStringLiteral("id"))), RecordId::of("4294967296"));
    // The store id is expected without quotes and with all its digits in both data rows, so a
    // store sent as text is written as a number here. On failure the whole text is printed.
    QVERIFY2(buy->chooseList().at(1).value(QStringLiteral("post_title")).toString().contains(QStringLiteral("\"storeid\":3000000001")),
             qPrintable(buy->chooseList().at(1).value(QStringLiteral("post_title")).toString()));
    // Each ticked customer's viewings are asked for by his own id.
    const auto asked = [this] {
        QList<QByteArray> bodies;
        for (const auto &request : m_server->requestsTo(QStringLiteral("app/clientdaikanposts")))
            bodies << request.body;
        // The two requests may arrive in either order; sorting makes the comparison independent of
        // it.
        std::sort(bodies.begin(), bodies.end());
        return bodies;
    };
    // Polled, because the request for the customer ticked last may still be on its way after the
    // click.
    QTRY_COMPARE(asked(), (QList<QByteArray>{"id=3000000000&type=0", "id=4294967296&type=0"}));
    // Unticking the preset customer takes out that entry alone, and the one ticked by hand is
    // left.
    buy->rows().at(0)->checkBox->click();
    QCOMPARE(buy->chooseList().size(), 1);
    QCOMPARE(RecordId::of(buy->chooseList().first().value(QStringLiteral("id"))), RecordId::of("4294967296"));

    // A customer without an id is a broken answer: told, and the rows stay.
    m_server->script(QStringLiteral("app/clientposts"),
                     Reply::envelope(200, QJsonObject{{"total", 1}, {"data", QJsonArray{QJsonObject{{"id", 12.5}, {"name", "无号"}}}}}));
    // Typing starts a new search, which gets the reply scripted just above. Its id of 12.5 is no
    // whole number, so it names no customer.
    buy->searchLine()->setText(QStringLiteral("无"));
    QTRY_VERIFY(buy->findChild<QWidget *>(QStringLiteral("requestFailureNotice")));
    QCOMPARE(buy->rows().size(), 2);
}

// Down and Up in a chooser's search field mark a row, Return takes it as a
// press on it does.
void TestCustomerChoosers::choosersTakeArrowKeys()
{
    // Sends the keys to the search field one after another without waiting, so the rows have to be
    // there before it is called.
    const auto keys = [](QLineEdit *line, const QList<Qt::Key> &pressed) {
        for (Qt::Key key : pressed)
            QTest::keyClick(line, key);
    };
    m_server->script(QStringLiteral("mtore/newhouseposts"),
                     Reply::envelope(200, QJsonObject{{"total", 2},
                                                      {"data", QJsonArray{QJsonObject{{"id", 7}, {"name", "江景华庭"}},
                                                                          QJsonObject{{"id", 8}, {"name", "湖畔"}}}}}));
    AddTakeLookHouseFromHouseBookWidget houses;
    QSignalSpy shown(&houses, &AddTakeLookHouseFromHouseBookWidget::rowsShown);
    QSignalSpy chosen(&houses, &AddTakeLookHouseFromHouseBookWidget::chooseHouse);
    houses.setHouseType(3);
    QTRY_COMPARE(houses.rows().size(), 2);
    // Two Downs reach the second and last row. The third stays there instead of wrapping round to
    // the first, so Return chooses id 8, not 7.
    keys(houses.searchLine(), {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().value<ChooseItemModel>().id, RecordId::of("8"));
    // The mark survives Return, so a single Up moves from the row of 8 to that of 7.
    keys(houses.searchLine(), {Qt::Key_Up, Qt::Key_Return});
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen.last().first().value<ChooseItemModel>().id, RecordId::of("7"));

    m_server->script(QStringLiteral("app/clientposts"),
                     Reply::envelope(200, QJsonObject{{"total", 2},
                                                      {"data", QJsonArray{QJsonObject{{"id", 101}, {"name", "陈思远"}},
                                                                          QJsonObject{{"id", 102}, {"name", "林晓"}}}}}));
    m_server->script(QStringLiteral("app/clientdaikanposts"), Reply::envelope(200, QJsonArray{}));
    DayWorkCustomerTakeLookChooseStackWidget chooser;
    chooser.setChooseData({}, {});
    DayWorkCustomerTakeLookChooseWidget *buy = chooser.page(1);
    QTRY_COMPARE(buy->rows().size(), 2);
    // Two Downs mark the second customer, and Return ticks the box as a click does, which puts 102
    // into the list.
    keys(buy->searchLine(), {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    QCOMPARE(buy->chooseList().size(), 1);
    QCOMPARE(buy->chooseList().first().value(QStringLiteral("id")).toInt(), 102);
    QVERIFY(buy->rows().at(1)->checkBox->isChecked());
    // Return again on the same row unticks it.
    keys(buy->searchLine(), {Qt::Key_Return});
    QVERIFY(buy->chooseList().isEmpty());
    QVERIFY(!buy->rows().at(1)->checkBox->isChecked());
}

// Widgets cannot exist without an application object, which QTEST_MAIN creates before it runs the
// slots.
QTEST_MAIN(TestCustomerChoosers)
#include "tst_customerchoosers.moc"
