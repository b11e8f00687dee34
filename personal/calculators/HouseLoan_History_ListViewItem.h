#pragma once

#include "HistoryRowWidget.h"

class QLabel;

// A saved calculation by loan amount: kind, amount in 万, term, rate, time.
class HouseLoan_History_ListViewItem : public HistoryRowWidget
{
    Q_OBJECT

public:
    explicit HouseLoan_History_ListViewItem(QWidget *parent = nullptr);

    void setItemData(const QString &loantype, const QString &symoney, const QString &gjjmoney, const QString &year,
                     const QString &syrate, const QString &gjjrate, const QString &time, int id);

protected:
    void deleteRecord(int id) override;

private:
    QLabel *m_type, *m_money, *m_years, *m_rate, *m_time;
};
