/*
 * Shows a paged table of calls, with a filter row above it and per-row actions for recordings,
 * customers and listings. Controls in the filter row change only local state; searchBtnClick()
 * freezes them into searchFields, and downloadList() sends those fields with the page and page
 * size. deal_historyList() checks the reply, copies it into recordList, and has houseDataDeal()
 * and setTableModel() rebuild the cells. A click on an action button comes back to btnClickDeal()
 * as a row and the button's text, and a successful action ends in another downloadList(). The
 * store and agent lists come through a separate request and fail separately.
 */
#include "RingletIncomingCallListWidget.h"
#include "core/JsonFields.h"
#include "ui_RingletIncomingCallListWidget.h"

#include "RingletRights.h"
#include "RingletTableRecordItemView.h"

#include "apphost/CustomerOpeners.h"
#include "apphost/ListingForms.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/RecordingRights.h"
#include "core/ReplyShape.h"
#include "core/ReplyShape.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/RangeWarning.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/kit/StayTunedWidget.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/lists/ListPager.h"
#include "widgets/lists/TableButtonItemView.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <QDateTime>
#include <QHeaderView>
#include <QJsonArray>
#include <QEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidgetItem>

namespace {

// Serves both as the caption of an unset date button and as the marker searchBtnClick() tests for,
// so the two uses must keep the same text.
const QString kNoDate = QStringLiteral("请选择");
const QString kDoneStyle = QStringLiteral("color: rgb(200,200,200);border:1px solid rgb(212,212,212);");

// A stored size below 1 is replaced by 20, so the pager starts with a usable number;
// againSetTableFrame() divides by it.
int storedPageSize()
{
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    const int size = set.getPageSize(cache);
    return size < 1 ? 20 : size;
}

// Describes one table column as a map. The number is a 1-based id, not the table's column index,
// and rate is the column's weight when the width is shared out. The key picks the cell text out of
// a record's columnValues.
QVariantMap column(int number, const QString &title, int rate, const QString &key)
{
    return QVariantMap{{QStringLiteral("id"), number},     {QStringLiteral("title"), title},
                       {QStringLiteral("choose"), true}, {QStringLiteral("sort"), false},
                       {QStringLiteral("rate"), rate}, {QStringLiteral("key"), key}};
}

} // namespace

RingletIncomingCallListWidget::RingletIncomingCallListWidget(int type, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RingletIncomingCallListWidget)
    , m_recordType(type)
{
    ui->setupUi(this);
    ui->tableWidget->verticalHeader()->hide();
    // The vertical scroll bar comes and goes with the rows after the columns
    // were fitted: the columns follow the width it leaves.
    ui->tableWidget->viewport()->installEventFilter(this);
    // The name given here is how totalsText() and deal_historyList() find the label again. Both
    // use the result without a null check, so the name has to stay the same in all three places.
    QLabel *totals = ui->pageWidget->addMiddleLabel(QStringLiteral("label_des"), 10);
    // The totals are texts from the reply; plain format keeps Qt from reading markup into them.
    totals->setTextFormat(Qt::PlainText);
    if (m_recordType == 0)
        ui->lineEdit_phonenum->setPlaceholderText(QStringLiteral("被叫号码"));
    // A caller's number, a landline's area code included: digits only.
    acceptDigits(ui->lineEdit_phonenum, 12);

    listRequest = new LatestRequest(this);
    connect(listRequest, &LatestRequest::succeeded, this, &RingletIncomingCallListWidget::deal_historyList);
    connect(listRequest, &LatestRequest::failed, this, [this](int, const QString &reason) { listFailed(reason); });
    // The wait overlay is stopped here rather than in the success or failure handler, so both
    // outcomes share it. The pointer is tested because the overlay may already be gone.
    connect(listRequest, &LatestRequest::finished, this, [this] {
        if (busy)
            busy->stopAnimation();
    });
    staffRequest = new LatestRequest(this);
    connect(staffRequest, &LatestRequest::succeeded, this, &RingletIncomingCallListWidget::deal_staffList);
    // The filter row tells its own failures: a list reply that arrives
    // later must not take them away.
    connect(staffRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(ui->widget_2, reason); });

    download_allStaffList();
    // activated fires on a user's choice only, not on setCurrentIndex() or a refill. Code that
    // changes the combo boxes itself therefore has to set storeIndex and staffIndex too, as
    // clearSearchData() and storeChooseDeal() do.
    connect(ui->comboBox_store, QOverload<int>::of(&QComboBox::activated), this,
            &RingletIncomingCallListWidget::storeChooseDeal);
    connect(ui->comboBox_staff, QOverload<int>::of(&QComboBox::activated), this,
            &RingletIncomingCallListWidget::staffChooseDeal);
    ui->pushButton_startDate->setText(kNoDate);
    ui->pushButton_endDate->setText(kNoDate);
    connect(ui->pushButton_startDate, &QPushButton::clicked, this, [this] { dateChoose(1); });
    servedByItsField(ui->pushButton_startDate_right, ui->pushButton_startDate);
    connect(ui->pushButton_endDate, &QPushButton::clicked, this, [this] { dateChoose(2); });
    servedByItsField(ui->pushButton_endDate_right, ui->pushButton_endDate);
    connect(ui->clearButton, &QPushButton::clicked, this, &RingletIncomingCallListWidget::clearSearchData);
    // Nothing else empties the filter by keyboard: 重置 is a stop of the Tab
    // chain (搜索 is pressed by Return in the number).
    ui->clearButton->setFocusPolicy(Qt::StrongFocus);
    connect(ui->pushButton_search, &QPushButton::clicked, this, &RingletIncomingCallListWidget::searchBtnClick);
    pressOnReturn(ui->lineEdit_phonenum, ui->pushButton_search);
    connect(ui->pageWidget->pageSizeEdit(), &QLineEdit::textEdited, this,
            &RingletIncomingCallListWidget::pageSizeEdited);
    connect(ui->pageWidget, &ListPager::pageChosen, this, &RingletIncomingCallListWidget::downloadList);

    // The page size must be in the pager before setTableModel() runs, since the row height is
    // worked out from it, and before downloadList(), which sends it.
    ui->pageWidget->setPageSize(storedPageSize());
    sortDeal();
    setTableModel();
    downloadList();
}

