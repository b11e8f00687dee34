#pragma once

#include "widgets/building/BuildingAddUnitWidget.h"

// Adds units to a building of an estate's building table.
class JingGengAddUnitWidget : public BuildingAddUnitWidget
{
    Q_OBJECT

public:
    explicit JingGengAddUnitWidget(QWidget *parent = nullptr, int mode = 0);
};
