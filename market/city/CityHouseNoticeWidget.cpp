/*
 * Fits the shared side page to the reminder list, opens the reminder settings in a popup and drops
 * the pending mark when the page is shown.
 */
#include "CityHouseNoticeWidget.h"
#include "ui_CityHouseNoticeWidget.h"

#include "CityHouseRules.h"

#include "apphost/AppFlags.h"
#include "widgets/listing/HouseNoticeSetWidget.h"

CityHouseNoticeWidget::CityHouseNoticeWidget(QWidget *parent)
    : CityHouseSidePage(parent)
    , ui(std::make_unique<Ui::CityHouseNoticeWidget>())
{
    // The form has to be built first: useForm and the connection below take widgets that exist
    // only afterwards.
    ui->setupUi(this);
    useForm(cityhouse::NoticeList, ui->backButton, ui->refreshPushButton, ui->stackedWidget);
    connect(ui->setPushButton, &QPushButton::clicked, this, &CityHouseNoticeWidget::openNoticeSettings);
}

CityHouseNoticeWidget::~CityHouseNoticeWidget() = default;

void CityHouseNoticeWidget::openNoticeSettings()
{
    HouseNoticeSetWidget::openInPopup(this, cityhouse::kCityKind, QStringLiteral("城市公盘提醒设置"));
}

void CityHouseNoticeWidget::showEvent(QShowEvent *event)
{
    // The user is looking at the reminders now: the stack's mark goes.
    cityNoticePending = false;
    QWidget::showEvent(event);
}
