/*
 * Gives the house queries their database connections and runs their reads over them. The GUI
 * thread uses the connections of BaseSqlObject; another thread must hold a ThreadConnections
 * scope, which opens connections of its own, or database() returns an invalid one. The selectRows
 * overloads go through forEachRow, which steps SQLite directly when it has a handle and falls back
 * to QSqlQuery. Parsed user data, rights and table presence are remembered per thread, while
 * counts are shared by all threads under a mutex. Remembered results are reused only while the
 * text, file version or change mark they belong to still matches.
 */
#include "HouseQuerySupport.h"
#include "core/NumberText.h"

#include "BaseMessage_SqlTable.h"
#include "HouseBookSet_SqlTable.h"
#include "HouseWordIndex.h"
#include "PreparedRows.h"
#include "core/AppGlobals.h"

#include <QCoreApplication>
#include <QLocale>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QVector>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace HouseQuery {

namespace {
// The user record table of the user database; its class reads it only
// through the GUI thread's connection.
const QString kUserTable = QStringLiteral("user_8");

// Scopes nest on one thread: the first opens the connections, inner ones only count, and the last
// to go closes them.
thread_local int t_scopeDepth = 0;

// Without an application object the calling thread counts as the GUI thread and gets the ordinary
// connections.
bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void openThreadConnection(DBTYPE type)
{
    const QString path = BaseSqlObject().getDBAddress(type);
    // Never create a database file here: the GUI thread owns that.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    HouseWordIndex::installFunctions();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ThreadConnections::connectionName(type));
    db.setDatabaseName(path);
    // A read that meets another connection's lock waits up to 5000 ms before it fails as busy.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    // The result is not looked at here: database() checks isOpen() and returns an invalid
    // connection after a failed open.
    db.open();
}

void closeThreadConnection(DBTYPE type)
{
    const QString name = ThreadConnections::connectionName(type);
    if (!QSqlDatabase::contains(name))
        return;
    {
        // The block ends the life of db before removeDatabase() runs; Qt requires that no copy of
        // a connection is left when its name is removed. The false keeps this lookup from opening
        // a closed connection.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A value as Qt's SQLite driver gives it.
QVariant columnValue(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    case SQLITE_BLOB:
        // SQLite's buffer lasts only until the next step, so the bytes are copied.
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                          sqlite3_column_bytes(statement, column));
    case SQLITE_NULL:
        // A null keeps the string type, so isNull() is true and toString() gives an empty text.
        return QVariant(QVariant::String);
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    }
}

void bindValue(sqlite3_stmt *statement, int position, const QVariant &value)
{
    const BoundValue bound = BoundValue::of(value);
    switch (bound.kind) {
    case BoundValue::Null:
        sqlite3_bind_null(statement, position);
        break;
    case BoundValue::Integer:
        sqlite3_bind_int64(statement, position, bound.integer);
        break;
    case BoundValue::Real:
        sqlite3_bind_double(statement, position, bound.real);
        break;
    case BoundValue::Text:
        // SQLITE_TRANSIENT makes SQLite take its own copy: bound is gone when this function
        // returns, before the statement is stepped.
        sqlite3_bind_text(statement, position, bound.text.constData(), bound.text.size(), SQLITE_TRANSIENT);
        break;
    }
}

// Runs statement with values bound, calling take(statement, columns) for
// each row; false when it fails. Qt's query object comes in only when the
// connection is not one of SQLite's.
template<typename Row>
bool forEachRow(QSqlDatabase db, const QString &statement, const QVariantList &values, Row take)
{
    sqlite3 *handle = sqliteHandle(db);
    if (!handle) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(statement))
            return false;
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec())
            return false;
        const int columns = query.record().count();
        // The function passed to take reads from the current row, so its values must be fetched
        // before take returns.
        while (query.next())
            take([&query](int i) { return query.value(i); }, columns);
        return true;
    }
    const QByteArray text = statement.toUtf8();
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(handle, text.constData(), text.size(), &raw, nullptr) != SQLITE_OK) {
        // After a failed prepare raw is null, and finalizing null does nothing.
        sqlite3_finalize(raw);
        return false;
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> query(raw, &sqlite3_finalize);
    // SQLite numbers its parameters from 1, the list from 0.
    for (int i = 0; i < values.size(); ++i)
        bindValue(raw, i + 1, values.at(i));
    const int columns = sqlite3_column_count(raw);
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(raw)) == SQLITE_ROW)
        take([raw](int i) { return columnValue(raw, i); }, columns);
    // Any end other than SQLITE_DONE is an error in the middle of the read. Rows may already have
    // been handed to take by then, which is why selectRows gathers them in a list of its own
    // first.
    return result == SQLITE_DONE;
}

