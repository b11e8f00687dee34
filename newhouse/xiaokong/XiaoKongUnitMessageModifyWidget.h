#pragma once

#include "widgets/building/BuildingUnitModifyWidget.h"

// Changes a unit's name and unit word in a new-house project's sales control.
class XiaoKongUnitMessageModifyWidget : public BuildingUnitModifyWidget
{
    Q_OBJECT

public:
    explicit XiaoKongUnitMessageModifyWidget(QWidget *parent = nullptr);
};
