#pragma once

#include "widgets/building/BuildingBatchRoomWidget.h"

// Changes the state or house type of the ticked rooms of an estate's building table.
class JingGenPiLiangModifyRoomWidget : public BuildingBatchRoomWidget
{
    Q_OBJECT

public:
    explicit JingGenPiLiangModifyRoomWidget(QWidget *parent = nullptr);
};
