/*
 * Loads a page of city listings, turns the rows into display text and draws them in a table.
 * Search, sort, page turns and showing the widget all end in downloadList, which builds the
 * request from the pager, filterFields, sortFieldList and mode; dealList puts the reply into
 * pageRows and showTable draws it. setListMode has to run before the first show, since it loads
 * the columns. Reminder words come by a second request and redraw the same rows. The detail popup
 * gets the ids of the page and reports row changes as indexes into pageRows.
 */
#include "CityHouseListWidget.h"
#include "core/JsonFields.h"
#include "ui_CityHouseListWidget.h"

#include "CityHouseDetailWidget.h"

#include "apphost/AppHost.h"
#include "apphost/AppNames.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "storage/CityHouseSet_DataSqlTable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/kit/StayTunedWidget.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/lists/HouseTableItemWidget.h"
#include "widgets/lists/HouseTableTagItemWidget.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/ListPager.h"
#include "widgets/search/HouseSearchView.h"
#include "market/MarketTables.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTableWidgetItem>

CityHouseListWidget::CityHouseListWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CityHouseListWidget)
{
    ui->setupUi(this);
    setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    ui->tableWidget->verticalHeader()->hide();
    connect(ui->tableWidget, &HoverTableWidget::clickRowIndex, this, &CityHouseListWidget::openDetail);

    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &CityHouseListWidget::dealList);
    connect(request, &LatestRequest::failed, this, [this](int, const QString &reason) {
        showRequestFailureOn(this, reason);
    });
    connect(request, &LatestRequest::finished, this, [this] {
        if (busy)
            busy->stopAnimation();
    });
    // A separate request object, so that fetching the words does not displace a list load under
    // way. Only success is handled: after a failure the earlier words stay.
    keywordRequest = new LatestRequest(this);
    connect(keywordRequest, &LatestRequest::succeeded, this, &CityHouseListWidget::dealKeywords);

    ui->pageWidget->setPageSize(storedPageSize());
    connect(ui->pageWidget, &ListPager::pageChosen, this, [this] {
        // The rows on show stay until the new page's reply is accepted.
        downloadList(false);
        // Put up after downloadList, which stops whatever cover busy holds; in the other order
        // this new cover would be stopped at once.
        busy = QProgressIndicator::showWaitOverlay(ui->tableWidget, false, QString());
    });
    connect(ui->pageWidget->pageSizeEdit(), &QLineEdit::textEdited, this, &CityHouseListWidget::pageSizeEdited);
    connect(ui->houseSearchView, &HouseSearchView::searchParam, this,
            [this](const SearchParamValue &search, bool) { dealSearchParam(search); });
    // Both field lists are emptied before downloadList, because the request body is built from
    // them there.
    connect(ui->houseSearchView, &HouseSearchView::againSet, this, [this] {
        filterFields.clear();
        sortFieldList.clear();
        market::backToOwnOrder(ui->tableWidget, ui->pageWidget);
        downloadList(true);
    });
}

CityHouseListWidget::~CityHouseListWidget() = default;

HoverTableWidget *CityHouseListWidget::table() const
{
    return ui->tableWidget;
}

ListPager *CityHouseListWidget::pager() const
{
    return ui->pageWidget;
}

QWidget *CityHouseListWidget::emptyView() const
{
    return noDataView;
}

// The size comes from the house book's settings, not the city's. A stored 0 or negative number
// becomes 1, so a page has at least one row.
int CityHouseListWidget::storedPageSize()
{
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    return qMax(1, set.getPageSize(cache));
}

void CityHouseListWidget::setListMode(int listMode)
{
    mode = listMode;
    ui->pageWidget->setPageSize(storedPageSize());
    setupSearchView();
    setupSortHeader();
}

void CityHouseListWidget::setupSearchView()
{
    ui->houseSearchView->setListType(1);
    CityHouseSet_DataSqlTable set;
    ui->houseSearchView->setSearchItems(set.loadSearchItems(true));
}

