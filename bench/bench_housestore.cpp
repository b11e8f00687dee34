// Speed of the local listing store on generated companies, every case beside
// a baseline that the same run measures on the same file: the best
// hand-written SQLite statement for the same result, run through SQLite's own
// interface. The baseline leaves out what plain SQL cannot do (unscrambling,
// masking, conversion into records), so a ratio is what the store costs on
// top of the database work.
//
// Generated companies and their client files are kept under the data folder
// (bench-data beside the executable, or DOMORA_BENCH_DATA) between runs; the
// first run for 1,000,000 listings spends a few minutes making them.

#include "bench/BenchSupport.h"
#include "bench/PersonalStatsBench.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/Scrambler.h"
#include "customer/AddMatchHouseWidget.h"
#include "personal/daywork/DayWorkHouseChooseWidget.h"
#include "housebook/HouseBookListWidget.h"
#include "platform/AppPaths.h"
#include "standin/base/DemoCompany.h"
#include "standin/server/StandinServer.h"
#include "storage/BaseSqlObject.h"
#include "storage/CommunityMessage_DataSqlTable.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/HouseMapFigures.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/HouseQuerySupport.h"
#include "storage/HouseWordIndex.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/listing/HouseStoreSearch.h"
#include "widgets/lists/HoverTableWidget.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace {

using namespace domorabench;
using standin::DemoCompany;
using standin::DemoOptions;
using standin::StandinServer;

constexpr int kPageSize = 20;                 // the house book's rows per page
constexpr int kDefaultCategory = 4;           // the house book's sale listings tab
const QString kKeyword = QStringLiteral("蜀山区");
// A word most listings hold inside a text (their traffic lines and tags).
const QString kMetroKeyword = QStringLiteral("地铁");
// A keyword no listing matches: the house matcher's slowest case, where no
// page fills early.
const QString kNoHitKeyword = QStringLiteral("无此小区");
constexpr int kMatcherCategory = 5;   // the matcher's sale listings, valid ones only
const QString kSyncStart = QStringLiteral("2018/01/01 00:00:00");

