#include "CommunityMessage_DataSqlTable.h"
#include "core/RecordId.h"
#include "core/NumberText.h"

#include "CompanySQLConfig_DataSqltable.h"
#include "HouseQuerySupport.h"
#include "PreparedRows.h"
#include "StoreWriting.h"
#include "core/AppGlobals.h"
#include "core/FigureText.h"
#include "core/GlobalHelpers.h"
#include "core/JsonFields.h"
#include "core/Scrambler.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>

using namespace StoreWriting;

namespace {
const QString kCommunityTable = QStringLiteral("community");
const QString kCommunityId = QStringLiteral("id");
const QString kKey = QStringLiteral("key");
const QString kType = QStringLiteral("type");
const QString kBuilding = QStringLiteral("building");
const QString kCommunityLastTime = QStringLiteral("lasttime");

const QStringList &scrambledKeys()
{
    static const QStringList keys = {
        QStringLiteral("districtname"),    QStringLiteral("areaname"),        QStringLiteral("lng"),
        QStringLiteral("lat"),             QStringLiteral("years"),           QStringLiteral("green"),
        QStringLiteral("primaryschool"),   QStringLiteral("middleschool"),    QStringLiteral("buildingtype"),
        QStringLiteral("propertyfee"),     QStringLiteral("propertycompany"), QStringLiteral("buildingcompany"),
        QStringLiteral("buildingcount"),   QStringLiteral("housecount"),      QStringLiteral("picture"),
        QStringLiteral("building"),        QStringLiteral("complete"),        QStringLiteral("remark")};
    return keys;
}

QString keyOf(const CompanyTableColumn &column)
{
    return jsonfields::text(column.value(kKey));
}

bool isIntColumn(const CompanyTableColumn &column)
{
    return jsonfields::text(column.value(kType)) == QLatin1String("int");
}

// The estate's own id and its company's: record ids, past an int. Its
// district and area are codes of the city list.
bool isRecordColumn(const QString &key)
{
    return key == QLatin1String("id") || key == QLatin1String("companyid");
}

// An int column's value as stored and read back: a record id whole (0 for
// none), any other number as the int reader gives it.
QVariant wholeValue(const QString &key, const QVariant &value)
{
    if (isRecordColumn(key))
        return RecordId::of(value).value();
    return jsonfields::number(value);
}

// The value bound for a column, from a record whose scrambled columns are
// already scrambled.
QVariant storedValue(const CompanyTableColumn &column, const QVariant &value)
{
    // The estate's id passes what an int holds: it is kept whole.
    if (keyOf(column) == kCommunityId)
        return RecordId::of(value).value();
    if (isIntColumn(column))
        return wholeValue(keyOf(column), value);
    if (keyOf(column) == QLatin1String("price"))
        return CommunityMessage_DataSqlTable::priceText(value);
    return textValue(value);
}

const QList<CompanyTableColumn> &communityColumnList()
{
    static const QList<CompanyTableColumn> columns = CompanySQLConfig_DataSqltable::communityColumns();
    return columns;
}

const QStringList &communityKeys()
{
    static const QStringList keys = [] {
        QStringList list;
        for (const CompanyTableColumn &column : communityColumnList())
            list << keyOf(column);
        return list;
    }();
    return keys;
}

CommunityRecord encoded(CommunityRecord record)
{
    for (const QString &key : scrambledKeys())
        record.insert(key, textValue(getMiWen(record.value(key).toString())));
    return record;
}

// A server record in stored form: the building list as JSON array text, the
// scrambled columns scrambled.
CommunityRecord storedRecord(CommunityRecord record)
{
    // The buildings come as a list or as its JSON text: the same buildings.
    QJsonArray buildings;
    for (const QVariant &element : jsonfields::list(record.value(kBuilding)))
        buildings.append(QJsonObject::fromVariantMap(jsonfields::record(element)));
    record.insert(kBuilding, QString::fromUtf8(QJsonDocument(buildings).toJson(QJsonDocument::Compact)));
    return encoded(record);
}

// A stored-form record bound column by column.
PreparedRow preparedRowOf(const CommunityRecord &stored)
{
    const QList<CompanyTableColumn> &columns = communityColumnList();
    PreparedRow row;
    row.values.reserve(columns.size());
    for (const CompanyTableColumn &column : columns)
        row.values << BoundValue::of(storedValue(column, stored.value(keyOf(column))));
    row.lasttime = stored.value(kCommunityLastTime).toString();
    return row;
}

// Writes stored-form rows in one transaction, inserted or (rewriteOnly:
// only) rewritten by id; raises the mark to what was stored once committed.
void writeRows(const PreparedRows &rows, bool rewriteOnly)
{
    const QVector<bool> stored =
        writeRowsInTransaction(BaseSqlObject::database(CompanyDB), kCommunityTable, communityKeys(), rows.size(),
                               [&rows](int i) -> const PreparedRow & { return rows.at(i); }, rewriteOnly);
    SyncMark mark;
    for (int i = 0; i < rows.size(); ++i) {
        if (stored.at(i))
            mark.noteStored(rows.at(i).lasttime);
    }
    mark.raiseAfterCommit();
}

QString communityCountStatement(const SqlCondition &where)
{
    QString statement = QStringLiteral("select count(*) from %1").arg(BaseSqlObject::quoted(kCommunityTable));
    if (!where.isEmpty())
        statement += QStringLiteral(" where ") + where.text;
    return statement;
}

// A price bound: the text as a number, 0 when it is none.
double boundNumber(const QString &text)
{
    return numbertext::valueOr(text);
}

QString updateSetText(const QList<CompanyTableColumn> &columns)
{
    QStringList parts;
    for (const CompanyTableColumn &column : columns) {
        if (keyOf(column) != kCommunityId)
            parts << QStringLiteral("%1=?").arg(BaseSqlObject::quoted(keyOf(column)));
    }
    return parts.join(QLatin1Char(','));
}

} // namespace

