/*
 * Drives the house matching page against a temporary listing store and a local HTTP server, and
 * reads back its rows, its confirm button and its signals. init() builds the app root, the server
 * and the listings anew for each test, and cleanup() takes them down again. Searches of kind 1 are
 * answered from the store, and their rows are compared with a direct read of it; kind 3 goes to
 * the server's nhouse/posts. Answers come later than the typing, so the tests wait on shownKey(),
 * isLoading() or rowsShown before they read rows.
 */
#include "TestSupport.h"
#include "../widgets/ScriptedAlerts.h"
#include "../housebook/HouseBookFixture.h"

#include "customer/AddMatchHouseWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "customer/MatchHouseItemView.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/SearchParamValue.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

using standin::Reply;
using standin::Request;
using standin::StandinServer;
using Item = AddMatchHouseWidget::ChooseItem;

// The house matcher: row texts, the chosen list across searches, confirming,
// and typing that never waits for the store or for older answers.
class TestMatchHouses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listingText_data();
    void listingText();
    void chosenListSurvivesSearches();
    void typingNeverWaitsForTheStore();
    void supersededAnswersDropped();
    void projectSearchDropsOlderReplies();
    void wordsInsideTexts_data();
    void wordsInsideTexts();

private:
    QStringList rowTexts(AddMatchHouseWidget &page) const;

    // Made in init() and released in cleanup(), so that requests logged in one test are not
    // counted in the next.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<StandinServer> m_server;
};

void TestMatchHouses::initTestCase()
{
    // Without a proxy the requests go straight to the server on this machine, whatever proxy the
    // machine is set up with.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestMatchHouses::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    m_server = std::make_unique<StandinServer>();
    QVERIFY(m_server->start());
    // The API paths are built from the address of the running server, so start() has to come
    // first.
    initApiPaths(m_server->rootUrl());
    QVERIFY(HouseBookFixture::openWithMixedListings());
    // The signed-in user is a manager of company 7 in store 1, stored under the same key the
    // program reads its user from.
    UserMessage_DataSqlTable user;
    user.updateValue(QStringLiteral("init"), HouseBookFixture::json(QJsonObject{
                                                 {"companyid", 7},
                                                 {"userinfo", QJsonObject{{"ismanager", true}, {"storeid", 1},
                                                                          {"phone", HouseBookFixture::kMe}}}}));
}

void TestMatchHouses::cleanup()
{
    // Server first, then the two databases, and the app root last: the databases are closed while
    // the root is still there.
    m_server.reset();
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_ui.reset();
    m_root.reset();
}

// The rows the store itself gives for key, read on the GUI thread.
static QStringList storeTexts(const QString &key)
{
    // Formats the store's own answer with listingText(), which gives one text a listing, and sorts
    // the texts so that they compare with rowTexts() whatever order the rows have.
    HouseMessage_DataSqlTable store;
    SearchParamValue param;
    param.keyword = key;
    QStringList texts;
    for (const auto &house : store.getHouseList(5, 0, true, 1, 100, param, QStringLiteral("id"), true, QStringList())) {
        // A listing with neither building nor room is left out of the expected rows; one of the
        // two is enough to keep it.
        if (!house.buildingNo.isEmpty() || !house.roomNo.isEmpty())
            texts << AddMatchHouseWidget::listingText(house, 1);
    }
    texts.sort();
    return texts;
}

void TestMatchHouses::wordsInsideTexts_data()
{
    QTest::addColumn<QString>("key");
    // The whole list is compared, so a second listing found by the word fails the row just as a
    // missing one does.
    QTest::addColumn<QList<int>>("ids");
    // Listing 8 holds each word inside a text, never at its start.
    for (const char *word : {"花园", "地铁", "学区房", "小明", "0000111", "天然"})
        QTest::newRow(word) << QString::fromUtf8(word) << QList<int>{8};
    QTest::newRow("in no listing") << QStringLiteral("无此词语") << QList<int>{};
}

void TestMatchHouses::wordsInsideTexts()
{
    QFETCH(QString, key);
    // Name, contacts, tags, traffic and peitao each get at least one of the words in their middle.
    // For example 0000111 lies inside the phone number 13900001111, and 天然 follows the slash in
    // peitao.
    QVariantMap listing = HouseBookFixture::mixedOwnerListing(8);
    listing.insert("name", QStringLiteral("阳光花园"));
    listing.insert("contacts", HouseBookFixture::json(QJsonArray{QJsonObject{{"name", "王小明"}, {"phone", "13900001111"}}}));
    listing.insert("tags", QStringLiteral("满五唯一,学区房"));
    listing.insert("traffic", QStringLiteral("近地铁,公交"));
    listing.insert("peitao", QStringLiteral("电,煤气/天然气"));
    QVERIFY(HouseBookFixture::insertListing(listing));
    // A word that is no number also looks for floors and areas of 0.
    QVERIFY(QSqlQuery(BaseSqlObject::database(CompanyDB)).exec("update house set builtuparea = 89.5, floors = 3, unitprice = 11000"));
    // queryListings() is called without a page, so the result is there when the call returns and
    // nothing has to be waited for.
    QList<int> found;
    for (const auto &house : AddMatchHouseWidget::queryListings(1, key))
        found << int(house.id.value());
    QTEST(found, "ids");
}

