/*
 * Lists the computers allowed to log in, for the whole company or one store, and turns the login
 * restriction on or off for that choice. The store list comes first: its reply carries the switch
 * states, fills the store box and then starts the load of computers through storeChooseDeal().
 * m_storeIndex ties these together, as the switch, the store id and the page request are derived
 * from it. Turning the switch fetches the store list again, so what is shown ends up being the
 * server's state. Rows bind, unbind or delete their own computer and report back by signal.
 */
#include "company/admin/ComputerAuthorizeWidget.h"
#include "core/JsonFields.h"

#include "ui_ComputerAuthorizeListView.h"
#include "ui_ComputerAuthorizeWidget.h"

#include "company/CompanyKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/kit/RightsNotice.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>

namespace {
// The most rows accepted in one page's reply. The request sends no page size, so this has to agree
// with the server's page length.
constexpr int kComputerPageRows = 20;

// Greyed where the user may not turn the switch, still showing how it stands.
const char kChosenLook[] =
    "QPushButton{background-color: rgb(68, 153, 255);color: rgb(255, 255, 255);font:13px \"微软雅黑\";}"
    "QPushButton:disabled{background-color: rgb(200, 200, 200);}";
const char kUnchosenLook[] = "QPushButton{background-color: rgb(255, 255, 255);color:rgb(68, 153, 255) ;font:13px "
                             "\"微软雅黑\";border:1px solid rgb(68, 153, 255);}"
                             "QPushButton:disabled{color: rgb(187, 187, 187);border-color: rgb(221, 221, 221);}";

// Used for the last login's name and time, which show "暂无" when missing or empty.
QString rowText(const QVariantMap &row, const char *key)
{
    const QString text = jsonfields::text(row.value(QLatin1String(key)));
    return text.isEmpty() ? QStringLiteral("暂无") : replyshape::shown(text);
}

RecordId rowId(const QVariantMap &row)
{
    return RecordId::of(row.value(QStringLiteral("id")));
}
} // namespace

ComputerAuthorizeListView::ComputerAuthorizeListView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ComputerAuthorizeListView)
{
    ui->setupUi(this);
    for (QPushButton *button : {ui->bindBtn, ui->deleteBtn})
        button->setMinimumSize(50, 26);
    ui->stateLabel->setTextFormat(Qt::PlainText);
    connect(ui->deleteBtn, &QPushButton::clicked, this, &ComputerAuthorizeListView::deleteComputerAuthCode);
    connect(ui->bindBtn, &QPushButton::clicked, this, &ComputerAuthorizeListView::blindComputerAuthCode);
}

ComputerAuthorizeListView::~ComputerAuthorizeListView() = default;

// The row is kept whole because binding and deleting later take the record's id from it.
void ComputerAuthorizeListView::setData(const QVariantMap &row)
{
    m_row = row;
    showRow();
}

void ComputerAuthorizeListView::showRow()
{
    // A long computer or staff name is cut with its tooltip: the row keeps
    // the header's columns.
    ui->computerNameLabel->setOmitText(replyshape::shown(jsonfields::text(m_row.value(QStringLiteral("mac")))));
    // The state is compared as it came, before shown() prepares it for display. "申请中" is drawn in
    // red, other states in dark grey.
    const QString state = jsonfields::text(m_row.value(QStringLiteral("statusname")));
    ui->stateLabel->setText(replyshape::shown(state));
    ui->stateLabel->setStyleSheet(state == QStringLiteral("申请中") ? QStringLiteral("color: rgb(255, 0, 0);")
                                                                   : QStringLiteral("color: rgb(60, 60, 60);"));
    ui->loginNameLabel->setOmitText(rowText(m_row, "lastname"));
    ui->loginTimeLabel->setOmitText(rowText(m_row, "lasttime"), QString());
    // The flag "status", not the state's text, decides the button, and the button offers the
    // opposite: a bound computer shows "解绑", an unbound one "绑定".
    if (jsonfields::flag(m_row.value(QStringLiteral("status")))) {
        ui->bindBtn->setText(QStringLiteral("解绑"));
        ui->bindBtn->setStyleSheet(
            QStringLiteral("border:1px solid rgb(120, 120, 120);border-radius:4px;color: rgb(120, 120, 120);"));
    } else {
        ui->bindBtn->setText(QStringLiteral("绑定"));
        ui->bindBtn->setStyleSheet(
            QStringLiteral("border:1px solid rgb(12, 145, 235);border-radius:4px;color: rgb(12, 145, 235);"));
    }
}

