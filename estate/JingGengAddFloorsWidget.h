#pragma once

#include "widgets/building/BuildingAddFloorsWidget.h"

// Adds floors to a unit of an estate's building table.
class JingGengAddFloorsWidget : public BuildingAddFloorsWidget
{
    Q_OBJECT

public:
    explicit JingGengAddFloorsWidget(QWidget *parent = nullptr);
};
