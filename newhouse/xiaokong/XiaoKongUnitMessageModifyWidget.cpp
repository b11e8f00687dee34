#include "XiaoKongUnitMessageModifyWidget.h"

#include "core/ApiPaths.h"

XiaoKongUnitMessageModifyWidget::XiaoKongUnitMessageModifyWidget(QWidget *parent)
    : BuildingUnitModifyWidget(api::nhxiaokong_unitmodify, parent)
{
    // The shared form is named after the shared class; the dialog goes by its own.
    setObjectName(QStringLiteral("XiaoKongUnitMessageModifyWidget"));
}
