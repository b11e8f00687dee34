#include "RingletStackWidget.h"
#include "ui_RingletStackWidget.h"

#include "RingletBalanceWidget.h"
#include "RingletIncomingCallListWidget.h"
#include "RingletRechargeWidget.h"
#include "RingletRights.h"
#include "RingletSetStackWidget.h"

#include "widgets/popups/CommonAddWidget.h"

namespace {

QString tabStyle(bool active)
{
    return active ? QStringLiteral("color: rgb(12, 145, 235);border: 3px solid rgb(12, 145, 235);border-left: 0px;"
                                   "border-top: 0px;border-right: 0px;border-radius:0px;font:15px \"微软雅黑\";")
                  : QStringLiteral("color: rgb(140, 140, 140);border: 3px solid white;border-left: 0px;border-top: "
                                   "0px;border-right: 0px;border-radius:0px;font:15px \"微软雅黑\";");
}

} // namespace

RingletStackWidget::RingletStackWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RingletStackWidget)
{
    ui->setupUi(this);
    childWidgetSwitch();
    connect(ui->refreshPushButton, &QPushButton::clicked, this, &RingletStackWidget::refresh);
    connect(ui->pushButton_pay, &QPushButton::clicked, this, &RingletStackWidget::recharge);
    connect(ui->pushButton_money, &QPushButton::clicked, this, &RingletStackWidget::balanceMoney);
    connect(ui->setPushButton, &QPushButton::clicked, this, &RingletStackWidget::setconfig);
    const bool manager = ringlet::isManager();
    ui->setPushButton->setVisible(manager);
    ui->pushButton_money->setVisible(manager);
    ui->pushButton_pay->setVisible(manager);
}

RingletStackWidget::~RingletStackWidget() = default;

CommonAddWidget *RingletStackWidget::lastPopup() const
{
    return popup.data();
}

void RingletStackWidget::childWidgetSwitch()
{
    connect(ui->pushButton_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(ui->pushButton_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
    setCurrentPage(1);
}

void RingletStackWidget::setCurrentPage(int chooseIndex)
{
    currentPage = chooseIndex;
    ui->pushButton_1->setStyleSheet(tabStyle(false));
    ui->pushButton_2->setStyleSheet(tabStyle(false));
    RingletIncomingCallListWidget **list = nullptr;
    if (chooseIndex == 1) {
        ui->pushButton_1->setStyleSheet(tabStyle(true));
        list = &callPage;
    } else if (chooseIndex == 2) {
        ui->pushButton_2->setStyleSheet(tabStyle(true));
        list = &answerPage;
    } else {
        return;
    }
    if (!*list)
        *list = new RingletIncomingCallListWidget(chooseIndex - 1, this);
    if (ui->stackedWidget->indexOf(*list) < 0)
        ui->stackedWidget->addWidget(*list);
    ui->stackedWidget->setCurrentWidget(*list);
}

void RingletStackWidget::refresh()
{
    if (currentPage == 1 && callPage)
        callPage->refreshData();
    else if (currentPage == 2 && answerPage)
        answerPage->refreshData();
}

CommonAddWidget *RingletStackWidget::openPopup(int width, int height, const QString &title)
{
    auto *frame = new CommonAddWidget(this, true);
    frame->resize(width, height);
    frame->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    popup = frame;
    return frame;
}

void RingletStackWidget::recharge()
{
    CommonAddWidget *frame = openPopup(600, 450, QStringLiteral("Ringlet充值"));
    frame->insertContent(0, new RingletRechargeWidget(this));
    frame->show();
}

void RingletStackWidget::balanceMoney()
{
    CommonAddWidget *frame = openPopup(500, 350, QStringLiteral("Ringlet余额"));
    frame->insertContent(0, new RingletBalanceWidget(this));
    frame->show();
}

void RingletStackWidget::setconfig()
{
    CommonAddWidget *frame = openPopup(850, 650, QStringLiteral("Ringlet设置"));
    auto *settings = new RingletSetStackWidget(this);
    frame->insertContent(0, settings);
    frame->show();
    connect(settings, &RingletSetStackWidget::closeWidget, frame, &CommonAddWidget::closeWidget);
}
