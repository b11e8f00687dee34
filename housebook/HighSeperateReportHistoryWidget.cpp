#include "HighSeperateReportHistoryWidget.h"

#include "ui_HighSeperateReportHistoryWidget.h"

#include "housebook/detail/MySaleHouseDetailWidget.h"
#include "housebook/roles/HighSeperateReportReviewWidget.h"

#include "core/ApiPaths.h"
#include "core/NetRequestObjecet.h"
#include "widgets/requests/LatestRequest.h"
#include "core/ReplyShape.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"

HighSeperateReportHistoryWidget::HighSeperateReportHistoryWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HighSeperateReportHistoryWidget)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#HighSeperateReportHistoryWidget{background:white;}"));
    download_list();
    connect(ui->pushButton_last, &QPushButton::clicked, this, &HighSeperateReportHistoryWidget::lastPage);
    connect(ui->pushButton_next, &QPushButton::clicked, this, &HighSeperateReportHistoryWidget::nextPage);
    ui->customListWidget->setMargins(0, 0, 0, 0, 2);
}

HighSeperateReportHistoryWidget::~HighSeperateReportHistoryWidget()
{
    delete ui;
}

void HighSeperateReportHistoryWidget::download_list()
{
    loadPage(pages.shown());
}

void HighSeperateReportHistoryWidget::loadPage(int page)
{
    // The shown rows stay until a reply replaces them, so a failed reload
    // never leaves the reviewer looking at an empty page.
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()));
    });
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, false, QString());
    connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    // Of several loads out, only the newest one's reply is shown.
    const int asked = pages.ask(page);
    const int load = pages.newest();
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, load](const QJsonValue &value) {
        if (load == pages.newest())
            dealData(value);
    });
    request->downloadForm(api::fd_jubaoposts, {{QStringLiteral("pageindex"), QString::number(asked)},
                                              {QStringLiteral("pagesize"), QString::number(pageSize)}});
}

void HighSeperateReportHistoryWidget::dealData(QJsonValue value)
{
    if (!replyshape::isPagedList(value, pageSize)) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    pages.accept();
    auto *model = new HighSeperateReportList_Model(value, this);
    itemList = model->itemList;
    total = model->total;
    model->deleteLater();
    showListView();
}

void HighSeperateReportHistoryWidget::showListView()
{
    ui->customListWidget->clearItems();
    for (int i = 0; i < itemList.size(); ++i) {
        const HighSeperateReportList_Model::ItemData &item = itemList.at(i);
        auto *row = new HighSeperateReportHistoryItemView(ui->customListWidget);
        const RecordId id = item.id;
        const RecordId itemId = item.itemid;
        connect(row, &HighSeperateReportHistoryItemView::stateClick, this, [this, id] { reportDeal(id); });
        connect(row, &HighSeperateReportHistoryItemView::itemClick, this, [this, itemId] { openHouseDetail(itemId); });
        ui->customListWidget->addItem(i, row);
        row->setData(item.itemid, item.author, item.fdstepname, item.time, item.content, item.state, item.days,
                     item.shenpiren, item.shenpitime);
    }
}

void HighSeperateReportHistoryWidget::lastPage()
{
    if (pages.shown() <= 1) {
        showWarning(QStringLiteral("当前已经是第一页跟进记录了，无法向上翻页了！"));
        return;
    }
    loadPage(pages.shown() - 1);
}

void HighSeperateReportHistoryWidget::nextPage()
{
    if (itemList.size() < pageSize) {
        showWarning(QStringLiteral("当前已经是最后一页跟进记录了，无法向下翻页了！"));
        return;
    }
    loadPage(pages.shown() + 1);
}

void HighSeperateReportHistoryWidget::reportDeal(RecordId id)
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(577, 362);
    popup->showWidget(QStringLiteral("举报审核"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *review = new HighSeperateReportReviewWidget(id, this);
    review->setObjectName(QStringLiteral("reportReview"));
    popup->insertContent(0, review);
    popup->show();
    connect(review, &HighSeperateReportReviewWidget::reviewSuccess, this, [this, popup] {
        popup->closeWidget();
        download_list();
        BaseSqlObject::syncInBackground();
        showTip(QStringLiteral("审核成功！"));
    });
}

void HighSeperateReportHistoryWidget::openHouseDetail(RecordId id)
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(912, 692);
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->hideHeadWidget();
    auto *detail = new MySaleHouseDetailWidget(this, 1, 4);
    popup->insertContent(0, detail);
    popup->show();
    connect(detail, &MySaleHouseDetailWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    detail->setHouseId(id);
}
