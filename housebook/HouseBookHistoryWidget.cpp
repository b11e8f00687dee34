/*
 * Runs two side pages of the house book, the browse history and the alert history, where a flag
 * picks the designer form and the store filter. A load goes through initCurrentPageDataList: it
 * empties the table, reads one page of rows from the local store, lays them out in fillTableRows
 * and then has houseCount set the paging labels. Page moves, a new page size, bus messages,
 * showing the page and a finished download all lead there, while a resize only lays out the kept
 * rows again. The server is asked for a download or to clear the history. A table row's number is
 * its index in the row list.
 */
#include "HouseBookHistoryWidget.h"
#include "ui_HouseBookHistoryWidget.h"
#include "ui_HouseBookNoticeWidget.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/requests/FormSender.h"
#include "PagingButtons.h"

#include "HouseBookListWidget.h"
#include "detail/MySaleHouseDetailWidget.h"

#include "core/ApiPaths.h"
#include "core/GlobalHelpers.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/lists/HouseTableItemWidget.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// One fixed column. The rate is its share of the table width, and the key must be one that
// cellTextsFor fills, or the cells stay blank. Titles are UTF-8 bytes, hence the fromUtf8 where
// they are used.
struct Column
{
    const char *title;
    int rate;
    const char *key;
    bool sort;
};

// None of the nine columns sorts: the pages keep the store's order.
const Column kColumns[] = {
    {"编号", 2, "key_bianHao", false},   {"区域", 2, "key_area", false},
    {"小区", 4, "key_address", false},   {"类型", 2, "key_housetype", false},
    {"户型", 2, "key_hutype", false},    {"面积", 2, "key_size", false},
    {"价格", 2, "key_price", false},     {"发布人", 2, "key_publisher", false},
    {"发布时间", 3, "key_publishtime", false},
};
// Follows the array, so a new entry becomes a column by itself. The rates now add up to 21
// (2+2+4+2+2+2+2+2+3), the divisor in fillTableRows, and the community column is found there by
// its index 2; both must be kept in step with the array.
constexpr int kColumnCount = int(sizeof kColumns / sizeof *kColumns);

QString historyNumber(double value)
{
    return plainDecimal(value, 4);
}

// What both forms name alike.
struct SidePageWidgets
{
    QPushButton *backButton = nullptr;
    QPushButton *refreshPushButton = nullptr;
    HoverTableWidget *tableWidget = nullptr;
    QWidget *pageWidget = nullptr;
    QLineEdit *pageNumEdit = nullptr;
    QLabel *pageDesLabel = nullptr;
    QLineEdit *currentPageIndexEdit = nullptr;
    QPushButton *jumpBtn = nullptr;
    QPushButton *lastTenPushButton = nullptr;
    QPushButton *lastPage = nullptr;
    QPushButton *nextPage = nullptr;
    QPushButton *nextTenPushButton = nullptr;
};

// The two generated forms are unrelated types that only share member names, so a template reads
// them. A form that lacks one of the names does not compile.
template<typename Form>
SidePageWidgets sidePageWidgetsOf(const Form &form)
{
    // Filled by position: the order must be that of the struct's fields. Two swapped buttons would
    // still compile, since they have the same type.
    return {form.backButton, form.refreshPushButton, form.tableWidget, form.pageWidget,
            form.pageNumEdit, form.pageDesLabel, form.currentPageIndexEdit, form.jumpBtn,
            form.lastTenPushButton, form.lastPage, form.nextPage, form.nextTenPushButton};
}

} // namespace

// Builds the texts under the same keys as kColumns. A types value other than 0 is a rent listing,
// which decides both the type text and the form of the price.
QVariantMap HouseBookHistoryWidget::cellTextsFor(const HouseData &r)
{
    QVariantMap texts;
    texts.insert("key_bianHao", r.id.toString());
    texts.insert("key_area", QStringLiteral("%1-%2").arg(r.district, r.area));
    // The side pages always name the room and carry no video mark.
    texts.insert("key_address",
                 HoverTableWidget::houseTableCellText(HouseBookListWidget::communityCell(r, true, false)));
    texts.insert("key_housetype", r.types != 0 ? QStringLiteral("出租") : QStringLiteral("出售"));
    // Room counts win over the free text as soon as one of them is at least 1: 3, 2 and 1 give
    // "3室2厅1卫", while three zeros show hutype.
    texts.insert("key_hutype", (r.room < 1 && r.hall < 1 && r.huxingwei < 1)
                                   ? r.hutype
                                   : QStringLiteral("%1室%2厅%3卫").arg(r.room).arg(r.hall).arg(r.huxingwei));
    texts.insert("key_size", historyNumber(r.builtuparea));
    // A rent price carries the record's own unit, a sale price is followed by "万".
    texts.insert("key_price", r.types != 0 ? historyNumber(r.price) + r.zuunit : QStringLiteral("%1万").arg(historyNumber(r.price)));
    texts.insert("key_publisher",
                 r.userphone.isEmpty() ? QStringLiteral("暂无") : QStringLiteral("%1-%2").arg(r.author, r.storename));
    texts.insert("key_publishtime", r.createtime);
    return texts;
}

