/*
 * Exercises a generated company both directly through its object and over HTTP, through a server
 * its handlers are installed on. Tests that need HTTP call start(), which makes an in-memory
 * company and serves it; they then send form posts, read the JSON answers, and compare these with
 * what the company object itself reports. Tests of making, copying and reopening a company skip
 * the server and work with database files under the temporary root. Fixed seeds and a fixed "now"
 * make the expected counts, ids and orders repeatable. The synchronisation tests share one idea:
 * rows are ordered by lasttime and then id, and a client asks for what is newer than the time it
 * holds.
 */
#include "tests/support/TestSupport.h"

#include "core/AppGlobals.h"
#include "core/Scrambler.h"
#include "standin/base/DemoCompany.h"
#include "standin/base/DemoGenerator.h"
#include "standin/server/StandinServer.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/HouseMessage_DataSqlTable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using standin::DemoCompany;
using standin::DemoOptions;
using standin::Request;
using standin::StandinServer;

namespace {

// Older than any generated row, since the listings are dated within the 730 days before June 2024.
// A run that starts from this time must therefore deliver the whole company.
const QString kFirstSync = QStringLiteral("2018/01/01 00:00:00");

// The one recipe for the companies here. Tests that need a different company copy these options
// and change the seed, so that a single input differs.
DemoOptions smallCompany(int listings)
{
    DemoOptions options;
    options.seed = 7;
    options.listings = listings;
    options.stores = 3;
    options.staffPerStore = 4;
    // A fixed moment instead of the clock, so the generated dates and the range checks on them
    // hold on whatever day the tests run.
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    return options;
}

// Encodes the value but not the name, so the name must already be plain. The time "2018/01/01
// 00:00:00" becomes "2018%2F01%2F01%2000%3A00%3A00"; the fields of a body are joined with '&' by
// the caller.
QString formField(const QString &name, const QString &value)
{
    return name + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// One listing id with its lasttime as a page delivers it.
struct Row
{
    qint64 id;
    QDateTime lasttime;
};

} // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it, and does so
// again for each data row. No state passes from one test to the next through the members.
class TestDemoCompany : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void generationIsDeterministicAndOfTheAskedSize();
    void companyMadeAgainInMemoryIsTheCompanyMadeAnew();
    // Qt Test pairs this with the test of the same name by the suffix "_data" and runs that test
    // once per row, so the two must be renamed together.
    void startKeepsItsCompanyAndRemakesAnOlderOne_data();
    void startKeepsItsCompanyAndRemakesAnOlderOne();
    void syncPagesDeliverEveryRowOnceInOrder();
    void secondSyncFetchesOnlyWhatChanged();
    void rowChangedDuringAPagedRunIsNotLost();
    void companyFileIsTheClientsStore();
    void downloadPathsAnswerWithTheirShape_data();
    void downloadPathsAnswerWithTheirShape();
    void userRecordAndRightsFollowTheStaffMember();
    void backfillCarriesOnlyTheAskedColumns();

private:
    // The path goes directly behind the server's root address, which ends in a slash, so it is
    // written without a leading one.
    QJsonObject post(const QString &path, const QString &body = QString());
    QByteArray get(const QString &url);
    void start(int listings, int pageSize);
    // The two pointers are optional extra results: the estate rows of all pages, and the "data"
    // object of page 1, where the tests look for deletions and the user's lists.
    QList<QJsonObject> syncAll(const QString &lasttime, QList<QJsonObject> *estates = nullptr,
                               QJsonObject *firstPage = nullptr);

    // Declared in the order of dependence. Members are destroyed in reverse, so even without
    // cleanup() the server would go before the company and the root last.
    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<DemoCompany> m_company;
    std::unique_ptr<StandinServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_nam;
};

// Makes just what all tests share. The company and server pointers stay null until a test calls
// start(), so post() may be used only after that.
void TestDemoCompany::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_nam = std::make_unique<QNetworkAccessManager>();
    // Keeps a proxy configured on the machine from catching requests meant for the server of the
    // test.
    m_nam->setProxy(QNetworkProxy::NoProxy);
}

// Also runs after a failed test, and after tests that never called start(); resetting an empty
// pointer does nothing.
void TestDemoCompany::cleanup()
{
    // The manager is the parent of its replies, so a reply abandoned after a timeout is destroyed
    // here, before the server it was waiting for.
    m_nam.reset();
    m_server.reset();   // before the company its handlers use
    m_company.reset();
    // Last, because tests keep database files under its path, and these must be closed first.
    m_root.reset();
}

// Installs the company's handlers before the server starts, so the first request already finds
// them. The page size is the number of listing rows in a full page, and the tests derive their
// expected page counts from it.
void TestDemoCompany::start(int listings, int pageSize)
{
    QString error;
    m_company = DemoCompany::create(QStringLiteral(":memory:"), smallCompany(listings), &error);
    QVERIFY2(m_company, qPrintable(error));
    m_company->setPageSize(pageSize);
    m_server = std::make_unique<StandinServer>();
    m_company->install(*m_server);
    QVERIFY(m_server->start());
}