// Gives positions in shownColumns, which are also the header's section numbers: sort flags 1, 0, 1
// give columns 0 and 2.
QList<int> CityHouseListWidget::sortableColumns() const
{
    QList<int> sortable;
    for (int i = 0; i < shownColumns.size(); ++i) {
        if (jsonfields::flag(shownColumns.at(i).value(QStringLiteral("sort"))))
            sortable << i;
    }
    return sortable;
}

void CityHouseListWidget::setupSortHeader()
{
    CityHouseSet_DataSqlTable set;
    // Loaded before installOn, because sortableColumns reads shownColumns to tell the header which
    // sections can be clicked.
    shownColumns = set.loadShowColumns(true);
    HouseListTableHeadView::installOn(ui->tableWidget, this, sortableColumns(), [this](int section) {
        sortColumn(section);
    })->setFlagMeansAscending(true);
}

void CityHouseListWidget::sortColumn(int section)
{
    const QList<int> sortable = sortableColumns();
    // A click on a column without the sort flag changes nothing and sends no request.
    if (!sortable.contains(section) || section >= shownColumns.size())
        return;
    auto *header = qobject_cast<HouseListTableHeadView *>(ui->tableWidget->horizontalHeader());
    if (!header)
        return;
    header->setSortColumns(section, sortable);
    // The header's flag tells the next direction: true ascending.
    const cityhouse::FieldList fields = cityhouse::sortFields(
        jsonfields::text(shownColumns.at(section).value(QStringLiteral("title"))), header->sortFlag());
    // A title that sortFields does not know gives an empty list; the earlier order then stays in
    // force instead of being dropped.
    if (!fields.isEmpty())
        sortFieldList = fields;
    // A new order starts at its first page.
    ui->pageWidget->setNextPage(1);
    downloadList(true);
}

// The new conditions replace the whole earlier filter, while the chosen sort order is kept. The
// page is set back to 1 before the load, since the request reads it from the pager.
void CityHouseListWidget::dealSearchParam(const SearchParamValue &search)
{
    filterFields = cityhouse::searchConditions(search);
    ui->pageWidget->setNextPage(1);
    downloadList(true);
}

void CityHouseListWidget::resetSearch()
{
    // Only the reminder list marks words, so only it fetches them anew.
    if (mode == cityhouse::NoticeList)
        downloadKeywords();
    sortFieldList.clear();
    filterFields.clear();
    ui->pageWidget->setNextPage(1);
    // The search items and columns are read from the settings again, so a change made there since
    // the last setup shows up after a reset.
    setupSearchView();
    setupSortHeader();
    // The list comes back in its own order: no arrow may still claim a sort.
    if (auto *header = qobject_cast<HouseListTableHeadView *>(ui->tableWidget->horizontalHeader()))
        header->clearSort();
    downloadList(true);
}

void CityHouseListWidget::downloadList(bool reset)
{
    // The rows on show stay, under the wait cover, until the reply is
    // accepted: a failed reload leaves them with the count that tells of
    // them, as a failed page turn does. A list with none yet shows its
    // columns meanwhile.
    if (reset && pageRows.isEmpty())
        showTable();
    const auto fields = cityhouse::listFields(ui->pageWidget->askPageSize(), ui->pageWidget->askPage(), filterFields,
                                              sortFieldList, mode);
    // A cover left from an earlier load is stopped first; otherwise busy would be overwritten and
    // that cover could no longer be reached from here.
    if (busy)
        busy->stopAnimation();
    // Without reset no cover is put up here: a page turn adds its own after this call, and a
    // repeated show reloads with the old rows uncovered.
    if (reset)
        busy = QProgressIndicator::showWaitOverlay(ui->tableWidget, false, QString());
    request->post(api::app_publicofferposts, cityhouse::bodyOf(fields));
}

