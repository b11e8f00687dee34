// The listing and estate store synchronisation: a run pages through every
// listing and estate changed since the synchronisation mark (or first takes
// a whole database file the server offers), and the column backfill after a
// schema update.

#include "core/JsonFields.h"
#include "BaseSqlObject.h"

#include "CommunityMessage_DataSqlTable.h"
#include "CompanySQLConfig_DataSqltable.h"
#include "PreparedRows.h"
#include "StoreWriting.h"
#include "HouseBookSet_SqlTable.h"
#include "HouseMessage_DataSqlTable.h"
#include "HouseMapFigures.h"
#include "HouseWordIndex.h"
#include "TableSchema.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "platform/MemoryRelief.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlQuery>
#include <QThread>
#include <QCoreApplication>
#include <QThreadPool>
#include <QTime>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <memory>

namespace {

const int kSyncRunDownload = 1;
const int kBackfillDownload = 18;
const QString kLastTime = QStringLiteral("lasttime");
const QString kMarkFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");

// A page of the run: its listings and estates in stored form, made on a
// worker thread while the store writes the pages before it.
struct SyncPage
{
    PreparedRows houses;
    PreparedRows communities;
};

// How far the run has come; the synchronisation mark follows from it.
struct SyncProgress
{
    QString newestStored;    // newest lasttime of a row this run stored
    QString oldestUnstored;  // oldest lasttime of a row this run failed to store
    // While pages follow: every row up to this time has been delivered.
    QString delivered;
};

// One thread that runs the jobs given to it in order: the run's writes, on
// the connection that thread opens and keeps. Destroying it runs the jobs
// still waiting, then ends the thread.
class SerialThread
{
public:
    SerialThread() : m_thread([this] { run(); }) {}
    ~SerialThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    SerialThread(const SerialThread &) = delete;
    SerialThread &operator=(const SerialThread &) = delete;

    void post(std::function<void()> job)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_one();
    }

private:
    void run()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
                if (m_jobs.empty())
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;   // last: started once the rest exists
};

// The active run of the process, owned by the object that started it. It
// records which rows the run has stored, so that the synchronisation mark
// never passes a row the store does not hold, and holds the pages received
// and not yet stored, in page order.
class SyncRun : public QObject
{
public:
    explicit SyncRun(QObject *owner)
        : QObject(owner), writerConnection(QStringLiteral("domora_sync_writer_%1").arg(quintptr(this)))
    {
        s_active = this;
        houseSyncRunning = true;
    }
    ~SyncRun() override
    {
        // After the batch being written: the indexes of a first run that
        // ended early, then the connection, on the writer's own thread.
        writer->post([this] {
            if (rebuildIndexes)
                createListingIndexes(*this);
            if (!QSqlDatabase::contains(writerConnection))
                return;
            QSqlDatabase::database(writerConnection, false).close();
            QSqlDatabase::removeDatabase(writerConnection);
        });
        writer.reset();
        if (s_active == this) {
            s_active = nullptr;
            houseSyncRunning = false;
        }
    }

    struct Pending
    {
        QFuture<SyncPage> page;
        bool last = false;
    };

    SyncProgress progress;
    // Received pages by page number, stored in that order.
    std::map<int, Pending> pages;
    int nextToStore = 1;
    int requested = 0;     // the highest page asked for
    int known = 1;         // the highest page known (or, from a peek, expected) to exist
    int endPage = -1;      // the last page to store; -1 while unknown
    int unfinished = 0;    // requests that have not ended
    int awaitingPage = 0;  // the page whose reply has not arrived yet; 0 for none

    // The pages are written on a thread of their own, one batch at a time,
    // on a connection of their own, while this thread goes on receiving.
    // Readers are never held up (the file keeps a write-ahead log); other
    // writers wait for one batch at most.
    std::unique_ptr<SerialThread> writer = std::make_unique<SerialThread>();
    const QString writerConnection;
    QString databasePath;
    QStringList houseKeys;
    QStringList communityKeys;
    HouseWordIndex::RowCoder coder;   // the word index's key, for the workers
    QString syncLastTime;
    // The server root a run from the start fills the store again for; empty
    // when the store already holds that root's rows.
    QString refillFor;
    bool writing = false;
    // A first synchronisation fills an empty table without its indexes and
    // builds them once at the end: one sort instead of four index updates
    // at random places for every row.
    bool rebuildIndexes = false;

