#include "BaseSqlObject.h"

#include "core/JsonFields.h"
#include "HouseWordIndex.h"
#include "TableSchema.h"
#include "UserMessage_DataSqlTable.h"
#include "core/AppGlobals.h"
#include "core/Branding.h"
#include "core/ConfigStore.h"
#include "core/Scrambler.h"
#include "platform/AppPaths.h"
#include "platform/MemoryRelief.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlDriver>
#include <QThread>

#include <sqlite3.h>

namespace {
const QString kStartTime = QStringLiteral("2018/01/01 00:00:00");
// How long a statement waits for another connection's lock before it fails.
const int kDefaultBusyTimeoutMs = 5000;
int busyTimeoutMs = kDefaultBusyTimeoutMs;

// SQLite's primary result codes that tell a damaged file from a busy one.
enum SqliteResult { SqliteBusy = 5, SqliteLocked = 6, SqliteCorrupt = 11, SqliteNotADatabase = 26 };

int sqliteResult(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // Extended codes carry the primary one in their low byte.
    return ok ? (code & 0xff) : -1;
}

bool isDamage(const QSqlError &error)
{
    const int code = sqliteResult(error);
    return code == SqliteCorrupt || code == SqliteNotADatabase;
}

bool isBusy(const QSqlError &error)
{
    const int code = sqliteResult(error);
    return code == SqliteBusy || code == SqliteLocked;
}

enum class FileState {
    Ready,       // sound, and its tables are ours
    Damaged,     // not a database, failed its check, or foreign tables under our names
    Unreadable   // held by another program, or an input/output error: nothing is known
};

// Whether an opened file is a sound database. A file that another program
// holds locked is waited for, up to the busy time-out; it is then
// unreadable, not damaged.
FileState checkFile(const QSqlDatabase &db, QString *reason)
{
    QElapsedTimer clock;
    clock.start();
    forever {
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("PRAGMA quick_check"))) {
            if (query.next() && query.value(0).toString() == QLatin1String("ok"))
                return FileState::Ready;
            *reason = QStringLiteral("failed its integrity check: ") + query.value(0).toString();
            return FileState::Damaged;
        }
        const QSqlError error = query.lastError();
        *reason = error.text();
        if (isDamage(error))
            return FileState::Damaged;
        // SQLite may answer "busy" at once where waiting cannot help it
        // (another connection recovering the log); try again while time is left.
        if (isBusy(error) && clock.elapsed() < busyTimeoutMs) {
            QThread::msleep(50);
            continue;
        }
        return FileState::Unreadable;
    }
}

bool addAndOpen(const QString &name, const QString &path)
{
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // The listing table's triggers call the word index's functions.
    HouseWordIndex::installFunctions();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(path);
    // Readers on other connections (the map worker) wait for a writer
    // instead of failing.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    return db.open();
}

// The page caches of the window thread's two connections, which live as
// long as the program: what a page read last stays there until something
// else needs the room, up to the cache size each, tens of megabytes on a
// large store. A release of idle memory gives back what no statement holds;
// the next read takes it from the system's file cache.
void releaseCachePages()
{
    for (const DBTYPE type : {UserDB, CompanyDB}) {
        const QString name = BaseSqlObject::connectionName(type);
        if (!QSqlDatabase::contains(name))
            continue;
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isOpen() || !db.driver())
            continue;
        const QVariant handle = db.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
            if (sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData()))
                sqlite3_db_release_memory(connection);
        }
    }
}

void applySettings(const QSqlDatabase &db)
{
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        MemoryRelief::addStep(&releaseCachePages);
    // Write-ahead logging: pages keep reading while a synchronisation writes.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // With the log, NORMAL still never leaves a damaged file; a power cut
    // may only take the last commits back, and the synchronisation mark is
    // written in the same transactions as the rows, so the next run fetches
    // them again. FULL would flush the log at every commit of a page.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // Larger than the default 2 MB so that a page of listings and the index
    // pages it touches stay in memory between statements; the bulk writes of
    // a synchronisation have a connection and a cache of their own. Every
    // connection keeps its cache for as long as it lives, so this stays
    // modest: reads beyond it come from the system's file cache.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size=-16384"));
    // Each checkpoint copies the log into the file and flushes both; a
    // synchronisation writes hundreds of megabytes, so the log may grow to
    // 64 MB before one.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_autocheckpoint=16384"));
}