// Sends a form body and waits for the JSON answer. A timeout or an answer that is not a JSON
// object gives an empty object, whose "code" reads as 0, so a comparison with 200 or 400 fails
// instead of passing by accident.
QJsonObject TestDemoCompany::post(const QString &path, const QString &body)
{
    QNetworkRequest request(QUrl(m_server->rootUrl() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    QNetworkReply *reply = m_nam->post(request, body.toUtf8());
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // isFinished() is asked first because the spy misses a signal sent before it was set up.
    // wait() runs the event loop, without which the request would make no progress; it gives up
    // after 20 seconds.
    if (!reply->isFinished() && !finished.wait(20000))
        return QJsonObject();
    // Deletion is put off until control returns to the event loop, so the reply can still be read
    // in the next line.
    reply->deleteLater();
    return QJsonDocument::fromJson(reply->readAll()).object();
}

// Takes a complete address, unlike post(), because the server hands out the address of the company
// file in full. Network errors and timeouts both give an empty array.
QByteArray TestDemoCompany::get(const QString &url)
{
    QNetworkReply *reply = m_nam->get(QNetworkRequest(QUrl(url)));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished() && !finished.wait(20000))
        return QByteArray();
    reply->deleteLater();
    return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
}

// Pages through a synchronisation run as the client does and returns the
// listing rows of all pages in delivery order.
QList<QJsonObject> TestDemoCompany::syncAll(const QString &lasttime, QList<QJsonObject> *estates,
                                            QJsonObject *firstPage)
{
    QList<QJsonObject> rows;
    // Pages count from 1 and the same lasttime goes with each of them; the page number alone moves
    // the run on. The limit ends a run in which "nextpage" never turns false, and the result is
    // then empty.
    for (int page = 1; page < 10000; ++page) {
        const QJsonObject reply = post(QStringLiteral("app/synchousebook"),
                                       formField("pageindex", QString::number(page)) + '&'
                                           + formField("lasttime", lasttime));
        // Rows collected so far are dropped, so a broken run cannot pass for a short one. As an
        // empty list also means that nothing was new, the warning is what tells the two apart in
        // the log.
        if (reply.value("code").toInt() != 200) {
            qWarning() << "page" << page << "failed:" << reply;
            return {};
        }
        const QJsonObject data = reply.value("data").toObject();
        if (page == 1 && firstPage)
            *firstPage = data;
        for (const QJsonValue &row : data.value("housebook").toArray())
            rows.append(row.toObject());
        if (estates) {
            for (const QJsonValue &row : data.value("community").toArray())
                estates->append(row.toObject());
        }
        // A missing "nextpage" reads as false and ends the run as well.
        if (!data.value("nextpage").toBool())
            return rows;
    }
    return {};
}

// A process that makes a company in memory a second time copies the first
// as it stood once made: the copy holds all the first held then, its later
// changes not, and is the company one made anew is (a company made into a
// file is always made anew; the picture keys and password salts of two
// makes differ, being random).
void TestDemoCompany::companyMadeAgainInMemoryIsTheCompanyMadeAnew()
{
    QString error;
    DemoOptions options = smallCompany(300);
    // No other test here uses this seed, so the first make below is not itself preceded by one of
    // the same company in this process.
    options.seed = 31;
    const auto first = DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    QVERIFY2(first, qPrintable(error));
    // Taken before the change, as the state the copy has to match. The check after the change
    // shows that the digest reacts to a single altered listing, without which the later comparison
    // would prove little.
    const QByteArray made = first->contentDigest();
    QVERIFY(!made.isEmpty());
    QVERIFY(first->changeListing(first->listingIds().first()));
    QVERIFY(first->contentDigest() != made);
    const auto copied = DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    QVERIFY2(copied, qPrintable(error));
    // The digest of this one is not compared, since its random keys and salts differ. Ids, newest
    // time and the records one by one stand in for it.
    const auto anew = DemoCompany::create(m_root->path() + QStringLiteral("/anew.sqlite"), options, &error);
    QVERIFY2(anew, qPrintable(error));
    QCOMPARE(copied->contentDigest(), made);
    QCOMPARE(copied->listingIds(), anew->listingIds());
    QCOMPARE(copied->newestLastTime(), anew->newestLastTime());
    for (const int id : anew->listingIds())
        QCOMPARE(copied->listing(id), anew->listing(id));
    for (const int id : anew->estateIds())
        QCOMPARE(copied->estate(id), anew->estate(id));
    QVERIFY(copied->checkPassword(copied->demoAccount().phone, copied->demoAccount().password));
    // A change to the copy is its own.
    const int listing = copied->listingIds().last();
    // Uses the last listing because the first was already changed in the original, which keeps the
    // two changes apart.
    QVERIFY(copied->changeListing(listing, {{"title", QStringLiteral("只在副本")}}));
    QCOMPARE(copied->listing(listing).value("title").toString(), QStringLiteral("只在副本"));
    QVERIFY(anew->listing(listing).value("title").toString() != QStringLiteral("只在副本"));
}

void TestDemoCompany::generationIsDeterministicAndOfTheAskedSize()
{
    QString error;
    const auto first = DemoCompany::create(QStringLiteral(":memory:"), smallCompany(600), &error);
    QVERIFY2(first, qPrintable(error));
    const QString path = m_root->path() + QStringLiteral("/demo.sqlite");
    // The returned company is a temporary that is gone at the end of this statement, so the file
    // is closed before open() reads it again. The comparisons below thus cover what was written to
    // disk.
    QVERIFY(DemoCompany::create(path, smallCompany(600), &error));
    const auto again = DemoCompany::open(path, &error);
    QVERIFY2(again, qPrintable(error));
    DemoOptions otherSeed = smallCompany(600);
    // Only the seed differs from the first company, so a difference found below comes from the
    // seed alone.
    otherSeed.seed = 8;
    const auto other = DemoCompany::create(QStringLiteral(":memory:"), otherSeed, &error);
    QVERIFY(other);

    QCOMPARE(first->listingCount(), 600);
    QCOMPARE(first->estateCount(), 40);
    QCOMPARE(again->options().listings, 600);
    QCOMPARE(first->listingIds(), again->listingIds());
    QCOMPARE(first->newestLastTime(), again->newestLastTime());
    bool differs = false;
    for (const int id : first->listingIds()) {
        QCOMPARE(first->listing(id), again->listing(id));
        // One differing listing is enough; two seeds may well agree on single records.
        differs = differs || first->listing(id) != other->listing(id);
    }
    QVERIFY(differs);
    for (const int id : first->estateIds())
        QCOMPARE(first->estate(id), again->estate(id));

    // What the listings are made of.
    const qint64 end = QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
    QSet<int> types;
    QSet<int> privacy;
    for (const int id : first->listingIds()) {
        const QVariantMap listing = first->listing(id);
        types.insert(listing.value("types").toInt());
        privacy.insert(listing.value("sf").toInt());
        const QDateTime changed = QDateTime::fromString(listing.value("lasttime").toString(),
                                                        "yyyy/MM/dd HH:mm:ss");
        QVERIFY2(changed.isValid(), qPrintable(listing.value("lasttime").toString()));
        const qint64 seconds = QDateTime(changed.date(), changed.time(), Qt::UTC).toSecsSinceEpoch();
        QVERIFY(seconds <= end && seconds >= end - 730 * 86400);
        // Comparing texts is enough here: with zero-padded fields from year down to second,
        // alphabetical order is order in time.
        QVERIFY(listing.value("createtime").toString() <= listing.value("lasttime").toString());
        // An unknown estate id gives an empty record, so this checks that the listing points to an
        // estate that exists.
        QVERIFY(!first->estate(listing.value("mycommunityid").toInt()).isEmpty());
        // The person is kept as JSON text inside one column and has to be parsed. Broken text
        // would give an empty object and fail on the name.
        const QJsonObject enterer = QJsonDocument::fromJson(listing.value("lururen").toByteArray()).object();
        QVERIFY(!enterer.value("name").toString().isEmpty());
        QVERIFY(enterer.value("phone").toString().startsWith('1'));
        QVERIFY(listing.value("price").toDouble() > 0);
        // Contacts carry the form of address the listing forms show.
        for (const QJsonValue &contact : QJsonDocument::fromJson(listing.value("contacts").toByteArray()).array()) {
            const QString level = contact.toObject().value("level").toString();
            QVERIFY2(level == QStringLiteral("先生") || level == QStringLiteral("女士"), qPrintable(level));
            QVERIFY(contact.toObject().value("name").toString().endsWith(level));
        }
    }
    // Equality of the sets checks two things: both values occur among the 600 listings, and no
    // third one does.
    QCOMPARE(types, (QSet<int>{0, 1}));
    QCOMPARE(privacy, (QSet<int>{0, 1}));
    QVERIFY(first->checkPassword(first->demoAccount().phone, first->demoAccount().password));
    QVERIFY(!first->checkPassword(first->demoAccount().phone, QStringLiteral("wrong")));
}

void TestDemoCompany::startKeepsItsCompanyAndRemakesAnOlderOne_data()
{
    QTest::addColumn<int>("generator");   // the mark the database carries; 0: as made
    QTest::addColumn<bool>("madeAgain");
    QTest::newRow("made by this stand-in") << 0 << false;
    // Its records were dated from the day it happened to be made.
    QTest::newRow("made before the records kept the company's day") << 2 << true;
    // Tied to the constant, so this row keeps testing the version just before the current one when
    // the number goes up.
    QTest::newRow("made by the stand-in before") << standin::DemoGenerator::kVersion - 1 << true;
}

// What a start serves: the company of the last start with what was saved in
// it, unless an older stand-in made it, whose records this one does not make.
void TestDemoCompany::startKeepsItsCompanyAndRemakesAnOlderOne()
{
    QFETCH(int, generator);
    QFETCH(bool, madeAgain);
    const QString path = m_root->path() + QStringLiteral("/demo.sqlite");
    QString error;
    bool made = false;
    // The file does not exist yet, so this first call has to make the company and say so through
    // the flag.
    auto company = DemoCompany::openOrCreate(path, smallCompany(300), false, &made, &error);
    QVERIFY2(company, qPrintable(error));
    QVERIFY(made);
    const int listing = company->listingIds().first();
    // The price serves as a marker: it survives if the file is kept and disappears if the company
    // is made again.
    QVERIFY(company->changeListing(listing, {{"price", 188.5}}));
    // Closes the database before another connection writes to the same file and before it is
    // opened again.
    company.reset();
    if (generator > 0) {
        // The database and query objects live in an inner block because Qt wants no object using a
        // connection to be left when removeDatabase() is called.
        const QString name = QStringLiteral("older");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("update meta set value = '%1' where key = 'generator'").arg(generator)));
            // An update that matches no row also succeeds, so the count is what proves that the
            // mark was there and has been replaced.
            QCOMPARE(q.numRowsAffected(), 1);
        }
        QSqlDatabase::removeDatabase(name);
    }

    company = DemoCompany::openOrCreate(path, smallCompany(300), false, &made, &error);
    QVERIFY2(company, qPrintable(error));
    QCOMPARE(made, madeAgain);
    // Compares two truths. A kept company has 188.5 and madeAgain false, so both sides are true; a
    // remade one has its generated price back, so both are false.
    QCOMPARE(company->listing(listing).value("price").toDouble() == 188.5, !madeAgain);
    QCOMPARE(company->listingCount(), 300);
    // The next start keeps what this one serves.
    QVERIFY(company->changeListing(listing, {{"price", 199.5}}));
    company.reset();
    company = DemoCompany::openOrCreate(path, smallCompany(300), false, &made, &error);
    QVERIFY2(company, qPrintable(error));
    QVERIFY(!made);
    QCOMPARE(company->listing(listing).value("price").toDouble(), 199.5);
}

