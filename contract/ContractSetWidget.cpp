#include "contract/ContractSetWidget.h"

// Placeholder until the settings pages land.
ContractSetWidget::ContractSetWidget(QWidget *parent) : QWidget(parent)
{
}

void ContractSetWidget::showSetPage(int kind)
{
    Q_UNUSED(kind);
}
