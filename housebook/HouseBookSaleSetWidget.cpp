/*
 * Binds the shared list settings page to the sale listings: the constructor passes the catalogue,
 * setting names and refusal texts down, and the confirm button ends in the base class's submit().
 */
#include "HouseBookSaleSetWidget.h"
#include "ui_HouseBookSaleSetWidget.h"

#include "storage/HouseBookCatalogue.h"

#include <QPushButton>

HouseBookSaleSetWidget::HouseBookSaleSetWidget(QWidget *parent)
    : HouseBookListSetWidget(Book{HouseBookCatalogue::SaleListings, QStringLiteral("mysalesearch"),
                                  QStringLiteral("mysaleshow"), QStringLiteral("storesalesearch"),
                                  QStringLiteral("storesaleshow"), QStringLiteral("company_sale_style"),
                                  QStringLiteral("请至少选择一个我的出售搜索项显示"),
                                  QStringLiteral("请至少选择一个我的出售列表项显示")},
                             parent)
    , ui(std::make_unique<Ui::HouseBookSaleSetWidget>())
{
    ui->setupUi(this);
    // Must follow setupUi: until then the control pointers are unset, and the base constructor has
    // already run without them.
    setUp(Controls{ui->mysale_searchSort, ui->mysale_listHeadSort, ui->stackedWidget, ui->checkBox_unite_set,
                   ui->canclePushButton_mySale});
    connect(ui->surePushButton_mySale, &QPushButton::clicked, this, &HouseBookSaleSetWidget::sale_message_submit);
}

// The header only forward-declares the Ui class, so the destructor is defined where that type is
// complete.
HouseBookSaleSetWidget::~HouseBookSaleSetWidget() = default;

void HouseBookSaleSetWidget::sale_message_submit()
{
    submit();
}
