/*
 * Builds the sale form; setUpForm comes after setupUi because it works on the widgets made there.
 */
#include "AddSaleHouseCircleWidget.h"
#include "ui_AddSaleHouseCircleWidget.h"

AddSaleHouseCircleWidget::AddSaleHouseCircleWidget(QWidget *parent)
    : CircleListingForm(false, parent)
    , ui(new Ui::AddSaleHouseCircleWidget)
{
    ui->setupUi(this);
    setUpForm();
}

AddSaleHouseCircleWidget::~AddSaleHouseCircleWidget() = default;
