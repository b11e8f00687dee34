#pragma once

#include "HouseBookListSetWidget.h"

#include <memory>

namespace Ui {
class HouseBookSaleSetWidget;
}

// The "出售房源" page of the house book settings: the sale book's search
// items and listing columns of the signed-in user.
class HouseBookSaleSetWidget : public HouseBookListSetWidget
{
    Q_OBJECT

public:
    explicit HouseBookSaleSetWidget(QWidget *parent = nullptr);
    ~HouseBookSaleSetWidget() override;

public slots:
    void sale_message_submit();

private:
    std::unique_ptr<Ui::HouseBookSaleSetWidget> ui;
};
