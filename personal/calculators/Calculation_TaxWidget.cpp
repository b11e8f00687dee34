#include "Calculation_TaxWidget.h"

#include "Tax_HistoryWidget.h"
#include "Tax_mainWidget.h"

#include <QPushButton>

Calculation_TaxWidget::Calculation_TaxWidget(QWidget *parent) : CalculatorTabPage(QStringLiteral("税费计算器"), parent)
{
    setObjectName(QStringLiteral("Calculation_TaxWidget"));
    m_main = new Tax_mainWidget(this);
    m_history = new Tax_HistoryWidget(this);
    setPages(m_main, m_history);
    refreshButton()->setObjectName(QStringLiteral("refreshPushButton"));
    connect(refreshButton(), &QPushButton::clicked, this, &Calculation_TaxWidget::deal_refreshPage);
    connect(m_main, &Tax_mainWidget::refreshHistory, m_history, &Tax_HistoryWidget::loadHistory);
    connect(m_history, &Tax_HistoryWidget::calculateValue, this, [this](const QVariantMap &map) {
        m_main->setHistoryValue(map);
        showPage(1);
    });
}

void Calculation_TaxWidget::deal_refreshPage()
{
    if (currentPage() == 2)
        m_history->loadHistory();
}
