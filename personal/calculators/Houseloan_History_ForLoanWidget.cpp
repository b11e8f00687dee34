/*
 * Supplies the paged list with the function that builds a row from a by-amount record, and with
 * the list and two paging buttons of its form.
 */
#include "Houseloan_History_ForLoanWidget.h"
#include "ui_Houseloan_History_ForLoanWidget.h"

#include "HouseLoan_History_ListViewItem.h"

namespace {

HistoryRowWidget *makeLoanRow(const QVariantMap &r, QWidget *parent)
{
    auto *row = new HouseLoan_History_ListViewItem(parent);
    // A column absent from the record reads as an empty text. The arguments below are nearly all
    // strings, so a swapped pair would still compile.
    auto text = [&r](const char *key) { return r.value(QLatin1String(key)).toString(); };
    row->setItemData(text("loantype"), text("symoney"), text("gjjmoney"), text("year"), text("syrate"),
                     text("gjjrate"), text("time"), HistoryRowWidget::keyOf(r));
    return row;
}

} // namespace

Houseloan_History_ForLoanWidget::Houseloan_History_ForLoanWidget(QWidget *parent)
    : HistoryPagedList(makeLoanRow, parent)
    , ui(new Ui::Houseloan_History_ForLoanWidget)
{
    ui->setupUi(this);
    attachForm(ui->customListWidget, ui->lastPushButton, ui->nextPushButton);
}

Houseloan_History_ForLoanWidget::~Houseloan_History_ForLoanWidget() = default;