void CityHouseListWidget::dealList(const QJsonValue &data)
{
    // A reply of the wrong shape is a failure: the rows shown stay.
    QList<QJsonObject> rows;
    if (!market::readPagedRows(this, data, QStringLiteral("房源列表数据格式错误"), ui->pageWidget, &rows))
        return;
    pageRows.clear();
    for (const QJsonObject &row : rows)
        pageRows << cityhouse::rowOf(row.toVariantMap());
    // The old cells go before the redraw, and pageRows already holds the new rows by then, since
    // showTable draws from nothing else.
    ui->tableWidget->clearContents();
    showTable();
}

// Redraws the whole table from pageRows and shownColumns. It runs after a reply, a read mark, new
// reminder words or a resize, so it must give the same result when repeated on unchanged data.
void CityHouseListWidget::showTable()
{
    QTableWidget *t = ui->tableWidget;
    // The columns are there before they are given their widths.
    t->setColumnCount(shownColumns.size());
    market::fitRowsAndColumns(t, shownColumns, ui->pageWidget->askedPageSize());
    // The display keys are written back into pageRows. Repeating this is harmless, because
    // withDisplayKeys reads the server's fields and not the keys it adds.
    for (QVariantMap &row : pageRows)
        row = cityhouse::withDisplayKeys(row);
    // Set after fitRowsAndColumns, which is given the page size asked for; a last page may hold
    // fewer rows than that.
    t->setRowCount(pageRows.size());
    auto *hover = static_cast<HoverTableWidget *>(t);
    const bool highlight = mode == cityhouse::NoticeList && !highlightWords.isEmpty();
    for (int c = 0; c < shownColumns.size(); ++c) {
        const QString title = jsonfields::text(shownColumns.at(c).value(QStringLiteral("title")));
        const QString key = jsonfields::text(shownColumns.at(c).value(QStringLiteral("key")));
        t->setHorizontalHeaderItem(c, new QTableWidgetItem(QStringLiteral("  ") + title));
        for (int r = 0; r < pageRows.size(); ++r) {
            const QVariantMap &row = pageRows.at(r);
            const QString text = jsonfields::text(row.value(key));
            // The read mark belongs to the last column only, whichever column the settings put
            // there.
            const bool read = c == shownColumns.size() - 1 && jsonfields::flag(row.value(QStringLiteral("isread")));
            if (title == QStringLiteral("标签")) {
                auto *cell = new HouseTableTagItemWidget(r, t);
                // Empty parts are skipped: "a,,b" gives two tags, not three.
                cell->setTags(text.split(QLatin1Char(','), Qt::SkipEmptyParts), read);
                hover->setItemCellWidget(r, c, cell);
            } else if (title == QStringLiteral("小区") || read) {
                auto *cell = new HouseTableItemWidget(t);
                if (highlight)
                    cell->setHighlightWords(highlightWords);
                cell->setContent(text, r, read);
                hover->setItemCellWidget(r, c, cell);
            } else {
                // A cell widget left from an earlier draw would cover the plain text, for example
                // when a row's read mark is gone after a reload.
                t->removeCellWidget(r, c);
                t->setItem(r, c, new QTableWidgetItem(QStringLiteral(" ") + text));
            }
        }
    }
    t->horizontalHeader()->show();
    // Selection goes by position. currentRow starts at 100, so until a row is opened a page of up
    // to 100 rows gets no selection from here.
    if (currentRow < pageRows.size())
        t->selectRow(currentRow);
    market::showNoData(t, noDataView, pageRows.isEmpty());
}

void CityHouseListWidget::pageSizeEdited(const QString &text)
{
    market::applyTypedPageSize(ui->pageWidget, text);
}

