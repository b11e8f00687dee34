#pragma once

#include "ListingFormCore.h"

namespace Ui {
class AddSaleHouseToBookWidget;
}

// The sale listing form: the shared part plus title deed, property right,
// garage and the coupling of total and unit price through the area.
class AddSaleHouseToBookWidget : public ListingFormCore
{
    Q_OBJECT

public:
    explicit AddSaleHouseToBookWidget(QWidget *parent = nullptr);
    ~AddSaleHouseToBookWidget() override;

    void priceCalculate(int type);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void addOwnFields(QMap<QString, QString> &body) const override;
    void fillOwnFields(const HouseData &data) override;

private:
    Ui::AddSaleHouseToBookWidget *ui;
};
