#include "HouseMessage_DataSqlTable.h"

#include "HouseQuerySupport.h"
#include "HouseWordIndex.h"
#include "PreparedRows.h"
#include "core/AppGlobals.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
const QString kQueryHouseTable = QStringLiteral("house");

// The names of the columns to read: all of them for none asked; false when
// a name is not a column of the table.
bool columnNames(const QStringList &requested, QStringList &names)
{
    names = requested.isEmpty() ? HouseMessage_DataSqlTable::getColumnKeys() : requested;
    for (const QString &name : qAsConst(names)) {
        if (!HouseMessage_DataSqlTable::isHouseColumn(name))
            return false;
    }
    return true;
}

QString selectOf(const QStringList &names, const QString &alias)
{
    QStringList list;
    for (const QString &name : names)
        list << alias + QLatin1Char('.') + BaseSqlObject::quoted(name);
    return list.join(QStringLiteral(", "));
}

struct Histories
{
    QSet<QString> read;
    QSet<QString> liked;
};

Histories readHistories()
{
    const QList<QStringList> ids = HouseQuery::historyIds({QStringLiteral("readhistory"), QStringLiteral("likehistory")});
    const QStringList &read = ids.at(0);
    const QStringList &liked = ids.at(1);
    return {QSet<QString>(read.cbegin(), read.cend()), QSet<QString>(liked.cbegin(), liked.cend())};
}

// Plain, masked for viewer (when given), marked from the histories (when
// given) and converted.
HouseMessage_DataSqlTable::HouseMessageData recordOf(QVariantMap row, const HouseMessage_DataSqlTable::HouseViewer *viewer,
                                                     const Histories *histories)
{
    row = HouseMessage_DataSqlTable::getMingWenColumns(std::move(row));
    if (viewer)
        row = HouseMessage_DataSqlTable::maskRow(std::move(row), *viewer);
    const auto id = row.constFind(QStringLiteral("id"));
    if (histories && id != row.cend()) {
        const QString text = RecordId::of(*id).toString();
        if (histories->read.contains(text))
            row.insert(QStringLiteral("isread"), 1);
        if (histories->liked.contains(text))
            row.insert(QStringLiteral("islike"), 1);
    }
    return HouseMessage_DataSqlTable::houseFromJson(row);
}

// Each row is handed on, not copied: the conversion changes most values.
QList<HouseMessage_DataSqlTable::HouseMessageData> recordsOf(QList<QVariantMap> rows,
                                                             const HouseMessage_DataSqlTable::HouseViewer &viewer)
{
    QList<HouseMessage_DataSqlTable::HouseMessageData> records;
    if (rows.isEmpty())
        return records;
    const Histories histories = readHistories();
    records.reserve(rows.size());
    for (QVariantMap &row : rows)
        records << recordOf(std::move(row), &viewer, &histories);
    return records;
}

int countOf(QSqlDatabase db, const QString &statement, const SqlCondition &where)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return 0;
    where.bindTo(query);
    if (!query.exec() || !query.next())
        return 0;
    return query.value(0).toInt();
}

// The caller's condition within the viewer's store range.
SqlCondition inStoreRange(const SqlCondition &where, const UserMessage_DataSqlTable::UserMessageData &user)
{
    SqlCondition condition = where.bracketed();
    if (!user.userinfo.ismanager)
        condition.append(SqlCondition(QStringLiteral("(stype = 0 or storeid = %1)").arg(user.userinfo.storeid.toString())));
    return condition;
}

struct KnownPlan
{
    void *connection = nullptr;
    qint64 version = -1;
    QStringList steps;
};

// Plans by database file and statement: a list is read again and again
// with the same statement, and planning it costs as much as reading its
// page. The values are not part of the key; without statistics the
// database plans the same for any values. Any change to the file (a new
// index among them) plans anew. A plan only chooses how a page is read,
// never what it holds.
QMutex g_plansMutex;
QHash<QString, KnownPlan> g_plans;
constexpr int kPlansKept = 64;

