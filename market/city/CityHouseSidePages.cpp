#include "CityHouseSidePages.h"
#include "ui_CityHouseSidePage.h"

#include "CityHouseListWidget.h"
#include "CityHouseRules.h"

#include "apphost/AppFlags.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/kit/FormSender.h"
#include "widgets/listing/HouseNoticeSetWidget.h"

CityHouseSidePage::CityHouseSidePage(int mode, const QString &title, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CityHouseSidePage)
{
    ui->setupUi(this);
    ui->label->setText(title);
    list = new CityHouseListWidget(this);
    list->setListMode(mode);
    if (ui->stackedWidget->indexOf(list) < 0)
        ui->stackedWidget->addWidget(list);
    connect(ui->backButton, &QPushButton::clicked, this, &CityHouseSidePage::back_mainPage);
    connect(ui->refreshPushButton, &QPushButton::clicked, this, [this] {
        if (list)
            list->resetSearch();
    });
}

CityHouseSidePage::~CityHouseSidePage() = default;

CityHouseHistoryWidget::CityHouseHistoryWidget(QWidget *parent)
    : CityHouseSidePage(cityhouse::HistoryList, QStringLiteral("历史记录"), parent)
{
    ui->setPushButton->hide();
    ui->widget_4->setMaximumWidth(80);
    connect(ui->clearHistoryPushButton, &QPushButton::clicked, this, &CityHouseHistoryWidget::clearHistory);
}

void CityHouseHistoryWidget::clearHistory()
{
    auto *request = FormSender(this).once().clearCover().coverOn(nullptr).post(
        api::app_clearhistory, FormBody().add(QStringLiteral("type"), cityhouse::kCityKind));
    if (request) {
        connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
            if (list)
                list->resetSearch();
        });
    }
}

CityHouseCollectWidget::CityHouseCollectWidget(QWidget *parent)
    : CityHouseSidePage(cityhouse::CollectList, QStringLiteral("收藏"), parent)
{
    ui->setPushButton->hide();
    ui->clearHistoryPushButton->hide();
    ui->widget_4->setMaximumWidth(80);
}

CityHouseNoticeWidget::CityHouseNoticeWidget(QWidget *parent)
    : CityHouseSidePage(cityhouse::NoticeList, QStringLiteral("提醒"), parent)
{
    setStyleSheet(QStringLiteral("font: 14px \"微软雅黑\";"));
    ui->clearHistoryPushButton->hide();
    connect(ui->setPushButton, &QPushButton::clicked, this, &CityHouseNoticeWidget::openNoticeSettings);
}

void CityHouseNoticeWidget::openNoticeSettings()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(550, 650);
    popup->showWidget(QStringLiteral("城市公盘提醒设置"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *settings = new HouseNoticeSetWidget(cityhouse::kCityKind, this);
    popup->insertContent(0, settings);
    popup->show();
    connect(settings, &HouseNoticeSetWidget::setkeyWordSuccess, popup, [popup] {
        popup->closeWidget();
        showTip(QStringLiteral("提醒设置成功！"));
    });
}

void CityHouseNoticeWidget::showEvent(QShowEvent *event)
{
    // The user is looking at the reminders now: the stack's mark goes.
    cityNoticePending = false;
    QWidget::showEvent(event);
}
