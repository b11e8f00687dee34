#include "XiaoKongAddFloorsWidget.h"

#include "core/ApiPaths.h"

XiaoKongAddFloorsWidget::XiaoKongAddFloorsWidget(QWidget *parent)
    : BuildingAddFloorsWidget(api::nhxiaokong_loucengadd, QStringLiteral("XiaoKongAddFloorsWidget"), parent)
{
}
