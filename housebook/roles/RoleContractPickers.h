#pragma once

#include "widgets/pickers/SaleOrRentPutUpChooseWidget.h"

// The pickers of an existing contract that the record editors open.
namespace roleContractPickers {

// The company's Inkvale e-contracts, searched by contract number.
SaleOrRentPutUpChooseWidget::ChooseData eleContracts();
// The contracts of the company's contract list, searched by estate.
SaleOrRentPutUpChooseWidget::ChooseData dealContracts();

} // namespace roleContractPickers
