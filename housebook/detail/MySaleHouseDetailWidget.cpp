#include "MySaleHouseDetailWidget.h"
#include "widgets/requests/FormSender.h"

#include "DetailRights.h"
#include "HouseDetailFirstPageWidget.h"
#include "housebook/forms/ListingFormOpeners.h"
#include "HouseDetailDescribesWidget.h"
#include "HouseDetailSecondPageWidget.h"
#include "HouseDetailThirdPageWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"
#include "widgets/requests/LatestRequest.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/pickers/DayWorkChooseSendPeopleWidget.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>


namespace {

QPushButton *detailTabButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumWidth(70);
    button->setCursor(Qt::PointingHandCursor);
    // The detail's pages: Tab reaches them, Space opens one; a click leaves
    // the keyboard where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

MySaleHouseDetailWidget::MySaleHouseDetailWidget(QWidget *parent, int startPage, int summarySubPage)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MySaleHouseDetailWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(900, 680);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);

    auto *widget = new QWidget(this);
    widget->setObjectName(QStringLiteral("widget"));
    widget->setFixedHeight(50);
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("QWidget#widget{background-color: rgb(243, 246, 246);border-top-left-radius:6px;"
                                         "border-top-right-radius:6px;border-bottom:1px solid rgb(221, 221, 221);}"));
    auto *horizontalLayout = new QHBoxLayout(widget);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto *deletePushButton_2 = new QPushButton(widget);
    deletePushButton_2->setObjectName(QStringLiteral("deletePushButton_2"));
    deletePushButton_2->setFlat(true);
    deletePushButton_2->setMinimumSize(20, 20);
    deletePushButton_2->setStyleSheet(QStringLiteral("border: 0px;background:transparent;"));
    // A blank that balances the × so that the tabs stand centred: no
    // control, which Tab would frame round nothing.
    deletePushButton_2->setEnabled(false);
    horizontalLayout->addWidget(deletePushButton_2);
    horizontalLayout->addStretch();
    firstPagePushButton = detailTabButton(QStringLiteral("房源详情"), "firstPagePushButton", widget);
    secondPagePushButton = detailTabButton(QStringLiteral("房源实勘"), "secondPagePushButton", widget);
    pushButton_describes = detailTabButton(QStringLiteral("房源推广"), "pushButton_describes", widget);
    thirdPagePushButton = detailTabButton(QStringLiteral("小区档案"), "thirdPagePushButton", widget);
    for (QPushButton *b : {firstPagePushButton, secondPagePushButton, pushButton_describes, thirdPagePushButton})
        horizontalLayout->addWidget(b);
    horizontalLayout->addStretch();
    deletePushButton = new QPushButton(widget);
    deletePushButton->setObjectName(QStringLiteral("deletePushButton"));
    markPopupCloseButton(deletePushButton);
    deletePushButton->setFlat(true);
    deletePushButton->setMinimumSize(20, 20);
    deletePushButton->setCursor(Qt::PointingHandCursor);
    deletePushButton->setStyleSheet(QStringLiteral("QPushButton{image:url(:/res/icon_close.png);border:0px;background:transparent;}"
                                                   "QPushButton:hover{image:url(:/res/icon_main_window_close_pressed.png);}"));
    horizontalLayout->addWidget(deletePushButton);
    verticalLayout->addWidget(widget);

    auto *widget_2 = new QWidget(this);
    widget_2->setObjectName(QStringLiteral("widget_2"));
    widget_2->setAttribute(Qt::WA_StyledBackground);
    widget_2->setStyleSheet(QStringLiteral("QWidget#widget_2{background-color:white;border-bottom-left-radius:6px;"
                                           "border-bottom-right-radius:6px;}"));
    auto *gridLayout = new QGridLayout(widget_2);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    stackedWidget = new QStackedWidget(widget_2);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("border:0px;\nborder-radius:0px;"));
    // The form's two empty pages; the tab pages are added after them.
    for (const char *name : {"page", "page_2"}) {
        auto *empty = new QWidget(stackedWidget);
        empty->setObjectName(QLatin1String(name));
        stackedWidget->addWidget(empty);
    }
    gridLayout->addWidget(stackedWidget);
    verticalLayout->addWidget(widget_2, 1);

    connect(firstPagePushButton, &QPushButton::clicked, this, [this] { setCurrentPage(1, 1); });
    connect(secondPagePushButton, &QPushButton::clicked, this, [this] { setCurrentPage(2, 1); });
    connect(thirdPagePushButton, &QPushButton::clicked, this, [this] { setCurrentPage(3, 1); });
    connect(pushButton_describes, &QPushButton::clicked, this, [this] { setCurrentPage(4, 1); });
    connect(deletePushButton, &QPushButton::clicked, this, &MySaleHouseDetailWidget::closeThisWidget);

    setCurrentPage(startPage, summarySubPage);

    houseBus = new LocalSocketServerObject(HouseMsg, this);
    connect(houseBus, &LocalSocketServerObject::reviceMsg, this, &MySaleHouseDetailWidget::houseChange);
    houseBus->startBind();
}

