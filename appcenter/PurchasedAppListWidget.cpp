/*
 * Lists purchased services and opens pop-ups for their items, renewal or configuration change.
 * setPurchaseRange picks the owner and goes on to chooseTypeIndex, which sets title and filter and
 * calls downloadAppList; the answer passes through deal_appDataList into dataList and
 * showListView. The server is asked by range alone; the type filter is applied when the rows are
 * built. Payment pages come from a factory shared by all instances, and their buySuccess() leads
 * back to a reload through buySuccessDeal.
 */
#include "PurchasedAppListWidget.h"
#include "ui_PurchasedAppListWidget.h"

#include "PurchaseDetailSonDetailListWidget.h"
#include "PurchasedAppListView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/kit/ListCut.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/kit/StayTunedWidget.h"

namespace {

// The rows the list shows; more are cut and the page says how many.
constexpr int kMaxRows = 1000;
// More purchases than any company makes by far: a longer list is a wrong
// reply, refused before its rows are read.
constexpr int kMaxRowsRead = 10 * kMaxRows;

// The static local is made on the first call, so the factory can be set before any list exists.
PurchasedAppListWidget::RenewalPageFactory &renewalFactory()
{
    static PurchasedAppListWidget::RenewalPageFactory factory;
    return factory;
}

} // namespace

// The last factory set wins for all lists in the process; an empty one brings back the placeholder
// page.
void PurchasedAppListWidget::setRenewalPageFactory(RenewalPageFactory factory)
{
    renewalFactory() = std::move(factory);
}

PurchasedAppListWidget::PurchasedAppListWidget(int purchaseRange, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::PurchasedAppListWidget>())
{
    qRegisterMetaType<PurchasedAppList_Model::ListData>();
    ui->setupUi(this);
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, [this](QJsonValue value) {
        clearRequestFailureOn(this);
        deal_appDataList(value);
    });
    // A failed reload keeps the rows shown and says why.
    connect(request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(request, &LatestRequest::finished, this, [this] {
        if (busy)
            busy->stopAnimation();
    });
    connect(ui->widget_type, QOverload<int, QString>::of(&ItemSelectView::select), this,
            &PurchasedAppListWidget::chooseTypeIndex);
    // Comes last in the constructor, as it already posts the first request, which needs ui,
    // request and the handlers.
    setPurchaseRange(purchaseRange);
}

PurchasedAppListWidget::~PurchasedAppListWidget() = default;

void PurchasedAppListWidget::setPurchaseRange(int purchaseRange)
{
    range = purchaseRange;
    auto *table = new UserMessage_DataSqlTable(this);
    const UserMessage_DataSqlTable::UserMessageData user = table->getUserMessage();
    table->deleteLater();
    QStringList texts;
    if (range == 0)
        texts << user.userinfo.name + QStringLiteral("(个人)");
    else
        texts << user.userinfo.company;
    texts << QStringLiteral("软件服务") << QStringLiteral("增值服务");
    ui->widget_type->setItems(texts, {0, 15, 15});
    // Index 0 puts the filter back to -1, so a change of owner starts with all services; this call
    // also loads the list.
    chooseTypeIndex(0, texts.first());
}

void PurchasedAppListWidget::refreshData()
{
    downloadAppList();
}

void PurchasedAppListWidget::chooseTypeIndex(int index, QString txt)
{
    const QString owner = range == 0 ? QStringLiteral("已购个人服务") : QStringLiteral("已购公司服务");
    ui->label_title->setTextFormat(Qt::PlainText);
    ui->label_title->setText(index == 0 ? owner + QStringLiteral("-全部") : owner + QStringLiteral("-") + txt);
    // Tab 0 becomes -1, no filter; tab 1 becomes type 0, software, and tab 2 type 1, value-added.
    // It is set before the load, as showListView reads it when the answer comes.
    filter = index - 1;
    downloadAppList();
}

void PurchasedAppListWidget::downloadAppList()
{
    // The rows stay until the answer replaces them; a newer load drops the
    // answer of an older one.
    if (busy)
        busy->stopAnimation();
    busy = QProgressIndicator::showWaitOverlay(ui->customListWidget, false, QString());
    request->post(range == 0 ? api::softpack_personalbuypack : api::softpack_comapnybuypack, FormBody());
}

