/*
 * Declares the row for one saved tax calculation: setItemData fills its labels and deleteRecord
 * removes the record behind it.
 */
#pragma once

#include "HistoryRowWidget.h"

#include <memory>

namespace Ui {
class Tax_History_ListViewItem;
}

// A saved tax calculation: its inputs and its time.
class Tax_History_ListViewItem : public HistoryRowWidget
{
    Q_OBJECT

public:
    explicit Tax_History_ListViewItem(QWidget *parent = nullptr);
    ~Tax_History_ListViewItem() override;

    // The key names the saved record and is kept through setRowKey.
    void setItemData(const QString &housetype, const QString &price, const QString &size, const QString &year,
                     const QString &buy, const QString &sell, const QString &time, int key);

protected:
    bool deleteRecord(int key) override;

private:
    std::unique_ptr<Ui::Tax_History_ListViewItem> ui;
};
