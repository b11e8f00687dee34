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
    // The unit price is not sent: the listing is stored with the one its
    // total and area give, so a save whose box shows another is refused.
    FieldRefusal ownRefusal() const override;

private:
    // Writes figure into field, or says why not where it does not fit.
    void follow(QLineEdit *field, const QString &figure, const QString &name);

    Ui::AddSaleHouseToBookWidget *ui;
};
