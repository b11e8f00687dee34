/*
 * Shows one purchased service and relays its three buttons as signals, without knowing which
 * record it shows; whoever makes the row binds them to one. The texts and the operations can be
 * set in any order.
 */
#include "PurchasedAppListView.h"
#include "ui_PurchasedAppListView.h"

#include "core/ReplyShape.h"

PurchasedAppListView::PurchasedAppListView(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::PurchasedAppListView>())
{
    ui->setupUi(this);
    connect(ui->pushButton_continueFee, &QPushButton::clicked, this, &PurchasedAppListView::continueFeeClick);
    connect(ui->pushButton_change_config, &QPushButton::clicked, this, &PurchasedAppListView::upgradeClick);
    connect(ui->pushButton_history, &QPushButton::clicked, this, &PurchasedAppListView::watchDetailClick);
    // A fresh row offers nothing until setOperations is called with the record's flags.
    setOperations(false, false, false);
}

PurchasedAppListView::~PurchasedAppListView() = default;

// Each cell keeps its column's share of the row, as the list's header has
// it: a long text is cut, its whole in the tooltip.
void PurchasedAppListView::setTitle(const QString &text)
{
    ui->label_title->setOmitText(replyshape::shown(text));
}

void PurchasedAppListView::setType(const QString &text)
{
    ui->label_type->setOmitText(replyshape::shown(text));
}

void PurchasedAppListView::setConfig(const QString &text)
{
    ui->label_config->setOmitText(replyshape::shown(text));
}

void PurchasedAppListView::setEndTime(const QString &text)
{
    ui->label_endTime->setOmitText(replyshape::shown(text));
}

void PurchasedAppListView::setOperations(bool renew, bool change, bool records)
{
    // Renewal and change share page_2, where each button follows its own flag. records counts only
    // if neither is offered: (true, false, true) still gives page_2, (false, false, true) gives
    // page index 2, and all false gives index 0.
    if (renew || change) {
        ui->stackedWidget->setCurrentWidget(ui->page_2);
        ui->pushButton_continueFee->setVisible(renew);
        ui->pushButton_change_config->setVisible(change);
    } else {
        ui->stackedWidget->setCurrentIndex(records ? 2 : 0);
    }
}