void TestDemoCompany::syncPagesDeliverEveryRowOnceInOrder()
{
    start(1234, 100);
    QList<QJsonObject> estates;
    QJsonObject firstPage;
    const QList<QJsonObject> rows = syncAll(kFirstSync, &estates, &firstPage);

    // 1234 rows at 100 a page make 12 full pages and one of 34. Exactly 13 requests also means
    // that the last page says it is the last, with no empty page fetched behind it.
    QCOMPARE(m_server->requestsTo("app/synchousebook").size(), 13);
    QCOMPARE(rows.size(), 1234);
    QSet<qint64> ids;
    // Starts as an empty text and 0, which is below any real key, so the first row needs no
    // special case.
    QPair<QString, qint64> previous;
    for (const QJsonObject &row : rows) {
        // Every column, but the seven role holders and the progress inside "xiezuo".
        QCOMPARE(row.size(), CompanySQLConfig_DataSqltable::houseColumns().size() - 8 + 1);
        const qint64 id = row.value("id").toVariant().toLongLong();
        const QVariantMap stored = m_company->listing(int(id));
        const QJsonObject xiezuo = row.value("xiezuo").toObject();
        QCOMPARE(xiezuo.value("jindu").toInt(), stored.value("jindu").toInt());
        // Missing values read as 0 on both sides, so without this the comparison above could hold
        // for a row that has no progress at all.
        QVERIFY(stored.value("jindu").toInt() > 0);
        for (const QString &role : HouseMessage_DataSqlTable::roleColumns()) {
            QVERIFY2(!row.contains(role), qPrintable(role));
            QCOMPARE(xiezuo.value(role).toObject(),
                     QJsonDocument::fromJson(stored.value(role).toByteArray()).object());
        }
        // Does the same for the roles: two empty objects are equal, so at least one role has to be
        // shown to hold real data.
        QVERIFY(!xiezuo.value("lururen").toObject().value("phone").toString().isEmpty());
        QVERIFY2(!ids.contains(id), "a listing came twice");
        ids.insert(id);
        // Rows are read with a pattern that accepts fields without leading zeros, unlike the
        // padded form the company stores.
        const QDateTime lasttime = QDateTime::fromString(row.value("lasttime").toString(), "yyyy/M/d H:mm:ss");
        QVERIFY2(lasttime.isValid(), qPrintable(row.value("lasttime").toString()));
        QVERIFY(QDateTime::fromString(row.value("followtime").toString(), "yyyy/M/d H:mm").isValid()
                || row.value("followtime").toString().isEmpty());
        // Padding the time again makes text order follow time: "2024/6/9" would sort after
        // "2024/6/10", while "2024/06/09" sorts before "2024/06/10". Pairs compare the time first
        // and then the id, so rows of the same second must come with rising ids.
        const QPair<QString, qint64> key{lasttime.toString("yyyy/MM/dd HH:mm:ss"), id};
        QVERIFY(key > previous);
        previous = key;
    }
    // Estates are gathered over all pages, so one repeated on a second page would make the count
    // too high.
    QCOMPARE(estates.size(), m_company->estateCount());
    QVERIFY(estates.first().value("building").isArray());
    QVERIFY(!estates.first().value("building").toArray().isEmpty());

    // The first page carries the user's lists, and no deletions yet.
    QCOMPARE(firstPage.value("dels").toString(), QString());
    QVERIFY(!firstPage.value("newremindinfo").toString().isEmpty());
    QVERIFY(!firstPage.value("collection").toString().isEmpty());
}

