#pragma once

#include "widgets/web/PaymentWindow.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class AppPurchaseSurePayWidget;
}

// Confirms a company purchase: the account, the amount to pay, Alipay or
// WeChat Pay; "提交" opens the server's payment page for the order.
class AppPurchaseSurePayWidget : public QWidget
{
    Q_OBJECT

public:
    struct PayData
    {
        qint64 priceCents = 0;
        QByteArray body;   // the order, built with FormBody, without the pay type
    };

    AppPurchaseSurePayWidget(const PayData &data, QWidget *parent = nullptr);
    ~AppPurchaseSurePayWidget() override;

    PaymentWindow *lastPayment() const { return payment; }

signals:
    void closeWidget();
    void buySuccess();

public slots:
    void submitClick();

private:
    std::unique_ptr<Ui::AppPurchaseSurePayWidget> ui;
    PayData data;
    QPointer<PaymentWindow> payment;
};
