#include "Calculation_HouseLoanWidget.h"
#include "ui_Calculation_HouseLoanWidget.h"

#include "HouseLoan_HistoryWidget.h"
#include "HouseLoan_mainWidget.h"

Calculation_HouseLoanWidget::Calculation_HouseLoanWidget(QWidget *parent)
    : CalculatorTabPage(parent)
    , ui(new Ui::Calculation_HouseLoanWidget)
{
    ui->setupUi(this);
    m_main = new HouseLoan_mainWidget(this);
    m_history = new HouseLoan_HistoryWidget(this);
    setPages(ui->stackedWidget, ui->btn_1, ui->btn_2, m_main, m_history);
    connect(m_main, &HouseLoan_mainWidget::refreshHistory, m_history, &HouseLoan_HistoryWidget::loadHistory);
    connect(m_history, &HouseLoan_HistoryWidget::calculateMap, this, [this](const QVariantMap &map) {
        m_main->setCalculateMap(map);
        showPage(1);
    });
    // As on the tax page, the refresh button reloads the history it shows.
    connect(ui->refreshPushButton_2, &QPushButton::clicked, this, [this] {
        if (currentPage() == 2)
            m_history->loadHistory();
    });
}

Calculation_HouseLoanWidget::~Calculation_HouseLoanWidget() = default;
