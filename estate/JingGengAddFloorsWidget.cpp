#include "JingGengAddFloorsWidget.h"

#include "core/ApiPaths.h"

JingGengAddFloorsWidget::JingGengAddFloorsWidget(QWidget *parent)
    : BuildingAddFloorsWidget(api::jinggeng_loucengadd, parent)
{
    // The shared form is named after the shared class; the dialog goes by its own.
    setObjectName(QStringLiteral("JingGengAddFloorsWidget"));
}
