/*
 * Declares the tax page as a two-tab CalculatorTabPage with a slot that refreshes the history.
 */
#pragma once

#include "CalculatorTabPage.h"

#include <memory>

namespace Ui {
class Calculation_TaxWidget;
}

class Tax_HistoryWidget;
class Tax_mainWidget;

// The tax calculator app page: the calculator and its history.
class Calculation_TaxWidget : public CalculatorTabPage
{
    Q_OBJECT

public:
    explicit Calculation_TaxWidget(QWidget *parent = nullptr);
    ~Calculation_TaxWidget() override;

    Tax_mainWidget *calculator() const { return m_main; }
    Tax_HistoryWidget *history() const { return m_history; }

public slots:
    void deal_refreshPage();

private:
    // The form type is incomplete here, so the destructor is defined in the source file, where it
    // can be deleted.
    std::unique_ptr<Ui::Calculation_TaxWidget> ui;
    Tax_mainWidget *m_main = nullptr;
    Tax_HistoryWidget *m_history = nullptr;
};