    static void createListingIndexes(SyncRun &run);

private:
    static inline SyncRun *s_active = nullptr;
};

// Pages received ahead of the store: while the store writes one page, the
// server makes the next and workers prepare the ones received.
int pagesAhead()
{
    return 32;
}

// Threads that turn received pages into stored rows, apart from the global
// pool where reply bodies are parsed: the parse that tells whether another
// page follows never waits behind the rows of earlier pages.
QThreadPool *preparePool()
{
    static QThreadPool *pool = [] {
        auto *threads = new QThreadPool;
        threads->setMaxThreadCount(QThread::idealThreadCount());
        // A page still being prepared when the program ends reads tables
        // that the end of the program frees: the application waits for it
        // (and drops pages not begun) as it goes, as it does for its own pool.
        if (QCoreApplication::instance())
            qAddPostRoutine([] {
                preparePool()->clear();
                preparePool()->waitForDone();
            });
        return threads;
    }();
    return pool;
}

QString later(const QString &a, const QString &b)
{
    return a < b ? b : a;
}

QString earlier(const QString &a, const QString &b)
{
    return b < a ? b : a;
}

// The second before a fixed-width time; empty when it does not parse.
QString secondBefore(const QString &time)
{
    const QDateTime moment(QDate::fromString(time.left(10), QStringLiteral("yyyy/MM/dd")),
                           QTime::fromString(time.mid(11), QStringLiteral("HH:mm:ss")), Qt::UTC);
    return moment.isValid() ? moment.addSecs(-1).toString(kMarkFormat) : QString();
}

bool hasRecordId(const QVariantMap &row)
{
    return RecordId::read(row.value(QStringLiteral("id")), nullptr);
}

// The rows of a reply array in reply order: objects with a record id only.
// With setTimes, the time keys are always present afterwards, in stored form;
// otherwise only those the row carries are converted.
QList<QVariantMap> replyRows(const QJsonValue &array, bool listing, bool setTimes)
{
    QList<QVariantMap> rows;
    // The rows may come as their list or as its JSON text.
    const QJsonArray elements = jsonfields::list(array);
    for (const QJsonValue &element : elements) {
        if (!element.isObject())
            continue;
        QVariantMap row = element.toObject().toVariantMap();
        if (!hasRecordId(row))
            continue;
        QList<QPair<QString, bool>> times{{kLastTime, true}, {QStringLiteral("createtime"), true}};
        if (listing)
            times.append({QStringLiteral("followtime"), false});
        for (const auto &time : qAsConst(times)) {
            if (setTimes || row.contains(time.first))
                row.insert(time.first, StoreWriting::fixedWidthTime(row.value(time.first), time.second));
        }
        rows << row;
    }
    return rows;
}

// No text of a listing or estate, nor any part of one, runs to a megabyte:
// a page that carries such a text is broken, and none of it is stored.
bool textsWithinBound(const QJsonValue &value)
{
    constexpr int maxText = 1024 * 1024;
    if (value.isString())
        return value.toString().size() <= maxText;
    if (value.isArray()) {
        for (const QJsonValue &item : value.toArray()) {
            if (!textsWithinBound(item))
                return false;
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!textsWithinBound(it.value()))
                return false;
        }
    }
    return true;
}

SyncPage preparedPage(const QJsonValue &houses, const QJsonValue &communities, const HouseWordIndex::RowCoder &coder)
{
    SyncPage page{HouseMessage_DataSqlTable::prepareSyncedHouses(jsonfields::list(houses)),
                  CommunityMessage_DataSqlTable::prepareCommunities(replyRows(communities, false, true))};
    // The word index's terms too, here on the workers: the writer only
    // hands them on.
    for (PreparedRow &row : page.houses)
        row.hasWords = coder.termsOf(row, &row.words);
    return page;
}

// Writes rows with writer; which of them are in the table afterwards.
QVector<bool> writeAll(PreparedRowWriter &writer, const PreparedRows &rows)
{
    QVector<bool> stored(rows.size(), false);
    for (int i = 0; i < rows.size(); ++i)
        stored[i] = writer.write(rows.at(i));
    return stored;
}

