#pragma once

#include "contract/detail/ContractDetailPage.h"

// The detail page of a rent contract: the sale page's layout with the rent
// figures and no step progress tab.
class RentContractDetailWidget : public ContractDetailPage
{
    Q_OBJECT

public:
    explicit RentContractDetailWidget(QWidget *parent = nullptr);
};
