/*
 * Drives estate merges by requests to a served demo company, then reads the outcome straight from
 * the DemoCompany object. Before each test, init builds a fresh in-memory company from a fixed
 * seed, serves it and signs in its demo account; cleanup takes it all down again. pickEstates
 * chooses a source and a target estate, and makeTwin plants one known duplicate between them, so
 * the tests measure a change and need not know the generated data.
 */
#include "tests/support/DemoStandin.h"
#include "tests/support/TestSupport.h"

#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "standin/base/DemoAccounts.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonObject>
#include <QNetworkProxy>
#include <QtTest>

#include <memory>

using standin::DemoAccounts;
using standin::DemoCompany;
using standin::StandinServer;

// Merging an estate into another from the estate archive: the dialog asks how
// many listings the two estates hold twice (same kind, building, unit and
// room) before it deletes the old estate and moves its listings over; the
// listings held twice wait for their publisher again.
class TestDemoEstateMerge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void countsOnlyListingsHeldTwice();
    void mergeMovesListingsAndDeletesTheEstate();
    void refusals_data();
    void refusals();

private:
    SessionOutcome call(const QString &path, const QByteArray &body)
    {
        return sessionCall(m_server->rootUrl() + path, body);
    }
    // Two estates that both hold listings, the first one's listings by id.
    void pickEstates(int *from, int *to, QList<int> *fromListings) const;
    // Makes listing id the same home as a listing of estate to.
    void makeTwin(int id, int to);

    std::unique_ptr<TempAppRoot> m_root;
    std::unique_ptr<RecordingRequestUi> m_ui;
    std::unique_ptr<DemoCompany> m_company;
    std::unique_ptr<DemoAccounts> m_accounts;
    std::unique_ptr<StandinServer> m_server;
};

void TestDemoEstateMerge::initTestCase()
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestDemoEstateMerge::init()
{
    m_root = std::make_unique<TempAppRoot>();
    m_ui = std::make_unique<RecordingRequestUi>();
    // The cookies are globals that outlive a test, so a session of the previous server would
    // otherwise go along with the first request to the new one.
    loginCookieHeader = QVariant();
    loginCookies.clear();
    standin::DemoOptions options;
    // The fixed seed and clock keep the company the same from run to run. With 400 listings over
    // 20 estates, an average of 20 each, pickEstates has room to find two estates of three or
    // more.
    options.seed = 5;
    options.listings = 400;
    options.estates = 20;
    options.stores = 2;
    options.staffPerStore = 3;
    options.now = QDateTime(QDate(2024, 6, 1), QTime(12, 0));
    QString error;
    m_company = DemoCompany::create(QStringLiteral(":memory:"), options, &error);
    QVERIFY2(m_company, qPrintable(error));
    m_accounts = std::make_unique<DemoAccounts>(*m_company);
    m_server = serveDemo(*m_company, m_accounts.get());
    QVERIFY(m_server);
    QVERIFY(signInAt(m_server->rootUrl(), m_company->demoAccount().phone, QStringLiteral("demo1234")));
}

void TestDemoEstateMerge::cleanup()
{
    // Goes against the order of construction: the server was made from the company and the
    // accounts, and the accounts from the company, so the company must outlast both.
    m_server.reset();
    m_accounts.reset();
    m_company.reset();
    m_ui.reset();
    m_root.reset();
    loginCookieHeader = QVariant();
    loginCookies.clear();
}

// Takes the first two estates, in the order of estateIds, that hold at least three listings. When
// there are fewer than two, the check fails and returns before fromListings is written.
void TestDemoEstateMerge::pickEstates(int *from, int *to, QList<int> *fromListings) const
{
    QHash<int, QList<int>> byEstate;
    for (int id : m_company->listingIds())
        byEstate[m_company->listing(id).value(QStringLiteral("mycommunityid")).toInt()].append(id);
    *from = *to = 0;
    for (int estate : m_company->estateIds()) {
        if (byEstate.value(estate).size() < 3)
            continue;
        if (!*from)
            *from = estate;
        else if (!*to)
            *to = estate;
    }
    QVERIFY(*from && *to);
    *fromListings = byEstate.value(*from);
}

