#include "XiaoKongPiLiangModifyRoomWidget.h"

#include "XiaoKongRoomState.h"

XiaoKongPiLiangModifyRoomWidget::XiaoKongPiLiangModifyRoomWidget(QWidget *parent)
    : BuildingBatchRoomWidget(xiaoKongRoomPaths(), xiaoKongRoomStates(), parent)
{
}
