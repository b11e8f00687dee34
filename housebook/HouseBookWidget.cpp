#include "HouseBookWidget.h"
#include "core/JsonFields.h"
#include "forms/ListingFormOpeners.h"

#include "HouseBookCollectWidget.h"
#include "HouseBookHistoryWidget.h"
#include "HouseBookListWidget.h"
#include "HouseBookNoticeWidget.h"
#include "HouseBookSetWidget.h"
#include "HighSeperateReportHistoryWidget.h"
#include "apphost/AppHost.h"
#include "apphost/AppNames.h"
#include "apphost/MaterialPages.h"
#include "core/LocalSocketServerObject.h"
#include "QuickAddHouseWidget.h"

#include "storage/BaseSqlObject.h"
#include "storage/CompanySQLConfig_DataSqltable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/HouseMessage_DataSqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/controls/RotatingLabel.h"
#include "widgets/kit/StayTunedWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

std::function<bool()> HouseBookWidget::noticePending;

namespace {
const QString tabStyle = QStringLiteral(
    "QPushButton{color:rgb(140,140,140);border:none;border-bottom:3px solid white;font:15px \"微软雅黑\";}");
const QString currentTabStyle = QStringLiteral(
    "QPushButton{color:rgb(12,145,235);border:none;border-bottom:3px solid rgb(12,145,235);font:15px \"微软雅黑\";}");

// Every pop-up of the page: over a light shade, a click on the shade shaking
// it instead of closing it, centred.
void showHouseBookPopup(CommonAddWidget *popup, int width, int height, const QString &title, QWidget *content)
{
    popup->resize(width, height);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->insertContent(0, content);
    popup->show();
}

QToolButton *toolButton(const QString &name, const QString &icon, const QString &hover, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setMaximumWidth(40);
    // Without an icon a tool button is 19 pixels square and would shrink its picture.
    button->setMinimumSize(30, 30);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton{border:none;image:url(%1);}"
                                         "QToolButton:hover,QToolButton:pressed{image:url(%2);background:rgb(230,230,230);}")
                              .arg(icon, hover));
    return button;
}
// The pending badge's place: it asks for the room of the widest badge, and
// can shrink to what the badge shown needs.
class BadgeSlot : public QWidget
{
public:
    using QWidget::QWidget;
    int reserved = 0;
    QSize sizeHint() const override
    {
        const QSize own = QWidget::sizeHint();
        return QSize(qMax(reserved, own.width()), own.height());
    }
};
} // namespace

