#include "PushHouseStackWidget.h"
#include "ui_PushHouseStackWidget.h"

#include "AnXuan58HouseListWidget.h"
#include "PortalPopup.h"
#include "PushHouseSetStackWidget.h"

#include "apphost/AppFlags.h"
#include "market/MarketTables.h"

PushHouseStackWidget::PushHouseStackWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PushHouseStackWidget)
{
    ui->setupUi(this);
    childWidgetSwitch();
    connect(ui->setPushButton, &QPushButton::clicked, this, &PushHouseStackWidget::openSet);
    connect(ui->refreshPushButton, &QPushButton::clicked, this, &PushHouseStackWidget::refresh);
    ui->setPushButton->setVisible(isManager);
}

PushHouseStackWidget::~PushHouseStackWidget() = default;

void PushHouseStackWidget::childWidgetSwitch()
{
    connect(ui->pushButton_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(ui->pushButton_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
    setCurrentPage(1);
}

void PushHouseStackWidget::setCurrentPage(int chooseIndex)
{
    m_currentTab = chooseIndex;
    ui->pushButton_1->setStyleSheet(market::tabStyle(false, 15));
    ui->pushButton_2->setStyleSheet(market::tabStyle(false, 15));
    if (chooseIndex != 1 && chooseIndex != 2)
        return;
    QPushButton *tab = chooseIndex == 1 ? ui->pushButton_1 : ui->pushButton_2;
    QPointer<AnXuan58HouseListWidget> &page = chooseIndex == 1 ? m_companyList : m_ownList;
    tab->setStyleSheet(market::tabStyle(true, 15));
    if (!page)
        page = new AnXuan58HouseListWidget(chooseIndex - 1, this);
    if (ui->stackedWidget->indexOf(page) < 0)
        ui->stackedWidget->addWidget(page);
    ui->stackedWidget->setCurrentWidget(page);
}

void PushHouseStackWidget::refresh()
{
    if (m_companyList)
        m_companyList->refreshData();
    if (m_ownList)
        m_ownList->refreshData();
}

void PushHouseStackWidget::openSet()
{
    pushportal::openPopup(this, 850, 650, QStringLiteral("Lurecast设置"), new PushHouseSetStackWidget(this));
}
