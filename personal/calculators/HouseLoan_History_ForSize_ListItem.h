#pragma once

#include "HistoryRowWidget.h"

#include <memory>

namespace Ui {
class HouseLoan_History_ForSize_ListItem;
}

// A saved calculation by area: kind, unit price, area, home kind, down
// payment, term, rate, time.
class HouseLoan_History_ForSize_ListItem : public HistoryRowWidget
{
    Q_OBJECT

public:
    explicit HouseLoan_History_ForSize_ListItem(QWidget *parent = nullptr);
    ~HouseLoan_History_ForSize_ListItem() override;

    void setItemData(const QString &loantype, const QString &eachprice, const QString &size, const QString &buy,
                     const QString &fisrtpay, const QString &year, const QString &syrate, const QString &gjjrate,
                     const QString &time, int key);

protected:
    bool deleteRecord(int key) override;

private:
    std::unique_ptr<Ui::HouseLoan_History_ForSize_ListItem> ui;
};
