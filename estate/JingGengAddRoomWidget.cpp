#include "JingGengAddRoomWidget.h"

#include "JingGengRoomState.h"

JingGengAddRoomWidget::JingGengAddRoomWidget(QWidget *parent)
    : BuildingRoomWidget(jingGengRoomPaths(), jingGengRoomStates(), parent)
{
    // The shared form is named after the shared class; the dialog goes by its own.
    setObjectName(QStringLiteral("JingGengAddRoomWidget"));
}
