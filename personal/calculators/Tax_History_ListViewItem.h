#pragma once

#include "HistoryRowWidget.h"

class QLabel;

// A saved tax calculation: its inputs and its time.
class Tax_History_ListViewItem : public HistoryRowWidget
{
    Q_OBJECT

public:
    explicit Tax_History_ListViewItem(QWidget *parent = nullptr);

    void setItemData(const QString &housetype, const QString &price, const QString &size, const QString &year,
                     const QString &buy, const QString &sell, const QString &time, int id);

protected:
    void deleteRecord(int id) override;

private:
    QLabel *m_type, *m_price, *m_size, *m_year, *m_buy, *m_sell, *m_time;
};
