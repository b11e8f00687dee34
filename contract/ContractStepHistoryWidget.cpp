#include "contract/ContractStepHistoryWidget.h"

// Placeholder until the step pages land.
ContractStepHistoryWidget::ContractStepHistoryWidget(QWidget *parent) : QWidget(parent)
{
}

void ContractStepHistoryWidget::setContractId(int id)
{
    contractId = id;
}

void ContractStepHistoryWidget::setEditable(bool value)
{
    editable = value;
}