void TestDemoEstateMerge::makeTwin(int id, int to)
{
    for (int other : m_company->listingIds()) {
        const QVariantMap twin = m_company->listing(other);
        if (twin.value(QStringLiteral("mycommunityid")).toInt() != to)
            continue;
        // Copies only kind, building, unit and room from the first listing found in the target.
        // The changed listing keeps its own estate, so the two become the same home only in view
        // of a merge.
        QVERIFY(m_company->changeListing(id, {{QStringLiteral("types"), twin.value(QStringLiteral("types"))},
                                             {QStringLiteral("buildingNo"), twin.value(QStringLiteral("buildingNo"))},
                                             {QStringLiteral("unitNo"), twin.value(QStringLiteral("unitNo"))},
                                             {QStringLiteral("roomNo"), twin.value(QStringLiteral("roomNo"))}}));
        return;
    }
    QFAIL("the target estate holds no listing");
}

void TestDemoEstateMerge::countsOnlyListingsHeldTwice()
{
    int from = 0, to = 0;
    QList<int> listings;
    pickEstates(&from, &to, &listings);
    // Adds the sale and rent counts, because the planted twin may be of either kind, depending on
    // which target listing makeTwin met first.
    auto duplicates = [&] {
        const SessionOutcome reply = call(QStringLiteral("app/communityHousecount2"),
                                          FormBody().add(QStringLiteral("communityid"), from)
                                                  .add(QStringLiteral("newcommunityid"), to));
        // The check sits in a lambda of its own because the macro returns without a value on
        // failure, which would not compile in a lambda that returns an int.
        [&] { QVERIFY2(reply.success, qPrintable(reply.message)); }();
        const QJsonObject counts = reply.data.toObject();
        return counts.value(QStringLiteral("repsellcount")).toInt() + counts.value(QStringLiteral("reprentcount")).toInt();
    };
    // The generated data may hold duplicates already, so the test compares with this count and not
    // with zero: 2 before must become 3 after.
    const int before = duplicates();
    QVERIFY2(before < listings.size(), "every listing of the estate counted as held twice");

    makeTwin(listings.first(), to);
    QCOMPARE(duplicates(), before + 1);
}

void TestDemoEstateMerge::mergeMovesListingsAndDeletesTheEstate()
{
    int from = 0, to = 0;
    QList<int> listings;
    pickEstates(&from, &to, &listings);
    makeTwin(listings.first(), to);
    const SessionOutcome reply = call(QStringLiteral("app/communitydelete"),
                                      FormBody().add(QStringLiteral("id"), from).add(QStringLiteral("type"), 0)
                                              .add(QStringLiteral("newcommunityid"), to));
    QVERIFY2(reply.success, qPrintable(reply.message));

    QVERIFY(m_company->estate(from).isEmpty());
    // Uses the ids gathered before the merge, since the source estate can no longer be asked for
    // them. The estate name is stored in the listing too and must follow the new estate.
    for (int id : listings) {
        const QVariantMap listing = m_company->listing(id);
        QCOMPARE(listing.value(QStringLiteral("mycommunityid")).toInt(), to);
        QCOMPARE(listing.value(QStringLiteral("name")).toString(), m_company->estate(to).value(QStringLiteral("name")).toString());
    }
    // The home held twice waits for its publisher.
    QCOMPARE(m_company->listing(listings.first()).value(QStringLiteral("housestatus")).toInt(), 0);
}

// Each row breaks one condition only. The last one names a valid target, so that nothing but the
// kind of deletion can cause the refusal.
void TestDemoEstateMerge::refusals_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("sameTarget");
    QTest::addColumn<bool>("noTarget");
    QTest::newRow("merge into itself") << "0" << true << false;
    QTest::newRow("merge without a target") << "0" << false << true;
    QTest::newRow("unknown kind of deletion") << "2" << false << false;
}

void TestDemoEstateMerge::refusals()
{
    QFETCH(QString, type);
    QFETCH(bool, sameTarget);
    QFETCH(bool, noTarget);
    int from = 0, to = 0;
    QList<int> listings;
    pickEstates(&from, &to, &listings);
    FormBody body;
    body.add(QStringLiteral("id"), from).add(QStringLiteral("type"), type);
    // Without a target the field is left out altogether, not sent as zero.
    if (!noTarget)
        body.add(QStringLiteral("newcommunityid"), sameTarget ? from : to);
    const SessionOutcome reply = call(QStringLiteral("app/communitydelete"), body);
    QVERIFY(!reply.success);
    // A refusal must also leave no partial work behind: the estate still exists and its listings
    // still belong to it.
    QVERIFY(!m_company->estate(from).isEmpty());
    for (int id : listings)
        QCOMPARE(m_company->listing(id).value(QStringLiteral("mycommunityid")).toInt(), from);
}

QTEST_MAIN(TestDemoEstateMerge)
#include "tst_demoestatemerge.moc"
