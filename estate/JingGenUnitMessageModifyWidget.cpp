#include "JingGenUnitMessageModifyWidget.h"

#include "core/ApiPaths.h"

JingGenUnitMessageModifyWidget::JingGenUnitMessageModifyWidget(QWidget *parent)
    : BuildingUnitModifyWidget(api::jinggeng_unitmodify, parent)
{
}
