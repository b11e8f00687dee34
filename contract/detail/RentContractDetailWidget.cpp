/*
 * Fixes the shared contract detail page to rent contracts.
 */
#include "contract/detail/RentContractDetailWidget.h"

RentContractDetailWidget::RentContractDetailWidget(QWidget *parent)
    : ContractDetailPage(ContractKind::Rent, parent)
{
}