// Relies on each row widget being a MatchHouseItemView, since the cast is not checked. Sorted like
// storeTexts(), with which the result is compared.
QStringList TestMatchHouses::rowTexts(AddMatchHouseWidget &page) const
{
    QStringList texts;
    for (QWidget *row : page.rowWidgets())
        texts << static_cast<MatchHouseItemView *>(row)->text();
    texts.sort();
    return texts;
}

void TestMatchHouses::listingText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("room");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    const QString estate = QStringLiteral("翠湖苑");
    QTest::newRow("sale") << estate << "2" << "301" << 1 << "翠湖苑3-2-301 89.5平 120万";
    // A unit of -1 means no unit: building 3 and room 301 are joined as 3#301. An empty unit keeps
    // its place between the dashes and gives 3--301.
    QTest::newRow("unit -1") << estate << "-1" << "301" << 1 << "翠湖苑3#301 89.5平 120万";
    QTest::newRow("no unit") << estate << "" << "301" << 1 << "翠湖苑3--301 89.5平 120万";
    QTest::newRow("no room") << estate << "2" << "" << 1 << "翠湖苑3-2- 89.5平 120万";
    QTest::newRow("rent") << estate << "2" << "301" << 2 << "翠湖苑3-2-301 89.5平 120元/月";
    // The name 100% followed by building 3 reads %3, and the room holds %6. Both look like
    // placeholders of QString::arg, so a text put together with chained arg() calls would replace
    // them.
    QTest::newRow("percent sign in the name") << "100%" << "-1" << "5%6" << 2 << "100%3#5%6 89.5平 120元/月";
}

void TestMatchHouses::listingText()
{
    QFETCH(QString, name);
    QFETCH(QString, unit);
    QFETCH(QString, room);
    QFETCH(int, kind);
    HouseMessage_DataSqlTable::HouseMessageData house;
    house.name = name;
    house.buildingNo = QStringLiteral("3");
    house.unitNo = unit;
    house.roomNo = room;
    house.builtuparea = 89.5;
    // The same price reads 120万 for kind 1; for kind 2 its unit is taken from zuunit and gives
    // 120元/月.
    house.price = 120;
    house.zuunit = QStringLiteral("元/月");
    QTEST(AddMatchHouseWidget::listingText(house, kind), "text");
}

void TestMatchHouses::chosenListSurvivesSearches()
{
    ScriptedAlerts alerts;
    AddMatchHouseWidget page;
    QSignalSpy shown(&page, &AddMatchHouseWidget::rowsShown);
    // 4 is among the rows of the first search and 99 is in no row. Both count as chosen, so the
    // button says 2 before an answer has come.
    page.setChosenHouses({Item{RecordId::of("4"), QString(), 0, 0}, Item{RecordId::of("99"), QString(), 0, 0}}, 1);
    QCOMPARE(page.confirmButton()->text(), QStringLiteral("确定(2个)"));
    QTRY_COMPARE(shown.count(), 1);
    // Sale listings with status 1: 4, 5, 6 (1 is for rent, 2 and 3 are off the market).
    QCOMPARE(rowTexts(page).size(), 3);
    MatchHouseItemView *four = nullptr, *five = nullptr;
    for (QWidget *row : page.rowWidgets()) {
        auto *view = static_cast<MatchHouseItemView *>(row);
        if (view->text().startsWith(QStringLiteral("小区4")))
            four = view;
        if (view->text().startsWith(QStringLiteral("小区5")))
            five = view;
    }
    QVERIFY(four && five);
    QVERIFY(four->isChecked());
    QVERIFY(!five->isChecked());
    five->checkBox()->setChecked(true);
    QCOMPARE(page.confirmButton()->text(), QStringLiteral("确定(3个)"));
    // Unticking takes 4 out of the chosen list, which leaves 99 and 5 in the order they were
    // chosen.
    four->checkBox()->setChecked(false);
    // The new search replaces the rows: 5 is still chosen but no longer shown when the page is
    // confirmed.
    page.searchLine()->setText(QStringLiteral("小区6"));
    QTRY_COMPARE(page.shownKey(), QStringLiteral("小区6"));
    QCOMPARE(rowTexts(page), storeTexts(QStringLiteral("小区6")));
    QSignalSpy matched(&page, &AddMatchHouseWidget::matchHouse);
    page.deal_sureButtonClick();
    QCOMPARE(matched.count(), 1);
    const auto items = matched.first().first().value<QList<Item>>();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).id, RecordId::of("99"));   // handed in, not among the rows: kept as it came
    QCOMPARE(items.at(1).id, RecordId::of("5"));
    // The title is the listing text of the ticked row: 小区5 is followed directly by building 3,
    // unit 2 and room 501.
    QCOMPARE(items.at(1).title, QStringLiteral("小区53-2-501 0平 105万"));

    AddMatchHouseWidget empty;
    empty.setChosenHouses({}, 7);
    QCOMPARE(empty.confirmButton()->text(), QStringLiteral("确定(0个)"));
    empty.show();
    QVERIFY(QTest::qWaitForWindowExposed(&empty));
    // The focus is put on the button first, so that its return to the search line at the end shows
    // that the refusal moved it.
    empty.confirmButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(empty.confirmButton(), Qt::Key_Space);
    AlertWidget *box = alerts.waitForBox(0);
    QVERIFY(box);
    QCOMPARE(box->findChild<QLabel *>(QStringLiteral("contentLabel"))->text(), QStringLiteral("请至少选择一项！"));
    box->closeWidget();
    // Refused back in the search, where Down and Return pick a row.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(empty.searchLine()));
}

