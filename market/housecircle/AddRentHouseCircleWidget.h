#pragma once

#include "CircleListingForm.h"

#include <memory>

namespace Ui {
class AddRentHouseCircleWidget;
}

// The circle's rent publishing form; what it shares with its twin is CircleListingForm.
class AddRentHouseCircleWidget : public CircleListingForm
{
    Q_OBJECT

public:
    explicit AddRentHouseCircleWidget(QWidget *parent = nullptr);
    ~AddRentHouseCircleWidget() override;

private:
    std::unique_ptr<Ui::AddRentHouseCircleWidget> ui;
};
