/*
 * Fills two editable combo boxes with fixed entries: the first offers the company, the store and
 * two staff members, the second the same two staff members alone, all with an item height of 30.
 */
#include "company/admin/AcountSet_DeleteStoreWidget.h"

#include "ui_AcountSet_DeleteStoreWidget.h"

AcountSet_DeleteStoreWidget::AcountSet_DeleteStoreWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AcountSet_DeleteStoreWidget)
{
    ui->setupUi(this);
    const QStringList staff{QStringLiteral("张三"), QStringLiteral("李四")};
    ui->comboBox_house->addItems(QStringList{QStringLiteral("公司"), QStringLiteral("门店")} + staff);
    ui->comboBox_customer->addItems(staff);
    for (CustomComboBox *box : {ui->comboBox_house, ui->comboBox_customer}) {
        box->makeComboEditable();
        box->setComboItemHeight(30);
    }
}

AcountSet_DeleteStoreWidget::~AcountSet_DeleteStoreWidget() = default;
