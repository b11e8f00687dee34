#include "CityHouseNoticeWidget.h"
#include "ui_CityHouseNoticeWidget.h"

#include "CityHouseRules.h"

#include "apphost/AppFlags.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/listing/HouseNoticeSetWidget.h"

CityHouseNoticeWidget::CityHouseNoticeWidget(QWidget *parent)
    : CityHouseSidePage(parent)
    , ui(std::make_unique<Ui::CityHouseNoticeWidget>())
{
    ui->setupUi(this);
    useForm(cityhouse::NoticeList, ui->backButton, ui->refreshPushButton, ui->stackedWidget);
    connect(ui->setPushButton, &QPushButton::clicked, this, &CityHouseNoticeWidget::openNoticeSettings);
}

CityHouseNoticeWidget::~CityHouseNoticeWidget() = default;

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
