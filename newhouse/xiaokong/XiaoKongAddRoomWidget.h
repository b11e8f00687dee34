#pragma once

#include "widgets/building/BuildingRoomWidget.h"

// Adds or changes a room of a new-house project's sales control, with its states and house types.
class XiaoKongAddRoomWidget : public BuildingRoomWidget
{
    Q_OBJECT

public:
    explicit XiaoKongAddRoomWidget(QWidget *parent = nullptr);
};
