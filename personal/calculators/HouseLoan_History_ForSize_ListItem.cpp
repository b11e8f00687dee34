#include "HouseLoan_History_ForSize_ListItem.h"

#include "CalculatorKit.h"

#include "storage/LoanMessage_DataSqlTable.h"

#include <QLabel>

HouseLoan_History_ForSize_ListItem::HouseLoan_History_ForSize_ListItem(QWidget *parent) : HistoryRowWidget(parent)
{
    setObjectName(QStringLiteral("HouseLoan_History_ForSize_ListItem"));
    m_type = addColumn("loanTypeLabel");
    m_price = addColumn("eachPriceLabel");
    m_size = addColumn("sizeLabel");
    m_buy = addColumn("firstHouseLabel");
    m_share = addColumn("firstPayPercentLabel");
    m_years = addColumn("yearsLabel");
    m_rate = addColumn("rateLabel");
    m_time = addColumn("timeLabel");
    finishColumns();
}

void HouseLoan_History_ForSize_ListItem::setItemData(const QString &loantype, const QString &eachprice,
                                                     const QString &size, const QString &buy, const QString &fisrtpay,
                                                     const QString &year, const QString &syrate,
                                                     const QString &gjjrate, const QString &time, int id)
{
    m_type->setText(loantype);
    m_price->setText(QStringLiteral("%1元").arg(eachprice));
    m_size->setText(QStringLiteral("%1m²").arg(size));
    m_buy->setText(buy);
    m_share->setText(QStringLiteral("%1成").arg(calc::shifted(fisrtpay, 1)));
    m_years->setText(calc::termEntry(year.toInt()));
    if (loantype == QStringLiteral("商业贷款"))
        m_rate->setText(QStringLiteral("%1%").arg(calc::shifted(syrate, 2)));
    else if (loantype == QStringLiteral("公积金贷款"))
        m_rate->setText(QStringLiteral("%1%").arg(calc::shifted(gjjrate, 2)));
    else
        m_rate->clear();
    m_time->setText(calc::stampText(time));
    setRecordId(id);
}

void HouseLoan_History_ForSize_ListItem::deleteRecord(int id)
{
    LoanMessage_DataSqlTable().deleteLoan(id);
}
