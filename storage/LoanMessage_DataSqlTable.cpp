#include "LoanMessage_DataSqlTable.h"

#include "CalculatorHistory.h"

namespace {
const QString kTable = QStringLiteral("loan_1");
}

LoanMessage_DataSqlTable::LoanMessage_DataSqlTable(QObject *parent)
    : BaseSqlObject(parent)
{
    CalculatorHistory::ensureTable(*this, kTable, columnNames());
}

QString LoanMessage_DataSqlTable::tableName()
{
    return kTable;
}

QStringList LoanMessage_DataSqlTable::columnNames()
{
    static const QStringList names{
        QStringLiteral("calculate"),
        QStringLiteral("loantype"),
        QStringLiteral("symoney"),
        QStringLiteral("gjjmoney"),
        QStringLiteral("eachprice"),
        QStringLiteral("size"),
        QStringLiteral("buy"),
        QStringLiteral("fisrtpay"),
        QStringLiteral("year"),
        QStringLiteral("syrate"),
        QStringLiteral("gjjrate"),
        QStringLiteral("time"),
    };
    return names;
}

bool LoanMessage_DataSqlTable::insertLoan(QStringList values)
{
    return CalculatorHistory::insert(kTable, columnNames(), values);
}

bool LoanMessage_DataSqlTable::deleteLoan(int id)
{
    return CalculatorHistory::remove(kTable, id);
}

QList<QVariantMap> LoanMessage_DataSqlTable::getLoanList()
{
    return CalculatorHistory::list(kTable);
}
