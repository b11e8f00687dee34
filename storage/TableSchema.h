#pragma once

#include "BaseSqlObject.h"

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The tables the program keeps in its two databases, as far as opening a
// file needs to know them: whether the tables a file holds under our names
// are ours, or can be made ours by adding columns. The table classes create
// missing tables themselves.
namespace TableSchema {

struct Table
{
    QString name;
    // In table order. The rows of several tables are read and written by
    // position, so a table of ours holds these columns in this order, or a
    // leading part of them that an older version made. Empty for the store
    // tables, whose columns are brought into line with the column lists at
    // sign-in.
    QList<CompanyTableColumn> columns;
    // The column the table's writes rely on as its primary key; empty when
    // none is needed.
    QString primaryKey;
    // The key numbers new rows itself ("integer primary key").
    bool numbersRows = false;
};

QList<Table> tablesOf(DBTYPE type);

struct Findings
{
    // False when the file could not be read (locked by another program, an
    // input/output error); nothing is known then.
    bool readable = true;
    // Why the file's tables cannot be made ours; empty when they can.
    QString foreign;
    // Columns to add at the end of a table, by table name.
    QMap<QString, QList<CompanyTableColumn>> missingColumns;
};

// Reads the schema of db, which holds the tables of type; changes nothing.
Findings inspect(const QSqlDatabase &db, DBTYPE type);

}
