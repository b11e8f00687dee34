#include "CloudCollectSideWidget.h"
#include "ui_CloudCollectCollectWidget.h"
#include "ui_CloudCollectHistoryWidget.h"
#include "ui_CloudCollectNoticeWidget.h"

#include "market/MarketTables.h"
#include "CloudHouseListWidget.h"

#include "apphost/AppFlags.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/FormSender.h"
#include "widgets/listing/HouseNoticeSetWidget.h"

#include <QStackedWidget>

#include <algorithm>
#include <iterator>

CloudCollectSideWidget::CloudCollectSideWidget(int mode, QWidget *parent)
    : QWidget(parent)
    , m_mode(mode)
{
}

void CloudCollectSideWidget::bindForm(QPushButton *back, QPushButton *const (&tabs)[4], QPushButton *refresh,
                                      QStackedWidget *stack)
{
    std::copy(std::begin(tabs), std::end(tabs), m_tabs);
    m_stack = stack;
    setCurrentPage(1);
    for (int i = 0; i < 4; ++i)
        connect(tabs[i], &QPushButton::clicked, this, [this, i] { setCurrentPage(i + 1); });
    connect(refresh, &QPushButton::clicked, this, &CloudCollectSideWidget::refreshDeal);
    connect(back, &QPushButton::clicked, this, [this] { emit back_mainPage(); });
}

CloudCollectSideWidget::~CloudCollectSideWidget() = default;

int CloudCollectSideWidget::recordType(int tab)
{
    static const int types[] = {4, 3, 6, 5};
    return tab >= 1 && tab <= 4 ? types[tab - 1] : 4;
}

CloudHouseListWidget *CloudCollectSideWidget::list(int tab) const
{
    return tab >= 1 && tab <= 4 ? m_lists[tab - 1].data() : nullptr;
}

void CloudCollectSideWidget::setCurrentPage(int tab)
{
    m_current = tab;
    for (QPushButton *button : m_tabs)
        button->setStyleSheet(market::tabStyle(false, 15));
    if (tab < 1 || tab > 4)
        return;
    m_tabs[tab - 1]->setStyleSheet(market::tabStyle(true, 15));
    if (!m_lists[tab - 1]) {
        m_lists[tab - 1] = new CloudHouseListWidget(this);
        m_lists[tab - 1]->setListType(tab, m_mode);
    }
    if (m_stack->indexOf(m_lists[tab - 1]) < 0)
        m_stack->addWidget(m_lists[tab - 1]);
    m_stack->setCurrentWidget(m_lists[tab - 1]);
}

void CloudCollectSideWidget::refreshDeal()
{
    if (CloudHouseListWidget *shown = list(m_current))
        shown->refreshList();
}

CloudCollectCollectWidget::CloudCollectCollectWidget(QWidget *parent)
    : CloudCollectSideWidget(2, parent)
    , ui(new Ui::CloudCollectCollectWidget)
{
    ui->setupUi(this);
    bindForm(ui->backButton, {ui->pushButton_1, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4},
             ui->refreshPushButton, ui->stackedWidget);
}

CloudCollectCollectWidget::~CloudCollectCollectWidget() = default;

CloudCollectHistoryWidget::CloudCollectHistoryWidget(QWidget *parent)
    : CloudCollectSideWidget(1, parent)
    , ui(new Ui::CloudCollectHistoryWidget)
{
    ui->setupUi(this);
    bindForm(ui->backButton, {ui->pushButton_1, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4},
             ui->refreshPushButton, ui->stackedWidget);
    connect(ui->clearHistoryPushButton, &QPushButton::clicked, this, &CloudCollectHistoryWidget::clearHistory);
}

CloudCollectHistoryWidget::~CloudCollectHistoryWidget() = default;

void CloudCollectHistoryWidget::clearHistory()
{
    if (currentTab() < 1 || currentTab() > 4)
        return;
    auto *request = FormSender(this, &m_clearing)
                        .clearCover()
                        .post(api::app_clearhistory,
                              FormBody().add(QStringLiteral("type"), recordType(currentTab())).toUtf8());
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &CloudCollectHistoryWidget::refreshDeal);
}

CloudCollectNoticeWidget::CloudCollectNoticeWidget(QWidget *parent)
    : CloudCollectSideWidget(3, parent)
    , ui(new Ui::CloudCollectNoticeWidget)
{
    ui->setupUi(this);
    bindForm(ui->backButton, {ui->pushButton_1, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4},
             ui->refreshPushButton, ui->stackedWidget);
    connect(ui->setPushButton, &QPushButton::clicked, this, &CloudCollectNoticeWidget::noticeSet);
}

CloudCollectNoticeWidget::~CloudCollectNoticeWidget() = default;

void CloudCollectNoticeWidget::noticeSet()
{
    HouseNoticeSetWidget *form =
        HouseNoticeSetWidget::openInPopup(this, recordType(currentTab()), QStringLiteral("房源本提醒设置"));
    // The saved words change which items are announced and which words are
    // marked: the list takes both now, not at its next refresh.
    connect(form, &HouseNoticeSetWidget::setkeyWordSuccess, this, &CloudCollectNoticeWidget::refreshDeal);
}

void CloudCollectNoticeWidget::showEvent(QShowEvent *event)
{
    cloudNoticePending = false;
    QWidget::showEvent(event);
}
