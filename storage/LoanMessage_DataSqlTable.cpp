/*
 * Hands the saved calculations to CalculatorHistory, naming one table throughout and using one
 * column list for both creation and insert. The constructor has the table ensured, so insertLoan,
 * deleteLoan and getLoanList run after that.
 */
#include "LoanMessage_DataSqlTable.h"

#include "CalculatorHistory.h"

namespace {
const QString kLoanTable = QStringLiteral("loan_1");
}

LoanMessage_DataSqlTable::LoanMessage_DataSqlTable(QObject *parent)
    : BaseSqlObject(parent)
{
    CalculatorHistory::ensureTable(*this, kLoanTable, columnNames());
}

QString LoanMessage_DataSqlTable::tableName()
{
    return kLoanTable;
}

QStringList LoanMessage_DataSqlTable::columnNames()
{
    // Position ties a value to its column: the third text given to insertLoan belongs to symoney.
    // These spellings, fisrtpay included, are the column names used in the database.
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
    return CalculatorHistory::insert(kLoanTable, columnNames(), values);
}

bool LoanMessage_DataSqlTable::deleteLoan(int row)
{
    return CalculatorHistory::remove(kLoanTable, row);
}

QList<QVariantMap> LoanMessage_DataSqlTable::getLoanList()
{
    return CalculatorHistory::list(kLoanTable);
}
