/*
 * Fills the shared renewal page for one service: the constructor builds and wires the form, and
 * setAppData() supplies the record and asks for its price.
 */
#include "ServiceContinueFeeWidget.h"
#include "ui_ServiceContinueFeeWidget.h"

#include "BalanceCouponPanel.h"

ServiceContinueFeeWidget::ServiceContinueFeeWidget(QWidget *parent)
    : RenewalPaymentPage(parent)
    , ui(std::make_unique<Ui::ServiceContinueFeeWidget>())
{
    ui->setupUi(this);
    attachForm(ui->label_calculate, QStringLiteral("使用余额：¥ %1"), QStringLiteral("使用优惠券：¥ %1"));
}

ServiceContinueFeeWidget::~ServiceContinueFeeWidget() = default;

void ServiceContinueFeeWidget::setAppData(bool companyFlag, const PurchasedAppList_Model::ListData &item)
{
    company = companyFlag;
    record = item;
    if (company)
        panel()->downloadCoupons();
    else
        ui->widget_counps->hide();
    ui->label_title->setTextFormat(Qt::RichText);
    // The title is escaped because the label reads rich text; a "<" in it would otherwise start a
    // tag.
    ui->label_title->setText(item.title.toHtmlEscaped()
                             + QStringLiteral("-续费<span style=\"color:red;\">（+365天）</span>"));
    calculatePayPrice();
}