QString CommunityMessage_DataSqlTable::priceText(const QVariant &value)
{
    // A text that holds a number is read whole, as SQL compares the column.
    double number = 0;
    if (numbertext::read(value, &number))
        return plainDecimal(number);
    // A whole price past what a double reads to the unit keeps every digit
    // it came with, never 0 in its place.
    const QString whole = figuretext::of(value);
    if (!whole.isEmpty() && !whole.contains(QLatin1Char('.')))
        return whole;
    return QStringLiteral("0");
}

CommunityMessage_DataSqlTable::CommunityMessage_DataSqlTable(QObject *parent)
    : BaseSqlObject(parent)
{
    if (!isHaveTable(kCommunityTable, CompanyDB))
        createTable(QStringLiteral("create table %1(%2)").arg(quoted(kCommunityTable), getColumnDefinitions()), CompanyDB);
    QSqlDatabase db = database(CompanyDB);
    if (!db.isValid() || !db.isOpen() || !db.tables().contains(kCommunityTable))
        return;
    // Also brings files made before the indexes existed up to date.
    for (const QString &statement : indexStatements())
        QSqlQuery(db).exec(statement);
}

QStringList CommunityMessage_DataSqlTable::indexStatements()
{
    // The own-estate page filters by district and area (scrambled names,
    // compared for equality) and by the price read as a number, and always
    // orders by id descending: each index ends in id so that a page is read
    // in index order and stops early. The text searches begin with a
    // wildcard and scan the table whatever indexes exist.
    static const QStringList statements = {
        QStringLiteral("create index if not exists community_district on community(districtname, id)"),
        QStringLiteral("create index if not exists community_area on community(areaname, id)"),
        QStringLiteral("create index if not exists community_price on community(cast(price as real))"),
    };
    return statements;
}

SqlCondition CommunityMessage_DataSqlTable::getFuzzyCondition(const QString &text)
{
    return textsLike(sqllike::inOrder(text));
}

SqlCondition CommunityMessage_DataSqlTable::textsLike(const QString &pattern)
{
    return SqlCondition(QStringLiteral("(name like ? escape '\\' or othrename like ? escape '\\'"
                                       " or address like ? escape '\\' or pinyin like ? escape '\\')"),
                        {pattern, pattern, pattern, pattern});
}

