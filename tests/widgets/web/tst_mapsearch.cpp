/*
 * Tests the map search from its data functions up to the page in a web view, against a made-up
 * company of 100000 listings. initTestCase writes the company's database, the district dictionary
 * and the user's settings, then starts a local server and points the API paths at it. The tests
 * then read those databases through MapSearchHouseWidget's static functions, through the worker
 * thread and finally through the page's own scripts. The user key, company id, API paths and open
 * databases are global and shared by all tests, which leave the data as they found it.
 */
#include "core/RecordId.h"
#include "TestSupport.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/web/Bridge.h"
#include "widgets/web/MapDataDeal_Thread.h"
#include "widgets/web/MapSearchHouseWidget.h"
#include "widgets/web/MyWeb.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTimer>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

#include <memory>

using House = HouseMessage_DataSqlTable::HouseMessageData;

class TestMapSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void mapItems_data();
    void mapItems();
    void searchAnswers_data();
    void searchAnswers();
    void workerKeepsWindowResponsive();
    void residenceAnswers_data();
    void residenceAnswers();
    void mapPageEndToEnd();

private:
    // Members are destroyed in reverse order, so the server goes before the company installed in
    // it, and the root goes last.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<standin::DemoCompany> m_company;
    standin::StandinServer m_server;
};

namespace {
// Large enough for building the map data to take a while, and also the total that the areas'
// counts must add up to.
const int kListings = 100000;

// QJsonDocument takes an array or an object, so the kind has to be told apart. A value that is
// neither becomes an empty object and gives {}.
QString compact(const QJsonValue &value)
{
    return value.isArray() ? QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact))
                           : QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// Runs the script in the page's main frame and returns its value. An undefined result is an
// invalid QVariant, which toInt reads as 0 and toBool as false.
QVariant eval(MyWeb *view, const QString &script)
{
    return view->page()->mainFrame()->evaluateJavaScript(script);
}
} // namespace

void TestMapSearch::initTestCase()
{
    // Made before any database is opened and dropped after all are closed.
    m_root = std::make_unique<TempAppRoot>();
    standin::DemoOptions options;
    options.listings = kListings;
    QString error;
    m_company = standin::DemoCompany::create(":memory:", options, &error);
    QVERIFY2(m_company, qPrintable(error));

    const standin::DemoAccount account = m_company->demoAccount();
    // These globals are set before the databases are addressed and created below.
    userKey = account.phone;
    companyIdText = QString::number(m_company->companyId());
    // The company is built in memory, so its data has to be written to the address that
    // createDB(CompanyDB) then opens.
    QVERIFY2(m_company->writeCompanyFile(BaseSqlObject().getDBAddress(CompanyDB), &error), qPrintable(error));
    QVERIFY(BaseSqlObject().createDB(UserDB));
    QVERIFY(BaseSqlObject().createDB(CompanyDB));

    // The district dictionary as the city's settings give it, from the
    // districts and areas the listings name.
    QMap<QString, QSet<QString>> districts;
    const QList<int> ids = m_company->listingIds();
    // Looks at roughly 400 listings spread over the whole: 100000 / 400 gives a step of 250. With
    // fewer than 400 listings the division gives 0, and qMax keeps the step at 1 so that the loop
    // still ends.
    for (int i = 0; i < ids.size(); i += qMax(1, ids.size() / 400)) {
        const QVariantMap listing = m_company->listing(ids.at(i));
        // The set keeps each area once per district, and the map creates a district's set when it
        // is first named.
        districts[listing.value("district").toString()].insert(listing.value("area").toString());
    }
    QJsonArray areaList;
    int districtId = 0;
    for (auto it = districts.cbegin(); it != districts.cend(); ++it) {
        ++districtId;
        QJsonArray streets;
        int streetId = 0;
        for (const QString &street : it.value()) {
            ++streetId;
            // Street 2 of district 3 gets the id 302, which stays unique while a district has
            // fewer than 100 streets. A QSet has no fixed order, so a street's id and position can
            // differ between runs and no test may rely on them.
            streets.append(QJsonObject{{"id", districtId * 100 + streetId}, {"name", street},
                                       {"lng", QString::number(121.3 + districtId * 0.05 + streetId * 0.008)},
                                       {"lat", QString::number(31.1 + (streetId % 5) * 0.01 + districtId * 0.02)},
                                       {"positionborder", ""}});
        }
        // Remainder and whole part of the division by 3 spread the districts over a grid: district
        // 4 has 4 % 3 = 1 and 4 / 3 = 1, so it lies at 121.38, 31.16.
        areaList.append(QJsonObject{{"id", districtId}, {"name", it.key()},
                                    {"lng", QString::number(121.3 + (districtId % 3) * 0.08)},
                                    {"lat", QString::number(31.1 + (districtId / 3) * 0.06)},
                                    {"positionborder", ""}, {"area", streets}});
    }
    QVERIFY(BaseMessage_SqlTable().updateValue("area", compact(areaList)));
    const QJsonObject info{{"ismanager", true}, {"storeid", 1}, {"phone", account.phone}};
    UserMessage_DataSqlTable user;
    user.updateValue("init", compact(QJsonObject{{"companyid", m_company->companyId()}, {"userinfo", info},
                                                 {"citylng", "121.45"}, {"citylat", "31.2"}}));

    // rootUrl is asked of the running server, so the start comes first. The API paths are set
    // last, when the company already answers there.
    QVERIFY(m_server.start());
    m_company->install(m_server);
    initApiPaths(m_server.rootUrl());
}