void TestDemoCompany::secondSyncFetchesOnlyWhatChanged()
{
    start(300, 40);
    // The time a client holds after a complete run. The empty run that follows shows that a row
    // with exactly this time counts as known and is not sent again.
    const QString watermark = m_company->newestLastTime();
    QVERIFY(syncAll(watermark).isEmpty());

    const QList<int> listings = m_company->listingIds();
    const int deletedEstate = m_company->estateIds().last();
    // Each change gives the row a new lasttime, so the order of these calls is the order in which
    // the rows are expected back.
    QVERIFY(m_company->changeListing(listings.at(5), {{"price", 188.5}, {"newstate", "C"}}));
    QVERIFY(m_company->changeListing(listings.at(9)));
    QVERIFY(m_company->deleteListing(listings.at(7)));
    QVERIFY(m_company->deleteEstate(deletedEstate));
    QVERIFY(m_company->changeEstate(m_company->estateIds().first(), {{"remark", "新交付"}}));
    // New ids go on from the highest one: 300 listings were made, so the next three are 100301 to
    // 100303.
    const QList<int> added = m_company->addListings(3);
    QCOMPARE(added, (QList<int>{100301, 100302, 100303}));
    // Three refusals: a deleted listing, an unknown column, and lasttime, which a caller may not
    // set since the order of synchronisation rests on it. The listing at index 1 is missing from
    // the rows below, so a refused change leaves its time alone too.
    QVERIFY(!m_company->changeListing(listings.at(7)));
    QVERIFY(!m_company->changeListing(listings.at(1), {{"nosuchcolumn", 1}}));
    QVERIFY(!m_company->changeListing(listings.at(1), {{"lasttime", "2030/01/01 00:00:00"}}));

    QList<QJsonObject> estates;
    QJsonObject firstPage;
    const QList<QJsonObject> rows = syncAll(watermark, &estates, &firstPage);
    QList<int> ids;
    for (const QJsonObject &row : rows)
        ids.append(row.value("id").toInt());
    // Five rows: two changed, three added. The deleted listing is absent here and appears by its
    // id in "dels" instead.
    QCOMPARE(ids, (QList<int>{listings.at(5), listings.at(9), 100301, 100302, 100303}));
    QCOMPARE(rows.first().value("price").toDouble(), 188.5);
    QCOMPARE(rows.first().value("newstate").toString(), QStringLiteral("C"));
    // Just the changed estate comes as a row; the deleted one is named in "communitydels".
    QCOMPARE(estates.size(), 1);
    QCOMPARE(estates.first().value("remark").toString(), QStringLiteral("新交付"));
    QCOMPARE(firstPage.value("dels").toString(), QString::number(listings.at(7)));
    QCOMPARE(firstPage.value("communitydels").toString(), QString::number(deletedEstate));

    // From what the client now holds nothing is new; deletions stay listed
    // only for clients that are older than them.
    QJsonObject upToDate;
    QVERIFY(syncAll(m_company->newestLastTime(), nullptr, &upToDate).isEmpty());
    QCOMPARE(upToDate.value("dels").toString(), QString());
    // 300 made, one deleted and three added leave 302.
    QCOMPARE(m_company->listingCount(), 302);
}

