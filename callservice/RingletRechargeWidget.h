#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class RingletRechargeWidget;
}

// The top-up of the call service: one of eight amounts or a typed one, paid
// by Alipay or WeChat Pay on the server's payment page, which opens in a web
// window of its own. Nothing is paid or checked here.
class RingletRechargeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RingletRechargeWidget(QWidget *parent = nullptr);
    ~RingletRechargeWidget() override;

    // The amount as it goes into the address: the typed text without the
    // blanks around it when it is a plain decimal above 0 with at most two
    // decimals; empty otherwise, with the reason in why.
    static QString amountText(const QString &typed, QString *why = nullptr);
    // The payment page's address under the server root: kind 0 Alipay, 1 WeChat Pay.
    static QString rechargeAddress(int kind, const QString &amount);

    // Opens the payment window; tests replace it.
    using PageOpener = void (*)(const QString &url);
    static void setPageOpener(PageOpener opener);

public slots:
    void alipayButtonClick();
    void wechatButtonClick();
    void submitClick();

private:
    std::unique_ptr<Ui::RingletRechargeWidget> ui;
};
