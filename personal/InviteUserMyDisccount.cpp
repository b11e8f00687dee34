/*
 * Lists the invitations sent, a page at a time, under a filter chosen in a tree. Filter, page
 * buttons and refresh all go through load, which notes the wanted status and page and posts them;
 * showRows puts both in force when a usable answer comes. The first load is started by showEvent
 * rather than by the constructor.
 */
#include "personal/InviteUserMyDisccount.h"
#include "ui_InviteUserMyDisccount.h"

#include "personal/InviteHistoryListView.h"

#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/popups/Tip.h"
#include "widgets/keyboard/TreeKeys.h"

#include <QJsonArray>
#include <QPointer>

namespace {

// The server sends a page of 20; far more is no page of this list.
constexpr int maxRowsPerPage = 200;

} // namespace

InviteUserMyDisccount::InviteUserMyDisccount(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::InviteUserMyDisccount>())
{
    ui->setupUi(this);
    // The form's tree needs at least one top item here, and showEvent relies on that item having a
    // child.
    ui->inviteHistoryTreeWidget->expandItem(ui->inviteHistoryTreeWidget->topLevelItem(0));
    connect(ui->inviteHistoryTreeWidget, &QTreeWidget::itemPressed, this, &InviteUserMyDisccount::chooseFilter);
    chooseTreeItemsByKeys(ui->inviteHistoryTreeWidget, this,
                          [this](QTreeWidgetItem *item, bool) { chooseFilter(item, 0); });
    connect(ui->checkAllBox, &QCheckBox::stateChanged, this, &InviteUserMyDisccount::markAll);
    connect(ui->addComputerBtn, &QPushButton::clicked, this, &InviteUserMyDisccount::inviteNow);
    m_request = new LatestRequest(this);
    connect(m_request, &LatestRequest::succeeded, this, &InviteUserMyDisccount::showRows);
    connect(m_request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    // Clearing the pointer lets the next load raise a new overlay; load raises one only when there
    // is none.
    connect(m_request, &LatestRequest::finished, this, [this] {
        if (m_indicator)
            m_indicator->stopAnimation();
        m_indicator = nullptr;
    });
}

InviteUserMyDisccount::~InviteUserMyDisccount() = default;

// Asks again for the filter and page in force, not for ones whose load failed.
void InviteUserMyDisccount::downloadData()
{
    load(m_status, m_pages.shown());
}

void InviteUserMyDisccount::load(int status, int pageIndex)
{
    // The rows shown stay until the page asked for arrives whole; the filter
    // and page in force change only then, so a failed load leads on from
    // what the list shows.
    m_wantedStatus = status;
    m_pages.ask(pageIndex);
    // A load started while another is still waiting shares its overlay, so two never lie on each
    // other.
    if (!m_indicator)
        m_indicator = QProgressIndicator::showWaitOverlay(ui->customListWidget, false, QString());
    m_request->post(api::workcenter_inviteposts,
                    FormBody().add(QStringLiteral("status"), status).add(QStringLiteral("pageindex"), pageIndex));
}

void InviteUserMyDisccount::showRows(const QJsonValue &data)
{
    // A first page answered with nothing: none yet (nobody invited). On a turn
    // nothing stays a failure: a page past the last is answered with an empty
    // list.
    const bool noneYet = replyshape::isNothing(data) && m_pages.asked() == 1 && m_pages.shown() == 1;
    if (!noneYet && !replyshape::isRowList(data, maxRowsPerPage)) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    // Status and page change together, after the shape check. With filter 0 on page 3, choosing
    // filter 2 asks for its page 1; if that fails, 0 and 3 remain and the previous button asks for
    // page 2 of filter 0.
    m_status = m_wantedStatus;
    m_pages.accept();
    ui->customListWidget->clearItems();
    const QJsonArray rows = jsonfields::list(data);
    int position = 0;
    for (const QJsonValue &row : rows) {
        auto *view = new InviteHistoryListView(this);
        view->setData(InviteHistoryItem::fromJson(jsonfields::record(row)));
        ui->customListWidget->addItem(position++, view);
    }
}

// The status sent is the text's place in the list, so "邀请成功" sends 1, and the order here must not
// change. The texts must equal the tree's labels exactly; an item with another text, such as a
// heading, reloads what is in force. A new filter starts at page 1, since the old page number
// belongs to the old filter.
void InviteUserMyDisccount::chooseFilter(QTreeWidgetItem *item, int column)
{
    const QString text = item->text(column);
    const QStringList states = {QStringLiteral("已邀请"), QStringLiteral("邀请成功"), QStringLiteral("邀请失败")};
    const int state = states.indexOf(text);
    if (state >= 0)
        load(state, 1);
    else
        downloadData();
}

void InviteUserMyDisccount::on_pushButton_pre_clicked()
{
    if (m_pages.shown() <= 1) {
        showToastOn(ui->customListWidget, QStringLiteral("已经是第一页了"));
        return;
    }
    load(m_status, m_pages.shown() - 1);
}

void InviteUserMyDisccount::on_pushButton_nest_clicked()
{
    // The end is told by an empty list, not by a short page: with 5 rows shown the next page is
    // still requested.
    if (ui->customListWidget->items().isEmpty()) {
        showToastOn(ui->customListWidget, QStringLiteral("已经是最后一页了"));
        return;
    }
    load(m_status, m_pages.shown() + 1);
}

void InviteUserMyDisccount::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Rows already there are kept when the page is shown again, and a request under way is not
    // repeated. A list that is still empty is loaded anew at each showing.
    if (!ui->customListWidget->items().isEmpty() || m_request->isWaiting())
        return;
    // Done once, so a later showing does not move the user's choice in the tree. setCurrentItem
    // raises no itemPressed, so the load comes from the call below.
    if (!m_shownOnce) {
        m_shownOnce = true;
        // The filter in force at the start is "已邀请".
        ui->inviteHistoryTreeWidget->setCurrentItem(ui->inviteHistoryTreeWidget->topLevelItem(0)->child(0));
    }
    downloadData();
}

// Works on the rows of the page now in the list. Setting a row's box also recolours that row
// through its own signal, and any state other than checked clears the marks.
void InviteUserMyDisccount::markAll(int state)
{
    for (QWidget *item : ui->customListWidget->items()) {
        if (auto *row = qobject_cast<InviteHistoryListView *>(item))
            row->setCheckState(state == Qt::Checked ? Qt::Checked : Qt::Unchecked);
    }
}
