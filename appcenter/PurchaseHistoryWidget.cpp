/*
 * Pages through payment records. Loads, page turns and a change of kind all end in requestPage,
 * which posts page and kind; the answer goes through dealData to showListView. requestPage only
 * proposes a page number and dealData takes it over, so a failed or refused answer leaves rows and
 * page number in step.
 */
#include "PurchaseHistoryWidget.h"
#include "ui_PurchaseHistoryWidget.h"

#include "PurchaseHistoryListView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"

PurchaseHistoryWidget::PurchaseHistoryWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::PurchaseHistoryWidget>())
{
    ui->setupUi(this);
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, [this](QJsonValue value) {
        clearRequestFailureOn(this);
        dealData(value);
    });
    connect(request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    // The overlay may already be gone by then; busy is a QPointer and is null in that case.
    connect(request, &LatestRequest::finished, this, [this] {
        if (busy)
            busy->stopAnimation();
    });
    connect(ui->lastPageButton, &QPushButton::clicked, this, &PurchaseHistoryWidget::lastPage);
    connect(ui->nextPageButton, &QPushButton::clicked, this, &PurchaseHistoryWidget::nextPage);
    ui->widget_type->setItems({QStringLiteral("全部记录"), QStringLiteral("购买记录"), QStringLiteral("续费更配"),
                               QStringLiteral("充值记录")},
                              {0, 15, 15, 15});
    connect(ui->widget_type, QOverload<int, QString>::of(&ItemSelectView::select), this,
            &PurchaseHistoryWidget::chooseTypeIndex);
    // Runs last, once request, its handlers and the type tabs are ready.
    downloadData();
}

PurchaseHistoryWidget::~PurchaseHistoryWidget() = default;

void PurchaseHistoryWidget::downloadData()
{
    requestPage(pages.shown());
}

void PurchaseHistoryWidget::requestPage(int page)
{
    FormBody body;
    body.add(QStringLiteral("pageindex"), pages.ask(page)).add(QStringLiteral("pagesize"), pageSize);
    // -1 stands for all records: ntype is then left out, not sent as -1.
    if (kind != -1)
        body.add(QStringLiteral("ntype"), kind);
    // A second request while the first still waits must take down the old overlay, as busy is
    // about to point at the new one.
    if (busy)
        busy->stopAnimation();
    busy = QProgressIndicator::showWaitOverlay(ui->customListWidget, false, QString());
    request->post(api::softpack_payrecorde, body);
}

void PurchaseHistoryWidget::refreshData()
{
    downloadData();
}

void PurchaseHistoryWidget::dealData(QJsonValue value)
{
    if (!replyshape::isRowList(value, pageSize)) {
        tellWrongShapeOn(this);
        return;
    }
    auto *model = new PurchaseHistoryList_Model(value, this);
    dataList = model->dataList;
    model->deleteLater();
    // Runs after the shape check: a refused answer to page 3 while page 2 is shown leaves
    // pages.shown() at 2.
    pages.accept();
    loaded = true;
    showListView();
}

void PurchaseHistoryWidget::showListView()
{
    ui->customListWidget->clearItems();
    for (int i = 0; i < dataList.size(); ++i) {
        const PurchaseHistoryList_Model::ListData &record = dataList.at(i);
        auto *row = new PurchaseHistoryListView(this);
        ui->customListWidget->addItem(i, row);
        row->setOrderNum(record.ordernum);
        row->setType(record.type);
        row->setTotalFee(record.total_fee);
        row->setPayType(record.pay_type);
        row->setTime(record.time);
    }
}

void PurchaseHistoryWidget::lastPage()
{
    if (pages.shown() <= 1) {
        showWarning(QStringLiteral("亲，当前已是第一页无法再翻到上一页了！"));
        return;
    }
    requestPage(pages.shown() - 1);
}

void PurchaseHistoryWidget::nextPage()
{
    // A page with fewer than 15 records, or none, counts as the last. After exactly 15 the next
    // page is asked for, and it may come back empty.
    if (dataList.size() != pageSize) {
        showWarning(QStringLiteral("亲，当前已是最后一页无法再翻到下一页了！"));
        return;
    }
    requestPage(pages.shown() + 1);
}

void PurchaseHistoryWidget::chooseTypeIndex(int index, QString txt)
{
    ui->label_title->setTextFormat(Qt::PlainText);
    ui->label_title->setText(txt);
    // Tab 0 gives -1, all records; tabs 1 to 3 give ntype 0 to 2.
    kind = index - 1;
    // Another kind of record is a new list: its first page.
    requestPage(1);
}
