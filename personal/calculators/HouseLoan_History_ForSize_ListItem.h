#pragma once

#include "HistoryRowWidget.h"

class QLabel;

// A saved calculation by area: kind, unit price, area, home kind, down
// payment, term, rate, time.
class HouseLoan_History_ForSize_ListItem : public HistoryRowWidget
{
    Q_OBJECT

public:
    explicit HouseLoan_History_ForSize_ListItem(QWidget *parent = nullptr);

    void setItemData(const QString &loantype, const QString &eachprice, const QString &size, const QString &buy,
                     const QString &fisrtpay, const QString &year, const QString &syrate, const QString &gjjrate,
                     const QString &time, int id);

protected:
    void deleteRecord(int id) override;

private:
    QLabel *m_type, *m_price, *m_size, *m_buy, *m_share, *m_years, *m_rate, *m_time;
};