RingletIncomingCallListWidget::~RingletIncomingCallListWidget() = default;

HoverTableWidget *RingletIncomingCallListWidget::table() const
{
    return ui->tableWidget;
}

ListPager *RingletIncomingCallListWidget::pager() const
{
    return ui->pageWidget;
}

QWidget *RingletIncomingCallListWidget::emptyView() const
{
    return m_emptyView.data();
}

QString RingletIncomingCallListWidget::totalsText() const
{
    return findChild<QLabel *>(QStringLiteral("label_des"))->text();
}

// Looks the column up by its key instead of a fixed index, so reordering getShowItem() does not
// break it. A row outside the table, or a cell holding another kind of widget, gives null.
RingletTableRecordItemView *RingletIncomingCallListWidget::recordCell(int row) const
{
    const QList<QVariantMap> columns = getShowItem();
    for (int c = 0; c < columns.size(); ++c) {
        if (jsonfields::text(columns.at(c).value(QStringLiteral("key"))) == QLatin1String("key_record"))
            return qobject_cast<RingletTableRecordItemView *>(ui->tableWidget->cellWidget(row, c));
    }
    return nullptr;
}

// Goes back to page 1 but leaves searchFields alone, so the last search still applies to the
// reloaded rows.
void RingletIncomingCallListWidget::refreshData()
{
    ui->pageWidget->setNextPage(1);
    downloadList();
}

void RingletIncomingCallListWidget::download_allStaffList()
{
    staffRequest->post(api::workcenter_allstaff, FormBody().add(QStringLiteral("type"), 0));
}

void RingletIncomingCallListWidget::deal_staffList(QJsonValue resultValue)
{
    // The filter keeps its stores when the reply is of the wrong shape.
    if (!replyshape::isStoresWithStaff(resultValue, {QStringLiteral("id")})) {
        tellWrongShapeOn(ui->widget_2);
        return;
    }
    clearRequestFailureOn(ui->widget_2);
    storeList.clear();
    // Entries that are no objects are dropped before the combo box is filled from storeList. That
    // keeps combo entry n + 1 in step with storeList entry n, which storeChooseDeal() relies on.
    for (const QJsonValue &store : resultValue.toArray()) {
        if (store.isObject())
            storeList.append(jsonfields::record(store).toVariantMap());
    }
    ui->comboBox_store->clear();
    ui->comboBox_store->addItem(QStringLiteral("所属门店"));
    for (const QVariantMap &store : qAsConst(storeList))
        ui->comboBox_store->addItem(replyshape::shown(jsonfields::text(store.value(QStringLiteral("name")))));
    ui->comboBox_store->setComboItemHeight(35);
    // Refilling the combo box does not emit activated, so the agent list and both indexes are
    // reset by hand. Without this, an index from the old list could point at a different store in
    // the new one.
    storeChooseDeal(0);
}

