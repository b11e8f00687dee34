#pragma once

#include "CalculatorTabPage.h"

class HouseLoan_HistoryWidget;
class HouseLoan_mainWidget;

// The mortgage calculator app page: the calculator and its history.
class Calculation_HouseLoanWidget : public CalculatorTabPage
{
    Q_OBJECT

public:
    explicit Calculation_HouseLoanWidget(QWidget *parent = nullptr);

    HouseLoan_mainWidget *calculator() const { return m_main; }
    HouseLoan_HistoryWidget *history() const { return m_history; }

private:
    HouseLoan_mainWidget *m_main = nullptr;
    HouseLoan_HistoryWidget *m_history = nullptr;
};
