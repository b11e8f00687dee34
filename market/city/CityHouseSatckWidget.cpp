/*
 * Keeps the main city list in one stack and the history, collection and reminder pages in a second
 * one, whose index 0 is the view they return to. The list is made shortly after construction and a
 * side page when it is first asked for; once made, they are kept and reused. A side page gives
 * control back through back_mainPage. The reminder mark follows the shared flag cityNoticePending,
 * but the flag is read only when the widget is shown or a side page is left, so a change in
 * between is not seen until then.
 */
#include "CityHouseSatckWidget.h"
#include "ui_CityHouseSatckWidget.h"

#include "CityHouseListWidget.h"
#include "CityHouseRules.h"
#include "CityHouseSetWidget.h"
#include "CityHouseCollectWidget.h"
#include "CityHouseHistoryWidget.h"
#include "CityHouseNoticeWidget.h"

#include "apphost/AppFlags.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/rights/AppSettingsStack.h"
#include "widgets/rights/PermissionCountPages.h"

#include <QTimer>

namespace {

// noticeMarkShown recognises the pending state by the name tx3.png in this text, so the other
// style must not use that picture, and a renamed picture has to be changed there too.
QString noticeButtonStyle(bool pending)
{
    const QString plain = pending ? QStringLiteral(":/res/tx3.png") : QStringLiteral(":/res/tx.png");
    const QString active = pending ? QStringLiteral(":/res/tx4.png") : QStringLiteral(":/res/tx2.png");
    return QStringLiteral("QPushButton{image:url(%1);}QPushButton:hover{ image: url(%2);background-color: rgb(230, 230, 230);}"
                          "QPushButton:pressed { image: url(%2);}")
        .arg(plain, active);
}

} // namespace

CityHouseSatckWidget::CityHouseSatckWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CityHouseSatckWidget)
{
    ui->setupUi(this);
    // Until the timer fires, 10 ms later in the event loop, listPage is null; the button handlers
    // and callers of mainList have to reckon with that.
    QTimer::singleShot(10, this, &CityHouseSatckWidget::createListPage);
    connect(ui->refreshPushButton, &QPushButton::clicked, this, [this] {
        if (listPage)
            listPage->resetSearch();
    });
    connect(ui->setPushButton, &QPushButton::clicked, this, &CityHouseSatckWidget::cityHouseSet);
    // The lambdas keep the button's checked flag out of the slot: connected directly,
    // clicked(false) would arrive as animate = false and the page would not slide.
    connect(ui->houseHistoryPushButton, &QPushButton::clicked, this, [this] { gotoHistoryPage(); });
    connect(ui->houseCollectPushButton, &QPushButton::clicked, this, [this] { gotoCollectPage(); });
    connect(ui->houseAlertPushButton, &QPushButton::clicked, this, [this] { gotoNoticePage(); });
}

CityHouseSatckWidget::~CityHouseSatckWidget() = default;

void CityHouseSatckWidget::createListPage()
{
    if (listPage)
        return;
    listPage = new CityHouseListWidget(this);
    listPage->setListMode(cityhouse::MainList);
    ui->stackedWidget->addWidget(listPage);
}

QWidget *CityHouseSatckWidget::currentPage() const
{
    return ui->bookStackedWidget->currentWidget();
}

bool CityHouseSatckWidget::noticeMarkShown() const
{
    return ui->houseAlertPushButton->styleSheet().contains(QStringLiteral("tx3.png"));
}

void CityHouseSatckWidget::gotoPage(int index)
{
    switch (index) {
    case 1: gotoHistoryPage(false); break;
    case 2: gotoCollectPage(false); break;
    case 3: gotoNoticePage(false); break;
    default: break;
    }
}

// The page joins the stack on its first showing only. Its index depends on the order in which the
// pages were opened, so it is looked up with indexOf instead of being fixed.
void CityHouseSatckWidget::showSidePage(QWidget *page, bool animate)
{
    if (ui->bookStackedWidget->indexOf(page) < 0)
        ui->bookStackedWidget->addWidget(page);
    if (!animate) {
        ui->bookStackedWidget->setCurrentWidget(page);
        return;
    }
    ui->bookStackedWidget->setAnimation(ui->bookStackedWidget->width(), 3);
    ui->bookStackedWidget->animateTo(ui->bookStackedWidget->indexOf(page));
}

void CityHouseSatckWidget::gotoHistoryPage(bool animate)
{
    if (!historyPage) {
        historyPage = new CityHouseHistoryWidget(this);
        connect(historyPage, &CityHouseSidePage::back_mainPage, this, &CityHouseSatckWidget::backMainPage);
    }
    showSidePage(historyPage, animate);
}

void CityHouseSatckWidget::gotoCollectPage(bool animate)
{
    if (!collectPage) {
        collectPage = new CityHouseCollectWidget(this);
        connect(collectPage, &CityHouseSidePage::back_mainPage, this, &CityHouseSatckWidget::backMainPage);
    }
    showSidePage(collectPage, animate);
}

void CityHouseSatckWidget::gotoNoticePage(bool animate)
{
    if (!noticePage) {
        noticePage = new CityHouseNoticeWidget(this);
        connect(noticePage, &CityHouseSidePage::back_mainPage, this, &CityHouseSatckWidget::backMainPage);
    }
    showSidePage(noticePage, animate);
}

void CityHouseSatckWidget::backMainPage()
{
    ui->bookStackedWidget->setAnimation(ui->bookStackedWidget->width(), 2);
    // Index 0 stays the main view because side pages are appended behind it.
    ui->bookStackedWidget->animateTo(0);
    // Opening the reminders cleared the flag, and this widget gets no show event when only its
    // inner page changes, so the mark is redrawn here.
    showNoticeMark();
}

void CityHouseSatckWidget::showNoticeMark()
{
    ui->houseAlertPushButton->setStyleSheet(noticeButtonStyle(cityNoticePending));
}

void CityHouseSatckWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showNoticeMark();
}

void CityHouseSatckWidget::cityHouseSet()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(800, 650);
    popup->showWidget(QStringLiteral("城市公盘设置"), nullptr, QColor(0, 0, 0, 30), 1, true);
    // The display and search page beside each job's daily limit; only
    // managers see the jobs.
    auto *rights = new PermissionCityHouseWidget;
    auto *settings = new AppSettingsStack({{QStringLiteral("pushButton_1"), QStringLiteral("基本设置"),
                                            [](QWidget *owner) -> QWidget * { return new CityHouseSetWidget(owner); }}},
                                          {PermissionCityHouseWidget::module, rights,
                                           [rights](const QVariantList &content) { rights->setPermissionList(content); },
                                           QStringLiteral("该职务暂无城市公盘权限")},
                                          true, this);
    settings->setObjectName(QStringLiteral("CityHouseSetStackWidget"));
    popup->insertContent(0, settings);
    popup->show();
    connect(settings, &AppSettingsStack::closeWidget, popup, &CommonAddWidget::closeWidget);
    // Saved settings change the columns and search items, so the main list starts afresh once the
    // popup has been told to close.
    connect(settings, &AppSettingsStack::setSuccess, this, [this, popup] {
        popup->closeWidget();
        if (listPage)
            listPage->resetSearch();
    });
}