// A count holds for one database file, statement, set of values and change mark; knownCount
// compares all four.
struct CountEntry
{
    QString database;
    QString statement;
    QVariantList values;
    QString mark;
    int count = 0;
};

QMutex g_countsMutex;
QList<CountEntry> g_counts;   // most recent first
constexpr int kCountsKept = 16;
} // namespace

ThreadConnections::ThreadConnections()
{
    if (onGuiThread())
        return;
    // With a scope already open the depth goes from 1 to 2 and nothing is opened; the inner
    // destructor takes it back to 1 and closes nothing.
    if (t_scopeDepth++ == 0) {
        openThreadConnection(CompanyDB);
        openThreadConnection(UserDB);
    }
}

ThreadConnections::~ThreadConnections()
{
    if (onGuiThread())
        return;
    if (--t_scopeDepth == 0) {
        closeThreadConnection(CompanyDB);
        closeThreadConnection(UserDB);
    }
}

namespace {
// A worker's kept connections and the files they were opened on.
struct KeptConnections
{
    std::unique_ptr<ThreadConnections> scope;
    QString company;
    QString user;
};
// While its scope is set, the thread's depth stays at 1 or more, so the ThreadConnections objects
// made by single reads reuse the open connections.
thread_local KeptConnections t_kept;
} // namespace

// Lets a worker keep its connections between reads, and opens them again when a path has changed
// or one of them is not open. Reopening works only outside any other ThreadConnections scope of
// the thread, since the depth must fall to 0 first.
void keepThreadConnections()
{
    if (onGuiThread())
        return;
    BaseSqlObject paths;
    const QString company = paths.getDBAddress(CompanyDB);
    const QString user = paths.getDBAddress(UserDB);
    // A file missing when the connections were opened is looked for again.
    if (t_kept.scope && t_kept.company == company && t_kept.user == user && database(CompanyDB).isOpen()
        && database(UserDB).isOpen())
        return;
    // The old scope must go before the new one is made. Otherwise the new one would only raise the
    // depth from 1 to 2, and the connections to the old files would stay in use.
    t_kept.scope.reset();
    t_kept.company = company;
    t_kept.user = user;
    t_kept.scope = std::make_unique<ThreadConnections>();
}

// Drops the kept scope; the connections close here unless another scope on this thread still holds
// them.
void releaseThreadConnections()
{
    if (onGuiThread())
        return;
    t_kept.scope.reset();
    t_kept.company.clear();
    t_kept.user.clear();
}

// A statement stepped but not run to its end keeps its read transaction open, which can hold up
// writers and checkpoints. Resetting it ends the read and leaves the statement prepared.
void endThreadReads()
{
    if (onGuiThread())
        return;
    for (DBTYPE type : {CompanyDB, UserDB}) {
        sqlite3 *handle = sqliteHandle(database(type));
        if (!handle)
            continue;
        for (sqlite3_stmt *statement = sqlite3_next_stmt(handle, nullptr); statement;
             statement = sqlite3_next_stmt(handle, statement)) {
            if (sqlite3_stmt_busy(statement))
                sqlite3_reset(statement);
        }
    }
}