bool registerAndOpen(const QString &name, const QString &path)
{
    if (!addAndOpen(name, path))
        return false;
    applySettings(QSqlDatabase::database(name, false));
    return true;
}

// Opens the database of type under its connection and makes sure it can be
// used: a sound file whose tables are ours, or can be made ours by adding
// the columns an older version lacked (helper's schema helpers add them).
FileState openChecked(BaseSqlObject &helper, DBTYPE type, const QString &path, QString *reason)
{
    const QString name = BaseSqlObject::connectionName(type);
    if (!addAndOpen(name, path)) {
        const QSqlError error = QSqlDatabase::database(name, false).lastError();
        *reason = error.text();
        return isDamage(error) ? FileState::Damaged : FileState::Unreadable;
    }
    const QSqlDatabase db = QSqlDatabase::database(name, false);
    const FileState state = checkFile(db, reason);
    if (state != FileState::Ready)
        return state;
    applySettings(db);

    TableSchema::Findings findings = TableSchema::inspect(db, type);
    if (findings.readable && findings.foreign.isEmpty() && !findings.missingColumns.isEmpty()) {
        for (auto it = findings.missingColumns.cbegin(); it != findings.missingColumns.cend(); ++it)
            helper.addNewTableColumn(type, it.key(), it.value());
        findings = TableSchema::inspect(db, type);
        if (findings.readable && findings.foreign.isEmpty() && !findings.missingColumns.isEmpty()) {
            *reason = QStringLiteral("the missing columns of \"%1\" could not be added")
                          .arg(findings.missingColumns.firstKey());
            return FileState::Unreadable;
        }
    }
    if (!findings.readable) {
        *reason = QStringLiteral("its tables could not be read");
        return FileState::Unreadable;
    }
    if (!findings.foreign.isEmpty()) {
        *reason = findings.foreign;
        return FileState::Damaged;
    }
    return FileState::Ready;
}

// Moves a database file out of the way under a name of its own, with its
// log: a log left behind would be replayed into the file that replaces it.
void setAside(const QString &path)
{
    const QString aside =
        path + QStringLiteral(".broken-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    if (!QFile::rename(path, aside))
        QFile::remove(path);
    const QString log = path + QStringLiteral("-wal");
    if (QFileInfo::exists(log) && !QFile::rename(log, aside + QStringLiteral("-wal")))
        QFile::remove(log);
    QFile::remove(path + QStringLiteral("-shm"));
}
}

BaseSqlObject::BaseSqlObject(QObject *parent)
    : QObject(parent)
{
}

BaseSqlObject::~BaseSqlObject() = default;

QString BaseSqlObject::connectionName(DBTYPE type)
{
    return type == CompanyDB ? QStringLiteral("company_pblsqlitekvx") : QStringLiteral("pblsqlitekvx");
}

QSqlDatabase BaseSqlObject::database(DBTYPE type)
{
    const QString name = connectionName(type);
    if (!QSqlDatabase::contains(name))
        return QSqlDatabase();
    QSqlDatabase db = QSqlDatabase::database(name, true);
    return db.isOpen() ? db : QSqlDatabase();
}

int BaseSqlObject::busyTimeout()
{
    return busyTimeoutMs;
}

void BaseSqlObject::setBusyTimeout(int ms)
{
    busyTimeoutMs = ms > 0 ? ms : kDefaultBusyTimeoutMs;
}

bool BaseSqlObject::openConnection(const QString &name, const QString &path)
{
    return registerAndOpen(name, path);
}

void BaseSqlObject::reportFailure(const QSqlQuery &query)
{
    // The statement's text only: bound values may hold secrets.
    qWarning("storage: a statement failed on a local database: %s (%s)", qPrintable(query.lastQuery()),
             qPrintable(query.lastError().text()));
}

