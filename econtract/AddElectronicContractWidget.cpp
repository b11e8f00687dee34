#include "econtract/AddElectronicContractWidget.h"

// Placeholder until the fill-in form lands: it keeps what it is given.
AddElectronicContractWidget::AddElectronicContractWidget(QWidget *parent) : QWidget(parent)
{
}

void AddElectronicContractWidget::setContractData(const QString &fieldList, int box, int kind, int contractId,
                                                  const EleContractList_Model::ListData &row)
{
    fields = fieldList;
    boxid = box;
    type = kind;
    id = contractId;
    listData = row;
}