// A Qt connection may be used only on the thread that made it, so the name carries the thread id
// in hex: id 0x1a2c gives the ending "_thread_1a2c".
QString ThreadConnections::connectionName(DBTYPE type)
{
    return BaseSqlObject::connectionName(type) + QStringLiteral("_thread_")
           + QString::number(quintptr(QThread::currentThreadId()), 16);
}

QSqlDatabase database(DBTYPE type)
{
    if (onGuiThread())
        return BaseSqlObject::database(type);
    if (t_scopeDepth == 0)
        return QSqlDatabase();
    const QString name = ThreadConnections::connectionName(type);
    if (!QSqlDatabase::contains(name))
        return QSqlDatabase();
    QSqlDatabase db = QSqlDatabase::database(name, false);
    return db.isOpen() ? db : QSqlDatabase();
}

// Appends to rows and does not clear it. When the read fails, even halfway, rows stays as it was.
bool selectRows(QSqlDatabase db, const QString &statement, const QVariantList &values, QList<QVariantList> *rows)
{
    QList<QVariantList> read;
    const bool done = forEachRow(db, statement, values, [&read](auto value, int columns) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << value(i);
        read << row;
    });
    if (done)
        *rows << read;
    return done;
}

bool selectRows(QSqlDatabase db, const QString &statement, const QVariantList &values, const QStringList &names,
                QList<QVariantMap> *rows)
{
    // Each row's values are inserted in the order of their names, each at the
    // end of the map: no search for its place.
    QVector<int> order;
    QList<QVariantMap> read;
    const bool done = forEachRow(db, statement, values, [&read, &names, &order](auto value, int columns) {
        // The order is worked out once, at the first row, where the column count is known. The
        // names title, id, area give the order 2, 1, 0, that is area, id, title. Columns beyond
        // the names are left out.
        if (order.isEmpty()) {
            for (int i = 0; i < qMin(columns, int(names.size())); ++i)
                order << i;
            std::stable_sort(order.begin(), order.end(), [&names](int a, int b) { return names.at(a) < names.at(b); });
        }
        QVariantMap row;
        for (const int i : qAsConst(order))
            row.insert(row.cend(), names.at(i), value(i));
        read << row;
    });
    if (done)
        *rows << read;
    return done;
}