// The steps of the database's plan for the statement; empty when it cannot
// be planned.
QStringList planSteps(QSqlDatabase db, qint64 version, const QString &statement, const SqlCondition &where)
{
    const QString key = db.databaseName() + QLatin1Char('\n') + statement;
    void *connection = sqliteHandle(db);
    if (version >= 0) {
        QMutexLocker lock(&g_plansMutex);
        const auto known = g_plans.constFind(key);
        if (known != g_plans.cend() && known->connection == connection && known->version == version)
            return known->steps;
    }
    QStringList steps;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("explain query plan ") + statement))
        return steps;
    where.bindTo(query);
    if (!query.exec())
        return steps;
    while (query.next())
        steps << query.value(3).toString();
    if (version >= 0 && !steps.isEmpty()) {
        QMutexLocker lock(&g_plansMutex);
        if (g_plans.size() >= kPlansKept)
            g_plans.clear();
        g_plans.insert(key, KnownPlan{connection, version, steps});
    }
    return steps;
}

// Whether the database reads the statement's rows in its order from an
// index, without sorting them first. version: the file version of db.
bool orderFromIndex(QSqlDatabase db, qint64 version, const QString &statement, const SqlCondition &where)
{
    const QStringList steps = planSteps(db, version, statement, where);
    for (const QString &step : steps) {
        if (step.contains(QLatin1String("TEMP B-TREE")))
            return false;
    }
    return !steps.isEmpty();
}

// Whether the database answers the statement from indexes alone, without
// reading a row of a table.
bool fromIndexAlone(QSqlDatabase db, qint64 version, const QString &statement, const SqlCondition &where)
{
    const QStringList steps = planSteps(db, version, statement, where);
    bool reads = false;
    for (const QString &step : steps) {
        if (!step.startsWith(QLatin1String("SCAN ")) && !step.startsWith(QLatin1String("SEARCH ")))
            continue;
        if (!step.contains(QLatin1String(" COVERING INDEX ")))
            return false;
        reads = true;
    }
    return reads;
}

bool readRows(QSqlDatabase db, const QString &statement, const SqlCondition &where, const QStringList &names,
              QList<QVariantMap> &rows)
{
    return HouseQuery::selectRows(db, statement, where.values, names, &rows);
}

QString countStatement(const SqlCondition &where)
{
    return QStringLiteral("select count(*) from %1 where %2").arg(BaseSqlObject::quoted(kQueryHouseTable), where.text);
}
} // namespace

// --- Counts ---

int HouseMessage_DataSqlTable::getHouseCount(int category, int idListKind, bool statusOnly, SearchParamValue param)
{
    if (userKey.isEmpty())
        return 0;
    HouseQuery::ThreadConnections connections;
    QSqlDatabase db = HouseQuery::database(CompanyDB);
    if (!db.isValid())
        return 0;
    const UserMessage_DataSqlTable::UserMessageRow user = HouseQuery::readUserRow();
    const SqlCondition where = HouseQuery::searchCondition(*this, user, param, category, idListKind, statusOnly);
    const QString statement = countStatement(where);
    // A table reads its page first: that read counted the same rows.
    const int known = HouseQuery::knownCount(db, statement, where.values);
    if (known >= 0)
        return known;
    // The listings a list holds before its keyword are kept: a keyword
    // typed into it is then counted from the word index's sets, without
    // walking the whole list again for each word.
    if (HouseWordIndex::isInPlace(db)) {
        if (param.keyword.trimmed().isEmpty()) {
            const int count = HouseWordIndex::rangeCount(db, where);
            if (count >= 0)
                return count;
        } else {
            SearchParamValue others = param;
            others.keyword.clear();
            const SqlCondition range = HouseQuery::searchCondition(*this, user, others, category, idListKind, statusOnly);
            QList<HouseWordIndex::WordLookup> lookups;
            if (getKeyWordLookups(param.keyword, &lookups)) {
                const int count = HouseWordIndex::countInRange(db, range, lookups, getKeyWordWhere(param.keyword));
                if (count >= 0)
                    return count;
            }
        }
    }
    return countOf(db, statement, where);
}

int HouseMessage_DataSqlTable::getRangeHouseCount(SqlCondition where, bool statusOnly)
{
    if (where.isEmpty())
        return 0;
    HouseQuery::ThreadConnections connections;
    QSqlDatabase db = HouseQuery::database(CompanyDB);
    if (!db.isValid())
        return 0;
    SqlCondition condition = inStoreRange(where, HouseQuery::readUserRow().data);
    if (statusOnly)
        condition.append(SqlCondition(QStringLiteral("housestatus = 1")));
    return countOf(db, countStatement(condition), condition);
}

