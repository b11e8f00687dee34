#pragma once

#include "RenewalPaymentPage.h"

#include <memory>

class QPushButton;

namespace Ui {
class AppContinueFeeWidget;
}

// The renewal of a bought app for a period, or the change of its
// configuration to another of its packages.
class AppContinueFeeWidget : public RenewalPaymentPage
{
    Q_OBJECT

public:
    explicit AppContinueFeeWidget(QWidget *parent = nullptr);
    ~AppContinueFeeWidget() override;

    // company: opened from the company's purchased services; mode 1 renewal,
    // 2 change of configuration.
    void setAppData(bool company, const PurchasedAppList_Model::ListData &record, int mode);
    // The configuration the app has now, as an index of its packages.
    int currentConfigIndex() const;
    int periodCode() const { return period; }

public slots:
    void choosePayYearsType(int code);
    void comboboxConfigIndex(int index);

protected:
    QString packField() const override { return packid.toString(); }
    int buyType() const override { return period; }
    QString subjectSuffix() const override { return QStringLiteral("续费更配"); }
    int orderType() const override { return company ? 0 : 1; }
    bool acceptsNothingDue() const override;
    QWidget *serviceChoice() const override;

private:
    void showPeriod();

    std::unique_ptr<Ui::AppContinueFeeWidget> ui;
    int currentIndex = 0;
    int period = -1;
    RecordId packid;
};
