/*
 * Gives the three side pages their forms and a listing table each, differing in the list mode
 * passed to useForm. The base class wires back and refresh; the history page adds clearing on the
 * server, the reminder page its settings popup. Leaving a page is only signalled, so the owner
 * decides what to show next. Showing the reminder page clears the shared flag cityNoticePending,
 * which the owner's reminder button reads.
 */
#include "CityHouseSidePages.h"
#include "ui_CityHouseCollectWidget.h"
#include "ui_CityHouseHistoryWidget.h"
#include "ui_CityHouseNoticeWidget.h"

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

CityHouseSidePage::CityHouseSidePage(QWidget *parent)
    : QWidget(parent)
{
}

CityHouseSidePage::~CityHouseSidePage() = default;

void CityHouseSidePage::useForm(int mode, QPushButton *back, QPushButton *refresh, QStackedWidget *stack)
{
    list = new CityHouseListWidget(this);
    list->setListMode(mode);
    if (stack->indexOf(list) < 0)
        stack->addWidget(list);
    connect(back, &QPushButton::clicked, this, &CityHouseSidePage::back_mainPage);
    connect(refresh, &QPushButton::clicked, this, [this] {
        if (list)
            list->resetSearch();
    });
}

CityHouseHistoryWidget::CityHouseHistoryWidget(QWidget *parent)
    : CityHouseSidePage(parent)
    , ui(std::make_unique<Ui::CityHouseHistoryWidget>())
{
    // The form comes first: the buttons and the stack handed to useForm exist only after setupUi.
    ui->setupUi(this);
    useForm(cityhouse::HistoryList, ui->backButton, ui->refreshPushButton, ui->stackedWidget);
    connect(ui->clearHistoryPushButton, &QPushButton::clicked, this, &CityHouseHistoryWidget::clearHistory);
}

CityHouseHistoryWidget::~CityHouseHistoryWidget() = default;

void CityHouseHistoryWidget::clearHistory()
{
    auto *request = FormSender(this).once().clearCover().coverOn(nullptr).post(
        api::app_clearhistory, FormBody().add(QStringLiteral("type"), cityhouse::kCityKind));
    // The table is reset only after the server reports success; with no request sent it stays as
    // it is.
    if (request) {
        connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
            if (list)
                list->resetSearch();
        });
    }
}

CityHouseCollectWidget::CityHouseCollectWidget(QWidget *parent)
    : CityHouseSidePage(parent)
    , ui(std::make_unique<Ui::CityHouseCollectWidget>())
{
    ui->setupUi(this);
    useForm(cityhouse::CollectList, ui->backButton, ui->refreshPushButton, ui->stackedWidget);
}

CityHouseCollectWidget::~CityHouseCollectWidget() = default;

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
    // The popup is the context object, so the handler is dropped if the popup is gone before the
    // signal comes.
    connect(settings, &HouseNoticeSetWidget::setkeyWordSuccess, popup, [popup] {
        popup->closeWidget();
        showTip(QStringLiteral("提醒设置成功！"));
    });
}

// Runs on each showing of the page, not just the first, so reminders that arrived since the last
// visit lose their mark as well.
void CityHouseNoticeWidget::showEvent(QShowEvent *event)
{
    // The user is looking at the reminders now: the stack's mark goes.
    cityNoticePending = false;
    QWidget::showEvent(event);
}
