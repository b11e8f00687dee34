#pragma once

#include "AcountRechargeKind_Model.h"

#include "widgets/web/PaymentWindow.h"

#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class AcountRechargeItemView;
class PaymentWindow;

namespace Ui {
class AcountRechargeWidget;
}

// The top-up of the 房币 balance: the server's packages as tiles, the price
// of the chosen one, Alipay or WeChat Pay, paid on the server's payment page.
class AcountRechargeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AcountRechargeWidget(QWidget *parent = nullptr);
    ~AcountRechargeWidget() override;

    const QList<AcountRechargeKind_Model::KindData> &kinds() const { return kindList; }
    int chosenIndex() const { return currentIndex; }
    QList<AcountRechargeItemView *> tiles() const { return tileList; }
    // The payment of the last window opened.
    PaymentWindow *lastPayment() const { return payment; }

signals:
    void paySuccess();

public slots:
    void alipayButtonClick();
    void wechatButtonClick();
    void download_kindList();
    void deal_kindList(QJsonValue value);
    void showKindList();
    void chooseIndex(int index);
    void submitPay();

private:
    std::unique_ptr<Ui::AcountRechargeWidget> ui;
    QList<AcountRechargeKind_Model::KindData> kindList;
    QList<AcountRechargeItemView *> tileList;
    AcountRechargeItemView *currentItem = nullptr;
    QPointer<PaymentWindow> payment;
    int currentIndex = -1;
};
