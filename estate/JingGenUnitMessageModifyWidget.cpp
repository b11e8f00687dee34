#include "JingGenUnitMessageModifyWidget.h"

#include "core/ApiPaths.h"

JingGenUnitMessageModifyWidget::JingGenUnitMessageModifyWidget(QWidget *parent)
    : BuildingUnitModifyWidget(api::jinggeng_unitmodify, parent)
{
    // The shared form is named after the shared class; the dialog goes by its own.
    setObjectName(QStringLiteral("JingGenUnitMessageModifyWidget"));
}