SqlCondition CommunityMessage_DataSqlTable::getSearchCondition(CommunitySearchParam param)
{
    SqlCondition where;
    if (!param.fuzzyText.isEmpty())
        where.append(getFuzzyCondition(param.fuzzyText));
    if (!param.keyWord.isEmpty()) {
        where.append(textsLike(sqllike::containing(param.keyWord)));
    }
    if (!param.districtName.isEmpty())
        where.append(SqlCondition(QStringLiteral("districtname = ?"), {getMiWen(param.districtName)}));
    if (!param.areaName.isEmpty())
        where.append(SqlCondition(QStringLiteral("areaname = ?"), {getMiWen(param.areaName)}));
    // The same expression as the price index, so the bounds can use it.
    if (!param.minPrice.isEmpty())
        where.append(SqlCondition(QStringLiteral("cast(price as real) >= ?"), {boundNumber(param.minPrice)}));
    if (!param.maxPrice.isEmpty())
        where.append(SqlCondition(QStringLiteral("cast(price as real) <= ?"), {boundNumber(param.maxPrice)}));
    return where;
}

int CommunityMessage_DataSqlTable::getCommunityCount(CommunitySearchParam param)
{
    if (userKey.isEmpty())
        return 0;
    QSqlDatabase db = database(CompanyDB);
    if (!db.isValid())
        return 0;
    const SqlCondition where = getSearchCondition(param);
    const QString statement = communityCountStatement(where);
    // A list page reads its page first: that read counted the same rows.
    const int known = HouseQuery::knownCount(db, statement, where.values);
    if (known >= 0)
        return known;
    QSqlQuery query(db);
    if (!query.prepare(statement))
        return 0;
    where.bindTo(query);
    if (!query.exec() || !query.next())
        return 0;
    return query.value(0).toInt();
}

QList<CommunityRecord> CommunityMessage_DataSqlTable::getCommunityList(CommunitySearchParam param, int page, int pageSize,
                                                                       QStringList columns)
{
    QList<CommunityRecord> list;
    if (userKey.isEmpty())
        return list;
    QSqlDatabase db = database(CompanyDB);
    if (!db.isValid())
        return list;
    if (columns.isEmpty())
        columns = getColumnKeys();
    QStringList selected;
    QList<bool> intColumn;
    // Whether each column of the table holds integers, by key.
    static const QHash<QString, bool> intByKey = [] {
        QHash<QString, bool> kinds;
        for (const CompanyTableColumn &column : communityColumnList())
            kinds.insert(keyOf(column), isIntColumn(column));
        return kinds;
    }();
    for (const QString &key : qAsConst(columns)) {
        const auto found = intByKey.constFind(key);
        if (found == intByKey.constEnd())
            return list;   // only the program's own column names reach a statement
        selected << quoted(key);
        intColumn << found.value();
    }
    const SqlCondition where = getSearchCondition(param);
    const bool paged = page != 0 && pageSize != 0;
    const qint64 offset = qMax<qint64>(0, (qint64(page) - 1) * qint64(pageSize));
    // The page walks the rows by id from the top and stops once it is full,
    // so the first hits of a text search cost only the rows before them.
    QString statement = QStringLiteral("select %1 from %2").arg(selected.join(QLatin1Char(',')), quoted(kCommunityTable));
    if (!where.isEmpty())
        statement += QStringLiteral(" where ") + where.text;
    statement += QStringLiteral(" order by id desc");
    if (paged)
        statement += QStringLiteral(" limit %1 offset %2").arg(qMax(0, pageSize)).arg(offset);
    {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(statement))
            return list;
        where.bindTo(query);
        if (!query.exec())
            return list;
        // What decodeCommunity() would make, without unscrambling the
        // empty texts of the columns not read.
        QList<bool> scrambled;
        CommunityRecord blank;
        for (const QString &key : scrambledKeys()) {
            if (!columns.contains(key))
                blank.insert(key, QString());
        }
        for (const QString &key : qAsConst(columns))
            scrambled << scrambledKeys().contains(key);
        while (query.next()) {
            CommunityRecord record = blank;
            for (int i = 0; i < columns.size(); ++i) {
                const QVariant value = query.value(i);
                if (intColumn.at(i))
                    record.insert(columns.at(i), wholeValue(columns.at(i), value));
                else if (scrambled.at(i))
                    record.insert(columns.at(i), textValue(getMingWen(value.toString())));
                else
                    record.insert(columns.at(i), textValue(value));
            }
            list << record;
        }
    }
    // A page that is not full ended at the last match: it counted them all,
    // and the count the list asks for next needs no second pass over a
    // table that a text search has to scan whole. The mark is read after
    // the page: only this thread writes the table, and not in between.
    if (paged && list.size() < pageSize && (!list.isEmpty() || page == 1))
        HouseQuery::rememberCount(db, communityCountStatement(where), where.values, HouseQuery::changeMark(db),
                                  int(offset) + list.size());
    return list;
}