// Undoes the set-up from the outside in: the server stops before the databases are closed, and the
// databases are closed before their root goes.
void TestMapSearch::cleanupTestCase()
{
    m_server.stop();
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    m_root.reset();
}

void TestMapSearch::mapItems_data()
{
    // A row gives only the fields it is about; the test fills the rest with 0 or empty text. In
    // the same way expected names only the keys to compare.
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QVariantMap>("expected");
    // Room, hall and huxingwei make up the text 3室2厅1卫. Note the change of names: the listing's
    // price goes out as total, and its unitprice as price. The floor text comes from the fixed 5
    // and 18 in the test body.
    QTest::newRow("sale listing") << QVariantMap{{"room", 3}, {"hall", 2}, {"huxingwei", 1}, {"istop", 1},
                                                  {"builtuparea", 89.5}, {"price", 320.0}, {"unitprice", 35754}}
                                  << QVariantMap{{"houseType", "3室2厅1卫"}, {"isTop", true}, {"acreage", "89.5"},
                                                 {"total", "320"}, {"price", "35754"}, {"type", "sale"},
                                                 {"floorNum", "5/18层"}, {"isLock", false}};
    QTest::newRow("no rooms: house-type text")
        << QVariantMap{{"hutype", "别墅"}} << QVariantMap{{"houseType", "别墅"}};
    // Only the flag 1 counts as top, so the field must not be read as a plain true or false.
    QTest::newRow("top flag 2 is not top") << QVariantMap{{"istop", 2}} << QVariantMap{{"isTop", false}};
    QTest::newRow("rental") << QVariantMap{{"types", 1}, {"havekeys", 1}}
                            << QVariantMap{{"type", "lease"}, {"isKey", true}};
    QTest::newRow("photo without scheme") << QVariantMap{{"photo", "img.example/a.jpg"}}
                                          << QVariantMap{{"img", "http://img.example/a.jpg"}};
    QTest::newRow("photo with https") << QVariantMap{{"photo", "https://img.example/a.jpg"}}
                                      << QVariantMap{{"img", "https://img.example/a.jpg"}};
    QTest::newRow("no photo") << QVariantMap{{"photo", ""}} << QVariantMap{{"img", ""}};
    // QString::number with its defaults keeps six significant digits and would give 123.457 and
    // 1.23457e+06, so these figures need a format of their own.
    QTest::newRow("figures as the list shows them") << QVariantMap{{"builtuparea", 123.456789}, {"price", 1234567.0}}
                                                    << QVariantMap{{"acreage", "123.4568"}, {"total", "1234567"}};
}

