#pragma once

#include "widgets/building/BuildingRoomWidget.h"

// Adds or changes a room of an estate's building table, with its states and house types.
class JingGengAddRoomWidget : public BuildingRoomWidget
{
    Q_OBJECT

public:
    explicit JingGengAddRoomWidget(QWidget *parent = nullptr);
};