HouseBookWidget::HouseBookWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HouseBookWidget"));
    resize(1500, 688);
    QFont pageFont = font();
    pageFont.setPointSize(11);
    setFont(pageFont);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    bookStackedWidget = new QStackedWidget(this);
    bookStackedWidget->setObjectName(QStringLiteral("bookStackedWidget"));
    outer->addWidget(bookStackedWidget);
    auto *page = new QWidget(bookStackedWidget);
    page->setObjectName(QStringLiteral("page"));
    bookStackedWidget->addWidget(page);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);

    auto *navWidget = new QWidget(page);
    navWidget->setObjectName(QStringLiteral("navWidget"));
    navWidget->setMinimumHeight(44);
    navWidget->setAttribute(Qt::WA_StyledBackground);
    navWidget->setStyleSheet(QStringLiteral("#navWidget{background:white;border-bottom:1px solid rgb(230,230,230);}"));
    horizontalLayout = new QHBoxLayout(navWidget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(10, 0, 10, 0);

    auto *widget_2 = new QWidget(navWidget);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setMaximumWidth(230);
    auto *left = new QHBoxLayout(widget_2);
    left->setContentsMargins(0, 0, 0, 0);
    auto *setPushButton = new QPushButton(QIcon(QStringLiteral(":/res/icon_set.png")), QStringLiteral("设置"), widget_2);
    setPushButton->setObjectName(QStringLiteral("setPushButton"));
    setPushButton->setMaximumWidth(70);
    publishPushButton = new QPushButton(QIcon(QStringLiteral(":/res/icon_add.png")), QStringLiteral("新增出售"), widget_2);
    publishPushButton->setObjectName(QStringLiteral("publishPushButton"));
    publishPushButton->setMaximumWidth(80);
    quickAddHouseButton = new QPushButton(QIcon(QStringLiteral(":/res/houseml.png")), QStringLiteral("秒录房源"), widget_2);
    quickAddHouseButton->setObjectName(QStringLiteral("quickAddHouseButton"));
    quickAddHouseButton->setMaximumWidth(85);
    for (QPushButton *b : {setPushButton, publishPushButton, quickAddHouseButton}) {
        b->setFlat(true);
        b->setIconSize(QSize(20, 20));
        // The widths are the designer's; a font wider than the one they were
        // made for still shows the whole text.
        b->setMaximumWidth(qMax(b->maximumWidth(), b->sizeHint().width()));
        left->addWidget(b);
    }
    widget_2->setMaximumWidth(qMax(widget_2->maximumWidth(), widget_2->sizeHint().width()));
    horizontalLayout->addWidget(widget_2);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto makeTab = [navWidget](const char *name, const QString &text) {
        auto *b = new QPushButton(text, navWidget);
        b->setObjectName(QLatin1String(name));
        b->setFlat(true);
        b->setMinimumWidth(80);
        b->setMaximumWidth(120);
        b->setMinimumHeight(40);
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(tabStyle);
        return b;
    };
    mySaleHousePushButton = makeTab("mySaleHousePushButton", QStringLiteral("我的出售"));
    myRentHousePushButton = makeTab("myRentHousePushButton", QStringLiteral("我的出租"));
    storeSaleHosuePushButton = makeTab("storeSaleHosuePushButton", QStringLiteral("出售房源"));
    storeRentHosuePushButton = makeTab("storeRentHosuePushButton", QStringLiteral("出租房源"));
    materialHousePushButton = makeTab("materialHousePushButton", QStringLiteral("资料盘"));
    for (QPushButton *b : {mySaleHousePushButton, myRentHousePushButton, storeSaleHosuePushButton,
                           storeRentHosuePushButton, materialHousePushButton})
        horizontalLayout->addWidget(b);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto *widget_4 = new BadgeSlot(navWidget);
    widget_4->setObjectName(QStringLiteral("widget_4"));
    widget_4->setToolTip(QStringLiteral("搜索关键字<待处理>快速定位所有待处理房源"));
    auto *l4 = new QHBoxLayout(widget_4);
    l4->setContentsMargins(0, 0, 0, 0);
    pushButton_deal = new QPushButton(QStringLiteral("待处理:我的出售0套;我的出租0套"), widget_4);
    pushButton_deal->setObjectName(QStringLiteral("pushButton_deal"));
    pushButton_deal->setMaximumHeight(26);
    pushButton_deal->setCursor(Qt::PointingHandCursor);
    pushButton_deal->setStyleSheet(QStringLiteral("color:white;font-weight:bold;background:red;border-radius:4px;padding:0 8px;"));
    l4->addStretch();
    l4->addWidget(pushButton_deal);
    // The badge comes and goes and its counts grow; its place asks for the
    // width four-digit counts need, so the tabs never move under the
    // pointer, and gives it up first in a narrow window.
    pushButton_deal->setText(QStringLiteral("待处理:我的出售9999套;我的出租9999套"));
    pushButton_deal->ensurePolished();
    widget_4->reserved = pushButton_deal->sizeHint().width();
    pushButton_deal->setText(QStringLiteral("待处理:我的出售0套;我的出租0套"));
    horizontalLayout->addWidget(widget_4);

    widget_report = new QWidget(navWidget);
    widget_report->setObjectName(QStringLiteral("widget_report"));
    auto *lr = new QHBoxLayout(widget_report);
    lr->setContentsMargins(0, 0, 0, 0);
    auto *pushButton_report = new QPushButton(QStringLiteral("举报审核"), widget_report);
    pushButton_report->setObjectName(QStringLiteral("pushButton_report"));
    pushButton_report->setMaximumHeight(26);
    pushButton_report->setStyleSheet(QStringLiteral("color:white;font-weight:bold;background:rgb(224,165,22);border-radius:4px;padding:0 8px;"));
    lr->addWidget(pushButton_report);
    horizontalLayout->addWidget(widget_report);

    auto *widget = new QWidget(navWidget);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setMaximumWidth(147);
    auto *lt = new QHBoxLayout(widget);
    lt->setContentsMargins(0, 0, 0, 0);
    refreshLabel = new RotatingLabel(widget);
    refreshLabel->setObjectName(QStringLiteral("refreshLabel"));
    // An empty label has no size of its own: the bar would squeeze the
    // refresh picture and the spinner down to a dot.
    refreshLabel->setMinimumSize(30, 30);
    refreshLabel->setAlignment(Qt::AlignCenter);
    auto *history = toolButton(QStringLiteral("houseHistoryToolButton"), ":/res/ls1.png", ":/res/ls2.png", widget);
    auto *collect = toolButton(QStringLiteral("houseCollectToolButton"), ":/res/sc1.png", ":/res/sc2.png", widget);
    houseAlertToolButton = toolButton(QStringLiteral("houseAlertToolButton"), ":/res/tx.png", ":/res/tx2.png", widget);
    history->setToolTip(QStringLiteral("浏览记录"));
    collect->setToolTip(QStringLiteral("我的收藏"));
    houseAlertToolButton->setToolTip(QStringLiteral("新房源提醒"));
    lt->addWidget(refreshLabel);
    lt->addWidget(history);
    lt->addWidget(collect);
    lt->addWidget(houseAlertToolButton);
    horizontalLayout->addWidget(widget);
    pageLayout->addWidget(navWidget);

    stackedWidget = new QStackedWidget(page);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("#stackedWidget{background:white;}"));
    pageLayout->addWidget(stackedWidget);

    pushButton_deal->hide();
    refreshLabel->setImages(QStringLiteral("://res/sx1.png"), QStringLiteral("://res/sx2.png"), QStringLiteral("://res/timg22.gif"));

    connect(publishPushButton, &QPushButton::clicked, this, &HouseBookWidget::dealPublishClick);
    connect(setPushButton, &QPushButton::clicked, this, &HouseBookWidget::dealSetClick);
    connect(quickAddHouseButton, &QPushButton::clicked, this, &HouseBookWidget::quickAddHouseClick);
    connect(pushButton_report, &QPushButton::clicked, this, &HouseBookWidget::loadReportWidget);
    connect(refreshLabel, &RotatingLabel::clickItem, this, &HouseBookWidget::refreshData);
    connect(pushButton_deal, &QPushButton::clicked, this, &HouseBookWidget::goToMySale);
    connect(history, &QToolButton::clicked, this, &HouseBookWidget::gotoHistoryPage);
    connect(collect, &QToolButton::clicked, this, &HouseBookWidget::gotoCollectPage);
    connect(houseAlertToolButton, &QToolButton::clicked, this, &HouseBookWidget::gotoNoticePage);
    // Listings changed by another page (an estate merged in 小区) or another
    // client reach the store by a synchronisation, whose notice comes once
    // the store holds them: the badge counts them then.
    auto *houseBus = new LocalSocketServerObject(HouseMsg, this);
    connect(houseBus, &LocalSocketServerObject::reviceMsg, this, &HouseBookWidget::getNotDealHouse);
    houseBus->startBind();

    QTimer::singleShot(50, this, &HouseBookWidget::startSequence);
}