void ComputerAuthorizeListView::blindComputerAuthCode()
{
    // The button's caption decides what is sent: "绑定" sends 1, anything else 0. The caption set in
    // showRow() and the text compared here must therefore change together.
    const int status = ui->bindBtn->text() == QStringLiteral("绑定") ? 1 : 0;
    auto *request = FormSender(this, &m_sending)
                        .post(api::workcenter_authbind,
                              FormBody().add(QStringLiteral("id"), rowId(m_row)).add(QStringLiteral("status"), status));
    if (!request)
        return;
    // status is captured by value so that the tip names the action that was sent. The row does not
    // redraw itself; its signal makes the widget reload the page.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, status] {
        emit resetComputerSuccess();
        showTip(status ? QStringLiteral("绑定电脑成功！") : QStringLiteral("解绑电脑成功！"));
    });
}

void ComputerAuthorizeListView::deleteComputerAuthCode()
{
    auto *box = new AlertWidget;
    // The question box has no parent, and the row may be gone by the time it is answered, for
    // instance when the page is reloaded meanwhile. The pointer is then null and nothing is sent.
    QPointer<ComputerAuthorizeListView> self(this);
    connect(box, &AlertWidget::sureClick, this, [self] {
        if (!self)
            return;
        // Shares m_sending with binding, so both of the row's requests go by one flag.
        auto *request = FormSender(self, &self->m_sending)
                            .post(api::workcenter_authdelete, FormBody().add(QStringLiteral("id"), rowId(self->m_row)));
        if (!request)
            return;
        connect(request, &NetRequestObjecet::loadSuccess, self, [self] {
            emit self->deleteItemSuccess();
            showTip(QStringLiteral("删除绑定电脑成功！"));
        });
    });
    box->showMessage(QStringLiteral("您是否确定要删除该绑定电脑？"), 2, 1);
}

ComputerAuthorizeWidget::ComputerAuthorizeWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::ComputerAuthorizeWidget)
{
    ui->setupUi(this);
    ui->label_page->setTextFormat(Qt::PlainText);
    // Why the switch cannot be turned, beside it while it cannot.
    m_switchReason = rightsnotice::makeLine(ui->widget_4, QString());
    m_switchReason->hide();
    ui->horizontalLayout_4->addWidget(m_switchReason);
    // Only the newest store list and the newest page are shown: replies may
    // come in any order, and a reply for a store or page left is dropped.
    m_storeLoad = new company::PageLoad(this, nullptr, false, "stores");
    connect(m_storeLoad, &company::PageLoad::succeeded, this, &ComputerAuthorizeWidget::dealStoreListData);
    m_pageLoad = new company::PageLoad(this, ui->customListWidget, false);
    connect(m_pageLoad, &company::PageLoad::succeeded, this, &ComputerAuthorizeWidget::dealComputerListData);
    // Sent before the store box is connected below. The first load does not depend on that
    // connection, because dealStoreListData() calls storeChooseDeal() itself.
    downloadStoreList();
    // The switch is drawn in its new position at once, without waiting for the server. A refusal
    // draws it back, and a success is confirmed by the reloaded store list.
    connect(ui->openButton, &QPushButton::clicked, this, [this] {
        setLoginRestriction(1);
        setTabStyle(true);
    });
    connect(ui->closeButton, &QPushButton::clicked, this, [this] {
        setLoginRestriction(0);
        setTabStyle(false);
    });
    connect(ui->lastPageButton, &QPushButton::clicked, this, &ComputerAuthorizeWidget::lastPage);
    connect(ui->nextPageButton, &QPushButton::clicked, this, &ComputerAuthorizeWidget::nextPage);
    connect(ui->comboBox_store, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ComputerAuthorizeWidget::storeChooseDeal);
}

ComputerAuthorizeWidget::~ComputerAuthorizeWidget() = default;

QList<QWidget *> ComputerAuthorizeWidget::rows() const
{
    return ui->customListWidget->items();
}

void ComputerAuthorizeWidget::downloadStoreList()
{
    m_storeLoad->post(api::workcenter_authmenulist, QByteArray());
}

