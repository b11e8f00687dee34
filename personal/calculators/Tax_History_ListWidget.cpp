/*
 * Supplies the paged history list with its form and with makeTaxRow, the function that turns one
 * saved record into a row.
 */
#include "Tax_History_ListWidget.h"
#include "ui_Tax_History_ListWidget.h"

#include "Tax_History_ListViewItem.h"

namespace {

HistoryRowWidget *makeTaxRow(const QVariantMap &r, QWidget *parent)
{
    auto *row = new Tax_History_ListViewItem(parent);
    // A field the record lacks reads as empty text.
    auto text = [&r](const char *key) { return r.value(QLatin1String(key)).toString(); };
    row->setItemData(text("housetype"), text("price"), text("size"), text("year"), text("buy"), text("sell"),
                     text("time"), HistoryRowWidget::keyOf(r));
    return row;
}

} // namespace

Tax_History_ListWidget::Tax_History_ListWidget(QWidget *parent)
    : HistoryPagedList(makeTaxRow, parent)
    , ui(new Ui::Tax_History_ListWidget)
{
    ui->setupUi(this);
    // The widgets exist only after setupUi, so attachForm has to follow it.
    attachForm(ui->customListWidget, ui->lastPushButton, ui->nextPushButton);
}

Tax_History_ListWidget::~Tax_History_ListWidget() = default;
