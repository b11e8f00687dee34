#include "contract/ContractDetailStackWidget.h"

// Placeholder until the detail pages land: it keeps the ids it is given.
ContractDetailStackWidget::ContractDetailStackWidget(QWidget *parent, bool sale, int tab)
    : QWidget(parent), m_sale(sale), m_tab(tab)
{
}

void ContractDetailStackWidget::loadContractIds(int row, QList<int> ids)
{
    m_ids = ids;
    m_row = row;
    if (row >= 0 && row < ids.size())
        emit rowChange(row);
}