// Notes which rows of one table reached the store; returns the newest
// lasttime among the rows sent (empty when none carries one).
QString noteStoredRows(SyncProgress &progress, const PreparedRows &rows, const QVector<bool> &stored)
{
    QString newestSent;
    for (int i = 0; i < rows.size(); ++i) {
        const QString &lasttime = rows.at(i).lasttime;
        if (lasttime.isEmpty())
            continue;
        newestSent = later(newestSent, lasttime);
        if (stored.value(i))
            progress.newestStored = later(progress.newestStored, lasttime);
        else
            progress.oldestUnstored = progress.oldestUnstored.isEmpty() ? lasttime : earlier(progress.oldestUnstored, lasttime);
    }
    return newestSent;
}

// Takes a stored page into the run's progress; returns the mark that the
// whole run has made safe. One mark serves both tables and every page.
QString advance(SyncProgress &progress, const QString &syncLastTime, const SyncPage &page,
                const QVector<bool> &housesStored, const QVector<bool> &communitiesStored, bool lastPage)
{
    const QString newestHouse = noteStoredRows(progress, page.houses, housesStored);
    const QString newestCommunity = noteStoredRows(progress, page.communities, communitiesStored);
    if (lastPage) {
        progress.delivered.clear();
    } else if (!newestHouse.isEmpty() || !newestCommunity.isEmpty()) {
        // Each table's rows come in time order; the one that got less far
        // may have older rows still to come on the next page.
        progress.delivered = newestHouse.isEmpty()       ? newestCommunity
                             : newestCommunity.isEmpty() ? newestHouse
                                                         : earlier(newestHouse, newestCommunity);
    }

    QString mark = later(syncLastTime, progress.newestStored);
    if (!lastPage && !progress.delivered.isEmpty())
        mark = earlier(mark, later(syncLastTime, progress.delivered));
    if (!progress.oldestUnstored.isEmpty()) {
        const QString before = secondBefore(progress.oldestUnstored);
        mark = earlier(mark, before.isEmpty() ? syncLastTime : before);
    }
    return mark;
}

// Stores pages in order on the run's writer thread: their listings, their
// estates and the raised mark in one transaction, so a crash or a failed
// commit loses them together and the next run fetches them again. Pages that
// arrived together are written together: each commit rewrites every index
// page the rows touched.
QSqlDatabase writerDatabase(SyncRun &run)
{
    if (!QSqlDatabase::contains(run.writerConnection)
        && BaseSqlObject::openConnection(run.writerConnection, run.databasePath)) {
        // Rows arrive in time order, so they land all over the table; a
        // cache that holds it spares re-reading a page for each row. The
        // connection lives for the run only.
        QSqlQuery(QSqlDatabase::database(run.writerConnection, false)).exec(QStringLiteral("PRAGMA cache_size=-262144"));
    }
    return QSqlDatabase::database(run.writerConnection, false);
}

void SyncRun::createListingIndexes(SyncRun &run)
{
    QSqlDatabase db = writerDatabase(run);
    if (!db.isOpen())
        return;
    for (const QString &statement : HouseMessage_DataSqlTable::indexStatements())
        QSqlQuery(db).exec(statement);
    // The word index was written with the pages; it is made here only if
    // it could not be made at the start. The map's figures are counted in
    // one pass over the stored listings.
    HouseWordIndex::ensure(db);
    HouseMapFigures::ensure(db);
    run.rebuildIndexes = false;
}

void storeSyncPages(SyncRun *run, const QVector<QPair<SyncPage, bool>> &pages)
{
    QSqlDatabase db = writerDatabase(*run);
    if (db.isOpen() && db.transaction()) {
        SyncProgress progress = run->progress;
        QString mark;
        QHash<qint64, QByteArray> known;   // word index terms of the rows stored
        {
            PreparedRowWriter houses(db, QStringLiteral("house"), run->houseKeys);
            PreparedRowWriter communities(db, QStringLiteral("community"), run->communityKeys);
            const int idColumn = run->houseKeys.indexOf(QStringLiteral("id"));
            for (const auto &page : pages) {
                const QVector<bool> housesStored = writeAll(houses, page.first.houses);
                for (int i = 0; i < housesStored.size(); ++i) {
                    const PreparedRow &row = page.first.houses.at(i);
                    const BoundValue id = row.values.value(idColumn);
                    if (id.kind != BoundValue::Integer)
                        continue;
                    if (housesStored.at(i) && row.hasWords)
                        known.insert(id.integer, row.words);
                    else
                        known.remove(id.integer);
                }
                const QVector<bool> communitiesStored = writeAll(communities, page.first.communities);
                mark = advance(progress, run->syncLastTime, page.first, housesStored, communitiesStored, page.second);
            }
        }
        QSqlQuery setMark(db);
        setMark.prepare(QStringLiteral("update company_config set lastupdatatime=? where id=1"));
        setMark.addBindValue(mark);
        setMark.exec();
        setMark.finish();
        HouseWordIndex::drain(db, known);
        if (StoreWriting::commitBatch(db)) {
            run->progress = progress;
            if (run->rebuildIndexes && pages.last().second)
                SyncRun::createListingIndexes(*run);
            return;
        }
    }
    // Nothing of the pages reached the store.
    for (const auto &page : pages)
        advance(run->progress, run->syncLastTime, page.first, QVector<bool>(), QVector<bool>(), page.second);
}