// Gives -1 when the version cannot be read, and callers then keep nothing. A version can be
// compared only with one from the same connection, so caches store the handle beside it.
qint64 fileVersion(QSqlDatabase db)
{
    sqlite3 *handle = sqliteHandle(db);
    unsigned int version = 0;
    if (!handle || sqlite3_file_control(handle, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return -1;
    return qint64(version);
}

// Returns a default row when the database is not available, the read fails or no row has the
// user's phone.
UserMessage_DataSqlTable::UserMessageRow readUserRow()
{
    UserMessage_DataSqlTable::UserMessageRow row;
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return row;
    QList<QVariantList> rows;
    if (!selectRows(db, QStringLiteral("select phone, init, userauth from %1 where phone=?").arg(BaseSqlObject::quoted(kUserTable)),
                    {userKey}, &rows))
        return row;
    for (const QVariantList &values : qAsConst(rows)) {
        row.phone = values.at(0).toString();
        // Parsed again only when it changed: every page of a list reads it.
        thread_local QString lastInit;
        // Starts as the parse of an empty text to match the empty lastInit, so a first row with an
        // empty init already finds the right data.
        thread_local UserMessage_DataSqlTable::UserMessageData lastData = UserMessage_DataSqlTable::parseUserMessage(QString());
        const QString init = values.at(1).toString();
        if (init != lastInit) {
            lastData = UserMessage_DataSqlTable::parseUserMessage(init);
            lastInit = init;
        }
        row.data = lastData;
        row.userauth = values.at(2).toString();
    }
    return row;
}

QList<UserMessage_DataSqlTable::AuthItem> rightsOf(const QString &userauth)
{
    // Parsed again only when it changed: every page of a list reads it.
    thread_local QString lastText;
    thread_local QList<UserMessage_DataSqlTable::AuthItem> lastItems;
    // A null QString equals an empty one. Without the null test, an empty userauth on the first
    // call would be answered from lastItems before anything was parsed.
    if (userauth == lastText && !lastText.isNull())
        return lastItems;
    QList<QVariantMap> groups;
    // Text that is not a JSON array gives an empty array, and so no groups; elements that are not
    // objects are skipped.
    const QJsonArray array = QJsonDocument::fromJson(userauth.toUtf8()).array();
    for (const QJsonValue &value : array) {
        if (value.isObject())
            groups << value.toObject().toVariantMap();
    }
    lastItems = UserMessage_DataSqlTable::authItems(groups);
    lastText = userauth;
    return lastItems;
}

// The first item with the number wins; a number not in the list gives a default-built item.
UserMessage_DataSqlTable::AuthItem findRight(const QList<UserMessage_DataSqlTable::AuthItem> &rights, int number)
{
    for (const UserMessage_DataSqlTable::AuthItem &item : rights) {
        if (item.id == number)
            return item;
    }
    return UserMessage_DataSqlTable::AuthItem();
}

// The result has one list for each column asked for, even on failure, so readHistories can take
// at(0) and at(1) unchecked. One unknown column leaves all the lists empty.
QList<QStringList> historyIds(const QStringList &columns)
{
    QList<QStringList> ids;
    for (int i = 0; i < columns.size(); ++i)
        ids << QStringList();
    QStringList quoted;
    const QStringList known = HouseBookSet_SqlTable::columnNames();
    for (const QString &column : columns) {
        // A column name cannot be bound as a value and goes into the statement's text, so only
        // names the table declares are let through.
        if (!known.contains(column))
            return ids;
        quoted << BaseSqlObject::quoted(column);
    }
    QSqlDatabase db = database(UserDB);
    if (columns.isEmpty() || !db.isValid())
        return ids;
    QList<QVariantList> rows;
    if (!selectRows(db, QStringLiteral("select %1 from %2 where id=1")
                            .arg(quoted.join(QStringLiteral(", ")), BaseSqlObject::quoted(HouseBookSet_SqlTable::tableName())),
                    {}, &rows)
        || rows.isEmpty())
        return ids;
    // Empty parts are dropped: "12,,7" gives "12" and "7", and a null or empty column gives no
    // ids.
    for (int i = 0; i < columns.size(); ++i)
        ids[i] = rows.first().value(i).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    return ids;
}

QStringList historyIds(const QString &column)
{
    QStringList ids;
    if (!HouseBookSet_SqlTable::columnNames().contains(column))
        return ids;
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return ids;
    QList<QVariantList> rows;
    if (!selectRows(db, QStringLiteral("select %1 from %2 where id=1")
                            .arg(BaseSqlObject::quoted(column), BaseSqlObject::quoted(HouseBookSet_SqlTable::tableName())),
                    {}, &rows)
        || rows.isEmpty())
        return ids;
    ids = rows.first().value(0).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    return ids;
}

// Gives an empty text alike for an unknown column, a missing database or row, and a null value.
QString dictionaryText(const QString &column)
{
    if (!BaseMessage_SqlTable::columnNames().contains(column))
        return QString();
    QSqlDatabase db = database(UserDB);
    if (!db.isValid())
        return QString();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select %1 from %2 where id=1")
                        .arg(BaseSqlObject::quoted(column), BaseSqlObject::quoted(BaseMessage_SqlTable::tableName())))
        || !query.next())
        return QString();
    return query.value(0).toString();
}

