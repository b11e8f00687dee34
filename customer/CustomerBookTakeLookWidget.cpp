#include "customer/CustomerBookTakeLookWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "customer/AddTakeLookWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "core/ReplyShape.h"
#include "widgets/lists/ScrollListWidget.h"
#include "widgets/listing/TakeLookListItem.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CustomerBookTakeLookWidget::CustomerBookTakeLookWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CustomerBookTakeLookWidget"));
    resize(356, 594);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#CustomerBookTakeLookWidget{background-color:white;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    takeLookListView = new ScrollListWidget(this);
    takeLookListView->setObjectName(QStringLiteral("takeLookListView"));
    layout->addWidget(takeLookListView, 1);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line_4"));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(200, 200, 200);border:0px;"));
    layout->addWidget(line);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("widget_14"));
    bar->setFixedHeight(45);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(10, 0, 0, 0);
    addTakeLookButton = new QPushButton(QStringLiteral("录入带看"), bar);
    addTakeLookButton->setObjectName(QStringLiteral("addTakeLookButton"));
    addTakeLookButton->setFixedWidth(90);
    addTakeLookButton->setMaximumHeight(28);
    addTakeLookButton->setMinimumHeight(28);
    addTakeLookButton->setCursor(Qt::PointingHandCursor);
    addTakeLookButton->setStyleSheet(QStringLiteral("border:0px;color:white;font: 14px \"微软雅黑\";"
                                                    "background-color: rgb(12, 145, 235);border-radius:5px;"));
    barLayout->addWidget(addTakeLookButton);
    barLayout->addStretch();
    layout->addWidget(bar);
    listRequest = new LatestRequest(this);
    // A list that cannot load says so on the page and keeps what it showed.
    connect(listRequest, &LatestRequest::failed, this, [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(listRequest, &LatestRequest::succeeded, this, [this] { clearRequestFailureOn(this); });
    connect(listRequest, &LatestRequest::succeeded, this, &CustomerBookTakeLookWidget::deal_followLookData);
    connect(addTakeLookButton, &QPushButton::clicked, this, &CustomerBookTakeLookWidget::deal_addTakeLook);
}

CustomerBookTakeLookWidget::~CustomerBookTakeLookWidget() = default;

void CustomerBookTakeLookWidget::setCustomer(RecordId id, const QString &name,
                                             const QList<CustomerBookDetail_Model::HouseItem> &houses, int kind)
{
    customerId = id;
    customerName = name;
    matchedHouses = houses;
    customerKind = kind;
    download_followLookData();
}

void CustomerBookTakeLookWidget::setAddVisible(bool visible)
{
    addTakeLookButton->setVisible(visible);
}

void CustomerBookTakeLookWidget::download_followLookData()
{
    FormBody body;
    body.add(QStringLiteral("id"), customerId);
    if (customerKind == 1 || customerKind == 2)
        body.add(QStringLiteral("type"), 0);
    else if (customerKind == 3)
        body.add(QStringLiteral("type"), 1);
    // Only the newest answer rebuilds the list: an older one would show the
    // customer before.
    listRequest->post(api::app_clientdaikanposts, body);
}

void CustomerBookTakeLookWidget::deal_followLookData(const QJsonValue &value)
{
    // The viewings come whole: a list of the wrong shape, or one long enough
    // to swamp the client, is a failure and the viewings shown stay.
    constexpr int maxViewings = 10000;
    if (!replyshape::isRowList(value, maxViewings)) {
        tellWrongShapeOn(this);
        return;
    }
    auto *model = new TakeLookCustomerList_Model(value, this);
    takeLookList = model->dataList;
    model->deleteLater();
    loadFollowLookList();
}

void CustomerBookTakeLookWidget::loadFollowLookList()
{
    // Cleared whole, so a customer without viewings gets the list's empty
    // picture from the first answer on.
    takeLookListView->clearItems();
    itemList.clear();
    // The newest viewings are laid out; the rest are told, not built.
    constexpr int shownViewings = 500;
    const int shown = qMin(takeLookList.size(), shownViewings);
    for (int i = 0; i < shown; ++i) {
        const TakeLookCustomerList_Model::ItemData &record = takeLookList.at(i);
        auto *item = new TakeLookListItem(this);
        item->setProjectLinks(customerKind == 3);
        takeLookListView->setMargins(10, 0, 0, 0, 5);
        takeLookListView->addItem(i, item);
        itemList << item;
        item->setHouses(record.userface, record.username, record.time, record.matchhouse, record.remark);
        if (record.tixing.id.isValid()) {
            item->setExpired(QStringLiteral("提醒:%1(%2-%3)")
                                 .arg(record.tixing.time, record.tixing.tixinguser, record.tixing.contents));
        }
    }
    if (takeLookList.size() > shown) {
        auto *more = new QLabel(QStringLiteral("另有%1条带看未显示").arg(takeLookList.size() - shown), this);
        more->setObjectName(QStringLiteral("label_moreViewings"));
        takeLookListView->addItem(shown, more);
    }
    emit listShown();
}

void CustomerBookTakeLookWidget::deal_addTakeLook()
{
    if (!customerId.isValid())
        return;
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(650, 540);
    popup->showWidget(QStringLiteral("录入带看(%1)").arg(customerName), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *form = new AddTakeLookWidget(this);
    // The customer kinds 1, 2 and 3 are the house kinds of the form; a
    // financial customer views sale listings.
    form->setNewHouseMode(customerId, matchedHouses, customerKind == 4 ? 1 : customerKind);
    popup->insertContent(0, form);
    popup->show();
    connect(form, &AddTakeLookWidget::addSuccess, popup, &CommonAddWidget::closeWidget);
    connect(form, &AddTakeLookWidget::addSuccess, this, [this] {
        download_followLookData();
        emit takeLookAdded();
        showTip(QStringLiteral("录入带看成功！"));
    });
}
