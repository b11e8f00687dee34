/*
 * Feeds the shared list settings page with the rent side's catalogue, setting names and refusal
 * texts, then hands it the form's controls, so that loading and submitting run in the base class.
 */
#include "HouseBookRentSetWidget.h"
#include "ui_HouseBookRentSetWidget.h"

#include "storage/HouseBookCatalogue.h"

#include <QPushButton>

HouseBookRentSetWidget::HouseBookRentSetWidget(QWidget *parent)
    : HouseBookListSetWidget(Book{HouseBookCatalogue::RentListings, QStringLiteral("myrentsearch"),
                                  QStringLiteral("myrentshow"), QStringLiteral("storerentsearch"),
                                  QStringLiteral("storerentshow"), QStringLiteral("company_rent_style"),
                                  QStringLiteral("请至少选择一个我的出租搜索项显示"),
                                  QStringLiteral("请至少选择一个我的出租列表项显示")},
                             parent)
    , ui(std::make_unique<Ui::HouseBookRentSetWidget>())
{
    ui->setupUi(this);
    // The base class is constructed before ui exists, so the controls can reach it only here,
    // after setupUi has created them.
    setUp(Controls{ui->myrent_searchSort, ui->myrent_listHeadSort, ui->stackedWidget, ui->checkBox_unite_set,
                   ui->canclePushButton_myRent});
    connect(ui->surePushButton_myRent, &QPushButton::clicked, this, &HouseBookRentSetWidget::rent_message_submit);
}

// Defaulted here because unique_ptr needs the complete Ui type to delete it.
HouseBookRentSetWidget::~HouseBookRentSetWidget() = default;

void HouseBookRentSetWidget::rent_message_submit()
{
    submit();
}
