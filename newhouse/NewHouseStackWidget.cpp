#include "NewHouseStackWidget.h"

#include "AddNewHouseProductWidget.h"
#include "NewHouseFormKit.h"
#include "NewHouseProductListWidget.h"
#include "NewHouseSetWidget.h"

#include "apphost/SiteLeadOpeners.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/controls/AnimationStackedWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/kit/StayTunedWidget.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {


const QString kModuleTabIdle = QStringLiteral("QPushButton{color:rgb(140,140,140);border:none;border-bottom:3px solid "
                                              "white;border-radius:0px;font:15px \"微软雅黑\";}");
const QString kModuleTabChosen = QStringLiteral("QPushButton{color:rgb(12,145,235);border:none;border-bottom:3px solid "
                                                "rgb(12,145,235);border-radius:0px;font:15px \"微软雅黑\";}");
const QString kCounterIdle = QStringLiteral("font:13px \"微软雅黑\";padding:0px 5px;border:1px solid rgb(161,161,161);"
                                            "color:rgb(161,161,161);border-radius:5px;");
const QString kCounterWaiting = QStringLiteral("font:bold 13px \"微软雅黑\";border:none;padding:0px 5px;"
                                               "color:rgb(255,255,255);border-radius:5px;background:rgb(255,0,0);");

QPushButton *headerButton(QWidget *parent, const QString &name, const QString &text, const QString &icon)
{
    auto *button = new QPushButton(QIcon(icon), text, parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("color:rgb(80,80,80);font:13px \"微软雅黑\";border:none;"));
    return button;
}

QToolButton *headerTool(QWidget *parent, const QString &name, const QString &normal, const QString &hover)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setMaximumWidth(40);
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton{image:url(%1);border:none;}QToolButton:hover{image:url(%2);"
                                         "background:rgb(230,230,230);}QToolButton:pressed{image:url(%2);}")
                              .arg(normal, hover));
    return button;
}

} // namespace

// ---------------------------------------------------------------------------

