#include "BalanceCouponPanel.h"
#include "core/JsonFields.h"

#include "apphost/PurchaseOpeners.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/Money.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "widgets/controls/NumberInput.h"

#include <cmath>

BalanceCouponPanel::BalanceCouponPanel(QWidget *owner, QLabel *summaryLabel, QLabel *priceLabel, const Texts &panelTexts)
    : QObject(owner)
    , page(owner)
    , radioButton_money(owner->findChild<QRadioButton *>(QStringLiteral("radioButton_money")))
    , lineEdit_useMoney(owner->findChild<QLineEdit *>(QStringLiteral("lineEdit_useMoney")))
    , comboBox_ticket(owner->findChild<QComboBox *>(QStringLiteral("comboBox_ticket")))
    , summary(summaryLabel)
    , label_price(priceLabel)
    , texts(panelTexts)
{
    // Yuan with at most two decimals, never below zero; a minus sign or a
    // third decimal is refused with a word, never read as another amount.
    acceptMoney(lineEdit_useMoney);
    // Installed after the number rule's own filter, so it sees the keys first.
    lineEdit_useMoney->installEventFilter(this);
    showBalance();
    connect(radioButton_money, &QRadioButton::clicked, this, &BalanceCouponPanel::moneyUseClick);
    connect(lineEdit_useMoney, &QLineEdit::textChanged, this, &BalanceCouponPanel::moneyChange);
    if (auto *topUp = owner->findChild<QPushButton *>(QStringLiteral("pushButton_acountRecharge")))
        connect(topUp, &QPushButton::clicked, this, &BalanceCouponPanel::acountRecharge);
    connect(comboBox_ticket, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BalanceCouponPanel::comboboxIndex);
}

qint64 BalanceCouponPanel::balanceCents()
{
    UserMessage_DataSqlTable table;
    const double yuan = table.getUserMessage().money;
    return std::isfinite(yuan) && yuan > 0 ? qint64(std::llround(yuan * 100.0)) : 0;
}

void BalanceCouponPanel::showBalance()
{
    const qint64 balance = balanceCents();
    radioButton_money->setText(texts.switchCaption.arg(money::centsText(balance)));
    // A balance spent elsewhere (a renewal, another window) leaves no more
    // to use than there is.
    if (typedBalance() > balance)
        lineEdit_useMoney->setText(money::centsText(balance));
}

qint64 BalanceCouponPanel::typedBalance() const
{
    qint64 cents = 0;
    return money::parseCents(lineEdit_useMoney->text(), &cents) && cents > 0 ? cents : 0;
}

qint64 BalanceCouponPanel::balanceUsed() const
{
    return radioButton_money->isChecked() ? typedBalance() : -1;
}

RecordId BalanceCouponPanel::chosenCouponId() const
{
    const int index = comboBox_ticket->currentIndex();
    return index >= 1 && index - 1 < couponList.size() ? couponList.at(index - 1).id : RecordId();
}

void BalanceCouponPanel::addPaymentFields(FormBody &body) const
{
    const qint64 balance = balanceUsed();
    if (balance >= 0)
        body.add(QStringLiteral("fmoney"), money::centsText(balance));
    const RecordId coupon = chosenCouponId();
    if (coupon.isValid())
        body.add(QStringLiteral("couponids"), coupon);
}

void BalanceCouponPanel::postCoveredOrder(bool *sending, const QByteArray &body, std::function<void()> bought) const
{
    if (auto *request = FormSender(page, sending).post(api::service_buygoods, body)) {
        connect(request, &NetRequestObjecet::loadSuccess, page, [bought](QJsonValue value) {
            if (jsonfields::flag(value))
                bought();
            else
                showWarning(QStringLiteral("暂未确认到本次订单，请稍后在购买详情中查看。"));
        });
    }
}

void BalanceCouponPanel::setDue(qint64 cents)
{
    dueCents = qMax<qint64>(0, cents);
}

void BalanceCouponPanel::downloadCoupons()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &BalanceCouponPanel::dealCouponsData);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_couponposts, FormBody());
}

void BalanceCouponPanel::dealCouponsData(QJsonValue value)
{
    // A reply of the wrong shape keeps the coupons offered; the page's own
    // notice belongs to its main list, so this one is a warning.
    // Every coupon is offered; only a list long enough to swamp the client
    // is refused.
    if (!replyshape::isRowList(value, 10000, {QStringLiteral("id")})) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    auto *model = new CouponsList_Model(value, this);
    model->deleteLater();
    // A coupon without an id would be sent as none, one without a value to
    // the cent would take off a wrong amount.
    if (!model->whole) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    couponList = model->dataList;
    QStringList items{couponList.isEmpty() ? QStringLiteral("暂无优惠券") : QStringLiteral("不使用优惠券")};
    for (const CouponsList_Model::ListData &coupon : qAsConst(couponList))
        items << coupon.name;
    comboBox_ticket->clear();
    comboBox_ticket->addItems(items);
    if (auto *custom = qobject_cast<CustomComboBox *>(comboBox_ticket))
        custom->setComboItemHeight(30);
}

