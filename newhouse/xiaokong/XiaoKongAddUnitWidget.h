#pragma once

#include "widgets/building/BuildingAddUnitWidget.h"

// Adds units to a building of a new-house project's sales control.
class XiaoKongAddUnitWidget : public BuildingAddUnitWidget
{
    Q_OBJECT

public:
    explicit XiaoKongAddUnitWidget(QWidget *parent = nullptr, int mode = 0);
};