NewHouseStackWidget::NewHouseStackWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewHouseStackWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(972, 736);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    backStackedWidget = new AnimationStackedWidget(this);
    backStackedWidget->setObjectName(QStringLiteral("backStackedWidget"));
    grid->addWidget(backStackedWidget, 0, 0);
    page_2 = new QWidget(backStackedWidget);
    page_2->setObjectName(QStringLiteral("page_2"));
    auto *pageColumn = new QVBoxLayout(page_2);
    pageColumn->setSpacing(0);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(page_2);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setStyleSheet(QStringLiteral("#widget{background-color: rgb(255, 255, 255);}"));
    pageColumn->addWidget(widget);
    auto *column = new QVBoxLayout(widget);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout *navRow = nullptr;
    QWidget *nav = newhousekit::navBar(widget, QStringLiteral("white"), &navRow);
    auto *left = new QWidget(nav);
    left->setObjectName(QStringLiteral("widget_2"));
    left->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    left->setMaximumWidth(160);
    left->setStyleSheet(QStringLiteral("border:0px;"));
    auto *leftRow = new QHBoxLayout(left);
    leftRow->setSpacing(0);
    leftRow->setContentsMargins(10, 0, 0, 0);
    pushButton_add = headerButton(left, QStringLiteral("pushButton_add"), QStringLiteral("添加项目"),
                                  QStringLiteral(":/res/icon_add.png"));
    // The settings button keeps a 70 px place of its own, so the add button
    // does not move when settings are hidden.
    auto *setHolder = new QWidget(left);
    setHolder->setObjectName(QStringLiteral("widget_5"));
    setHolder->setFixedWidth(70);
    auto *setRow = new QHBoxLayout(setHolder);
    setRow->setSpacing(0);
    setRow->setContentsMargins(0, 0, 0, 0);
    setPushButton = headerButton(setHolder, QStringLiteral("setPushButton"), QStringLiteral("设置"),
                                 QStringLiteral(":/res/icon_set.png"));
    setPushButton->setMaximumWidth(70);
    setRow->addWidget(setPushButton);
    leftRow->addWidget(pushButton_add);
    leftRow->addWidget(setHolder);
    navRow->addWidget(left);
    navRow->addStretch(1);
    auto tab = [nav](const QString &name, const QString &text) {
        auto *b = new QPushButton(text, nav);
        b->setObjectName(name);
        b->setFlat(true);
        b->setMinimumWidth(80);
        b->setMaximumWidth(120);
        b->setCursor(Qt::PointingHandCursor);
        b->setFont(QFont(QStringLiteral("微软雅黑"), 11));
        return b;
    };
    pushButton_1 = tab(QStringLiteral("pushButton_1"), QStringLiteral("新房项目"));
    // Reached by Tab as 新房供应商 beside it, Space shows the projects again.
    pushButton_1->setFocusPolicy(Qt::StrongFocus);
    pushButton_2 = tab(QStringLiteral("pushButton_2"), QStringLiteral("新房供应商"));
    navRow->addWidget(pushButton_1);
    navRow->addWidget(pushButton_2);
    navRow->addStretch(1);
    auto *counters = new QWidget(nav);
    counters->setObjectName(QStringLiteral("widget_4"));
    auto *counterRow = new QHBoxLayout(counters);
    counterRow->setSpacing(10);
    counterRow->setContentsMargins(0, 0, 0, 0);
    pushButton_ticket = new QPushButton(QStringLiteral("优惠券客户"), counters);
    pushButton_ticket->setObjectName(QStringLiteral("pushButton_ticket"));
    pushButton_yuyue = new QPushButton(QStringLiteral("预约看房客户"), counters);
    pushButton_yuyue->setObjectName(QStringLiteral("pushButton_yuyue"));
    for (QPushButton *b : {pushButton_ticket, pushButton_yuyue}) {
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        b->setMaximumHeight(26);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(kCounterIdle);
        counterRow->addWidget(b);
    }
    navRow->addWidget(counters);
    auto *right = new QWidget(nav);
    right->setObjectName(QStringLiteral("widget_3"));
    right->setFixedWidth(100);
    right->setStyleSheet(QStringLiteral("border:0px;"));
    auto *rightRow = new QHBoxLayout(right);
    rightRow->setSpacing(0);
    rightRow->setContentsMargins(0, 0, 10, 0);
    houseCollectToolButton = headerTool(right, QStringLiteral("houseCollectToolButton"), QStringLiteral(":/res/sc1.png"),
                                        QStringLiteral(":/res/sc2.png"));
    pushButton_refresh = headerTool(right, QStringLiteral("pushButton_refresh"), QStringLiteral(":/res/sx1.png"),
                                    QStringLiteral(":/res/sx2.png"));
    rightRow->addWidget(houseCollectToolButton);
    rightRow->addWidget(pushButton_refresh);
    navRow->addWidget(right);
    column->addWidget(nav);
    stackedWidget = new QStackedWidget(widget);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("#stackedWidget{background-color: rgb(255, 255, 255);}"));
    column->addWidget(stackedWidget, 1);
    backStackedWidget->addWidget(page_2);

    connect(pushButton_add, &QPushButton::clicked, this, &NewHouseStackWidget::addProduct);
    connect(pushButton_refresh, &QToolButton::clicked, this, &NewHouseStackWidget::refreshData);
    connect(setPushButton, &QPushButton::clicked, this, &NewHouseStackWidget::openSetWidget);
    connect(houseCollectToolButton, &QToolButton::clicked, this, [this] { gotoCollectPage(); });
    connect(pushButton_ticket, &QPushButton::clicked, this, &NewHouseStackWidget::openCouponsCustomerListWidget);
    connect(pushButton_yuyue, &QPushButton::clicked, this, &NewHouseStackWidget::openYuYueCustomerListWidget);

    auto *user = new UserMessage_DataSqlTable(this);
    const bool manager = user->getUserMessage().userinfo.ismanager;
    if (manager) {
        pushButton_add->show();
        setPushButton->show();
    } else {
        pushButton_2->hide();
        setPushButton->hide();
        const QStringList sons = user->getAuthSons(60).split(QLatin1Char(','));
        pushButton_add->setVisible(user->getAuthSelected(60) && sons.contains(QStringLiteral("楼盘详情")));
    }
    childWidgetSwitch();
    if (manager) {
        download_couponsCustomerList();
        download_yuYueCustomerList();
    } else {
        if (user->getAuthSelected(85))
            download_couponsCustomerList();
        else
            pushButton_ticket->hide();
        if (user->getAuthSelected(86))
            download_yuYueCustomerList();
        else
            pushButton_yuyue->hide();
    }
    user->deleteLater();
}

