/*
 * Builds the SQL that keeps running counts beside `house` and the SQL that reads them. Small
 * functions return expression fragments for a given row alias, so the triggers (new, old), the
 * full count in build() and the direct queries (h) share one set of rules. ensure() looks the
 * parts up by name in sqlite_master, and build() replaces them in one transaction when they do not
 * all stand. Since names alone are compared, a changed rule reaches an existing store only
 * together with new trigger names.
 */
#include "HouseMapFigures.h"

#include "HouseQuerySupport.h"

#include <QHash>
#include <QSqlQuery>

namespace HouseMapFigures {
namespace {

// The form of the figures is in the triggers' names: a later form replaces
// an earlier one, and a store whose triggers are of neither is rebuilt.
const QString kInsertTrigger = QStringLiteral("house_map_v2_insert");
const QString kDeleteTrigger = QStringLiteral("house_map_v2_delete");
const QString kUpdateTrigger = QStringLiteral("house_map_v2_update");

// Columns of `house` the figures are keyed by or count from.
const QStringList &figureColumns()
{
    // The list serves twice: hasFigureColumns() requires each name in `house`, and the update
    // trigger watches these columns alone. A column that changeFigures() reads but that is absent
    // here could change without the figures following.
    static const QStringList columns{QStringLiteral("district"),    QStringLiteral("area"),       QStringLiteral("stype"),
                                     QStringLiteral("storeid"),     QStringLiteral("mycommunityid"), QStringLiteral("buildingNo"),
                                     QStringLiteral("types"),       QStringLiteral("unitprice"),  QStringLiteral("housestatus")};
    return columns;
}

// A key value: the stored value, NULL as x'00'.
QString key(const QString &row, const QString &column)
{
    // The key columns are declared not null, and a conflict target does not match NULL with NULL.
    // With the marker, listings without a value share one row.
    return QStringLiteral("ifnull(%1.%2, x'00')").arg(row, column);
}

// The counting rules of a listing record: a missing number reads 0, a real
// one is rounded, a text that is no number reads 0.
QString number(const QString &row, const QString &column)
{
    // The result is never NULL, so comparisons on it give 0 or 1 and sums stay numbers. A stored
    // real 2.5 reads 3, a stored text '12' reads 0.
    return QStringLiteral("(case typeof(%1.%2) when 'integer' then %1.%2 when 'real' then cast(round(%1.%2) as integer)"
                          " else 0 end)")
        .arg(row, column);
}

// Who sees a listing besides managers: the literal 'all' for a listing the
// whole company sees (stype 0), else its store (storeid, NULL as x'00'). A
// viewer's data range, "stype = 0 or storeid = N", is then "store in ('all',
// N)": 'all' is text, which equals no store id.
QString store(const QString &row)
{
    // A NULL stype makes the test NULL, so the else branch applies: stype NULL with storeid 7 is
    // filed under 7, just as `stype = 0` does not match it in the listings.
    return QStringLiteral("(case when %1.stype = 0 then 'all' else ifnull(%1.storeid, x'00') end)").arg(row);
}

// SQLite gives 1 or 0 for the comparison, so the fragment can be summed or take a sign. A NULL in
// types reads 0 and so counts as a sale.
QString isSale(const QString &row)
{
    return QStringLiteral("(%1 = 0)").arg(number(row, QStringLiteral("types")));
}

QString isRent(const QString &row)
{
    return QStringLiteral("(%1 = 1)").arg(number(row, QStringLiteral("types")));
}

QString isValid(const QString &row)
{
    return QStringLiteral("(%1 = 1)").arg(number(row, QStringLiteral("housestatus")));
}

// The statements that add one listing (sign "+") or take it away ("-"),
// for a trigger's new or old row.
QString changeFigures(const QString &row, const QString &sign)
{
    // Inserts a row of changes, or adds it to the row stored under that key: plain column names
    // mean the stored row, `excluded` the offered one. Taking away a sale at 12000 offers -1 and
    // -12000, so 5 listings with 60000 become 4 with 48000. A key whose last listing goes keeps
    // its row, with zeros.
    const QString areas =
        QStringLiteral("insert into house_map_areas(district, area, store, listings, saleprices)"
                       " values(%1, %2, %3, %4 1, %4 (case when %5 then %6 else 0 end))"
                       " on conflict(district, area, store) do update set"
                       " listings = listings + excluded.listings, saleprices = saleprices + excluded.saleprices;")
            .arg(key(row, QStringLiteral("district")), key(row, QStringLiteral("area")), store(row), sign, isSale(row),
                 number(row, QStringLiteral("unitprice")));
    const QString buildings =
        QStringLiteral("insert into house_map_buildings(mycommunityid, buildingNo, store, sales, rents,"
                       " validsales, validrents)"
                       " values(%1, %2, %3, %4 %5, %4 %6, %4 (%5 and %7), %4 (%6 and %7))"
                       " on conflict(mycommunityid, buildingNo, store) do update set"
                       " sales = sales + excluded.sales, rents = rents + excluded.rents,"
                       " validsales = validsales + excluded.validsales, validrents = validrents + excluded.validrents;")
            .arg(key(row, QStringLiteral("mycommunityid")), key(row, QStringLiteral("buildingNo")), store(row), sign,
                 isSale(row), isRent(row), isValid(row));
    return areas + QLatin1Char(' ') + buildings;
}

// An update takes the old row away and adds the new one, which also covers a change of key: a
// listing moved to another district lowers the first and raises the second.
QStringList figureTriggers()
{
    // `is not` treats NULL as a value, so a change from or to NULL is seen, where `<>` would yield
    // NULL and skip it. A write that repeats the old values leaves the figures untouched.
    QStringList changed;
    for (const QString &column : figureColumns())
        changed << QStringLiteral("old.%1 is not new.%1").arg(column);
    return {
        QStringLiteral("create trigger %1 after insert on house begin %2 end")
            .arg(kInsertTrigger, changeFigures(QStringLiteral("new"), QStringLiteral("+"))),
        QStringLiteral("create trigger %1 after delete on house begin %2 end")
            .arg(kDeleteTrigger, changeFigures(QStringLiteral("old"), QStringLiteral("-"))),
        QStringLiteral("create trigger %1 after update of %2 on house when %3 begin %4 %5 end")
            .arg(kUpdateTrigger, figureColumns().join(QStringLiteral(", ")), changed.join(QStringLiteral(" or ")),
                 changeFigures(QStringLiteral("old"), QStringLiteral("-")),
                 changeFigures(QStringLiteral("new"), QStringLiteral("+"))),
    };
}

bool run(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    return query.exec(statement);
}

// The declared types of the listing table's columns; the figures' key
// columns take the same, so that a viewer's range compares as it does on
// the listings.
QHash<QString, QString> declaredTypes(QSqlDatabase db)
{
    // A missing table yields no rows; the map is then empty, as after a failed query, which makes
    // hasFigureColumns() false, so ensure() drops nothing.
    QHash<QString, QString> types;
    QList<QVariantList> rows;
    if (HouseQuery::selectRows(db, QStringLiteral("select name, type from pragma_table_info('house')"), {}, &rows)) {
        for (const QVariantList &row : qAsConst(rows))
            types.insert(row.value(0).toString(), row.value(1).toString());
    }
    return types;
}

bool hasFigureColumns(const QHash<QString, QString> &types)
{
    for (const QString &column : figureColumns()) {
        if (!types.contains(column))
            return false;
    }
    return true;
}

// Names of the figures' tables and triggers present in db, and whether some
// trigger of another form is there.
int presentParts(QSqlDatabase db, bool *otherForm)
{
    // A failed query returns 0 with otherForm false, which inPlace() reads as not in place.
    QList<QVariantList> rows;
    *otherForm = false;
    if (!HouseQuery::selectRows(db,
                                QStringLiteral("select name from sqlite_master where (type = 'table' and name in"
                                               " ('house_map_areas', 'house_map_buildings')) or (type = 'trigger'"
                                               " and name like 'house\\_map\\_%' escape '\\')"),
                                {}, &rows))
        return 0;
    const QStringList current{QStringLiteral("house_map_areas"), QStringLiteral("house_map_buildings"), kInsertTrigger,
                              kDeleteTrigger, kUpdateTrigger};
    int present = 0;
    for (const QVariantList &row : qAsConst(rows)) {
        if (current.contains(row.value(0).toString()))
            ++present;
        else
            *otherForm = true;
    }
    return present;
}

bool inPlace(QSqlDatabase db)
{
    bool otherForm = false;
    // Two tables and three triggers make 5. After suspend() the tables alone give 2, so the
    // figures no longer count as in place although the tables stand.
    return presentParts(db, &otherForm) == 5 && !otherForm;
}

// The current triggers are listed too, not just those of another form. build() needs this: `create
// trigger` fails while a trigger of that name exists.
QStringList otherTriggers(QSqlDatabase db)
{
    QList<QVariantList> rows;
    QStringList names;
    if (HouseQuery::selectRows(db,
                               QStringLiteral("select name from sqlite_master where type = 'trigger'"
                                              " and name like 'house\\_map\\_%' escape '\\'"),
                               {}, &rows)) {
        for (const QVariantList &row : qAsConst(rows))
            names << row.value(0).toString();
    }
    return names;
}

// Drops what there is of the figures and counts them anew.
bool build(QSqlDatabase db, const QHash<QString, QString> &types)
{
    // SQLite puts table and trigger definitions under the transaction as well, so a failure midway
    // leaves the former tables, rows and triggers in force.
    if (!db.transaction())
        return false;
    // Yields for instance `district TEXT not null` where `house` declares district as TEXT. The
    // constraint holds because key() and store() replace NULL.
    const auto typed = [&types](const QString &column) {
        return QStringLiteral("%1 %2 not null").arg(column, types.value(column));
    };
    // Compared with a store id as the listings' storeid is.
    const QString storeColumn = QStringLiteral("store %1 not null").arg(types.value(QStringLiteral("storeid")));
    // The statements run in list order. The triggers hang on `house`, so dropping the figure
    // tables would not remove them; they go first by name, and the new ones are created at the
    // end.
    QStringList statements;
    for (const QString &name : otherTriggers(db))
        statements << QStringLiteral("drop trigger if exists %1").arg(BaseSqlObject::quoted(name));
    // The fill uses the same fragments as the triggers, so that later additions and subtractions
    // start from matching totals.
    statements << QStringLiteral("drop table if exists house_map_areas")
               << QStringLiteral("drop table if exists house_map_buildings")
               << QStringLiteral("create table house_map_areas(%1, %2, %3, listings integer not null,"
                                 " saleprices integer not null, primary key(district, area, store)) without rowid")
                      .arg(typed(QStringLiteral("district")), typed(QStringLiteral("area")), storeColumn)
               << QStringLiteral("create table house_map_buildings(%1, %2, %3, sales integer not null,"
                                 " rents integer not null, validsales integer not null, validrents integer not null,"
                                 " primary key(mycommunityid, buildingNo, store)) without rowid")
                      .arg(typed(QStringLiteral("mycommunityid")), typed(QStringLiteral("buildingNo")), storeColumn)
               << QStringLiteral("insert into house_map_areas(district, area, store, listings, saleprices)"
                                 " select %1, %2, %3, count(*), sum(case when %4 then %5 else 0 end)"
                                 " from house h group by 1, 2, 3")
                      .arg(key(QStringLiteral("h"), QStringLiteral("district")), key(QStringLiteral("h"), QStringLiteral("area")),
                           store(QStringLiteral("h")), isSale(QStringLiteral("h")),
                           number(QStringLiteral("h"), QStringLiteral("unitprice")))
               << QStringLiteral("insert into house_map_buildings(mycommunityid, buildingNo, store, sales, rents,"
                                 " validsales, validrents)"
                                 " select %1, %2, %3, sum(%4), sum(%5), sum(%4 and %6), sum(%5 and %6)"
                                 " from house h group by 1, 2, 3")
                      .arg(key(QStringLiteral("h"), QStringLiteral("mycommunityid")),
                           key(QStringLiteral("h"), QStringLiteral("buildingNo")), store(QStringLiteral("h")),
                           isSale(QStringLiteral("h")), isRent(QStringLiteral("h")), isValid(QStringLiteral("h")))
               << figureTriggers();
    bool ok = true;
    for (const QString &statement : qAsConst(statements))
        ok = ok && run(db, statement);
    if (ok && db.commit())
        return true;
    db.rollback();
    return false;
}

// The viewer's data range over the listings, and over the figures.
QString listingRange(bool manager, RecordId storeId)
{
    return manager ? QString() : QStringLiteral("where (stype = 0 or storeid = %1)").arg(storeId.toString());
}

QString storedRange(bool manager, RecordId storeId)
{
    // A listing is filed under one store key, so adding the rows of 'all' and of the viewer's
    // store counts none twice, even a company-wide listing of that same store.
    return manager ? QString() : QStringLiteral("where store in ('all', %1)").arg(storeId.toString());
}

} // namespace

bool ensure(QSqlDatabase db)
{
    if (!db.isValid() || !db.isOpen())
        return false;
    if (inPlace(db))
        return true;
    const QHash<QString, QString> types = declaredTypes(db);
    return hasFigureColumns(types) && build(db, types);
}

bool isInPlace(QSqlDatabase db)
{
    return db.isValid() && db.isOpen() && inPlace(db);
}

// Not the plain opposite of isInPlace(): a closed database, or a table that has no figures and
// lacks a needed column, gives false in both.
bool isMissing(QSqlDatabase db)
{
    return db.isValid() && db.isOpen() && !inPlace(db) && hasFigureColumns(declaredTypes(db));
}

// Current names can occur in both lists, and `if exists` lets the second drop pass. Adding
// triggerNames() also covers a failed lookup, which returns an empty list. The tables stay, with
// their last counts.
void suspend(QSqlDatabase db)
{
    for (const QString &name : otherTriggers(db) + triggerNames())
        run(db, QStringLiteral("drop trigger if exists %1").arg(BaseSqlObject::quoted(name)));
}

// The stored rows are split by store, so they are summed again: with 3 listings under 'all' and 2
// under store 7, a viewer of store 7 gets 5 in one row.
QString areaFigures(bool manager, RecordId storeId, bool stored)
{
    if (stored)
        return QStringLiteral("select cast(district as blob), cast(area as blob), sum(listings), sum(saleprices)"
                              " from house_map_areas %1 group by district, area")
            .arg(storedRange(manager, storeId));
    return QStringLiteral("select cast(%1 as blob), cast(%2 as blob), count(*), sum(case when %3 then %4 else 0 end)"
                          " from house h %5 group by 1, 2")
        .arg(key(QStringLiteral("h"), QStringLiteral("district")), key(QStringLiteral("h"), QStringLiteral("area")),
             isSale(QStringLiteral("h")), number(QStringLiteral("h"), QStringLiteral("unitprice")),
             listingRange(manager, storeId));
}

QString estateFigures(bool manager, RecordId storeId, bool stored)
{
    // Sums over building numbers as well as stores. nullif() turns the marker back into NULL, as
    // the direct query returns it; there `group by` gathers the NULL estates into one row.
    if (stored)
        return QStringLiteral("select nullif(mycommunityid, x'00'), sum(validsales), sum(validrents)"
                              " from house_map_buildings %1 group by mycommunityid")
            .arg(storedRange(manager, storeId));
    return QStringLiteral("select mycommunityid, sum(%1 and %3), sum(%2 and %3) from house h %4 group by mycommunityid")
        .arg(isSale(QStringLiteral("h")), isRent(QStringLiteral("h")), isValid(QStringLiteral("h")),
             listingRange(manager, storeId));
}

QStringList triggerNames()
{
    return {kInsertTrigger, kDeleteTrigger, kUpdateTrigger};
}

} // namespace HouseMapFigures