void TestMapSearch::mapItems()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QVariantMap, expected);
    House house;
    house.id = RecordId::of("42");
    // The apostrophe has to reach the page unchanged, with no escaping added to the name.
    house.name = "O'Brien花园";
    house.floors = 5;
    house.allfloors = 18;
    house.types = fields.value("types", 0).toInt();
    house.room = fields.value("room", 0).toInt();
    house.hall = fields.value("hall", 0).toInt();
    house.huxingwei = fields.value("huxingwei", 0).toInt();
    house.hutype = fields.value("hutype").toString();
    house.istop = fields.value("istop", 0).toInt();
    house.havekeys = fields.value("havekeys", 0).toInt();
    house.photo = fields.value("photo").toString();
    house.builtuparea = fields.value("builtuparea", 0.0).toDouble();
    house.price = fields.value("price", 0.0).toDouble();
    house.unitprice = fields.value("unitprice", 0).toInt();
    const QJsonObject item = MapSearchHouseWidget::mapItem(house);
    // The id is built from text but goes out as a JSON number; toInt would return 0 for a string.
    QCOMPARE(item.value("id").toInt(), 42);
    QCOMPARE(item.value("residenceName").toString(), QString("O'Brien花园"));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(item.value(it.key()).toVariant(), it.value());
}

void TestMapSearch::searchAnswers_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("type");
    QTest::newRow("rentals") << R"({"type":1,"content":""})" << "lease";
    // The type may also come as text, and content of only a space counts as no search words.
    QTest::newRow("type as text") << R"({"type":"1","content":" "})" << "lease";
    QTest::newRow("sales") << R"({"type":0,"content":""})" << "sale";
    // A key that cannot be parsed is answered like a search for sales without words, not with an
    // error or an empty list.
    QTest::newRow("not a json object") << "'; drop table house; --" << "sale";
}

void TestMapSearch::searchAnswers()
{
    QFETCH(QString, key);
    QFETCH(QString, type);
    const QJsonObject result = QJsonDocument::fromJson(MapSearchHouseWidget::searchResult(key).toUtf8()).object();
    QCOMPARE(result.value("type").toString(), type);
    const QJsonArray data = result.value("data").toArray();
    // The answer stops at 100 listings, however many match.
    QCOMPARE(data.size(), 100);
    for (int i = 0; i < data.size(); ++i) {
        const QJsonObject item = data.at(i).toObject();
        QCOMPARE(item.value("type").toString(), type);
        if (i > 0) {
            const QJsonObject previous = data.at(i - 1).toObject();
            // With true counting as 1, this fails only where a listing that is not top comes
            // before one that is.
            const bool topFirst = previous.value("isTop").toBool() >= item.value("isTop").toBool();
            QVERIFY(topFirst);
            // Within the top listings and within the rest the ids fall strictly, so the newest id
            // comes first and none appears twice. The step from the last top listing to the first
            // other one is left out.
            if (previous.value("isTop") == item.value("isTop"))
                QVERIFY(previous.value("id").toInt() > item.value("id").toInt());
        }
    }
}

void TestMapSearch::residenceAnswers_data()
{
    // The %1 stands for the id of an estate that exists, which the test puts in. The minus sign
    // turns it into an id no estate has, and the brackets make valid JSON that is not an object.
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("known");
    QTest::newRow("number") << "{\"residence\":%1}" << true;
    QTest::newRow("text") << "{\"residence\":\"%1\"}" << true;
    QTest::newRow("no such estate") << "{\"residence\":-%1}" << false;
    QTest::newRow("no object") << "[%1]" << false;
}

// The page's request for an opened estate: its buildings with their counts
// and listings, as the whole map puts them under it.
void TestMapSearch::residenceAnswers()
{
    QFETCH(QString, key);
    QFETCH(bool, known);
    const QJsonArray estates =
        QJsonDocument::fromJson(HouseMessage_DataSqlTable().buildResidenceMapData().toUtf8()).array();
    QJsonObject estate;
    for (const QJsonValue &value : estates) {
        // Looks for an estate with a building of more than one listing, so that the comparison
        // covers a nested list and not just a single entry.
        for (const QJsonValue &child : value.toObject().value("children").toArray()) {
            if (child.toObject().value("children").toArray().size() > 1)
                estate = value.toObject();
        }
        if (!estate.isEmpty())
            break;
    }
    QVERIFY(!estate.isEmpty());
    // The request is completed only now, because the id depends on the data made in initTestCase.
    const QString request = key.arg(estate.value("id").toInt());
    const QJsonObject answer = QJsonDocument::fromJson(MapSearchHouseWidget::residenceResult(request).toUtf8()).object();
    // The arrays are compared whole, order included. An unknown estate or an unusable request
    // gives an empty list.
    QCOMPARE(answer.value("data").toArray(), known ? estate.value("children").toArray() : QJsonArray());
    if (known)
        QCOMPARE(answer.value("residence").toInt(), estate.value("id").toInt());
}

