/*
 * Draws one saved tax calculation as a row and deletes its record when the base class asks. The
 * form is set up first, since attachForm needs its widgets.
 */
#include "Tax_History_ListViewItem.h"
#include "ui_Tax_History_ListViewItem.h"

#include "CalculatorKit.h"

#include "storage/TaxMessage_DataSqlTable.h"


Tax_History_ListViewItem::Tax_History_ListViewItem(QWidget *parent)
    : HistoryRowWidget(parent)
    , ui(new Ui::Tax_History_ListViewItem)
{
    ui->setupUi(this);
    attachForm(ui->backWidget, ui->checkBox, ui->deleteBtn);
}

Tax_History_ListViewItem::~Tax_History_ListViewItem() = default;

void Tax_History_ListViewItem::setItemData(const QString &housetype, const QString &price, const QString &size,
                                           const QString &year, const QString &buy, const QString &sell,
                                           const QString &time, int key)
{
    ui->houseTypeLabel->setText(housetype);
    // The price is stored in units of ten thousand yuan, as typed, so 150 reads 150万 without any
    // conversion.
    ui->priceLabel->setText(QStringLiteral("%1万").arg(price));
    ui->sizeLabel->setText(QStringLiteral("%1平").arg(size));
    ui->yearLabel->setText(year);
    ui->firstHouseLabel->setText(buy);
    ui->sellLabel->setText(sell);
    ui->timeLabel->setText(calc::stampText(time));
    setRowKey(key);
}

// The result is the table's own answer on whether the record was deleted.
bool Tax_History_ListViewItem::deleteRecord(int key)
{
    return TaxMessage_DataSqlTable().deleteTax(key);
}
