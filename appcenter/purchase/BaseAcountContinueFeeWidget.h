#pragma once

#include "RenewalPaymentPage.h"

#include <memory>

namespace Ui {
class BaseAcountContinueFeeWidget;
}

// The renewal of the company's base accounts by the year or bought
// outright, or the change of their number.
class BaseAcountContinueFeeWidget : public RenewalPaymentPage
{
    Q_OBJECT

public:
    explicit BaseAcountContinueFeeWidget(QWidget *parent = nullptr);
    ~BaseAcountContinueFeeWidget() override;

    // mode 1 renewal, 2 change of the number of accounts.
    void setAppData(const PurchasedAppList_Model::ListData &record, int mode);
    // -1 none, 0 by the year, 1 bought outright; a second choice clears it.
    void choosePayYearsType(int type);
    int purchaseType() const { return buytype; }
    int wantedCount() const;
    // The most base accounts a company can hold.
    static constexpr int kMaxAccounts = 10000;

public slots:
    void dealCalculateResult(QJsonValue value) override;

protected:
    QString packField() const override { return QString::number(wantedCount()); }
    int buyType() const override { return buytype; }
    QString subjectSuffix() const override { return QStringLiteral("续费更配"); }
    int orderType() const override { return 0; }
    bool acceptsNothingDue() const override { return wantedCount() < record.count; }
    QWidget *serviceChoice() const override;

private:
    void countChanged();
    // "已有账户" and the difference the field's count makes.
    void showComparison();
    void openStandard();

    std::unique_ptr<Ui::BaseAcountContinueFeeWidget> ui;
    int buytype = -1;
};
