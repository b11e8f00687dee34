#pragma once

#include "widgets/building/BuildingUnitModifyWidget.h"

// Changes a unit's name and unit word in an estate's building table.
class JingGenUnitMessageModifyWidget : public BuildingUnitModifyWidget
{
    Q_OBJECT

public:
    explicit JingGenUnitMessageModifyWidget(QWidget *parent = nullptr);
};
