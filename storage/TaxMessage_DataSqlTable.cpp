#include "TaxMessage_DataSqlTable.h"

#include "CalculatorHistory.h"

namespace {
const QString kTaxTable = QStringLiteral("tax_1");
}

TaxMessage_DataSqlTable::TaxMessage_DataSqlTable(QObject *parent)
    : BaseSqlObject(parent)
{
    CalculatorHistory::ensureTable(*this, kTaxTable, columnNames());
}

QString TaxMessage_DataSqlTable::tableName()
{
    return kTaxTable;
}

QStringList TaxMessage_DataSqlTable::columnNames()
{
    static const QStringList names{
        QStringLiteral("housetype"),
        QStringLiteral("price"),
        QStringLiteral("size"),
        QStringLiteral("year"),
        QStringLiteral("buy"),
        QStringLiteral("sell"),
        QStringLiteral("time"),
    };
    return names;
}

bool TaxMessage_DataSqlTable::insertTax(QStringList values)
{
    return CalculatorHistory::insert(kTaxTable, columnNames(), values);
}

bool TaxMessage_DataSqlTable::deleteTax(int row)
{
    return CalculatorHistory::remove(kTaxTable, row);
}

QList<QVariantMap> TaxMessage_DataSqlTable::getTaxList()
{
    return CalculatorHistory::list(kTaxTable);
}