int HouseMessage_DataSqlTable::getCommunitySaleCount(RecordId communityId)
{
    return getRangeHouseCount(SqlCondition(QStringLiteral("mycommunityid = ? and types = 0"), {communityId.value()}), true);
}

int HouseMessage_DataSqlTable::getCommunityRentCount(RecordId communityId)
{
    return getRangeHouseCount(SqlCondition(QStringLiteral("mycommunityid = ? and types = 1"), {communityId.value()}), true);
}

int HouseMessage_DataSqlTable::countBuildingHouses(RecordId communityId, const QString &buildingName, int types, bool validOnly)
{
    // The building number is stored scrambled; the scrambling is
    // deterministic, so equal names give equal stored texts.
    return getRangeHouseCount(SqlCondition(QStringLiteral("mycommunityid = ? and types = ? and buildingNo = ?"),
                                           {communityId.value(), types, getMiWen(buildingName)}),
                              validOnly);
}

QHash<QString, QPair<int, int>> HouseMessage_DataSqlTable::countHousesByBuilding(RecordId communityId,
                                                                                  const QStringList &buildingNames,
                                                                                  bool validOnly)
{
    QHash<QString, QPair<int, int>> counts;
    if (buildingNames.isEmpty())
        return counts;
    HouseQuery::ThreadConnections connections;
    QSqlDatabase db = HouseQuery::database(CompanyDB);
    if (!db.isValid())
        return counts;
    // Stored building numbers are scrambled; equal names give equal texts.
    QHash<QString, QStringList> plainOf;
    for (const QString &name : buildingNames) {
        QStringList &names = plainOf[getMiWen(name)];
        if (!names.contains(name))
            names << name;
    }
    SqlCondition condition = inStoreRange(SqlCondition(QStringLiteral("mycommunityid = ?"), {communityId.value()}),
                                          HouseQuery::readUserRow().data);
    if (validOnly)
        condition.append(SqlCondition(QStringLiteral("housestatus = 1")));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("select buildingNo, types, count(*) from %1 where %2 group by buildingNo, types")
                           .arg(BaseSqlObject::quoted(kQueryHouseTable), condition.text)))
        return counts;
    condition.bindTo(query);
    if (!query.exec())
        return counts;
    while (query.next()) {
        const auto found = plainOf.constFind(query.value(0).toString());
        if (found == plainOf.constEnd())
            continue;
        const int types = query.value(1).toInt();
        const int count = query.value(2).toInt();
        for (const QString &name : *found) {
            QPair<int, int> &pair = counts[name];
            if (types == 0)
                pair.first += count;
            else if (types == 1)
                pair.second += count;
        }
    }
    return counts;
}

// --- Reads ---

namespace {

// What a list read needs before it reads: the user's row, the condition,
// the columns and the statement that walks the sort order for one page.
struct PageRead
{
    QSqlDatabase db;
    UserMessage_DataSqlTable::UserMessageRow user;
    SqlCondition where;
    QStringList names;
    bool criteria = false;
    QString order;
    QString walk;
    qint64 version = -1;
};

// False when the list cannot be read (no database, a bad column or size).
bool preparePageRead(HouseMessage_DataSqlTable &table, int category, int idListKind, bool statusOnly, int pageIndex,
                     int pageSize, const SearchParamValue &param, const QString &sortColumn, bool desc,
                     const QStringList &columns, PageRead *read)
{
    read->db = HouseQuery::database(CompanyDB);
    if (!read->db.isValid() || pageSize <= 0 || !HouseMessage_DataSqlTable::isHouseColumn(sortColumn)
        || !columnNames(columns, read->names))
        return false;
    read->user = HouseQuery::readUserRow();
    read->where = HouseQuery::searchCondition(table, read->user, param, category, idListKind, statusOnly, &read->criteria);
    const QString direction = desc ? QStringLiteral("desc") : QStringLiteral("asc");
    const qint64 offset = qMax<qint64>(0, qint64(pageSize) * (qint64(pageIndex) - 1));
    const auto quoted = [](const QString &name) { return BaseSqlObject::quoted(name); };
    // The row id breaks ties, so pages never overlap.
    read->order = QStringLiteral("%1 desc, %2 %3, %4 %3")
                      .arg(quoted(QStringLiteral("istop")), quoted(sortColumn), direction, QStringLiteral("rowid"));
    // The id is the key: it breaks no ties, and the plain order is one the
    // category index gives as it stands (its further columns come between id
    // and the row id).
    const QString walkOrder =
        sortColumn == QLatin1String("id")
            ? QStringLiteral("%1 desc, %2 %3").arg(quoted(QStringLiteral("istop")), quoted(sortColumn), direction)
            : read->order;
    read->walk = QStringLiteral("select %1 from %2 where %3 order by %4 limit %5 offset %6")
                     .arg(HouseMessage_DataSqlTable::selectList(read->names), quoted(kQueryHouseTable), read->where.text,
                          walkOrder, QString::number(pageSize), QString::number(offset));
    read->version = HouseQuery::fileVersion(read->db);
    return true;
}

} // namespace

