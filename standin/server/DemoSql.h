#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QList>

#include <memory>

class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

namespace standin {

// The demo company's own SQLite connection, under a name of its own that no
// other part of the process uses; closed and unregistered when it goes. Every
// thread that touches the demo database opens one for the duration of its work.
class DemoConnection
{
public:
    // target: a file path, or a "file:" URI (opened with URI support).
    explicit DemoConnection(const QString &target);
    ~DemoConnection();
    DemoConnection(const DemoConnection &) = delete;
    DemoConnection &operator=(const DemoConnection &) = delete;

    bool isOpen() const;
    QString errorText() const;
    QSqlDatabase database() const;
    // The driver's sqlite3 handle, for bulk inserts and SQL functions.
    sqlite3 *handle() const;
    bool exec(const QString &sql);

private:
    QString m_name;
};

// A prepared statement run straight on the sqlite3 handle: the bulk inserts
// of the generator bind millions of values, where QSqlQuery's per-value
// QVariant work would cost most of the time.
class RawStatement
{
public:
    RawStatement(sqlite3 *db, const QByteArray &sql);
    ~RawStatement();
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;

    bool isValid() const { return m_statement != nullptr; }
    // Positions count from 0. Text must stay alive until step().
    void bindInt(int position, qint64 value);
    void bindDouble(int position, double value);
    void bindText(int position, const QByteArray &utf8);
    // Runs the statement and resets it for the next row; false on an error.
    bool step();
    // For a query: steps to the next result row; false at the end or on an
    // error (errorText() tells which when it matters).
    bool nextRow();
    // Whether the last nextRow() ended on an error rather than a row or the end.
    bool failed() const { return m_failed; }
    sqlite3_stmt *statement() const { return m_statement; }
    QString errorText() const;

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    bool m_failed = false;
};

// A handler's unit of work that nests: inside the transaction a route runs
// in (or another unit) it is a savepoint, alone a transaction of its own.
// QSqlDatabase's transaction() would fail inside one, and its commit() would
// end the route's.
bool beginWork(const QSqlDatabase &db);
bool commitWork(const QSqlDatabase &db);
bool rollbackWork(const QSqlDatabase &db);

// Prepares sql on query, binds values in order and runs it; false (and the
// driver's error text in *error, when given) on failure.
bool runQuery(QSqlQuery &query, const QString &sql, const QVariantList &values = QVariantList(),
              QString *error = nullptr);
// The rows the query has still to give, each its columns' values by name.
QList<QVariantMap> remainingRows(QSqlQuery &query);
// The id of a new record of table (one of the program's own tables, with an
// "id" column): past every id the table has ever given, so a record deleted
// or merged away never has its id taken by a new one and an old row that
// names it never names another; at least floor + 1. Kept in table
// "idsequence", which remembers the last id of each table. 0 (and the
// driver's error text in *error) on failure.
qint64 newRecordId(const QSqlDatabase &db, const QString &table, qint64 floor = 0, QString *error = nullptr);

// Times. The demo database keeps every time in the fixed-width form
// "yyyy/MM/dd HH:mm:ss" (text order is time order); replies carry the
// server's form "yyyy/M/d H:mm:ss". Times are wall-clock seconds counted as if
// the wall clock were UTC, so no daylight-saving step ever reorders them.
namespace demotime {
qint64 wallSeconds(const QDateTime &dateTime);
// The clock's wall time in seconds, or the time a ClockAt of this thread
// holds it at.
qint64 nowSeconds();
// That time as a wall-clock date and time (local, no zone).
QDateTime now();
// Holds nowSeconds() and now() of this thread at seconds while it lives: the
// demo's records are dated from the company's day, not from the day they
// happen to be written. Nested holds give back the one before.
class ClockAt
{
public:
    explicit ClockAt(qint64 seconds);
    ~ClockAt();
    ClockAt(const ClockAt &) = delete;
    ClockAt &operator=(const ClockAt &) = delete;

private:
    qint64 m_previous;
};
QByteArray fixed(qint64 seconds);                // "yyyy/MM/dd HH:mm:ss"
QByteArray fixedMinutes(qint64 seconds);         // "yyyy/MM/dd HH:mm"
// The dates written into the demo's records by hand were written as seen on
// 2026/12/20; moved by the days from then to nowSeconds()' day (held at the
// company's day while its records are made), they keep their distance to it.
QDate demoDate(int year, int month, int day);
QDateTime demoTime(int year, int month, int day, int hour, int minute, int second = 0);
// written, a date or time in format, moved the same way; as it was when it
// is none.
QString demoText(const QString &written, const QString &format);
// Reads "yyyy/M/d H:mm:ss" with one- or two-digit fields (so also the fixed
// form); -1 when the text is no such time.
qint64 parse(const QString &text);
// Fixed-width text to the server's form; other text is returned unchanged.
QString serverForm(const QString &fixedText);
} // namespace demotime

} // namespace standin
