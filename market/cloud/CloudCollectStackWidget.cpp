#include "CloudCollectStackWidget.h"
#include "core/JsonFields.h"
#include "ui_CloudCollectStackWidget.h"

#include "market/MarketTables.h"
#include "CloudCollectSetWidget.h"
#include "CloudCollectSideWidget.h"
#include "CloudHouseListWidget.h"

#include "apphost/AppFlags.h"
#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseMessage_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/rights/AppSettingsStack.h"
#include "widgets/rights/PermissionCountPages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

CloudCollectStackWidget::CloudCollectStackWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CloudCollectStackWidget)
{
    ui->setupUi(this);
    QTimer::singleShot(50, this, &CloudCollectStackWidget::deferredStart);
    connect(ui->refreshPushButton, &QPushButton::clicked, this, &CloudCollectStackWidget::refreshDeal);
    connect(ui->setPushButton, &QPushButton::clicked, this, &CloudCollectStackWidget::cloudSet);
    connect(ui->houseHistoryPushButton, &QPushButton::clicked, this, [this] { gotoHistoryPage(); });
    connect(ui->houseCollectPushButton, &QPushButton::clicked, this, [this] { gotoCollectPage(); });
    connect(ui->houseAlertPushButton, &QPushButton::clicked, this, [this] { gotoNoticePage(); });
    QPushButton *tabs[] = {ui->pushButton_1, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4};
    for (QPushButton *button : tabs)
        button->setStyleSheet(market::tabStyle(false, 15));
}

CloudCollectStackWidget::~CloudCollectStackWidget() = default;

CloudHouseListWidget *CloudCollectStackWidget::list(int kind) const
{
    return kind >= 1 && kind <= 4 ? m_lists[kind - 1].data() : nullptr;
}

QWidget *CloudCollectStackWidget::shownPage() const
{
    return ui->bookStackedWidget->currentWidget();
}

void CloudCollectStackWidget::deferredStart()
{
    setCurrentPage(2, 0);
    QPushButton *tabs[] = {ui->pushButton_1, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4};
    for (int i = 0; i < 4; ++i)
        connect(tabs[i], &QPushButton::clicked, this, [this, i] { setCurrentPage(i + 1, 0); });
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &CloudCollectStackWidget::dealCloudConfig);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_getcloudconfig, QByteArray());
}

void CloudCollectStackWidget::dealCloudConfig(const QJsonValue &data)
{
    if (!data.isObject())
        return;
    const QJsonObject config = jsonfields::record(data);
    BaseMessage_SqlTable base;
    base.updateValue(QStringLiteral("cloudrefreshtime"), jsonfields::number(config.value(QStringLiteral("time"))));
    // The areas come as JSON text; a list sent as it is is kept the same way,
    // so that the settings page neither loses nor wipes them on its next save.
    const QJsonValue areas = config.value(QStringLiteral("districtoption"));
    base.updateValue(QStringLiteral("cloudarea"),
                     areas.isArray() ? QString::fromUtf8(QJsonDocument(jsonfields::list(areas)).toJson(QJsonDocument::Compact))
                                     : jsonfields::text(areas));
    for (const auto &shown : m_lists) {
        if (shown)
            shown->takeCloudConfig();
    }
}

void CloudCollectStackWidget::setCurrentPage(int index, int secondIndex)
{
    if (index >= 1 && index <= 4) {
        m_current = index;
        QPushButton *tabs[] = {ui->pushButton_1, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4};
        for (QPushButton *button : tabs)
            button->setStyleSheet(market::tabStyle(false, 15));
        tabs[index - 1]->setStyleSheet(market::tabStyle(true, 15));
        if (!m_lists[index - 1]) {
            m_lists[index - 1] = new CloudHouseListWidget(this);
            m_lists[index - 1]->setListType(index, 0);
        }
        if (ui->stackedWidget->indexOf(m_lists[index - 1]) < 0)
            ui->stackedWidget->addWidget(m_lists[index - 1]);
        ui->stackedWidget->setCurrentWidget(m_lists[index - 1]);
    } else if (index == 5) {
        gotoHistoryPage(secondIndex, false);
    } else if (index == 6) {
        gotoCollectPage(secondIndex, false);
    } else if (index == 7) {
        gotoNoticePage(secondIndex, false);
    }
}

