#pragma once

#include "CircleListingForm.h"

#include <memory>

namespace Ui {
class AddSaleHouseCircleWidget;
}

// The circle's sale publishing form; what it shares with its twin is CircleListingForm.
class AddSaleHouseCircleWidget : public CircleListingForm
{
    Q_OBJECT

public:
    explicit AddSaleHouseCircleWidget(QWidget *parent = nullptr);
    ~AddSaleHouseCircleWidget() override;

private:
    std::unique_ptr<Ui::AddSaleHouseCircleWidget> ui;
};
