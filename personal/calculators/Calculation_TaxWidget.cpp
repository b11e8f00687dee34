/*
 * Builds the tax page from its form and joins calculator and history: refreshHistory from the
 * calculator reloads the list, and a record chosen in the list is loaded into the calculator,
 * which then comes to the front.
 */
#include "Calculation_TaxWidget.h"
#include "ui_Calculation_TaxWidget.h"

#include "Tax_HistoryWidget.h"
#include "Tax_mainWidget.h"

Calculation_TaxWidget::Calculation_TaxWidget(QWidget *parent)
    : CalculatorTabPage(parent)
    , ui(new Ui::Calculation_TaxWidget)
{
    ui->setupUi(this);
    m_main = new Tax_mainWidget(this);
    m_history = new Tax_HistoryWidget(this);
    setPages(ui->stackedWidget, ui->btn_1, ui->btn_2, m_main, m_history);
    connect(ui->refreshPushButton, &QPushButton::clicked, this, &Calculation_TaxWidget::deal_refreshPage);
    connect(m_main, &Tax_mainWidget::refreshHistory, m_history, &Tax_HistoryWidget::loadHistory);
    connect(m_history, &Tax_HistoryWidget::calculateValue, this, [this](const QVariantMap &map) {
        m_main->setHistoryValue(map);
        showPage(1);
    });
}

Calculation_TaxWidget::~Calculation_TaxWidget() = default;

void Calculation_TaxWidget::deal_refreshPage()
{
    // While the calculator tab is shown, a refresh does nothing.
    if (currentPage() == 2)
        m_history->loadHistory();
}
