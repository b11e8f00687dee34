#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class APPPurchaseWidget;
}

// The purchase range: what is bought, and for whom.
enum Eunm_PurchaseRange { PersonalPurchase = 0, CompanyPurchase = 1 };

// The app centre's purchase tab: it holds the company purchase page, which
// serves both ranges.
class APPPurchaseWidget : public QWidget
{
    Q_OBJECT

public:
    // Makes the company purchase page, a child of parent: a page with the
    // slot refreshData() and the signal pushToDetailPageAndRefresh(),
    // emitted after a completed purchase. Set by the purchase pages.
    using CompanyPageFactory = std::function<QWidget *(QWidget *parent)>;
    static void setCompanyPageFactory(CompanyPageFactory factory);

    explicit APPPurchaseWidget(int range, QWidget *parent = nullptr);
    ~APPPurchaseWidget() override;

    void setPurchaseRange(int range);
    QWidget *companyPage() const { return company; }

public slots:
    void refreshData();

signals:
    void pushToDetailPageAndRefresh(Eunm_PurchaseRange range);

private slots:
    void companyPurchased();

private:
    std::unique_ptr<Ui::APPPurchaseWidget> ui;
    QPointer<QWidget> company;
    int range = CompanyPurchase;
};
