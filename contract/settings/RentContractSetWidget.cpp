#include "contract/settings/RentContractSetWidget.h"

#include "core/ApiPaths.h"

RentContractSetWidget::RentContractSetWidget(QWidget *parent)
    : ContractKindSetWidget(
          Kind{false, QStringLiteral("RentContractSetWidget"), api::app_scontractrentsetting,
               api::app_scontractrentsettingupdate, {QStringLiteral("中介费")}, QStringLiteral("toolButton_addRentTag"),
               QStringLiteral("toolButton_addRentTaxItem"), QStringLiteral("widget_rentTag"),
               QStringLiteral("widget_rentTax"), QStringLiteral("canclePushButton_rent"),
               QStringLiteral("surePushButton_rent"), QStringLiteral("scrollArea_2")},
          parent)
{
}