HouseBookHistoryWidget::HouseBookHistoryWidget(QWidget *parent)
    : HouseBookHistoryWidget(false, parent)
{
}

HouseBookHistoryWidget::HouseBookHistoryWidget(bool alertPage, QWidget *parent)
    : QWidget(parent), alert(alertPage)
{
    // The two pages have a designer form each; they differ in the title
    // bar's buttons only, so one class runs both.
    SidePageWidgets ui;
    if (alertPage) {
        // The form object ends with this block, but setupUi makes the widgets children of this
        // page, so the pointers copied out of it stay valid.
        Ui::HouseBookNoticeWidget form;
        form.setupUi(this);
        ui = sidePageWidgetsOf(form);
        setPushButton = form.setPushButton;
    } else {
        Ui::HouseBookHistoryWidget form;
        form.setupUi(this);
        ui = sidePageWidgetsOf(form);
        connect(form.clearHistoryPushButton, &QPushButton::clicked, this, &HouseBookHistoryWidget::clearHistory);
    }
    setAttribute(Qt::WA_StyledBackground);
    ui.pageWidget->setAttribute(Qt::WA_StyledBackground);
    tableWidget = ui.tableWidget;
    pageNumEdit = ui.pageNumEdit;
    pageDesLabel = ui.pageDesLabel;
    currentPageIndexEdit = ui.currentPageIndexEdit;
    acceptPageSize(pageNumEdit);
    acceptPageNumber(currentPageIndexEdit);
    styleJumpButton(ui.jumpBtn);
    QPushButton *const backButton = ui.backButton;
    QPushButton *const refreshPushButton = ui.refreshPushButton;
    QPushButton *const lastTen = ui.lastTenPushButton;
    QPushButton *const lastPage = ui.lastPage;
    QPushButton *const nextPage = ui.nextPage;
    QPushButton *const nextTen = ui.nextTenPushButton;
    QPushButton *const jumpBtn = ui.jumpBtn;

    connect(backButton, &QPushButton::clicked, this, &HouseBookHistoryWidget::back_mainPage);
    // The page size is taken when the user confirms it, as on the lists.
    connect(pageNumEdit, &QLineEdit::editingFinished, this, [this] { takePageSize(); });
    connect(refreshPushButton, &QPushButton::clicked, this, &HouseBookHistoryWidget::updataSqlData);

    HouseBookSet_SqlTable set;
    QVariantMap cache;
    // Held between 1 and 30, so a stored 0 becomes 1 and houseCount never divides by zero.
    pageSize = qMin(30, qMax(1, set.getPageSize(cache)));

    installHeaderView();
    connect(tableWidget, &HoverTableWidget::clickRowIndex, this, &HouseBookHistoryWidget::openRow);

    connectPagingButtons(this, lastTen, lastPage, nextPage, nextTen,
                         {[this] { return currentPage; }, [this] { return pageCount; },
                          [this](int page) { moveTo(page); },
                          [this](const QString &text) { showWarning(text); }});
    // The typed page size is settled before the page number is read; a refused size stops the
    // jump. With no rows pageCount is 0, so every page number is refused.
    connect(jumpBtn, &QPushButton::clicked, this, [this] {
        if (!takePageSize())
            return;
        const int n = currentPageIndexEdit->text().toInt();
        if (n < 1 || n > pageCount) {
            // The box shows the page on show, not the page refused.
            currentPageIndexEdit->setText(QString::number(currentPage));
            warnAt(currentPageIndexEdit, QStringLiteral("请选择有效的页数！"));
        } else {
            moveTo(n);
        }
    });

    auto *bus = new LocalSocketServerObject(HouseMsg, this);
    connect(bus, &LocalSocketServerObject::reviceMsg, this, &HouseBookHistoryWidget::dealMsg);
    bus->startBind();
}