void TestDemoCompany::rowChangedDuringAPagedRunIsNotLost()
{
    // 200 rows at 50 a page leave 150 to come after the first page, which the counts at the end
    // build on.
    start(200, 50);
    const QJsonObject page1 = post(QStringLiteral("app/synchousebook"),
                                   formField("pageindex", "1") + '&' + formField("lasttime", kFirstSync))
                                  .value("data").toObject();
    QVERIFY(page1.value("nextpage").toBool());
    const QJsonArray firstRows = page1.value("housebook").toArray();
    QCOMPARE(firstRows.size(), 50);
    // One row already delivered and one not yet: both move to the end.
    const int delivered = firstRows.at(10).toObject().value("id").toInt();
    QSet<int> seen;
    for (const QJsonValue &row : firstRows)
        seen.insert(row.toObject().value("id").toInt());
    int pending = 0;
    for (const int id : m_company->listingIds()) {
        if (!seen.contains(id)) {
            pending = id;
            break;
        }
    }
    // Changed in this order, so the two must also be the last two rows of the run in this order.
    QVERIFY(m_company->changeListing(delivered, {{"price", 99.0}}));
    QVERIFY(m_company->changeListing(pending, {{"price", 98.0}}));

    QList<int> later;
    // Goes on from page 2 with the unchanged lasttime, as a client in the middle of a run does.
    for (int page = 2;; ++page) {
        const QJsonObject data = post(QStringLiteral("app/synchousebook"),
                                      formField("pageindex", QString::number(page)) + '&'
                                          + formField("lasttime", kFirstSync))
                                     .value("data").toObject();
        for (const QJsonValue &row : data.value("housebook").toArray())
            later.append(row.toObject().value("id").toInt());
        if (!data.value("nextpage").toBool())
            break;
    }
    for (const int id : later)
        seen.insert(id);
    QCOMPARE(seen.size(), 200);
    // The 150 rows not yet delivered, the pending one among them, and the already delivered one a
    // second time with its new price: 151. Together with the 200 distinct ids this shows that
    // nothing was lost and just one row was repeated.
    QCOMPARE(later.size(), 151);
    QCOMPARE(later.mid(later.size() - 2), (QList<int>{delivered, pending}));
}