void HouseBookWidget::startSequence()
{
    UserMessage_DataSqlTable users;
    if (users.getUserMessage().userinfo.ismanager)
        widget_report->show();
    else
        widget_report->setVisible(users.getAuthSelected(100));

    HouseBookSet_SqlTable set;
    QVariantMap cache;
    const QList<QVariantMap> items = set.getItemList(true, cache);
    if (!items.isEmpty()) {
        static const QMap<int, int> tabKind = {{1, 2}, {2, 1}, {3, 4}, {4, 3}};
        currentKind = tabKind.value(jsonfields::number(items.first().value(QStringLiteral("id"))), currentKind);
    }
    setCurrentPage(currentKind);

    connect(mySaleHousePushButton, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(myRentHousePushButton, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
    connect(storeSaleHosuePushButton, &QPushButton::clicked, this, [this] { setCurrentPage(3); });
    connect(storeRentHosuePushButton, &QPushButton::clicked, this, [this] { setCurrentPage(4); });
    connect(materialHousePushButton, &QPushButton::clicked, this, [this] { setCurrentPage(8); });
    layoutCategoryTabs();
    downloadData();
}

QPushButton *HouseBookWidget::tabOfItem(int item) const
{
    switch (item) {
    case 1: return myRentHousePushButton;
    case 2: return mySaleHousePushButton;
    case 3: return storeRentHosuePushButton;
    case 4: return storeSaleHosuePushButton;
    case 5: return materialHousePushButton;
    default: return nullptr;
    }
}

void HouseBookWidget::layoutCategoryTabs()
{
    for (QPushButton *b : {mySaleHousePushButton, myRentHousePushButton, storeSaleHosuePushButton,
                           storeRentHosuePushButton, materialHousePushButton}) {
        horizontalLayout->removeWidget(b);
        b->hide();
    }
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    const QList<QVariantMap> items = set.getItemList(true, cache);
    for (int i = items.size() - 1; i >= 0; --i) {
        QPushButton *b = tabOfItem(jsonfields::number(items.at(i).value(QStringLiteral("id"))));
        if (!b || horizontalLayout->indexOf(b) >= 0)
            continue;
        horizontalLayout->insertWidget(2, b);
        b->show();
    }
    // Tab walks the tabs as the settings lay them out, not as they were made.
    const QList<QPushButton *> shown = visibleTabs();
    for (int i = 1; i < shown.size(); ++i)
        QWidget::setTabOrder(shown.at(i - 1), shown.at(i));
}

QList<QPushButton *> HouseBookWidget::visibleTabs() const
{
    QList<QPushButton *> tabs;
    for (int i = 0; i < horizontalLayout->count(); ++i) {
        auto *b = qobject_cast<QPushButton *>(horizontalLayout->itemAt(i)->widget());
        if (b && b->objectName().endsWith(QLatin1String("PushButton")) && b->objectName() != QLatin1String("publishPushButton"))
            tabs << b;
    }
    return tabs;
}

void HouseBookWidget::styleTabs(QPushButton *current)
{
    for (QPushButton *b : {mySaleHousePushButton, myRentHousePushButton, storeSaleHosuePushButton,
                           storeRentHosuePushButton, materialHousePushButton})
        b->setStyleSheet(b == current ? currentTabStyle : tabStyle);
}

HouseBookListWidget *HouseBookWidget::ensureList(HouseBookListWidget *&list, int listKind, bool countsPending)
{
    if (!list) {
        list = new HouseBookListWidget(this);
        list->setListKind(listKind, 0);
        if (countsPending)
            connect(list, &HouseBookListWidget::refreshNotDeal, this, &HouseBookWidget::getNotDealHouse);
    }
    if (stackedWidget->indexOf(list) < 0)
        stackedWidget->addWidget(list);
    stackedWidget->setCurrentWidget(list);
    return list;
}

HouseBookListWidget *HouseBookWidget::listOfKind(int kind) const
{
    switch (kind) {
    case 1: return mySaleList;
    case 2: return myRentList;
    case 3: return storeSaleList;
    case 4: return storeRentList;
    default: return nullptr;
    }
}

QWidget *HouseBookWidget::currentInnerPage() const
{
    return stackedWidget->currentWidget();
}

QWidget *HouseBookWidget::currentOuterPage() const
{
    return bookStackedWidget->currentWidget();
}

void HouseBookWidget::setCurrentPage(int kind)
{
    if (kind == 8 || kind < 5) {
        currentKind = kind;
        styleTabs(nullptr);
        switch (kind) {
        case 1:
            publishPushButton->setText(QStringLiteral("新增出售"));
            quickAddHouseButton->setText(QStringLiteral("秒录房源"));
            styleTabs(mySaleHousePushButton);
            ensureList(mySaleList, 2, true);
            break;
        case 2:
            publishPushButton->setText(QStringLiteral("新增出租"));
            quickAddHouseButton->setText(QStringLiteral("秒录房源"));
            styleTabs(myRentHousePushButton);
            ensureList(myRentList, 1, true);
            break;
        case 3:
            publishPushButton->setText(QStringLiteral("新增出售"));
            quickAddHouseButton->setText(QStringLiteral("秒录房源"));
            styleTabs(storeSaleHosuePushButton);
            ensureList(storeSaleList, 4, false);
            break;
        case 4:
            publishPushButton->setText(QStringLiteral("新增出租"));
            quickAddHouseButton->setText(QStringLiteral("秒录房源"));
            styleTabs(storeRentHosuePushButton);
            ensureList(storeRentList, 3, false);
            break;
        case 8:
            publishPushButton->setText(QStringLiteral("新增房源"));
            quickAddHouseButton->setText(QStringLiteral("批量导入"));
            styleTabs(materialHousePushButton);
            // The owner-data list comes from its own family; until that has
            // registered its pages the coming-soon page stands in.
            if (!materialList) {
                const MaterialPages pages = materialPages();
                materialListFromFamily = bool(pages.createList);
                materialList = materialListFromFamily ? pages.createList(this) : new StayTunedWidget(this);
                materialList->setObjectName(QStringLiteral("materialList"));
            }
            if (stackedWidget->indexOf(materialList) < 0)
                stackedWidget->addWidget(materialList);
            stackedWidget->setCurrentWidget(materialList);
            break;
        default:
            break;
        }
        return;
    }
    if (kind == 5)
        gotoHistoryPage(false);
    else if (kind == 6)
        gotoCollectPage(false);
    else if (kind == 7)
        gotoNoticePage(false);
}

void HouseBookWidget::showSidePage(QWidget *page)
{
    if (bookStackedWidget->indexOf(page) < 0)
        bookStackedWidget->addWidget(page);
    bookStackedWidget->setCurrentWidget(page);
}

void HouseBookWidget::gotoHistoryPage(bool)
{
    if (!historyPage) {
        auto *page = new HouseBookHistoryWidget(this);
        connect(page, &HouseBookHistoryWidget::back_mainPage, this, &HouseBookWidget::backMainPage);
        historyPage = page;
    }
    showSidePage(historyPage);
}

void HouseBookWidget::gotoCollectPage(bool)
{
    if (!collectPage) {
        auto *page = new HouseBookCollectWidget(this);
        connect(page, &HouseBookCollectWidget::back_mainPage, this, &HouseBookWidget::backMainPage);
        collectPage = page;
    }
    showSidePage(collectPage);
}

void HouseBookWidget::gotoNoticePage(bool)
{
    if (!noticePage) {
        auto *page = new HouseBookNoticeWidget(this);
        connect(page, &HouseBookNoticeWidget::back_mainPage, this, &HouseBookWidget::backMainPage);
        noticePage = page;
    }
    showSidePage(noticePage);
    styleAlertButton();
}

void HouseBookWidget::styleAlertButton()
{
    const bool pending = noticePending && noticePending();
    const QString normal = pending ? QStringLiteral(":/res/tx3.png") : QStringLiteral(":/res/tx.png");
    const QString hover = pending ? QStringLiteral(":/res/tx4.png") : QStringLiteral(":/res/tx2.png");
    houseAlertToolButton->setStyleSheet(QStringLiteral("QToolButton{border:none;image:url(%1);}"
                                                       "QToolButton:hover,QToolButton:pressed{image:url(%2);background:rgb(230,230,230);}")
                                            .arg(normal, hover));
    houseAlertToolButton->setProperty("alertPending", pending);
}

void HouseBookWidget::backMainPage()
{
    bookStackedWidget->setCurrentIndex(0);
    styleAlertButton();
}

void HouseBookWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    styleAlertButton();
}

void HouseBookWidget::downloadData()
{
    refreshLabel->startRotaing();
    auto *sync = new BaseSqlObject();
    connect(sync, &BaseSqlObject::loadDataSuccess, this, &HouseBookWidget::dealSuccessResult);
    connect(sync, &BaseSqlObject::loadDataFinish, this, &HouseBookWidget::dealDataResult);
    connect(sync, &BaseSqlObject::loadDataFinish, sync, &QObject::deleteLater);
    sync->download_house(true, true);
    QTimer::singleShot(1000, this, &HouseBookWidget::download_firstData);
    QTimer::singleShot(3000, this, &HouseBookWidget::download_sencondData);
    QTimer::singleShot(5000, this, &HouseBookWidget::download_thirdData);
}

void HouseBookWidget::stageDownload(const QList<int> &tables, bool reportResult)
{
    auto *data = new BaseSqlObject();
    connect(data, &BaseSqlObject::allLoadFinish, data, &QObject::deleteLater);
    if (reportResult)
        connect(data, &BaseSqlObject::loadDataFinish, this, &HouseBookWidget::dealDataResult);
    data->updataSqlData(tables);
}

void HouseBookWidget::download_firstData()
{
    stageDownload({2, 3, 6, 7}, true);
}

void HouseBookWidget::download_sencondData()
{
    stageDownload({9, 12, 13, 14, 15, 19}, false);
}

void HouseBookWidget::download_thirdData()
{
    stageDownload({4, 8, 16, 17}, false);
}

void HouseBookWidget::dealDataResult(int type)
{
    if (type == 1) {
        refreshLabel->stopRotaing();
        getNotDealHouse();
    } else if (type == 6) {
        layoutCategoryTabs();
    }
}

void HouseBookWidget::dealSuccessResult(int type)
{
    if (type != 1)
        return;
    // Columns that a newer table layout added to the local listing and estate
    // tables hold nothing for the rows stored before: fetch their values
    // once, and forget the pending columns once they were stored. A failed
    // fetch leaves them listed for the next synchronisation.
    CompanySQLConfig_DataSqltable config;
    const QList<QVariantMap> houseColumns = config.jsonToMapVector(config.getHouseAddKey());
    const QList<QVariantMap> communityColumns = config.jsonToMapVector(config.getCommunityAddKey());
    if ((houseColumns.isEmpty() && communityColumns.isEmpty()) || backfill)
        return;
    auto *data = new BaseSqlObject(this);
    backfill = data;
    connect(data, &BaseSqlObject::loadDataFinish, data, &QObject::deleteLater);
    connect(data, &BaseSqlObject::loadDataSuccess, this, [](int done) {
        if (done != 18)
            return;
        CompanySQLConfig_DataSqltable stored;
        stored.setValue(QStringLiteral("house_add_key"), QString());
        stored.setValue(QStringLiteral("community_add_key"), QString());
    });
    data->download_keyHouse(houseColumns, communityColumns);
}

void HouseBookWidget::refreshData()
{
    if (currentKind == 8) {
        refreshMaterialList();
        return;
    }
    refreshLabel->startRotaing();
    for (HouseBookListWidget *list : {mySaleList, myRentList, storeSaleList, storeRentList}) {
        if (list)
            list->clearRows();
    }
    QPointer<QProgressIndicator> overlay =
        QProgressIndicator::showWaitOverlay(stackedWidget, false, QStringLiteral("获取房源列表中..."));
    HouseBookListWidget::syncFromServer(this, [this, overlay] {
        if (overlay)
            overlay->stopAnimation();
        refreshLabel->stopRotaing();
        for (HouseBookListWidget *list : {mySaleList, myRentList, storeSaleList, storeRentList}) {
            if (list)
                list->refreshPage();
        }
        // The synchronisation may have brought pending listings: the badge
        // counts what the store holds now.
        getNotDealHouse();
    });
    auto *settings = new BaseSqlObject();
    connect(settings, &BaseSqlObject::loadDataFinish, this, [this](int type) {
        if (type == 6)
            layoutCategoryTabs();
    });
    connect(settings, &BaseSqlObject::allLoadFinish, settings, &QObject::deleteLater);
    settings->updataSqlData(6);
    getNotDealHouse();
}

void HouseBookWidget::getNotDealHouse()
{
    SearchParamValue param;
    param.keyword = QStringLiteral("待处理");
    HouseMessage_DataSqlTable store;
    saleUnDealCount = store.getHouseCount(2, 0, false, param);
    showUnDealLabel();
    rentUnDealCount = store.getHouseCount(1, 0, false, param);
    showUnDealLabel();
}

void HouseBookWidget::showUnDealLabel()
{
    if (saleUnDealCount <= 0 && rentUnDealCount <= 0) {
        pushButton_deal->hide();
        return;
    }
    QStringList parts;
    if (saleUnDealCount > 0)
        parts << QStringLiteral("我的出售%1套").arg(saleUnDealCount);
    if (rentUnDealCount > 0)
        parts << QStringLiteral("我的出租%1套").arg(rentUnDealCount);
    pushButton_deal->setText(QStringLiteral("待处理:%1").arg(parts.join(QLatin1Char(';'))));
    pushButton_deal->show();
}

void HouseBookWidget::goToMySale()
{
    const QString text = pushButton_deal->text();
    if (text.contains(QStringLiteral("我的出售")) && currentKind != 1) {
        if (horizontalLayout->indexOf(mySaleHousePushButton) < 0) {
            showTip(QStringLiteral("您的当前设置没有<我的出售>,请先前往左上角设置中类目排序勾选出<我的出售>项！"));
            return;
        }
        setCurrentPage(1);
        mySaleList->showPending();
    } else if (text.contains(QStringLiteral("我的出租")) && currentKind != 2) {
        if (horizontalLayout->indexOf(myRentHousePushButton) < 0) {
            showTip(QStringLiteral("您的当前设置没有<我的出租>,请先前往左上角设置中类目排序勾选出<我的出租>项！"));
            return;
        }
        setCurrentPage(2);
        myRentList->showPending();
    }
}

void HouseBookWidget::dealSetClick()
{
    // Hung on the window rather than this page: the workbench paints every
    // widget under its page stack white, which would wash out the dialog's
    // grey left bar and its marked entries.
    auto *popup = new CommonAddWidget(window());
    auto *dialog = new HouseBookSetWidget(this, 1);
    showHouseBookPopup(popup, 762, 662, QStringLiteral("房源本设置"), dialog);
    connect(dialog, &HouseBookSetWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(dialog, &HouseBookSetWidget::setSuccess, this, [this, popup] {
        showTip(QStringLiteral("设置应用成功！"));
        popup->closeWidget();
        refreshData();
        layoutCategoryTabs();
    });
}

void HouseBookWidget::dealPublishClick()
{
    if (currentKind == 8) {
        addMaterialHouse();
        return;
    }
    if (currentKind < 1 || currentKind > 4)
        return;
    UserMessage_DataSqlTable users;
    if (!users.getAuthSelected(7) && !users.getUserMessage().userinfo.ismanager) {
        showWarning(QStringLiteral("您当前职位不支持录入新房源权限！"));
        return;
    }
    const bool rent = currentKind == 2 || currentKind == 4;
    const bool fromOwnTab = currentKind == 1 || currentKind == 2;
    listingforms::openNew(this, rent, [this, rent, fromOwnTab](RecordId) { listingAdded(rent, fromOwnTab); });
}

void HouseBookWidget::listingAdded(bool rent, bool fromOwnTab)
{
    // The form has synchronised the store already: the lists of its kind
    // only read it again.
    const QList<HouseBookListWidget *> lists =
        rent ? QList<HouseBookListWidget *>{myRentList, storeRentList} : QList<HouseBookListWidget *>{mySaleList, storeSaleList};
    for (HouseBookListWidget *list : lists) {
        if (list)
            list->refreshPage();
    }
    if (fromOwnTab) {
        showTip(QStringLiteral("房源添加成功！"));
        return;
    }
    // From the company's tabs the new listing is not where the agent stands:
    // offer to go to the agent's own listings of its kind.
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("查看"));
    alert->setCancelText(QStringLiteral("我知道了"));
    connect(alert, &AlertWidget::sureClick, this, [rent] { openApp(APP_HouseBook, rent ? 2 : 1, 0); });
    alert->showMessage(QStringLiteral("房源已成功添加到房源本，是否查看?"), 2, 1);
}

void HouseBookWidget::refreshMaterialList()
{
    const MaterialPages pages = materialPages();
    if (materialList && materialListFromFamily && pages.refreshList)
        pages.refreshList(materialList);
}

void HouseBookWidget::addMaterialHouse()
{
    // No rights check: anyone may add an owner-data record.
    auto *popup = new CommonAddWidget(this);
    QPointer<CommonAddWidget> guard(popup);
    const MaterialPages pages = materialPages();
    QWidget *form = pages.createEntryForm ? pages.createEntryForm(this, [this, guard] {
        if (guard)
            guard->closeWidget();
        refreshMaterialList();
        showTip(QStringLiteral("添加资料盘房源成功！"));
    })
                                          : new StayTunedWidget(this);
    showHouseBookPopup(popup, 750, 650, QStringLiteral("添加出售资料盘"), form);
}

void HouseBookWidget::loadReportWidget()
{
    showHouseBookPopup(new CommonAddWidget(this), 912, 662, QStringLiteral("举报管理"),
                       new HighSeperateReportHistoryWidget(this));
}

void HouseBookWidget::quickAddHouseClick()
{
    auto *quick = new QuickAddHouseWidget(this, currentKind == 8 ? 3 : 1);
    auto *popup = new CommonAddWidget(this);
    showHouseBookPopup(popup, 750, 550, QStringLiteral("房源快速录入"), quick);
    connect(quick, &QuickAddHouseWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(quick, &QuickAddHouseWidget::importSuccess, this, [this, popup](const QString &text) {
        popup->closeWidget();
        setCurrentPage(1);
        refreshData();
        showTip(text);
    });
    connect(quick, &QuickAddHouseWidget::importMaterialSuccess, this, [this, popup](const QString &text) {
        popup->closeWidget();
        refreshMaterialList();
        showTip(text);
    });
}
