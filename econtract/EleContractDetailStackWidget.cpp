#include "econtract/EleContractDetailStackWidget.h"

#include "econtract/AddElectronicContractWidget.h"
#include "widgets/StayTunedWidget.h"

#include <QVBoxLayout>

EleContractDetailStackWidget::EleContractDetailStackWidget(int windowMode, QWidget *parent)
    : QWidget(parent), mode(windowMode)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (mode == 0) {
        form = new AddElectronicContractWidget(this);
        layout->addWidget(form);
        connect(form, &AddElectronicContractWidget::closeWidget, this, &EleContractDetailStackWidget::closeWidget);
        connect(form, &AddElectronicContractWidget::editSuccess, this, &EleContractDetailStackWidget::editSuccess);
    } else {
        layout->addWidget(new StayTunedWidget(this));
    }
}

void EleContractDetailStackWidget::setContractData(const QString &text, int box, int type, int contractId,
                                                   const EleContractList_Model::ListData &row)
{
    if (form)
        form->setContractData(text, box, type, contractId, row);
}
