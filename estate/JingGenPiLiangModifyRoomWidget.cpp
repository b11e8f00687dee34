#include "JingGenPiLiangModifyRoomWidget.h"

#include "JingGengRoomState.h"

JingGenPiLiangModifyRoomWidget::JingGenPiLiangModifyRoomWidget(QWidget *parent)
    : BuildingBatchRoomWidget(jingGengRoomPaths(), jingGengRoomStates(), parent)
{
}
