/*
 * Runs the page where base accounts are renewed by the year, bought outright, or changed in
 * number. The count lives in the text of its field and is read back through wantedCount, the
 * chosen period lives in buytype, and both are measured against the record that setAppData stores.
 * A new period or count first passes the outright minimum, then goes to calculatePayPrice of the
 * base page; the reply comes back through dealCalculateResult, which refreshes the comparison line
 * before the base page handles it. setAppData has to run before the comparison or the descriptions
 * mean anything.
 */
#include "BaseAcountContinueFeeWidget.h"
#include "ui_BaseAcountContinueFeeWidget.h"

#include "BalanceCouponPanel.h"

#include "core/NetRequestObjecet.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/controls/StepButtons.h"
#include "widgets/web/MyWeb.h"

#include <QJsonObject>
#include <QUrl>

BaseAcountContinueFeeWidget::BaseAcountContinueFeeWidget(QWidget *parent)
    : RenewalPaymentPage(parent)
    , ui(std::make_unique<Ui::BaseAcountContinueFeeWidget>())
{
    ui->setupUi(this);
    // The caption keeps the form's 65 pixels unless the page's font needs
    // more: cut, it would lose its "：".
    ui->label_9->ensurePolished();
    // The label is polished first so that the size hint is measured in the font it will really
    // show: a hint of 50 leaves the limit at 65, a hint of 80 raises it to 80.
    ui->label_9->setMaximumWidth(qMax(65, ui->label_9->sizeHint().width()));
    // The server sells at most this many accounts; more is refused at the
    // field, typed or stepped up to, never cut to another count.
    acceptWholeUpTo(ui->lineEdit_acountNum, kMaxAccounts);
    stepWithin(ui->lineEdit_acountNum, ui->pushButton_up, ui->pushButton_down);
    connect(ui->lineEdit_acountNum, &QLineEdit::textChanged, this, &BaseAcountContinueFeeWidget::countChanged);
    connect(ui->pushButton_years, &QPushButton::clicked, this, [this] { choosePayYearsType(0); });
    connect(ui->pushButton_once, &QPushButton::clicked, this, [this] {
        // Accounts bought outright stay so.
        if (!ui->pushButton_years->isHidden())
            choosePayYearsType(1);
    });
    connect(ui->pushButton_standard, &QPushButton::clicked, this, &BaseAcountContinueFeeWidget::openStandard);
    attachForm(ui->label_calculate, QStringLiteral("使用余额：¥ %1"), QStringLiteral("使用优惠券：¥ %1"));
    panel()->downloadCoupons();
    ui->label_des->clear();
    ui->label_way_des->clear();
    ui->pushButton_standard->hide();
    ui->pushButton_years->setStyleSheet(QLatin1String(periodPlain));
    ui->pushButton_once->setStyleSheet(QLatin1String(periodPlain));
}

// Defaulted here and not in the header, because unique_ptr can only delete the form class where
// its full definition is included.
BaseAcountContinueFeeWidget::~BaseAcountContinueFeeWidget() = default;

int BaseAcountContinueFeeWidget::wantedCount() const
{
    // An empty field, or text that is no int, counts as 0, so callers compare a plain number and
    // need no error case.
    bool ok = false;
    const int count = ui->lineEdit_acountNum->text().toInt(&ok);
    return ok ? count : 0;
}

QWidget *BaseAcountContinueFeeWidget::serviceChoice() const
{
    // No period chosen, else no more accounts than are held.
    if (!ui->widget_time->isHidden() && buytype < 0)
        return ui->pushButton_years->isHidden() ? ui->pushButton_once : ui->pushButton_years;
    return ui->lineEdit_acountNum;
}