// Collects the indexes of the columns flagged sortable for the header view; with the present table
// the list is empty.
QList<int> HouseBookHistoryWidget::sortableSections()
{
    QList<int> sections;
    for (int c = 0; c < kColumnCount; ++c) {
        if (kColumns[c].sort)
            sections << c;
    }
    return sections;
}

void HouseBookHistoryWidget::installHeaderView()
{
    HouseListTableHeadView::installOn(tableWidget, this, sortableSections(),
                                      [this](int section) { headerDoubleClicked(section); });
}

void HouseBookHistoryWidget::headerDoubleClicked(int)
{
    // No section of the nine sorts: the pages keep the store's order, so a
    // double-click leaves the page, its order and the arrows as they are.
}

// Takes the page as given, without a range check: the jump button checks the number before it
// calls this.
void HouseBookHistoryWidget::moveTo(int page)
{
    currentPage = page;
    initCurrentPageDataList();
}

// Returns false only when the typed size was refused. A new size starts again at page 1, because
// the old page number would now stand for other rows.
bool HouseBookHistoryWidget::takePageSize()
{
    bool changed = false;
    if (!HouseBookListWidget::takeTypedPageSize(pageNumEdit, &pageSize, &changed))
        return false;
    if (changed)
        moveTo(1);
    return true;
}

// Only the exact text "refresh_house" reloads; the page number and the order stay as they are.
void HouseBookHistoryWidget::dealMsg(QVariant msg)
{
    if (msg.toString() == QLatin1String("refresh_house"))
        initCurrentPageDataList();
}

// Puts the order back to the highest id first and reloads, but stays on the current page.
void HouseBookHistoryWidget::refreshPage()
{
    sortField = QStringLiteral("id");
    sortDesc = true;
    initCurrentPageDataList();
}

// Empties the table at once and downloads the listings; the rows are read again when the download
// reports type 1. The sync object lives until allLoadFinish, as loadDataFinish can come with other
// types too.
void HouseBookHistoryWidget::updataSqlData()
{
    clearRows();
    auto *sync = new BaseSqlObject(this);
    QPointer<QProgressIndicator> overlay = QProgressIndicator::showWaitOverlay(tableWidget, false, QString());
    connect(sync, &BaseSqlObject::loadDataFinish, this, [this, overlay](int type) {
        // The overlay is held by a QPointer because it may be destroyed before the download ends.
        if (overlay)
            overlay->stopAnimation();
        if (type == 1)
            refreshPage();
    });
    connect(sync, &BaseSqlObject::allLoadFinish, sync, &QObject::deleteLater);
    sync->download_house(false, false);
}

void HouseBookHistoryWidget::clearHistory()
{
    // The page tells its own failures; one clearing at a time.
    auto *request = FormSender(this).once().withoutWarning().coverOn(nullptr).post(
        api::app_clearhistory, FormBody().add(QStringLiteral("type"), 1));
    // Without a request there is nothing to connect to, and the page stays as it is.
    if (!request)
        return;
    // Once the server has cleared its history, the local store is brought up to date by a download
    // instead of being edited here.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](const QJsonValue &) { updataSqlData(); });
    connect(request, &NetRequestObjecet::loadFail, this, [](int code) {
        if (code == 0)
            showWarning(QStringLiteral("网络异常，历史记录未清空，请稍后重试！"));
        else if (code != 405 && code != 400)
            showWarning(QStringLiteral("历史记录未清空（%1），请稍后重试！").arg(code));
    });
}

// The early return spares a second layout of a table that is already empty. Otherwise
// fillTableRows runs with no rows and leaves just the header.
void HouseBookHistoryWidget::clearRows()
{
    if (rows.isEmpty())
        return;
    rows.clear();
    tableWidget->clearContents();
    fillTableRows();
}

void HouseBookHistoryWidget::initCurrentPageDataList()
{
    clearRows();
    // Filter 3 selects the alert history, 1 the browse history. Rows and count must be asked with
    // the same filter, or the number of pages would not fit the rows.
    const int filter = alert ? 3 : 1;
    HouseMessage_DataSqlTable store;
    houseListData(store.getHouseList(0, filter, false, currentPage, pageSize, SearchParamValue(), sortField, sortDesc,
                                     QStringList()));
    houseCount(store.getHouseCount(0, filter, false, SearchParamValue()));
}

void HouseBookHistoryWidget::houseListData(QList<HouseMessage_DataSqlTable::HouseMessageData> list)
{
    rows = list;
    fillTableRows();
}