void ComputerAuthorizeWidget::dealStoreListData(QJsonValue resultValue)
{
    const QJsonValue stores = jsonfields::record(resultValue).value(QStringLiteral("store"));
    // The reply must be an object with a "store" part whose rows carry "storeid". On a refusal the
    // box, the stored switch states and the shown computers all stay as they were.
    if (!replyshape::isRecord(resultValue)
        || !replyshape::hasParts(resultValue, {QStringLiteral("store")}, company::kMostRows)
        || !replyshape::isRowList(jsonfields::list(stores), -1, {replyshape::recordKey(QStringLiteral("storeid"))})) {
        tellWrongShapeOn(this, "stores");
        return;
    }
    clearRequestFailureOn(this, "stores");
    const QJsonObject reply = jsonfields::record(resultValue);
    // The store chosen before the refill stays chosen (a switch turned for one
    // store is then shown as that store now has it); a store gone from the
    // list leaves "全部门店".
    const RecordId keptStoreId = chosenStoreId();
    // The chosen id is read before this point because chosenStoreId() looks m_storeIndex up in the
    // old m_storeList. The reply is kept whole since its own "auth" is the switch for "全部门店",
    // while each store row has an "auth" of its own.
    m_storeReply = reply.toVariantMap();
    m_storeList = jsonfields::maps(reply.value(QStringLiteral("store")));
    int keptIndex = 0;
    // Finds the kept store by id, as its place may have moved. A store that stood at box entry 1
    // and is now third in the list is found at i = 2 and gets entry 3, entry 0 being "全部门店".
    for (int i = 0; keptStoreId.isValid() && i < m_storeList.size(); ++i) {
        if (RecordId::of(m_storeList.at(i).value(QStringLiteral("storeid"))) == keptStoreId)
            keptIndex = i + 1;
    }
    // Refilled without a load for each step of the refill: the chosen entry,
    // page 1, is loaded once.
    {
        const QSignalBlocker blocker(ui->comboBox_store);
        ui->comboBox_store->clear();
        ui->comboBox_store->addItem(QStringLiteral("全部门店"));
        for (const QVariantMap &store : qAsConst(m_storeList))
            ui->comboBox_store->addItem(replyshape::shown(jsonfields::text(store.value(QStringLiteral("name")))));
        ui->comboBox_store->setCurrentIndex(keptIndex);
        ui->comboBox_store->setComboItemHeight(30);
    }
    // Called by hand because the blocker held back the box's signal. It is needed even when the
    // entry is the same as before, since the switch state or the right to turn it may have
    // changed.
    storeChooseDeal(keptIndex);
}

void ComputerAuthorizeWidget::storeChooseDeal(int index)
{
    // Set before anything else: chosenStoreId() and storedAuth() work from this index, not from
    // the box.
    m_storeIndex = index;
    // The switch is offered where the server takes it from this user: one
    // whose right covers his own store alone turns his store's, never the
    // whole company's. It still shows how the choice stands.
    const QString why = staffrights::computerSwitchRefusal(company::actorFor(company::StaffComputers), chosenStoreId());
    // One text does three jobs: empty means the switch may be turned, otherwise it is both the
    // tooltip and the line beside the disabled buttons.
    for (QPushButton *button : {ui->openButton, ui->closeButton}) {
        button->setEnabled(why.isEmpty());
        button->setToolTip(why);
    }
    m_switchReason->setText(why);
    m_switchReason->setVisible(!why.isEmpty());
    // Another store has its own pages, so a change of choice starts from the first.
    loadPage(1);
}

// Tells how the switch stands for the current choice, from the last store list received. Entry 2
// reads m_storeList[1]; entry 0 and any index outside the list read the company's own "auth".
bool ComputerAuthorizeWidget::storedAuth() const
{
    if (m_storeIndex >= 1 && m_storeIndex <= m_storeList.size())
        return jsonfields::flag(m_storeList.at(m_storeIndex - 1).value(QStringLiteral("auth")));
    return jsonfields::flag(m_storeReply.value(QStringLiteral("auth")));
}

// Entry n belongs to m_storeList[n - 1]. "全部门店" gives an invalid id, which callers take to mean
// the whole company.
RecordId ComputerAuthorizeWidget::chosenStoreId() const
{
    if (m_storeIndex >= 1 && m_storeIndex <= m_storeList.size())
        return RecordId::of(m_storeList.at(m_storeIndex - 1).value(QStringLiteral("storeid")));
    return RecordId();
}

void ComputerAuthorizeWidget::downloadComputerList()
{
    loadPage(m_pages.shown());
}

