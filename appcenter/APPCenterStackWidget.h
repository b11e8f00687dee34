#pragma once

#include "APPPurchaseWidget.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class APPListWidget;
class PurchaseHistoryWidget;
class PurchasedAppListWidget;

namespace Ui {
class APPCenterStackWidget;
}

// The app centre: the app grid, the purchase page, the purchased services
// and the payment records under four tabs, each page made when first shown.
class APPCenterStackWidget : public QWidget
{
    Q_OBJECT

public:
    explicit APPCenterStackWidget(QWidget *parent = nullptr);
    ~APPCenterStackWidget() override;

    // page 1 to 4; rangeRequest 0 keeps the range, 1 personal, 2 company.
    void showPage(int page, int rangeRequest);
    int currentPage() const { return page; }
    int purchaseRange() const { return range; }

    APPListWidget *appPage() const { return appList; }
    APPPurchaseWidget *purchasePage() const { return purchase; }
    PurchasedAppListWidget *purchasedPage() const { return purchased; }
    PurchaseHistoryWidget *historyPage() const { return history; }
    QWidget *shownPage() const;

public slots:
    void refreshData();
    void changePurchaseRange();
    void setAppCenter();

signals:
    void updataLeftApp();

private:
    void purchaseDone(Eunm_PurchaseRange done);
    void showInStack(QWidget *content);

    std::unique_ptr<Ui::APPCenterStackWidget> ui;
    int page = 1;
    int range = CompanyPurchase;
    QPointer<APPListWidget> appList;
    QPointer<APPPurchaseWidget> purchase;
    QPointer<PurchasedAppListWidget> purchased;
    QPointer<PurchaseHistoryWidget> history;
};
