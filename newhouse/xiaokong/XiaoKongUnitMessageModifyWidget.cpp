#include "XiaoKongUnitMessageModifyWidget.h"

#include "core/ApiPaths.h"

XiaoKongUnitMessageModifyWidget::XiaoKongUnitMessageModifyWidget(QWidget *parent)
    : BuildingUnitModifyWidget(api::nhxiaokong_unitmodify, parent)
{
}