void CloudCollectStackWidget::refreshDeal()
{
    if (CloudHouseListWidget *shown = list(m_current))
        shown->refreshList();
}

void CloudCollectStackWidget::slideTo(QWidget *side, bool animate)
{
    if (ui->bookStackedWidget->indexOf(side) < 0)
        ui->bookStackedWidget->addWidget(side);
    if (!animate) {
        ui->bookStackedWidget->setCurrentWidget(side);
        return;
    }
    ui->bookStackedWidget->setAnimation(ui->bookStackedWidget->width(), 3);
    ui->bookStackedWidget->animateTo(ui->bookStackedWidget->indexOf(side));
}

void CloudCollectStackWidget::gotoHistoryPage(int index, bool animate)
{
    if (!m_history) {
        m_history = new CloudCollectHistoryWidget(this);
        connect(m_history, &CloudCollectSideWidget::back_mainPage, this, &CloudCollectStackWidget::backMainPage);
    }
    if (index > 0)
        m_history->setCurrentPage(index);
    slideTo(m_history, animate);
}

void CloudCollectStackWidget::gotoCollectPage(int index, bool animate)
{
    if (!m_collect) {
        m_collect = new CloudCollectCollectWidget(this);
        connect(m_collect, &CloudCollectSideWidget::back_mainPage, this, &CloudCollectStackWidget::backMainPage);
    }
    if (index > 0)
        m_collect->setCurrentPage(index);
    slideTo(m_collect, animate);
}

void CloudCollectStackWidget::gotoNoticePage(int index, bool animate)
{
    if (!m_notice) {
        m_notice = new CloudCollectNoticeWidget(this);
        connect(m_notice, &CloudCollectSideWidget::back_mainPage, this, &CloudCollectStackWidget::backMainPage);
    }
    if (index > 0)
        m_notice->setCurrentPage(index);
    slideTo(m_notice, animate);
}

void CloudCollectStackWidget::backMainPage()
{
    ui->bookStackedWidget->setAnimation(ui->bookStackedWidget->width(), 2);
    ui->bookStackedWidget->animateTo(0);
    showNoticeButton();
}

void CloudCollectStackWidget::showNoticeButton()
{
    ui->houseAlertPushButton->setStyleSheet(
        cloudNoticePending ? QStringLiteral("QPushButton{image:url(:/res/tx3.png);}QPushButton:hover{ image: "
                                            "url(:/res/tx4.png);background-color: rgb(230, 230, "
                                            "230);}QPushButton:pressed { image: url(:/res/tx4.png);}")
                           : QStringLiteral("QPushButton{image:url(:/res/tx.png);}QPushButton:hover{ image: "
                                            "url(:/res/tx2.png);background-color: rgb(230, 230, "
                                            "230);}QPushButton:pressed { image: url(:/res/tx2.png);}"));
}

void CloudCollectStackWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    showNoticeButton();
}

void CloudCollectStackWidget::cloudSet()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(800, 650);
    popup->showWidget(QStringLiteral("云采集设置"), nullptr, QColor(0, 0, 0, 30), 1, true);
    // The settings beside each job's daily limit; only managers see the jobs.
    auto *rights = new PermissionCloudHouseWidget;
    auto *set = new AppSettingsStack({{QStringLiteral("pushButton_1"), QStringLiteral("基本设置"),
                                       [](QWidget *owner) -> QWidget * { return new CloudCollectSetWidget(owner); }}},
                                     {PermissionCloudHouseWidget::module, rights,
                                      [rights](const QVariantList &content) { rights->setPermissionList(content); },
                                      QStringLiteral("该职务暂无云采集权限")},
                                     true, this);
    set->setObjectName(QStringLiteral("CloudCollectSetStackWidget"));
    popup->insertContent(0, set);
    popup->show();
    connect(set, &AppSettingsStack::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(set, &AppSettingsStack::setSuccess, this, [this, popup] {
        popup->closeWidget();
        // The listing lists take the new areas and interval at their next
        // load; the request lists reload at once.
        for (int kind : {1, 2}) {
            if (CloudHouseListWidget *shown = list(kind))
                shown->applyCloudSettings();
        }
        for (int kind : {3, 4}) {
            if (CloudHouseListWidget *shown = list(kind))
                shown->refreshList();
        }
        showTip(QStringLiteral("设置成功"));
    });
}