void PurchasedAppListWidget::deal_appDataList(QJsonValue value)
{
    if (!replyshape::isRowList(value, kMaxRowsRead)) {
        tellWrongShapeOn(this);
        return;
    }
    // Only the rows shown are read into records.
    int leftOut = 0;
    // For 1200 services, the first 1000 become records and leftOut ends as 200.
    auto *model = new PurchasedAppList_Model(listcut::firstOf(value.toArray(), kMaxRows, &leftOut), this);
    // Deletion waits for the event loop, so the model can still be read below, and the early
    // return needs no clean-up of its own.
    model->deleteLater();
    // A service without an id cannot be renewed nor its items shown: the
    // list is told wrong and the rows shown stay.
    if (!model->idsWhole) {
        tellWrongShapeOn(this);
        return;
    }
    dataList = model->dataList;
    loaded = true;
    showListView();
    listcut::tellLeftOut(this, leftOut);
}

void PurchasedAppListWidget::showListView()
{
    ui->customListWidget->clearItems();
    int i = 0;
    for (const PurchasedAppList_Model::ListData &record : qAsConst(dataList)) {
        // The filter only skips rows; dataList and records() keep both types. i counts the rows
        // added, so skipped ones leave no gap.
        if (filter != -1 && record.type != filter)
            continue;
        auto *row = new PurchasedAppListView(this);
        // The lambdas hold a copy of the record: a reload replaces dataList, and a click must not
        // depend on the old list.
        connect(row, &PurchasedAppListView::watchDetailClick, this, [this, record] { watchAppDetail(record); });
        connect(row, &PurchasedAppListView::continueFeeClick, this, [this, record] { continueFeeClick(record, 1); });
        connect(row, &PurchasedAppListView::upgradeClick, this, [this, record] { continueFeeClick(record, 2); });
        row->setTitle(record.title);
        row->setType(record.type_name);
        row->setConfig(record.describe);
        row->setEndTime(record.endtime);
        row->setOperations(record.xufei, record.shengpei, record.xiangqing);
        ui->customListWidget->addItem(i++, row);
    }
}

void PurchasedAppListWidget::watchAppDetail(PurchasedAppList_Model::ListData model)
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(762, 662);
    popup->showWidget(model.title + QStringLiteral("历史记录"), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->insertContent(0, new PurchaseDetailSonDetailListWidget(range == 1, model.id, this));
    popup->show();
}

void PurchasedAppListWidget::continueFeeClick(PurchasedAppList_Model::ListData model, int type)
{
    const bool company = range == 1;
    // A service with ptype 2 is only ever renewed here: even when called with type 2 it gets the
    // narrower pop-up, the renewal title and kind 1. With another ptype, type 2 stays kind 2 under
    // the configuration title.
    const bool service = model.ptype == 2;
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(service ? 612 : 662, 462);
    const bool renewal = service || type == 1;
    popup->showWidget(model.title + (renewal ? QStringLiteral("续费") : QStringLiteral("升降配")), nullptr,
                      QColor(0, 0, 0, 30), 1, true);
    const RenewalPageFactory &factory = renewalFactory();
    QWidget *content = factory ? factory(this, company, model, service ? 1 : type) : nullptr;
    if (!content)
        content = new StayTunedWidget(this);
    popup->insertContent(0, content);
    popup->show();
    // The factory returns a plain QWidget, so the signal is looked up by name at run time. A page
    // without it is shown all the same, but nothing is connected.
    if (content->metaObject()->indexOfSignal("buySuccess()") < 0)
        return;
    // The page signals buySuccess() only once the server says the order is
    // paid: the pop-up closes, the list reloads, then the tip.
    content->setProperty("renewalTitle", model.title);
    connect(content, SIGNAL(buySuccess()), popup, SLOT(closeWidget()));
    connect(content, SIGNAL(buySuccess()), this, SLOT(buySuccessDeal()));
}

void PurchasedAppListWidget::buySuccessDeal()
{
    downloadAppList();
    // No parent owns this object; the connection to allLoadFinish frees it, and is made before the
    // load starts so that the signal cannot be missed.
    auto *download = new BaseSqlObject;
    connect(download, &BaseSqlObject::allLoadFinish, download, &QObject::deleteLater);
    download->updataSqlData(QList<int>{10, 5});
    // sender() is null when this is called directly and not by a signal; the list then reloads
    // without a tip.
    if (QObject *page = sender())
        showTip(page->property("renewalTitle").toString() + QStringLiteral("续费成功！"));
}
