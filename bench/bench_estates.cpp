// Speed of the estate queries on a client store of 50,000 estates and
// 1,000,000 listings, each case beside a baseline that the same run measures
// on the same file: hand-written SQLite through its own interface. The
// baselines leave out what plain SQL does not do (unscrambling, records),
// so a ratio is what the store costs on top of the database work.
//
//   domora-bench-estates [estates listings]
//
// The store is made once under the data folder (bench-data beside the
// executable, or DOMORA_BENCH_DATA) and kept between runs.

#include "bench/BenchSupport.h"
#include "core/AppGlobals.h"
#include "core/Scrambler.h"
#include "platform/AppPaths.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using domorabench::dataFolder;
using domorabench::fail;

const char *const kDistricts[] = {"蜀山区", "包河区", "庐阳区", "瑶海区", "高新区", "经开区", "政务区", "滨湖区"};
const char *const kPrefixes[] = {"阳光", "万科", "绿地", "保利", "金色", "翡翠", "融科", "华润", "中海", "世纪"};
const char *const kSuffixes[] = {"花园", "城", "公馆", "家园", "新村", "雅苑", "名都", "广场"};
// Runs parallel to kPrefixes: both are indexed by id % 10, so entries must be added or moved in
// both. The merge chooser case relies on "wanke" being here.
const char *const kPinyin[] = {"yangguang", "wanke", "lvdi", "baoli", "jinse", "feicui", "rongke", "huarun", "zhonghai", "shiji"};
constexpr int kBigEstate = 1;        // the estate with 50 buildings and many listings
constexpr int kStore = 3;            // the viewer's store

// Estates take the districts in turn, so each district holds about an eighth of them.
QString districtOf(int i) { return QString::fromUtf8(kDistricts[i % 8]); }
// Yields 48 names, one for each areaid (id % 48 + 1). Estates 3 and 51 both get district 3 and
// part 0, and both have areaid 4.
QString areaOf(int i) { return districtOf(i) + QStringLiteral("%1片").arg(i / 8 % 6); }