QString CommunityMessage_DataSqlTable::getBuildingTree(const CommunityRecord &record)
{
    if (record.isEmpty())
        return QString();
    QJsonObject tree{{QStringLiteral("id"), RecordId::of(record.value(kCommunityId)).value()},
                     {QStringLiteral("name"), jsonfields::text(record.value(QStringLiteral("name")))},
                     {QStringLiteral("lng"), jsonfields::text(record.value(QStringLiteral("lng")))},
                     {QStringLiteral("lat"), jsonfields::text(record.value(QStringLiteral("lat")))}};
    QJsonArray children;
    // The buildings as JSON text (the estate store) or as a list (a reply
    // read whole): the same buildings.
    for (const QVariant &entry : jsonfields::list(record.value(kBuilding))) {
        if (entry.userType() != QMetaType::QVariantMap)
            continue;
        const QVariantMap building = entry.toMap();
        children.append(QJsonObject{{QStringLiteral("id"), RecordId::of(building.value(QStringLiteral("id"))).value()},
                                    {QStringLiteral("name"), jsonfields::text(building.value(QStringLiteral("name")))},
                                    {QStringLiteral("lng"), jsonfields::text(building.value(QStringLiteral("lng")))},
                                    {QStringLiteral("lat"), jsonfields::text(building.value(QStringLiteral("lat")))},
                                    {QStringLiteral("unit"), jsonfields::text(building.value(QStringLiteral("unit")))}});
    }
    tree.insert(QStringLiteral("children"), children);
    return QString::fromUtf8(QJsonDocument(tree).toJson(QJsonDocument::Compact));
}

void CommunityMessage_DataSqlTable::insertCommunities(const QList<CommunityRecord> &list)
{
    writeRows(prepareCommunities(list), false);
}

void CommunityMessage_DataSqlTable::updateExistingCommunities(const QList<CommunityRecord> &list)
{
    PreparedRows rows;
    rows.reserve(list.size());
    for (const CommunityRecord &record : list)
        rows << preparedRowOf(record);
    writeRows(rows, true);
}

PreparedRows CommunityMessage_DataSqlTable::prepareCommunities(const QList<CommunityRecord> &list)
{
    PreparedRows rows;
    rows.reserve(list.size());
    for (const CommunityRecord &record : list)
        rows << preparedRowOf(storedRecord(record));
    return rows;
}

