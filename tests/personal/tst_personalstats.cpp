#include "../estate/EstateFixture.h"
#include "DemoStandin.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QtTest>

// The stand-in's figures behind the home pages: the records behind every
// tile, the rankings, the month's contract and commission lists and the
// notices, each checked against figures reached another way.
class TestPersonalStats : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs once after the last test, as initTestCase() runs once before the first; init() runs
    // before every test and every data row.
    void cleanupTestCase();
    void init();
    void drillDownTotalsEqualTheTiles();
    void aRangeHoldsItsLastDayWhole();
    void drillDownFiltersAndPages();
    void drillDownHandsOutOnlyOpenableRecords();
    void ownRowOpensWithoutTheManagerRight();
    void rankingsHoldOneRowPerPerson();
    void statisticsRankingAddsUpToTheTiles();
    void monthListsAddUpToThePerformance();
    void reversedRangesAreRefused_data();
    void reversedRangesAreRefused();
    void markedContractsLeaveTheMonth_data();
    void markedContractsLeaveTheMonth();
    void noticesComeFourAPage();

private:
    // Made in initTestCase() and kept until cleanupTestCase(), so changes a test makes to records
    // or rights are still there for the tests after it.
    std::unique_ptr<EstateFixture> m_fixture;
};

namespace {

// Wide enough to stand for all time in the checks below. A record dated outside these two days
// would be left out of both sides of a comparison.
const char kFrom[] = "2000-1-1";
const char kTo[] = "2030-12-31";

using Fields = QList<QPair<QString, QString>>;

// Asks for one page of the records behind a tile, over the wide range. Here itemid carries the
// type of the tile, whereas in tileFigures() it carries the item a group of tiles belongs to.
// range 1 asks for the company, 0 for the user's own records; extra adds filters such as store,
// name or job.
SessionOutcome detailPage(int range, int type, int page = 1, const Fields &extra = Fields())
{
    FormBody body = FormBody().add("pageindex", page).add("time1", kFrom).add("time2", kTo).add("itemid", type).add("range", range);
    for (const auto &field : extra)
        body.add(field.first, field.second);
    return sessionCall(api::account_datadetail, body);
}

// type -> figure of the tiles of every item, for range.
QMap<int, qint64> tileFigures(int range, const QString &from = QLatin1String(kFrom), const QString &to = QLatin1String(kTo))
{
    // The answers of the nine items are merged into one map. If a type came up under two items,
    // the later one would replace the earlier.
    QMap<int, qint64> figures;
    for (int item = 1; item <= 9; ++item) {
        const SessionOutcome o = sessionCall(
            api::account_DataPosts, FormBody().add("range", range).add("time1", from).add("time2", to).add("itemid", item));
        for (const QJsonValue &tile : o.data.toArray()) {
            // A tile without a type reads as 0 and is skipped, because there is no list of records
            // to hold its figure against.
            const int type = tile.toObject().value("type").toInt();
            if (type > 0)
                figures.insert(type, tile.toObject().value("count").toVariant().toLongLong());
        }
    }
    return figures;
}

// Gives a job the rights in items and leaves the demo manager signed in. A caller that wants to
// act as a member of that job has to sign him in afterwards. A check that fails here marks the
// test as failed but returns only from this helper.
void setRights(EstateFixture *fixture, int job, const QJsonArray &items)
{
    QVERIFY(fixture->signIn(fixture->demoPhone()));
    // The items go inside one group of an outer array, and the whole is sent as compact JSON text
    // in a single form field.
    const QJsonArray rights{QJsonObject{{"content", items}}};
    const SessionOutcome granted = sessionCall(
        api::workcenter_jobedit,
        FormBody().add("id", job).add("content", QString::fromUtf8(QJsonDocument(rights).toJson(QJsonDocument::Compact))));
    QVERIFY2(granted.success, qPrintable(granted.message));
}

} // namespace

void TestPersonalStats::initTestCase()
{
    m_fixture = std::make_unique<EstateFixture>();
    // start() is checked here because a failure in initTestCase() makes Qt Test skip the tests,
    // which could do nothing without the server.
    QVERIFY(m_fixture->start());
}

void TestPersonalStats::cleanupTestCase()
{
    m_fixture.reset();
}

void TestPersonalStats::init()
{
    // Several tests end with an agent signed in. Signing in before each one keeps the order of the
    // tests from mattering to who is asking.
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
}

