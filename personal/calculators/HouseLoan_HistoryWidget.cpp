#include "HouseLoan_HistoryWidget.h"

#include "CalculatorTabPage.h"
#include "Houseloan_History_ForLoanWidget.h"
#include "Houseloan_History_ForSizeWidget.h"

#include "storage/LoanMessage_DataSqlTable.h"

#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

HouseLoan_HistoryWidget::HouseLoan_HistoryWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HouseLoan_HistoryWidget"));
    QVBoxLayout *right = CalculatorTabPage::makeHistoryFrame(this, &m_tree);
    auto *top = new QTreeWidgetItem(m_tree, {QStringLiteral("历史计算")});
    auto *byAmount = new QTreeWidgetItem(top, {QStringLiteral("按贷款额度计算")});
    new QTreeWidgetItem(top, {QStringLiteral("按面积计算")});
    top->setExpanded(true);
    m_tree->setCurrentItem(byAmount);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_loanList = new Houseloan_History_ForLoanWidget(this);
    m_sizeList = new Houseloan_History_ForSizeWidget(this);
    m_stack->addWidget(m_loanList);
    m_stack->addWidget(m_sizeList);
    m_stack->setCurrentWidget(m_loanList);
    right->addWidget(m_stack, 1);
    connect(m_loanList, &HistoryPagedList::chooseItemMap, this, &HouseLoan_HistoryWidget::calculateMap);
    connect(m_sizeList, &HistoryPagedList::chooseItemMap, this, &HouseLoan_HistoryWidget::calculateMap);
    loadHistory();
    connect(m_tree, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem *item) {
        if (!item || !item->parent())
            return;
        const int at = item->parent()->indexOfChild(item);
        if (at == 0)
            m_stack->setCurrentWidget(m_loanList);
        else if (at == 1)
            m_stack->setCurrentWidget(m_sizeList);
    });
}

void HouseLoan_HistoryWidget::loadHistory()
{
    QList<QVariantMap> byAmount, byArea;
    const QList<QVariantMap> saved = LoanMessage_DataSqlTable().getLoanList();
    for (int i = saved.size() - 1; i >= 0; --i) {
        bool ok = false;
        const int method = saved.at(i).value(QStringLiteral("calculate")).toString().toInt(&ok, 10);
        (ok && method == 1 ? byAmount : byArea) << saved.at(i);
    }
    m_loanList->setHistoryList(byAmount);
    m_sizeList->setHistoryList(byArea);
}