void BaseAcountContinueFeeWidget::setAppData(const PurchasedAppList_Model::ListData &item, int mode)
{
    // Stored before the field is filled: setText can fire textChanged, and countChanged then reads
    // the minimum and the held count from this record.
    record = item;
    ui->lineEdit_acountNum->setText(QString::number(record.count));
    if (mode == 1) {
        ui->widget_config->hide();
        if (record.buyitemInfo.buytype == 1) {
            ui->pushButton_years->hide();
            choosePayYearsType(1);
        } else {
            ui->pushButton_years->show();
            choosePayYearsType(0);
        }
    } else if (mode == 2) {
        buytype = -1;
        ui->widget_time->hide();
    }
}

void BaseAcountContinueFeeWidget::choosePayYearsType(int type)
{
    // Choosing the period already selected clears it: with buytype 0, type 0 gives -1, while type
    // 1 gives 1.
    buytype = type == buytype ? -1 : type;
    ui->pushButton_years->setStyleSheet(QLatin1String(buytype == 0 ? periodSelected : periodPlain));
    ui->pushButton_once->setStyleSheet(QLatin1String(buytype == 1 ? periodSelected : periodPlain));
    ui->label_way_des->setTextFormat(Qt::PlainText);
    if (buytype == 0)
        ui->label_way_des->setText(record.accountInfo.nfdescribe);
    else if (buytype == 1)
        ui->label_way_des->setText(record.accountInfo.mddescribe);
    else
        ui->label_way_des->clear();
    ui->pushButton_standard->setVisible(buytype == 0 || buytype == 1);
    // Outright purchase has a least count. With a minimum of 10 and 4 in the field, the text
    // becomes 10, countChanged runs inside setText and asks for the price, and the return keeps
    // this call from asking a second time.
    if (buytype == 1 && wantedCount() < record.accountInfo.mdmixcount) {
        // The new text prices itself.
        ui->lineEdit_acountNum->setText(QString::number(record.accountInfo.mdmixcount));
        return;
    }
    calculatePayPrice();
}

void BaseAcountContinueFeeWidget::countChanged()
{
    // The setText here enters this method again with the minimum in the field, so the nested call
    // passes the test and does the comparison and pricing. An emptied field reads as 0 and is
    // therefore refilled at once when there is a minimum.
    if (buytype == 1 && wantedCount() < record.accountInfo.mdmixcount) {
        ui->lineEdit_acountNum->setText(QString::number(record.accountInfo.mdmixcount));
        return;
    }
    // The line follows the field at once: a count the server refuses to
    // price (0 accounts) must not stand beside an older count's difference.
    showComparison();
    calculatePayPrice();
}

void BaseAcountContinueFeeWidget::dealCalculateResult(QJsonValue value)
{
    if (value.isObject())
        showComparison();
    RenewalPaymentPage::dealCalculateResult(value);
}

void BaseAcountContinueFeeWidget::showComparison()
{
    const int held = record.count;
    // With 5 held, 8 wanted adds "+3" and 3 wanted adds "-2", whose sign comes from the number
    // itself; 5 wanted leaves the second part out.
    const int difference = wantedCount() - held;
    QString line = QStringLiteral("已有账户: <span style=\"color:red;\">%1</span>").arg(held);
    if (difference != 0)
        line += QStringLiteral(" 新增账户 <span style=\"color:red;\">%1</span>")
                    .arg(difference > 0 ? QStringLiteral("+%1").arg(difference) : QString::number(difference));
    ui->label_des->setTextFormat(Qt::RichText);
    ui->label_des->setText(line);
}

void BaseAcountContinueFeeWidget::openStandard()
{
    // With no period chosen the address is empty and nothing opens. QUrl gives the scheme in lower
    // case, so the comparison holds however the server wrote it.
    const QString address = buytype == 0 ? record.accountInfo.nfurl : buytype == 1 ? record.accountInfo.mdurl : QString();
    const QUrl url(address, QUrl::TolerantMode);
    // Only web addresses leave for the browser.
    if (!address.isEmpty() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")))
        MyWeb::openExternally(url);
}
