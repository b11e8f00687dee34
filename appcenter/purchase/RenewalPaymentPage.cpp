/*
 * Runs the payment form that the renewal pages share. calculatePayPrice() posts the current
 * choice, and the reply comes back to dealCalculateResult() or priceFailed(), which pass the
 * amount due to the balance and coupon panel. The PriceRequest knows whether that amount belongs
 * to the current choice, so submitPay() asks it before building an order. attachForm() has to run
 * before all of this, because it creates the panel and the request object that the other methods
 * use unchecked.
 */
#include "RenewalPaymentPage.h"
#include "core/JsonFields.h"

#include "BalanceCouponPanel.h"
#include "PriceRequest.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/Money.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/FieldRefusal.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
const char *const kCalculating = "价格计算中...";
// A choice whose price failed or was refused: nothing runs any more.
const char *const kNoPrice = "价格计算失败";
} // namespace

RenewalPaymentPage::RenewalPaymentPage(QWidget *parent)
    : QWidget(parent)
{
}

// The widgets are looked up by object name among this page's children, so the derived page has to
// run setupUi() first and keep these names in its form.
void RenewalPaymentPage::attachForm(QLabel *summary, const QString &balanceItem, const QString &couponItem)
{
    m_price = findChild<QLabel *>(QStringLiteral("label_price"));
    m_panel = new BalanceCouponPanel(this, summary, m_price,
                                     {QStringLiteral("使用房币（余额：¥ %1）"), QStringLiteral("¥ %1"), balanceItem, couponItem});
    // While a price is on its way the panel's own sums are not the price.
    m_priceRequest = new PriceRequest(this);
    connect(m_priceRequest, &PriceRequest::answered, this, &RenewalPaymentPage::dealCalculateResult);
    connect(m_priceRequest, &PriceRequest::failed, this, &RenewalPaymentPage::priceFailed);
    // The text depends on whether a request still runs: the progress text while it does, the
    // failure text once it ended without a price.
    connect(m_panel, &BalanceCouponPanel::recalculated, this, [this] {
        if (!m_priceRequest->isKnown())
            m_price->setText(QString::fromUtf8(m_priceRequest->isRunning() ? kCalculating : kNoPrice));
    });
    auto *alipay = findChild<QRadioButton *>(QStringLiteral("radioButton_alipay"));
    auto *wechat = findChild<QRadioButton *>(QStringLiteral("radioButton_wechat"));
    // The radio button holds the choice, which orderBody() reads from there; the push button only
    // checks it.
    connect(findChild<QPushButton *>(QStringLiteral("pushButton_alipay")), &QPushButton::clicked, alipay,
            [alipay] { alipay->setChecked(true); });
    connect(findChild<QPushButton *>(QStringLiteral("pushButton_wechat")), &QPushButton::clicked, wechat,
            [wechat] { wechat->setChecked(true); });
    connect(findChild<QPushButton *>(QStringLiteral("pushButton_pay")), &QPushButton::clicked, this,
            &RenewalPaymentPage::submitPay);
}

void RenewalPaymentPage::calculatePayPrice()
{
    // On false nothing is lost: end() later returns true and this method runs again, reading the
    // choice afresh. Three changes during one request thus cost one more request, for the last
    // choice.
    if (!m_priceRequest->begin())
        return;
    m_price->setText(QString::fromUtf8(kCalculating));
    // Takes the earlier choice's amount out of the panel while waiting. submitPay() tests
    // isKnown() first, so this 0 is not taken for a real price.
    m_panel->setDue(0);
    m_priceRequest->post(api::softpack_xcomputing, FormBody()
                                                       .add(QStringLiteral("id"), record.id)
                                                       .add(QStringLiteral("packid"), packField())
                                                       .add(QStringLiteral("buytype"), buyType()));
}