// Entry 0 of the combo box is the caption, so the index is shifted by one: entry 3 is storeList
// entry 2, and the caption gives -1, meaning no store. The agent is dropped with each change,
// because staffIndex counts within the chosen store's own staff.
void RingletIncomingCallListWidget::storeChooseDeal(int index)
{
    storeIndex = index - 1;
    staffIndex = -1;
    QStringList names{m_recordType == 0 ? QStringLiteral("接听人") : QStringLiteral("呼叫人")};
    if (storeIndex >= 0 && storeIndex < storeList.size()) {
        for (const QVariant &staff : jsonfields::list(storeList.at(storeIndex).value(QStringLiteral("staff"))))
            names << replyshape::shown(jsonfields::text(jsonfields::record(staff).value(QStringLiteral("name"))));
    }
    ui->comboBox_staff->clear();
    ui->comboBox_staff->addItems(names);
    ui->comboBox_staff->setComboItemHeight(35);
}

// The same shift as for stores: the caption at entry 0 becomes -1, which searchBtnClick() reads as
// no agent chosen.
void RingletIncomingCallListWidget::staffChooseDeal(int index)
{
    staffIndex = index - 1;
}

// Type 1 edits the start date, any other value the end date. The picked date is kept only as the
// button's text, from which searchBtnClick() later reads it, so the format here and the one used
// there must agree.
void RingletIncomingCallListWidget::dateChoose(int type)
{
    QPushButton *button = type == 1 ? ui->pushButton_startDate : ui->pushButton_endDate;
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(462, 262);
    popup->showWidget(type == 1 ? QStringLiteral("添加起始日期") : QStringLiteral("添加截至日期"), nullptr,
                      QColor(0, 0, 0, 30), 1, true);
    auto *chooser = new CustomDateChooseWidghet(this);
    // While the button still shows the unset caption, the parse gives an invalid date, and the
    // chooser is handed an invalid QDateTime.
    chooser->setDateTime(QDateTime(QDate::fromString(button->text(), QStringLiteral("yyyy/MM/dd")), QTime(0, 0)));
    chooser->setFormat(QStringLiteral("yyyy/MM/dd"));
    popup->insertContent(0, chooser);
    popup->show();
    // The popup is the context of the connection, so the handler goes away with it. The button
    // belongs to this widget's form and is captured as a plain pointer.
    connect(chooser, &CustomDateChooseWidghet::resultDate, popup, [popup, button](const QString &date) {
        popup->closeWidget();
        button->setText(date);
    });
}

// Empties the controls and the stored search but sends no request: the rows stay until the next
// load. As searchFields is cleared at once, even a plain page change after this goes out
// unfiltered.
void RingletIncomingCallListWidget::clearSearchData()
{
    searchFields.clear();
    storeIndex = -1;
    staffIndex = -1;
    if (ui->comboBox_store->count() > 0)
        ui->comboBox_store->setCurrentIndex(0);
    if (ui->comboBox_staff->count() > 0)
        ui->comboBox_staff->setCurrentIndex(0);
    ui->lineEdit_phonenum->clear();
    ui->pushButton_startDate->setText(kNoDate);
    ui->pushButton_endDate->setText(kNoDate);
}

// Turns the current state of the filter row into searchFields. Later page changes and reloads
// reuse that list, so edits in the row have no effect until this runs again.
void RingletIncomingCallListWidget::searchBtnClick()
{
    // A reversed range finds no call; the search as it stood stays.
    if (warnReversedDays(ui->pushButton_startDate, ui->pushButton_startDate->text(), ui->pushButton_endDate->text(), QStringLiteral("yyyy/MM/dd")))
        return;
    searchFields.clear();
    // The index is checked against storeList as it is now; -1, the caption, adds no field, and the
    // agent is then left out as well.
    if (storeIndex >= 0 && storeIndex < storeList.size()) {
        const QVariantMap &store = storeList.at(storeIndex);
        searchFields.append(
            {QStringLiteral("storeid"), RecordId::of(store.value(QStringLiteral("id"))).toString()});
        const QVariantList staff = jsonfields::list(store.value(QStringLiteral("staff")));
        // An agent counts only with the store he was chosen from.
        if (staffIndex >= 0 && staffIndex < staff.size())
            searchFields.append(
                {QStringLiteral("staffid"),
                 RecordId::of(jsonfields::record(staff.at(staffIndex)).value(QStringLiteral("id"))).toString()});
    }
    if (!ui->lineEdit_phonenum->text().isEmpty())
        searchFields.append({QStringLiteral("phone"), ui->lineEdit_phonenum->text()});
    // An unset date is left out instead of being sent as its caption: with just a start chosen,
    // time1 goes out and time2 does not.
    for (const auto &date : {qMakePair(QStringLiteral("time1"), ui->pushButton_startDate->text()),
                             qMakePair(QStringLiteral("time2"), ui->pushButton_endDate->text())}) {
        if (!date.second.isEmpty() && date.second != kNoDate)
            searchFields.append(date);
    }
    // The old page number belongs to the previous result and may not exist in the new one. It has
    // to be set before downloadList(), which takes the page from the pager.
    ui->pageWidget->setNextPage(1);
    downloadList();
}

