#pragma once

#include "appcenter/PurchasedAppList_Model.h"
#include "widgets/web/PaymentWindow.h"

#include <QJsonValue>
#include <QPointer>
#include <QWidget>

class BalanceCouponPanel;
class PriceRequest;
class QLabel;

// What the renewal pages share: the server prices the current choice
// (softpack/xcomputing), the balance and coupon panel works out what is
// left to pay, and "支付" places one renewal order, paid on the server's
// payment page or, when balance and coupon cover it, sent at once. The
// page reports buySuccess() only when the server says the order is paid.
class RenewalPaymentPage : public QWidget
{
    Q_OBJECT

public:
    explicit RenewalPaymentPage(QWidget *parent = nullptr);

    BalanceCouponPanel *panel() const { return m_panel; }
    // The payment of the last window opened.
    PaymentWindow *lastPayment() const { return m_payment; }
    // The order as it would be sent now.
    QByteArray orderBody() const;

signals:
    void buySuccess();

public slots:
    void calculatePayPrice();
    // A page that shows more of the price reply extends this.
    virtual void dealCalculateResult(QJsonValue value);
    void submitPay();

protected:
    void priceFailed();
    // Called by the page once its form is built: wires the shared widgets.
    void attachForm(QLabel *summary, const QString &balanceItem, const QString &couponItem);

    // The member's values. The field "packid" holds the configuration's id
    // on the app page, the number of accounts wanted on the base-account
    // page and 0 on the service page: its text as sent.
    virtual QString packField() const = 0;
    virtual int buyType() const = 0;
    virtual QString subjectSuffix() const = 0;
    // 0 the company's purchase, 1 the user's own.
    virtual int orderType() const = 0;
    // Whether an order with nothing due is still a change worth sending.
    virtual bool acceptsNothingDue() const { return false; }
    // Where "请选择要购买的服务" is mended: the choice that makes something
    // due (a period, the configuration, the count); null where the page
    // offers none.
    virtual QWidget *serviceChoice() const = 0;

    // The two looks of a period button.
    static constexpr const char *periodSelected =
        "background-color: rgb(255, 255, 255);border:0px;color: rgb(52, 133, 234);"
        "border-image: url(:/res/icon_select_time.png);font-weight:bold;";
    static constexpr const char *periodPlain =
        "background-color: rgb(255, 255, 255);border:1px solid rgb(221,221,221);color:rgb(121, 121, 121);";

    PurchasedAppList_Model::ListData record;
    bool company = true;

private:
    BalanceCouponPanel *m_panel = nullptr;
    QLabel *m_price = nullptr;
    QPointer<PaymentWindow> m_payment;
    bool m_sending = false;
    PriceRequest *m_priceRequest = nullptr;
};
