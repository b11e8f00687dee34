/*
 * Keeps one paged, filtered list of outings in step with the server. Filter changes, page turns,
 * showings and finished actions all go through loadPage, which builds the form from m_store,
 * m_staff and the page. The reply comes back to dealGoOutList, which replaces m_rows only after
 * checking its shape, and showListView then rebuilds the row widgets. Both filters are combo box
 * indexes whose entry 0 is the prompt, so entry n stands for element n - 1 of the stores or of the
 * chosen store's staff.
 */
#include "GoOutListWidget.h"
#include "core/JsonFields.h"
#include "ui_GoOutListWidget.h"

#include "GoOutListItemView.h"
#include "NotPassGoOutWidget.h"
#include "OutingKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QShowEvent>

namespace {

// Serves two tests: fewer rows than this on show means there is no next page, and a reply with
// more is refused.
constexpr int kPageSize = 20;

// An array whose every element is an object that check accepts (the empty
// array too).
bool isListOfObjects(const QJsonValue &value, bool (*check)(const QJsonObject &))
{
    // The reply's own list (data null reaches here as an empty text).
    if (!value.isArray())
        return false;
    for (const QJsonValue &element : jsonfields::list(value)) {
        // isObject() has to be asked first: toObject() turns any other value into an empty object,
        // which both checks used here would accept.
        if (!element.isObject() || !check(element.toObject()))
            return false;
    }
    return true;
}

} // namespace

GoOutListWidget::GoOutListWidget(int type, QWidget *parent)
    : QWidget(parent)
    , m_type(type)
    , ui(std::make_unique<Ui::GoOutListWidget>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    ui->filterBar->setAttribute(Qt::WA_StyledBackground);
    comboBox_store = ui->comboBox_store;
    comboBox_people = ui->comboBox_people;
    contentScrollView = ui->contentScrollView;
    contentScrollView->setMoreButtonVisible(false);

    // Made before the staff request goes out, because its answer leads to loadPage, which posts
    // through m_list.
    m_list = new LatestRequest(this);
    connect(m_list, &LatestRequest::succeeded, this, &GoOutListWidget::dealGoOutList);
    connect(m_list, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason, "list"); });
    pageDeal();
    download_allStaffList();
    // activated fires only when the user picks an entry, so filling the boxes in code sends no
    // request; deal_staffList therefore calls storeChooseDeal itself.
    connect(comboBox_store, QOverload<int>::of(&QComboBox::activated), this, &GoOutListWidget::storeChooseDeal);
    connect(comboBox_people, QOverload<int>::of(&QComboBox::activated), this, &GoOutListWidget::staffChooseDeal);
}

// Defined here, where ui_GoOutListWidget.h makes the Ui type complete; the unique_ptr could not
// delete it from the header.
GoOutListWidget::~GoOutListWidget() = default;

QList<QWidget *> GoOutListWidget::rowWidgets() const
{
    return contentScrollView->items();
}

void GoOutListWidget::download_allStaffList()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &GoOutListWidget::deal_staffList);
    connect(request, &NetRequestObjecet::loadFail, this, [this, request](int code) {
        // A refusal the request showed itself is not told again.
        showRequestFailureOn(this, requestFailureReason(code, request->lastMessage()), "stores");
    });
    // The deletion waits for the event loop, so the handlers above can still read the request.
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::workcenter_allstaff, FormBody().add("type", 0));
}

void GoOutListWidget::deal_staffList(const QJsonValue &resultValue)
{
    // A tree of another shape keeps the stores offered, and says so.
    if (!isListOfObjects(resultValue, outings::isStore) || !replyshape::isStoresWithStaff(resultValue)) {
        tellWrongShapeOn(this, "stores");
        return;
    }
    clearRequestFailureOn(this, "stores");
    // The old stores go only after the shape check, so a refused reply leaves the filters usable.
    m_stores.clear();
    m_stores.append(jsonfields::maps(resultValue));
    comboBox_store->clear();
    comboBox_store->addItem(QStringLiteral("请选择门店"));
    for (const QVariantMap &store : qAsConst(m_stores))
        comboBox_store->addItem(jsonfields::text(store.value(QStringLiteral("name"))));
    comboBox_store->setComboItemHeight(35);
    // Indexes chosen in the old tree mean nothing in the new one, so both filters return to 0;
    // this also asks for page 1.
    storeChooseDeal(0);
}

void GoOutListWidget::storeChooseDeal(int index)
{
    m_store = index;
    // The staff index counted within the previous store, so it cannot be carried over.
    m_staff = 0;
    comboBox_people->clear();
    comboBox_people->addItem(QStringLiteral("请选择员工"));
    // Index 0, the prompt, leaves the staff box with its own prompt alone; index 2 lists the staff
    // of m_stores.at(1).
    if (index >= 1 && index <= m_stores.size()) {
        for (const QVariant &member : jsonfields::list(m_stores.at(index - 1).value(QStringLiteral("staff"))))
            comboBox_people->addItem(jsonfields::text(jsonfields::record(member).value(QStringLiteral("name"))));
    }
    comboBox_people->setComboItemHeight(35);
    // A new filter shows its first page.
    loadPage(1);
}

void GoOutListWidget::staffChooseDeal(int index)
{
    m_staff = index;
    loadPage(1);
}

