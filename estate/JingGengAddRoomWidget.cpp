#include "JingGengAddRoomWidget.h"

#include "JingGengRoomState.h"

JingGengAddRoomWidget::JingGengAddRoomWidget(QWidget *parent)
    : BuildingRoomWidget(jingGengRoomPaths(), jingGengRoomStates(), parent)
{
}