// What "nextpage" of a synchronisation reply says, read from the raw body
// without parsing it: the next page can be asked for while the page is still
// being read. Only a hint: the parsed page has the last word.
enum class NextPageHint { Unknown, More, Last };

NextPageHint peekNextPage(const QByteArray &body)
{
    // Levels of the objects and arrays entered; for objects, whether the
    // next string is a member name.
    struct Level
    {
        bool object;
        bool expectKey;
    };
    std::vector<Level> levels;
    QByteArray outerKey;   // the member of the reply object being read
    QByteArray lastKey;
    const char *at = body.constData();
    const char *const end = at + body.size();
    while (at < end) {
        const char c = *at++;
        switch (c) {
        case '{':
        case '[':
            levels.push_back({c == '{', c == '{'});
            break;
        case '}':
        case ']':
            if (levels.empty())
                return NextPageHint::Unknown;
            levels.pop_back();
            break;
        case ',':
            if (!levels.empty() && levels.back().object)
                levels.back().expectKey = true;
            break;
        case ':':
            if (!levels.empty() && levels.back().object)
                levels.back().expectKey = false;
            if (levels.size() == 2 && outerKey == "data" && lastKey == "nextpage") {
                while (at < end && (*at == ' ' || *at == '\t' || *at == '\r' || *at == '\n'))
                    ++at;
                if (end - at >= 4 && qstrncmp(at, "true", 4) == 0)
                    return NextPageHint::More;
                if (end - at >= 5 && qstrncmp(at, "false", 5) == 0)
                    return NextPageHint::Last;
                if (at < end && *at >= '1' && *at <= '9')
                    return NextPageHint::More;
                if (at < end && *at == '0')
                    return NextPageHint::Last;
                return NextPageHint::Unknown;
            }
            break;
        case '"': {
            const char *start = at;
            while (at < end && *at != '"')
                at += *at == '\\' ? 2 : 1;
            if (at >= end)
                return NextPageHint::Unknown;
            if (!levels.empty() && levels.back().object && levels.back().expectKey) {
                lastKey = QByteArray::fromRawData(start, int(at - start));
                if (levels.size() == 1)
                    outerKey = QByteArray(start, int(at - start));
            }
            ++at;
            break;
        }
        default:
            break;
        }
    }
    return NextPageHint::Unknown;
}

// Comma-separated ids without empty parts.
QString idList(const QJsonValue &value)
{
    return jsonfields::text(value).split(QLatin1Char(','), Qt::SkipEmptyParts).join(QLatin1Char(','));
}

// Whether a downloaded file is a sound company database of the signed-in
// user's company: it opens, passes SQLite's quick check and holds the
// store's tables with a configuration row of that company.
bool isUsableCompanyFile(const QString &path)
{
    bool companyOk = false;
    const qint64 company = companyIdText.trimmed().toLongLong(&companyOk);
    if (!companyOk)
        return false;

    static int checks = 0;
    const QString name = QStringLiteral("domora_downloaded_company_%1").arg(++checks);
    bool usable = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery check(db);
            const bool healthy = check.exec(QStringLiteral("PRAGMA quick_check")) && check.next()
                                 && check.value(0).toString() == QLatin1String("ok");
            check.finish();
            const QStringList tables = db.tables(QSql::Tables);
            const bool complete = tables.contains(QStringLiteral("house")) && tables.contains(QStringLiteral("community"))
                                  && tables.contains(QStringLiteral("company_config"));
            // Tables the opening check would refuse would cost the store.
            const TableSchema::Findings findings = healthy ? TableSchema::inspect(db, CompanyDB) : TableSchema::Findings();
            if (healthy && complete && findings.readable && findings.foreign.isEmpty()) {
                QSqlQuery config(db);
                bool ok = false;
                usable = config.exec(QStringLiteral("select companyid from company_config where id=1")) && config.next()
                         && config.value(0).toLongLong(&ok) == company && ok;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return usable;
}

} // namespace

