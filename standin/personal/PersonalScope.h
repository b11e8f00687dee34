#pragma once

#include "standin/base/DemoCompanyPrivate.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

// What the home pages' routes share: whose records a request covers and the
// statistics each tile counts.

namespace standin {
namespace personal {

// Whose records a request covers: a bound filter for each table kind.
struct Scope
{
    enum Level { Own, Store, Area, Company };
    Level level = Own;
    int staffId = 0;
    int storeId = 0;
    QString phone;
    QList<int> stores;
};

enum Table { Listings, Customers, Contracts };

// One tile: its caption, unit, drill-down type and the query that counts it.
struct Tile
{
    const char *title;
    const char *unit;
    int type;
    Table table;
    const char *condition;   // besides company, scope and date range
    const char *dayColumn;
    const char *sum = nullptr; // a sum in place of a count
};

// The contracts that count as signed ones: neither terminated (解除) nor
// voided (作废); alias is the contract table's ("contract.") or empty.
QString signedContract(const QString &alias = QString());
// The contracts of a member who has joined the company, as the rankings
// list the members; scopeFilter narrows every contract figure to them.
QString joinedSigner(const QString &alias = QString());
// The records of a table whose agent (entering agent, keeper, signer) is a
// joined member: the condition every figure of the home pages carries.
QString joinedOwner(Table table);

// The range of item 57 of the user's job, as Scope's level; false when the
// user may not see the manager's figures. A manager sees the company.
bool managerScope(DemoConnection &c, const QVariantMap &user, Scope *scope);
// The filter of scope on a table, appended to where with its values.
void scopeFilter(const Scope &scope, Table table, QStringList &where, QVariantList &values);
// "yyyy-M-d" as the stored day form "yyyy/MM/dd"; empty when it is no date.
QString storedDay(const QString &text);
// The statistics range of a request (time1 to time2, "yyyy-M-d") in the
// stored form; false with the refusal when a day is missing or the range
// ends before it begins, as the client's chooser refuses it.
bool requestDays(const Request &r, QString *from, QString *to, Reply *refusal);
// The tiles of each statistic item (1 to 9), in the order they are shown.
const QVector<QVector<Tile>> &itemTiles();
const char *tableName(Table table);
// The stored days from..to ("yyyy/MM/dd") of a day or time column, appended
// to where with its values: a plain range on the column, which an index on
// it walks, beside the day test that decides.
void dayFilter(const char *column, const QString &from, const QString &to, QStringList &where, QVariantList &values);
// The figures of an item's tiles in one pass over their table: a select list
// with one figure a tile, in order, each counted or summed under its own
// condition within the rows of sharedCondition.
QString tileFigures(const QVector<Tile> &tiles);
// What every tile of an item holds of its table's rows, for the statement's
// where (the tiles of an item count one table).
QString sharedCondition(const QVector<Tile> &tiles);
// The records a tile counts and its list (the records behind it) holds,
// besides the tile's own condition: the company's, of the days from..to,
// within scope, and only those the user may open. The tiles of one item
// share it (one table, one day column, one right of their kind).
void tileRecords(DemoConnection &c, const QVariantMap &user, const Scope &scope, const Tile &tile, const QString &from,
                 const QString &to, QStringList &where, QVariantList &values);
// The scope of a request's `range`: 0 the user's own records, 1 the
// manager's view within item 57's range. False (with the refusal) otherwise.
bool requestScope(DemoConnection &c, const QVariantMap &user, const Request &r, Scope *scope,
                  Reply *refusal);

} // namespace personal
} // namespace standin
