#pragma once

#include "ListingFormCore.h"

namespace Ui {
class AddRentHouseToBookWidget;
}

// The rent listing form: the shared part plus rent unit, payment, move-in
// time, rent way and the facilities picked as chips.
class AddRentHouseToBookWidget : public ListingFormCore
{
    Q_OBJECT

public:
    explicit AddRentHouseToBookWidget(QWidget *parent = nullptr);
    ~AddRentHouseToBookWidget() override;

    // The facilities a rental can offer, in the order the picker shows them.
    static QStringList facilityList();

public slots:
    void deal_addPeiTao();

protected:
    void addOwnFields(QMap<QString, QString> &body) const override;
    void fillOwnFields(const HouseData &data) override;

private:
    Ui::AddRentHouseToBookWidget *ui;
};
