#pragma once

#include "CalculatorTabPage.h"

class Tax_HistoryWidget;
class Tax_mainWidget;

// The tax calculator app page: the calculator and its history.
class Calculation_TaxWidget : public CalculatorTabPage
{
    Q_OBJECT

public:
    explicit Calculation_TaxWidget(QWidget *parent = nullptr);

    Tax_mainWidget *calculator() const { return m_main; }
    Tax_HistoryWidget *history() const { return m_history; }

public slots:
    void deal_refreshPage();

private:
    Tax_mainWidget *m_main = nullptr;
    Tax_HistoryWidget *m_history = nullptr;
};
