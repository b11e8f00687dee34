#include "TaxMessage_DataSqlTable.h"

#include "CalculatorHistory.h"

namespace {
const QString kTable = QStringLiteral("tax_1");
}

TaxMessage_DataSqlTable::TaxMessage_DataSqlTable(QObject *parent)
    : BaseSqlObject(parent)
{
    CalculatorHistory::ensureTable(*this, kTable, columnNames());
}

QString TaxMessage_DataSqlTable::tableName()
{
    return kTable;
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
    return CalculatorHistory::insert(kTable, columnNames(), values);
}

bool TaxMessage_DataSqlTable::deleteTax(int id)
{
    return CalculatorHistory::remove(kTable, id);
}

QList<QVariantMap> TaxMessage_DataSqlTable::getTaxList()
{
    return CalculatorHistory::list(kTable);
}
