/*
 * Fills a history row for a calculation by amount and deletes its record by key. The loan kind
 * decides which of the two amount and rate columns are shown: one of them, or both joined by a
 * plus sign for a combined loan.
 */
#include "HouseLoan_History_ListViewItem.h"
#include "ui_HouseLoan_History_ListViewItem.h"

#include "CalculatorKit.h"

#include "storage/LoanMessage_DataSqlTable.h"


HouseLoan_History_ListViewItem::HouseLoan_History_ListViewItem(QWidget *parent)
    : HistoryRowWidget(parent)
    , ui(new Ui::HouseLoan_History_ListViewItem)
{
    ui->setupUi(this);
    attachForm(ui->backWidget, ui->checkBox, ui->deleteBtn);
}

HouseLoan_History_ListViewItem::~HouseLoan_History_ListViewItem() = default;

void HouseLoan_History_ListViewItem::setItemData(const QString &loantype, const QString &symoney,
                                                 const QString &gjjmoney, const QString &year, const QString &syrate,
                                                 const QString &gjjrate, const QString &time, int key)
{
    ui->loanTypeLabel->setText(loantype);
    // Amounts are stored in yuan; moving the point four places left gives 万, so 1000000 reads 100.
    const QString commercial = calc::shifted(symoney, -4);
    const QString fund = calc::shifted(gjjmoney, -4);
    if (loantype == QStringLiteral("商业贷款")) {
        ui->moneyLabel->setText(QStringLiteral("%1万").arg(commercial));
        ui->rateLabel->setText(QStringLiteral("%1%").arg(calc::shifted(syrate, 2)));
    } else if (loantype == QStringLiteral("公积金贷款")) {
        ui->moneyLabel->setText(QStringLiteral("%1万").arg(fund));
        ui->rateLabel->setText(QStringLiteral("%1%").arg(calc::shifted(gjjrate, 2)));
    } else if (loantype == QStringLiteral("组合贷款")) {
        // 1000000 and 500000 yuan read 100+50万. Both texts go into one arg() call, which fills the
        // two places in a single pass.
        ui->moneyLabel->setText(QStringLiteral("%1+%2万").arg(commercial, fund));
        // The last percent sign has no digit after it, so arg() keeps it as plain text.
        ui->rateLabel->setText(QStringLiteral("%1+%2%").arg(calc::shifted(syrate, 2), calc::shifted(gjjrate, 2)));
    } else {
        ui->moneyLabel->clear();
        ui->rateLabel->clear();
    }
    ui->yearsLabel->setText(calc::termEntry(year.toInt()));
    ui->timeLabel->setText(calc::stampText(time));
    // Deletion goes by this key, so it must come from the same record as the texts.
    setRowKey(key);
}

bool HouseLoan_History_ListViewItem::deleteRecord(int key)
{
    return LoanMessage_DataSqlTable().deleteLoan(key);
}
