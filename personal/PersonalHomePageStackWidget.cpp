/*
 * Hosts both dashboards in one stacked widget and hands them the same three block switches. The
 * settings reply changes the switches and pushes them to the dashboards that exist; one made later
 * gets them on creation. Rights are read from the stored user record, which the timer and the
 * refresh button reload; when a reload finishes, the manager's tab is shown or hidden again, and a
 * user who lost the right is moved to the agent's page.
 */
#include "PersonalHomePageStackWidget.h"
#include "core/JsonFields.h"
#include "ui_PersonalHomePageStackWidget.h"

#include "HomePageSetWidget.h"
#include "HomePageStyles.h"
#include "ManagerHomePageWidget.h"
#include "MyHomePageWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/rights/AppSettingsStack.h"
#include "widgets/rights/PermissionRangePages.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

bool PersonalHomePageStackWidget::mayManage()
{
    UserMessage_DataSqlTable user;
    // Either the manager flag or item 57 is enough. The stored record is read on each call, so a
    // finished reload counts from the next call on.
    return user.getUserMessage().userinfo.ismanager || user.getAuthSelected(57);
}

PersonalHomePageStackWidget::PersonalHomePageStackWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui::PersonalHomePageStackWidget)
{
    ui->setupUi(this);
    ui->btn_2->setVisible(mayManage());
    connect(ui->btn_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(ui->btn_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
    connect(ui->refreshPushButton, &QPushButton::clicked, this, &PersonalHomePageStackWidget::refresh);
    connect(ui->setPushButton, &QPushButton::clicked, this, &PersonalHomePageStackWidget::openSetWidget);

    m_setting = new LatestRequest(this);
    connect(m_setting, &LatestRequest::succeeded, this, &PersonalHomePageStackWidget::deal_setData);

    m_rightsTimer = new QTimer(this);
    m_rightsTimer->setInterval(kRightsRefreshMs);
    connect(m_rightsTimer, &QTimer::timeout, this, &PersonalHomePageStackWidget::refreshRights);
    m_rightsTimer->start();

    // The agent's page is made with all three switches still true. The settings are asked for
    // afterwards, and deal_setData corrects the page when they arrive.
    setCurrentPage(1);
    downloadSetData();
}

PersonalHomePageStackWidget::~PersonalHomePageStackWidget()
{
    // The Ui object is no QObject, so no parent frees it; this class owns it.
    delete ui;
}

void PersonalHomePageStackWidget::downloadSetData()
{
    m_setting->post(api::account_getpagesetting, FormBody());
}

void PersonalHomePageStackWidget::deal_setData(const QJsonValue &data)
{
    // A block is shown when its choice is set (true, 1 or "1"); an absent
    // block keeps its switch.
    const QJsonArray items = jsonfields::list(jsonfields::record(data).value(QStringLiteral("showitem")));
    // For example, a reply with only {"id": 2, "choose": 1} turns the customer book on and leaves
    // the other two as they were. Ids other than 1 to 3 are passed over.
    for (const QJsonValue &value : items) {
        const QJsonObject item = jsonfields::record(value);
        const bool choose = jsonfields::flag(item.value(QStringLiteral("choose")));
        switch (jsonfields::number(item.value(QStringLiteral("id")))) {
        case 1: m_housebook = choose; break;
        case 2: m_customerBook = choose; break;
        case 3: m_contractBook = choose; break;
        default: break;
        }
    }
    childWidgetSwitch();
}

void PersonalHomePageStackWidget::childWidgetSwitch()
{
    if (m_agent)
        m_agent->refreshItemShow(m_housebook, m_customerBook, m_contractBook);
    if (m_manager)
        m_manager->refreshItemShow(m_housebook, m_customerBook, m_contractBook);
}

void PersonalHomePageStackWidget::setCurrentPage(int chooseIndex)
{
    // The manager's tab is offered only to whom may see it, and asked again
    // each time: the rights may have changed since.
    if (chooseIndex == 2 && !mayManage()) {
        ui->btn_2->setVisible(false);
        chooseIndex = 1;
    }
    // Whatever is not 2 means the agent's page, so 0 or 7 ends as 1.
    m_current = chooseIndex == 2 ? 2 : 1;
    ui->btn_1->setStyleSheet(homeTabStyle(m_current == 1, 15));
    ui->btn_2->setStyleSheet(homeTabStyle(m_current == 2, 15));
    QWidget *page = nullptr;
    if (m_current == 1) {
        if (!m_agent) {
            m_agent = new MyHomePageWidget(this);
            // The switches are applied before the page joins the stack, so it is never first shown
            // with blocks the user has turned off in settings already received.
            m_agent->refreshItemShow(m_housebook, m_customerBook, m_contractBook);
            ui->stackedWidget->addWidget(m_agent);
        }
        page = m_agent;
    } else {
        if (!m_manager) {
            m_manager = new ManagerHomePageWidget(this);
            m_manager->refreshItemShow(m_housebook, m_customerBook, m_contractBook);
            ui->stackedWidget->addWidget(m_manager);
        }
        page = m_manager;
    }
    // setCurrentWidget accepts only a widget already in the stack; both branches add theirs when
    // they make it.
    ui->stackedWidget->setCurrentWidget(page);
}

void PersonalHomePageStackWidget::refresh()
{
    refreshRights();
    // This goes by the rights stored at this moment; the handler in refreshRights sets the button
    // again once the reload has finished.
    ui->btn_2->setVisible(mayManage());
    if (m_current == 1 && m_agent)
        m_agent->refreshData();
    else if (m_current == 2 && m_manager)
        m_manager->refreshData();
}

void PersonalHomePageStackWidget::refreshRights()
{
    // A failed or malformed rights reply keeps the stored list (the table
    // class stores only a list of the right shape).
    auto *table = new UserMessage_DataSqlTable(this);
    // Each reload has its own table object. It is released with deleteLater because it is still
    // emitting the signal being handled; if this page goes first, it goes too, as a child.
    connect(table, &BaseSqlObject::allLoadFinish, this, [this, table] {
        table->deleteLater();
        ui->btn_2->setVisible(mayManage());
        // The manager's page is only left, not deleted: it stays in the stack and is used again if
        // the right comes back.
        if (m_current == 2 && !mayManage())
            setCurrentPage(1);
    });
    table->updataSqlData(11);
}

void PersonalHomePageStackWidget::openSetWidget()
{
    auto *popup = new CommonAddWidget(this);
    popup->resize(812, 662);
    popup->showWidget(QStringLiteral("个人主页设置"));
    // The statistics settings beside each job's home-page rights; only
    // managers see the jobs.
    auto *rights = new PermissionPersonalHomePageWidget;
    // The content callback keeps the bare rights pointer, so that widget has to live as long as
    // the form may call it.
    auto *form = new AppSettingsStack({{QStringLiteral("pushButton_1"), QStringLiteral("基本设置"),
                                        [](QWidget *owner) -> QWidget * { return new HomePageSetWidget(owner); }}},
                                      {PermissionPersonalHomePageWidget::module, rights,
                                       [rights](const QVariantList &content) { rights->setPermissionData(content); },
                                       QStringLiteral("该职务暂无个人主页权限")},
                                      true, popup);
    form->setObjectName(QStringLiteral("HomePageSetStackWidget"));
    popup->insertContent(0, form);
    popup->show();
    connect(form, &AppSettingsStack::closeWidget, popup, &CommonAddWidget::closeWidget);
    // The new choices are not taken from the form but asked from the server again, so the blocks
    // change when that reply arrives, while the tip shows without waiting for it.
    connect(form, &AppSettingsStack::setSuccess, this, [this] {
        downloadSetData();
        showTip(QStringLiteral("设置成功！"));
    });
}
