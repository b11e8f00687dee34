#include "XiaoKongPiLiangModifyRoomWidget.h"

#include "XiaoKongRoomState.h"

XiaoKongPiLiangModifyRoomWidget::XiaoKongPiLiangModifyRoomWidget(QWidget *parent)
    : BuildingBatchRoomWidget(xiaoKongRoomPaths(), xiaoKongRoomStates(), parent)
{
    // The shared form is named after the shared class; the dialog goes by its own.
    setObjectName(QStringLiteral("XiaoKongPiLiangModifyRoomWidget"));
}
