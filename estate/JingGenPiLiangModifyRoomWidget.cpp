#include "JingGenPiLiangModifyRoomWidget.h"

#include "JingGengRoomState.h"

JingGenPiLiangModifyRoomWidget::JingGenPiLiangModifyRoomWidget(QWidget *parent)
    : BuildingBatchRoomWidget(jingGengRoomPaths(), jingGengRoomStates(), parent)
{
    // The shared form is named after the shared class; the dialog goes by its own.
    setObjectName(QStringLiteral("JingGenPiLiangModifyRoomWidget"));
}
