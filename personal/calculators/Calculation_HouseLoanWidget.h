/*
 * Declares the mortgage page as a two-tab CalculatorTabPage that owns its form and exposes its two
 * child widgets through getters.
 */
#pragma once

#include "CalculatorTabPage.h"

#include <memory>

namespace Ui {
class Calculation_HouseLoanWidget;
}

class HouseLoan_HistoryWidget;
class HouseLoan_mainWidget;

// The mortgage calculator app page: the calculator and its history.
class Calculation_HouseLoanWidget : public CalculatorTabPage
{
    Q_OBJECT

public:
    explicit Calculation_HouseLoanWidget(QWidget *parent = nullptr);
    ~Calculation_HouseLoanWidget() override;

    HouseLoan_mainWidget *calculator() const { return m_main; }
    HouseLoan_HistoryWidget *history() const { return m_history; }

private:
    // Deleting the form needs its complete type, so the destructor is only declared in this
    // header.
    std::unique_ptr<Ui::Calculation_HouseLoanWidget> ui;
    HouseLoan_mainWidget *m_main = nullptr;
    HouseLoan_HistoryWidget *m_history = nullptr;
};
