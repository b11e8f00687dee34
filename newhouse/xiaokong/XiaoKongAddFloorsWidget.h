#pragma once

#include "widgets/building/BuildingAddFloorsWidget.h"

// Adds floors to a unit of a new-house project's sales control.
class XiaoKongAddFloorsWidget : public BuildingAddFloorsWidget
{
    Q_OBJECT

public:
    explicit XiaoKongAddFloorsWidget(QWidget *parent = nullptr);
};
