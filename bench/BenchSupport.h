#pragma once

// What the benchmark programs share: SQLite through its own interface for the
// hand-written baselines, and the folder the generated data stays in.

#include <sqlite3.h>

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace domorabench {

// Prints what failed and ends the program.
[[noreturn]] void fail(const QString &what);

// The folder the generated companies and stores are kept in between runs:
// bench-data beside the executable, or DOMORA_BENCH_DATA.
QString dataFolder();
// Removes a database file with its journal files.
void removeDatabaseFiles(const QString &path);

// A database file through SQLite's own interface.
class RawDb
{
public:
    explicit RawDb(const QString &path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            fail(QStringLiteral("cannot open %1").arg(path));
        // The client's connection settings, so that only the work differs;
        // like its connections it waits for a lock another one holds.
        sqlite3_busy_timeout(m_db, 5000);
        exec("PRAGMA synchronous=NORMAL");
        exec("PRAGMA cache_size=-16384");
    }
    ~RawDb() { sqlite3_close_v2(m_db); }
    RawDb(const RawDb &) = delete;
    RawDb &operator=(const RawDb &) = delete;

    sqlite3 *handle() const { return m_db; }
    void exec(const QString &sql) { exec(sql.toUtf8().constData()); }
    void exec(const char *sql)
    {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK)
            fail(QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), QString::fromUtf8(error)));
    }

private:
    sqlite3 *m_db = nullptr;
};

// One prepared statement; every failure ends the program.
class Statement
{
public:
    Statement(sqlite3 *db, const QString &sql)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), text.size(), &m_stmt, nullptr) != SQLITE_OK)
            fail(QStringLiteral("%1: %2").arg(sql, QString::fromUtf8(sqlite3_errmsg(db))));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    sqlite3_stmt *get() const { return m_stmt; }
    void bind(int index, const QVariant &value)
    {
        switch (value.userType()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text(m_stmt, index, text.constData(), text.size(), SQLITE_TRANSIENT);
        }
        }
    }
    void bindAll(const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            bind(i + 1, values.at(i));
    }
    bool step() { return sqlite3_step(m_stmt) == SQLITE_ROW; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

// Reads every column of the current row as its type stands, as a caller of
// the statement would; a sum of what it read.
quint64 touchRow(sqlite3_stmt *stmt);
// SQLite's plan of sql with values bound, its lines joined by "; ".
QString planOf(sqlite3 *db, const QString &sql, const QVariantList &values);

} // namespace domorabench