QString BaseSqlObject::quoted(const QString &identifier)
{
    QString inner = identifier;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString BaseSqlObject::getDBAddress(DBTYPE type)
{
    const QString key = type == CompanyDB ? companyIdText + QStringLiteral("v1.0") : userKey;
    if (key.isEmpty())
        return QString();
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(key.toLatin1(), QCryptographicHash::Md5).toHex()).mid(8, 16);
    const QString name = (type == CompanyDB ? QStringLiteral("xp-c-") : QStringLiteral("xp-")) + digest;
    const QString folder = AppPaths::ensureDir(type == CompanyDB ? AppPaths::companyDbDir() : AppPaths::userDbDir());
    return QStringLiteral("%1/%2.db").arg(folder, name);
}

bool BaseSqlObject::isHaveDB(DBTYPE type)
{
    const QString path = getDBAddress(type);
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool BaseSqlObject::createDB(DBTYPE type)
{
    const QString path = getDBAddress(type);
    if (path.isEmpty())
        return false;
    const QString name = connectionName(type);
    QString reason;
    FileState state = openChecked(*this, type, path, &reason);
    if (state == FileState::Damaged && QFileInfo::exists(path)) {
        // Only real damage, or another program's tables under our names, sets
        // a file aside (kept, not deleted); an empty store takes its place,
        // which the next synchronisation and downloads fill again.
        qWarning("storage: the database %s is set aside: %s", qPrintable(path), qPrintable(reason));
        QSqlDatabase::database(name, false).close();
        setAside(path);
        state = openChecked(*this, type, path, &reason);
    }
    if (state == FileState::Ready)
        return true;
    // A file held by another program is left as it is. The connection stays
    // registered with its path, so a later statement opens it again once it
    // is free.
    qWarning("storage: the database %s cannot be used now: %s", qPrintable(path), qPrintable(reason));
    QSqlDatabase::database(name, false).close();
    return false;
}

void BaseSqlObject::closeDB(DBTYPE type)
{
    const QString name = connectionName(type);
    if (!QSqlDatabase::contains(name))
        return;
    QSqlDatabase::database(name, false).close();
}

bool BaseSqlObject::addNewTableColumn(DBTYPE type, QString table_name, QList<QVariantMap> list)
{
    QSqlDatabase db = database(type);
    if (!db.isValid())
        return false;
    db.transaction();
    for (const QVariantMap &column : list) {
        // A column that exists already simply fails; the others still come.
        QSqlQuery query(db);
        query.exec(QStringLiteral("alter table %1 add %2 %3")
                       .arg(quoted(table_name), quoted(jsonfields::text(column.value(QStringLiteral("key")))),
                            jsonfields::text(column.value(QStringLiteral("type"))).remove(QRegularExpression(QStringLiteral("[^A-Za-z ]")))));
    }
    db.commit();
    return false;
}

bool BaseSqlObject::deleteTableColumns(DBTYPE type, QString table_name, QStringList beforeKeyList,
                                       QStringList deleteKeyList)
{
    QSqlDatabase db = database(type);
    if (!db.isValid())
        return false;
    for (const QString &key : deleteKeyList)
        beforeKeyList.removeAll(key);
    if (beforeKeyList.isEmpty())
        return false;

    // Declared types and the primary key survive the rebuild.
    QMap<QString, QVariantMap> declared;
    {
        QSqlQuery info(db);
        if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table_name))))
            return false;
        while (info.next()) {
            declared.insert(info.value(1).toString(),
                            {{QStringLiteral("type"), info.value(2)}, {QStringLiteral("pk"), info.value(5).toInt() > 0}});
        }
    }
    QStringList definitions, names;
    for (const QString &key : qAsConst(beforeKeyList)) {
        if (!declared.contains(key))
            return false;
        const QVariantMap column = declared.value(key);
        QString definition = quoted(key) + QLatin1Char(' ') + column.value(QStringLiteral("type")).toString();
        if (column.value(QStringLiteral("pk")).toBool())
            definition += QStringLiteral(" primary key");
        definitions << definition;
        names << quoted(key);
    }

    const QString temporary = table_name + QStringLiteral("temp");
    const QStringList statements{
        QStringLiteral("drop table if exists %1").arg(quoted(temporary)),
        QStringLiteral("create table %1(%2)").arg(quoted(temporary), definitions.join(QLatin1Char(','))),
        QStringLiteral("insert into %1(%2) select %2 from %3").arg(quoted(temporary), names.join(QLatin1Char(',')), quoted(table_name)),
        QStringLiteral("drop table %1").arg(quoted(table_name)),
        QStringLiteral("alter table %1 rename to %2").arg(quoted(temporary), quoted(table_name)),
    };
    if (!db.transaction())
        return false;
    for (const QString &statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

bool BaseSqlObject::copyTable(DBTYPE type, QString from_table_name, QString to_table_name, QStringList newKeyList)
{
    QSqlDatabase db = database(type);
    if (!db.isValid())
        return false;
    QStringList names;
    for (const QString &key : qAsConst(newKeyList))
        names << quoted(key);
    QSqlQuery query(db);
    return query.exec(QStringLiteral("create table %1 as select %2 from %3")
                          .arg(quoted(to_table_name), names.join(QLatin1Char(',')), quoted(from_table_name)));
}

bool BaseSqlObject::renameTable(DBTYPE type, QString old_table_name, QString new_table_name)
{
    QSqlDatabase db = database(type);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    return query.exec(QStringLiteral("alter table %1 rename to %2").arg(quoted(old_table_name), quoted(new_table_name)));
}

QList<QVariantMap> BaseSqlObject::getTableColumns(DBTYPE type, QString table_name)
{
    QList<QVariantMap> columns;
    QSqlDatabase db = database(type);
    if (!db.isValid())
        return columns;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table_name))))
        return columns;
    while (query.next()) {
        if (query.record().count() < 3)
            continue;
        columns << QVariantMap{{QStringLiteral("key"), query.value(1).toString()},
                               {QStringLiteral("type"), query.value(2).toString()}};
    }
    return columns;
}