void TestDemoCompany::companyFileIsTheClientsStore()
{
    start(150, 500);
    // Before the file is offered the answer is a success with an empty address.
    QCOMPARE(post(QStringLiteral("sw/checkhousedb"), "version=2.2.0.0&building=0").value("data").toString(),
             QString());
    // Stored addresses keep the mark of the root; the file holds them under
    // the root it was downloaded from, as the client's store has them.
    const int pictured = m_company->estateIds().first();
    const int described = m_company->listingIds().at(3);
    QVERIFY(m_company->changeEstate(pictured, {{"picture", "{root}files/kfjphoto.svg?n=5"}}));
    QVERIFY(m_company->changeListing(described, {{"describespicture", R"([{"frist":true,"url":"{root}files/a.png"}])"}}));
    QVERIFY(m_company->setOfferCompanyFile(true));
    // Changes after the file was made reach the client by paging from the
    // file's own synchronisation time.
    const QString snapshotTime = m_company->newestLastTime();
    QVERIFY(m_company->changeListing(m_company->listingIds().first()));
    const QJsonObject offer = post(QStringLiteral("sw/checkhousedb"), "version=2.2.0.0&building=0");
    QCOMPARE(offer.value("code").toInt(), 200);
    const QString url = offer.value("data").toString();
    QVERIFY2(url.startsWith(m_server->rootUrl()), qPrintable(url));
    const QByteArray bytes = get(url);
    // The opening text of an SQLite database. A failed download gives an empty array and stops
    // here as well.
    QVERIFY(bytes.startsWith("SQLite format 3"));

    const QString path = m_root->path() + QStringLiteral("/company.db");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Writes out buffered bytes before SQLite opens the file by its path.
    file.close();

    const QString connection = QStringLiteral("tst_democompany_file");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // The tables exactly as the client's store classes create them.
        auto createStatement = [&db](const QString &table) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("select sql from sqlite_master where type='table' and name='%1'").arg(table));
            return query.next() ? query.value(0).toString() : QString();
        };
        // Builds the statement from the client's own column lists: name and type with a blank
        // between, columns joined by commas without blanks, and the primary key on "id". A column
        // added to a list is expected in the file without a change here.
        auto expected = [](const QString &table, const QList<CompanyTableColumn> &list) {
            QStringList columns;
            for (const CompanyTableColumn &column : list)
                columns << column.value("key").toString() + ' ' + column.value("type").toString()
                               + (column.value("key") == "id" ? " primary key" : "");
            return QStringLiteral("CREATE TABLE %1(%2)").arg(table, columns.join(','));
        };
        QCOMPARE(createStatement("house"), expected("house", CompanySQLConfig_DataSqltable::houseColumns()));
        QCOMPARE(createStatement("community"),
                 expected("community", CompanySQLConfig_DataSqltable::communityColumns()));
        QCOMPARE(createStatement("company_config"),
                 QStringLiteral("CREATE TABLE company_config(id int,lastupdatatime varchar,companyid int,"
                                "version varchar,house_add_key varchar,community_add_key varchar,building int)"));

        QSqlQuery query(db);
        QVERIFY(query.exec("select * from company_config"));
        QVERIFY(query.next());
        QCOMPARE(query.value("id").toInt(), 1);
        QCOMPARE(query.value("companyid").toInt(), m_company->companyId());
        QCOMPARE(query.value("version").toString(), programVersion);
        QCOMPARE(query.value("lastupdatatime").toString(), snapshotTime);
        // A client whose store was built from the file is not offered it again.
        const QByteArray held = "version=2.2.0.0&building=" + query.value("building").toString().toUtf8();
        QCOMPARE(post(QStringLiteral("sw/checkhousedb"), held).value("data").toString(), QString());
        // The query still stands on the first row, so this checks that the settings table has no
        // second one.
        QVERIFY(!query.next());

        QVERIFY(query.exec("select count(*) from house"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 150);

        // Texts are kept in the store's scrambled forms, numbers and times plain.
        const int id = m_company->listingIds().at(3);
        const QVariantMap plain = m_company->listing(id);
        QVERIFY(query.exec(QStringLiteral("select * from house where id=%1").arg(id)));
        QVERIFY(query.next());
        // Checked before unscrambling, since a name stored plain should not slip through.
        QVERIFY(query.value("name").toString() != plain.value("name").toString());
        QCOMPARE(getMingWen(query.value("name").toString()), plain.value("name").toString());
        QCOMPARE(getMingWen(query.value("newstate").toString()), plain.value("newstate").toString());
        QCOMPARE(query.value("lasttime").toString(), plain.value("lasttime").toString());
        QCOMPARE(query.value("price").toDouble(), plain.value("price").toDouble());
        // The list is scrambled part by part and joined with "dmkvx", where the company has
        // commas. It must be split first and each part turned back by itself.
        QStringList peitao;
        for (const QString &part : query.value("peitao").toString().split("dmkvx", Qt::SkipEmptyParts))
            peitao << getMingWen(part);
        QCOMPARE(peitao.join(','), plain.value("peitao").toString());
        // The JSON around a person stays readable and the texts inside are scrambled, so it is
        // parsed before the phone is turned back, while "review" is compared as it is.
        const QJsonObject enterer = QJsonDocument::fromJson(query.value("lururen").toByteArray()).object();
        const QJsonObject plainEnterer = QJsonDocument::fromJson(plain.value("lururen").toByteArray()).object();
        QCOMPARE(getMingWen(enterer.value("phone").toString()), plainEnterer.value("phone").toString());
        QCOMPARE(enterer.value("review"), plainEnterer.value("review"));

        QVERIFY(query.exec(QStringLiteral("select picture from community where id=%1").arg(pictured)));
        QVERIFY(query.next());
        // The mark "{root}" has been replaced by the server's address, with the rest of the path
        // and its query kept.
        QCOMPARE(getMingWen(query.value(0).toString()), m_server->rootUrl() + "files/kfjphoto.svg?n=5");
        QVERIFY(query.exec(QStringLiteral("select describespicture from house where id=%1").arg(described)));
        QVERIFY(query.next());
        // Here the whole JSON text is scrambled as one piece, and the mark is replaced inside it.
        QCOMPARE(getMingWen(query.value(0).toString()),
                 QStringLiteral(R"([{"frist":true,"url":"%1files/a.png"}])").arg(m_server->rootUrl()));
    }
    // Comes after the block above, so that the database, the queries and the helper holding a
    // reference to the database are gone.
    QSqlDatabase::removeDatabase(connection);
}

