#include "JingGengAddUnitWidget.h"

#include "core/ApiPaths.h"

JingGengAddUnitWidget::JingGengAddUnitWidget(QWidget *parent, int mode)
    : BuildingAddUnitWidget(api::jinggeng_addunitInfo, parent, mode)
{
}