// --- The run ---

void BaseSqlObject::download_house()
{
    download_house(true, false);
}

void BaseSqlObject::syncInBackground()
{
    auto *sync = new BaseSqlObject(nullptr);
    connect(sync, &BaseSqlObject::loadDataFinish, sync, &QObject::deleteLater);
    sync->download_house(true, false);
}

void BaseSqlObject::download_house(bool authRefresh)
{
    download_house(authRefresh, false);
}

void BaseSqlObject::download_house(bool authRefresh, bool isCanDownloadBD)
{
    if (houseSyncRunning) {
        emit loadDataFinish(kSyncRunDownload);
        return;
    }
    this->authRefresh = authRefresh;
    this->isCanDownloadBD = isCanDownloadBD;
    beginSyncRun();
    if (!isCanDownloadBD) {
        pageIndex = 1;
        download_first_house();
        return;
    }

    CompanySQLConfig_DataSqltable config;
    auto *request = new NetRequestObjecet(this);
    request->allowLargeReplies();   // whole tables of the company
    auto answered = std::make_shared<bool>(false);
    auto offered = std::make_shared<QString>();
    connect(request, &NetRequestObjecet::loadSuccess, this, [answered, offered](const QJsonValue &resultValue) {
        *answered = true;
        QString text;
        if (jsonfields::readText(resultValue, &text))
            *offered = text.trimmed();
    });
    connect(request, &NetRequestObjecet::loadFinish, this, [this, answered, offered] {
        if (!*answered) {
            pageIndex = 0;
            endSyncRun();
        } else if (!offered->isEmpty()) {
            downloadDB(*offered);
        } else {
            pageIndex = 1;
            download_first_house();
        }
    });
    releaseAfterFirstFinish(request);
    request->download(api::sw_checkhousedb,
                      FormBody().add(QStringLiteral("version"), config.getVersion()).add(QStringLiteral("building"), config.getBuilding()));
}

bool BaseSqlObject::claimSyncRun()
{
    if (m_syncRun)
        return true;
    if (houseSyncRunning)
        return false;
    beginSyncRun();
    return true;
}

void BaseSqlObject::beginSyncRun()
{
    auto *run = new SyncRun(this);
    m_syncRun = run;
    CompanySQLConfig_DataSqltable config;
    syncLastTime = config.getLastUpdateTime();
    // A store filled from another server root (the stand-in started again on
    // another port) holds that root's addresses of pictures and files, which
    // lead nowhere now and would go back to the server with the next save:
    // the run fills it again from the start, and the store is that root's
    // once the last page is in. A store of unknown root is taken as this one's.
    const QString filledFrom = config.filledFrom();
    if (filledFrom.isEmpty()) {
        config.setFilledFrom(serverRootUrl);
    } else if (filledFrom != serverRootUrl) {
        run->refillFor = serverRootUrl;
        syncLastTime = CompanySQLConfig_DataSqltable::startTime();
    }
    run->syncLastTime = syncLastTime;
    run->databasePath = getDBAddress(CompanyDB);
    // The tables exist before the writer thread writes into them.
    CommunityMessage_DataSqlTable communities;
    HouseMessage_DataSqlTable houses;
    run->houseKeys = HouseMessage_DataSqlTable::getColumnKeys();
    run->communityKeys = communities.getColumnKeys();

    QSqlDatabase db = database(CompanyDB);
    QSqlQuery empty(db);
    if (db.isValid() && empty.exec(QStringLiteral("select exists(select 1 from house)")) && empty.next()
        && !empty.value(0).toBool()) {
        empty.finish();
        for (const QString &statement : HouseMessage_DataSqlTable::indexStatements()) {
            // "create index if not exists <name> on …"
            const QString name = statement.section(QLatin1Char(' '), 5, 5);
            QSqlQuery(db).exec(QStringLiteral("drop index if exists %1").arg(quoted(name)));
        }
        // The word index stays: its terms are made on the workers and
        // written with every batch. On an empty table it is made at once.
        HouseWordIndex::ensure(db);
        HouseMapFigures::suspend(db);
        run->rebuildIndexes = true;
    }
    run->coder = HouseWordIndex::RowCoder(db, run->houseKeys);
}