QList<HouseMessage_DataSqlTable::HouseMessageData>
HouseMessage_DataSqlTable::getFirstHouses(int category, bool statusOnly, int pageSize, SearchParamValue param,
                                          QString sortColumn, bool desc, QStringList columns)
{
    QList<HouseMessageData> houses;
    if (userKey.isEmpty())
        return houses;
    HouseQuery::ThreadConnections connections;
    // The masking decides on these: a chooser naming only the columns it
    // shows still gets its rows masked as every list does.
    if (!columns.isEmpty()) {
        for (const char *name : {"id", "userphone", "storeid", "sf", "hbdujia"}) {
            if (!columns.contains(QLatin1String(name)))
                columns << QLatin1String(name);
        }
    }
    PageRead read;
    if (!preparePageRead(*this, category, 0, statusOnly, 1, pageSize, param, sortColumn, desc, columns, &read))
        return houses;
    // No count is wanted: where an index gives the order, the walk stops
    // after the page whatever the criteria. A walk that finds few matches
    // still reads no more rows than a pass over the matches would.
    if (!orderFromIndex(read.db, read.version, read.walk, read.where))
        return getHouseList(category, 0, statusOnly, 1, pageSize, param, sortColumn, desc, columns);
    QList<QVariantMap> rows;
    if (!readRows(read.db, read.walk, read.where, read.names, rows))
        return houses;
    return recordsOf(std::move(rows), viewerFrom(read.user));
}

QList<HouseMessage_DataSqlTable::HouseMessageData>
HouseMessage_DataSqlTable::getHouseList(int category, int idListKind, bool statusOnly, int pageIndex, int pageSize,
                                        SearchParamValue param, QString sortColumn, bool desc, QStringList columns)
{
    QList<HouseMessageData> houses;
    if (userKey.isEmpty())
        return houses;
    HouseQuery::ThreadConnections connections;
    PageRead read;
    if (!preparePageRead(*this, category, idListKind, statusOnly, pageIndex, pageSize, param, sortColumn, desc, columns,
                         &read))
        return houses;
    QSqlDatabase db = read.db;
    const SqlCondition &where = read.where;
    const QStringList &names = read.names;
    const QString direction = desc ? QStringLiteral("desc") : QStringLiteral("asc");
    const qint64 offset = qMax<qint64>(0, qint64(pageSize) * (qint64(pageIndex) - 1));

    // A keyword is answered from the word index's sets: its count reads a
    // listing's row only to confirm a word longer than a gram. With the
    // other criteria answered from an index alone, the walk stops after the
    // page and the count runs apart, as below: for a frequent word a pass
    // that gathers and sorts every match costs three times as much.
    bool wordsFromSets = false;
    if (read.criteria && !param.keyword.trimmed().isEmpty() && HouseWordIndex::isInPlace(db)) {
        SearchParamValue others = param;
        others.keyword.clear();
        bool otherCriteria = false;
        const SqlCondition rest =
            HouseQuery::searchCondition(*this, read.user, others, category, idListKind, statusOnly, &otherCriteria);
        wordsFromSets = !otherCriteria || fromIndexAlone(db, read.version, countStatement(rest), rest);
    }

    QList<QVariantMap> rows;
    // A list without search criteria (the first view of a table) usually
    // matches many rows: where an index gives the order, the page is read
    // by walking it and stops after one page, and the count runs by itself.
    // The same holds when the count is answered from an index alone (the
    // rights conditions with the state filter the tables start with): the
    // separate count reads no row of the table, so a walk that has to go far
    // for its page still costs no more than the one pass below.
    if ((!read.criteria || wordsFromSets || fromIndexAlone(db, read.version, countStatement(where), where))
        && orderFromIndex(db, read.version, read.walk, where)) {
        if (!readRows(db, read.walk, where, names, rows))
            return houses;
        return recordsOf(std::move(rows), viewerFrom(read.user));
    }

    // Otherwise one pass over the matching rows gives the page and the count
    // that the table asks for next: the matches are collected once (row id
    // and sort keys only), counted, and the page's rows fetched by row id. A
    // page beyond the end still yields one row, which carries the count.
    const QString statement =
        QStringLiteral("with m as (select rowid as r, istop as t, %1 as s from %2 where %3),"
                       " p as (select r, t, s from m order by t desc, s %4, r %4 limit %5 offset %6)"
                       " select %7, p.r, (select count(*) from m) from (select 1) as one left join p on 1"
                       " left join %2 as h on h.rowid = p.r order by p.t desc, p.s %4, p.r %4")
            .arg(quoted(sortColumn), quoted(kQueryHouseTable), where.text, direction, QString::number(pageSize),
                 QString::number(offset), selectOf(names, QStringLiteral("h")));

    const QString mark = HouseQuery::changeMark(db);
    int total = -1;
    {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(statement))
            return houses;
        where.bindTo(query);
        if (!query.exec())
            return houses;
        const int rowIdColumn = names.size();
        const int columns = query.record().count();
        while (query.next()) {
            total = query.value(rowIdColumn + 1).toInt();
            if (!query.value(rowIdColumn).isNull())
                rows << rowMap(query, names, columns);
        }
    }
    if (total >= 0 && HouseQuery::changeMark(db) == mark)
        HouseQuery::rememberCount(db, countStatement(where), where.values, mark, total);

    return recordsOf(std::move(rows), viewerFrom(read.user));
}