void TestDemoCompany::downloadPathsAnswerWithTheirShape_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("isArray");
    // Keys the object has, or every element of the array.
    QTest::addColumn<QStringList>("keys");
    // Keys whose value is a text holding a JSON array.
    QTest::addColumn<QStringList>("arrayTexts");

    QTest::newRow("districts") << "app/getdistric" << true
                               << QStringList{"id", "name", "lng", "lat", "positionborder", "area"} << QStringList();
    QTest::newRow("dictionaries") << "publics/housecategory" << true << QStringList{"name", "data"}
                                  << QStringList();
    QTest::newRow("jobs") << "workcenter/jobposts" << true << QStringList{"id", "name"} << QStringList();
    QTest::newRow("user record") << "account/initialize" << false
                                 << QStringList{"cityid", "companyid", "cityname", "citylng", "citylat",
                                                "userinfo", "softinfo", "serviceinfo", "limits", "jobname",
                                                "money", "enterprise", "offlineapp", "weiliao", "quyustore"}
                                 << QStringList();
    // Names listed in both columns must be texts that parse to a non-empty array. The others, such
    // as "enterfresh" or "storerentsearch", need only be present and not null.
    QTest::newRow("house book settings")
        << "app/gethousebookconfig" << false
        << QStringList{"item", "page", "enterfresh", "housepush", "setrepeat", "myrentsearch", "myrentshow",
                       "mysalesearch", "mysaleshow", "storerentsearch", "storerentshow", "storesalesearch",
                       "storesaleshow", "viewrecord", "chushoustate", "chuzustate"}
        << QStringList{"item", "myrentsearch", "myrentshow", "mysalesearch", "mysaleshow", "viewrecord",
                       "chushoustate", "chuzustate"};
    QTest::newRow("house book categories")
        << "app/gethousebookcategory" << false
        << QStringList{"property1", "property2", "traffic", "renttag", "saletag", "payway"} << QStringList();
    QTest::newRow("stores") << "workcenter/allstaff" << true << QStringList{"id", "name", "staff"}
                            << QStringList();
    QTest::newRow("staff") << "workcenter/stafflist" << true
                           << QStringList{"id", "name", "phone", "storeid", "jobname"} << QStringList();
    QTest::newRow("rights") << "workcenter/currentauth" << true << QStringList{"id", "title", "content"}
                            << QStringList();
    QTest::newRow("city listing settings") << "app/getpublicofferconfig" << false
                                           << QStringList{"showsort", "search"}
                                           << QStringList{"showsort", "search"};
    // Without keys the elements are checked as plain non-empty texts instead of objects.
    QTest::newRow("cloud districts") << "app/GetCloudDistric" << true << QStringList() << QStringList();
    QTest::newRow("customer book settings") << "app/getclientbookconfig" << true
                                            << QStringList{"type", "tags", "fukuan", "state"} << QStringList();
    QTest::newRow("customer book base settings") << "app/getclientbookbconfig" << false
                                                 << QStringList{"item", "liebiaoitem"}
                                                 << QStringList{"item", "liebiaoitem"};
    QTest::newRow("sale contract settings") << "app/scontractSetting" << false << QStringList{"tags"}
                                            << QStringList();
    QTest::newRow("rent contract settings") << "app/scontractrentsetting" << false << QStringList{"tags"}
                                            << QStringList();
    QTest::newRow("call settings") << "call/getsetting" << false
                                   << QStringList{"isopen", "housebook", "clientbook", "hetong"} << QStringList();
}

// One check for all the paths: the kind of "data", then the keys of each object, then the arrays
// held as text. An object answer is treated as a list of one, so both kinds share the loops at the
// end.
void TestDemoCompany::downloadPathsAnswerWithTheirShape()
{
    QFETCH(QString, path);
    QFETCH(bool, isArray);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, arrayTexts);

    start(20, 500);
    const QJsonObject reply = post(path);
    QCOMPARE(reply.value("code").toInt(), 200);
    const QJsonValue data = reply.value("data");
    QCOMPARE(data.isArray(), isArray);
    QList<QJsonObject> objects;
    if (isArray) {
        // An empty array would leave the loops nothing to check and pass without proof.
        QVERIFY(!data.toArray().isEmpty());
        for (const QJsonValue &element : data.toArray()) {
            if (keys.isEmpty())
                QVERIFY(element.isString() && !element.toString().isEmpty());
            else
                objects.append(element.toObject());
        }
    } else {
        QVERIFY(data.isObject());
        objects.append(data.toObject());
    }
    for (const QJsonObject &object : objects) {
        // A key holding JSON null counts as missing.
        for (const QString &key : keys)
            QVERIFY2(object.contains(key) && !object.value(key).isNull(), qPrintable(key));
        for (const QString &key : arrayTexts) {
            QVERIFY2(object.value(key).isString(), qPrintable(key));
            // Text that is not valid JSON, or holds something other than an array, gives an empty
            // array here and fails the next check.
            const QJsonArray items = QJsonDocument::fromJson(object.value(key).toString().toUtf8()).array();
            QVERIFY2(!items.isEmpty(), qPrintable(key));
        }
    }
}

