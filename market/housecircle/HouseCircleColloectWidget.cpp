#include "HouseCircleColloectWidget.h"
#include "ui_HouseCircleColloectWidget.h"

#include "HouseCircleListWidget.h"
#include "market/MarketTables.h"

HouseCircleColloectWidget::HouseCircleColloectWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseCircleColloectWidget)
{
    ui->setupUi(this);
    firstShow = true;
    connect(ui->backButton, &QPushButton::clicked, this, [this] { emit back_mainPage(); });
    connect(ui->refreshPushButton, &QPushButton::clicked, this, &HouseCircleColloectWidget::deal_refresh);
    setCurrentPage(1);
    connect(ui->pushButton_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(ui->pushButton_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
}

HouseCircleColloectWidget::~HouseCircleColloectWidget() = default;

void HouseCircleColloectWidget::setCurrentPage(int tab)
{
    current = tab;
    ui->pushButton_1->setStyleSheet(market::tabStyle(false, 15));
    ui->pushButton_2->setStyleSheet(market::tabStyle(false, 15));
    HouseCircleListWidget *shown = nullptr;
    if (tab == 1) {
        ui->pushButton_1->setStyleSheet(market::tabStyle(true, 15));
        if (!sale) {
            sale = new HouseCircleListWidget(this);
            sale->setListKind(0, 0, 2);
        }
        shown = sale;
    } else if (tab == 2) {
        ui->pushButton_2->setStyleSheet(market::tabStyle(true, 15));
        if (!rent) {
            rent = new HouseCircleListWidget(this);
            rent->setListKind(1, 0, 2);
        }
        shown = rent;
    }
    if (!shown)
        return;
    if (ui->stackedWidget->indexOf(shown) < 0)
        ui->stackedWidget->addWidget(shown);
    ui->stackedWidget->setCurrentWidget(shown);
}

void HouseCircleColloectWidget::deal_refresh()
{
    if (current == 1 && sale)
        sale->refreshData();
    else if (current == 2 && rent)
        rent->refreshData();
}

void HouseCircleColloectWidget::showEvent(QShowEvent *event)
{
    if (firstShow)
        firstShow = false;
    else
        deal_refresh();
    QWidget::showEvent(event);
}