HouseMessage_DataSqlTable::HouseMessageData HouseMessage_DataSqlTable::getHouse(RecordId id, bool hideByAuth, bool markHistory)
{
    if (userKey.isEmpty())
        return houseFromJson(QVariantMap());
    HouseQuery::ThreadConnections connections;
    QSqlDatabase db = HouseQuery::database(CompanyDB);
    if (!db.isValid())
        return houseFromJson(QVariantMap());

    const QStringList names = getColumnKeys();
    QVariantMap row;
    bool found = false;
    {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(QStringLiteral("select %1 from %2 where id=?").arg(selectOf(names, quoted(kQueryHouseTable)), quoted(kQueryHouseTable))))
            return HouseMessageData();
        query.addBindValue(id.value());
        if (!query.exec())
            return HouseMessageData();
        while (query.next()) {
            row = rowMap(query, names);
            found = true;
        }
    }
    if (!found)
        return HouseMessageData();

    HouseViewer viewer;
    if (hideByAuth)
        viewer = viewerFrom(HouseQuery::readUserRow());
    Histories histories;
    if (markHistory)
        histories = readHistories();
    return recordOf(row, hideByAuth ? &viewer : nullptr, markHistory ? &histories : nullptr);
}

QList<HouseMessage_DataSqlTable::HouseMessageData> HouseMessage_DataSqlTable::getHouseListByWhere(SqlCondition where,
                                                                                                   QStringList columns)
{
    QList<HouseMessageData> houses;
    HouseQuery::ThreadConnections connections;
    QSqlDatabase db = HouseQuery::database(CompanyDB);
    QStringList names;
    if (!db.isValid() || where.isEmpty() || !columnNames(columns, names))
        return houses;

    const UserMessage_DataSqlTable::UserMessageRow user = HouseQuery::readUserRow();
    const SqlCondition condition = inStoreRange(where, user.data);
    QList<QVariantMap> rows;
    {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(QStringLiteral("select %1 from %2 where %3")
                               .arg(selectOf(names, quoted(kQueryHouseTable)), quoted(kQueryHouseTable), condition.text)))
            return houses;
        condition.bindTo(query);
        if (!query.exec())
            return houses;
        const int columns = query.record().count();
        while (query.next())
            rows << rowMap(query, names, columns);
    }
    return recordsOf(std::move(rows), viewerFrom(user));
}
