#include "AppPurchaseSurePayWidget.h"

#include "core/ApiPaths.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/Money.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

AppPurchaseSurePayWidget::AppPurchaseSurePayWidget(const PayData &payData, QWidget *parent)
    : QWidget(parent)
    , data(payData)
{
    setObjectName(QStringLiteral("AppPurchaseSurePayWidget"));
    resize(600, 425);
    setStyleSheet(QStringLiteral(
        "#AppPurchaseSurePayWidget, QWidget{background-color: rgb(249, 251, 253);font:14px \"微软雅黑\";}\n"
        "#label_price{color: rgb(241, 80, 68);font:16px \"微软雅黑\";}\n"
        "#submitButton{background-color: rgb(12, 145, 235);color: white;font:16px \"微软雅黑\";border-radius:20px;}\n"
        "QTabBar::tab{min-width:115px;min-height:40px;background: rgb(249, 251, 253);color: rgb(120, 120, 120);"
        "border-top:2px solid rgb(200, 200, 200);}\n"
        "QTabBar::tab:selected{background: white;color: rgb(12, 147, 240);border-top:2px solid rgb(12, 147, 240);}\n"
        "#pushButton_alipay{border:1px solid rgb(212,212,212);image: url(:/res/icon_alipay.png);}\n"
        "#pushButton_wechat{border:1px solid rgb(212,212,212);image: url(:/res/icon_weChatPay.png);}"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(35, 15, 35, 25);
    column->setSpacing(12);
    auto *account = new QLabel(QStringLiteral("当前账户：%1").arg(userKey), this);
    account->setObjectName(QStringLiteral("label_title"));
    account->setTextFormat(Qt::PlainText);
    account->setMinimumHeight(35);
    column->addWidget(account);
    auto *priceRow = new QHBoxLayout;
    priceRow->addWidget(new QLabel(QStringLiteral("支付金额："), this));
    auto *price = new QLabel(QStringLiteral("¥ %1").arg(money::centsText(data.priceCents)), this);
    price->setObjectName(QStringLiteral("label_price"));
    priceRow->addWidget(price);
    priceRow->addStretch(1);
    column->addLayout(priceRow);
    auto *wayCaption = new QLabel(QStringLiteral("支付方式："), this);
    wayCaption->setMinimumHeight(25);
    column->addWidget(wayCaption);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tabWidget->setCursor(Qt::PointingHandCursor);
    const struct
    {
        const char *tab;
        const char *radio;
        const char *logo;
        const char *text;
    } ways[] = {{"tab_alipay", "radioButton_alipay", "pushButton_alipay", "支付宝"},
                {"tab_wechat", "radioButton_wechat", "pushButton_wechat", "微信支付"}};
    for (const auto &way : ways) {
        auto *tab = new QWidget(tabWidget);
        tab->setObjectName(QLatin1String(way.tab));
        auto *row = new QHBoxLayout(tab);
        auto *radio = new QRadioButton(tab);
        radio->setObjectName(QLatin1String(way.radio));
        radio->setChecked(true);
        // The tab, not the button, says how to pay; the button stays ticked.
        connect(radio, &QRadioButton::clicked, radio, [radio] { radio->setChecked(true); });
        auto *logo = new QPushButton(tab);
        logo->setObjectName(QLatin1String(way.logo));
        logo->setFixedSize(115, 34);
        row->addWidget(radio);
        row->addWidget(logo);
        row->addStretch(1);
        tabWidget->addTab(tab, QString::fromUtf8(way.text));
    }
    column->addWidget(tabWidget);
    column->addStretch(1);
    auto *submit = new QPushButton(QStringLiteral("提交"), this);
    submit->setObjectName(QStringLiteral("submitButton"));
    submit->setFixedSize(210, 40);
    submit->setCursor(Qt::PointingHandCursor);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(submit);
    bottom->addStretch(1);
    column->addLayout(bottom);
    connect(submit, &QPushButton::clicked, this, &AppPurchaseSurePayWidget::submitClick);
}

void AppPurchaseSurePayWidget::submitClick()
{
    const int payType = tabWidget->currentIndex() == 1 ? 1 : 0;
    QByteArray query = data.body;
    query += '&';
    query += FormBody().add(QStringLiteral("paytype"), payType).toUtf8();
    payment = new PaymentWindow(this);
    connect(payment, &PaymentWindow::paid, this, [this] {
        emit closeWidget();
        emit buySuccess();
    });
    payment->open(api::service_buygoods, query);
}
