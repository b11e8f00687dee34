#include "XiaoKongAddFloorsWidget.h"

#include "core/ApiPaths.h"

XiaoKongAddFloorsWidget::XiaoKongAddFloorsWidget(QWidget *parent)
    : BuildingAddFloorsWidget(api::nhxiaokong_loucengadd, parent)
{
    // The shared form is named after the shared class; the dialog goes by its own.
    setObjectName(QStringLiteral("XiaoKongAddFloorsWidget"));
}