// For the general manager every record may be opened: each tile's drill-down
// total equals its figure, for the whole company and for his own records,
// and every type 1 to 14 has records behind it.
void TestPersonalStats::drillDownTotalsEqualTheTiles()
{
    // 1 is the whole company, 0 the manager's own records. Both go through the same comparison.
    for (int range : {1, 0}) {
        const QMap<int, qint64> figures = tileFigures(range);
        // QMap gives its keys in ascending order, so this one comparison shows that all of 1 to 14
        // are there and nothing else is.
        QCOMPARE(figures.keys(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
        for (auto it = figures.constBegin(); it != figures.constEnd(); ++it) {
            const SessionOutcome page = detailPage(range, it.key());
            QVERIFY2(page.success, qPrintable(page.message));
            QCOMPARE(page.data.toObject().value("total").toVariant().toLongLong(), it.value());
            // Only the company has to have a record of every type. The manager's own figure for a
            // type may be 0.
            if (range == 1)
                QVERIFY2(it.value() > 0, qPrintable(QString::number(it.key())));
            const QJsonArray rows = page.data.toObject().value("data").toArray();
            // A page holds at most 20 rows: a total of 7 gives 7 on the first page, a total of 45
            // gives 20.
            QCOMPARE(qint64(rows.size()), qMin<qint64>(20, it.value()));
        }
    }
    // One month counts the same way as all time.
    const QMap<int, qint64> may = tileFigures(1, "2024-5-1", "2024-5-31");
    // Three types stand for the rest here. The full range above has already compared every type.
    for (int type : {1, 7, 12}) {
        const SessionOutcome page = sessionCall(
            api::account_datadetail,
            FormBody().add("pageindex", 1).add("time1", "2024-5-1").add("time2", "2024-5-31").add("itemid", type).add("range", 1));
        QCOMPARE(page.data.toObject().value("total").toVariant().toLongLong(), may.value(type));
    }
    // 15 and 0 lie just outside the types 1 to 14, and both are refused.
    QVERIFY(!detailPage(1, 15).success);
    QVERIFY(!detailPage(1, 0).success);
    // A date that cannot be read is refused too, instead of being taken as an open beginning.
    QVERIFY(!sessionCall(api::account_datadetail, FormBody().add("itemid", 1).add("range", 1).add("time1", "x").add("time2", kTo))
                 .success);
}

// A range of days holds its last day to its last second and nothing of the
// day after: the tile, the drill-down and the ranking all move with a
// listing that is entered then.
void TestPersonalStats::aRangeHoldsItsLastDayWhole()
{
    // A sale listing the demo manager entered, outside May and its next day.
    standin::DemoCompany &company = m_fixture->company();
    // The person who entered a listing is held as JSON text, so the phone is looked for together
    // with its key and quotes. A bare number could also match inside another value.
    const QString mine = QStringLiteral("\"phone\":\"%1\"").arg(m_fixture->demoPhone());
    int id = 0;
    // The listing must lie outside May 2024 and 1 June. Then moving it into May adds exactly one
    // to each figure, and moving it to 1 June has to bring back the first figures.
    for (int candidate : company.listingIds()) {
        const QVariantMap listing = company.listing(candidate);
        if (listing.value("types").toInt() == 0 && listing.value("lururen").toString().contains(mine)
            && !listing.value("createtime").toString().startsWith("2024/05")
            && !listing.value("createtime").toString().startsWith("2024/06/01")) {
            id = candidate;
            break;
        }
    }
    // Without a fitting listing the test fails here and changes no record.
    QVERIFY(id > 0);
    const QString entered = company.listing(id).value("createtime").toString();
    // Gives the same figure reached in three ways: the tile of type 1, the total of its drill-down
    // and the sum over the ranking, which takes the first statistic of each person's row. The
    // manager's view is used for the first two.
    const auto figures = [] {
        const SessionOutcome detail = sessionCall(
            api::account_datadetail,
            FormBody().add("pageindex", 1).add("time1", "2024-5-1").add("time2", "2024-5-31").add("itemid", 1).add("range", 1));
        const SessionOutcome ranking = sessionCall(
            api::account_paimingposts, FormBody().add("itemid", 1).add("time1", "2024-5-1").add("time2", "2024-5-31"));
        qint64 ranked = 0;
        for (const QJsonValue &row : ranking.data.toArray())
            ranked += row.toObject().value("content").toArray().at(0).toObject().value("num").toVariant().toLongLong();
        return QList<qint64>{tileFigures(1, "2024-5-1", "2024-5-31").value(1),
                             detail.data.toObject().value("total").toVariant().toLongLong(), ranked};
    };
    const QList<qint64> before = figures();
    QVERIFY(company.changeListing(id, {{"createtime", "2024/05/31 23:59:59"}}));
    const QList<qint64> lastSecond = figures();
    QVERIFY(company.changeListing(id, {{"createtime", "2024/06/01 00:00:00"}}));
    const QList<qint64> dayAfter = figures();
    // The old date is put back before the figures are compared. A failing QCOMPARE returns at
    // once, and the listing would otherwise stay moved for the tests that follow.
    QVERIFY(company.changeListing(id, {{"createtime", entered}}));
    // With figures of 10, 10 and 9 before, the last second of May has to give 11, 11 and 10, and
    // midnight of 1 June 10, 10 and 9 again.
    QCOMPARE(lastSecond, QList<qint64>({before.at(0) + 1, before.at(1) + 1, before.at(2) + 1}));
    QCOMPARE(dayAfter, before);
}

// Pages of 20 follow one another without overlap; a store, a person and a
// job narrow the records to those of that store, person and job.
void TestPersonalStats::drillDownFiltersAndPages()
{
    const SessionOutcome first = detailPage(1, 1, 1);
    const SessionOutcome second = detailPage(1, 1, 2);
    const qint64 total = first.data.toObject().value("total").toVariant().toLongLong();
    // More than 40 records are needed for both pages to be full, which the count of ids below
    // depends on.
    QVERIFY(total > 40);
    QSet<int> ids;
    for (const SessionOutcome &page : {first, second}) {
        for (const QJsonValue &row : page.data.toObject().value("data").toArray()) {
            const QJsonObject o = row.toObject();
            // Each row is checked for the kind of its values, since a wrong kind would be read as
            // 0 or an empty text by the conversions.
            QVERIFY(o.value("title").isString() && o.value("time").isString() && o.value("author").isString()
                    && o.value("des").isString() && o.value("own").isBool() && o.value("storeid").isDouble());
            ids.insert(o.value("id").toInt());
        }
    }
    // Two pages of 20 give 40 different ids. A record on both pages would be counted once in the
    // set and leave 39 or fewer.
    QCOMPARE(ids.size(), 40);

    const QVariantMap agent = m_fixture->agent();
    const int store = agent.value("storeid").toInt();
    const SessionOutcome stores = detailPage(1, 7, 1, {{"storeid", QString::number(store)}});
    QVERIFY(stores.success);
    const qint64 inStore = stores.data.toObject().value("total").toVariant().toLongLong();
    // The store has to hold fewer records than the company. If the filter were ignored, the two
    // totals would be equal and this would fail.
    QVERIFY(inStore > 0 && inStore < detailPage(1, 7).data.toObject().value("total").toVariant().toLongLong());
    for (const QJsonValue &row : stores.data.toObject().value("data").toArray())
        QCOMPARE(row.toObject().value("storeid").toInt(), store);

    // The agent's own customers, by name, equal what he sees as his own.
    const SessionOutcome named =
        detailPage(1, 7, 1, {{"storeid", QString::number(store)}, {"name", agent.value("name").toString()}});
    // The agent is signed in just for his own view. The manager comes back before the last
    // request, which asks for the company's records by job.
    QVERIFY(m_fixture->signIn(agent.value("phone").toString()));
    const SessionOutcome own = detailPage(0, 7);
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    QCOMPARE(named.data.toObject().value("total"), own.data.toObject().value("total"));
    // The job includes the agent and may include others, so its total can be larger than his but
    // not smaller.
    const SessionOutcome job = detailPage(1, 7, 1, {{"jobs", agent.value("jobid").toString()}});
    QVERIFY(job.data.toObject().value("total").toInt() >= own.data.toObject().value("total").toInt());
}

// An agent of item 57 (company) sees the company's records behind a tile,
// but only those his rights let him open: listings of his store or his own,
// customers by items 38/39, contracts by item 28's range.
void TestPersonalStats::drillDownHandsOutOnlyOpenableRecords()
{
    const QVariantMap agent = m_fixture->agent();
    const int job = agent.value("jobid").toInt();
    const int store = agent.value("storeid").toInt();
    // A mix of rights: the company view is on, contracts have a narrower range, and of the two
    // customer items only the second is selected. The loops below check what each of them leaves
    // over.
    setRights(m_fixture.get(), job,
              QJsonArray{QJsonObject{{"id", 57}, {"selected", true}, {"range", 0}},
                         QJsonObject{{"id", 28}, {"selected", true}, {"range", 1}},
                         QJsonObject{{"id", 38}, {"selected", false}}, QJsonObject{{"id", 39}, {"selected", true}}});
    // Read before the agent signs in, while setRights() still has the manager signed in. These are
    // the full figures the agent's lists are measured against.
    const QMap<int, qint64> company = tileFigures(1);
    QVERIFY(m_fixture->signIn(agent.value("phone").toString()));
    // Collects the rows of all pages and stops at the first one that is not full. With exactly 40
    // rows that is a third, empty page. A refused answer has no rows and ends the loop as well.
    auto all = [](int type) {
        QList<QJsonObject> rows;
        for (int page = 1;; ++page) {
            const QJsonArray part = detailPage(1, type, page).data.toObject().value("data").toArray();
            for (const QJsonValue &row : part)
                rows << row.toObject();
            if (part.size() < 20)
                return rows;
        }
    };
    const QList<QJsonObject> listings = all(1);
    // The list must be shorter than the company's figure: the agent sees the company view, but not
    // every record the tile counts.
    QVERIFY(!listings.isEmpty() && qint64(listings.size()) < company.value(1));
    // A listing passes as his own, as one of his store, or as one with store id 0.
    for (const QJsonObject &row : listings)
        QVERIFY(row.value("own").toBool() || row.value("storeid").toInt() == store || row.value("storeid").toInt() == 0);
    // Item 38 not selected: only his own customers and those of the company's pool.
    for (const QJsonObject &row : all(7))
        QVERIFY(row.value("own").toBool() || row.value("clienttype").toBool());
    // Contracts are held to the agent's store alone; unlike listings, being his own is no further
    // way in.
    const QList<QJsonObject> contracts = all(14);
    QVERIFY(qint64(contracts.size()) < company.value(14));
    for (const QJsonObject &row : contracts)
        QCOMPARE(row.value("storeid").toInt(), store);

    // Without item 28 no contract at all; without item 57 no manager's view.
    setRights(m_fixture.get(), job, QJsonArray{QJsonObject{{"id", 28}, {"selected", false}}});
    // setRights() has just signed the manager in, so the agent has to sign in again before his
    // view is asked for.
    QVERIFY(m_fixture->signIn(agent.value("phone").toString()));
    QCOMPARE(detailPage(1, 12).data.toObject().value("total").toInt(), 0);
    QCOMPARE(detailPage(0, 12).data.toObject().value("total").toInt(), 0);
    setRights(m_fixture.get(), job, QJsonArray{QJsonObject{{"id", 57}, {"selected", false}}});
    QVERIFY(m_fixture->signIn(agent.value("phone").toString()));
    // Without item 57 the company view is refused outright, while his own records still open.
    QVERIFY(!detailPage(1, 1).success);
    QVERIFY(detailPage(0, 1).success);
}

// A ranking's own row opens its records for a user without item 57: the
// manager's view naming him is his own records, and nobody else's.
void TestPersonalStats::ownRowOpensWithoutTheManagerRight()
{
    const QVariantMap agent = m_fixture->agent();
    setRights(m_fixture.get(), agent.value("jobid").toInt(), QJsonArray{QJsonObject{{"id", 57}, {"selected", false}}});
    QVERIFY(m_fixture->signIn(agent.value("phone").toString()));
    const QString me = agent.value("name").toString();
    const QString myStore = QString::number(agent.value("storeid").toInt());
    const SessionOutcome ranking = sessionCall(
        api::account_paimingposts, FormBody().add("itemid", 1).add("time1", kFrom).add("time2", kTo));
    QVERIFY2(ranking.success, qPrintable(ranking.message));
    // Rows are sorted by name: his goes into mine, any other into other, where the last one seen
    // stays. Both are needed, one for what must open and one for what must not.
    QJsonObject mine, other;
    for (const QJsonValue &row : ranking.data.toArray()) {
        const QJsonObject user = row.toObject().value("user").toObject();
        (user.value("name").toString() == me ? mine : other) = row.toObject();
    }
    QVERIFY(!mine.isEmpty() && !other.isEmpty());
    // Counts the statistics that were really compared. Were all of them without a type, the loop
    // would pass having checked nothing.
    int checked = 0;
    for (const QJsonValue &stat : mine.value("content").toArray()) {
        const int type = stat.toObject().value("type").toInt();
        if (type <= 0)
            continue;
        // One figure is reached in three ways: the number in his ranking row, the manager's view
        // narrowed to his store and name, and his own view.
        const SessionOutcome records = detailPage(1, type, 1, {{"storeid", myStore}, {"name", me}});
        QVERIFY2(records.success, qPrintable(records.message));
        QCOMPARE(records.data.toObject().value("total").toVariant().toLongLong(),
                 stat.toObject().value("num").toVariant().toLongLong());
        QCOMPARE(records.data.toObject().value("total"), detailPage(0, type).data.toObject().value("total"));
        ++checked;
    }
    QVERIFY(checked > 0);
    const QJsonObject otherUser = other.value("user").toObject();
    // Three requests close to the allowed one are refused: another person's name and store, his
    // own name with a store that is not his, and no name at all.
    QVERIFY(!detailPage(1, 1, 1, {{"storeid", QString::number(otherUser.value("storeid").toInt())},
                                  {"name", otherUser.value("name").toString()}})
                 .success);
    QVERIFY(!detailPage(1, 1, 1, {{"storeid", QString::number(agent.value("storeid").toInt() + 1000)}, {"name", me}}).success);
    QVERIFY(!detailPage(1, 1).success);
}

// The performance ranking: one row per active member, places in order,
// filtered by store and job; its figures add up to the company's month.
void TestPersonalStats::rankingsHoldOneRowPerPerson()
{
    const SessionOutcome month = sessionCall(api::account_personalpageyeji, FormBody().add("range", 1));
    QVERIFY(month.success);
    // Pairs the number the ranking takes as type2 with the member of the month's answer that
    // covers the same business. The month lists further down number the same three differently, so
    // the tables cannot be swapped.
    const struct { int business; const char *member; } kinds[] = {{2, "monthyeji"}, {0, "shoufangyeji"}, {1, "zufangyeji"}};
    for (const auto &kind : kinds) {
        // Measure 0 ranks by shouyong, 1 by qiandan. The sums have to come out the same either
        // way, as only the order changes.
        for (int measure : {0, 1}) {
            const SessionOutcome ranking =
                sessionCall(api::account_personalyejiposts, FormBody().add("type2", kind.business).add("type", measure));
            QVERIFY2(ranking.success, qPrintable(ranking.message));
            const QJsonArray rows = ranking.data.toArray();
            QVERIFY(rows.size() > 5);
            QSet<int> people;
            qint64 signedCount = 0, commission = 0;
            // Larger than any figure expected here, so that the first row passes the comparison.
            double last = 1e18;
            int lastPlace = 0;
            for (const QJsonValue &value : rows) {
                const QJsonObject row = value.toObject();
                people.insert(row.value("user").toObject().value("userid").toInt());
                signedCount += row.value("qiandan").toVariant().toLongLong();
                commission += row.value("shouyong").toVariant().toLongLong();
                const double figure = row.value(measure == 0 ? "shouyong" : "qiandan").toDouble();
                QVERIFY(figure <= last);
                // Equal places are allowed, because people with the same figure may share one. A
                // place must not go backwards.
                QVERIFY(row.value("sort").toInt() >= lastPlace);
                // The text repeats the number: a sort of 3 has to read 第3名.
                QCOMPARE(row.value("paiming").toString(), QStringLiteral("第%1名").arg(row.value("sort").toInt()));
                last = figure;
                lastPlace = row.value("sort").toInt();
            }
            // As many different user ids as rows, so nobody is ranked twice.
            QCOMPARE(people.size(), rows.size());
            const QJsonObject figures = month.data.toObject().value(QLatin1String(kind.member)).toObject();
            QCOMPARE(signedCount, figures.value("qiandan").toVariant().toLongLong());
            // Whole yuan per person: the sum may lose less than a yuan a row.
            QVERIFY(qAbs(commission - figures.value("shouyong").toVariant().toLongLong()) <= rows.size());
        }
    }
    const QVariantMap agent = m_fixture->agent();
    const int store = agent.value("storeid").toInt();
    // Store and job are given together, and every row left must belong to the store. The list must
    // not be empty, or the loop would check nothing.
    const QJsonArray inStore = sessionCall(api::account_personalyejiposts,
                                           FormBody().add("type2", 2).add("type", 0).add("storeid", store).add(
                                               "jobs", agent.value("jobid").toInt()))
                                   .data.toArray();
    QVERIFY(!inStore.isEmpty());
    for (const QJsonValue &row : inStore)
        QCOMPARE(row.toObject().value("user").toObject().value("storeid").toInt(), store);
    // A type2 that is no number is refused and not read as 0, which is a valid choice.
    QVERIFY(!sessionCall(api::account_personalyejiposts, FormBody().add("type2", "x")).success);
}

// The statistics ranking: categories are the item's tile captions; each
// person's statistics add up over the company to the manager's tiles, and
// the chosen category decides the order.
void TestPersonalStats::statisticsRankingAddsUpToTheTiles()
{
    for (int item = 1; item <= 7; ++item) {
        const SessionOutcome categories = sessionCall(api::account_paixucategory, FormBody().add("itemid", item));
        QVERIFY(categories.success);
        const QJsonArray names = categories.data.toArray();
        QVERIFY(!names.isEmpty());
        const SessionOutcome tiles = sessionCall(
            api::account_DataPosts, FormBody().add("range", 1).add("time1", kFrom).add("time2", kTo).add("itemid", item));
        // The last caption is asked for. For an item with several captions, a ranking that always
        // went by the first would then be likely to break the order checked below.
        const QString category = names.last().toString();
        const SessionOutcome ranking = sessionCall(
            api::account_paimingposts,
            FormBody().add("itemid", item).add("time1", kFrom).add("time2", kTo).add("categorys", category));
        QVERIFY2(ranking.success, qPrintable(ranking.message));
        // Sums the numbers of all people by caption, which is also how the tiles are matched
        // further down.
        QMap<QString, qint64> sums;
        qint64 last = std::numeric_limits<qint64>::max();
        for (const QJsonValue &row : ranking.data.toArray()) {
            for (const QJsonValue &stat : row.toObject().value("content").toArray()) {
                const QJsonObject o = stat.toObject();
                sums[o.value("title").toString()] += o.value("num").toVariant().toLongLong();
                if (o.value("title").toString() == category) {
                    // Only the chosen caption has to fall from row to row; the others may come in
                    // any order.
                    QVERIFY(o.value("num").toVariant().toLongLong() <= last);
                    last = o.value("num").toVariant().toLongLong();
                }
            }
        }
        // A person's figure is as many records as his drill-down holds.
        const QJsonArray rows = ranking.data.toArray();
        // The first three people of each item are enough here, as every statistic costs a further
        // request.
        for (int i = 0; i < rows.size() && i < 3; ++i) {
            const QJsonObject user = rows.at(i).toObject().value("user").toObject();
            for (const QJsonValue &stat : rows.at(i).toObject().value("content").toArray()) {
                // A statistic without a type of its own has no list of records to compare with.
                const int type = stat.toObject().value("type").toInt();
                if (type <= 0)
                    continue;
                const SessionOutcome records = detailPage(
                    1, type, 1, {{"storeid", QString::number(user.value("storeid").toInt())}, {"name", user.value("name").toString()}});
                QCOMPARE(records.data.toObject().value("total").toVariant().toLongLong(),
                         stat.toObject().value("num").toVariant().toLongLong());
            }
        }
        for (const QJsonValue &tile : tiles.data.toArray()) {
            const QJsonObject o = tile.toObject();
            // Records of staff who left count in the company but rank no one.
            QVERIFY2(sums.value(o.value("title").toString()) <= o.value("count").toVariant().toLongLong(),
                     qPrintable(o.value("title").toString()));
            // The sum may be smaller than the tile, but not 0 while the tile counts something.
            // Item 3 is exempt from this lower bound; the upper one above holds for it too.
            if (item != 3)
                QVERIFY(sums.value(o.value("title").toString()) > 0 || o.value("count").toInt() == 0);
        }
    }
    // Item 8 has no categories to sort by and is refused, although tileFigures() asks for its
    // tiles.
    QVERIFY(!sessionCall(api::account_paixucategory, FormBody().add("itemid", 8)).success);
    // 30 February has the form of a date but is no day, and it is refused.
    QVERIFY(!sessionCall(api::account_paimingposts, FormBody().add("itemid", 1).add("time1", "2024-2-30").add("time2", kTo))
                 .success);
}

// The month's signed contracts and received fees, page by page, are as many
// as the performance block counts, for the company and for an agent.
void TestPersonalStats::monthListsAddUpToThePerformance()
{
    // Counts the rows of a month list over all its pages, the fees or the signed contracts by the
    // flag. A refused page gives -1 and a row with values of the wrong kind -2; neither can equal
    // a real count, so the comparison at the caller fails. ids may be null when the rows need not
    // be told apart.
    auto count = [](bool commission, int type, int range, QSet<int> *ids) {
        qint64 rows = 0;
        for (int page = 1;; ++page) {
            const SessionOutcome o =
                sessionCall(commission ? api::account_pageshouyong : api::account_pageqiandan, FormBody().add("pageindex", page).add("type", type).add("range", range));
            if (!o.success) {
                qWarning("%s", qPrintable(o.message));
                return qint64(-1);
            }
            const QJsonArray part = o.data.toArray();
            for (const QJsonValue &row : part) {
                const QJsonObject r = row.toObject();
                if (ids)
                    ids->insert(r.value("id").toInt());
                if (!r.value("num").isString() || !r.value("title").isString() || !r.value("own").isBool())
                    return qint64(-2);
            }
            rows += part.size();
            // A page that is not full is the last one. With exactly 20 rows a second, empty page
            // is asked for.
            if (part.size() < 20)
                return rows;
        }
    };
    for (const QString &phone : {m_fixture->demoPhone(), m_fixture->agent().value("phone").toString()}) {
        QVERIFY(m_fixture->signIn(phone));
        // The manager is asked about the company, the agent about himself.
        const int range = phone == m_fixture->demoPhone() ? 1 : 0;
        const SessionOutcome month = sessionCall(api::account_personalpageyeji, FormBody().add("range", range));
        // The lists take 0 for the whole month and 1 and 2 for its two parts, unlike type2 of the
        // ranking, where the whole month is 2.
        const struct { int type; const char *member; } kinds[] = {{0, "monthyeji"}, {1, "shoufangyeji"}, {2, "zufangyeji"}};
        for (const auto &kind : kinds) {
            QSet<int> ids;
            const qint64 signedRows = count(false, kind.type, range, &ids);
            QCOMPARE(signedRows, month.data.toObject().value(QLatin1String(kind.member)).toObject().value("qiandan")
                                     .toVariant().toLongLong());
            // As many ids as rows: no contract appears on two pages.
            QCOMPARE(qint64(ids.size()), signedRows);
            // For the fees, a count of 0 or more tells that every page was answered and every row
            // had values of the right kind.
            QVERIFY(count(true, kind.type, range, nullptr) >= 0);
        }
        // The company's list is refused to the agent.
        if (range == 0)
            QVERIFY(!sessionCall(api::account_pageqiandan, FormBody().add("pageindex", 1).add("type", 0).add("range", 1))
                         .success);
    }
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    // Lists that were all empty would agree with figures of 0, so the company has to have at least
    // one row in each kind of list.
    QVERIFY(count(false, 1, 1, nullptr) > 0);
    QVERIFY(count(true, 0, 1, nullptr) > 0);
}

void TestPersonalStats::reversedRangesAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("itemid");
    // Each row is a path that takes a range of days. itemid is an item for the first and the last,
    // and the type of a tile for the second.
    QTest::newRow("tiles") << QString(api::account_DataPosts) << QStringLiteral("1");
    QTest::newRow("records behind a tile") << QString(api::account_datadetail) << QStringLiteral("1");
    QTest::newRow("statistics ranking") << QString(api::account_paimingposts) << QStringLiteral("1");
}

// A range of days that ends before it begins is refused as the home page's
// chooser refuses it, not answered with figures of 0; one day is a range.
void TestPersonalStats::reversedRangesAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QString, itemid);
    // The same fields go to all three paths, so one request serves every row.
    const auto ask = [&](const char *from, const char *to) {
        return sessionCall(path, FormBody().add("itemid", itemid).add("range", 1).add("pageindex", 1).add("time1", from)
                                     .add("time2", to));
    };
    // The end lies one day before the beginning, the smallest reversal there is. The message is
    // compared too, as a refusal for another reason would not prove the point.
    const SessionOutcome reversed = ask("2026-12-28", "2026-12-27");
    QVERIFY(!reversed.success);
    QCOMPARE(reversed.message, QStringLiteral("开始时间不能晚于结束时间！"));
    const SessionOutcome oneDay = ask("2024-5-31", "2024-5-31");
    QVERIFY2(oneDay.success, qPrintable(oneDay.message));
}