void TestMatchHouses::typingNeverWaitsForTheStore()
{
    AddMatchHouseWidget page;
    QSignalSpy shown(&page, &AddMatchHouseWidget::rowsShown);
    // The text handler hands the query to a worker and returns: right after
    // typing, the answer is still out and nothing has been shown.
    page.setChosenHouses({}, 1);
    for (const QString &key : {QStringLiteral("小"), QStringLiteral("小区"), QStringLiteral("小区5")})
        page.searchLine()->setText(key);
    // No event has been processed since the first setText(), so rows shown by now could only come
    // from a handler that did the query itself.
    QVERIFY(page.isLoading());
    QCOMPARE(shown.count(), 0);
    QTRY_VERIFY(!page.isLoading());
    QCOMPARE(page.shownKey(), QStringLiteral("小区5"));
    QCOMPARE(rowTexts(page), storeTexts(QStringLiteral("小区5")));
}

void TestMatchHouses::supersededAnswersDropped()
{
    AddMatchHouseWidget page;
    QSignalSpy shown(&page, &AddMatchHouseWidget::rowsShown);
    page.setChosenHouses({}, 1);
    // The texts alternate between 小区6 and 小区4, so each one differs from the text before it and
    // counts as a change.
    for (int i = 0; i < 20; ++i)
        page.searchLine()->setText(i % 2 ? QStringLiteral("小区4") : QStringLiteral("小区6"));
    page.searchLine()->setText(QStringLiteral("小区5"));
    QTRY_VERIFY(!page.isLoading());
    // No read is left that could still show an older text's rows.
    QVERIFY(testwaits::holds([&page] { return !page.isLoading(); }));
    // Only the newest text's answer was shown.
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().toString(), QStringLiteral("小区5"));
    QCOMPARE(rowTexts(page), storeTexts(QStringLiteral("小区5")));
}

void TestMatchHouses::projectSearchDropsOlderReplies()
{
    // The id is the length of the name plus 1, so that the empty first search gets the valid id 1,
    // and ab gets 3.
    m_server->setHandler(QStringLiteral("nhouse/posts"), [](const Request &r) {
        const QString name = r.field(QStringLiteral("name"));
        Reply reply = Reply::envelope(200, QJsonObject{{"total", 1},
                                                       {"data", QJsonArray{QJsonObject{{"id", name.size() + 1},
                                                                                      {"name", name + QStringLiteral("项目")},
                                                                                      {"telbefore", "x"},
                                                                                      {"telafter", "4"}}}}});
        // Holding back the answer for a by 600 ms lets the one for ab overtake it.
        if (name == QLatin1String("a"))
            reply.withDelay(600);
        return reply;
    });
    AddMatchHouseWidget page;
    page.setChosenHouses({}, 3);
    QTRY_COMPARE(page.shownKey(), QString());
    page.searchLine()->setText(QStringLiteral("a"));
    page.searchLine()->setText(QStringLiteral("ab"));
    QTRY_COMPARE(page.shownKey(), QStringLiteral("ab"));
    // The late answer for "a" has come and been read: it was dropped.
    QVERIFY(testwaits::settle(m_server.get()));
    QCOMPARE(page.shownKey(), QStringLiteral("ab"));
    QCOMPARE(rowTexts(page), QStringList{QStringLiteral("ab项目（前x后4）")});
    static_cast<MatchHouseItemView *>(page.rowWidgets().first())->checkBox()->setChecked(true);
    // The x in telbefore is no number and is handed on as 0, though the row's text still shows it;
    // the text 4 becomes the number 4.
    QCOMPARE(page.chosenItems().first().telbefore, 0);
    QCOMPARE(page.chosenItems().first().telafter, 4);
    // The requests may reach the server in any order; the newest key was asked.
    QStringList names;
    for (const Request &request : m_server->requestsTo(QStringLiteral("nhouse/posts")))
        names << request.field(QStringLiteral("name"));
    QVERIFY2(names.contains(QStringLiteral("ab")), qPrintable(names.join(QLatin1Char('|'))));
}

QTEST_MAIN(TestMatchHouses)
#include "tst_matchhouses.moc"
