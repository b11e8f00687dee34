/*
 * Fills a history row for a calculation by area, turning stored texts into display units, and
 * deletes its record by key. The constructor hands the form's widgets to the base class;
 * setItemData() then writes the labels and sets the key that rowKey() returns.
 */
#include "HouseLoan_History_ForSize_ListItem.h"
#include "ui_HouseLoan_History_ForSize_ListItem.h"

#include "CalculatorKit.h"

#include "storage/LoanMessage_DataSqlTable.h"


HouseLoan_History_ForSize_ListItem::HouseLoan_History_ForSize_ListItem(QWidget *parent)
    : HistoryRowWidget(parent)
    , ui(new Ui::HouseLoan_History_ForSize_ListItem)
{
    ui->setupUi(this);
    attachForm(ui->backWidget, ui->checkBox, ui->deleteBtn);
}

HouseLoan_History_ForSize_ListItem::~HouseLoan_History_ForSize_ListItem() = default;

void HouseLoan_History_ForSize_ListItem::setItemData(const QString &loantype, const QString &eachprice,
                                                     const QString &size, const QString &buy, const QString &fisrtpay,
                                                     const QString &year, const QString &syrate,
                                                     const QString &gjjrate, const QString &time, int key)
{
    ui->loanTypeLabel->setText(loantype);
    ui->eachPriceLabel->setText(QStringLiteral("%1元").arg(eachprice));
    ui->sizeLabel->setText(QStringLiteral("%1m²").arg(size));
    ui->firstHouseLabel->setText(buy);
    // The down payment is stored as a fraction: 0.3 moves one place and reads 3成.
    ui->firstPayPercentLabel->setText(QStringLiteral("%1成").arg(calc::shifted(fisrtpay, 1)));
    // Despite its name, year carries a number of months.
    ui->yearsLabel->setText(calc::termEntry(year.toInt()));
    // A commercial loan has its rate in syrate, a fund loan in gjjrate; 0.049 reads 4.9%. Another
    // kind clears the label, so no earlier text stays.
    if (loantype == QStringLiteral("商业贷款"))
        ui->rateLabel->setText(QStringLiteral("%1%").arg(calc::shifted(syrate, 2)));
    else if (loantype == QStringLiteral("公积金贷款"))
        ui->rateLabel->setText(QStringLiteral("%1%").arg(calc::shifted(gjjrate, 2)));
    else
        ui->rateLabel->clear();
    ui->timeLabel->setText(calc::stampText(time));
    setRowKey(key);
}

bool HouseLoan_History_ForSize_ListItem::deleteRecord(int key)
{
    return LoanMessage_DataSqlTable().deleteLoan(key);
}
