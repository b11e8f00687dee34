#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// Rows of the synchronised tables in their stored form, ready to bind. They
// are made on worker threads and written on the store's own thread straight
// through SQLite: a synchronisation stores hundreds of thousands of rows of
// sixty values, and converting every value to UTF-16 and back through
// QSqlQuery costs more than the write itself.

struct BoundValue
{
    enum Kind : quint8 { Null, Integer, Real, Text };
    Kind kind = Null;
    qint64 integer = 0;
    double real = 0;
    QByteArray text;   // UTF-8

    // As Qt's SQLite driver would bind the value.
    static BoundValue of(const QVariant &value);
};

struct PreparedRow
{
    QVector<BoundValue> values;   // in the column order the writer was made with
    QString lasttime;             // the row's "lasttime" in stored form
    // A listing's word index terms, when coded before the write (see
    // HouseWordIndex::RowCoder).
    QByteArray words;
    bool hasWords = false;
};

using PreparedRows = QVector<PreparedRow>;

// The sqlite3 handle of an open connection of Qt's SQLite driver; null for
// any other connection.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// Writes prepared rows of one table on a connection, inside the caller's
// transaction: each row is inserted, and a row whose id is stored already is
// rewritten in place, every column but the id.
class PreparedRowWriter
{
public:
    PreparedRowWriter(const QSqlDatabase &db, const QString &table, const QStringList &columns);
    ~PreparedRowWriter();
    PreparedRowWriter(const PreparedRowWriter &) = delete;
    PreparedRowWriter &operator=(const PreparedRowWriter &) = delete;

    bool isValid() const { return m_insert && m_update; }
    // Whether the row is in the table afterwards.
    bool write(const PreparedRow &row);
    // Rewrites the stored row of the same id; false when there is none.
    bool rewrite(const PreparedRow &row);

private:
    bool bindAndStep(sqlite3_stmt *statement, const PreparedRow &row, bool idLast);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_insert = nullptr;
    sqlite3_stmt *m_update = nullptr;
    int m_columnCount = 0;
    int m_idColumn = -1;
};

// Writes count rows of one table (rowAt(i) gives each) in a transaction of
// their own: inserted, or rewritten by id when stored already; with
// rewriteOnly every row is a rewrite, and one without its id in the table is
// not stored. Which rows are in the table afterwards: none when the
// transaction could not begin or its commit failed (it is rolled back).
// beforeCommit runs after the rows, inside the transaction.
QVector<bool> writeRowsInTransaction(QSqlDatabase db, const QString &table, const QStringList &columns, int count,
                                     const std::function<const PreparedRow &(int)> &rowAt, bool rewriteOnly,
                                     const std::function<void()> &beforeCommit = {});