// Fills an empty company database. The estates go through the store's own table class, the
// listings through SQLite directly on the same file. The store's connection is closed for the
// direct part and opened again at the end.
void makeStore(int estates, int listings)
{
    std::fprintf(stderr, "making a store of %d estates and %d listings...\n", estates, listings);
    // The fixed seed makes two stores of the same sizes alike. Adding, removing or moving a draw
    // changes the values drawn after it.
    QRandomGenerator rng(20240601);
    {
        CommunityMessage_DataSqlTable table;
        QList<QVariantMap> batch;
        for (int id = 1; id <= estates; ++id) {
            QVariantList buildings;
            // Gives 4 to 15 buildings, or 50 for the big estate. The listing loop below repeats
            // this formula to pick a building, so both must change together or listings would name
            // buildings their estate lacks.
            const int count = id == kBigEstate ? 50 : 4 + id % 12;
            // With at most 50 buildings, id * 100 + b stays unique: estate 1 has 101 to 150,
            // estate 2 has 201 to 206.
            for (int b = 1; b <= count; ++b)
                buildings << QVariantMap{{"id", id * 100 + b}, {"name", QString::number(b)}, {"unit", 2},
                                         {"lng", "117.2"}, {"lat", "31.8"}};
            // Prefix, suffix and number together make each name unique. Estate 85 takes prefix 5,
            // suffix 0 and number 1; estate 5 differs from it only in having number 0.
            batch << QVariantMap{{"id", id},
                                 {"companyid", 1},
                                 {"name", QString::fromUtf8(kPrefixes[id % 10]) + QString::fromUtf8(kSuffixes[id / 10 % 8])
                                              + QStringLiteral("%1期").arg(id / 80)},
                                 {"district", id % 8 + 1},
                                 {"districtname", districtOf(id)},
                                 {"areaid", id % 48 + 1},
                                 {"areaname", areaOf(id)},
                                 {"address", QStringLiteral("长江路%1号").arg(id)},
                                 {"pinyin", QString::fromLatin1(kPinyin[id % 10]) + QString::number(id)},
                                 {"price", 6000 + int(rng.bounded(30000))},
                                 {"primaryschool", "一小"},
                                 {"lasttime", "2024/01/01 00:00:00"},
                                 {"building", buildings}};
            // Writes in groups of 5,000 so the maps of all estates are never held at once. The
            // second condition writes the last, possibly smaller group.
            if (batch.size() == 5000 || id == estates) {
                table.insertCommunities(batch);
                batch.clear();
            }
        }
        HouseMessage_DataSqlTable houses;   // the table and its indexes
    }
    const QString path = BaseSqlObject().getDBAddress(CompanyDB);
    // Releases the store's connection before another one writes to the file.
    BaseSqlObject().closeDB(CompanyDB);
    sqlite3 *db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        fail(QStringLiteral("cannot open %1").arg(path));
    // One transaction for all listings; otherwise SQLite would commit after each insert, which is
    // far slower.
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    if (sqlite3_prepare_v2(db,
                           "insert into house(id, mycommunityid, types, housestatus, stype, storeid, buildingNo, name, "
                           "istop) values(?,?,?,?,?,?,?,?,0)",
                           -1, &insert, nullptr) != SQLITE_OK)
        fail(QString::fromUtf8(sqlite3_errmsg(db)));
    QVector<QByteArray> buildingNames;
    // Building names are stored scrambled. The 50 possible ones are scrambled once here instead of
    // once per listing.
    for (int b = 1; b <= 50; ++b)
        buildingNames << getMiWen(QString::number(b)).toUtf8();
    // With the default sizes the big estate gets 10,000 listings. The other 990,000 are spread
    // over estates 2 to 50,000, about 20 each.
    for (int id = 1; id <= listings; ++id) {
        // One listing in a hundred lies in the big estate.
        const int estate = id % 100 == 0 ? kBigEstate : 2 + int(rng.bounded(estates - 1));
        const int buildings = estate == kBigEstate ? 50 : 4 + estate % 12;
        sqlite3_bind_int(insert, 1, id);
        sqlite3_bind_int(insert, 2, estate);
        // These draws decide how many rows the count case reads. About 80 % have housestatus 1,
        // and 60 % have stype 0. Of the other 40 %, an eighth belong to the viewer's store, so 65
        // % are visible to him. In the big estate that leaves about 5,200 of 10,000 listings.
        sqlite3_bind_int(insert, 3, rng.bounded(10) < 7 ? 0 : 1);
        sqlite3_bind_int(insert, 4, rng.bounded(10) < 8 ? 1 : 0);
        sqlite3_bind_int(insert, 5, rng.bounded(10) < 6 ? 0 : 1);
        sqlite3_bind_int(insert, 6, 1 + int(rng.bounded(8)));
        const QByteArray &building = buildingNames.at(int(rng.bounded(buildings)));
        // SQLITE_STATIC makes SQLite use the bytes without copying them. That holds because
        // buildingNames is not changed until the statement is finalized.
        sqlite3_bind_text(insert, 7, building.constData(), building.size(), SQLITE_STATIC);
        sqlite3_bind_text(insert, 8, "x", 1, SQLITE_STATIC);
        if (sqlite3_step(insert) != SQLITE_DONE)
            fail(QString::fromUtf8(sqlite3_errmsg(db)));
        // Makes the statement ready to run again. Old bindings survive a reset, but each pass
        // binds all eight values anew.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    // Gathers the statistics SQLite's planner uses to choose indexes. They are kept in the file,
    // so the store and the baselines plan with the same ones.
    sqlite3_exec(db, "analyze", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Opens the connection closed above again, since main() goes on to query through the store.
    if (!BaseSqlObject().createDB(CompanyDB))
        fail(QStringLiteral("cannot reopen the company database"));
}

// Median wall time in microseconds of runs calls of work, after one warm-up.
double medianMicros(const std::function<void()> &work, int runs)
{
    // The warm-up call is not timed; it lets caches fill first, so the times are those of repeated
    // queries.
    work();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::sort(times.begin(), times.end());
    // For 15 runs this is index 7, the eighth of the sorted times; an even number of runs gives
    // the upper of the two middle ones. runs must be at least 1, as at() throws on an empty
    // vector.
    return times.at(times.size() / 2);
}

// The baseline's own connection to the company file, separate from the store's. It prepares its
// statement anew on each run, so preparation is part of the baseline's time.
class Raw
{
public:
    explicit Raw(const QString &path)
    {
        // Opened read-only, SQLite does not create a missing file, so the store must have been
        // made before a Raw is constructed.
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            fail(QStringLiteral("cannot open %1").arg(path));
        // A negative cache size is in KiB: 16,384 KiB, or 16 MiB.
        sqlite3_exec(m_db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    }
    ~Raw() { sqlite3_close_v2(m_db); }

    // Runs sql with texts bound in order and steps through every row,
    // touching each column; returns the rows.
    int run(const char *sql, const QList<QVariant> &values)
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            fail(QString::fromUtf8(sqlite3_errmsg(m_db)));
        // Owns the bound texts until the statement is finalized, because SQLITE_STATIC makes no
        // copy. Appending may move the QByteArray objects but not the character data they point
        // to, so texts bound earlier stay valid.
        QList<QByteArray> keep;
        for (int i = 0; i < values.size(); ++i) {
            // SQLite numbers its parameters from 1, hence i + 1. Only a QVariant holding exactly
            // an int is bound as a number; other types go in as text.
            if (values.at(i).type() == QVariant::Int) {
                sqlite3_bind_int(statement, i + 1, values.at(i).toInt());
            } else {
                keep << values.at(i).toString().toUtf8();
                sqlite3_bind_text(statement, i + 1, keep.last().constData(), keep.last().size(), SQLITE_STATIC);
            }
        }
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            // Stepping alone need not decode each column. Reading them as text makes the baseline
            // fetch the values, as a caller who wants the rows would.
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                sqlite3_column_text(statement, c);
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3 *m_db = nullptr;
};

// One line of the report, with both times as medians in microseconds.
struct Case
{
    const char *name;
    // The largest allowed ratio of store to baseline; a ratio equal to it still passes.
    double limit;
    double store;
    double baseline;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The sizes count only when both are given; with a single argument both defaults apply.
    const int estates = argc > 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    const int listings = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000000;
    // toInt() gives 0 for text that is not a number, so such arguments also end here.
    if (estates < 100 || listings < 1000)
        fail(QStringLiteral("usage: domora-bench-estates [estates listings]"));

    // The sizes are part of the folder name, so stores of different sizes are kept side by side.
    // The root must be set before a database is opened, as the paths are taken from it.
    AppPaths::setRootForTests(dataFolder() + QStringLiteral("/estates-%1-%2").arg(estates).arg(listings));
    userKey = QStringLiteral("13800000099");
    // The same company as the companyid that makeStore() gives the estates.
    companyIdText = QStringLiteral("1");
    if (!BaseSqlObject().createDB(UserDB) || !BaseSqlObject().createDB(CompanyDB))
        fail(QStringLiteral("cannot open the databases"));
    // The viewer: an agent, so the listing counts are limited to the shared
    // listings and those of the own store.
    UserMessage_DataSqlTable().updateValue(
        QStringLiteral("init"),
        QStringLiteral(R"({"userinfo":{"phone":"13800000099","storeid":%1,"ismanager":false}})").arg(kStore));
    const QString path = BaseSqlObject().getDBAddress(CompanyDB);
    const QString ready = path + QStringLiteral(".ready");
    // The marker file is written only after makeStore() has returned, so a run that stopped
    // halfway does not leave a store that counts as finished.
    if (!QFile::exists(ready)) {
        makeStore(estates, listings);
        QFile(ready).open(QIODevice::WriteOnly);
    }
    CommunityMessage_DataSqlTable communities;
    HouseMessage_DataSqlTable houses;
    Raw raw(path);
    // The same columns in the same order as ownSelect below. Change both together, or the two
    // sides of the first two cases would no longer read the same data.
    const QStringList ownColumns = {"id",      "name",          "districtname", "areaname", "othrename",
                                    "address", "primaryschool", "middleschool", "picture",  "price"};
    const char *ownSelect = "id, name, districtname, areaname, othrename, address, primaryschool, middleschool, picture, price";
    const int runs = 15;
    QList<Case> cases;

    // 1. The own-estate page by district: a page and its count.
    {
        // District 3 holds the estates with id % 8 = 3, which is 6,250 of 50,000.
        CommunitySearchParam param;
        param.districtName = districtOf(3);
        // The district name is stored scrambled, so the plain SQL has to compare with the
        // scrambled text.
        const QString scrambled = getMiWen(param.districtName);
        const double store = medianMicros([&] {
            communities.getCommunityList(param, 3, 5, ownColumns);
            communities.getCommunityCount(param);
        }, runs);
        // Page 3 of 5 rows, as the store is asked for: (3 - 1) * 5 = 10 rows are skipped.
        const QByteArray page = QStringLiteral("select %1 from community where districtname = ? order by id desc limit 5 offset 10")
                                    .arg(QLatin1String(ownSelect)).toUtf8();
        const double baseline = medianMicros([&] {
            raw.run(page.constData(), {scrambled});
            raw.run("select count(*) from community where districtname = ?", {scrambled});
        }, runs);
        cases << Case{"own estates: count + page by district", 2.0, store, baseline};
    }
    // 2. By keyword: against one full scan of the table.
    {
        // The word is suffix 2, so it is in the names of estates 20 to 29, 100 to 109 and so on,
        // an eighth of them.
        CommunitySearchParam param;
        param.keyWord = QStringLiteral("公馆");
        const QString pattern = QStringLiteral("%公馆%");
        const double store = medianMicros([&] {
            communities.getCommunityList(param, 1, 5, ownColumns);
            communities.getCommunityCount(param);
        }, runs);
        // Only the count is run here, while the store also fetches a page. The limit of 1.5
        // therefore leaves the page about half a scan's time.
        const double baseline = medianMicros([&] {
            raw.run("select count(*) from community where name like ? or othrename like ? or address like ? or pinyin like ?",
                    {pattern, pattern, pattern, pattern});
        }, runs);
        cases << Case{"own estates: count + page by keyword (vs one scan)", 1.5, store, baseline};
    }
    // 3. The merge chooser's first 20 hits of an in-order text.
    {
        // The letters must occur in this order, with anything between them, which the baseline
        // writes as %w%k%. The pinyin "wanke" matches, so estates whose id ends in 1 are hits.
        CommunitySearchParam param;
        param.fuzzyText = QStringLiteral("wk");
        const double store = medianMicros([&] {
            communities.getCommunityList(param, 1, 20, {"id", "name", "districtname", "areaname", "othrename", "address", "complete"});
        }, runs);
        // With the newest first and a limit of 20, the scan can stop once the page is full; hits
        // are frequent enough for that to happen early.
        const double baseline = medianMicros([&] {
            raw.run("select id, name, districtname, areaname, othrename, address, complete from community where "
                    "name like ? or othrename like ? or address like ? or pinyin like ? order by id desc limit 20",
                    {"%w%k%", "%w%k%", "%w%k%", "%w%k%"});
        }, runs);
        cases << Case{"merge chooser: first 20 hits", 2.0, store, baseline};
        // Runs the store's own condition through Qt's driver without the store's record handling,
        // which shows how much of the store's time is spent in the driver. The figure is only
        // printed; it does not enter the cases or the exit code.
        if (qEnvironmentVariableIsSet("DOMORA_BENCH_DETAIL")) {
            const SqlCondition where = communities.getSearchCondition(param);
            const double qt = medianMicros([&] {
                QSqlQuery query(BaseSqlObject::database(CompanyDB));
                // Must be set before exec(). The result is read once from front to back, so the
                // driver need not keep rows already passed.
                query.setForwardOnly(true);
                query.prepare(QStringLiteral("select id, name, districtname, areaname, othrename, address, complete from community where ")
                              + where.text + QStringLiteral(" order by id desc limit 20 offset 0"));
                where.bindTo(query);
                query.exec();
                while (query.next()) {
                    for (int i = 0; i < 7; ++i)
                        query.value(i);
                }
            }, runs);
            std::printf("detail: the same page through Qt's driver: %.0f µs\n", qt);
        }
    }
    // 4. The building counts of the 50-building estate: one grouped query.
    {
        // Takes the building names from the stored estate rather than making them up, so the names
        // asked for are those the store would show.
        const CommunityRecord record = communities.getCommunity(RecordId::stored(kBigEstate));
        QStringList names;
        BaseSqlObject json;
        for (const QVariantMap &building : json.jsonToMapVector(record.value("building").toString()))
            names << building.value("name").toString();
        // Guards the case's size: with fewer buildings the measured ratio would belong to a
        // smaller question than the report names.
        if (names.size() != 50)
            fail(QStringLiteral("the big estate has %1 buildings").arg(names.size()));
        const double store = medianMicros([&] { houses.countHousesByBuilding(RecordId::stored(kBigEstate), names, true); }, runs);
        // Applies the viewer's limits by hand: shared listings or those of his own store. Grouping
        // by building and type gives at most 50 * 2 = 100 rows.
        const double baseline = medianMicros([&] {
            raw.run("select buildingNo, types, count(*) from house where mycommunityid = ? and housestatus = 1 and "
                    "(stype = 0 or storeid = ?) group by buildingNo, types",
                    {kBigEstate, kStore});
        }, runs);
        cases << Case{"building counts of a 50-building estate", 2.0, store, baseline};
    }

    std::printf("%d estates, %d listings; median of %d runs\n", estates, listings, runs);
    std::printf("%-52s %12s %12s %7s %6s\n", "case", "store µs", "sqlite µs", "ratio", "limit");
    bool allWithin = true;
    // Every case is printed even after one is over its limit, and a single one over is enough to
    // make the program return 2.
    for (const Case &c : cases) {
        const double ratio = c.store / c.baseline;
        allWithin = allWithin && ratio <= c.limit;
        std::printf("%-52s %12.0f %12.0f %7.2f %6.1f%s\n", c.name, c.store, c.baseline, ratio, c.limit,
                    ratio <= c.limit ? "" : "  over");
    }
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    return allWithin ? 0 : 2;
}
