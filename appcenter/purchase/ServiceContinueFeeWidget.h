#pragma once

#include "RenewalPaymentPage.h"

#include <memory>

namespace Ui {
class ServiceContinueFeeWidget;
}

// The renewal of one bought value-added service by 365 days.
class ServiceContinueFeeWidget : public RenewalPaymentPage
{
    Q_OBJECT

public:
    explicit ServiceContinueFeeWidget(QWidget *parent = nullptr);
    ~ServiceContinueFeeWidget() override;

    // company: opened from the company's purchased services.
    void setAppData(bool company, const PurchasedAppList_Model::ListData &record);

protected:
    QString packField() const override { return QStringLiteral("0"); }
    int buyType() const override { return 0; }
    QString subjectSuffix() const override { return QStringLiteral("续费"); }
    int orderType() const override { return company ? 0 : 1; }
    // A year of the service is all it offers: nothing to choose.
    QWidget *serviceChoice() const override { return nullptr; }

private:
    std::unique_ptr<Ui::ServiceContinueFeeWidget> ui;
};
