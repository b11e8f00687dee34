/*
 * Shows the account and amount of a finished order and opens a payment window for it. The caller
 * supplies the cents and the encoded body; submitClick adds the pay type of the current tab, and
 * the window's paid signal goes on as closeWidget, then buySuccess.
 */
#include "AppPurchaseSurePayWidget.h"
#include "ui_AppPurchaseSurePayWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/Money.h"
#include "widgets/keyboard/ReturnPresses.h"


AppPurchaseSurePayWidget::AppPurchaseSurePayWidget(const PayData &payData, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AppPurchaseSurePayWidget>())
    , data(payData)
{
    ui->setupUi(this);
    // Each mark stands alone in its tab, so Qt would let a click take it off;
    // the tab decides the pay type and the marks always show it chosen.
    for (QRadioButton *mark : {ui->radioButton_alipay, ui->radioButton_wechat})
        connect(mark, &QRadioButton::clicked, mark, [mark] { mark->setChecked(true); });
    ui->label_title->setText(QStringLiteral("当前账户：%1").arg(userKey));
    ui->label_price->setText(QStringLiteral("¥ %1").arg(money::centsText(data.priceCents)));
    connect(ui->submitButton, &QPushButton::clicked, this, &AppPurchaseSurePayWidget::submitClick);
    pressOnReturnIn(this, ui->submitButton);
}

AppPurchaseSurePayWidget::~AppPurchaseSurePayWidget() = default;

void AppPurchaseSurePayWidget::submitClick()
{
    // While raiseOpen reports an open payment window, another press creates no second one for the
    // same order.
    if (PaymentWindow::raiseOpen(payment))
        return;
    // The second tab gives 1; any other index, even -1 for no tab, gives 0.
    const int payType = ui->tabWidget->currentIndex() == 1 ? 1 : 0;
    QByteArray query = data.body;
    // The body is already encoded, so the pay type is joined on as one more pair; data.body stays
    // unchanged for another try.
    query += '&';
    query += FormBody().add(QStringLiteral("paytype"), payType).toUtf8();
    payment = new PaymentWindow(this);
    connect(payment, &PaymentWindow::paid, this, [this] {
        emit closeWidget();
        emit buySuccess();
    });
    payment->open(api::service_buygoods, query);
}