// Called once, by the constructor: a second call would connect the buttons again, and one click
// would then send two requests.
void GoOutListWidget::pageDeal()
{
    connect(ui->pushButton_lastPage, &QPushButton::clicked, this, [this] {
        if (m_pages.shown() <= 1) {
            showWarning(QStringLiteral("当前已是第一页无法向上翻页！"));
            return;
        }
        loadPage(m_pages.shown() - 1);
    });
    connect(ui->pushButton_nextPage, &QPushButton::clicked, this, [this] {
        // A short page is taken as the last one. With exactly 20 outings page 1 is full, so the
        // turn to page 2 is allowed and its empty list is shown.
        if (m_rows.size() < kPageSize) {
            showWarning(QStringLiteral("当前已是最后一页无法向下翻页！"));
            return;
        }
        loadPage(m_pages.shown() + 1);
    });
}

// Asks again for the page on show, with the filters as they stand; it runs after each successful
// action and on each showing.
void GoOutListWidget::downloadGoOutList()
{
    loadPage(m_pages.shown());
}

void GoOutListWidget::loadPage(int page)
{
    FormBody body;
    // The page asked for is only noted here; it becomes the page shown when dealGoOutList accepts
    // the reply.
    body.add("type", m_type).add("pageindex", m_pages.ask(page));
    // The staff filter is looked up inside the chosen store, so it is never sent without one
    // chosen. Store 2 with staff 3 reads m_stores.at(1) and then element 2 of its staff.
    if (m_store >= 1 && m_store <= m_stores.size()) {
        const QVariantMap store = m_stores.at(m_store - 1);
        const RecordId storeId = RecordId::of(store.value(QStringLiteral("id")));
        if (storeId.isValid())
            body.add("searchstoreid", storeId);
        const QVariantList staff = jsonfields::list(store.value(QStringLiteral("staff")));
        if (m_staff >= 1 && m_staff <= staff.size()) {
            const RecordId member = RecordId::of(jsonfields::record(staff.at(m_staff - 1)).value(QStringLiteral("id")));
            if (member.isValid())
                body.add("userid", member);
        }
    }
    m_list->post(api::workcenter_waichuposts, body);
}

void GoOutListWidget::dealGoOutList(const QJsonValue &value)
{
    // A reply of another shape, or longer than the server's page, keeps the
    // rows shown, and says so: a line is built for every row.
    // A first page answered with nothing: none yet (no outing registered). On a
    // turn nothing stays a failure: a page past the last is answered with an
    // empty list.
    const bool noneYet = replyshape::isNothing(value) && m_pages.asked() == 1 && m_pages.shown() == 1;
    if (!noneYet && (!isListOfObjects(value, outings::isOutingRecord) || jsonfields::list(value).size() > kPageSize)) {
        tellWrongShapeOn(this, "list");
        return;
    }
    clearRequestFailureOn(this, "list");
    // Comes after the checks, so that a refused reply leaves both the page number and the rows as
    // they were.
    m_pages.accept();
    m_rows.clear();
    m_rows.append(jsonfields::maps(value));
    showListView();
}

// Expects m_rows to be up to date, and gives row widget i the record m_rows.at(i).
void GoOutListWidget::showListView()
{
    contentScrollView->clearItems();
    for (int i = 0; i < m_rows.size(); ++i) {
        auto *row = new GoOutListItemView(this);
        contentScrollView->addItem(i, row);
        row->setData(m_rows.at(i));
        // The signals carry the record's id and not a row number, so an action still meets its own
        // record when the list has been rebuilt meanwhile.
        connect(row, &GoOutListItemView::passGoOut, this, &GoOutListWidget::pass);
        connect(row, &GoOutListItemView::noPassGoOut, this, &GoOutListWidget::notPass);
        connect(row, &GoOutListItemView::deleteGoOut, this, &GoOutListWidget::deleteGoOut);
    }
}

// Posts an approval or a deletion, which share m_acting, and reloads the page on success. post()
// can return null, and then there is nothing to connect.
void GoOutListWidget::act(const QString &url, const QByteArray &body)
{
    if (auto *request = FormSender(this, &m_acting).coverOn(nullptr).post(url, body))
        connect(request, &NetRequestObjecet::loadSuccess, this, &GoOutListWidget::downloadGoOutList);
}

void GoOutListWidget::pass(RecordId id)
{
    // Status 1 approves; NotPassGoOutWidget sends status 2 to the same address to reject.
    act(api::workcenter_waichushenpi, FormBody().add("id", id).add("status", 1));
}

void GoOutListWidget::deleteGoOut(RecordId id)
{
    auto *box = new AlertWidget(this);
    box->setSureText(QStringLiteral("删除"));
    // Nothing is sent until the user confirms. The id is captured by value, since the row that
    // asked may be gone by then.
    connect(box, &AlertWidget::sureClick, this,
            [this, id] { act(api::workcenter_waichudelete, FormBody().add("id", id)); });
    box->showMessage(QStringLiteral("您确定要删除该外出记录吗？"), 2, 1);
}

// The form posts the rejection itself, so act() is not involved; its success signal first closes
// the pop-up and then reloads the list.
void GoOutListWidget::notPass(RecordId id)
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(412, 312);
    popup->showWidget(QStringLiteral("驳回外出申请"));
    auto *form = new NotPassGoOutWidget(id, this);
    popup->insertContent(0, form);
    popup->show();
    connect(form, &NotPassGoOutWidget::noPassSuccess, popup, &CommonAddWidget::closeWidget);
    connect(form, &NotPassGoOutWidget::noPassSuccess, this, &GoOutListWidget::downloadGoOutList);
}

void GoOutListWidget::showEvent(QShowEvent *event)
{
    // Coming back to a page made earlier refreshes it, since it may have changed while hidden;
    // page and filters stay as they were.
    downloadGoOutList();
    QWidget::showEvent(event);
}
