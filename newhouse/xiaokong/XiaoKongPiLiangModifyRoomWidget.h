#pragma once

#include "widgets/building/BuildingBatchRoomWidget.h"

// Changes the state or house type of the ticked rooms of a new-house project's sales control.
class XiaoKongPiLiangModifyRoomWidget : public BuildingBatchRoomWidget
{
    Q_OBJECT

public:
    explicit XiaoKongPiLiangModifyRoomWidget(QWidget *parent = nullptr);
};