void NewHouseStackWidget::childWidgetSwitch()
{
    connect(pushButton_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(pushButton_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
    setCurrentPage(1);
}

void NewHouseStackWidget::setCurrentPage(int chooseIndex)
{
    m_tab = chooseIndex;
    pushButton_1->setStyleSheet(kModuleTabIdle);
    pushButton_2->setStyleSheet(kModuleTabIdle);
    if (chooseIndex == 1) {
        pushButton_1->setStyleSheet(kModuleTabChosen);
        if (!m_list) {
            m_list = new NewHouseProductListWidget(this);
            m_list->setSearchType(0);
        }
        if (stackedWidget->indexOf(m_list) < 0)
            stackedWidget->addWidget(m_list);
        stackedWidget->setCurrentWidget(m_list);
    } else if (chooseIndex == 2) {
        pushButton_2->setStyleSheet(kModuleTabChosen);
        if (!m_stayTuned)
            m_stayTuned = new StayTunedWidget(this);
        if (stackedWidget->indexOf(m_stayTuned) < 0)
            stackedWidget->addWidget(m_stayTuned);
        stackedWidget->setCurrentWidget(m_stayTuned);
    }
}

void NewHouseStackWidget::gotoCollectPage()
{
    gotoCollectPage(true);
}

void NewHouseStackWidget::gotoCollectPage(bool animate)
{
    if (!m_collect) {
        m_collect = new NewHouseColloectWidget(this);
        connect(m_collect, &NewHouseColloectWidget::back_mainPage, this, &NewHouseStackWidget::backMainPage);
    }
    if (backStackedWidget->indexOf(m_collect) < 0)
        backStackedWidget->addWidget(m_collect);
    if (!animate) {
        backStackedWidget->setCurrentWidget(m_collect);
        return;
    }
    backStackedWidget->setAnimation(backStackedWidget->width(), 3);
    backStackedWidget->animateTo(backStackedWidget->indexOf(m_collect));
}

void NewHouseStackWidget::backMainPage()
{
    backStackedWidget->setAnimation(backStackedWidget->width(), 2);
    backStackedWidget->animateTo(0);
}

void NewHouseStackWidget::refreshData()
{
    if (m_tab == 1 && m_list)
        m_list->refreshList();
    UserMessage_DataSqlTable user;
    const bool manager = user.getUserMessage().userinfo.ismanager;
    if (manager || user.getAuthSelected(85))
        download_couponsCustomerList();
    if (manager || user.getAuthSelected(86))
        download_yuYueCustomerList();
}

void NewHouseStackWidget::showCount(QPushButton *button, const QString &name, const QJsonValue &value)
{
    const int count = siteLeadOpeners().leadCount ? siteLeadOpeners().leadCount(value) : 0;
    if (count <= 0) {
        button->setText(name);
        button->setStyleSheet(kCounterIdle);
    } else {
        button->setText(QStringLiteral("%1+%2").arg(name).arg(count));
        button->setStyleSheet(kCounterWaiting);
    }
}

void NewHouseStackWidget::download_couponsCustomerList()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this,
            [this](const QJsonValue &value) { showCount(pushButton_ticket, QStringLiteral("优惠券客户"), value); });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::nhouse_youhuiquanposts, FormBody().add(QStringLiteral("type"), 0));
}

void NewHouseStackWidget::download_yuYueCustomerList()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this,
            [this](const QJsonValue &value) { showCount(pushButton_yuyue, QStringLiteral("预约看房客户"), value); });
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::nhouse_yuyuekanfangPosts, FormBody().add(QStringLiteral("type"), 0));
}

void NewHouseStackWidget::addProduct()
{
    auto *editor = new AddNewHouseProductWidget(this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(812, 662), QStringLiteral("添加新房项目"), editor);
    connect(editor, &AddNewHouseProductWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(editor, &AddNewHouseProductWidget::addSuccess, this, [this] {
        if (m_list)
            m_list->refreshList();
    });
}

void NewHouseStackWidget::openSetWidget()
{
    auto *settings = new NewHouseSetStackWidget(this);
    CommonAddWidget *popup = newhousekit::openShadedPopup(this, QSize(812, 662), QStringLiteral("新房设置"), settings);
    connect(settings, &NewHouseSetStackWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(settings, &NewHouseSetStackWidget::setSuccess, this, [] { showTip(QStringLiteral("新房设置成功！")); });
}

// The lead lists are the micro website's pages. Leads handled there leave
// the counter when the list is closed.
void NewHouseStackWidget::openCouponsCustomerListWidget()
{
    if (!siteLeadOpeners().leadList)
        return;
    if (auto *popup = qobject_cast<CommonAddWidget *>(siteLeadOpeners().leadList(this, 0)))
        connect(popup, &CommonAddWidget::hasClose, this, &NewHouseStackWidget::download_couponsCustomerList);
}

void NewHouseStackWidget::openYuYueCustomerListWidget()
{
    if (!siteLeadOpeners().leadList)
        return;
    if (auto *popup = qobject_cast<CommonAddWidget *>(siteLeadOpeners().leadList(this, 1)))
        connect(popup, &CommonAddWidget::hasClose, this, &NewHouseStackWidget::download_yuYueCustomerList);
}