void ComputerAuthorizeWidget::loadPage(int page)
{
    // Each load of a page redraws the switch from the stored state. An index of -1, which Qt uses
    // for no entry, leaves it as drawn.
    if (m_storeIndex >= 0 && m_storeIndex <= m_storeList.size())
        setTabStyle(storedAuth());
    // Here "storeid" is added even for "全部门店", with the invalid id; setLoginRestriction() leaves
    // the field out instead.
    m_pageLoad->post(api::workcenter_authposts, FormBody()
                                                   .add(QStringLiteral("storeid"), chosenStoreId())
                                                   .add(QStringLiteral("pageindex"), m_pages.ask(page)));
}

void ComputerAuthorizeWidget::dealComputerListData(QJsonValue resultValue)
{
    // A first page answered with nothing: none yet (no computer authorised). On
    // a turn nothing stays a failure: a page past the last is answered with an
    // empty list.
    const bool noneYet = replyshape::isNothing(resultValue) && m_pages.asked() == 1 && m_pages.shown() == 1;
    // Nothing is accepted when page 1 was asked for and page 1 is shown. Asked for page 2 from
    // page 1, or for page 1 from page 2, the same reply is refused and the old rows stay.
    if (!noneYet
        && !replyshape::isRowList(resultValue, kComputerPageRows, {replyshape::recordKey()})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    // Comes before the label is written, because shown() gives the number printed there.
    m_pages.accept();
    m_rows.clear();
    m_rows = jsonfields::maps(resultValue);
    ui->label_page->setText(QStringLiteral("第%1页").arg(m_pages.shown()));
    ui->customListWidget->clearItems();
    for (int i = 0; i < m_rows.size(); ++i) {
        auto *row = new ComputerAuthorizeListView(this);
        ui->customListWidget->addItem(i, row);
        row->setData(m_rows.at(i));
        // A deleted computer's row is taken out without a reload. m_rows still holds the page as
        // it was delivered, and its size is what turnPage() is given.
        connect(row, &ComputerAuthorizeListView::deleteItemSuccess, this,
                [this, row] { ui->customListWidget->removeItem(row); });
        // 绑定 and 解绑 take each other's place: the list holds its rows'
        // presses until the rows reloaded are on screen.
        connect(row, &ComputerAuthorizeListView::resetComputerSuccess, this, &ComputerAuthorizeWidget::downloadComputerList);
    }
}

void ComputerAuthorizeWidget::setLoginRestriction(int status)
{
    // The index is valid from 0 up to the number of stores, as entry 0 is not in m_storeList: with
    // three stores, 0 to 3 pass.
    if (m_storeIndex < 0 || m_storeIndex > m_storeList.size())
        return;
    FormBody body;
    body.add(QStringLiteral("status"), status);
    // Leaving out the store id is what sets a request for the whole company apart from one for a
    // single store.
    if (m_storeIndex > 0)
        body.add(QStringLiteral("storeid"), chosenStoreId());
    auto *request = FormSender(this, &m_switching).coverOn(nullptr).post(api::workcenter_setauth, body);
    if (!request)
        return;
    // The store list is fetched, not just the page, because the switch states come with it. Its
    // handler keeps the chosen store and then loads page 1 of its computers.
    connect(request, &NetRequestObjecet::loadSuccess, this, &ComputerAuthorizeWidget::downloadStoreList);
    // A refused switch is drawn again as the server last told it.
    connect(request, &NetRequestObjecet::loadFail, this, [this] { setTabStyle(storedAuth()); });
}

// Draws the two buttons as opposites and sends nothing, so it can be called freely to show a
// state, including to undo a refused press.
void ComputerAuthorizeWidget::setTabStyle(bool on)
{
    m_shownOn = on;
    ui->openButton->setStyleSheet(QString::fromUtf8(on ? kChosenLook : kUnchosenLook));
    ui->closeButton->setStyleSheet(QString::fromUtf8(on ? kUnchosenLook : kChosenLook));
}

// Goes one page back, not to the final page; 0 from turnPage() means no load.
void ComputerAuthorizeWidget::lastPage()
{
    if (const int page = company::turnPage(m_pages, false, m_rows.size()))
        loadPage(page);
}

void ComputerAuthorizeWidget::nextPage()
{
    if (const int page = company::turnPage(m_pages, true, m_rows.size()))
        loadPage(page);
}