void TestPersonalStats::markedContractsLeaveTheMonth_data()
{
    // mark is sent as the new status later on and is not used for that when invited is true, since
    // no contract comes about then.
    QTest::addColumn<int>("mark");        // the status the contract is marked with, 0 none
    QTest::addColumn<bool>("invited");    // signed by a member still invited
    QTest::newRow("terminated (解除)") << 1 << false;
    QTest::newRow("voided (作废)") << 2 << false;
    QTest::newRow("signer still invited (邀请中)") << 0 << true;
}

// A contract of the month marked terminated or voided is no signed contract
// any more, and a member still invited signs none: the manager's figure, its
// list and the ranking count the same contracts.
void TestPersonalStats::markedContractsLeaveTheMonth()
{
    QFETCH(int, mark);
    QFETCH(bool, invited);
    QVERIFY(m_fixture->signIn(m_fixture->demoPhone()));
    // The manager's figure for the month, read anew on each call; listed() and ranked() below
    // reach the same count by the list and by the ranking.
    auto figure = [] {
        return sessionCall(api::account_personalpageyeji, FormBody().add("range", 1))
            .data.toObject()
            .value("monthyeji")
            .toObject()
            .value("qiandan")
            .toVariant()
            .toLongLong();
    };
    // Gathers every page of the list, up to the first that is not full, because the later steps
    // need the rows themselves and not just their number.
    auto listed = [] {
        QList<QJsonObject> rows;
        for (int page = 1;; ++page) {
            const QJsonArray part = sessionCall(api::account_pageqiandan,
                                                FormBody().add("pageindex", page).add("type", 0).add("range", 1))
                                        .data.toArray();
            for (const QJsonValue &row : part)
                rows << row.toObject();
            if (part.size() < 20)
                return rows;
        }
    };
    // type2 2 is the whole month's business, the same that monthyeji and the list of type 0 cover,
    // so the three counts can be compared.
    auto ranked = [] {
        qint64 sum = 0;
        for (const QJsonValue &row :
             sessionCall(api::account_personalyejiposts, FormBody().add("type2", 2).add("type", 1)).data.toArray())
            sum += row.toObject().value("qiandan").toVariant().toLongLong();
        return sum;
    };
    // The three ways have to agree before anything is changed; otherwise a difference at the end
    // could have been there from the start.
    const qint64 before = figure();
    const QList<QJsonObject> rows = listed();
    QCOMPARE(qint64(rows.size()), before);
    QCOMPARE(ranked(), before);
    // The date of the new contract is taken from the first row, so there has to be one.
    QVERIFY(!rows.isEmpty());

    // A sale contract signed today, by the agent or by a member just invited.
    const QVariantMap agent = m_fixture->agent();
    QString phone = agent.value("phone").toString();
    QString name = agent.value("name").toString();
    if (invited) {
        // Adding 100 gives three digits and with them a phone of 11: a mark of 0 makes
        // 13912340100.
        phone = QStringLiteral("13912340%1").arg(mark + 100);
        name = QStringLiteral("新邀请");
        QVERIFY(sessionCall(api::workcenter_addstaff, FormBody()
                                                          .add("name", name)
                                                          .add("phone", phone)
                                                          .add("storeid", agent.value("storeid").toInt())
                                                          .add("jobs", agent.value("jobid").toInt()))
                    .success);
    }
    // One person as JSON text, used for the seller and the buyer alike.
    const QString party = QStringLiteral("[{\"name\":\"王五\",\"phone\":\"13700000000\"}]");
    // The signing date is the first ten characters of a listed contract's time. That contract
    // counts in this month, so the new one on the same day does too.
    const SessionOutcome signedNow = sessionCall(api::app_scontractadd, FormBody()
                                                                        .add("storeid", agent.value("storeid").toInt())
                                                                        .add("qianrenphone", phone)
                                                                        .add("qianren", name)
                                                                        .add("qiantimes", rows.first().value("time").toString().left(10))
                                                                        .add("houseaddress", QStringLiteral("长江西路 1 号"))
                                                                        .add("builtuparea", 90)
                                                                        .add("price", 100)
                                                                        .add("heprice", 100)
                                                                        .add("fukuantype", QStringLiteral("一次性付款"))
                                                                        .add("paydkvalue", 0)
                                                                        .add("tuoguanvalue", 100)
                                                                        .add("selleryongjin", 1000)
                                                                        .add("buyeryongjin", 1000)
                                                                        .add("sellerinfo", party)
                                                                        .add("buyerinfo", party));
    if (invited) {
        // The invited member is not accepted as signer, and the message tells that this is the
        // reason. No contract was made, so the figures have to be untouched.
        QCOMPARE(signedNow.message, QStringLiteral("请选择签约人"));
    } else {
        QVERIFY2(signedNow.success, qPrintable(signedNow.message));
        // The contract has to count before it is marked. Without this step, one that never counted
        // would pass the checks below.
        QCOMPARE(figure(), before + 1);
        int id = 0;
        // The new contract is taken to be the listed one with the highest id.
        for (const QJsonObject &row : listed())
            id = qMax(id, row.value("id").toInt());
        QVERIFY(id > 0);
        QVERIFY(sessionCall(api::app_scontractstatus, FormBody().add("id", id).add("type", mark)).success);
        // The list is fetched anew after the mark, and the contract must be gone from it.
        for (const QJsonObject &row : listed())
            QVERIFY(row.value("id").toInt() != id);
    }
    // Both ways through end where they began: the refused contract never counted, and the marked
    // one counts no more. All three counts are read again.
    QCOMPARE(figure(), before);
    QCOMPARE(qint64(listed().size()), before);
    QCOMPARE(ranked(), before);
}

