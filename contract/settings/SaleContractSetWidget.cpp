#include "contract/settings/SaleContractSetWidget.h"

#include "core/ApiPaths.h"

SaleContractSetWidget::SaleContractSetWidget(QWidget *parent)
    : ContractKindSetWidget(
          Kind{true, QStringLiteral("SaleContractSetWidget"), api::app_scontractSetting, api::app_scontractSettingUpdate,
               {QStringLiteral("中介费"), QStringLiteral("贷款服务费")}, QStringLiteral("toolButton_addSaleTag"),
               QStringLiteral("toolButton_addSaleTaxItem"), QStringLiteral("widget_saleTag"),
               QStringLiteral("widget_saleTax"), QStringLiteral("canclePushButton_sale"),
               QStringLiteral("surePushButton_sale"), QStringLiteral("scrollArea")},
          parent)
{
}
