#include "HouseLoan_History_ListViewItem.h"

#include "CalculatorKit.h"

#include "storage/LoanMessage_DataSqlTable.h"

#include <QLabel>

HouseLoan_History_ListViewItem::HouseLoan_History_ListViewItem(QWidget *parent) : HistoryRowWidget(parent)
{
    setObjectName(QStringLiteral("HouseLoan_History_ListViewItem"));
    m_type = addColumn("loanTypeLabel");
    m_money = addColumn("moneyLabel");
    m_years = addColumn("yearsLabel");
    m_rate = addColumn("rateLabel");
    m_time = addColumn("timeLabel");
    finishColumns();
}

void HouseLoan_History_ListViewItem::setItemData(const QString &loantype, const QString &symoney,
                                                 const QString &gjjmoney, const QString &year, const QString &syrate,
                                                 const QString &gjjrate, const QString &time, int id)
{
    m_type->setText(loantype);
    const QString commercial = calc::shifted(symoney, -4);
    const QString fund = calc::shifted(gjjmoney, -4);
    if (loantype == QStringLiteral("商业贷款")) {
        m_money->setText(QStringLiteral("%1万").arg(commercial));
        m_rate->setText(QStringLiteral("%1%").arg(calc::shifted(syrate, 2)));
    } else if (loantype == QStringLiteral("公积金贷款")) {
        m_money->setText(QStringLiteral("%1万").arg(fund));
        m_rate->setText(QStringLiteral("%1%").arg(calc::shifted(gjjrate, 2)));
    } else if (loantype == QStringLiteral("组合贷款")) {
        m_money->setText(QStringLiteral("%1+%2万").arg(commercial, fund));
        m_rate->setText(QStringLiteral("%1+%2%").arg(calc::shifted(syrate, 2), calc::shifted(gjjrate, 2)));
    } else {
        m_money->clear();
        m_rate->clear();
    }
    m_years->setText(calc::termEntry(year.toInt()));
    m_time->setText(calc::stampText(time));
    setRecordId(id);
}

void HouseLoan_History_ListViewItem::deleteRecord(int id)
{
    LoanMessage_DataSqlTable().deleteLoan(id);
}