void TestMapSearch::workerKeepsWindowResponsive()
{
    // The timer lives in the test's own thread, which stands for the window's. Work done there
    // would hold up its ticks and show as a long gap.
    QTimer ticker;
    ticker.setInterval(20);
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    int ticks = 0;
    connect(&ticker, &QTimer::timeout, [&] {
        // restart returns the time since the last tick and begins the next measurement in one
        // step.
        longestGap = qMax(longestGap, sinceTick.restart());
        ++ticks;
    });
    QString text;
    QElapsedTimer took;
    took.start();
    MapDataDeal_Thread *worker = MapDataDeal_Thread::launch();
    // The worker object itself belongs to another thread, so its slots do not run in the window's
    // thread.
    QVERIFY(worker->thread() != thread());
    // With this as the receiver, the result is delivered in the test's thread, so text needs no
    // lock.
    connect(worker, &MapDataDeal_Thread::resultMap, this, [&text](const QString &result) { text = result; });
    // Started right before the ticker, so that launching the worker does not count towards the
    // first gap.
    sinceTick.start();
    ticker.start();
    // The wait runs the event loop, without which neither the ticks nor the result would arrive.
    // It gives up after five minutes.
    QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 300000);
    ticker.stop();
    qInfo("map data of %d listings: %lld ms, %d characters, %d ticks, longest gap %lld ms", kListings,
          took.elapsed(), text.size(), ticks, longestGap);
    // The data is made on the worker's thread (above), and the window's timer
    // kept firing meanwhile; a wait of the loop short of a hang is the
    // machine's, not the worker's.
    QVERIFY(ticks > 0);
    QVERIFY2(longestGap < 20000, qPrintable(QString::number(longestGap)));

    const QJsonObject whole = QJsonDocument::fromJson(text.toUtf8()).object();
    // areaData is a string that itself holds JSON, so it takes a second parse. residenceData below
    // is packed the same way.
    const QJsonArray areas = QJsonDocument::fromJson(whole.value("areaData").toString().toUtf8()).array();
    QVERIFY(!areas.isEmpty());
    int counted = 0;
    for (const QJsonValue &area : areas)
        counted += area.toObject().value("count").toInt();
    // The sum must be exact: a listing left out of the areas or counted in two of them would
    // change it.
    QCOMPARE(counted, kListings);
    // The first data carries the figures, not the buildings or listings: an
    // opened estate asks for them.
    const QJsonArray estates = QJsonDocument::fromJson(whole.value("residenceData").toString().toUtf8()).array();
    QVERIFY(!estates.isEmpty());
    int inEstates = 0;
    for (const QJsonValue &estate : estates) {
        QCOMPARE(estate.toObject().value("children").toArray().size(), 0);
        inEstates += estate.toObject().value("SaleCount").toInt() + estate.toObject().value("LeaseCount").toInt();
    }
    // Unlike the areas, the estates need not cover all the listings, but they must not count more
    // than there are.
    QVERIFY(inEstates > 0 && inEstates <= kListings);
    // The worker's own connections are gone with it.
    QTRY_VERIFY([] {
        // Retried, because the worker may still be closing its connections when its result
        // arrives. They are recognised by the _thread_ in their names.
        for (const QString &name : QSqlDatabase::connectionNames()) {
            if (name.contains("_thread_"))
                return false;
        }
        return true;
    }());
}

