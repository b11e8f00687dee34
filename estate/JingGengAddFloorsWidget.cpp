#include "JingGengAddFloorsWidget.h"

#include "core/ApiPaths.h"

JingGengAddFloorsWidget::JingGengAddFloorsWidget(QWidget *parent)
    : BuildingAddFloorsWidget(api::jinggeng_loucengadd, QStringLiteral("JingGengAddFloorsWidget"), parent)
{
}
