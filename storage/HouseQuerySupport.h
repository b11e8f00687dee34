#pragma once

// Helpers shared by the listing queries (conditions, counts, reads and the
// map figures): database connections that follow the calling thread, the
// signed-in user's rows read through them, number texts of conditions and the
// count that a page read found on the way.

#include "BaseSqlObject.h"
#include "HouseMessage_DataSqlTable.h"
#include "SqlCondition.h"
#include "UserMessage_DataSqlTable.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QList>
#include <QVariantList>
#include <QVariantMap>

namespace HouseQuery {

// The named connections belong to the GUI thread. Any other thread (the map
// worker) reads through connections of its own, opened by the outermost
// scope alive on that thread and closed and removed when it ends. On the GUI
// thread a scope does nothing.
class ThreadConnections
{
public:
    ThreadConnections();
    ~ThreadConnections();
    ThreadConnections(const ThreadConnections &) = delete;
    ThreadConnections &operator=(const ThreadConnections &) = delete;

    // Name of the calling thread's connection to the database of type.
    static QString connectionName(DBTYPE type);
};

// Keeps the calling worker thread's connections open until
// releaseThreadConnections() on that thread (or the thread's end), or until
// the signed-in store moves to other files, so that a thread serving one
// page search after search keeps what a connection learns of the store (the
// word index's sets, read once for each version of the file). Does nothing
// on the GUI thread. Call it before each read, and endThreadReads() after
// it: a kept connection must not hold a statement open between reads, which
// would keep its snapshot of the file and hold back the log's checkpoints.
void keepThreadConnections();
void endThreadReads();
void releaseThreadConnections();

// The open connection to the database of type for the calling thread; an
// invalid one when the database is not open (off the GUI thread: when no
// ThreadConnections scope is alive).
QSqlDatabase database(DBTYPE type);

// The rows of a statement with values bound, each as the list of its values
// as Qt's driver gives them. Read straight through SQLite on the handle of
// Qt's driver when there is one: a small look-up or a page of a list costs
// a fraction of what Qt's query object adds to it. False when the statement
// fails.
bool selectRows(QSqlDatabase db, const QString &statement, const QVariantList &values, QList<QVariantList> *rows);
// The same with each row as value i under names[i], for as many as both have.
bool selectRows(QSqlDatabase db, const QString &statement, const QVariantList &values, const QStringList &names,
                QList<QVariantMap> *rows);

// A number that differs after any change to db's file, through this
// connection or another (another's as of this connection's latest
// statement), its schema included; -1 when the connection is not one of
// SQLite's. Read without a statement.
qint64 fileVersion(QSqlDatabase db);

// The signed-in user's row of the user table; an empty row (default record,
// no rights) when there is none.
UserMessage_DataSqlTable::UserMessageRow readUserRow();
// The rights items of a stored rights text, in list order.
QList<UserMessage_DataSqlTable::AuthItem> rightsOf(const QString &userauth);
// The first item of that number; a missing item is no right.
UserMessage_DataSqlTable::AuthItem findRight(const QList<UserMessage_DataSqlTable::AuthItem> &rights, int number);

// The listing ids of one history column of the house-book settings
// ("readhistory", "likehistory", "noticehistory"), empty pieces dropped.
QStringList historyIds(const QString &column);
// The same for several columns in one read, in the order of columns.
QList<QStringList> historyIds(const QStringList &columns);
// One column of the company dictionary row as text.
QString dictionaryText(const QString &column);
// Whether the company database holds table.
bool hasCompanyTable(const QString &table);

// A member text read as a number; 0 when it is none.
int integerOf(const QString &text);
// The listing number a user typed as the number the id column holds, whole;
// 0, which no listing has, for a text that is no id.
qint64 listingIdOf(const QString &text);
double decimalOf(const QString &text);
// The shortest text of value that reads back as value itself, so that a
// typed bound compares as typed ("123.4567", "1234567", "1e+20").
QString decimalText(double value);

// The condition of the listings of the calling thread's signed-in user for
// a list or its count. Built from the user's row read once by the caller.
// criteria, when given, tells whether the search criteria added a test.
SqlCondition searchCondition(HouseMessage_DataSqlTable &table, const UserMessage_DataSqlTable::UserMessageRow &user,
                             const SearchParamValue &param, int category, int idListKind, bool statusOnly,
                             bool *criteria = nullptr);

// A count that a page read found for the same statement and values, while
// the database has not changed since; -1 when none is known.
int knownCount(QSqlDatabase db, const QString &statement, const QVariantList &values);
// Change mark of the database: differs after any committed change, from
// this connection or another one, and after a schema change.
QString changeMark(QSqlDatabase db);
void rememberCount(QSqlDatabase db, const QString &statement, const QVariantList &values, const QString &mark, int count);

} // namespace HouseQuery