void TestDemoCompany::userRecordAndRightsFollowTheStaffMember()
{
    start(20, 500);
    const standin::DemoAccount demo = m_company->demoAccount();
    QString asked = demo.phone;
    // The resolver holds a reference to the local variable, so assigning another phone changes who
    // the next request comes from. Requests must therefore stay within this function, while the
    // variable exists.
    m_company->setUserResolver([&asked](const Request &) { return asked; });

    const QJsonObject manager = post(QStringLiteral("account/initialize")).value("data").toObject();
    QCOMPARE(manager.value("userinfo").toObject().value("phone").toString(), demo.phone);
    QCOMPARE(manager.value("userinfo").toObject().value("name").toString(), demo.name);
    QVERIFY(manager.value("userinfo").toObject().value("ismanager").toBool());
    QCOMPARE(manager.value("companyid").toInt(), m_company->companyId());
    QCOMPARE(manager.value("userinfo").toObject().value("company").toString(), m_company->companyName());

    // An agent: not a manager, entering listings and own contracts granted.
    QString agentPhone;
    // Takes the phone from the served staff list, not from a fixed number. If several people have
    // this job the last one is used.
    for (const QJsonValue &staff : post(QStringLiteral("workcenter/stafflist")).value("data").toArray()) {
        if (staff.toObject().value("jobname").toString() == QStringLiteral("置业顾问"))
            agentPhone = staff.toObject().value("phone").toString();
    }
    QVERIFY(!agentPhone.isEmpty());
    asked = agentPhone;
    const QJsonObject agent = post(QStringLiteral("account/initialize")).value("data").toObject();
    QVERIFY(!agent.value("userinfo").toObject().value("ismanager").toBool());
    QCOMPARE(agent.value("jobname").toString(), QStringLiteral("置业顾问"));
    // Asks for the rights anew on each call, so the answer is that of the person currently set. An
    // id found in no group gives an empty object, for which "selected" reads as false.
    auto item = [this](int id) {
        for (const QJsonValue &group : post(QStringLiteral("workcenter/currentauth")).value("data").toArray()) {
            for (const QJsonValue &entry : group.toObject().value("content").toArray()) {
                if (entry.toObject().value("id").toInt() == id)
                    return entry.toObject();
            }
        }
        return QJsonObject();
    };
    QVERIFY(item(7).value("selected").toBool());
    QVERIFY(!item(7).contains("range"));   // entering listings has no data range
    QVERIFY(item(21).value("selected").toBool());
    QCOMPARE(item(21).value("range").toInt(), 2);
    QVERIFY(!item(1).value("selected").toBool());
    QCOMPARE(item(114).value("sons").toString(), QStringLiteral("A,B,C,D"));

    // Somebody the company does not know has to sign in again.
    asked = QStringLiteral("10000000000");
    // The 400 is the "code" inside the JSON body; post() does not look at the HTTP status.
    QCOMPARE(post(QStringLiteral("account/initialize")).value("code").toInt(), 400);
    // Synchronising is refused in the same way, so the user is resolved for data requests too and
    // not just when the user record is read.
    QCOMPARE(post(QStringLiteral("app/synchousebook"), "pageindex=1&lasttime=").value("code").toInt(), 400);
}

void TestDemoCompany::backfillCarriesOnlyTheAskedColumns()
{
    start(60, 500);
    // The body is already encoded: "%2C" is a comma and "%20" a blank, so the asked list reads
    // "newstate,vrurl,drop table house". The third name is no column, and the empty "communitykey"
    // asks for nothing from the estates.
    const QJsonObject data = post(QStringLiteral("app/synchouseInfo"),
                                  "housekey=newstate%2Cvrurl%2Cdrop%20table%20house&communitykey=")
                                 .value("data").toObject();
    const QJsonArray listings = data.value("housebook").toArray();
    QCOMPARE(listings.size(), 60);
    for (const QJsonValue &row : listings)
        QCOMPARE(row.toObject().keys(), (QStringList{"id", "newstate", "vrurl"}));
    QCOMPARE(listings.first().toObject().value("newstate").toString(),
             m_company->listing(listings.first().toObject().value("id").toInt()).value("newstate").toString());
    QVERIFY(data.value("community").toArray().isEmpty());
    // All 60 listings are still there, so the third name was not run as a statement.
    QCOMPARE(m_company->listingCount(), 60);
}

// Supplies main() with the application object that event loop, network and database drivers need.
// The include below brings in the meta-object code, as a class with Q_OBJECT is declared in this
// source file.
QTEST_MAIN(TestDemoCompany)
#include "tst_democompany.moc"
