// The listing and estate store synchronisation: a run pages through every
// listing and estate changed since the synchronisation mark (or first takes
// a whole database file the server offers), and the column backfill after a
// schema update.

#include "BaseSqlObject.h"

#include "CommunityMessage_DataSqlTable.h"
#include "CompanySQLConfig_DataSqltable.h"
#include "HouseBookSet_SqlTable.h"
#include "HouseMessage_DataSqlTable.h"
#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTime>

#include <cstdio>
#include <memory>

namespace {

const int kSyncRunId = 1;
const int kBackfillId = 18;
const QString kLastTime = QStringLiteral("lasttime");
const QString kMarkFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");

// The active run of the process, owned by the object that started it. It
// records which rows the run has stored, so that the synchronisation mark
// never passes a row the store does not hold.
class SyncRun : public QObject
{
public:
    explicit SyncRun(QObject *owner)
        : QObject(owner)
    {
        s_active = this;
        houseSyncRunning = true;
    }
    ~SyncRun() override
    {
        if (s_active == this) {
            s_active = nullptr;
            houseSyncRunning = false;
        }
    }

    QString newestStored;    // newest lasttime of a row this run stored
    QString oldestUnstored;  // oldest lasttime of a row this run failed to store
    // While pages follow: every row up to this time has been delivered.
    QString delivered;

private:
    static inline SyncRun *s_active = nullptr;
};

QString later(const QString &a, const QString &b)
{
    return a < b ? b : a;
}

QString earlier(const QString &a, const QString &b)
{
    return b < a ? b : a;
}

// The server's "yyyy/M/d H:mm:ss" (or "H:mm") as fixed-width text, so that
// text order is time order; empty when it does not parse.
QString fixedWidthTime(const QVariant &value, bool withSeconds)
{
    if (value.userType() != QMetaType::QString)
        return QString();
    const QString text = value.toString().simplified();
    const int space = text.indexOf(QLatin1Char(' '));
    if (space < 0)
        return QString();
    // Date and time apart: a local-time conversion would drop the hour that
    // a daylight-saving change skips.
    const QDate date = QDate::fromString(text.left(space), QStringLiteral("yyyy/M/d"));
    const QTime time = QTime::fromString(text.mid(space + 1), withSeconds ? QStringLiteral("H:mm:ss") : QStringLiteral("H:mm"));
    if (!date.isValid() || !time.isValid())
        return QString();
    return date.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(' ')
           + time.toString(withSeconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

// The second before a fixed-width time; empty when it does not parse.
QString secondBefore(const QString &time)
{
    const QDateTime moment(QDate::fromString(time.left(10), QStringLiteral("yyyy/MM/dd")),
                           QTime::fromString(time.mid(11), QStringLiteral("HH:mm:ss")), Qt::UTC);
    return moment.isValid() ? moment.addSecs(-1).toString(kMarkFormat) : QString();
}

bool hasIntegerId(const QVariantMap &row)
{
    bool ok = false;
    row.value(QStringLiteral("id")).toLongLong(&ok);
    return ok;
}

// The rows of a reply array in reply order: objects with an integer id only.
// With setTimes, the time keys are always present afterwards, in stored form;
// otherwise only those the row carries are converted.
QList<QVariantMap> replyRows(const QJsonValue &array, bool listing, bool setTimes)
{
    QList<QVariantMap> rows;
    const QJsonArray elements = array.toArray();
    for (const QJsonValue &element : elements) {
        if (!element.isObject())
            continue;
        QVariantMap row = element.toObject().toVariantMap();
        if (!hasIntegerId(row))
            continue;
        QList<QPair<QString, bool>> times{{kLastTime, true}, {QStringLiteral("createtime"), true}};
        if (listing)
            times.append({QStringLiteral("followtime"), false});
        for (const auto &time : qAsConst(times)) {
            if (setTimes || row.contains(time.first))
                row.insert(time.first, fixedWidthTime(row.value(time.first), time.second));
        }
        rows << row;
    }
    return rows;
}

// The "lasttime" the store holds for each of the rows' ids.
QHash<qint64, QString> storedLastTimes(const QString &table, const QList<QVariantMap> &rows)
{
    QHash<qint64, QString> stored;
    QSqlDatabase db = BaseSqlObject::database(CompanyDB);
    if (!db.isValid())
        return stored;
    const int chunk = 500;
    for (int start = 0; start < rows.size(); start += chunk) {
        const QList<QVariantMap> part = rows.mid(start, chunk);
        QStringList placeholders;
        for (int i = 0; i < part.size(); ++i)
            placeholders << QStringLiteral("?");
        QSqlQuery query(db);
        if (!query.prepare(QStringLiteral("select id, %1 from %2 where id in(%3)")
                               .arg(BaseSqlObject::quoted(kLastTime), BaseSqlObject::quoted(table),
                                    placeholders.join(QLatin1Char(',')))))
            return stored;
        for (int i = 0; i < part.size(); ++i)
            query.bindValue(i, part.at(i).value(QStringLiteral("id")).toLongLong());
        if (!query.exec())
            return stored;
        while (query.next())
            stored.insert(query.value(0).toLongLong(), query.value(1).toString());
    }
    return stored;
}

// Notes which rows of one table reached the store; returns the newest
// lasttime among the rows sent (empty when none carries one).
QString noteStoredRows(SyncRun *run, const QString &table, const QList<QVariantMap> &rows)
{
    QString newestSent;
    if (rows.isEmpty())
        return newestSent;
    const QHash<qint64, QString> stored = storedLastTimes(table, rows);
    for (const QVariantMap &row : rows) {
        const QString lasttime = row.value(kLastTime).toString();
        if (lasttime.isEmpty())
            continue;
        newestSent = later(newestSent, lasttime);
        const qint64 id = row.value(QStringLiteral("id")).toLongLong();
        const auto found = stored.constFind(id);
        if (found != stored.constEnd() && found.value() == lasttime)
            run->newestStored = later(run->newestStored, lasttime);
        else
            run->oldestUnstored = run->oldestUnstored.isEmpty() ? lasttime : earlier(run->oldestUnstored, lasttime);
    }
    return newestSent;
}

bool nextPageFollows(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    return value.isDouble() && value.toDouble() != 0;
}

// Comma-separated ids without empty parts.
QString idList(const QJsonValue &value)
{
    if (!value.isString())
        return QString();
    return value.toString().split(QLatin1Char(','), Qt::SkipEmptyParts).join(QLatin1Char(','));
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
            if (healthy && complete) {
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

void BaseSqlObject::download_house(bool authRefresh)
{
    download_house(authRefresh, false);
}

void BaseSqlObject::download_house(bool authRefresh, bool isCanDownloadBD)
{
    if (houseSyncRunning) {
        emit loadDataFinish(kSyncRunId);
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
    auto answered = std::make_shared<bool>(false);
    auto offered = std::make_shared<QString>();
    connect(request, &NetRequestObjecet::loadSuccess, this, [answered, offered](const QJsonValue &resultValue) {
        *answered = true;
        if (resultValue.isString())
            *offered = resultValue.toString().trimmed();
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
    m_syncRun = new SyncRun(this);
    syncLastTime = CompanySQLConfig_DataSqltable().getLastUpdateTime();
}

void BaseSqlObject::endSyncRun()
{
    // Cleared before the signal, so that its receivers may start the next run.
    delete m_syncRun.data();
    emit loadDataFinish(kSyncRunId);
}

void BaseSqlObject::download_first_house()
{
    if (!claimSyncRun()) {
        emit loadDataFinish(kSyncRunId);
        return;
    }
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &BaseSqlObject::deal_UpdateData);
    connect(request, &NetRequestObjecet::loadFail, this, &BaseSqlObject::first_house_download_fail);
    connect(request, &NetRequestObjecet::loadFinish, this, &BaseSqlObject::first_house_download_finish);
    releaseAfterFirstFinish(request);
    request->download(api::app_synchousebook,
                      FormBody().add(QStringLiteral("pageindex"), pageIndex).add(QStringLiteral("lasttime"), syncLastTime));
}

void BaseSqlObject::deal_UpdateData(QJsonValue resultValue)
{
    if (!resultValue.isObject()) {
        // Not a page at all: the run ends as failed, the store stays as it is.
        pageIndex = 0;
        return;
    }
    const QJsonObject page = resultValue.toObject();

    if (pageIndex == 1) {
        const QList<QPair<QString, QString>> histories{{QStringLiteral("collection"), QStringLiteral("likehistory")},
                                                        {QStringLiteral("history"), QStringLiteral("readhistory")},
                                                        {QStringLiteral("newremindinfo"), QStringLiteral("noticehistory")}};
        HouseBookSet_SqlTable houseBookSet;
        for (const auto &history : histories) {
            const QJsonValue value = page.value(history.first);
            if (value.isString())
                houseBookSet.updateValue(history.second, value.toString());
        }
        const QString houseDeletes = idList(page.value(QStringLiteral("dels")));
        if (!houseDeletes.isEmpty())
            HouseMessage_DataSqlTable().deleteHouses(houseDeletes);
        const QString communityDeletes = idList(page.value(QStringLiteral("communitydels")));
        if (!communityDeletes.isEmpty())
            CommunityMessage_DataSqlTable().deleteCommunities(communityDeletes);
    }

    const QList<QVariantMap> houses = replyRows(page.value(QStringLiteral("housebook")), true, true);
    const QList<QVariantMap> communities = replyRows(page.value(QStringLiteral("community")), false, true);
    if (!nextPageFollows(page.value(QStringLiteral("nextpage"))))
        pageIndex = 0;

    storeSyncPage(houses, communities, pageIndex < 1);

    if (pageIndex < 1)
        emit loadDataSuccess(kSyncRunId);
    if (authRefresh)
        announceStoreChange();
}

void BaseSqlObject::storeSyncPage(const QList<QVariantMap> &houses, const QList<QVariantMap> &communities, bool lastPage)
{
    if (!houses.isEmpty())
        HouseMessage_DataSqlTable().insertHouses(houses);
    if (!communities.isEmpty())
        CommunityMessage_DataSqlTable().insertCommunities(communities);

    auto *run = static_cast<SyncRun *>(m_syncRun.data());
    if (!run)
        return;

    // The tables raise the mark to the newest row they stored. One mark
    // serves both tables and every page of the run, so it is set again here
    // to what the whole run has made safe.
    const QString newestHouse = noteStoredRows(run, QStringLiteral("house"), houses);
    const QString newestCommunity = noteStoredRows(run, QStringLiteral("community"), communities);
    if (lastPage) {
        run->delivered.clear();
    } else if (!newestHouse.isEmpty() || !newestCommunity.isEmpty()) {
        // Each table's rows come in time order; the one that got less far
        // may have older rows still to come on the next page.
        run->delivered = newestHouse.isEmpty()       ? newestCommunity
                         : newestCommunity.isEmpty() ? newestHouse
                                                     : earlier(newestHouse, newestCommunity);
    }

    QString mark = later(syncLastTime, run->newestStored);
    if (!lastPage && !run->delivered.isEmpty())
        mark = earlier(mark, later(syncLastTime, run->delivered));
    if (!run->oldestUnstored.isEmpty()) {
        const QString before = secondBefore(run->oldestUnstored);
        mark = earlier(mark, before.isEmpty() ? syncLastTime : before);
    }

    CompanySQLConfig_DataSqltable config;
    if (config.getLastUpdateTime() != mark)
        config.setValue(QStringLiteral("lastupdatatime"), mark);
}

void BaseSqlObject::first_house_download_fail()
{
    pageIndex = 0;
}

void BaseSqlObject::first_house_download_finish()
{
    if (pageIndex > 0) {
        ++pageIndex;
        download_first_house();
    } else {
        endSyncRun();
    }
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
        emit loadDataFinish(kSyncRunId);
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
        houseKeys << column.value(QStringLiteral("key")).toString();
    for (const QVariantMap &column : qAsConst(community_add_list))
        communityKeys << column.value(QStringLiteral("key")).toString();

    auto *request = new NetRequestObjecet(this);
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
    const QJsonObject reply = resultValue.toObject();
    const QList<QVariantMap> houses = replyRows(reply.value(QStringLiteral("housebook")), true, false);
    const QList<QVariantMap> communities = replyRows(reply.value(QStringLiteral("community")), false, false);
    if (!houses.isEmpty() && !house_add_list.isEmpty())
        HouseMessage_DataSqlTable().updateHouse(house_add_list, houses);
    if (!communities.isEmpty() && !community_add_list.isEmpty())
        CommunityMessage_DataSqlTable().updateCommunity(community_add_list, communities);
    announceStoreChange();
    emit loadDataSuccess(kBackfillId);
}

void BaseSqlObject::finshData_keyHouse()
{
    emit loadDataFinish(kBackfillId);
}