int CommunityMessage_DataSqlTable::updateCommunity(const QList<CompanyTableColumn> &columns, const QList<CommunityRecord> &rows)
{
    QSqlDatabase db = database(CompanyDB);
    if (!db.isValid() || columns.isEmpty() || rows.isEmpty())
        return 0;
    // The added columns come from the stored add key; only columns of the
    // program's own list reach the statement.
    QList<CompanyTableColumn> known;
    QStringList seen;
    for (const CompanyTableColumn &added : columns) {
        for (const CompanyTableColumn &column : CompanySQLConfig_DataSqltable::communityColumns()) {
            if (keyOf(column) == keyOf(added) && keyOf(column) != kCommunityId && !seen.contains(keyOf(column))) {
                known << column;
                seen << keyOf(column);
            }
        }
    }
    if (known.isEmpty())
        return 0;
    QStringList parts;
    for (const CompanyTableColumn &column : qAsConst(known))
        parts << QStringLiteral("%1=coalesce(?,%1)").arg(quoted(keyOf(column)));

    if (!db.transaction())
        return 0;
    QSqlQuery update(db);
    if (!update.prepare(QStringLiteral("update %1 set %2 where id=?").arg(quoted(kCommunityTable), parts.join(QLatin1Char(','))))) {
        db.rollback();
        return 0;
    }
    for (const CommunityRecord &row : rows) {
        const CommunityRecord stored = storedRecord(row);
        int position = 0;
        // A value the reply does not carry leaves the column as it is.
        for (const CompanyTableColumn &column : qAsConst(known))
            update.bindValue(position++, row.contains(keyOf(column)) ? storedValue(column, stored.value(keyOf(column))) : QVariant());
        update.bindValue(position, RecordId::of(row.value(kCommunityId)).value());
        update.exec();
    }
    commitBatch(db);
    return 0;
}

bool CommunityMessage_DataSqlTable::deleteCommunity(RecordId id)
{
    return deleteRowsById(CompanyDB, kCommunityTable, {id});
}

bool CommunityMessage_DataSqlTable::deleteCommunities(const QString &ids)
{
    return deleteRowsById(CompanyDB, kCommunityTable, idsFromText(ids));
}

CommunityRecord CommunityMessage_DataSqlTable::getCommunity(RecordId id)
{
    CommunityRecord record;
    if (!id.isValid() || userKey.isEmpty())
        return record;
    QSqlDatabase db = database(CompanyDB);
    if (!db.isValid())
        return record;
    QSqlQuery query(db);
    if (!query.prepare(QStringLiteral("select * from %1 where id=?").arg(quoted(kCommunityTable))))
        return record;
    query.bindValue(0, id.value());
    if (!query.exec() || !query.next())
        return record;
    // Columns are found by name, so the physical order of the table does not matter.
    const QSqlRecord row = query.record();
    for (const CompanyTableColumn &column : CompanySQLConfig_DataSqltable::communityColumns()) {
        const int index = row.indexOf(keyOf(column));
        const QVariant value = index >= 0 ? query.value(index) : QVariant();
        record.insert(keyOf(column), isIntColumn(column) ? wholeValue(keyOf(column), value) : QVariant(textValue(value)));
    }
    return decodeCommunity(record);
}

CommunityRecord CommunityMessage_DataSqlTable::encodeCommunity(CommunityRecord record)
{
    return encoded(std::move(record));
}

CommunityRecord CommunityMessage_DataSqlTable::decodeCommunity(CommunityRecord record)
{
    for (const QString &key : scrambledKeys())
        record.insert(key, textValue(getMingWen(record.value(key).toString())));
    return record;
}

QString CommunityMessage_DataSqlTable::getColumnDefinitions()
{
    QStringList definitions;
    for (const CompanyTableColumn &column : CompanySQLConfig_DataSqltable::communityColumns()) {
        QString definition = QStringLiteral("%1 %2").arg(quoted(keyOf(column)), jsonfields::text(column.value(kType)));
        if (keyOf(column) == kCommunityId)
            definition += QStringLiteral(" primary key");
        definitions << definition;
    }
    return definitions.join(QLatin1Char(','));
}

QString CommunityMessage_DataSqlTable::getInsertPlaceholders()
{
    QStringList placeholders;
    for (int i = 0; i < CompanySQLConfig_DataSqltable::communityColumns().size(); ++i)
        placeholders << QStringLiteral("?");
    return placeholders.join(QLatin1Char(','));
}

QStringList CommunityMessage_DataSqlTable::getColumnKeys()
{
    return communityKeys();
}

QString CommunityMessage_DataSqlTable::getUpdateSetText()
{
    return updateSetText(CompanySQLConfig_DataSqltable::communityColumns());
}