void RenewalPaymentPage::priceFailed()
{
    QJsonValue standing;
    if (m_priceRequest->keepsLastPrice(&standing)) {
        // The standing answer passed the checks there once already, so this does not loop back
        // here. The call also ends the running request through end(true), and being virtual it
        // reaches a derived page's extension.
        dealCalculateResult(standing);
        return;
    }
    // The shown choice has no price yet: nothing is due, and "支付" waits.
    const bool again = m_priceRequest->end();
    // end() has to come before the panel recalculates, so that the recalculated handler finds no
    // request running and picks the failure text.
    m_panel->setDue(0);
    m_panel->calculateDiscountPrice();
    if (again)
        calculatePayPrice();
}

void RenewalPaymentPage::dealCalculateResult(QJsonValue value)
{
    // A price that is none (a third decimal, below 0, past any payment) is a
    // reply of the wrong shape: nothing is due for it and nothing is sold.
    qint64 due = 0;
    if (!replyshape::isRecord(value, {QStringLiteral("price")})
        || !money::readPrice(jsonfields::record(value).value(QStringLiteral("price")), &due)) {
        tellWrongShapeOn(this);
        // The request is still open at this point; priceFailed() ends it, so end() must not be
        // called on this path as well.
        priceFailed();
        return;
    }
    // Marks the price as known before the panel recalculates; otherwise the recalculated handler
    // would write the waiting text over the amount.
    const bool again = m_priceRequest->end(true);
    m_panel->setDue(due);
    m_panel->calculateDiscountPrice();
    if (again)
        calculatePayPrice();
}

QByteArray RenewalPaymentPage::orderBody() const
{
    const auto *wechat = findChild<QRadioButton *>(QStringLiteral("radioButton_wechat"));
    FormBody body;
    // paytype is 1 when the WeChat button is checked and 0 otherwise, also when the form has no
    // such button. total_fee is what is left to pay, not the full price.
    body.add(QStringLiteral("paytype"), wechat && wechat->isChecked() ? 1 : 0)
        .add(QStringLiteral("ordtype"), 3)
        .add(QStringLiteral("subject"), record.title + subjectSuffix())
        .add(QStringLiteral("total_fee"), money::centsText(m_panel->toPay()))
        .add(QStringLiteral("type"), orderType())
        .add(QStringLiteral("buyitemid"), record.id)
        .add(QStringLiteral("packid"), packField())
        .add(QStringLiteral("buytype"), buyType());
    m_panel->addPaymentFields(body);
    return body.toUtf8();
}

void RenewalPaymentPage::submitPay()
{
    // Either an order being sent or a true from raiseOpen() ends the click, so it places no second
    // order.
    if (m_sending || PaymentWindow::raiseOpen(m_payment))
        return;
    // Has to precede the test for nothing due: while a price is unknown the due amount is 0, and
    // the user would be told to choose a service instead of to wait.
    if (!m_priceRequest->isKnown()) {
        showWarning(m_priceRequest->isRunning() ? QStringLiteral("价格计算中请稍等。。。")
                                                : QStringLiteral("价格计算失败，请重新选择后再付款"));
        return;
    }
    // due() is the price and toPay() the rest after balance and coupon. A price of 10000 cents
    // fully covered has due 10000 and toPay 0, so it passes here and goes to postCoveredOrder().
    if (m_panel->due() == 0 && !acceptsNothingDue()) {
        refuse(fieldRefusal(serviceChoice(), QStringLiteral("请选择要购买的服务")));
        return;
    }
    const QByteArray body = orderBody();
    if (m_panel->toPay() > 0) {
        m_payment = new PaymentWindow(this);
        connect(m_payment, &PaymentWindow::paid, this, &RenewalPaymentPage::buySuccess);
        m_payment->open(api::service_buygoods, body);
        return;
    }
    // Balance and coupon cover it: the server places and settles the order.
    m_panel->postCoveredOrder(&m_sending, body, [this] { emit buySuccess(); });
}
