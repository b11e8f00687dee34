#include "XiaoKongAddUnitWidget.h"

#include "core/ApiPaths.h"

XiaoKongAddUnitWidget::XiaoKongAddUnitWidget(QWidget *parent, int mode)
    : BuildingAddUnitWidget(api::nhxiaokong_addunitInfo, parent, mode)
{
}
