/*
 * Builds the rent form; setUpForm comes after setupUi because it works on the widgets made there.
 */
#include "AddRentHouseCircleWidget.h"
#include "ui_AddRentHouseCircleWidget.h"

AddRentHouseCircleWidget::AddRentHouseCircleWidget(QWidget *parent)
    : CircleListingForm(true, parent)
    , ui(new Ui::AddRentHouseCircleWidget)
{
    ui->setupUi(this);
    setUpForm();
}

AddRentHouseCircleWidget::~AddRentHouseCircleWidget() = default;