// Sends the list request for the pager's page with the last searched filter. A typed page size
// takes precedence over the pager's: with 20 in the pager and 15 typed, 15 is requested while the
// pager stays at 20 until the reply is accepted. askedPageSize remembers the 15, so that the reply
// is checked against the size it was asked with.
void RingletIncomingCallListWidget::downloadList()
{
    askedPageSize = pendingPageSize > 0 ? pendingPageSize : ui->pageWidget->pageSize();
    FormBody body;
    body.add(QStringLiteral("pageindex"), ui->pageWidget->askPage())
        .add(QStringLiteral("pagesize"), askedPageSize)
        .add(QStringLiteral("type"), m_recordType);
    for (const auto &field : qAsConst(searchFields))
        body.add(field.first, field.second);
    // Requests that overlap share one overlay; another is made only when the pointer has become
    // null.
    if (!busy)
        busy = QProgressIndicator::showWaitOverlay(ui->tableWidget, false, QString());
    listRequest->post(api::call_recordpost, body);
}

// Only the message is shown; recordList, the totals and the page size keep the values of the last
// good reply. A size still pending stays so and is used again by the next load.
void RingletIncomingCallListWidget::listFailed(const QString &reason)
{
    showRequestFailureOn(this, reason);
}

// Takes a page of calls into the widget. Nothing is changed until the shape check has passed;
// after that the page size, the records and the totals are replaced together, and the table is
// rebuilt from them.
void RingletIncomingCallListWidget::deal_historyList(QJsonValue resultValue)
{
    // A reply of the wrong shape is a failure: the rows, totals and page shown stay.
    resultValue = replyshape::withEmptyRows(resultValue);
    if (!replyshape::isPagedList(resultValue, askedPageSize,
                                 {replyshape::recordKey(), QStringLiteral("clinetid"), QStringLiteral("houseid")})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    if (askedPageSize != ui->pageWidget->pageSize())
        ui->pageWidget->setPageSize(askedPageSize);
    // Only the size that was actually loaded stops being pending. If 15 was requested and 25 was
    // typed while waiting, 25 stays and goes out with the next load.
    if (askedPageSize == pendingPageSize)
        pendingPageSize = 0;
    HouseBookSet_SqlTable::keepPageSizeShown(askedPageSize);
    // The model serves only to parse the reply: its list and totals are copied into members, and
    // it is then left to the event loop to delete.
    auto *model = new RingletCallList_Model(resultValue, this);
    recordList = model->list;
    totalCount = model->total;
    talkTime = model->longtime;
    totalFee = model->totalfee;
    model->deleteLater();
    findChild<QLabel *>(QStringLiteral("label_des"))
        ->setText(QStringLiteral("通话时长：%1 通话费：%2").arg(replyshape::shown(talkTime), replyshape::shown(totalFee)));
    // Has to come before setTableModel(), which takes the text of plain cells from the
    // columnValues filled here.
    houseDataDeal();
    setTableModel();
    sortDeal();
}

// Copies each record's fields under the keys used by getShowItem(). A key missing here would give
// a blank cell, as the lookup then yields an empty value. The recording and action columns are
// drawn by widgets, so their values are not shown as text.
void RingletIncomingCallListWidget::houseDataDeal()
{
    for (RingletCallList_Model::ListItem &item : recordList) {
        item.columnValues.insert(QStringLiteral("key_phone"), item.phone);
        item.columnValues.insert(QStringLiteral("key_person"), item.jietingname);
        item.columnValues.insert(QStringLiteral("key_store"), item.storename);
        item.columnValues.insert(QStringLiteral("key_record"), item.recodeurl);
        item.columnValues.insert(QStringLiteral("key_time"), item.times);
        item.columnValues.insert(QStringLiteral("key_cost"), item.fee);
        item.columnValues.insert(QStringLiteral("key_operate"), QString());
    }
}

// Sets the order, titles and weights of the columns. setTableModel() recognises the recording and
// action columns by their titles, and againSetTableFrame() expects the action column last, so a
// change here must be carried over there. Answered calls can have three buttons in a row instead
// of one, hence the weight 4 instead of 2; the weights add up to 25 there and to 23 for placed
// calls.
QList<QVariantMap> RingletIncomingCallListWidget::getShowItem() const
{
    const bool answered = m_recordType == 1;
    return {column(1, answered ? QStringLiteral("主叫号码") : QStringLiteral("被叫号码"), 3, QStringLiteral("key_phone")),
            column(2, answered ? QStringLiteral("接听人") : QStringLiteral("呼叫人"), 2, QStringLiteral("key_person")),
            column(3, QStringLiteral("所属门店"), 3, QStringLiteral("key_store")),
            column(4, QStringLiteral("通话录音"), 5, QStringLiteral("key_record")),
            column(5, QStringLiteral("通话时间"), 6, QStringLiteral("key_time")),
            column(6, QStringLiteral("通话费用"), 2, QStringLiteral("key_cost")),
            column(7, QStringLiteral("操作"), answered ? 4 : 2, QStringLiteral("key_operate"))};
}

// Rebuilds the whole table from recordList, including the pager's total and the view for an empty
// list. It also runs once in the constructor, before any reply, when recordList is still empty.
void RingletIncomingCallListWidget::setTableModel()
{
    HoverTableWidget *t = ui->tableWidget;
    t->clearContents();
    ui->pageWidget->setTotal(totalCount);
    const QList<QVariantMap> columns = getShowItem();
    t->setRowCount(recordList.size());
    t->setColumnCount(columns.size());
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Rights are read once per rebuild and apply to all rows; a change in them reaches the buttons
    // at the next rebuild.
    const bool manager = ringlet::isManager();
    const bool mayHide = recordingrights::mayHide(manager);
    const bool mayDownload = manager || ringlet::hasRight(ringlet::kDownloadRecording);
    // The cells are about to be replaced, so the reference to the one that was playing is dropped
    // first.
    playingView = nullptr;
    QStringList headers;
    for (int c = 0; c < columns.size(); ++c) {
        const QString title = jsonfields::text(columns.at(c).value(QStringLiteral("title")));
        const QString key = jsonfields::text(columns.at(c).value(QStringLiteral("key")));
        headers << QStringLiteral("  %1").arg(title);
        for (int r = 0; r < recordList.size(); ++r) {
            const RingletCallList_Model::ListItem &item = recordList.at(r);
            if (title == QStringLiteral("通话录音")) {
                auto *cell = new RingletTableRecordItemView(r, t);
                // Keeps to one recording at a time: starting a cell pauses the one started before
                // it. Pressing the same cell again pauses nothing, and playingView turns null by
                // itself if its cell is deleted.
                connect(cell, &RingletTableRecordItemView::playRecordClick, this, [this, cell] {
                    if (playingView && playingView != cell)
                        playingView->pausePlay();
                    playingView = cell;
                });
                cell->setRecordData(false, item.id, item.recodeurl, item.haverecord);
                if (!mayDownload)
                    cell->hideDownloadButton();
                // A hidden recording can still be played by a manager and by the one whose own
                // call it is; for others both controls are removed.
                if (!manager && item.recordhidden && !item.own)
                    cell->hidePlayAndDownload();
                t->setItemCellWidget(r, c, cell);
            } else if (title == QStringLiteral("操作")) {
                QStringList buttons;
                // Only answered calls can be taken over. A valid houseid or clinetid means that
                // this was already done, and the button then carries the wording for a finished
                // action.
                if (m_recordType == 1) {
                    buttons << (item.houseid.isValid() ? QStringLiteral("已添加房源本") : QStringLiteral("添加房源本"))
                            << (item.clinetid.isValid() ? QStringLiteral("已添加客户本") : QStringLiteral("添加客户本"));
                }
                // Hiding is offered only to whom the server takes it from;
                // anyone else sees a hidden record marked, not pressable.
                if (mayHide || item.recordhidden)
                    buttons << (item.recordhidden ? QStringLiteral("已隐藏") : QStringLiteral("隐藏"));
                // The button texts double as commands: btnClickDeal() compares them literally.
                // Changing a wording here without changing it there leaves the button without
                // effect.
                auto *cell = new TableButtonItemView(r, buttons, t);
                for (const QString &done : {QStringLiteral("已添加房源本"), QStringLiteral("已添加客户本"),
                                            QStringLiteral("已隐藏")})
                    cell->appendButtonStyle(done, kDoneStyle);
                if (!mayHide)
                    for (QPushButton *button : cell->buttons())
                        if (button->text() == QStringLiteral("已隐藏")) {
                            button->setEnabled(false);
                            button->setToolTip(recordingrights::hideRefusal());
                        }
                connect(cell, QOverload<int, QString>::of(&TableButtonItemView::btnClick), this,
                        &RingletIncomingCallListWidget::btnClickDeal);
                t->setItemCellWidget(r, c, cell);
            } else {
                // A cell widget would cover the item's text, so one left in this place is removed
                // before the item is set.
                t->removeCellWidget(r, c);
                t->setItem(r, c, new QTableWidgetItem(QStringLiteral(" ")
                                                      + replyshape::shown(item.columnValues.value(key).toString())));
            }
        }
    }
    t->setHorizontalHeaderLabels(headers);
    t->selectRow(highlightRow);
    // The cells must be in place by now, because the width of the action column is measured from
    // their widgets.
    againSetTableFrame();
    if (recordList.isEmpty()) {
        // The view is created on the first empty list and reused afterwards. It starts 40 pixels
        // down so that the header stays visible, and is raised above the table's other children.
        if (!m_emptyView) {
            m_emptyView = new StayTunedWidget(t);
            m_emptyView->setClosedStyle();
        }
        m_emptyView->move(0, 40);
        m_emptyView->resize(t->width(), qMax(0, t->height() - 40));
        m_emptyView->show();
        m_emptyView->raise();
    } else if (m_emptyView) {
        m_emptyView->hide();
    }
}

// Fits column widths and row heights to the table's present size. It runs after each rebuild and
// whenever this widget or the table's viewport is resized.
void RingletIncomingCallListWidget::againSetTableFrame()
{
    HoverTableWidget *t = ui->tableWidget;
    QList<QVariantMap> columns = getShowItem();
    const int n = columns.size();
    if (n == 0)
        return;
    // The columns fill what the table shows, so the last one ends at the
    // vertical scroll bar rather than under it.
    const int width = t->viewport()->width();
    // The action buttons are never cut: when the column's share is narrower
    // than a row's buttons, it takes what they need and the other columns
    // share the rest by their rates.
    int actionsNeed = 0;
    // The widest button row decides, so one column width suits all rows. An empty table gives 0
    // and leaves the column at its normal share.
    for (int r = 0; r < t->rowCount(); ++r) {
        if (QWidget *cell = t->cellWidget(r, n - 1))
            actionsNeed = qMax(actionsNeed, cell->minimumSizeHint().width());
    }
    // If the share comes to 160 pixels and the buttons need 210, the column is fixed at 210. The
    // cap at the full width keeps a very narrow table from getting a column wider than itself.
    if (actionsNeed > HouseBookSet_SqlTable::getColumnWidths(width, n - 1, columns))
        columns[n - 1].insert(QStringLiteral("fixed"), qMin(actionsNeed, width));
    t->horizontalHeader()->setDefaultSectionSize(width / n);
    // Spreads the height below the 40-pixel header over a full page, then keeps rows between 40
    // and 45. A height of 1000 with 20 rows gives 48, cut to 45; a height of 640 gives 30, raised
    // to 40, and the table scrolls. A table too low for even one pixel per row gives 0 or less,
    // and header and columns are left as they are.
    const int rowHeight = (t->height() - 40) / ui->pageWidget->pageSize();
    if (rowHeight > 0) {
        t->horizontalHeader()->setFixedHeight(40);
        t->verticalHeader()->setDefaultSectionSize(qBound(40, rowHeight, 45));
        int used = 0;
        for (int c = 0; c + 1 < n; ++c) {
            const int w = HouseBookSet_SqlTable::getColumnWidths(width, c, columns);
            t->setColumnWidth(c, w);
            used += w;
        }
        // The last column takes what is left instead of its computed width, so pixels lost to
        // rounding in the others leave no gap at the right edge.
        t->setColumnWidth(n - 1, qMax(0, width - used));
    }
    if (m_emptyView && m_emptyView->isVisible())
        m_emptyView->resize(width, qMax(0, t->height() - 40));
}

// Installs the sortable header on the first call and only updates its sort columns on later ones.
// The constructor calls it ahead of setTableModel(), so that alignment and section sizes are set
// on the header that stays. As getShowItem() marks no column as sortable, the list is empty and
// the sort callback does nothing.
void RingletIncomingCallListWidget::sortDeal()
{
    QList<int> sortable;
    const QList<QVariantMap> columns = getShowItem();
    for (int c = 0; c < columns.size(); ++c) {
        if (jsonfields::flag(columns.at(c).value(QStringLiteral("sort"))))
            sortable << c;
    }
    if (auto *header = qobject_cast<HouseListTableHeadView *>(ui->tableWidget->horizontalHeader())) {
        header->setSortColumns(0, sortable);
        return;
    }
    HouseListTableHeadView::installOn(ui->tableWidget, this, sortable, [](int) {});
    ui->tableWidget->horizontalHeader()->show();
}

// Runs on each keystroke and loads nothing: typing 15 passes through 1 and ends with 15 pending
// for the next request. Sizes from 1 to 30 are accepted; an empty, non-numeric or out-of-range
// text sets the stored size to 20.
void RingletIncomingCallListWidget::pageSizeEdited(const QString &text)
{
    bool ok = false;
    const int size = text.toInt(&ok);
    if (!ok || size < 1 || size > 30) {
        HouseBookSet_SqlTable::updateValue(QStringLiteral("page"), 20);
        return;
    }
    pendingPageSize = size;
    HouseBookSet_SqlTable::updateValue(QStringLiteral("page"), size);
}

// Takes over the stored page size when the widget is shown, unless a size typed here is still
// waiting for its load.
void RingletIncomingCallListWidget::showEvent(QShowEvent *event)
{
    const int size = storedPageSize();
    if (pendingPageSize == 0 && size != ui->pageWidget->pageSize())
        ui->pageWidget->setPageSize(size);
    QWidget::showEvent(event);
}

void RingletIncomingCallListWidget::resizeEvent(QResizeEvent *event)
{
    againSetTableFrame();
    QWidget::resizeEvent(event);
}

// Watches only for size changes of the viewport, such as those a scroll bar causes without this
// widget being resized. The event is passed on, so the table still handles it.
bool RingletIncomingCallListWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->tableWidget->viewport() && event->type() == QEvent::Resize)
        againSetTableFrame();
    return QWidget::eventFilter(watched, event);
}

