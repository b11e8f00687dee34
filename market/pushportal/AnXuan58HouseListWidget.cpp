/*
 * Fetches one page of portal listings, keeps the parsed rows and builds a tile for each of them.
 * Paging, refreshData(), bus messages and a finished delete lead to downloadList(); its reply
 * passes through deal_historyList(), which replaces m_rows and the pager's total, and then
 * showListView(). Tiles carry a record id instead of a row index, so a click is resolved against
 * the rows held at that moment. A delete goes from the confirmation box to deleteNow(), which
 * reloads this list and then tells the others over the bus.
 */
#include "AnXuan58HouseListWidget.h"
#include "ui_AnXuan58HouseListWidget.h"

#include "AnXuan58HouseDetailWidget.h"
#include "AnXuan58HouseListItemView.h"
#include "PortalPopup.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "market/MarketTables.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ListPager.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QLineEdit>

AnXuan58HouseListWidget::AnXuan58HouseListWidget(int kind, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AnXuan58HouseListWidget)
    , m_kind(kind)
{
    ui->setupUi(this);
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    // A stored size of 0 or less becomes 1, so a page holds at least one row.
    ui->pageWidget->setPageSize(qMax(1, set.getPageSize(cache)));
    connect(ui->pageWidget->pageSizeEdit(), &QLineEdit::textEdited, this,
            [this](const QString &text) { market::applyTypedPageSize(ui->pageWidget, text); });
    connect(ui->pageWidget, &ListPager::pageChosen, this, [this] { downloadList(); });

    m_request = new LatestRequest(this);
    connect(m_request, &LatestRequest::succeeded, this, &AnXuan58HouseListWidget::deal_historyList);
    connect(m_request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(m_request, &LatestRequest::finished, this, [this] {
        if (m_busy)
            m_busy->stopAnimation();
    });
    // The first load has to wait until the pager has its size and the request its handlers,
    // because it reads the one and posts through the other.
    downloadList();

    m_bus = new LocalSocketServerObject(PortalHouseMsg, this);
    connect(m_bus, &LocalSocketServerObject::reviceMsg, this, &AnXuan58HouseListWidget::dealMsg);
    m_bus->startBind();
}

AnXuan58HouseListWidget::~AnXuan58HouseListWidget() = default;

ListPager *AnXuan58HouseListWidget::pager() const
{
    return ui->pageWidget;
}

ScrollListWidget *AnXuan58HouseListWidget::listWidget() const
{
    return ui->listWidget;
}

void AnXuan58HouseListWidget::refreshData()
{
    // A refresh goes back to the first page, whereas a bus message or a delete leaves the choice
    // of page to the pager.
    ui->pageWidget->setNextPage(1);
    downloadList();
}

void AnXuan58HouseListWidget::downloadList()
{
    // m_busy remembers a single overlay. The one of an earlier load is stopped before the pointer
    // is overwritten, or nothing here could stop it any more.
    if (m_busy)
        m_busy->stopAnimation();
    m_busy = QProgressIndicator::showWaitOverlay(ui->listWidget, false, QString());
    const QByteArray body =
        FormBody().add("pageindex", ui->pageWidget->askPage()).add("pagesize", ui->pageWidget->askPageSize());
    // Kind 1 asks for the broker's own posts; any other kind falls to the company's.
    m_request->post(m_kind == 1 ? api::anxuan_brokerhouseposts : api::anxuan_companyhouseposts, body);
}

void AnXuan58HouseListWidget::deal_historyList(const QJsonValue &reply)
{
    const QJsonValue resultValue = replyshape::withEmptyRows(reply);
    // A reply of the wrong shape keeps the page shown.
    if (!replyshape::isPagedList(resultValue, ui->pageWidget->askedPageSize(), {replyshape::recordKey()})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    const AnXuan58List_Model::PageData page = AnXuan58List_Model::fromJson(resultValue);
    m_rows = page.list;
    ui->pageWidget->setTotal(page.total);
    showListView();
}

void AnXuan58HouseListWidget::showListView()
{
    ui->listWidget->clearItems();
    for (int i = 0; i < m_rows.size(); ++i) {
        const AnXuan58List_Model::ListData &row = m_rows.at(i);
        auto *tile = new AnXuan58HouseListItemView(this);
        // The id is copied into both handlers, so they still name the right listing after m_rows
        // has been replaced.
        const RecordId id = row.id;
        connect(tile, &AnXuan58HouseListItemView::clickItem, this, [this, id] { openDetail(id); });
        connect(tile, &AnXuan58HouseListItemView::deleteItem, this, [this, id] { deleteHouseId(id); });
        tile->setPhoto(row.thumbnail);
        tile->setTitle(replyshape::shown(row.title));
        // Both texts go into one arg() call, so a "%2" inside an estate name is not taken for the
        // second marker.
        tile->setMiddleText(replyshape::shown(QStringLiteral("%1（%2）").arg(row.xiaoqu, row.bianhao)));
        tile->setBottomText(replyshape::shown(QStringLiteral("%1 %2 %3").arg(row.huxing, row.mianji, row.louceng)));
        tile->setPrice(replyshape::shown(row.jiage));
        ui->listWidget->addItem(i, tile);
    }
}

void AnXuan58HouseListWidget::openDetail(RecordId id)
{
    QStringList ids;
    int current = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        // The detail is asked for by record id in kind 0 and by bianhao otherwise. The whole page
        // of keys is handed over together with the position of the clicked one.
        ids << (m_kind == 0 ? m_rows.at(i).id.toString() : m_rows.at(i).bianhao);
        if (m_rows.at(i).id == id)
            current = i;
    }
    // The listing may have left m_rows through a reload since the tile was built; then no pop-up
    // opens.
    if (current < 0)
        return;
    auto *detail = new AnXuan58HouseDetailWidget(m_kind, this);
    pushportal::openPopup(this, 862, 697, QStringLiteral("房源详情"), detail);
    detail->loadHouseIds(current, ids);
}

void AnXuan58HouseListWidget::deleteHouseId(RecordId id)
{
    // A tile's menu opens while a delete is out: a second pick asks nothing again.
    if (FormSender::isSending(this))
        return;
    auto *box = new AlertWidget;
    box->setSureText(QStringLiteral("删除"));
    connect(box, &AlertWidget::sureClick, this, [this, id] { deleteNow(id); });
    box->showMessage(QStringLiteral("您确定要删除该房源吗？"), 2, 1);
}

void AnXuan58HouseListWidget::deleteNow(RecordId id)
{
    auto *request = FormSender(this).once().post(api::anxuan_companyhousedelete, FormBody().add("id", id));
    // Without a request there is no reply to connect to.
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        downloadList();
        // The other list and the other clients drop the tile too.
        auto *bus = new LocalSocketServerObject(PortalHouseMsg, this);
        // The message goes out through a short-lived object of its own, while m_bus stays bound
        // for receiving.
        bus->sendMessage(QStringLiteral("refresh_all"));
        bus->deleteLater();
    });
}

void AnXuan58HouseListWidget::dealMsg(const QVariant &message)
{
    const QString text = message.toString();
    // Kind 0 listens for the company message and other kinds for the personal one:
    // "refresh_my_house" leaves a company list untouched, "refresh_all" reloads both.
    const bool mine = m_kind == 0 ? text == QLatin1String("refresh_company_house") : text == QLatin1String("refresh_my_house");
    if (mine || text == QLatin1String("refresh_all"))
        downloadList();
}