bool hasCompanyTable(const QString &table)
{
    QSqlDatabase db = database(CompanyDB);
    if (!db.isValid())
        return false;
    // Every keyword word asks this: the answer is kept per open connection
    // until the file (its schema included) changes.
    struct Known
    {
        sqlite3 *handle;
        qint64 version;
        bool present;
    };
    thread_local QHash<QString, Known> known;
    sqlite3 *handle = sqliteHandle(db);
    const qint64 version = fileVersion(db);
    const QString key = db.connectionName() + QLatin1Char('\n') + db.databaseName() + QLatin1Char('\n') + table;
    const auto found = known.constFind(key);
    // The version alone is not enough: a reopened connection could show the same number, so the
    // handle must match too.
    if (handle && version >= 0 && found != known.constEnd() && found->handle == handle && found->version == version)
        return found->present;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("select 1 from sqlite_master where type='table' and name=?")))
        return false;
    query.addBindValue(table);
    const bool present = query.exec() && query.next();
    // Without a handle or version a later change could not be noticed, so the answer is not kept
    // and the next call asks again.
    if (handle && version >= 0)
        known.insert(key, Known{handle, version, present});
    return present;
}

// Text that is not a whole int gives 0: " 12 " gives 12, while "12a" and "3000000000" give 0.
// Callers cannot tell these from a real 0.
int integerOf(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

qint64 listingIdOf(const QString &text)
{
    return RecordId::of(text).value();
}

double decimalOf(const QString &text)
{
    return numbertext::valueOr(text);
}

// With six digits 1234567 would be written as 1.23457e+06 and read back as 1234570.
QString decimalText(double value)
{
    // Not printf: the process locale could write a decimal comma. The
    // shortest text that reads back as the same number: a bound rounded to
    // six digits missed the listing priced exactly as typed.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Two equal marks mean that nothing was changed between them, as seen by this connection.
// total_changes() covers rows it changed itself, data_version the commits of other connections,
// and schema_version changes to tables and indexes. An empty mark means unknown and is never used
// for a match.
QString changeMark(QSqlDatabase db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select total_changes(), (select data_version from pragma_data_version),"
                                   " (select schema_version from pragma_schema_version)"))
        || !query.next())
        return QString();
    // The handle tells a reopened connection from the old one, whose change
    // counter started again from 0.
    const QVariant handle = db.driver()->handle();
    // The variant holds a sqlite3 pointer, so its data is the address of that pointer, read here
    // through one more level. The number is only compared, never followed.
    const quintptr address = handle.isValid() && handle.data() ? quintptr(*static_cast<void *const *>(handle.constData())) : 0;
    return QStringLiteral("%1/%2/%3/%4")
        .arg(QString::number(address, 16), query.value(0).toString(), query.value(1).toString(), query.value(2).toString());
}

// Returns -1 when no count is known, since 0 is a valid count. The mark contains the connection's
// handle, so a count is found again only through the connection that made it.
int knownCount(QSqlDatabase db, const QString &statement, const QVariantList &values)
{
    {
        // With nothing stored, the query behind changeMark is spared. The lock is released before
        // that query runs, so no thread waits for the mutex while another reads the database.
        QMutexLocker lock(&g_countsMutex);
        if (g_counts.isEmpty())
            return -1;
    }
    const QString mark = changeMark(db);
    if (mark.isEmpty())
        return -1;
    const QString file = db.databaseName();
    QMutexLocker lock(&g_countsMutex);
    for (const CountEntry &entry : qAsConst(g_counts)) {
        if (entry.mark == mark && entry.database == file && entry.statement == statement && entry.values == values)
            return entry.count;
    }
    return -1;
}

// The mark must be taken before the counting read and be unchanged after it, as getHouseList
// checks; otherwise an outdated count could be stored under a newer mark.
void rememberCount(QSqlDatabase db, const QString &statement, const QVariantList &values, const QString &mark, int count)
{
    if (mark.isEmpty())
        return;
    CountEntry entry{db.databaseName(), statement, values, mark, count};
    QMutexLocker lock(&g_countsMutex);
    // An older entry for the same statement is not removed. Lookups start at the front and so meet
    // the newest first, and the 17th entry pushes out the oldest.
    g_counts.prepend(entry);
    while (g_counts.size() > kCountsKept)
        g_counts.removeLast();
}

} // namespace HouseQuery
