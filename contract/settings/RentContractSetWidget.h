#pragma once

#include "contract/settings/ContractKindSetWidget.h"

// The settings of rent contracts: tags, charge subjects ("中介费" cannot be
// removed) and the rent contract list's columns.
class RentContractSetWidget : public ContractKindSetWidget
{
    Q_OBJECT

public:
    explicit RentContractSetWidget(QWidget *parent = nullptr);
};
