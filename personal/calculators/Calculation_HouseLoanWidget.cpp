#include "Calculation_HouseLoanWidget.h"

#include "HouseLoan_HistoryWidget.h"
#include "HouseLoan_mainWidget.h"

#include <QPushButton>

Calculation_HouseLoanWidget::Calculation_HouseLoanWidget(QWidget *parent)
    : CalculatorTabPage(QStringLiteral("贷款计算器"), parent)
{
    setObjectName(QStringLiteral("Calculation_HouseLoanWidget"));
    m_main = new HouseLoan_mainWidget(this);
    m_history = new HouseLoan_HistoryWidget(this);
    setPages(m_main, m_history);
    connect(m_main, &HouseLoan_mainWidget::refreshHistory, m_history, &HouseLoan_HistoryWidget::loadHistory);
    connect(m_history, &HouseLoan_HistoryWidget::calculateMap, this, [this](const QVariantMap &map) {
        m_main->setCalculateMap(map);
        showPage(1);
    });
    // As on the tax page, the refresh button reloads the history it shows.
    connect(refreshButton(), &QPushButton::clicked, this, [this] {
        if (currentPage() == 2)
            m_history->loadHistory();
    });
}
