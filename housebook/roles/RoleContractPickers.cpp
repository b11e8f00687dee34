/*
 * Fills the settings with which the shared choose-widget offers one kind of contract: the endpoint
 * to ask, the key its search text is sent under, the hint in the search field, the first page and
 * the pattern of a row's text.
 */
#include "housebook/roles/RoleContractPickers.h"

#include "core/ApiPaths.h"

namespace roleContractPickers {

SaleOrRentPutUpChooseWidget::ChooseData eleContracts()
{
    SaleOrRentPutUpChooseWidget::ChooseData data;
    data.url = api::itcontract_posts;
    data.keyName = QStringLiteral("htcode");
    data.placeholder = QStringLiteral("请输入合同编号搜索");
    data.pageData = 1;
    data.showText = QStringLiteral("合同编号：[w]contractno[cp] [w]typename[cp]\n签约人：[w]qianyueren[cp]-[w]storename[cp]");
    return data;
}

SaleOrRentPutUpChooseWidget::ChooseData dealContracts()
{
    SaleOrRentPutUpChooseWidget::ChooseData data;
    data.url = api::app_scontractposts;
    data.keyName = QStringLiteral("xiaoqu");
    data.placeholder = QStringLiteral("请输入小区名称搜索");
    data.pageData = 1;
    // A bare field name here, while the e-contract rows mix marked names with fixed words.
    data.showText = QStringLiteral("houseaddress");
    return data;
}

} // namespace roleContractPickers
