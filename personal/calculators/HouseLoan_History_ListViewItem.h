/*
 * Declares the history row for a loan given by amount, which supplies its own form and its own way
 * to delete a record.
 */
#pragma once

#include "HistoryRowWidget.h"

#include <memory>

namespace Ui {
class HouseLoan_History_ListViewItem;
}

// A saved calculation by loan amount: kind, amount in 万, term, rate, time.
class HouseLoan_History_ListViewItem : public HistoryRowWidget
{
    Q_OBJECT

public:
    explicit HouseLoan_History_ListViewItem(QWidget *parent = nullptr);
    ~HouseLoan_History_ListViewItem() override;

    void setItemData(const QString &loantype, const QString &symoney, const QString &gjjmoney, const QString &year,
                     const QString &syrate, const QString &gjjrate, const QString &time, int key);

protected:
    bool deleteRecord(int key) override;

private:
    // The form type is only declared here, so the destructor is defined in the .cpp, where that
    // type is complete.
    std::unique_ptr<Ui::HouseLoan_History_ListViewItem> ui;
};
