#pragma once

#include "ListingFormCore.h"

namespace Ui {
class AddRentHouseToBookWidget;
}

// The rent listing form: the shared part plus rent unit, payment, move-in
// time, rent way and facilities.
class AddRentHouseToBookWidget : public ListingFormCore
{
    Q_OBJECT

public:
    explicit AddRentHouseToBookWidget(QWidget *parent = nullptr);
    ~AddRentHouseToBookWidget() override;

protected:
    void addOwnFields(QMap<QString, QString> &body) const override;
    void fillOwnFields(const HouseData &data) override;

private:
    Ui::AddRentHouseToBookWidget *ui;
};
