#pragma once

#include "widgets/web/PaymentWindow.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

class QTabWidget;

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

    PaymentWindow *lastPayment() const { return payment; }

signals:
    void closeWidget();
    void buySuccess();

public slots:
    void submitClick();

private:
    PayData data;
    QTabWidget *tabWidget = nullptr;
    QPointer<PaymentWindow> payment;
};