void HouseBookHistoryWidget::houseCount(int count)
{
    totalCount = count;
    pageNumEdit->setText(QString::number(pageSize));
    // Rounds up: 51 records at 25 a page give 2 full pages and a rest of 1, so 3 pages. No records
    // give 0 pages.
    pageCount = count / pageSize + (count % pageSize ? 1 : 0);
    pageDesLabel->setText(QStringLiteral(" 条，共%1页，共计%2条，当前第 ").arg(pageCount).arg(totalCount));
    currentPageIndexEdit->setText(QString::number(currentPage));
}

// Rebuilds the whole table from the row list. The cell texts are made first, since the cells below
// look them up by column key.
void HouseBookHistoryWidget::fillTableRows()
{
    tableWidget->setRowCount(0);
    // The 40 pixels are the header. A height of 840 at 20 rows gives 40 per row, kept within 35
    // and 50 below; a table too low for one pixel per row gives 0 and counts as not yet sized.
    const int h = (tableWidget->height() - 40) / qMax(1, pageSize);
    tableSized = h > 0;
    if (tableSized) {
        tableWidget->horizontalHeader()->setFixedHeight(40);
        tableWidget->verticalHeader()->setDefaultSectionSize(qBound(35, h, 50));
        // One part of the 21: at a width of 1050 it is 50 pixels, so the community column with
        // rate 4 gets 200.
        const double unit = tableWidget->width() / 21.0;
        for (int c = 0; c < kColumnCount; ++c)
            tableWidget->setColumnWidth(c, int(kColumns[c].rate * unit));
    }
    for (HouseData &r : rows)
        r.cellTexts = cellTextsFor(r);
    tableWidget->setRowCount(rows.size());
    tableWidget->setColumnCount(kColumnCount);
    QStringList labels;
    for (int c = 0; c < kColumnCount; ++c) {
        labels << QStringLiteral("  %1").arg(QString::fromUtf8(kColumns[c].title));
        const bool last = c == kColumnCount - 1;
        for (int i = 0; i < rows.size(); ++i) {
            const QString text = rows.at(i).cellTexts.value(QLatin1String(kColumns[c].key)).toString();
            // The read mark belongs to the last column only. A plain table item cannot draw it, so
            // a read record gets a cell widget there, as the community column does in every row.
            const bool mark = last && rows.at(i).isread == 1;
            if (c == 2 || mark) {
                auto *cell = new HouseTableItemWidget(tableWidget);
                if (alert && !keyWords.isEmpty())
                    cell->setHighlightWords(keyWords);
                cell->setContent(text, i, mark);
                tableWidget->setItemCellWidget(i, c, cell);
            } else {
                tableWidget->setItem(i, c, new QTableWidgetItem(QStringLiteral(" ") + text));
            }
        }
    }
    tableWidget->setHorizontalHeaderLabels(labels);
    // Restores the selection after the rebuild, unless the new page has fewer rows than that.
    if (currentRow < rows.size())
        tableWidget->selectRow(currentRow);
}

void HouseBookHistoryWidget::openRow(int row)
{
    if (row < 0 || row >= rows.size())
        return;
    currentRow = row;
    RecordIds ids;
    for (const HouseData &r : qAsConst(rows)) {
        if (r.id.isValid())
            ids << r.id;
    }
    // The pop-up reports the listing it has turned to, and the table's selection follows. The
    // index is checked because the rows may have been read again meanwhile.
    MySaleHouseDetailWidget::openInPopup(this, ids, currentRow, [this](int page) {
        if (page < rows.size()) {
            currentRow = page;
            tableWidget->selectRow(page);
        }
    });
}

void HouseBookHistoryWidget::resizeEvent(QResizeEvent *event)
{
    // A table filled before it had its size (made while the window was in
    // the background, or before the page was laid out) takes its row heights
    // and column widths at the first resize that gives it one.
    if (tableWidget->window()->isActiveWindow() || !tableSized)
        fillTableRows();
    QWidget::resizeEvent(event);
}

// The page size is saved in the settings store by the other lists too, so it is read again on each
// show, and the rows are reloaded even when it is unchanged.
void HouseBookHistoryWidget::showEvent(QShowEvent *event)
{
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    const int stored = HouseBookListWidget::boundedPageSize(set.getPageSize(cache));
    if (stored != pageSize) {
        pageSize = stored;
        pageNumEdit->setText(QString::number(pageSize));
    }
    initCurrentPageDataList();
    QWidget::showEvent(event);
}