// The summary page of the listing with its lower tab host (follow-ups,
// viewings, change history, cooperation).
MySaleHouseDetailWidget::SummaryPage MySaleHouseDetailWidget::createFirstPage(int summarySubPage)
{
    SummaryPage page;
    auto *first = new HouseDetailFirstPageWidget(this, summarySubPage);
    connect(first, &HouseDetailFirstPageWidget::lastHouse, this, &MySaleHouseDetailWidget::loadLastPage);
    connect(first, &HouseDetailFirstPageWidget::nextHouse, this, &MySaleHouseDetailWidget::loadNextPage);
    connect(first, &HouseDetailFirstPageWidget::houseEdit, this, &MySaleHouseDetailWidget::houseEdit);
    connect(first, &HouseDetailFirstPageWidget::fenPei, this, &MySaleHouseDetailWidget::fenPeiDeal);
    connect(first, &HouseDetailFirstPageWidget::refreshData, this, &MySaleHouseDetailWidget::houseChange);
    connect(first, &HouseDetailFirstPageWidget::goToPhoto, this, [this] { setCurrentPage(2, 1); });
    page.widget = first;
    page.setHouseData = [first](const HouseMessage_DataSqlTable::HouseMessageData &house, int type, bool refresh) {
        first->setHouseData(house, type, refresh);
    };
    page.hideTurnButtons = [first] { first->hideNavigationButtons(); };
    page.viewed = [first] { return first->detailViewed; };
    page.followed = [first] { return first->followAdded; };
    page.clearFlags = [first] { first->clearFollowFlags(); };
    return page;
}

void MySaleHouseDetailWidget::styleTabs(QPushButton *selected)
{
    const QString grey = QStringLiteral("QPushButton{color: rgb(140, 140, 140);border:0px;border-bottom:3px solid "
                                        "rgb(243, 246, 246);font: 15px \"微软雅黑\";background:transparent;padding:0 6px;}");
    const QString blue = QStringLiteral("QPushButton{color: rgb(12, 145, 235);border:0px;border-bottom:3px solid "
                                        "rgb(12, 145, 235);font: 15px \"微软雅黑\";background:transparent;padding:0 6px;}");
    for (QPushButton *b : {firstPagePushButton, secondPagePushButton, pushButton_describes, thirdPagePushButton})
        b->setStyleSheet(grey);
    if (selected)
        selected->setStyleSheet(blue);
}

void MySaleHouseDetailWidget::setCurrentPage(int page, int summarySubPage)
{
    QPushButton *buttons[] = {firstPagePushButton, secondPagePushButton, thirdPagePushButton, pushButton_describes};
    styleTabs(page >= 1 && page <= 4 ? buttons[page - 1] : nullptr);
    QWidget *shown = nullptr;
    const bool loaded = houseData.id.isValid();
    switch (page) {
    case 1:
        if (!summaryPage.widget) {
            summaryPage = createFirstPage(summarySubPage);
            if (loaded)
                summaryPage.setHouseData(houseData, houseType, false);
        }
        shown = summaryPage.widget;
        break;
    case 2:
        if (!photosPage) {
            photosPage = new HouseDetailSecondPageWidget(this);
            if (loaded)
                photosPage->setHouseData(houseData, true);
        }
        shown = photosPage;
        break;
    case 3:
        if (!estatePage) {
            estatePage = new HouseDetailThirdPageWidget(this);
            if (loaded)
                estatePage->loadCommunity(houseData.mycommunityid);
            connect(estatePage, &HouseDetailThirdPageWidget::deleteSuccess, this, &MySaleHouseDetailWidget::closeWidget);
            connect(estatePage, &HouseDetailThirdPageWidget::lastHouse, this, &MySaleHouseDetailWidget::loadLastPage);
            connect(estatePage, &HouseDetailThirdPageWidget::nextHouse, this, &MySaleHouseDetailWidget::loadNextPage);
        }
        shown = estatePage;
        break;
    case 4:
        if (!describesPage) {
            describesPage = new HouseDetailDescribesWidget(this);
            connect(describesPage, &HouseDetailDescribesWidget::lastHouse, this, &MySaleHouseDetailWidget::loadLastPage);
            connect(describesPage, &HouseDetailDescribesWidget::nextHouse, this, &MySaleHouseDetailWidget::loadNextPage);
            if (loaded)
                describesPage->setHouseData(houseData);
        }
        shown = describesPage;
        break;
    default:
        return;
    }
    m_currentPage = page;
    if (stackedWidget->indexOf(shown) < 0)
        stackedWidget->addWidget(shown);
    stackedWidget->setCurrentWidget(shown);
}