// Opens the listing in a popup and passes the ids of the whole page in table order, so that the
// row numbers the detail sends back fit pageRows.
void CityHouseListWidget::openDetail(int row)
{
    if (row < 0 || row >= pageRows.size())
        return;
    // Set before itemHasRead, whose redraw selects currentRow; the other way round the previously
    // opened row would be selected.
    currentRow = row;
    itemHasRead(row);
    RecordIds ids;
    for (const QVariantMap &r : qAsConst(pageRows))
        ids << RecordId::of(r.value(QStringLiteral("id")));
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(862, 650);
    popup->showWidget(QStringLiteral("房源详情"), nullptr, QColor(0, 0, 0, 30), 1, true);
    detail = new CityHouseDetailWidget(this);
    popup->insertContent(0, detail);
    popup->show();
    // Connected before loadHouseIds, so that a row change sent during loading is not missed.
    connect(detail, &CityHouseDetailWidget::rowChange, this, &CityHouseListWidget::selectRangeChange);
    connect(detail, &CityHouseDetailWidget::editSuccess, this, &CityHouseListWidget::editHouseSuccess);
    // Slots run in the order they were connected: editHouseSuccess raises its alert first, then
    // the popup closes. The alert has the list as parent and so does not go with the popup.
    connect(detail, &CityHouseDetailWidget::editSuccess, popup, &CommonAddWidget::closeWidget);
    detail->loadHouseIds(currentRow, ids);
}

// Marks the row as read in pageRows alone; nothing is sent from here. A row already marked returns
// early and saves a full redraw.
void CityHouseListWidget::itemHasRead(int row)
{
    if (row < 0 || row >= pageRows.size() || jsonfields::flag(pageRows.at(row).value(QStringLiteral("isread"))))
        return;
    pageRows[row].insert(QStringLiteral("isread"), 1);
    showTable();
}

void CityHouseListWidget::selectRangeChange(int row)
{
    // The page may have been reloaded with fewer rows while the popup was open, so the index is
    // checked against the present rows.
    if (row < 0 || row >= pageRows.size())
        return;
    currentRow = row;
    // Selected here as well, because itemHasRead does not redraw when the row was already read.
    ui->tableWidget->selectRow(row);
    itemHasRead(row);
}

void CityHouseListWidget::editHouseSuccess()
{
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("查看"));
    alert->setCancelText(QStringLiteral("我知道了"));
    connect(alert, &AlertWidget::sureClick, this, [] { openApp(APP_HouseBook, 1, 0); });
    alert->showMessage(QStringLiteral("房源已成功添加到房源本，是否查看？"), 2, 1);
}

void CityHouseListWidget::downloadKeywords()
{
    keywordRequest->post(api::app_messagepromptposts, FormBody().add(QStringLiteral("type"), cityhouse::kCityKind));
}

void CityHouseListWidget::dealKeywords(const QJsonValue &data)
{
    // Cleared before the shape check, so a reply that is not an object leaves no words. "a, ,b"
    // gives the words a and b.
    highlightWords.clear();
    if (data.isObject()) {
        // Empty parts would mark every text: only real words are kept.
        for (const QString &word : jsonfields::text(jsonfields::record(data).value(QStringLiteral("keyword"))).split(QLatin1Char(',')))
            if (!word.trimmed().isEmpty())
                highlightWords << word.trimmed();
    }
    // With no rows yet there is nothing to mark; dealList draws later with these words, so the two
    // replies may come in either order.
    if (!pageRows.isEmpty())
        showTable();
}

void CityHouseListWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const int size = storedPageSize();
    // The stored size may have been changed elsewhere while this widget was hidden, so it is
    // compared at each show, before the request is built.
    if (size != ui->pageWidget->pageSize())
        ui->pageWidget->setPageSize(size);
    if (mode == cityhouse::NoticeList)
        downloadKeywords();
    // The first show loads under the wait cover; later shows refresh without one.
    downloadList(firstShow);
    firstShow = false;
}

void CityHouseListWidget::resizeEvent(QResizeEvent *event)
{
    // The redraw fits the columns to the new size, and is skipped while the window is not the
    // active one.
    if (ui->tableWidget->window()->isActiveWindow())
        showTable();
    QWidget::resizeEvent(event);
}