void BaseSqlObject::endSyncRun()
{
    // Cleared before the signal, so that its receivers may start the next run.
    delete m_syncRun.data();
    // The pages went through the parsing and writing threads: what they
    // freed would otherwise stay with the program until the next run.
    MemoryRelief::releaseSoon();
    emit loadDataFinish(kSyncRunDownload);
}

void BaseSqlObject::download_first_house()
{
    if (!claimSyncRun()) {
        emit loadDataFinish(kSyncRunDownload);
        return;
    }
    auto *run = static_cast<SyncRun *>(m_syncRun.data());
    const int page = pageIndex;
    run->requested = page;
    run->known = qMax(run->known, page);
    run->awaitingPage = page;
    ++run->unfinished;
    auto *request = new NetRequestObjecet(this);
    request->parseRepliesInBackground();
    // The next page is asked for as soon as this one says there is one: the
    // server makes it while this one is still on its way and being read.
    const auto peeked = [this, page](const QByteArray &body) {
        auto *run = static_cast<SyncRun *>(m_syncRun.data());
        if (!run)
            return;
        if (run->awaitingPage == page)
            run->awaitingPage = 0;
        if (peekNextPage(body) == NextPageHint::More)
            run->known = qMax(run->known, page + 1);
        storeReadyPages();
    };
    connect(request, &NetRequestObjecet::replyBegins, this, peeked);
    connect(request, &NetRequestObjecet::replyBodyReceived, this, peeked);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, page](const QJsonValue &value) {
        pageIndex = page;
        deal_UpdateData(value);
    });
    connect(request, &NetRequestObjecet::loadFail, this, [this, page] {
        pageIndex = page;
        first_house_download_fail();
    });
    connect(request, &NetRequestObjecet::loadFinish, this, [this, page] {
        if (auto *run = static_cast<SyncRun *>(m_syncRun.data())) {
            --run->unfinished;
            if (run->awaitingPage == page)
                run->awaitingPage = 0;
        }
        first_house_download_finish();
    });
    releaseAfterFirstFinish(request);
    request->download(api::app_synchousebook,
                      FormBody().add(QStringLiteral("pageindex"), page).add(QStringLiteral("lasttime"), syncLastTime));
}

void BaseSqlObject::deal_UpdateData(QJsonValue resultValue)
{
    auto *run = static_cast<SyncRun *>(m_syncRun.data());
    if (!run)
        return;
    const int page = pageIndex;
    // A page after the last one (asked for on a hint) is no page of the run.
    if (run->endPage >= 0 && page > run->endPage)
        return;
    QJsonObject reply;
    if (!jsonfields::readRecord(resultValue, &reply)) {
        first_house_download_fail();
        return;
    }
    // The listings and estates of a page may come as the text of their
    // list: read as the lists they are before their texts are measured, so
    // that a page of many listings is not taken for one text of megabytes.
    for (const QString &key : {QStringLiteral("housebook"), QStringLiteral("community")}) {
        bool listed = false;
        const QJsonArray rows = jsonfields::list(reply.value(key), &listed);
        if (listed && reply.value(key).isString())
            reply.insert(key, rows);
    }
    if (!textsWithinBound(reply)) {
        // A page whose records carry texts of megabytes: the run ends as
        // failed, the store stays as it is.
        first_house_download_fail();
        return;
    }

    if (page == 1) {
        // Nothing of the run is stored yet: these come first.
        const QList<QPair<QString, QString>> histories{{QStringLiteral("collection"), QStringLiteral("likehistory")},
                                                        {QStringLiteral("history"), QStringLiteral("readhistory")},
                                                        {QStringLiteral("newremindinfo"), QStringLiteral("noticehistory")}};
        HouseBookSet_SqlTable houseBookSet;
        for (const auto &history : histories) {
            QString text;
            if (jsonfields::readText(reply.value(history.first), &text))
                houseBookSet.updateValue(history.second, text);
        }
        const QString houseDeletes = idList(reply.value(QStringLiteral("dels")));
        if (!houseDeletes.isEmpty())
            HouseMessage_DataSqlTable::deleteHouses(houseDeletes);   // no table object: it would add the indexes back
        const QString communityDeletes = idList(reply.value(QStringLiteral("communitydels")));
        if (!communityDeletes.isEmpty())
            CommunityMessage_DataSqlTable().deleteCommunities(communityDeletes);
    }

    SyncRun::Pending pending;
    pending.last = !jsonfields::flag(reply.value(QStringLiteral("nextpage")));
    if (pending.last)
        run->endPage = run->endPage < 0 ? page : qMin(run->endPage, page);
    else
        run->known = qMax(run->known, page + 1);
    pending.page = QtConcurrent::run(preparePool(), preparedPage, reply.value(QStringLiteral("housebook")),
                                     reply.value(QStringLiteral("community")), run->coder);
    auto *watcher = new QFutureWatcher<SyncPage>(run);
    connect(watcher, &QFutureWatcher<SyncPage>::finished, this, [this, watcher] {
        watcher->deleteLater();
        storeReadyPages();
    });
    watcher->setFuture(pending.page);
    run->pages[page] = pending;
}

