/*
 * Loads the items of one purchased service and lists them. The constructor builds the layout in
 * code and starts download_ListData at once; the reply goes to dealListdata, which checks it,
 * copies its items into dataList and calls showListView. A reply that fails the check leaves
 * dataList, the rows and loaded as they were.
 */
#include "PurchaseDetailSonDetailListWidget.h"

#include "PurchaseDetailSonDetailListView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Far beyond the items of any purchase: only keeps a runaway reply out of
// memory. The rows past kShownItems are told, not built.
constexpr int kMaxItems = 10000;
// With 1200 items, 1000 rows are built and the label after them tells of the other 200.
constexpr int kShownItems = 1000;
} // namespace

PurchaseDetailSonDetailListWidget::PurchaseDetailSonDetailListWidget(bool companyFlag, RecordId id, QWidget *parent)
    : QWidget(parent)
    , company(companyFlag)
    , serviceId(id)
{
    setObjectName(QStringLiteral("PurchaseDetailSonDetailListWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(590, 659);
    setStyleSheet(QStringLiteral("QWidget{\nbackground-color: rgb(255, 255, 255);\n}"));
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("widget"));
    frame->setStyleSheet(QStringLiteral("border:0px;"));
    grid->addWidget(frame, 0, 0);
    auto *column = new QVBoxLayout(frame);
    column->setObjectName(QStringLiteral("verticalLayout_3"));
    column->setSpacing(0);
    column->setContentsMargins(0, 10, 0, 10);
    customListWidget = new ScrollListWidget(frame);
    customListWidget->setObjectName(QStringLiteral("customListWidget"));
    customListWidget->setStyleSheet(QStringLiteral("font: 13px \"微软雅黑\";"));
    column->addWidget(customListWidget);
    // Comes last, since the reply ends up in customListWidget, which must exist by then.
    download_ListData();
}

void PurchaseDetailSonDetailListWidget::download_ListData()
{
    auto *request = new NetRequestObjecet(this);
    tellLoadFailureOn(this, request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &PurchaseDetailSonDetailListWidget::dealListdata);
    // Each load has its own request object; loadFinish frees it, and the parent does so if the
    // widget goes first.
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    // The type sent is 0 with the company flag set and 1 without it, the reverse of the bool read
    // as a number.
    request->download(api::softpack_getbuyItemposts,
                      FormBody().add(QStringLiteral("type"), company ? 0 : 1).add(QStringLiteral("id"), serviceId));
}

void PurchaseDetailSonDetailListWidget::dealListdata(QJsonValue value)
{
    if (!replyshape::isRowList(value, kMaxItems)) {
        tellWrongShapeOn(this);
        return;
    }
    auto *model = new APPMorePurchaseList_Model(value, this);
    // The list is copied out before the model goes, so items() does not depend on the model's
    // life.
    dataList = model->dataList;
    model->deleteLater();
    loaded = true;
    showListView();
}

void PurchaseDetailSonDetailListWidget::showListView()
{
    // Clearing first lets a repeated load replace the rows instead of adding to them, with indexes
    // from 0 again.
    customListWidget->clearItems();
    const int shown = qMin(dataList.size(), kShownItems);
    for (int i = 0; i < shown; ++i) {
        const APPMorePurchaseList_Model::ListData &item = dataList.at(i);
        auto *row = new PurchaseDetailSonDetailListView(this);
        customListWidget->addItem(i, row);
        row->setName(item.title);
        row->setNum(item.count);
        row->setTime(item.buytime);
        row->setPeople(QStringLiteral("联系人：") + item.sname);
        row->setAddress(QStringLiteral("配送地址：") + item.saddress);
    }
    if (dataList.size() > shown) {
        auto *more = new QLabel(QStringLiteral("另有%1条未显示").arg(dataList.size() - shown), this);
        more->setObjectName(QStringLiteral("label_moreItems"));
        customListWidget->addItem(shown, more);
    }
}
