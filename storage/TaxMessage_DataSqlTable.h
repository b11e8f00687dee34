#pragma once

#include "BaseSqlObject.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

// History of the tax calculator: one row per saved calculation in "tax_1"
// of the user database.
class TaxMessage_DataSqlTable : public BaseSqlObject
{
    Q_OBJECT
public:
    explicit TaxMessage_DataSqlTable(QObject *parent = nullptr);

    static QString tableName();
    // The value columns in insert order (the id is assigned on insert).
    static QStringList columnNames();

    // Exactly one text per value column, in columnNames() order; any other
    // count stores nothing.
    bool insertTax(QStringList values);
    // row: the "id" of getTaxList(), the table's own row number.
    bool deleteTax(int row);
    // Oldest first; texts as texts, "id" as an integer.
    QList<QVariantMap> getTaxList();
};