void BaseSqlObject::storeReadyPages()
{
    QPointer<BaseSqlObject> self(this);
    auto *run = static_cast<SyncRun *>(m_syncRun.data());
    if (!run)
        return;
    if (run->endPage >= 0) {
        // Pages past the end are dropped unread.
        while (!run->pages.empty() && run->pages.rbegin()->first > run->endPage)
            run->pages.erase(std::prev(run->pages.end()));
    }
    // The next page is asked for first, so that the server makes it while
    // the store writes.
    if (run->endPage < 0 && run->awaitingPage == 0 && run->requested < run->known
        && int(run->pages.size()) < pagesAhead()) {
        pageIndex = run->requested + 1;
        download_first_house();
        if (!self || m_syncRun.data() != run)
            return;
    }

    // Whatever is ready goes to the writer whenever it is free: while it
    // writes, more pages become ready and the next batch grows.
    if (!run->writing) {
        QVector<QPair<SyncPage, bool>> ready;
        for (auto next = run->pages.find(run->nextToStore);
             next != run->pages.end() && next->second.page.isFinished(); next = run->pages.find(run->nextToStore)) {
            ready.append({next->second.page.result(), next->second.last});
            run->pages.erase(next);
            ++run->nextToStore;
        }
        if (!ready.isEmpty()) {
            run->writing = true;
            const bool last = ready.last().second;
            // Told back on this thread; a run deleted meanwhile hears nothing.
            const auto written = [this, run, last] {
                run->writing = false;
                QPointer<BaseSqlObject> self(this);
                if (last && !run->refillFor.isEmpty())
                    CompanySQLConfig_DataSqltable().setFilledFrom(run->refillFor);
                if (last)
                    emit loadDataSuccess(kSyncRunDownload);
                if (self && authRefresh)
                    announceStoreChange();
                if (self && m_syncRun.data() == run)
                    storeReadyPages();
            };
            run->writer->post([run, ready, written] {
                storeSyncPages(run, ready);
                QMetaObject::invokeMethod(run, written, Qt::QueuedConnection);
            });
        }
    }
    if (run->endPage >= 0 && run->nextToStore > run->endPage && run->unfinished == 0 && !run->writing) {
        pageIndex = 0;
        endSyncRun();
    }
}

void BaseSqlObject::first_house_download_fail()
{
    // The run stores what came before this page and ends.
    if (auto *run = static_cast<SyncRun *>(m_syncRun.data()))
        run->endPage = run->endPage < 0 ? pageIndex - 1 : qMin(run->endPage, pageIndex - 1);
}

void BaseSqlObject::first_house_download_finish()
{
    storeReadyPages();
}

void BaseSqlObject::announceStoreChange()
{
    const QList<QPair<SocketMessageType, QString>> notices{{HouseMsg, QStringLiteral("refresh_house")},
                                                           {CommunityMsg, QStringLiteral("refresh_community")}};
    for (const auto &notice : notices) {
        auto *bus = new LocalSocketServerObject(notice.first, this);
        bus->sendMessage(notice.second);
        bus->deleteLater();
    }
}

// --- The whole database file ---

