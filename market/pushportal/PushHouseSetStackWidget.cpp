#include "PushHouseSetStackWidget.h"
#include "ui_PushHouseSetStackWidget.h"

#include "PushHouseAccountBinding.h"

#include "widgets/rights/SettingsWindowFrame.h"

PushHouseSetStackWidget::PushHouseSetStackWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PushHouseSetStackWidget)
{
    ui->setupUi(this);
    SettingsWindowFrame::takeTabKeys({ui->pushButton_1});
    connect(ui->pushButton_1, &QPushButton::clicked, this, &PushHouseSetStackWidget::switchPage);
    switchPage();
}

PushHouseSetStackWidget::~PushHouseSetStackWidget() = default;

void PushHouseSetStackWidget::switchPage()
{
    ui->pushButton_1->setStyleSheet(
        QStringLiteral("background-color: rgb(255, 255, 255);border:0px;color: rgb(80, 80, 80);"));
    if (!m_bindPage)
        m_bindPage = new PushHouseAcountBingManagerWidget(this);
    if (ui->stackedWidget->indexOf(m_bindPage) < 0)
        ui->stackedWidget->addWidget(m_bindPage);
    ui->stackedWidget->setCurrentWidget(m_bindPage);
}
