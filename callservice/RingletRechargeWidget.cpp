/*
 * Lets the user enter or pick an amount and a payment method, then opens the payment page for
 * them. The preset buttons only fill the money field, so typed and preset amounts both pass
 * through amountText() on submit. A valid amount goes into rechargeAddress(), and the resulting
 * address is handed to pageOpener, which is shared by all instances and can be replaced.
 */
#include "RingletRechargeWidget.h"
#include "core/NumberText.h"
#include "ui_RingletRechargeWidget.h"

#include "core/ApiPaths.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/web/MyWebWidget.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

void openPaymentWindow(const QString &url)
{
    // Created without a parent, so the window does not close along with the recharge widget.
    auto *window = new MyWebWidget;
    window->setTitle(QStringLiteral("Ringlet充值"));
    window->loadUrl(url);
    window->show();
}

RingletRechargeWidget::PageOpener pageOpener = &openPaymentWindow;

} // namespace

RingletRechargeWidget::RingletRechargeWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RingletRechargeWidget)
{
    ui->setupUi(this);
    // Yuan to the cent: what cannot be an amount is refused as it is typed.
    acceptMoney(ui->lineEdit_money);
    const QList<QPair<QPushButton *, const char *>> amounts{
        {ui->pushButton_1, "100"},  {ui->pushButton_2, "200"},  {ui->pushButton_3, "300"},
        {ui->pushButton_4, "500"},  {ui->pushButton_5, "1000"}, {ui->pushButton_6, "2000"},
        {ui->pushButton_7, "3000"}, {ui->pushButton_8, "5000"}};
    for (const auto &amount : amounts) {
        const QString text = QLatin1String(amount.second);
        connect(amount.first, &QPushButton::clicked, this, [this, text] { ui->lineEdit_money->setText(text); });
    }
    connect(ui->pushButton_alipay, &QPushButton::clicked, this, &RingletRechargeWidget::alipayButtonClick);
    connect(ui->pushButton_wechat, &QPushButton::clicked, this, &RingletRechargeWidget::wechatButtonClick);
    connect(ui->submitButton, &QPushButton::clicked, this, &RingletRechargeWidget::submitClick);
}

RingletRechargeWidget::~RingletRechargeWidget() = default;

// A null opener restores the default window, so submitClick() can call pageOpener without testing
// it.
void RingletRechargeWidget::setPageOpener(PageOpener opener)
{
    pageOpener = opener ? opener : &openPaymentWindow;
}

// Returns the trimmed amount, or an empty string with the reason in why, which may be null. The
// text itself is returned, not the parsed number, so no rounding creeps in. Zero, signs and forms
// such as .5 are refused.
QString RingletRechargeWidget::amountText(const QString &typed, QString *why)
{
    const QString text = typed.trimmed();
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    double amount = 0;
    if (!decimal.match(text).hasMatch() || !numbertext::read(text, &amount) || amount <= 0) {
        if (why)
            *why = QStringLiteral("请填写充值的金额");
        return QString();
    }
    const int point = text.indexOf(QLatin1Char('.'));
    // Counts the digits after the point: 12.345 has 6 characters with the point at 2, so 6 - 2 - 1
    // = 3 and it is refused.
    if (point >= 0 && text.size() - point - 1 > 2) {
        if (why)
            *why = QStringLiteral("充值金额最多精确到分（两位小数）");
        return QString();
    }
    return text;
}

// Kind 1 with amount 200 gives the query type=1&total_fee=200.
QString RingletRechargeWidget::rechargeAddress(int kind, const QString &amount)
{
    QUrl url(api::service_telephoneapprecharge);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("type"), QString::number(kind));
    query.addQueryItem(QStringLiteral("total_fee"), amount);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

void RingletRechargeWidget::alipayButtonClick()
{
    ui->radioButton_alipay->setChecked(true);
}

void RingletRechargeWidget::wechatButtonClick()
{
    ui->radioButton_wechat->setChecked(true);
}

void RingletRechargeWidget::submitClick()
{
    QString why;
    const QString amount = amountText(ui->lineEdit_money->text(), &why);
    if (amount.isEmpty()) {
        warnAt(ui->lineEdit_money, why);
        return;
    }
    // WeChat is sent as 1 and Alipay as 0; with neither selected, 0 is used.
    const int kind = ui->radioButton_alipay->isChecked() ? 0 : ui->radioButton_wechat->isChecked() ? 1 : 0;
    pageOpener(rechargeAddress(kind, amount));
}
