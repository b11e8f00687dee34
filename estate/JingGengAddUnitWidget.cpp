#include "JingGengAddUnitWidget.h"

#include "core/ApiPaths.h"

JingGengAddUnitWidget::JingGengAddUnitWidget(QWidget *parent, int mode)
    : BuildingAddUnitWidget(api::jinggeng_addunitInfo, parent, mode)
{
    // The shared form is named after the shared class; the dialog goes by its own.
    setObjectName(QStringLiteral("JingGengAddUnitWidget"));
}