void BaseSqlObject::downloadDB(QString url)
{
    if (!claimSyncRun()) {
        emit loadDataFinish(kSyncRunDownload);
        return;
    }
    const auto continuePaging = [this] {
        // The run goes on page by page from the mark now stored: the new
        // file's own, or the old one's when no file was taken.
        const bool refresh = authRefresh;
        delete m_syncRun.data();
        download_house(refresh, false);
    };
    const QString target = getDBAddress(CompanyDB);
    if (target.isEmpty()) {
        continuePaging();
        return;
    }
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::downloadFileSuccess, this, [this](const QString &path) {
        if (!installCompanyDatabase(path))
            return;
        CompanySQLConfig_DataSqltable config;
        if (config.getVersion() != programVersion) {
            config.updateTableColumns();
            config.setValue(QStringLiteral("version"), programVersion);
            config.setValue(QStringLiteral("building"), 0);
        }
        announceStoreChange();
    });
    connect(request, &NetRequestObjecet::loadFinish, this, continuePaging);
    releaseAfterFirstFinish(request);
    // Written beside the store under a name of its own; the store itself is
    // only replaced once the file has passed its checks.
    const QFileInfo info(target);
    QString fileName = info.fileName() + QStringLiteral(".download");
    request->downloadFile(info.absolutePath(), url, fileName);
}

bool BaseSqlObject::installCompanyDatabase(const QString &downloadedPath)
{
    const QString target = getDBAddress(CompanyDB);
    if (target.isEmpty() || !isUsableCompanyFile(downloadedPath)) {
        QFile::remove(downloadedPath);
        return false;
    }
    {
        QSqlDatabase db = database(CompanyDB);
        if (db.isValid())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    closeDB(CompanyDB);
    // A log left beside the new file would be replayed into it.
    QFile::remove(target + QStringLiteral("-wal"));
    QFile::remove(target + QStringLiteral("-shm"));
    // rename() replaces the file in one step: a crash leaves the old or the new one.
    const bool moved = std::rename(QFile::encodeName(downloadedPath).constData(), QFile::encodeName(target).constData()) == 0;
    if (!moved)
        QFile::remove(downloadedPath);
    createDB(CompanyDB);
    return moved && database(CompanyDB).isValid();
}

// --- Column backfill ---

void BaseSqlObject::download_keyHouse(QList<QVariantMap> house_add_list, QList<QVariantMap> community_add_list)
{
    QStringList houseKeys, communityKeys;
    for (const QVariantMap &column : qAsConst(house_add_list))
        houseKeys << jsonfields::text(column.value(QStringLiteral("key")));
    for (const QVariantMap &column : qAsConst(community_add_list))
        communityKeys << jsonfields::text(column.value(QStringLiteral("key")));

    auto *request = new NetRequestObjecet(this);
    request->allowLargeReplies();   // whole tables of the company
    connect(request, &NetRequestObjecet::loadSuccess, this,
            [this, house_add_list, community_add_list](const QJsonValue &resultValue) {
                dealData_keyHouse(resultValue, house_add_list, community_add_list);
            });
    connect(request, &NetRequestObjecet::loadFinish, this, &BaseSqlObject::finshData_keyHouse);
    releaseAfterFirstFinish(request);
    request->download(api::app_synchouseInfo, FormBody()
                                                  .add(QStringLiteral("housekey"), houseKeys.join(QLatin1Char(',')))
                                                  .add(QStringLiteral("communitykey"), communityKeys.join(QLatin1Char(','))));
}

void BaseSqlObject::dealData_keyHouse(QJsonValue resultValue, QList<QVariantMap> house_add_list,
                                      QList<QVariantMap> community_add_list)
{
    // Anything but an object is no answer: the added columns stay listed and
    // the backfill is tried again next time.
    if (!resultValue.isObject())
        return;
    const QJsonObject reply = jsonfields::record(resultValue);
    const QList<QVariantMap> houses = replyRows(reply.value(QStringLiteral("housebook")), true, false);
    const QList<QVariantMap> communities = replyRows(reply.value(QStringLiteral("community")), false, false);
    if (!houses.isEmpty() && !house_add_list.isEmpty())
        HouseMessage_DataSqlTable().updateHouse(house_add_list, houses);
    if (!communities.isEmpty() && !community_add_list.isEmpty())
        CommunityMessage_DataSqlTable().updateCommunity(community_add_list, communities);
    announceStoreChange();
    emit loadDataSuccess(kBackfillDownload);
}

void BaseSqlObject::finshData_keyHouse()
{
    emit loadDataFinish(kBackfillDownload);
}
