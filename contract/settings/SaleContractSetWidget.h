#pragma once

#include "contract/settings/ContractKindSetWidget.h"

// The settings of sale contracts: tags, charge subjects ("中介费" and
// "贷款服务费" cannot be removed) and the sale contract list's columns.
class SaleContractSetWidget : public ContractKindSetWidget
{
    Q_OBJECT

public:
    explicit SaleContractSetWidget(QWidget *parent = nullptr);
};
