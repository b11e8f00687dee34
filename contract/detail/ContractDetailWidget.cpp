/*
 * Fixes the shared contract detail page to sale contracts.
 */
#include "contract/detail/ContractDetailWidget.h"

ContractDetailWidget::ContractDetailWidget(QWidget *parent)
    : ContractDetailPage(ContractKind::Sale, parent)
{
}