QString json(const QJsonValue &value)
{
    return QString::fromUtf8(value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                             : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// Runs the event loop until done() holds; false after the time-out.
template<typename Done>
bool waitFor(Done done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // Wakes the waiting loop now and then, so the time-out is seen.
    QTimer tick;
    tick.start(100);
    QEventLoop loop;
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// --- The company under test ---

struct Agent
{
    QString phone;
    int storeId = 0;
};

DemoOptions optionsFor(int listings)
{
    DemoOptions options;
    options.listings = listings;
    // A fixed day: a company made on another day is the same company.
    options.now = QDateTime(QDate(2024, 6, 1), QTime(0, 0));
    return options;
}

std::unique_ptr<DemoCompany> demoCompany(int listings)
{
    const QString path = dataFolder() + QStringLiteral("/demo-%1.db").arg(listings);
    const QString ready = path + QStringLiteral(".ready");
    QString error;
    if (QFileInfo::exists(ready)) {
        if (auto company = DemoCompany::open(path, &error))
            return company;
    }
    std::fprintf(stderr, "domora-bench: generating a company of %d listings...\n", listings);
    QFile::remove(ready);
    auto company = DemoCompany::create(path, optionsFor(listings), &error);
    if (!company)
        fail(QStringLiteral("cannot generate the company: %1").arg(error));
    QFile marker(ready);
    if (!marker.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write %1").arg(ready));
    return company;
}

// The viewer: an agent (not a manager) of the store of the company's first
// listing, with the rights the company gives its agents.
void storeAgentRecord(const Agent &agent, int companyId)
{
    const auto right = [](int id, bool selected, int range, const QString &sons = QString()) {
        return QJsonObject{{"id", id}, {"selected", selected}, {"range", range}, {"sons", sons}};
    };
    const QJsonArray rights{right(114, true, 2, QStringLiteral("A,B,C,D")), right(115, true, 2, QStringLiteral("A,B,C,D")),
                            right(31, false, 2), right(32, true, 0), right(102, false, 2)};
    const QJsonObject info{{"ismanager", false}, {"storeid", agent.storeId}, {"phone", agent.phone}};
    UserMessage_DataSqlTable user;
    user.updateValue(QStringLiteral("init"), json(QJsonObject{{"companyid", companyId}, {"userinfo", info}}));
    user.updateValue(QStringLiteral("userauth"), json(QJsonArray{QJsonObject{{"content", rights}}}));
}

// One synchronisation page from the first synchronisation time on.
QByteArray fetchSyncPage(QNetworkAccessManager &manager, const QString &root, int page)
{
    QNetworkRequest request(QUrl(root + QStringLiteral("app/synchousebook")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    const std::unique_ptr<QNetworkReply> reply(
        manager.post(request, FormBody().add(QStringLiteral("pageindex"), page).add(QStringLiteral("lasttime"), kSyncStart)));
    if (!waitFor([&] { return reply->isFinished(); }, 120000))
        fail(QStringLiteral("no synchronisation page %1").arg(page));
    return reply->readAll();
}

bool morePagesAfter(const QByteArray &body)
{
    return body.contains("\"nextpage\":true");
}

class Bench
{
public:
    // Made by main(), gone before the application object.
    static Bench &instance() { return *s_instance; }
    static void start() { s_instance.reset(new Bench); }
    static void finish() { s_instance.reset(); }

    ~Bench()
    {
        closeStores();
        m_server.stop();
    }

    // The client's store of a company of that size, read by an agent.
    void useReadStore(int listings);
    // An empty store in a folder of its own, as before a first synchronisation.
    void useSyncStore(int listings);
    void resetSyncStore();

    int companyId() const { return m_company->companyId(); }
    const Agent &agent() const { return m_agent; }
    QString companyDbPath() const { return BaseSqlObject().getDBAddress(CompanyDB); }
    // The rows of a store table of the read store of the size in use, kept
    // from the first call on (useSyncStore makes that call).
    const std::vector<std::vector<sqlite3_value *>> &storedRows(const QString &table);
    QString serverRoot() const { return m_server.rootUrl(); }
    // Every synchronisation page of the company, as the stand-in sends it.
    const QList<QByteArray> &syncPages();
    // The house book's sale listings tab on the read store, as the agent
    // first sees it: shown offscreen, its first page and count arrived.
    HouseBookListWidget &listWidget();

private:
    Bench()
    {
        if (!m_server.start())
            fail(QStringLiteral("cannot start the stand-in server"));
        initApiPaths(m_server.rootUrl());
    }

    void switchCompany(int listings)
    {
        if (m_company && m_size == listings)
            return;
        closeStores();
        m_company = demoCompany(listings);
        m_company->install(m_server);
        m_size = listings;
        const QVariantMap first = m_company->listing(m_company->listingIds().value(0));
        m_agent.phone = first.value(QStringLiteral("userphone")).toString();
        m_agent.storeId = first.value(QStringLiteral("storeid")).toInt();
        userKey = m_agent.phone;
        companyIdText = QString::number(m_company->companyId());
    }

    void closeStores()
    {
        m_list.reset();
        BaseSqlObject().closeDB(CompanyDB);
        BaseSqlObject().closeDB(UserDB);
        clearRows();
        m_pages.clear();
    }

    void clearRows()
    {
        for (auto &table : m_rows) {
            for (auto &row : table.second) {
                for (sqlite3_value *value : row)
                    sqlite3_value_free(value);
            }
        }
        m_rows.clear();
    }

    void openUserStore()
    {
        if (!BaseSqlObject().createDB(UserDB))
            fail(QStringLiteral("cannot open the user database"));
        storeAgentRecord(m_agent, m_company->companyId());
        HouseBookSet_SqlTable bookSet;
        // The district dictionary, as the client downloads it.
        BaseSqlObject engine;
        bool finished = false;
        QObject::connect(&engine, &BaseSqlObject::loadDataFinish, [&](int) { finished = true; });
        engine.download_DistricAndArea();
        if (!waitFor([&] { return finished; }, 30000))
            fail(QStringLiteral("the district dictionary did not arrive"));
    }

    static inline std::unique_ptr<Bench> s_instance;
    StandinServer m_server;
    std::unique_ptr<DemoCompany> m_company;
    int m_size = 0;
    QString m_mode;
    Agent m_agent;
    std::map<QString, std::vector<std::vector<sqlite3_value *>>> m_rows;
    QList<QByteArray> m_pages;
    std::unique_ptr<HouseBookListWidget> m_list;
};

void Bench::useReadStore(int listings)
{
    const QString mode = QStringLiteral("read-%1").arg(listings);
    if (m_mode == mode)
        return;
    switchCompany(listings);
    closeStores();
    AppPaths::setRootForTests(dataFolder() + QStringLiteral("/client-%1").arg(listings));
    const QString path = companyDbPath();
    const QString ready = path + QStringLiteral(".ready");
    if (!QFileInfo::exists(ready)) {
        std::fprintf(stderr, "domora-bench: writing the client's store of %d listings...\n", listings);
        QFile::remove(ready);
        removeDatabaseFiles(path);
        QString error;
        if (!m_company->writeCompanyFile(path, &error))
            fail(QStringLiteral("cannot write the client's store: %1").arg(error));
    }
    if (!BaseSqlObject().createDB(CompanyDB))
        fail(QStringLiteral("cannot open the company database"));
    {
        // Creates the table's indexes on a new file, as the client does.
        HouseMessage_DataSqlTable houses;
        CommunityMessage_DataSqlTable communities;
    }
    if (!QFileInfo::exists(ready)) {
        QSqlQuery(BaseSqlObject::database(CompanyDB)).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        QFile marker(ready);
        if (!marker.open(QIODevice::WriteOnly))
            fail(QStringLiteral("cannot write %1").arg(ready));
    }
    openUserStore();
    m_mode = mode;
}

void Bench::useSyncStore(int listings)
{
    const QString mode = QStringLiteral("sync-%1").arg(listings);
    if (m_mode == mode)
        return;
    // The stored rows of the same company, for the raw insert.
    useReadStore(listings);
    storedRows(QStringLiteral("house"));
    storedRows(QStringLiteral("community"));
    BaseSqlObject().closeDB(CompanyDB);
    BaseSqlObject().closeDB(UserDB);
    const QString root = dataFolder() + QStringLiteral("/sync-%1").arg(listings);
    QDir(root).removeRecursively();
    AppPaths::setRootForTests(root);
    openUserStore();
    resetSyncStore();
    m_mode = mode;
}

void Bench::resetSyncStore()
{
    BaseSqlObject base;
    base.closeDB(CompanyDB);
    removeDatabaseFiles(base.getDBAddress(CompanyDB));
    if (!base.createDB(CompanyDB))
        fail(QStringLiteral("cannot make the company database"));
    CompanySQLConfig_DataSqltable config;
    config.setValue(QStringLiteral("companyid"), m_company->companyId());
    config.setValue(QStringLiteral("lastupdatatime"), kSyncStart);
    HouseMessage_DataSqlTable houses;
    CommunityMessage_DataSqlTable communities;
    houseSyncRunning = false;
}

const QList<QByteArray> &Bench::syncPages()
{
    if (m_pages.isEmpty()) {
        QNetworkAccessManager manager;
        for (int page = 1;; ++page) {
            m_pages << fetchSyncPage(manager, serverRoot(), page);
            if (!morePagesAfter(m_pages.last()))
                break;
        }
    }
    return m_pages;
}

HouseBookListWidget &Bench::listWidget()
{
    if (!m_mode.startsWith(QLatin1String("read-")))
        fail(QStringLiteral("the list needs the read store"));
    if (!m_list) {
        m_list = std::make_unique<HouseBookListWidget>();
        m_list->resize(1400, 900);
        m_list->show();
        bool counted = false;
        const QMetaObject::Connection connection =
            QObject::connect(m_list.get(), &HouseBookListWidget::countShown, [&counted] { counted = true; });
        m_list->setListKind(kDefaultCategory, 0);
        const bool arrived = waitFor([&] { return counted; }, 600000);
        QObject::disconnect(connection);
        if (!arrived || m_list->pageRows().isEmpty())
            fail(QStringLiteral("the house book list showed no page"));
    }
    return *m_list;
}

const std::vector<std::vector<sqlite3_value *>> &Bench::storedRows(const QString &table)
{
    auto found = m_rows.find(table);
    if (found != m_rows.end())
        return found->second;
    std::vector<std::vector<sqlite3_value *>> rows;
    RawDb db(companyDbPath());
    Statement select(db.handle(), QStringLiteral("select * from %1 order by id").arg(table));
    while (select.step()) {
        std::vector<sqlite3_value *> row(size_t(sqlite3_column_count(select.get())));
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = sqlite3_value_dup(sqlite3_column_value(select.get(), int(i)));
        rows.push_back(std::move(row));
    }
    return m_rows.emplace(table, std::move(rows)).first->second;
}

// A baseline statement reads the table either as SQLite plans it or as a
// full scan ("house not indexed"); the faster of the two counts, chosen once
// per case and size by timing both.
enum class Form { Planned, FullScan };

QString houseTable(Form form)
{
    return form == Form::FullScan ? QStringLiteral("house not indexed") : QStringLiteral("house");
}

const char *formName(Form form)
{
    return form == Form::FullScan ? "full scan" : "planned";
}

template<typename Run>
Form fasterForm(const std::string &key, Run run)
{
    static std::map<std::string, Form> chosen;
    const auto known = chosen.find(key);
    if (known != chosen.end())
        return known->second;
    qint64 best[2] = {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max()};
    for (const Form form : {Form::Planned, Form::FullScan}) {
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer timer;
            timer.start();
            run(form);
            best[int(form)] = qMin(best[int(form)], timer.nsecsElapsed());
            if (best[int(form)] > 2000000000)   // long enough to tell after one run
                break;
        }
    }
    return chosen[key] = best[1] < best[0] ? Form::FullScan : Form::Planned;
}

// --- What the cases read ---

SearchParamValue noCriteria()
{
    return SearchParamValue();
}

SearchParamValue keywordCriteria(const QString &keyword = kKeyword)
{
    SearchParamValue param;
    param.keyword = keyword;
    return param;
}

// The first page and the count, as the house book's table asks for them.
struct ListResult
{
    int count = 0;
    QList<int> ids;
};

ListResult oursList(const SearchParamValue &param)
{
    HouseMessage_DataSqlTable table;
    const QList<HouseMessage_DataSqlTable::HouseMessageData> page =
        table.getHouseList(kDefaultCategory, 0, false, 1, kPageSize, param, QStringLiteral("id"), true, QStringList());
    ListResult result;
    result.count = table.getHouseCount(kDefaultCategory, 0, false, param);
    for (const auto &house : page)
        result.ids << int(house.id.value());
    return result;
}

// A write to the company file that leaves its listings as they are, as
// every synchronisation or edit is to what the store keeps per version of
// the file (the listings a list holds, the word sets, the plans): each
// measured count starts from a store that changed since the last one.
void touchStore(RawDb &db)
{
    db.exec("create table if not exists bench_touch(n integer)");
    db.exec("insert into bench_touch values(1)");
}

// The default list's conditions for the agent, written by hand.
struct DefaultListQuery
{
    QString where;
    QVariantList values;
    Form countForm = Form::Planned;
};

DefaultListQuery defaultListQuery()
{
    const Agent &agent = Bench::instance().agent();
    const QString own = getMiWen(agent.phone);
    DefaultListQuery query;
    query.where = QStringLiteral("types = 0 and housestatus = 1 and (companyid = ?1 or companyid = 0)"
                                 " and (stype = 0 or storeid = ?2) and (newstate in (?3, ?4, ?5, ?6) or userphone = ?7)"
                                 " and (suopan = 0 or userphone = ?7) and fengpan = 0");
    query.values = {Bench::instance().companyId(), agent.storeId, getMiWen(QStringLiteral("A")), getMiWen(QStringLiteral("B")),
                    getMiWen(QStringLiteral("C")), getMiWen(QStringLiteral("D")), own};
    return query;
}

// The sale listings tab as the agent first sees it: the default list with
// the state filter the table starts with, the four states "A" to "D" (the
// same as the agent's states right).
DefaultListQuery firstViewQuery()
{
    DefaultListQuery query = defaultListQuery();
    query.where += QStringLiteral(" and newstate in (?3, ?4, ?5, ?6)");
    return query;
}

// The first page as the house book's list asks the store for it.
QList<HouseMessage_DataSqlTable::HouseMessageData> listFirstPage(const HouseBookListWidget &list)
{
    return HouseMessage_DataSqlTable().getHouseList(kDefaultCategory, 0, false, 1, list.pageSizeValue(),
                                                    list.searchParamsValue(), list.sortFieldValue(),
                                                    list.sortDescValue(), list.selectColumnsValue());
}

QList<int> idsOf(const QList<HouseMessage_DataSqlTable::HouseMessageData> &houses)
{
    QList<int> ids;
    for (const auto &house : houses)
        ids << int(house.id.value());
    return ids;
}

QString firstPageStatement(const QString &where, const QStringList &columns)
{
    QStringList names;
    for (const QString &column : columns)
        names << BaseSqlObject::quoted(column);
    return QStringLiteral("select %1 from house where %2 order by istop desc, id desc limit %3")
        .arg(names.join(QStringLiteral(", ")), where)
        .arg(kPageSize);
}

// One indexed read of the first page's rows: the list's columns, the
// conditions written by hand, the category index walked in the list's order
// until the page is full.
QList<int> baselineFirstPage(sqlite3 *db, const DefaultListQuery &query, const QStringList &columns, quint64 *touched)
{
    QList<int> ids;
    const int idColumn = int(columns.indexOf(QStringLiteral("id")));
    Statement page(db, firstPageStatement(query.where, columns));
    page.bindAll(query.values);
    while (page.step()) {
        ids << sqlite3_column_int(page.get(), idColumn);
        *touched += touchRow(page.get());
    }
    return ids;
}

QString countStatement(const QString &where)
{
    return QStringLiteral("select count(*) from house where ") + where;
}

int baselineCount(sqlite3 *db, const DefaultListQuery &query)
{
    Statement count(db, countStatement(query.where));
    count.bindAll(query.values);
    return count.step() ? sqlite3_column_int(count.get(), 0) : -1;
}

ListResult baselineDefaultList(sqlite3 *db, const DefaultListQuery &query, quint64 *touched)
{
    ListResult result;
    Statement count(db, QStringLiteral("select count(*) from %1 where %2").arg(houseTable(query.countForm), query.where));
    count.bindAll(query.values);
    if (count.step())
        result.count = sqlite3_column_int(count.get(), 0);
    Statement page(db, QStringLiteral("select * from house where %1 order by istop desc, id desc limit %2")
                           .arg(query.where)
                           .arg(kPageSize));
    page.bindAll(query.values);
    while (page.step()) {
        result.ids << sqlite3_column_int(page.get(), 0);
        *touched += touchRow(page.get());
    }
    return result;
}

// One scan with the keyword search's own condition: the count alone.
int baselineKeywordScan(sqlite3 *db, const SqlCondition &where, Form form = Form::Planned)
{
    Statement count(db, QStringLiteral("select count(*) from %1 where %2").arg(houseTable(form), where.text));
    count.bindAll(where.values);
    return count.step() ? sqlite3_column_int(count.get(), 0) : -1;
}

// The map's content in one grouped statement: per district, area, estate and
// building the listing count, the sums behind the average price and the
// sale and rent counts, and the building's listing objects.
QString mapGroupedStatement(const QString &range, Form form = Form::Planned)
{
    return QStringLiteral(
               "select district, area, mycommunityid, buildingNo, count(*),"
               " sum(case when types = 0 then unitprice else 0 end),"
               " sum(types = 0 and housestatus = 1), sum(types = 1 and housestatus = 1),"
               " sum(types = 0), sum(types = 1),"
               " json_group_array(json_object('id', id, 'residenceName', name, 'buildingNum', buildingNo,"
               "  'roomNum', roomNo, 'isTop', json(case when istop = 1 then 'true' else 'false' end),"
               "  'isKey', json(case when havekeys = 1 then 'true' else 'false' end), 'isLock', json('false'),"
               "  'areaName', district, 'houseType', room || '室' || hall || '厅' || huxingwei || '卫',"
               "  'floorNum', floors || '/' || allfloors || '层', 'acreage', printf('%g', builtuparea),"
               "  'price', cast(unitprice as text), 'total', printf('%g', price), 'time', lasttime,"
               "  'img', photo, 'type', case when types = 0 then 'sale' else 'lease' end))"
               " from %1 where %2 group by district, area, mycommunityid, buildingNo")
        .arg(houseTable(form), range);
}

// The map's figures alone: one grouped statement per district, area and estate.
QString mapFiguresStatement(const QString &range, Form form = Form::Planned)
{
    return QStringLiteral("select district, area, mycommunityid, count(*),"
                          " sum(case when types = 0 then unitprice else 0 end),"
                          " sum(types = 0 and housestatus = 1), sum(types = 1 and housestatus = 1)"
                          " from %1 where %2 group by district, area, mycommunityid")
        .arg(houseTable(form), range);
}

// The estate level of the first view lists every estate, without its
// buildings.
const QString kEstatesStatement = QStringLiteral("select id, name, lng, lat from community order by id desc");

QString agentRange()
{
    return QStringLiteral("(stype = 0 or storeid = %1)").arg(Bench::instance().agent().storeId);
}

quint64 runGrouped(sqlite3 *db, const QString &sql)
{
    Statement grouped(db, sql);
    quint64 touched = 0;
    while (grouped.step())
        touched += touchRow(grouped.get());
    return touched;
}

// With DOMORA_BENCH_PLANS set, SQLite's plans of the statements behind the
// figures, once per size, on standard error.
void printPlansOnce(int size)
{
    static QList<int> printed;
    if (!qEnvironmentVariableIsSet("DOMORA_BENCH_PLANS") || printed.contains(size))
        return;
    printed << size;
    RawDb db(Bench::instance().companyDbPath());
    HouseMessage_DataSqlTable table;
    const DefaultListQuery list = defaultListQuery();
    const SqlCondition ours = table.getSearchWhere(noCriteria(), kDefaultCategory, 0, false);
    const SqlCondition keyword = table.getSearchWhere(keywordCriteria(), kDefaultCategory, 0, false);
    const QList<std::tuple<const char *, QString, QVariantList>> statements = {
        {"default list, count (store)", QStringLiteral("select count(*) from house where ") + ours.text, ours.values},
        {"default list, page (store)",
         QStringLiteral("select * from house where %1 order by istop desc, id desc limit 20").arg(ours.text), ours.values},
        {"default list, count (baseline)", QStringLiteral("select count(*) from house where ") + list.where, list.values},
        {"default list, page (baseline)",
         QStringLiteral("select * from house where %1 order by istop desc, id desc limit 20").arg(list.where), list.values},
        {"keyword search, count", QStringLiteral("select count(*) from house where ") + keyword.text, keyword.values},
        {"map, grouped (baseline)", mapGroupedStatement(agentRange()), {}},
    };
    for (const auto &statement : statements)
        std::fprintf(stderr, "plan %d, %s: %s\n", size, std::get<0>(statement),
                     qPrintable(planOf(db.handle(), std::get<1>(statement), std::get<2>(statement))));

    // The first view of the sale listings tab, for the agent and, with the
    // same list, for a manager.
    const HouseBookListWidget &view = Bench::instance().listWidget();
    UserMessage_DataSqlTable::UserMessageRow manager = HouseQuery::readUserRow();
    manager.data.userinfo.ismanager = true;
    const QList<std::pair<const char *, SqlCondition>> viewers = {
        {"agent", table.getSearchWhere(view.searchParamsValue(), kDefaultCategory, 0, false)},
        {"manager", HouseQuery::searchCondition(table, manager, view.searchParamsValue(), kDefaultCategory, 0, false)},
    };
    const QString walk = QStringLiteral("select %1 from house where %2 order by istop desc, id desc limit 20 offset 0");
    for (const auto &viewer : viewers) {
        const SqlCondition &where = viewer.second;
        std::fprintf(stderr, "plan %d, first view of the %s, count (store): %s\n", size, viewer.first,
                     qPrintable(planOf(db.handle(), countStatement(where.text), where.values)));
        std::fprintf(stderr, "plan %d, first view of the %s, page (store): %s\n", size, viewer.first,
                     qPrintable(planOf(db.handle(), walk.arg(HouseMessage_DataSqlTable::selectList(view.selectColumnsValue()), where.text),
                                       where.values)));
    }
    const DefaultListQuery first = firstViewQuery();
    std::fprintf(stderr, "plan %d, first view of the agent, count (baseline): %s\n", size,
                 qPrintable(planOf(db.handle(), countStatement(first.where), first.values)));
    std::fprintf(stderr, "plan %d, first view of the agent, page (baseline): %s\n", size,
                 qPrintable(planOf(db.handle(), firstPageStatement(first.where, view.selectColumnsValue()), first.values)));
}

// --- The cases ---

// Once per size: ours and the baseline give the same count and page.
void checkSame(benchmark::State &state, const char *what, const ListResult &ours, const ListResult &baseline,
               bool comparePages)
{
    if (ours.count != baseline.count || (comparePages && ours.ids != baseline.ids)) {
        const QString text = QStringLiteral("%1: the store and the baseline differ (count %2 vs %3)")
                                 .arg(QLatin1String(what))
                                 .arg(ours.count)
                                 .arg(baseline.count);
        state.SkipWithError(qPrintable(text));
    }
}

void defaultListOurs(benchmark::State &state, int size)
{
    Bench::instance().useReadStore(size);
    printPlansOnce(size);
    ListResult result;
    for (auto _ : state) {
        result = oursList(noCriteria());
        benchmark::DoNotOptimize(result.count);
    }
    RawDb db(Bench::instance().companyDbPath());
    quint64 touched = 0;
    checkSame(state, "default list", result, baselineDefaultList(db.handle(), defaultListQuery(), &touched), true);
    state.counters["matches"] = result.count;
}

// The page always walks the category index; the count takes the faster form.
void defaultListBaseline(benchmark::State &state, int size)
{
    Bench::instance().useReadStore(size);
    RawDb db(Bench::instance().companyDbPath());
    DefaultListQuery query = defaultListQuery();
    quint64 touched = 0;
    query.countForm = fasterForm("DefaultList/" + std::to_string(size), [&](Form form) {
        query.countForm = form;
        baselineDefaultList(db.handle(), query, &touched);
    });
    ListResult result;
    for (auto _ : state) {
        result = baselineDefaultList(db.handle(), query, &touched);
        benchmark::DoNotOptimize(touched);
    }
    state.SetLabel(formName(query.countForm));
    state.counters["matches"] = result.count;
}

// The agent's first view of the sale listings tab: its first page read
// from the store as the list reads it, beside one indexed read of the same
// rows.
void firstPageOurs(benchmark::State &state, int size)
{
    Bench &bench = Bench::instance();
    bench.useReadStore(size);
    const HouseBookListWidget &list = bench.listWidget();
    printPlansOnce(size);
    ListResult ours;
    for (auto _ : state) {
        ours.ids = idsOf(listFirstPage(list));
        benchmark::DoNotOptimize(ours.ids.size());
    }
    RawDb db(bench.companyDbPath());
    quint64 touched = 0;
    ListResult baseline;
    baseline.ids = baselineFirstPage(db.handle(), firstViewQuery(), list.selectColumnsValue(), &touched);
    checkSame(state, "first page", ours, baseline, true);
    if (ours.ids != idsOf(list.pageRows()))
        state.SkipWithError("the list shows another page");
}

void firstPageBaseline(benchmark::State &state, int size)
{
    Bench &bench = Bench::instance();
    bench.useReadStore(size);
    const HouseBookListWidget &list = bench.listWidget();
    RawDb db(bench.companyDbPath());
    const DefaultListQuery query = firstViewQuery();
    const QString plan = planOf(db.handle(), firstPageStatement(query.where, list.selectColumnsValue()), query.values);
    if (!plan.contains(QLatin1String(" INDEX ")) || plan.contains(QLatin1String("TEMP B-TREE")))
        state.SkipWithError(qPrintable(QStringLiteral("the page is not read along an index: ") + plan));
    quint64 touched = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(baselineFirstPage(db.handle(), query, list.selectColumnsValue(), &touched));
        benchmark::DoNotOptimize(touched);
    }
}

// The table filled with the first page, as the list shows a page it read:
// cell texts, items and cell widgets; the cells of the page before deleted;
// one paint.
void firstPageTable(benchmark::State &state, int size)
{
    Bench &bench = Bench::instance();
    bench.useReadStore(size);
    HouseBookListWidget &list = bench.listWidget();
    const QList<HouseMessage_DataSqlTable::HouseMessageData> page = listFirstPage(list);
    for (auto _ : state) {
        list.houseListData(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        list.repaint();
    }
    const QTableWidget *table = list.table();
    int widgets = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column)
            widgets += table->cellWidget(row, column) ? 1 : 0;
    }
    state.counters["rows"] = table->rowCount();
    state.counters["columns"] = table->columnCount();
    state.counters["cell widgets"] = widgets;
}

// The count the paging bar shows for that view, beside the same count
// answered by SQLite from a covering index alone.
void pagingCountOurs(benchmark::State &state, int size)
{
    Bench &bench = Bench::instance();
    bench.useReadStore(size);
    const HouseBookListWidget &list = bench.listWidget();
    printPlansOnce(size);
    ListResult ours;
    RawDb db(bench.companyDbPath());
    for (auto _ : state) {
        state.PauseTiming();
        touchStore(db);
        state.ResumeTiming();
        ours.count = HouseMessage_DataSqlTable().getHouseCount(kDefaultCategory, 0, false, list.searchParamsValue());
        benchmark::DoNotOptimize(ours.count);
    }
    ListResult baseline;
    baseline.count = baselineCount(db.handle(), firstViewQuery());
    checkSame(state, "paging count", ours, baseline, false);
    if (ours.count != list.totalCountValue())
        state.SkipWithError("the paging bar shows another count");
    state.counters["matches"] = ours.count;
}

void pagingCountBaseline(benchmark::State &state, int size)
{
    Bench &bench = Bench::instance();
    bench.useReadStore(size);
    RawDb db(bench.companyDbPath());
    const DefaultListQuery query = firstViewQuery();
    const QString plan = planOf(db.handle(), countStatement(query.where), query.values);
    if (!plan.contains(QLatin1String("COVERING INDEX")))
        state.SkipWithError(qPrintable(QStringLiteral("the count reads the table: ") + plan));
    int count = 0;
    for (auto _ : state) {
        count = baselineCount(db.handle(), query);
        benchmark::DoNotOptimize(count);
    }
    state.counters["matches"] = count;
}

void keywordOurs(benchmark::State &state, int size, const QString &keyword)
{
    Bench::instance().useReadStore(size);
    printPlansOnce(size);
    ListResult result;
    RawDb db(Bench::instance().companyDbPath());
    for (auto _ : state) {
        // The agent's list is open when he types: the store changed, the
        // list's first view counted, then the keyword's page and count.
        state.PauseTiming();
        touchStore(db);
        HouseMessage_DataSqlTable().getHouseCount(kDefaultCategory, 0, false, keywordCriteria(QString()));
        state.ResumeTiming();
        result = oursList(keywordCriteria(keyword));
        benchmark::DoNotOptimize(result.count);
    }
    ListResult scan;
    scan.count = baselineKeywordScan(db.handle(),
                                     HouseMessage_DataSqlTable().getSearchWhere(keywordCriteria(keyword), kDefaultCategory, 0, false));
    checkSame(state, "keyword search", result, scan, false);
    state.counters["matches"] = result.count;
    state.counters["storeMB"] = double(QFileInfo(Bench::instance().companyDbPath()).size()) / 1e6;
}

// The same keyword typed into a list that has not counted since the store
// changed: the count reads the list's listings first.
void keywordCold(benchmark::State &state, int size, const QString &keyword)
{
    Bench::instance().useReadStore(size);
    RawDb db(Bench::instance().companyDbPath());
    ListResult result;
    for (auto _ : state) {
        state.PauseTiming();
        touchStore(db);
        state.ResumeTiming();
        result = oursList(keywordCriteria(keyword));
        benchmark::DoNotOptimize(result.count);
    }
    state.counters["matches"] = result.count;
}

void keywordBaseline(benchmark::State &state, int size, const QString &keyword, const char *name)
{
    Bench::instance().useReadStore(size);
    RawDb db(Bench::instance().companyDbPath());
    const SqlCondition where = HouseMessage_DataSqlTable().getSearchWhere(keywordCriteria(keyword), kDefaultCategory, 0, false);
    const Form form = fasterForm(std::string(name) + "/" + std::to_string(size),
                                 [&](Form candidate) { baselineKeywordScan(db.handle(), where, candidate); });
    int count = 0;
    for (auto _ : state) {
        count = baselineKeywordScan(db.handle(), where, form);
        benchmark::DoNotOptimize(count);
    }
    state.SetLabel(formName(form));
    state.counters["matches"] = count;
}

// A plain FTS5 trigram table over the plain texts the keyword looks into
// (estate name, contacts, facilities, traffic, tags) of the same company,
// made once beside the company: one look-up of the word in it is what an
// index that may hold the plain text would cost. Words under three
// characters cannot use a trigram index; they are a scan of it.
void keywordTrigram(benchmark::State &state, int size, const QString &keyword)
{
    Bench::instance().useReadStore(size);
    const QString path = dataFolder() + QStringLiteral("/trigram-%1.db").arg(size);
    const QString ready = path + QStringLiteral(".ready");
    if (!QFileInfo::exists(ready)) {
        removeDatabaseFiles(path);
        RawDb db(path);
        db.exec(QStringLiteral("attach database '%1' as company").arg(dataFolder() + QStringLiteral("/demo-%1.db").arg(size)));
        db.exec("create virtual table texts using fts5(words, tokenize='trigram')");
        db.exec("insert into texts(rowid, words) select id, name || char(10) || contacts || char(10) || peitao"
                " || char(10) || traffic || char(10) || tags from company.house");
        db.exec("detach database company");
        QFile marker(ready);
        if (!marker.open(QIODevice::WriteOnly))
            fail(QStringLiteral("cannot write %1").arg(ready));
    }
    RawDb db(path);
    const bool indexed = keyword.size() >= 3;
    // FTS5 answers like-patterns of under three characters with no row at
    // all, so the short word is looked for in every text.
    Statement count(db.handle(), indexed ? QStringLiteral("select count(*) from texts where texts match ?")
                                         : QStringLiteral("select count(*) from texts where instr(words, ?) > 0"));
    count.bindAll({indexed ? QLatin1Char('"') + keyword + QLatin1Char('"') : keyword});
    int matches = 0;
    for (auto _ : state) {
        sqlite3_reset(count.get());
        matches = count.step() ? sqlite3_column_int(count.get(), 0) : -1;
        benchmark::DoNotOptimize(matches);
    }
    state.SetLabel(indexed ? "match" : "instr, a scan");
    state.counters["matches"] = matches;
    state.counters["MB"] = double(QFileInfo(path).size()) / 1e6;
}

void keywordOurs(benchmark::State &state, int size) { keywordOurs(state, size, kKeyword); }
void keywordBaseline(benchmark::State &state, int size) { keywordBaseline(state, size, kKeyword, "KeywordSearch"); }
void keywordTrigram(benchmark::State &state, int size) { keywordTrigram(state, size, kKeyword); }
void keywordCold(benchmark::State &state, int size) { keywordCold(state, size, kKeyword); }
void metroCold(benchmark::State &state, int size) { keywordCold(state, size, kMetroKeyword); }
void metroOurs(benchmark::State &state, int size) { keywordOurs(state, size, kMetroKeyword); }
void metroBaseline(benchmark::State &state, int size) { keywordBaseline(state, size, kMetroKeyword, "KeywordMetro"); }
void metroTrigram(benchmark::State &state, int size) { keywordTrigram(state, size, kMetroKeyword); }

// The customer book's house matcher: its page of 100 valid sale listings for
// a keyword, read as the matcher reads it on its worker thread, beside the
// same page written by hand with the store's own condition (planned or as a
// full scan, whichever is faster).
SearchParamValue matcherCriteria(const QString &keyword)
{
    SearchParamValue param;
    param.keyword = keyword;
    return param;
}

// The columns the matcher's rows show and its masking decides on; the id first.
QString matcherColumnList()
{
    QStringList columns = AddMatchHouseWidget::rowColumns();
    for (const QString &name : {QStringLiteral("userphone"), QStringLiteral("storeid"), QStringLiteral("sf"),
                                QStringLiteral("hbdujia")}) {
        if (!columns.contains(name))
            columns << name;
    }
    return columns.join(QStringLiteral(", "));
}

QList<int> baselineMatcherPage(sqlite3 *db, const SqlCondition &where, Form form, quint64 *touched,
                               int rows = AddMatchHouseWidget::kMatchPageSize)
{
    Statement page(db, QStringLiteral("select %1 from %2 where %3 order by istop desc, id desc limit %4")
                           .arg(matcherColumnList(), houseTable(form), where.text)
                           .arg(rows));
    page.bindAll(where.values);
    QList<int> ids;
    while (page.step()) {
        ids << sqlite3_column_int(page.get(), 0);
        *touched += touchRow(page.get());
    }
    return ids;
}

void matcherOurs(benchmark::State &state, int size, const QString &keyword)
{
    Bench::instance().useReadStore(size);
    ListResult ours;
    for (auto _ : state) {
        ours.ids = idsOf(AddMatchHouseWidget::queryListings(1, keyword));
        benchmark::DoNotOptimize(ours.ids.size());
    }
    RawDb db(Bench::instance().companyDbPath());
    quint64 touched = 0;
    ListResult baseline;
    baseline.ids = baselineMatcherPage(
        db.handle(), HouseMessage_DataSqlTable().getSearchWhere(matcherCriteria(keyword), kMatcherCategory, 0, true),
        Form::FullScan, &touched);
    checkSame(state, "matcher page", ours, baseline, true);
    state.counters["rows"] = ours.ids.size();
}

void matcherBaseline(benchmark::State &state, int size, const QString &keyword, const std::string &name)
{
    Bench::instance().useReadStore(size);
    RawDb db(Bench::instance().companyDbPath());
    const SqlCondition where =
        HouseMessage_DataSqlTable().getSearchWhere(matcherCriteria(keyword), kMatcherCategory, 0, true);
    quint64 touched = 0;
    const Form form = fasterForm(name + "/" + std::to_string(size),
                                 [&](Form candidate) { baselineMatcherPage(db.handle(), where, candidate, &touched); });
    QList<int> ids;
    for (auto _ : state) {
        ids = baselineMatcherPage(db.handle(), where, form, &touched);
        benchmark::DoNotOptimize(touched);
    }
    state.SetLabel(formName(form));
    state.counters["rows"] = ids.size();
}

void matcherKeywordOurs(benchmark::State &state, int size) { matcherOurs(state, size, kKeyword); }
void matcherKeywordBaseline(benchmark::State &state, int size) { matcherBaseline(state, size, kKeyword, "Matcher"); }
void matcherNoHitOurs(benchmark::State &state, int size) { matcherOurs(state, size, kNoHitKeyword); }
void matcherNoHitBaseline(benchmark::State &state, int size)
{
    matcherBaseline(state, size, kNoHitKeyword, "MatcherNoHit");
}

// The daily report's house chooser: its first 30 valid sale listings for
// two words, read as its worker reads them, beside the same page by hand.
const QString kChooserWords = kKeyword + QLatin1Char(' ') + kMetroKeyword;
constexpr int kChooserRows = 30;

void chooserOurs(benchmark::State &state, int size)
{
    Bench::instance().useReadStore(size);
    ListResult ours;
    for (auto _ : state) {
        ours.ids = idsOf(DayWorkHouseChooseWidget::queryListings(0, kChooserWords));
        benchmark::DoNotOptimize(ours.ids.size());
    }
    RawDb db(Bench::instance().companyDbPath());
    quint64 touched = 0;
    ListResult baseline;
    baseline.ids = baselineMatcherPage(
        db.handle(), HouseMessage_DataSqlTable().getSearchWhere(matcherCriteria(kChooserWords), kMatcherCategory, 0, true),
        Form::FullScan, &touched, kChooserRows);
    checkSame(state, "chooser page", ours, baseline, true);
    state.counters["rows"] = ours.ids.size();
}

void chooserBaseline(benchmark::State &state, int size)
{
    Bench::instance().useReadStore(size);
    RawDb db(Bench::instance().companyDbPath());
    const SqlCondition where =
        HouseMessage_DataSqlTable().getSearchWhere(matcherCriteria(kChooserWords), kMatcherCategory, 0, true);
    quint64 touched = 0;
    const Form form = fasterForm("DayWorkChooser/" + std::to_string(size), [&](Form candidate) {
        baselineMatcherPage(db.handle(), where, candidate, &touched, kChooserRows);
    });
    QList<int> ids;
    for (auto _ : state) {
        ids = baselineMatcherPage(db.handle(), where, form, &touched, kChooserRows);
        benchmark::DoNotOptimize(touched);
    }
    state.SetLabel(formName(form));
    state.counters["rows"] = ids.size();
}

// The chooser as the user types into it: the same read through its search
// object (HouseStoreSearch), on the search's own worker thread, whose store
// connections stay open from one text to the next; the time runs from the
// text handed over to its rows back on the window's thread.
void chooserTyped(benchmark::State &state, int size)
{
    Bench::instance().useReadStore(size);
    HouseStoreSearch search([](const QString &key) { return DayWorkHouseChooseWidget::queryListings(0, key); });
    int rows = 0;
    QEventLoop loop;
    QObject::connect(&search, &HouseStoreSearch::found, &loop,
                     [&rows, &loop](const QString &, const HouseStoreSearch::Houses &houses) {
                         rows = houses.size();
                         loop.quit();
                     });
    for (auto _ : state) {
        search.search(kChooserWords);
        loop.exec();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
}

// The map's first view: the figures and the estates, without their
// buildings or a listing object (an opened estate asks for its buildings
// and their listings).
void mapOurs(benchmark::State &state, int size)
{
    Bench::instance().useReadStore(size);
    printPlansOnce(size);
    qint64 bytes = 0;
    for (auto _ : state) {
        const QString text = HouseMessage_DataSqlTable().buildMapOverviewData();
        bytes = text.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["chars"] = double(bytes);
}

// The same figures read by hand from the figure tables the store keeps, and
// the estates' rows.
void mapBaseline(benchmark::State &state, int size)
{
    Bench::instance().useReadStore(size);
    // Opening the store makes the figures when it has none yet.
    if (!HouseMapFigures::ensure(BaseSqlObject::database(CompanyDB)))
        state.SkipWithError("the store has no map figures");
    RawDb db(Bench::instance().companyDbPath());
    const int store = Bench::instance().agent().storeId;
    const QString areas = HouseMapFigures::areaFigures(false, RecordId::stored(store), true);
    const QString estates = HouseMapFigures::estateFigures(false, RecordId::stored(store), true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(runGrouped(db.handle(), areas));
        benchmark::DoNotOptimize(runGrouped(db.handle(), estates));
        benchmark::DoNotOptimize(runGrouped(db.handle(), kEstatesStatement));
    }
}

// An opened estate, the one with the most listings: its buildings with their
// counts and listing objects.
void mapEstate(benchmark::State &state, int size)
{
    Bench::instance().useReadStore(size);
    RawDb db(Bench::instance().companyDbPath());
    Statement largest(db.handle(), QStringLiteral("select mycommunityid from house where mycommunityid is not null"
                                                  " group by mycommunityid order by count(*) desc limit 1"));
    if (!largest.step()) {
        state.SkipWithError("the store has no estate with listings");
        return;
    }
    const int estate = sqlite3_column_int(largest.get(), 0);
    qint64 bytes = 0;
    for (auto _ : state) {
        const QString text = HouseMessage_DataSqlTable().buildEstateMapData(RecordId::stored(estate));
        bytes = text.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["chars"] = double(bytes);
}

// For information: the whole map with every listing object, which the page
// used to take first.
void mapWhole(benchmark::State &state, int size)
{
    Bench::instance().useReadStore(size);
    qint64 bytes = 0;
    for (auto _ : state) {
        const QString text = HouseMessage_DataSqlTable().buildMapData();
        bytes = text.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["chars"] = double(bytes);
}

void mapFiguresOnly(benchmark::State &state, int size)
{
    Bench::instance().useReadStore(size);
    RawDb db(Bench::instance().companyDbPath());
    const Form form = fasterForm("MapFigures/" + std::to_string(size), [&](Form candidate) {
        runGrouped(db.handle(), mapFiguresStatement(agentRange(), candidate));
    });
    const QString sql = mapFiguresStatement(agentRange(), form);
    for (auto _ : state)
        benchmark::DoNotOptimize(runGrouped(db.handle(), sql));
    state.SetLabel(formName(form));
}

int storedListings()
{
    QSqlQuery query(BaseSqlObject::database(CompanyDB));
    return query.exec(QStringLiteral("select count(*) from house")) && query.next() ? query.value(0).toInt() : -1;
}

// Wall-clock time of the timed parts, for the rate: Google Benchmark's own
// rates divide by the main thread's processor time, and the
// synchronisation works on several threads.
class TimedParts
{
public:
    void start() { m_timer.start(); }
    void stop() { m_total += m_timer.nsecsElapsed(); }
    void setRate(benchmark::State &state, int listings) const
    {
        if (m_total > 0)
            state.counters["listings/s"] = double(listings) * double(state.iterations()) * 1e9 / double(m_total);
    }

private:
    QElapsedTimer m_timer;
    qint64 m_total = 0;
};

void syncOurs(benchmark::State &state, int size)
{
    Bench &bench = Bench::instance();
    bench.useSyncStore(size);
    int stored = 0;
    TimedParts timed;
    for (auto _ : state) {
        state.PauseTiming();
        bench.resetSyncStore();
        state.ResumeTiming();
        timed.start();
        BaseSqlObject engine;
        bool finished = false;
        QObject::connect(&engine, &BaseSqlObject::loadDataFinish, [&](int id) { finished = finished || id == 1; });
        engine.download_house(false, false);
        if (!waitFor([&] { return finished; }, 600000)) {
            state.SkipWithError("the synchronisation did not end");
            break;
        }
        timed.stop();
        state.PauseTiming();
        stored = storedListings();
        state.ResumeTiming();
    }
    if (stored != size)
        state.SkipWithError(qPrintable(QStringLiteral("stored %1 of %2 listings").arg(stored).arg(size)));
    timed.setRate(state, size);
}

void bulkInsert(sqlite3 *db, const QString &table, const std::vector<std::vector<sqlite3_value *>> &rows)
{
    if (rows.empty())
        return;
    QStringList marks;
    for (size_t i = 0; i < rows.front().size(); ++i)
        marks << QStringLiteral("?");
    Statement insert(db, QStringLiteral("insert into %1 values(%2)").arg(table, marks.join(QLatin1Char(','))));
    for (const auto &row : rows) {
        for (size_t i = 0; i < row.size(); ++i)
            sqlite3_bind_value(insert.get(), int(i) + 1, row[i]);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            fail(QStringLiteral("raw insert: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
        sqlite3_reset(insert.get());
    }
}

// The same rows, already in stored form, into the same empty tables (with
// their indexes) in one transaction.
void syncBaseline(benchmark::State &state, int size)
{
    Bench &bench = Bench::instance();
    bench.useSyncStore(size);
    const auto &houses = bench.storedRows(QStringLiteral("house"));
    const auto &estates = bench.storedRows(QStringLiteral("community"));
    TimedParts timed;
    for (auto _ : state) {
        state.PauseTiming();
        bench.resetSyncStore();
        BaseSqlObject().closeDB(CompanyDB);
        {
            RawDb db(bench.companyDbPath());
            // The plain insert: without the word index the store keeps up.
            for (const QString &trigger : HouseWordIndex::triggerNames())
                db.exec(QStringLiteral("drop trigger %1").arg(trigger));
            state.ResumeTiming();
            timed.start();
            db.exec("begin");
            bulkInsert(db.handle(), QStringLiteral("house"), houses);
            bulkInsert(db.handle(), QStringLiteral("community"), estates);
            db.exec("commit");
            timed.stop();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    if (int(houses.size()) != size)
        state.SkipWithError("the stored rows are not the company's");
    timed.setRate(state, size);
}

// Parts of the synchronisation, for telling where its time goes.

// The stand-in producing every page and the transfer, nothing stored.
void syncStandinPages(benchmark::State &state, int size)
{
    Bench &bench = Bench::instance();
    bench.useSyncStore(size);
    QNetworkAccessManager manager;
    qint64 bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        bytes = 0;
        pages = 0;
        for (int page = 1;; ++page) {
            const QByteArray body = fetchSyncPage(manager, bench.serverRoot(), page);
            bytes += body.size();
            ++pages;
            if (!morePagesAfter(body))
                break;
        }
    }
    state.counters["pages"] = pages;
    state.counters["MB"] = double(bytes) / 1e6;
}

QList<QVariantMap> replyRowsOf(const QJsonValue &array)
{
    QList<QVariantMap> rows;
    const QJsonArray elements = array.toArray();
    for (const QJsonValue &element : elements)
        rows << element.toObject().toVariantMap();
    return rows;
}

// The store's writes alone: the same pages, already received and parsed,
// stored page by page as the synchronisation stores them.
void syncStoreOnly(benchmark::State &state, int size)
{
    Bench &bench = Bench::instance();
    bench.useSyncStore(size);
    const QList<QByteArray> &pages = bench.syncPages();
    int stored = 0;
    TimedParts timed;
    for (auto _ : state) {
        state.PauseTiming();
        bench.resetSyncStore();
        for (const QByteArray &body : pages) {
            const QJsonObject data = QJsonDocument::fromJson(body).object().value(QStringLiteral("data")).toObject();
            const QList<QVariantMap> houses = replyRowsOf(data.value(QStringLiteral("housebook")));
            const QList<QVariantMap> estates = replyRowsOf(data.value(QStringLiteral("community")));
            state.ResumeTiming();
            timed.start();
            HouseMessage_DataSqlTable().insertHouses(houses);
            CommunityMessage_DataSqlTable().insertCommunities(estates);
            timed.stop();
            state.PauseTiming();
        }
        stored = storedListings();
        state.ResumeTiming();
    }
    if (stored != size)
        state.SkipWithError(qPrintable(QStringLiteral("stored %1 of %2 listings").arg(stored).arg(size)));
    timed.setRate(state, size);
}

// --- Summary ---

struct Bound
{
    const char *name;
    double limit;   // largest allowed ratio of times, ours over baseline
};

const Bound kBounds[] = {{"DefaultList", 2.0}, {"FirstPage", 3.0}, {"PagingCount", 2.0},
                         {"KeywordSearch", 1.5}, {"KeywordMetro", 1.5}, {"Matcher", 1.5}, {"MatcherNoHit", 1.5},
                         {"DayWorkChooser", 2.0}, {"DayWorkChooserTyped", 2.0},
                         {"Sync", 2.0},
                         // The stand-in's home-page figures (bench_personalstats.cpp).
                         {"HomeFigures", 2.0}, {"HomeDetail", 2.0}, {"HomeRanking", 2.0}};

// Bounds on the time itself, ms, at a number of listings.
struct TimeBound
{
    const char *name;
    int listings;
    double limit;
};

// The map's first view is bound by its time: most of its work is
// unscrambling and parsing the estates' building lists, which the baseline
// (the figures and estate rows read as they are stored) does not do; the
// ratio is shown for information.
const TimeBound kTimeBounds[] = {{"Map/Ours", 1000000, 1000.0}};

// Informational cases: what each is set beside.
const std::pair<const char *, const char *> kInformational[] = {
    {"FirstPage/Table", "FirstPage/Ours"},
    {"Map/Baseline", "Map/Ours"},
    {"Map/FiguresOnly", "Map/Ours"},
    {"Map/Whole", "Map/Ours"},
    {"KeywordSearch/Trigram", "KeywordSearch/Ours"},
    {"KeywordMetro/Trigram", "KeywordMetro/Ours"},
    {"KeywordSearch/Cold", "KeywordSearch/Ours"},
    {"KeywordMetro/Cold", "KeywordMetro/Ours"},
    {"Sync/StandinPages", "Sync/Ours"},
    {"Sync/StoreOnly", "Sync/Ours"},
};

// Keeps the fastest time of every case: on a shared machine other work only
// ever adds time.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    explicit SummaryReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if (run.run_type != Run::RT_Iteration && !fastest)
                continue;
            // The registered name, without suffixes such as "repeats:1".
            const std::string name = run.run_name.function_name;
            const double time = run.GetAdjustedRealTime();
            const auto known = times.find(name);
            if (known == times.end() || time < known->second)
                times[name] = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double time(const std::string &name) const
    {
        const auto found = times.find(name);
        return found == times.end() ? -1.0 : found->second;
    }

private:
    std::map<std::string, double> times;   // milliseconds
};

// Ours over the baseline per case and size; false when a bound is missed.
bool printSummary(const SummaryReporter &reporter, const std::vector<int> &sizes)
{
    bool allMet = true;
    std::printf("\nSummary: fastest real time of the repetitions, ms; ratio = ours / baseline\n");
    std::printf("%-14s %9s %11s %11s %7s %6s  %s\n", "case", "listings", "ours", "baseline", "ratio", "bound", "");
    for (const Bound &bound : kBounds) {
        for (const int size : sizes) {
            const std::string suffix = "/" + std::to_string(size);
            const double ours = reporter.time(std::string(bound.name) + "/Ours" + suffix);
            const double base = reporter.time(std::string(bound.name) + "/Baseline" + suffix);
            if (ours < 0 || base <= 0)
                continue;
            const double ratio = ours / base;
            const bool met = ratio <= bound.limit;
            allMet = allMet && met;
            std::printf("%-14s %9d %11.2f %11.2f %7.2f %5.1fx  %s\n", bound.name, size, ours, base, ratio, bound.limit,
                        met ? "met" : "NOT MET");
        }
    }
    for (const TimeBound &bound : kTimeBounds) {
        const double ours = reporter.time(std::string(bound.name) + "/" + std::to_string(bound.listings));
        if (ours < 0)
            continue;
        const bool met = ours <= bound.limit;
        allMet = allMet && met;
        std::printf("%-14s %9d %11.2f %11s %7s %6s  %s (at most %.0f ms)\n", bound.name, bound.listings, ours, "", "", "",
                    met ? "met" : "NOT MET", bound.limit);
    }
    for (const auto &info : kInformational) {
        for (const int size : sizes) {
            const std::string suffix = "/" + std::to_string(size);
            const double part = reporter.time(info.first + suffix);
            const double whole = reporter.time(info.second + suffix);
            if (part > 0 && whole > 0)
                std::printf("  %s/%d: %.2f ms (%s is %.2fx that)\n", info.first, size, part, info.second, whole / part);
        }
    }
    std::fflush(stdout);
    return allMet;
}

QString cpuModel()
{
    QFile file(QStringLiteral("/proc/cpuinfo"));
    if (file.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray &line : lines) {
            if (line.startsWith("model name"))
                return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
        }
    }
    return QSysInfo::currentCpuArchitecture();
}

QString memoryTotal()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (file.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = file.readAll().split('\n');
        for (const QByteArray &line : lines) {
            if (line.startsWith("MemTotal:"))
                return QString::number(line.mid(9).trimmed().split(' ').value(0).toLongLong() / 1024.0 / 1024.0, 'f', 1)
                       + QStringLiteral(" GiB");
        }
    }
    return QString();
}

double fastest(const std::vector<double> &values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

void registerCases(const std::vector<int> &sizes)
{
    using Fn = void (*)(benchmark::State &, int);
    const auto add = [](const char *what, Fn fn, int size) {
        const std::string name = std::string(what) + "/" + std::to_string(size);
        return benchmark::RegisterBenchmark(name.c_str(), fn, size)
            ->Unit(benchmark::kMillisecond)
            ->ComputeStatistics("min", fastest);
    };
    const std::pair<const char *, Fn> reads[] = {
        {"DefaultList/Ours", defaultListOurs}, {"DefaultList/Baseline", defaultListBaseline},
        {"FirstPage/Ours", firstPageOurs},     {"FirstPage/Baseline", firstPageBaseline},
        {"FirstPage/Table", firstPageTable},   {"PagingCount/Ours", pagingCountOurs},
        {"PagingCount/Baseline", pagingCountBaseline},
        {"KeywordSearch/Ours", keywordOurs},   {"KeywordSearch/Baseline", keywordBaseline},
        {"KeywordSearch/Trigram", keywordTrigram}, {"KeywordSearch/Cold", keywordCold},
        {"KeywordMetro/Ours", metroOurs},      {"KeywordMetro/Baseline", metroBaseline},
        {"KeywordMetro/Trigram", metroTrigram}, {"KeywordMetro/Cold", metroCold},
        {"Matcher/Ours", matcherKeywordOurs},  {"Matcher/Baseline", matcherKeywordBaseline},
        {"MatcherNoHit/Ours", matcherNoHitOurs}, {"MatcherNoHit/Baseline", matcherNoHitBaseline},
        {"DayWorkChooser/Ours", chooserOurs},  {"DayWorkChooser/Baseline", chooserBaseline},
        {"DayWorkChooserTyped/Ours", chooserTyped}, {"DayWorkChooserTyped/Baseline", chooserBaseline},
        {"Map/Ours", mapOurs},                 {"Map/Baseline", mapBaseline},
        {"Map/FiguresOnly", mapFiguresOnly},   {"Map/Whole", mapWhole},
        {"Map/Estate", mapEstate},
    };
    for (const int size : sizes) {
        for (const auto &entry : reads)
            add(entry.first, entry.second, size);
    }
    // The synchronisation stores 100,000 listings; one run of each is long
    // enough to measure.
    add("Sync/Ours", syncOurs, 100000)->Repetitions(1);
    add("Sync/Baseline", syncBaseline, 100000)->Repetitions(1);
    registerPersonalCases();
    // Where the synchronisation's time goes, on request.
    if (qEnvironmentVariableIsSet("DOMORA_BENCH_SYNC_PARTS")) {
        add("Sync/StandinPages", syncStandinPages, 100000)->Repetitions(1);
        add("Sync/StoreOnly", syncStoreOnly, 100000)->Repetitions(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Three repetitions unless the command line asks otherwise (later flags win).
    std::vector<char *> arguments(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=3";
    char aggregatesOnly[] = "--benchmark_display_aggregates_only=true";
    arguments.insert(arguments.begin() + 1, {repetitions, aggregatesOnly});
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    // The house book's list is measured offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(count, arguments.data());
    QStandardPaths::setTestModeEnabled(true);
    // Every program folder under the data folder: the user's files stay untouched.
    AppPaths::setRootForTests(dataFolder() + QStringLiteral("/root"));

    benchmark::AddCustomContext("cpu_model", cpuModel().toStdString());
    benchmark::AddCustomContext("memory", memoryTotal().toStdString());
    benchmark::AddCustomContext("sqlite", sqlite3_libversion());

    const std::vector<int> sizes = {100000, 1000000};
    registerCases(sizes);
    Bench::start();
    const bool terminal = isatty(fileno(stdout)) && qgetenv("TERM") != "dumb";
    SummaryReporter reporter(terminal ? benchmark::ConsoleReporter::OO_Defaults : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    Bench::finish();
    const bool met = printSummary(reporter, sizes);
    benchmark::Shutdown();
    return met ? 0 : 2;
}
