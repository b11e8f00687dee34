/*
 * Builds the form and hands its back button, refresh button and stack to the base page, together
 * with the list kind CollectList.
 */
#include "CityHouseCollectWidget.h"
#include "ui_CityHouseCollectWidget.h"

#include "CityHouseRules.h"

CityHouseCollectWidget::CityHouseCollectWidget(QWidget *parent)
    : CityHouseSidePage(parent)
    , ui(std::make_unique<Ui::CityHouseCollectWidget>())
{
    ui->setupUi(this);
    useForm(cityhouse::CollectList, ui->backButton, ui->refreshPushButton, ui->stackedWidget);
}

CityHouseCollectWidget::~CityHouseCollectWidget() = default;
