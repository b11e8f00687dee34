#pragma once

#include "CouponsList_Model.h"

#include <QJsonValue>
#include <QObject>
#include <QPointer>

#include <functional>

class FormBody;

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The block under the price of every purchase and renewal page: part of
// the price from the 房币 balance, one coupon, the amount due and the
// amount to pay, all in cents. The page sets the amount due from the
// server's price; the panel alone works out the amount to pay. It drives
// the page's own widgets, found by their form names: radioButton_money,
// lineEdit_useMoney, comboBox_ticket, pushButton_acountRecharge, and the
// summary and price labels it is given.
class BalanceCouponPanel : public QObject
{
    Q_OBJECT

public:
    struct Texts
    {
        QString switchCaption;   // "%1" the balance
        QString dueItem;
        QString balanceItem;
        QString couponItem;
    };

    // summary: the amount-due line; price: the amount to pay.
    BalanceCouponPanel(QWidget *page, QLabel *summary, QLabel *price, const Texts &texts);

    void setDue(qint64 cents);
    qint64 due() const { return dueCents; }
    qint64 toPay() const { return payCents; }
    // The balance part of an order when the switch is on; -1 when off.
    qint64 balanceUsed() const;
    // The chosen coupon's id; none without one.
    RecordId chosenCouponId() const;
    const QList<CouponsList_Model::ListData> &coupons() const { return couponList; }

    // The balance as the signed-in user's record holds it.
    static qint64 balanceCents();
    // Adds to an order what the panel holds of it: "fmoney" while the switch
    // is on, "couponids" with a chosen coupon.
    void addPaymentFields(FormBody &body) const;
    // Posts an order that balance and coupon cover: the server places and
    // settles it; bought runs only on its answer of a set flag (true, 1 or "1").
    void postCoveredOrder(bool *sending, const QByteArray &body, std::function<void()> bought) const;

public slots:
    void downloadCoupons();
    void dealCouponsData(QJsonValue value);
    void comboboxIndex(int index);
    void moneyUseClick();
    void moneyChange();
    void calculateDiscountPrice();
    void acountRecharge();
    void refreshBalance();
    // The balance as the local user record holds it now.
    void showBalance();

signals:
    // The amount to pay was worked out again.
    void recalculated();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    qint64 typedBalance() const;

    QWidget *page;
    QRadioButton *radioButton_money;
    QLineEdit *lineEdit_useMoney;
    QComboBox *comboBox_ticket;
    QLabel *summary;
    QLabel *label_price;
    Texts texts;
    QList<CouponsList_Model::ListData> couponList;
    qint64 dueCents = 0;
    qint64 payCents = 0;
    // The amount last cut back to, and the word that told it.
    QString cutText;
    QString cutWord;
    bool keyDown = false;
};
