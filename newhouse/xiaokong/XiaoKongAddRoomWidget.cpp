#include "XiaoKongAddRoomWidget.h"

#include "XiaoKongRoomState.h"

XiaoKongAddRoomWidget::XiaoKongAddRoomWidget(QWidget *parent)
    : BuildingRoomWidget(xiaoKongRoomPaths(), xiaoKongRoomStates(), parent)
{
}
