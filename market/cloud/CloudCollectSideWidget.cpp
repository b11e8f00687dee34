#include "CloudCollectSideWidget.h"
#include "ui_CloudCollectSideWidget.h"

#include "CloudHouseListWidget.h"

#include "apphost/AppFlags.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/CommonAddWidget.h"
#include "widgets/kit/FormSender.h"
#include "widgets/listing/HouseNoticeSetWidget.h"

const QString &cloudTabIdleStyle();
const QString &cloudTabChosenStyle();

CloudCollectSideWidget::CloudCollectSideWidget(int mode, const QString &title, const QStringList &captions,
                                               QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CloudCollectSideWidget)
    , m_mode(mode)
{
    ui->setupUi(this);
    ui->label->setText(title);
    QPushButton *tabs[] = {ui->pushButton_1, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4};
    for (int i = 0; i < 4; ++i)
        tabs[i]->setText(captions.value(i));
    ui->setPushButton->hide();
    ui->clearHistoryPushButton->hide();
    setCurrentPage(1);
    for (int i = 0; i < 4; ++i)
        connect(tabs[i], &QPushButton::clicked, this, [this, i] { setCurrentPage(i + 1); });
    connect(ui->refreshPushButton, &QPushButton::clicked, this, &CloudCollectSideWidget::refreshDeal);
    connect(ui->backButton, &QPushButton::clicked, this, [this] { emit back_mainPage(); });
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
    QPushButton *tabs[] = {ui->pushButton_1, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4};
    for (QPushButton *button : tabs)
        button->setStyleSheet(cloudTabIdleStyle());
    if (tab < 1 || tab > 4)
        return;
    tabs[tab - 1]->setStyleSheet(cloudTabChosenStyle());
    if (!m_lists[tab - 1]) {
        m_lists[tab - 1] = new CloudHouseListWidget(this);
        m_lists[tab - 1]->setListType(tab, m_mode);
    }
    if (ui->stackedWidget->indexOf(m_lists[tab - 1]) < 0)
        ui->stackedWidget->addWidget(m_lists[tab - 1]);
    ui->stackedWidget->setCurrentWidget(m_lists[tab - 1]);
}

void CloudCollectSideWidget::refreshDeal()
{
    if (CloudHouseListWidget *shown = list(m_current))
        shown->refreshList();
}

CloudCollectCollectWidget::CloudCollectCollectWidget(QWidget *parent)
    : CloudCollectSideWidget(2, QStringLiteral("收藏"),
                             {QStringLiteral("云租房"), QStringLiteral("云售房"), QStringLiteral("云求租"),
                              QStringLiteral("云求售")},
                             parent)
{
}

CloudCollectHistoryWidget::CloudCollectHistoryWidget(QWidget *parent)
    : CloudCollectSideWidget(1, QStringLiteral("历史记录"),
                             {QStringLiteral("云租房"), QStringLiteral("云售房"), QStringLiteral("云求租"),
                              QStringLiteral("云求售")},
                             parent)
{
    ui->clearHistoryPushButton->show();
    connect(ui->clearHistoryPushButton, &QPushButton::clicked, this, &CloudCollectHistoryWidget::clearHistory);
}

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
    : CloudCollectSideWidget(3, QStringLiteral("提醒"),
                             {QStringLiteral("云出租"), QStringLiteral("云出售"), QStringLiteral("云求租"),
                              QStringLiteral("云求售")},
                             parent)
{
    ui->setPushButton->show();
    connect(ui->setPushButton, &QPushButton::clicked, this, &CloudCollectNoticeWidget::noticeSet);
}

void CloudCollectNoticeWidget::noticeSet()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(550, 650);
    popup->showWidget(QStringLiteral("房源本提醒设置"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *set = new HouseNoticeSetWidget(recordType(currentTab()), this);
    popup->insertContent(0, set);
    popup->show();
    connect(set, &HouseNoticeSetWidget::setkeyWordSuccess, popup, [popup] {
        popup->closeWidget();
        showTip(QStringLiteral("提醒设置成功！"));
    });
}

void CloudCollectNoticeWidget::showEvent(QShowEvent *event)
{
    cloudNoticePending = false;
    QWidget::showEvent(event);
}