void BalanceCouponPanel::comboboxIndex(int index)
{
    if (index >= 1 && index - 1 < couponList.size()) {
        const CouponsList_Model::ListData &coupon = couponList.at(index - 1);
        if (coupon.manpriceCents > 0 && coupon.manpriceCents > dueCents) {
            comboBox_ticket->setCurrentIndex(0);
            showWarning(QStringLiteral("您无法使用此优惠券,因为您不满足使用该优惠券的条件！"));
            return;
        }
    }
    calculateDiscountPrice();
}

void BalanceCouponPanel::moneyChange()
{
    const qint64 typed = typedBalance();
    const qint64 balance = balanceCents();
    // An amount past what may be used is cut back, and the cut is told: the
    // number typed is not what will be paid.
    const auto cutTo = [this](qint64 cents, const QString &why) {
        const QString text = money::centsText(cents);
        lineEdit_useMoney->setText(text);
        cutWord = why.arg(text);
        // Only a cut the typing made is the typing's to hear of again.
        if (keyDown)
            cutText = text;
        sayRefused(lineEdit_useMoney, cutWord);
    };
    cutText.clear();
    if (typed > balance)
        cutTo(balance, QStringLiteral("使用余额不能超过账户余额，已改为 %1"));
    else if (typed > dueCents)
        cutTo(dueCents, QStringLiteral("使用余额不能超过应付金额，已改为 %1"));
    else if (radioButton_money->isChecked())
        calculateDiscountPrice();
}

bool BalanceCouponPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A digit typed on into an amount just cut back would make it more
    // again: the cut is what is told, not the number format that refuses
    // a third decimal.
    if (watched == lineEdit_useMoney && event->type() == QEvent::KeyPress) {
        const QString key = static_cast<QKeyEvent *>(event)->text();
        if (!cutText.isEmpty() && lineEdit_useMoney->text() == cutText && !lineEdit_useMoney->hasSelectedText()
            && key.size() == 1 && key.at(0).isDigit()) {
            sayRefused(lineEdit_useMoney, cutWord);
            return true;
        }
        // Any other key ends the run that made the cut.
        cutText.clear();
        keyDown = true;
    } else if (watched == lineEdit_useMoney && event->type() == QEvent::KeyRelease) {
        keyDown = false;
    }
    return QObject::eventFilter(watched, event);
}

void BalanceCouponPanel::moneyUseClick()
{
    if (radioButton_money->isChecked() && typedBalance() <= 0) {
        const qint64 balance = balanceCents();
        const QString fill = money::centsText(payCents >= balance ? balance : payCents);
        if (lineEdit_useMoney->text() != fill) {
            lineEdit_useMoney->setText(fill);
            return;
        }
    }
    calculateDiscountPrice();
}

void BalanceCouponPanel::calculateDiscountPrice()
{
    QStringList items{texts.dueItem.arg(money::centsText(dueCents))};
    const qint64 used = radioButton_money->isChecked() ? typedBalance() : 0;
    if (used > 0)
        items << texts.balanceItem.arg(money::centsText(used));
    qint64 couponValue = 0;
    const int index = comboBox_ticket->currentIndex();
    if (index >= 1 && index - 1 < couponList.size()) {
        const CouponsList_Model::ListData &coupon = couponList.at(index - 1);
        if (coupon.manpriceCents == 0 || coupon.manpriceCents <= dueCents)
            couponValue = coupon.priceCents;
        if (couponValue > 0)
            items << texts.couponItem.arg(money::centsText(couponValue));
    }
    summary->setText(items.join(QStringLiteral(" - ")));
    payCents = qMax<qint64>(0, dueCents - used - couponValue);
    label_price->setText(QStringLiteral("¥ %1").arg(money::centsText(payCents)));
    emit recalculated();
}

void BalanceCouponPanel::acountRecharge()
{
    QPointer<BalanceCouponPanel> self(this);
    // Through the opener the app centre installs, so that the panel knows
    // none of the pages that hold it.
    openTopUp(page, [self] {
        showTip(QStringLiteral("充值成功！"));
        if (self)
            self->refreshBalance();
    });
}

void BalanceCouponPanel::refreshBalance()
{
    auto *table = new UserMessage_DataSqlTable;
    QPointer<BalanceCouponPanel> self(this);
    connect(table, &BaseSqlObject::loadDataFinish, table, [self](int type) {
        if (type == 5 && self)
            self->showBalance();
    });
    connect(table, &BaseSqlObject::allLoadFinish, table, &QObject::deleteLater);
    table->updataSqlData(5);
}