bool BaseSqlObject::createTable(QString createSqlString, DBTYPE type)
{
    QSqlDatabase db = database(type);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    if (query.exec(createSqlString))
        return true;
    reportFailure(query);
    return false;
}

bool BaseSqlObject::deleteTable(QString tableName, DBTYPE type, bool resetTime)
{
    if (!isHaveTable(tableName, type))
        return false;
    QSqlDatabase db = database(type);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("drop table %1").arg(quoted(tableName))))
        return false;
    // Tables of earlier program versions ("house_22", "community_7"): the
    // next store synchronisation starts again from the beginning.
    if (resetTime && (tableName.contains(QLatin1String("house_")) || tableName.contains(QLatin1String("community_"))))
        setSingleRowValue(CompanyDB, QStringLiteral("company_config"), QStringLiteral("lastupdatatime"), kStartTime);
    return true;
}

void BaseSqlObject::deleteAllTable()
{
    for (const char *name : {"house", "community", "company_config"})
        deleteTable(QString::fromLatin1(name), CompanyDB, true);
    for (const char *name : {"basemessage_16", "housebookset_7", "user_8", "cityHouseSet_2", "backpost_1", "loan_1", "tax_1"})
        deleteTable(QString::fromLatin1(name), UserDB, true);
}

bool BaseSqlObject::isHaveTable(QString tableName, DBTYPE type)
{
    if (!isHaveDB(type))
        return false;
    QSqlDatabase db = database(type);
    if (!db.isValid())
        return false;
    return db.tables(QSql::Tables).contains(tableName, Qt::CaseSensitive);
}

QList<QVariantMap> BaseSqlObject::jsonToMapVector(QString jsonstr)
{
    QList<QVariantMap> list;
    const QJsonDocument doc = QJsonDocument::fromJson(jsonstr.toUtf8());
    if (!doc.isArray())
        return list;
    const QJsonArray array = doc.array();
    for (const QJsonValue &value : array) {
        if (value.isObject())
            list << value.toObject().toVariantMap();
    }
    return list;
}

