/*
 * Supplies the paged list with the function that builds a row from a by-area record, and with the
 * list and two paging buttons of its form.
 */
#include "Houseloan_History_ForSizeWidget.h"
#include "ui_Houseloan_History_ForSizeWidget.h"

#include "HouseLoan_History_ForSize_ListItem.h"

namespace {

HistoryRowWidget *makeSizeRow(const QVariantMap &r, QWidget *parent)
{
    auto *row = new HouseLoan_History_ForSize_ListItem(parent);
    auto text = [&r](const char *key) { return r.value(QLatin1String(key)).toString(); };
    // The order must follow setItemData() exactly: nine strings in a row give the compiler no way
    // to notice a swap. The key goes last and identifies the record for deletion.
    row->setItemData(text("loantype"), text("eachprice"), text("size"), text("buy"), text("fisrtpay"), text("year"),
                     text("syrate"), text("gjjrate"), text("time"), HistoryRowWidget::keyOf(r));
    return row;
}

} // namespace

Houseloan_History_ForSizeWidget::Houseloan_History_ForSizeWidget(QWidget *parent)
    : HistoryPagedList(makeSizeRow, parent)
    , ui(new Ui::Houseloan_History_ForSizeWidget)
{
    ui->setupUi(this);
    attachForm(ui->customListWidget, ui->lastPushButton, ui->nextPushButton);
}

Houseloan_History_ForSizeWidget::~Houseloan_History_ForSizeWidget() = default;