// Sends a button's text to its action. The two wordings for finished additions only show a tip,
// while the one for a hidden record leads to showing it again.
void RingletIncomingCallListWidget::btnClickDeal(int row, QString text)
{
    if (row < 0 || row >= recordList.size())
        return;
    // Taken as a copy, because recordList is replaced by each accepted reply and a reference into
    // it would not survive that.
    const RingletCallList_Model::ListItem model = recordList.at(row);
    if (text == QStringLiteral("添加客户本"))
        addCustomer(model);
    else if (text == QStringLiteral("添加房源本"))
        addHouse(model);
    else if (text == QStringLiteral("已添加客户本"))
        showTip(QStringLiteral("该客户已经添加客户本，无需再添加了！"));
    else if (text == QStringLiteral("已添加房源本"))
        showTip(QStringLiteral("该客户已经添加房源本，无需再添加了！"));
    else if (text == QStringLiteral("已隐藏"))
        askHide(model, false);
    else if (text == QStringLiteral("隐藏"))
        askHide(model, true);
}

// Offers the kinds in a popup and passes on the choice counted from 1, so the first entry arrives
// as 1. The order of the list given by the caller thus fixes what each number means in
// addCustomerType() and addHouseType().
void RingletIncomingCallListWidget::chooseKind(const QString &title, const QStringList &kinds,
                                               std::function<void(int)> chosen)
{
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(350, 350);
    popup->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *picker = new MoreTipChooseWidget(this);
    picker->setAllChooseList(kinds, QString());
    popup->insertContent(0, picker);
    popup->show();
    connect(picker, &MoreTipChooseWidget::clickItem, popup, [popup, chosen](int index, const QString &) {
        // The popup is closed before the choice is passed on, so a form or warning opened by it
        // does not compete with the picker.
        popup->closeWidget();
        chosen(index + 1);
    });
}

