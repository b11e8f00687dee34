#include "XiaoKongAddRoomWidget.h"

#include "XiaoKongRoomState.h"

XiaoKongAddRoomWidget::XiaoKongAddRoomWidget(QWidget *parent)
    : BuildingRoomWidget(xiaoKongRoomPaths(), xiaoKongRoomStates(), parent)
{
    // The shared form is named after the shared class; the dialog goes by its own.
    setObjectName(QStringLiteral("XiaoKongAddRoomWidget"));
}