MySaleHouseDetailWidget *MySaleHouseDetailWidget::openInPopup(QWidget *host, const RecordIds &ids, int index,
                                                              std::function<void(int)> pageChanged)
{
    auto *popup = new CommonAddWidget(host);
    popup->resize(912, 692);
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->hideHeadWidget();
    auto *detail = new MySaleHouseDetailWidget(host, 1, 1);
    popup->insertContent(0, detail);
    popup->show();
    connect(detail, &MySaleHouseDetailWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    if (pageChanged)
        connect(detail, &MySaleHouseDetailWidget::pageChange, host, [pageChanged](int page) { pageChanged(page); });
    detail->setHouseList(index, ids, false);
    return detail;
}

void MySaleHouseDetailWidget::setHouseId(RecordId id)
{
    setHouseList(0, RecordIds{id}, false);
}

void MySaleHouseDetailWidget::tellListingNotFound()
{
    auto *box = new AlertWidget(this);
    box->setSureText(QStringLiteral("刷新"));
    box->setCancelText(QStringLiteral("我知道了"));
    connect(box, &AlertWidget::sureClick, this, &MySaleHouseDetailWidget::loadLocalData);
    box->showMessage(QStringLiteral("不能检索到该房源信息，您可以尝试刷新一下。"), 2, 1);
}

void MySaleHouseDetailWidget::setHouseList(int index, const RecordIds &ids, bool refresh)
{
    if (index < 0 || index >= ids.size())
        return;
    HouseMessage_DataSqlTable store;
    const HouseMessage_DataSqlTable::HouseMessageData model = store.getHouse(ids.at(index), true);
    if (ids.at(index).isValid() && !model.id.isValid()) {
        tellListingNotFound();
        // A step to a listing the store does not hold leaves the listing on
        // view, its row and the actions on it as they were.
        if (houseData.id.isValid())
            return;
    }
    m_currentIndex = index;
    houseIdList = ids;
    isRefresh = refresh;
    emit pageChange(index);
    houseDataDeal(model);
}

void MySaleHouseDetailWidget::houseDataDeal(const HouseMessage_DataSqlTable::HouseMessageData &model)
{
    houseData = model;
    houseType = model.types;
    // A listing the store does not hold is neither counted nor put into the
    // browse history: there is no listing 0 to count.
    if (model.id.isValid())
        addViewCount(model.id, model.types == 0 ? 1 : 2);
    const bool single = houseIdList.size() < 2;
    if (summaryPage.widget) {
        summaryPage.setHouseData(houseData, houseType, isRefresh);
        if (single)
            summaryPage.hideTurnButtons();
    }
    if (photosPage)
        photosPage->setHouseData(houseData, !isRefresh);
    if (estatePage) {
        estatePage->loadCommunity(houseData.mycommunityid);
        if (single)
            estatePage->hideTurnButtons();
    }
    if (describesPage) {
        describesPage->setHouseData(houseData);
        if (single)
            describesPage->hideTurnButtons();
    }
}

void MySaleHouseDetailWidget::addViewCount(RecordId id, int type)
{
    auto *request = new NetRequestObjecet(nullptr);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::app_addviews, FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("type"), type));
    if (houseData.isread != 0)
        return;
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    const QString stored = set.getReadHistory(cache);
    QStringList history = stored.isEmpty() ? QStringList() : stored.split(QLatin1Char(','));
    const QString idText = id.toString();
    if (history.contains(idText))
        return;
    history << idText;
    HouseBookSet_SqlTable::updateValue(QStringLiteral("readhistory"), history.join(QLatin1Char(',')));
}

bool MySaleHouseDetailWidget::checkMustFollow()
{
    if (summaryPage.widget && !summaryPage.viewed())
        return true;
    const bool privateListing = houseData.sf == 1;
    if (!detailrights::selected(privateListing ? 33 : 30))
        return true;
    if (detailrights::viewer().manager)
        return true;
    if (summaryPage.widget && summaryPage.followed())
        return true;
    showWarning(privateListing ? QStringLiteral("私盘房源设置了查看必跟进，请填写跟进后，再进行其他操作！")
                               : QStringLiteral("公盘房源设置了查看必跟进，请填写跟进后，再进行其他操作！"));
    return false;
}