void TestMapSearch::mapPageEndToEnd()
{
    MapSearchHouseWidget page;
    // The size is set before the page is shown, so the map has an area to draw in from the start.
    page.resize(1100, 700);
    page.show();
    MyWeb *view = page.webView();
    QCOMPARE(page.objectName(), QString("MapSearchHouseWidget"));
    // Until the page's script has run, mapState does not exist; the typeof test makes the
    // expression false then, instead of an error. Areas appear only when the worker's data has
    // arrived.
    QTRY_VERIFY_WITH_TIMEOUT(eval(view, "typeof mapState === 'object' && mapState.areas.length > 0").toBool(), 300000);
    QCOMPARE(view->url().path(), QString("/map/index.html"));
    QCOMPARE(eval(view, "typeof bridge").toString(), QString("object"));
    QVERIFY(eval(view, "mapState.residences.length").toInt() > 0);

    // Sets the form's fields as a user would and starts the search. Kind 1 asks for rentals, so
    // the result type below is lease.
    eval(view, "document.getElementById('kind').value = '1';"
               "document.getElementById('words').value = '';"
               "search();");
    QTRY_COMPARE(eval(view, "mapState.results.length").toInt(), 100);
    QCOMPARE(eval(view, "mapState.resultType").toString(), QString("lease"));

    // The spy is in place before the click. The click runs the page's handler and the bridge at
    // once, so the signal is already counted when eval returns and no wait is needed.
    QSignalSpy gohouse(view->bridge(), &Bridge::gohouse);
    // JavaScript numbers reach Qt as doubles, so both ids are turned into a RecordId before they
    // are compared.
    const RecordId firstId = RecordId::of(eval(view, "mapState.results[0].id"));
    QVERIFY(firstId.isValid());
    eval(view, "document.querySelector('#results li').click()");
    QCOMPARE(gohouse.size(), 1);
    QCOMPARE(RecordId::of(gohouse.first().first()), firstId);

    // The estates come without their buildings; an opened estate asks for
    // them once and lists the listings of all of them.
    QVERIFY(eval(view, "mapState.residences.every(function (r) { return r.children.length === 0; })").toBool());
    // A script expression and not a value: it is pasted into the scripts below and worked out in
    // the page each time. It picks the estate with the most listings, and the earlier one on a
    // tie: of totals 3, 7 and 7 the second wins.
    const QString fullest = "mapState.residences.reduce(function (a, b) {"
                            " return (b.SaleCount + b.LeaseCount > a.SaleCount + a.LeaseCount) ? b : a; })";
    QSignalSpy asked(view->bridge(), &Bridge::residenceKey);
    eval(view, QStringLiteral("openResidence(%1)").arg(fullest));
    // One request for the opened estate, already sent when openResidence returns.
    QCOMPARE(asked.size(), 1);
    // The expected number is summed from the buildings the page now holds, so it must match the
    // listings shown, whichever estate was picked.
    const int expected = eval(view, "mapState.opened.buildings.reduce(function (n, b) {"
                                    " return n + b.SaleCount + b.LeaseCount; }, 0)")
                             .toInt();
    QVERIFY(expected > 0);
    QCOMPARE(eval(view, "mapState.results.length").toInt(), expected);
    // Each listing shown must belong to the opened estate, so results of the earlier search may
    // not linger in the list.
    QCOMPARE(eval(view, QStringLiteral("mapState.results.every(function (h) { return h.residenceName === %1.name; })")
                            .arg(fullest))
                 .toBool(),
             true);

    // Zoomed in to the estates.
    eval(view, "var before = map.scale; map.zoom(100000 / map.scale)");
    // zoom takes a factor, so dividing the wanted scale by the present one reaches it from any
    // start: from 50000 to 100000 the factor is 2. The variable before lives on in the page
    // between calls and leads back to the first scale.
    QCOMPARE(eval(view, "mapState.level").toString(), QString("residence"));
    eval(view, "map.zoom(before / map.scale)");
    QCOMPARE(eval(view, "mapState.level").toString(), QString("area"));
    // Unset gives an empty string, and the test then ends without the wait or the picture.
    const QString shot = qEnvironmentVariable("DOMORA_MAP_SCREENSHOT");
    if (!shot.isEmpty()) {
        // Only for a picture kept by hand, after no verdict: the map's
        // drawing of the last zoom is let run first.
        QTest::qWait(500);
        QVERIFY(page.grab().save(shot));
    }
}

QTEST_MAIN(TestMapSearch)
#include "tst_mapsearch.moc"