// Notices come four a page with the total; read and unread both appear.
void TestPersonalStats::noticesComeFourAPage()
{
    const SessionOutcome first = sessionCall(api::account_personalInfomationposts, FormBody().add("pageindex", 1));
    QVERIFY2(first.success, qPrintable(first.message));
    const int total = first.data.toObject().value("total").toInt();
    QVERIFY(total > 0);
    int read = 0, unread = 0, seen = 0;
    // Rounds up to whole pages: 9 notices give (9 + 3) / 4 = 3 pages, 8 give 2.
    for (int page = 1; page <= (total + 3) / 4; ++page) {
        const QJsonArray rows =
            sessionCall(api::account_personalInfomationposts, FormBody().add("pageindex", page)).data.toObject().value("data").toArray();
        // Full pages hold 4 and the last one the rest: with 9 notices, page 3 has min(4, 9 - 8) =
        // 1.
        QCOMPARE(rows.size(), qMin(4, total - (page - 1) * 4));
        for (const QJsonValue &row : rows) {
            const QJsonObject o = row.toObject();
            QVERIFY(o.value("id").toInt() > 0 && o.value("title").isString() && o.value("time").isString());
            (o.value("isread").toBool() ? read : unread) += 1;
            ++seen;
        }
    }
    // The rows of all pages together are as many as the total says.
    QCOMPARE(seen, total);
    QVERIFY(unread > 0);
    Q_UNUSED(read);
}

// As the test class is declared in this .cpp, the moc code included below is needed for it to
// link.
QTEST_MAIN(TestPersonalStats)
#include "tst_personalstats.moc"
