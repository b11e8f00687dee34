#include "TableSchema.h"

#include "core/JsonFields.h"
#include "BackPostMessage_DataSqlTable.h"
#include "BaseMessage_SqlTable.h"
#include "CityHouseSet_DataSqlTable.h"
#include "CompanySQLConfig_DataSqltable.h"
#include "HouseBookSet_SqlTable.h"
#include "LoanMessage_DataSqlTable.h"
#include "TaxMessage_DataSqlTable.h"
#include "UserMessage_DataSqlTable.h"

#include <QSqlQuery>

namespace TableSchema {

namespace {

// The columns of names, typed "int" when named in integers and "varchar"
// otherwise, as the table classes declare them.
QList<CompanyTableColumn> typed(const QStringList &names, const QStringList &integers = QStringList(),
                                const QString &integerType = QStringLiteral("int"))
{
    QList<CompanyTableColumn> columns;
    for (const QString &name : names) {
        columns << CompanyTableColumn{{QStringLiteral("key"), name},
                                      {QStringLiteral("type"), integers.contains(name) ? integerType
                                                                                       : QStringLiteral("varchar")}};
    }
    return columns;
}

Table table(const QString &name, const QList<CompanyTableColumn> &columns, const QString &primaryKey = QString(),
            bool numbersRows = false)
{
    Table t;
    t.name = name;
    t.columns = columns;
    t.primaryKey = primaryKey;
    t.numbersRows = numbersRows;
    return t;
}

struct Column
{
    QString name;
    QString type;
    int keyPosition = 0;   // position in the primary key, from 1; 0 outside it
};

// The problem that keeps table from being made ours, or an empty text;
// missing receives the columns to add. False when the file could not be read.
bool inspectTable(const QSqlDatabase &db, const Table &table, QString *problem, QList<CompanyTableColumn> *missing)
{
    // Names are compared without regard to letter case, as SQLite does.
    QSqlQuery objects(db);
    if (!objects.prepare(QStringLiteral("select type, name from sqlite_master where lower(name)=lower(?)")))
        return false;
    objects.addBindValue(table.name);
    if (!objects.exec())
        return false;
    bool present = false;
    while (objects.next()) {
        const QString type = objects.value(0).toString();
        const QString name = objects.value(1).toString();
        if (type == QLatin1String("trigger"))
            continue;
        if (type != QLatin1String("table") || name != table.name) {
            *problem = QStringLiteral("%1 \"%2\" stands where the table \"%3\" belongs").arg(type, name, table.name);
            return true;
        }
        present = true;
    }
    if (!present)
        return true;

    QList<Column> columns;
    QSqlQuery info(db);
    if (!info.exec(QStringLiteral("PRAGMA table_info(%1)").arg(BaseSqlObject::quoted(table.name))))
        return false;
    while (info.next())
        columns << Column{info.value(1).toString(), info.value(2).toString(), info.value(5).toInt()};

    if (!table.columns.isEmpty()) {
        if (columns.size() > table.columns.size()) {
            *problem = QStringLiteral("table \"%1\" has columns of its own").arg(table.name);
            return true;
        }
        for (int i = 0; i < columns.size(); ++i) {
            const QString wanted = jsonfields::text(table.columns.at(i).value(QStringLiteral("key")));
            if (columns.at(i).name.compare(wanted, Qt::CaseInsensitive) != 0) {
                *problem = QStringLiteral("table \"%1\" has \"%2\" where \"%3\" belongs")
                               .arg(table.name, columns.at(i).name, wanted);
                return true;
            }
        }
    }

    if (!table.primaryKey.isEmpty()) {
        int keyColumns = 0;
        const Column *key = nullptr;
        for (const Column &column : qAsConst(columns)) {
            if (column.keyPosition > 0)
                ++keyColumns;
            if (column.name.compare(table.primaryKey, Qt::CaseInsensitive) == 0)
                key = &column;
        }
        // A key cannot be added to a table afterwards.
        if (!key || key->keyPosition == 0 || keyColumns != 1
            || (table.numbersRows && key->type.compare(QLatin1String("integer"), Qt::CaseInsensitive) != 0)) {
            *problem = QStringLiteral("table \"%1\" lacks its primary key \"%2\"").arg(table.name, table.primaryKey);
            return true;
        }
    }

    for (int i = columns.size(); i < table.columns.size(); ++i)
        *missing << table.columns.at(i);
    return true;
}

} // namespace

QList<Table> tablesOf(DBTYPE type)
{
    const QString id = QStringLiteral("id");
    if (type == CompanyDB) {
        return {table(QStringLiteral("company_config"),
                      typed(CompanySQLConfig_DataSqltable::columnNames(),
                            {id, QStringLiteral("companyid"), QStringLiteral("building")})),
                table(QStringLiteral("house"), {}, id),
                table(QStringLiteral("community"), {}, id)};
    }
    const QString integer = QStringLiteral("integer");
    return {table(UserMessage_DataSqlTable::tableName(), typed(UserMessage_DataSqlTable::columnNames()),
                  QStringLiteral("phone")),
            table(BaseMessage_SqlTable::tableName(),
                  typed(BaseMessage_SqlTable::columnNames(), {id, QStringLiteral("cloudrefreshtime")})),
            table(HouseBookSet_SqlTable::tableName(),
                  typed(HouseBookSet_SqlTable::columnNames(),
                        {QStringLiteral("page"), QStringLiteral("enterfresh"), QStringLiteral("housepush"), id})),
            table(CityHouseSet_DataSqlTable::tableName(), typed(CityHouseSet_DataSqlTable::columnNames(), {id})),
            table(BackPostMessage_DataSqlTable::tableName(),
                  typed(BackPostMessage_DataSqlTable::columnNames(), {id}, integer), id, true),
            table(LoanMessage_DataSqlTable::tableName(),
                  typed(LoanMessage_DataSqlTable::columnNames() << id, {id}, integer), id, true),
            table(TaxMessage_DataSqlTable::tableName(), typed(TaxMessage_DataSqlTable::columnNames() << id, {id}, integer),
                  id, true)};
}

Findings inspect(const QSqlDatabase &db, DBTYPE type)
{
    Findings findings;
    const QList<Table> tables = tablesOf(type);
    for (const Table &table : tables) {
        QString problem;
        QList<CompanyTableColumn> missing;
        if (!inspectTable(db, table, &problem, &missing)) {
            findings.readable = false;
            return findings;
        }
        if (!problem.isEmpty()) {
            findings.foreign = problem;
            return findings;
        }
        if (!missing.isEmpty())
            findings.missingColumns.insert(table.name, missing);
    }
    return findings;
}

}