void RingletIncomingCallListWidget::addCustomer(RingletCallList_Model::ListItem model)
{
    chooseKind(QStringLiteral("选择要添加客户类型"),
               {QStringLiteral("二手房客户"), QStringLiteral("租房客户"), QStringLiteral("新房客户")},
               [this, model](int type) { addCustomerType(type, model); });
}

void RingletIncomingCallListWidget::addHouse(RingletCallList_Model::ListItem model)
{
    chooseKind(QStringLiteral("选择要添加房源类型"), {QStringLiteral("售房房源"), QStringLiteral("租房房源")},
               [this, model](int type) { addHouseType(type, model); });
}

// Opens the customer form with the caller's number filled in. The right is checked after the kind
// has been picked, so a user without it gets the warning at that point.
void RingletIncomingCallListWidget::addCustomerType(int type, RingletCallList_Model::ListItem model)
{
    if (!ringlet::hasRight(ringlet::kNewCustomer)) {
        showWarning(QStringLiteral("您当前职位不支持录入新客源权限！"));
        return;
    }
    // Translates the picker's count into the form's kind: 1 becomes 0, 2 becomes 1 and 3 becomes
    // 2. Any other number falls back to 0.
    const int kind = type == 2 ? 1 : type == 3 ? 2 : 0;
    const QString title = kind == 1   ? QStringLiteral("添加出租客户")
                          : kind == 2 ? QStringLiteral("添加新房客户")
                                      : QStringLiteral("添加二手房客户");
    // The opener is supplied from elsewhere and may be unset; in that case no form opens and no
    // message is shown.
    if (!customerOpeners().entryForm)
        return;
    const QVariantMap record{{QStringLiteral("sex"), QStringLiteral("男")}, {QStringLiteral("phone"), model.clientphone}};
    // The call's id goes along with the new customer. On success the list is loaded again, so the
    // row's button can change to its finished wording.
    customerOpeners().entryForm(this, title, QSize(805, 640), kind, record, false, 18, model.id, [this] {
        downloadList();
        showTip(QStringLiteral("添加客户成功！"));
    });
}

