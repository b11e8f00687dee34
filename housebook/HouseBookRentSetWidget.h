#pragma once

#include "HouseBookListSetWidget.h"

#include <memory>

namespace Ui {
class HouseBookRentSetWidget;
}

// The "出租房源" page of the house book settings: the rent book's search
// items and listing columns of the signed-in user.
class HouseBookRentSetWidget : public HouseBookListSetWidget
{
    Q_OBJECT

public:
    explicit HouseBookRentSetWidget(QWidget *parent = nullptr);
    ~HouseBookRentSetWidget() override;

public slots:
    void rent_message_submit();

private:
    std::unique_ptr<Ui::HouseBookRentSetWidget> ui;
};