void MySaleHouseDetailWidget::loadLastPage()
{
    if (!checkMustFollow())
        return;
    if (m_currentIndex == 0) {
        showWarning(QStringLiteral("当前页已经是第一条了"));
        return;
    }
    if (summaryPage.widget)
        summaryPage.clearFlags();
    setHouseList(m_currentIndex - 1, houseIdList, false);
}

void MySaleHouseDetailWidget::loadNextPage()
{
    if (!checkMustFollow())
        return;
    if (m_currentIndex + 1 >= houseIdList.size()) {
        showWarning(QStringLiteral("当前页已经是最后一条"));
        return;
    }
    if (summaryPage.widget)
        summaryPage.clearFlags();
    setHouseList(m_currentIndex + 1, houseIdList, false);
}

void MySaleHouseDetailWidget::closeThisWidget()
{
    if (checkMustFollow())
        emit closeWidget();
}

void MySaleHouseDetailWidget::houseChange()
{
    if (houseIdList.isEmpty())
        return;
    setHouseList(m_currentIndex, houseIdList, true);
}

void MySaleHouseDetailWidget::loadLocalData()
{
    auto *sync = new BaseSqlObject(this);
    QPointer<QProgressIndicator> overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(sync, &BaseSqlObject::loadDataFinish, sync, &QObject::deleteLater);
    connect(sync, &BaseSqlObject::loadDataFinish, this, [overlay] {
        if (overlay)
            overlay->stopAnimation();
    });
    sync->download_house(true, false);
}

void MySaleHouseDetailWidget::fenPeiDeal()
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(362, 662);
    popup->showWidget(QStringLiteral("选择分配人"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *picker = new DayWorkChooseSendPeopleWidget(this);
    popup->insertContent(0, picker);
    popup->show();
    connect(picker, &DayWorkChooseSendPeopleWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(picker, &DayWorkChooseSendPeopleWidget::backChooseResult, this, [this](const QList<QVariantMap> &list) {
        if (!list.isEmpty())
            fenPeiHouse(list.first());
    });
    picker->initChooseData(QList<QVariantMap>(), true, 0, 0);
}

void MySaleHouseDetailWidget::fenPeiHouse(const QVariantMap &staff)
{
    const RecordId houseId = houseData.id;
    // A staff member without an id is never given the listing as staff 0.
    const RecordId staffId = RecordId::of(staff.value(QStringLiteral("id")));
    if (!houseId.isValid())
        return;
    if (!staffId.isValid()) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    auto *box = new AlertWidget(this);
    box->setSureText(QStringLiteral("分配"));
    connect(box, &AlertWidget::sureClick, this, [this, houseId, staffId] {
        auto *request = FormSender(this).once().coverOn(nullptr).post(
            api::app_housefenpei, FormBody().add(QStringLiteral("id"), houseId).add(QStringLiteral("userid"), staffId));
        if (!request)
            return;
        // Covered until the local store has the new holder too.
        QPointer<QProgressIndicator> overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
        auto stop = [overlay] {
            if (overlay)
                overlay->stopAnimation();
        };
        connect(request, &NetRequestObjecet::loadFail, this, stop);
        connect(request, &NetRequestObjecet::loadSuccess, this, [this, stop] {
            auto *sync = new BaseSqlObject(this);
            connect(sync, &BaseSqlObject::loadDataFinish, this, stop);
            connect(sync, &BaseSqlObject::loadDataFinish, sync, &QObject::deleteLater);
            sync->download_house(true, false);
        });
    });
    // The names come from the staff list: shown as plain text.
    box->setPlainMessage();
    box->showMessage(QStringLiteral("你确定要将该房源分配给%1<%2>吗？")
                         .arg(jsonfields::text(staff.value(QStringLiteral("name"))),
                              jsonfields::text(staff.value(QStringLiteral("phone")))),
                     2, 1);
}

void MySaleHouseDetailWidget::houseEdit()
{
    if (!houseData.id.isValid())
        return;
    // The form starts from the listing as stored, not from the copy masked
    // for this window; the form itself hides what the rights keep from the
    // user, and sends it back unchanged.
    HouseMessage_DataSqlTable store;
    realDataEdit(store.getHouse(houseData.id, false, false));
}

void MySaleHouseDetailWidget::realDataEdit(const HouseMessage_DataSqlTable::HouseMessageData &model)
{
    // The window's own kind decides which form edits the listing.
    if (houseType != 0 && houseType != 1)
        return;
    HouseMessage_DataSqlTable::HouseMessageData house = model;
    house.types = houseType;
    listingforms::openEdit(window(), house, [](RecordId) { showTip(QStringLiteral("修改房源成功！")); });
}