// Opens the listing form for a sale (type 1) or a rental (type 2); other values are ignored. The
// source module number is the same one addCustomerType() passes with the call's id.
void RingletIncomingCallListWidget::addHouseType(int type, RingletCallList_Model::ListItem model)
{
    if (!ringlet::hasRight(ringlet::kNewListing)) {
        showWarning(QStringLiteral("您当前职位不支持录入新房源权限！"));
        return;
    }
    if (type != 1 && type != 2)
        return;
    ListingFormRequest request;
    request.rent = type == 2;
    request.sourceModule = 18;
    request.sourceId = model.id;
    // One contact without a name: the caller's number under "先生".
    const QJsonArray contacts{QJsonObject{{"name", QString()}, {"level", QStringLiteral("先生")},
                                          {"phone", model.clientphone}}};
    // The contacts go into the record as compact JSON text, not as an array value.
    request.record.insert(QStringLiteral("contacts"),
                          QString::fromUtf8(QJsonDocument(contacts).toJson(QJsonDocument::Compact)));
    const bool rent = request.rent;
    openListingForm(this, request, [this, rent](RecordId) {
        downloadList();
        showTip(rent ? QStringLiteral("添加出租房源成功！") : QStringLiteral("添加出售房源成功！"));
    });
}

// Asks for confirmation before a recording is hidden (hide true) or shown again (hide false). The
// right is tested here as well, so the rule does not depend on which buttons the table happened to
// offer.
void RingletIncomingCallListWidget::askHide(const RingletCallList_Model::ListItem &model, bool hide)
{
    if (!recordingrights::mayHide(ringlet::isManager())) {
        showWarning(recordingrights::hideRefusal());
        return;
    }
    auto *alert = new AlertWidget;
    alert->setSureText(hide ? QStringLiteral("隐藏") : QStringLiteral("取消隐藏"));
    // The model is a reference to the caller's local copy, gone by the time the alert is
    // confirmed, so only the id is kept for the handler.
    const RecordId id = model.id;
    // Hiding is sent as state 1 and showing again as state 2. With this widget as the context, a
    // confirmation after its destruction does nothing.
    connect(alert, &AlertWidget::sureClick, this, [this, id, hide] { hideRecord(id, hide ? 1 : 2); });
    alert->showMessage(hide ? QStringLiteral("您确定要隐藏该录音记录吗？隐藏后只有管理员账户和录音账户还能看见该录音，"
                                             "其他人无法查看到该记录！")
                            : QStringLiteral("您确定要取消隐藏该录音记录吗？取消隐藏后公司所有员工都能看见此条记录！"),
                       2, 1);
}

void RingletIncomingCallListWidget::hideRecord(RecordId id, int state)
{
    NetRequestObjecet *request = FormSender(this, &hiding)
                                     .post(api::call_recordhidden, FormBody()
                                                                       .add(QStringLiteral("type"), 0)
                                                                       .add(QStringLiteral("id"), id)
                                                                       .add(QStringLiteral("state"), state));
    // The post may return no request, in which case there is nothing to connect. After a success
    // the list is loaded again instead of the row being changed locally, so the buttons follow
    // what the server holds.
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &RingletIncomingCallListWidget::downloadList);
}