QString BaseSqlObject::mapVectorToJson(QList<QVariantMap> list)
{
    QJsonArray array;
    for (const QVariantMap &map : qAsConst(list))
        array.append(QJsonObject::fromVariantMap(map));
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QVariantMap BaseSqlObject::jsonToVariantMap(QString jsonstr)
{
    return QJsonDocument::fromJson(jsonstr.toUtf8()).object().toVariantMap();
}

QString BaseSqlObject::mapToJson(QVariantMap map)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson(QJsonDocument::Compact));
}

QString BaseSqlObject::getMiWen(QString mingWen)
{
    return ::getMiWen(mingWen);
}

QString BaseSqlObject::getMingWen(QString miWen)
{
    return ::getMingWen(miWen);
}

namespace {
// The cached picture of the address stored under key, or builtIn when the
// key is empty or its picture is not cached.
QString brandingPicture(const QString &key, const QString &builtIn)
{
    const QString address = readConfig(key);
    const QString cached = address.isEmpty() ? QString() : cachedPicturePath(address, AppPaths::cacheImgDir());
    return brandingPictureOr(cached, builtIn);
}
}

QString BaseSqlObject::getCompanyBig_logo()
{
    static const QString builtIn = QStringLiteral("://res/icon_bg_login.png");
    // A set "big_logo" that is not cached yet does not fall back to the activity logo.
    const QString key = readConfig(QStringLiteral("big_logo")).isEmpty() ? QStringLiteral("activity_logo")
                                                                         : QStringLiteral("big_logo");
    return brandingPicture(key, builtIn);
}

QString BaseSqlObject::getCompanywhite_log()
{
    return brandingPicture(QStringLiteral("white_logo"), QStringLiteral("://res/logo3.png"));
}

QString BaseSqlObject::getCompanyLogo()
{
    return companyLogoFile();
}

QString BaseSqlObject::getCompanyName(bool withEdition)
{
    Q_UNUSED(withEdition)
    const QString name = readConfig(QStringLiteral("company_name"));
    return name.isEmpty() ? QStringLiteral("Domora") : name;
}

QString BaseSqlObject::getDestopIcoPhoto()
{
    const UserMessage_DataSqlTable::UserMessageData user = UserMessage_DataSqlTable().getUserMessage();
    if (user.enterprise.en && user.enterprise.havedesktop) {
        const QString address = readConfig(QStringLiteral("ico_logo"));
        const QString cached = address.isEmpty() ? QString() : cachedPicturePath(address, AppPaths::photoDir());
        if (!cached.isEmpty())
            return cached;
    }
    // The program folder is read-only: the shortcut points at a copy of the
    // built-in icon in the data folder.
    const QString icon = AppPaths::ensureDir(AppPaths::dataDir()) + QStringLiteral("/app.ico");
    if (!QFileInfo::exists(icon) && QFile::copy(QStringLiteral("://res/app.ico"), icon))
        QFile::setPermissions(icon, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return icon;
}

bool BaseSqlObject::setSingleRowValue(DBTYPE type, const QString &table, const QString &column, const QVariant &value)
{
    QSqlDatabase db = database(type);
    if (!db.isValid())
        return false;
    QSqlQuery query(db);
    if (query.prepare(QStringLiteral("update %1 set %2=? where id=1").arg(quoted(table), quoted(column)))) {
        query.addBindValue(value);
        if (query.exec())
            return true;
    }
    reportFailure(query);
    return false;
}

QVariantMap BaseSqlObject::singleRow(DBTYPE type, const QString &table)
{
    QVariantMap row;
    QSqlDatabase db = database(type);
    if (!db.isValid())
        return row;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select * from %1 where id=1").arg(quoted(table))))
        return row;
    // Nothing keeps id unique in these tables; when several rows carry id 1
    // the last one read stands.
    while (query.next()) {
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), query.value(i));
    }
    return row;
}
