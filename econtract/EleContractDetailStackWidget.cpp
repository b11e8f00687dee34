#include "econtract/EleContractDetailStackWidget.h"

// Placeholder until the contract window lands.
EleContractDetailStackWidget::EleContractDetailStackWidget(int windowMode, QWidget *parent)
    : QWidget(parent), mode(windowMode)
{
}

void EleContractDetailStackWidget::setContractData(const QString &text, int box, int type, int contractId,
                                                   const EleContractList_Model::ListData &row)
{
    Q_UNUSED(text);
    Q_UNUSED(box);
    Q_UNUSED(type);
    Q_UNUSED(contractId);
    Q_UNUSED(row);
}
