#pragma once

#include "BaseSqlObject.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

// History of the loan calculator: one row per saved calculation in "loan_1"
// of the user database.
class LoanMessage_DataSqlTable : public BaseSqlObject
{
    Q_OBJECT
public:
    explicit LoanMessage_DataSqlTable(QObject *parent = nullptr);

    static QString tableName();
    // The value columns in insert order (the id is assigned on insert).
    static QStringList columnNames();

    // Exactly one text per value column, in columnNames() order; any other
    // count stores nothing.
    bool insertLoan(QStringList values);
    // row: the "id" of getLoanList(), the table's own row number.
    bool deleteLoan(int row);
    // Oldest first; texts as texts, "id" as an integer.
    QList<QVariantMap> getLoanList();
};
