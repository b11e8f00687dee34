/*
 * Shows one page of a customer list in a table and opens a customer's detail page in a popup.
 * Searching, sorting and paging change requestFields or the pager and then meet in
 * downloadCustomerList(bool), which posts the request; deal_CustomerList() checks the reply, fills
 * rowList and redraws through showCustomerList(). The columns are read from the stored settings
 * each time they are needed. currentRow links the table with the open detail page, whose previous
 * and next signals move it along the rows and across page borders. Nothing is requested until
 * setCustomerType(), a refresh or a user action asks for it.
 */
#include "CustomerBookListWidget.h"
#include "core/JsonFields.h"
#include "core/RecordId.h"
#include "core/ReplyShape.h"
#include "widgets/requests/LatestRequest.h"

#include "CustomerDetailRights.h"
#include "CustomerKinds.h"
#include "NewHouseCustomerDetailWidget.h"
#include "SaleCustomer_DetailWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "storage/HouseBookCatalogue.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/search/HouseSearchView.h"
#include "widgets/lists/HouseTableItemWidget.h"
#include "widgets/lists/HouseTableTagItemWidget.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/lists/ListPager.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/kit/StayTunedWidget.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QVBoxLayout>

namespace {

// The program's own numbers of the search fields each category offers.
QList<int> searchFieldsOf(int customerType)
{
    // The three lists differ only at the sixth, seventh and ninth place: type 0 has 78, 63 and 72
    // there, type 1 has 79, 64 and 73. A type not listed gives no fields, and getSearcherItem()
    // then returns without reading the settings.
    switch (customerType) {
    case 0: return {57, 58, 59, 60, 61, 78, 63, 62, 72, 28};
    case 1: return {57, 58, 59, 60, 61, 79, 64, 62, 73, 28};
    case 2: return {57, 58, 59, 60, 61, 80, 71, 62, 74, 28};
    default: return {};
    }
}

} // namespace

CustomerBookListWidget::CustomerBookListWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CustomerBookListWidget"));
    resize(1191, 733);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CustomerBookListWidget{background:white;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(10, 0, 10, 10);

    houseSearchView = new HouseSearchView(this);
    houseSearchView->setObjectName(QStringLiteral("houseSearchView"));
    houseSearchView->setFixedHeight(85);
    houseSearchView->setListType(0);
    layout->addWidget(houseSearchView);

    tableWidget = new HoverTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setFocusPolicy(Qt::NoFocus);
    tableWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableWidget->setWordWrap(false);
    tableWidget->setStyleSheet(QStringLiteral(
        "QTableWidget{font: 14px \"微软雅黑\";selection-background-color: rgb(245,245,245);"
        "selection-color: rgb(60,60,60);border:0px;}"
        "QHeaderView::section{font: bold 15px \"微软雅黑\";background:#f5f5f5;border:1px solid #dddddd;}"
        "QScrollBar:vertical{width:4px;background:transparent;}"
        "QScrollBar::handle:vertical{background:rgb(200,200,200);border-radius:2px;}"));
    tableWidget->horizontalHeader()->setMinimumSectionSize(1);
    tableWidget->verticalHeader()->setMinimumSectionSize(0);
    tableWidget->verticalHeader()->hide();
    layout->addWidget(tableWidget, 1);
    layout->addSpacing(10);

    pager = new ListPager(this);
    layout->addWidget(pager);

    m_request = new LatestRequest(this);
    connect(m_request, &LatestRequest::succeeded, this, &CustomerBookListWidget::deal_CustomerList);
    // A failure with an empty reason is passed over in silence; the rows on show are not touched
    // in either case.
    connect(m_request, &LatestRequest::failed, this, [](int, const QString &reason) {
        if (!reason.isEmpty())
            showWarning(reason);
    });
    connect(m_request, &LatestRequest::finished, this, [this] {
        if (m_busy)
            m_busy->stopAnimation();
    });

    // The page size has to be set before the first showCustomerList() below, because
    // resizeColumns() divides the table height by it.
    pager->setPageSize(storedPageSize());
    initHeaderView();
    connect(pager, &ListPager::pageChosen, this, [this] {
        // The rows on show stay until the new page's reply is accepted.
        downloadCustomerList(false);
        // The overlay comes after the download call, since that call stops whatever overlay m_busy
        // holds and, with false, starts none itself. In the other order the new overlay would be
        // stopped at once.
        m_busy = QProgressIndicator::showWaitOverlay(this, false, QString());
    });
    // textEdited fires for the user's typing and not for setText(), so a size written into the
    // field by code is not stored as a choice.
    connect(pager->pageSizeEdit(), &QLineEdit::textEdited, this, &CustomerBookListWidget::pageSizeEdited);
    connect(tableWidget, &HoverTableWidget::clickRowIndex, this, &CustomerBookListWidget::dealItemClick);
    showCustomerList();
    connect(houseSearchView, &HouseSearchView::searchParam, this,
            [this](const SearchParamValue &params, bool) { applySearch(params); });
    // Only forgets the conditions, without asking the server; the rows stay until the next request
    // goes out.
    connect(houseSearchView, &HouseSearchView::againSet, this, [this] { requestFields.clear(); });
}

CustomerBookListWidget::~CustomerBookListWidget() = default;

int CustomerBookListWidget::storedPageSize()
{
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    const int size = set.getPageSize(cache);
    // A stored 0 or negative size counts as none and gives 20; a size above maxPageSize is cut to
    // it.
    return size > 0 ? qMin(size, maxPageSize) : 20;
}

QString CustomerBookListWidget::requestTypeOf(int type)
{
    return customerkinds::requestTypeOfListType(type);
}

QWidget *CustomerBookListWidget::emptyPictureWidget() const
{
    // The constructor draws the table once with no rows, which creates the picture, so it exists
    // from then on and is merely hidden while there are rows.
    return emptyPicture;
}

void CustomerBookListWidget::setCustomerType(int type)
{
    // Set first: both the search items and the request type below are derived from customerType.
    customerType = type;
    houseSearchView->setSearchItems(getSearcherItem());
    // Another kind of customer is another list: its first page.
    pager->setNextPage(1);
    downloadCustomerList(true);
}

void CustomerBookListWidget::refreshCustomerList()
{
    pager->setNextPage(1);
    // Drops search conditions and sort order alike. The type, page and size are put back by
    // downloadCustomerList(), so clearing the whole map is enough.
    requestFields.clear();
    houseSearchView->setSearchItems(getSearcherItem());
    downloadCustomerList(true);
}

QList<QVariantMap> CustomerBookListWidget::getSearcherItem()
{
    const QList<int> fields = searchFieldsOf(customerType);
    // Without fields for this type the search view gets an empty list.
    if (fields.isEmpty())
        return {};
    HouseBookSet_SqlTable set;
    return set.getChosenItems(fields);
}

// Gives the visible columns in display order. Positions in this list are the table's section
// numbers, so the header, cells, widths and sorting must all take their columns from here.
QList<QVariantMap> CustomerBookListWidget::getShowItem()
{
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    return set.getShowColumns(HouseBookCatalogue::Customers, true, false, cache);
}

// Asks for the current conditions again and keeps the rows on show meanwhile; the detail page's
// signals use it.
void CustomerBookListWidget::downloadCustomerList()
{
    downloadCustomerList(false);
}

// The one place that posts the list request. clearTableData true empties the table and shows the
// waiting overlay, for when the old rows no longer fit the question; false leaves the rows and
// brings no overlay.
void CustomerBookListWidget::downloadCustomerList(bool clearTableData)
{
    if (!rowList.isEmpty() && clearTableData) {
        rowList.clear();
        showCustomerList();
    }
    // A typed size above the bound is stored as 20 and never asked for.
    bool ok = false;
    // Takes over a size still standing in the edit field. Text that is no number, zero or too
    // large is ignored here and the pager's present size is used.
    const int typed = pager->pageSizeEdit()->text().toInt(&ok);
    if (ok && typed > 0 && typed <= maxPageSize && typed != pager->pageSize())
        pager->setPageSize(typed);
    // Written on every request because a search or refresh clears the map. Conditions and sort
    // fields put in earlier stay in it, which is how they carry over from page to page.
    requestFields.insert(QStringLiteral("type"), requestTypeOf(customerType));
    if (customerkinds::isFinancialListType(customerType))
        requestFields.insert(QLatin1String(customerkinds::financialField), QStringLiteral("1"));
    requestFields.insert(QStringLiteral("pageindex"), QString::number(pager->askPage()));
    requestFields.insert(QStringLiteral("pagesize"), QString::number(pager->pageSize()));
    // The previous overlay is stopped before m_busy is given a new one, else its pointer would be
    // lost and finished could no longer stop it.
    if (m_busy)
        m_busy->stopAnimation();
    if (clearTableData)
        m_busy = QProgressIndicator::showWaitOverlay(this, false, QString());
    m_request->post(api::app_clientposts, FormBody::fromMap(requestFields));
}

// Runs again after each accepted reply, so the sortable positions follow a change of the stored
// columns. They are indexes into getShowItem(): with sort set on the first and third column the
// list is 0, 2.
void CustomerBookListWidget::initHeaderView()
{
    sortablePositions.clear();
    const QList<QVariantMap> items = getShowItem();
    for (int i = 0; i < items.size(); ++i) {
        if (jsonfields::flag(items.at(i).value(QStringLiteral("sort"))))
            sortablePositions << i;
    }
    HouseListTableHeadView::installOn(tableWidget, this, sortablePositions, [this](int section) { sortBySection(section); });
}

void CustomerBookListWidget::sortBySection(int index)
{
    // Clicks on columns that are not marked sortable change nothing and send nothing.
    if (!sortablePositions.contains(index))
        return;
    auto *header = qobject_cast<HouseListTableHeadView *>(tableWidget->horizontalHeader());
    if (header)
        header->setSortColumns(index, sortablePositions);
    requestFields.remove(QStringLiteral("sort"));
    requestFields.remove(QStringLiteral("field"));
    // The header is told the clicked column before its flag is read. A set flag sends "2"; a clear
    // one, or a header of another class, sends "1".
    requestFields.insert(QStringLiteral("sort"), header && header->sortFlag() ? QStringLiteral("2") : QStringLiteral("1"));
    const QList<QVariantMap> items = getShowItem();
    const QString title =
        index < items.size() ? jsonfields::text(items.at(index).value(QStringLiteral("title"))) : QString();
    static const QMap<QString, QString> fields{{QStringLiteral("提交时间"), QStringLiteral("1")},
                                               {QStringLiteral("客户姓名"), QStringLiteral("2")},
                                               {QStringLiteral("跟进时间"), QStringLiteral("3")},
                                               {QStringLiteral("状态"), QStringLiteral("4")}};
    // The sort field is chosen by the column's title, so 跟进时间 sends field 3 wherever the column
    // stands. A title outside the map sends the direction without a field; the old field was
    // removed above.
    if (fields.contains(title))
        requestFields.insert(QStringLiteral("field"), fields.value(title));
    // A new order starts at its first page.
    pager->setNextPage(1);
    downloadCustomerList(true);
}

void CustomerBookListWidget::applySearch(const SearchParamValue &p)
{
    // Each search replaces the one before it entirely, and with the map the chosen sort order goes
    // too.
    requestFields.clear();
    // Empty values are left out of the request, so a condition the user did not fill in is not
    // sent as an empty field.
    auto put = [this](const char *field, const QString &value) {
        if (!value.isEmpty())
            requestFields.insert(QLatin1String(field), value);
    };
    put("name", p.customerName);
    put("phone", p.customerPhone);
    if (p.viewingStateName == QStringLiteral("未带看"))
        put("status", QStringLiteral("0"));
    else if (p.viewingStateName == QStringLiteral("已带看"))
        put("status", QStringLiteral("1"));
    static const QMap<QString, QString> kinds{{QStringLiteral("私客"), QStringLiteral("1")},
                                              {QStringLiteral("公司公客"), QStringLiteral("2")},
                                              {QStringLiteral("门店公客"), QStringLiteral("3")},
                                              {QStringLiteral("我的客户"), QStringLiteral("4")}};
    // A kind name outside the map looks up as an empty text, which put() drops: no condition is
    // sent.
    put("gongsitype", kinds.value(p.customerKindName));
    if (!p.storeStaffJson.isEmpty()) {
        // Text that does not parse gives an empty object instead of an error. Store and staff are
        // checked separately, so one can be sent without the other.
        const QVariantMap storeStaff = QJsonDocument::fromJson(p.storeStaffJson.toUtf8()).object().toVariantMap();
        const RecordId store = RecordId::of(storeStaff.value(QStringLiteral("store_id")));
        const RecordId staff = RecordId::of(storeStaff.value(QStringLiteral("staff_id")));
        if (store.isValid())
            put("searchstoreid", store.toString());
        if (staff.isValid())
            put("userid", staff.toString());
    }
    put("tags", p.bookTagName);
    put("fukuan", p.customerPayWayName);
    put("followkey", p.followContent);
    put("fbtimeone", p.publishFrom);
    put("fbtimetwo", p.publishTo);
    // Every comma-separated state name is reduced by takeBracketText() and the results are joined
    // with commas again. With no states chosen the joined text is empty and put() leaves the field
    // out.
    QStringList codes;
    for (const QString &part : p.stateNames.split(QLatin1Char(','), Qt::SkipEmptyParts))
        codes << HouseBookSet_SqlTable::takeBracketText(part);
    put("clientstate", codes.join(QLatin1Char(',')));
    pager->setNextPage(1);
    downloadCustomerList(true);
}

// Prepares the texts of one row under the keys the column settings name, so showCustomerList() can
// fill any choice and order of columns by lookup. A column whose key is absent here shows an empty
// text.
QVariantMap CustomerBookListWidget::showMapOf(const CustomerBookList_Model::ListData &row)
{
    HouseTableItemData cell;
    if (row.newstate == 1)
        cell.leftTags << QStringLiteral("新");
    else if (row.newstate == 2)
        cell.leftTags << QStringLiteral("刷新");
    cell.text = row.name;
    if (row.sike)
        cell.rightTags << QStringLiteral("私客");
    if (row.qianyue)
        cell.rightTags << QStringLiteral("客户成交");
    // The list-table cell format (HoverTableWidget::houseTableCellText).
    const QString part = QStringLiteral("<HouseTableItemWidget>");
    const QString split = QStringLiteral("<HouseTableTagSplit>");
    QVariantMap map;
    // The name cell is one text of name, left marks and right marks, each preceded by the part
    // marker. For a new private customer X it is the marker, X, the marker, 新, the marker, 私客.
    // With a deal as well, the last part is 私客 and 客户成交 with the split marker between them. Empty
    // mark lists still leave their marker, so the positions hold.
    map.insert(QStringLiteral("key_id"), row.id.toString());
    map.insert(QStringLiteral("key_name"), part + cell.text + part + cell.leftTags.join(split) + part
                                               + cell.rightTags.join(split));
    map.insert(QStringLiteral("key_demand"), row.demand);
    map.insert(QStringLiteral("key_house"), row.cth.isEmpty() ? QStringLiteral("暂未配房") : row.cth);
    map.insert(QStringLiteral("key_takelook"), row.daikan.isEmpty() ? QStringLiteral("暂未带看") : row.daikan);
    map.insert(QStringLiteral("key_take_status"), row.status);
    map.insert(QStringLiteral("key_follow"), row.follows.isEmpty() ? QStringLiteral("暂无跟进") : row.follows);
    map.insert(QStringLiteral("key_follow_time"), row.followtime);
    map.insert(QStringLiteral("key_time"), row.time);
    map.insert(QStringLiteral("key_tags"), row.tag.join(QLatin1Char(',')));
    map.insert(QStringLiteral("key_payways"), row.fukuan);
    map.insert(QStringLiteral("key_belong"), row.author);
    map.insert(QStringLiteral("key_state"), row.clientstate);
    return map;
}

void CustomerBookListWidget::deal_CustomerList(QJsonValue resultValue)
{
    // A page of the wrong shape or longer than asked for is a failure: the
    // rows shown stay.
    if (!replyshape::isPagedList(resultValue, pager->pageSize(),
                                 {replyshape::recordKey(), QStringLiteral("storeid"), QStringLiteral("newstate")})) {
        tellWrongShapeOn(this);
        return;
    }
    HouseBookSet_SqlTable::keepPageSizeShown(pager->pageSize());
    auto *model = new CustomerBookList_Model(resultValue, this);
    // The rows are copied out of the model, which is needed only for the conversion and is
    // released right after its total is read.
    rowList = model->dataList;
    pager->setTotal(model->total);
    model->deleteLater();
    tableWidget->clearContents();
    // The maps have to be filled before showCustomerList(), which reads its cell texts from
    // showMap alone.
    for (auto &row : rowList)
        row.showMap = showMapOf(row);
    showCustomerList();
    initHeaderView();
}

// Redraws the table from rowList and the stored columns; it is also called with no rows, to clear
// the table and show the empty picture.
void CustomerBookListWidget::showCustomerList()
{
    const QList<QVariantMap> items = getShowItem();
    tableWidget->setRowCount(rowList.size());
    tableWidget->setColumnCount(items.size());
    tableWidget->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QStringList labels;
    for (const QVariantMap &item : items)
        labels << QStringLiteral("  %1").arg(jsonfields::text(item.value(QStringLiteral("title"))));
    tableWidget->setHorizontalHeaderLabels(labels);
    for (int r = 0; r < rowList.size(); ++r) {
        for (int c = 0; c < items.size(); ++c) {
            const QString title = jsonfields::text(items.at(c).value(QStringLiteral("title")));
            const QString key = jsonfields::text(items.at(c).value(QStringLiteral("key")));
            const QString text = jsonfields::text(rowList.at(r).showMap.value(key));
            // The cell's kind is chosen by column title, its text by key. Name and tag columns
            // need widgets that understand the marked or comma-joined text; as a plain item the
            // name would show its markers.
            if (title == QStringLiteral("客户姓名")) {
                auto *cell = new HouseTableItemWidget(tableWidget);
                cell->setContent(text, r, false);
                // In a narrow column the name is cut with "…"; the new,
                // private and deal marks beside it stay in sight.
                cell->elideTextBetweenMarks();
                tableWidget->setItemCellWidget(r, c, cell);
            } else if (title == QStringLiteral("标签") || title == QStringLiteral("付款方式")) {
                auto *cell = new HouseTableTagItemWidget(r, tableWidget);
                cell->setTags(text.split(QLatin1Char(',')), false);
                tableWidget->setItemCellWidget(r, c, cell);
            } else {
                tableWidget->setItem(r, c, new QTableWidgetItem(QStringLiteral(" ") + text));
            }
        }
    }
    // Restores the selection after a redraw. It also completes a step across a page border, where
    // currentRow was set before the new page arrived: row 19 of a page with 12 rows selects
    // nothing.
    if (currentRow < rowList.size())
        tableWidget->selectRow(currentRow);
    // The widths depend on the column count just set, so this follows the filling.
    resizeColumns();
    if (rowList.isEmpty()) {
        if (!emptyPicture) {
            emptyPicture = new StayTunedWidget(tableWidget);
            emptyPicture->setClosedStyle();
        }
        // Placed 40 pixels down, below the header, whose height resizeColumns() fixes at 40.
        emptyPicture->move(0, 40);
        emptyPicture->resize(tableWidget->width(), qMax(0, tableWidget->height() - 40));
        emptyPicture->show();
    } else if (emptyPicture) {
        emptyPicture->hide();
    }
}

void CustomerBookListWidget::resizeColumns()
{
    const int columns = tableWidget->columnCount();
    if (columns == 0)
        return;
    // Equal widths come first as the default and are the ones that remain if the function leaves
    // early below.
    tableWidget->horizontalHeader()->setDefaultSectionSize(tableWidget->width() / columns);
    // Whole-number share of one row in the height under the header. At height 840 and 20 rows it
    // is 40; at height 55 it is 15 / 20 = 0 and the layout is left as it is, which covers a table
    // not yet given a real size.
    int rowHeight = (tableWidget->height() - 40) / pager->pageSize();
    if (rowHeight <= 0)
        return;
    tableWidget->horizontalHeader()->setFixedHeight(40);
    // Rows stay between 30 and 45 pixels: 100 rows in the same 840 would get 8 each, are raised to
    // 30 and the table scrolls.
    rowHeight = qBound(30, rowHeight, 45);
    tableWidget->verticalHeader()->setDefaultSectionSize(rowHeight);
    const QList<QVariantMap> items = getShowItem();
    // One pixel per column is held back from the width. The last column then takes what the others
    // left: with 10 columns in 1000 pixels, 990 are available, and if nine use 900 the last gets
    // 90, never less than 0.
    const int available = tableWidget->width() - items.size();
    int used = 0;
    // Both bounds are needed: the columns are read afresh here and may differ in number from those
    // the table was last built with.
    for (int c = 0; c < columns - 1 && c < items.size(); ++c) {
        const int width = HouseBookSet_SqlTable::getColumnWidths(available, c, items);
        tableWidget->setColumnWidth(c, width);
        used += width;
    }
    tableWidget->setColumnWidth(columns - 1, qMax(0, available - used));
    if (emptyPicture && emptyPicture->isVisible())
        emptyPicture->resize(tableWidget->width(), qMax(0, tableWidget->height() - 40));
}

void CustomerBookListWidget::goToPage(int page)
{
    // Goes through the pager's own edit field and jump, so a page set by code takes the same path
    // as a typed one.
    pager->pageIndexEdit()->setText(QString::number(page));
    pager->jumpPage();
}

// Stores the size on each keystroke: typing 12 stores 1 and then 12. No request is sent from here.
void CustomerBookListWidget::pageSizeEdited(const QString &text)
{
    bool ok = false;
    const int size = text.toInt(&ok);
    if (ok && size >= 1 && size <= maxPageSize) {
        if (size != pager->pageSize())
            pager->setPageSize(size);
        HouseBookSet_SqlTable::updateValue(QStringLiteral("page"), size);
    } else {
        // An empty, non-numeric or out-of-range entry stores the default 20, while the pager keeps
        // its present size.
        HouseBookSet_SqlTable::updateValue(QStringLiteral("page"), 20);
    }
}

void CustomerBookListWidget::showEvent(QShowEvent *event)
{
    // The stored size may have changed while this list was hidden, so it is taken over on showing;
    // the rows are not requested again by this.
    const int stored = storedPageSize();
    if (stored != pager->pageSize())
        pager->setPageSize(stored);
    QWidget::showEvent(event);
}

void CustomerBookListWidget::resizeEvent(QResizeEvent *event)
{
    resizeColumns();
    QWidget::resizeEvent(event);
}

// ----- Opening a customer and stepping through the list -----

bool CustomerBookListWidget::canEnterDetail(CustomerBookList_Model::ListData model)
{
    // Decided from the current viewer, the row's data and the list type, so the same customer may
    // open in one list and not in another.
    return customerrights::canOpen(CustomerViewer::current(), model, customerType);
}

void CustomerBookListWidget::dealItemClick(int row)
{
    if (row < 0 || row >= rowList.size())
        return;
    // Moved even when the right to open is missing; the check below only stops the popup.
    currentRow = row;
    if (!canEnterDetail(rowList.at(row))) {
        showWarning(QStringLiteral("您当前没有查看该客户详情页的权限！"));
        return;
    }
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(850, 650);
    popup->showWidget(QStringLiteral("客户详情"), nullptr, QColor(0, 0, 0, 30), 1, true);
    CustomerDetailPage *page = nullptr;
    // List type 2 has its own page class, which needs just the id. The other types share one page
    // and tell it which kind of detail to show.
    if (customerType == 2) {
        auto *detail = new NewHouseCustomerDetailWidget(this, 1);
        detail->setCustomerId(rowList.at(row).id);
        page = detail;
    } else {
        auto *detail = new SaleCustomer_DetailWidget(this, 1);
        detail->setCustomerId(rowList.at(row).id, customerkinds::detailKindOfListType(customerType));
        page = detail;
    }
    // The page knows neither the list nor the popup; closing, reloading and stepping reach them
    // through these signals.
    connect(page, &CustomerDetailPage::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(page, &CustomerDetailPage::refreshList, this, [this] { downloadCustomerList(); });
    // Connected before the reload, so the success tip is shown first and the request follows.
    connect(page, &CustomerDetailPage::jianRuSuccess, this, &CustomerBookListWidget::jianRuSuccessDeal);
    connect(page, &CustomerDetailPage::jianRuSuccess, this, [this] { downloadCustomerList(); });
    connect(page, &CustomerDetailPage::lastPage, this, &CustomerBookListWidget::previousCustomer);
    connect(page, &CustomerDetailPage::nextPage, this, &CustomerBookListWidget::nextCustomer);
    popup->insertContent(0, page);
    popup->show();
    // Kept so that stepping can change the page in place and close the popup when a step leaves
    // the loaded page of the list.
    m_detailPopup = popup;
    m_detailPage = page;
}

// Finds the nearest earlier row on the loaded page that the viewer may open, and moves currentRow
// there. From row 5, with 4 and 3 barred and 2 allowed, it returns 2. With none it returns -1 and
// currentRow is back at its start. It does not turn to another page of the list.
int CustomerBookListWidget::getLastValidPage()
{
    if (currentRow < 0 || currentRow >= rowList.size())
        return -1;
    const int start = currentRow;
    for (int r = start - 1; r >= 0; --r) {
        currentRow = r;
        if (canEnterDetail(rowList.at(r)))
            return r;
    }
    currentRow = start;
    return -1;
}

// The same search downwards: callers need not set currentRow on success, and on -1 it is
// unchanged.
int CustomerBookListWidget::getNextValidPage()
{
    if (currentRow < 0 || currentRow >= rowList.size())
        return -1;
    const int start = currentRow;
    for (int r = start + 1; r < rowList.size(); ++r) {
        currentRow = r;
        if (canEnterDetail(rowList.at(r)))
            return r;
    }
    currentRow = start;
    return -1;
}

void CustomerBookListWidget::showCustomerInDetail(int row)
{
    tableWidget->selectRow(row);
    // The open page's class decides which setCustomerId() applies. If the page is gone both casts
    // give null and only the table selection has moved.
    if (auto *sale = qobject_cast<SaleCustomer_DetailWidget *>(m_detailPage.data()))
        sale->setCustomerId(rowList.at(row).id, customerkinds::detailKindOfListType(customerType));
    else if (auto *newHouse = qobject_cast<NewHouseCustomerDetailWidget *>(m_detailPage.data()))
        newHouse->setCustomerId(rowList.at(row).id);
}

void CustomerBookListWidget::stepFromShownCustomer()
{
    // A step whose customer did not come leaves the detail on the one before:
    // the next step counts from the row of the customer on view.
    auto *detail = qobject_cast<CustomerDetailPage *>(m_detailPage.data());
    if (!detail)
        return;
    // Looks up the customer on view by id. If it is no longer among the loaded rows, after a
    // reload for example, currentRow is left alone and the step counts from there.
    for (int row = 0; row < rowList.size(); ++row) {
        if (rowList.at(row).id == detail->customerIdValue()) {
            if (row != currentRow) {
                currentRow = row;
                tableWidget->selectRow(row);
            }
            return;
        }
    }
}

void CustomerBookListWidget::previousCustomer()
{
    stepFromShownCustomer();
    // First row of the first page: there is nowhere to go, and the detail page itself shows the
    // message. The slot is called by name, which works for either page class.
    if (currentRow == 0 && pager->pageIndex() <= 1) {
        QMetaObject::invokeMethod(m_detailPage.data(), "showAlert", Q_ARG(QString, QStringLiteral("当前已经是第一条，无法向上一页")));
        return;
    }
    if (currentRow == 0) {
        // Crossing to the page before: from row 0 of page 3 with size 20, page 2 is asked for and
        // currentRow becomes 19, to be selected when the reply is drawn. The popup closes because
        // the rows of that page are not loaded yet, so there is no customer to put into it.
        pager->setNextPage(pager->pageIndex() - 1);
        currentRow = pager->pageSize() - 1;
        downloadCustomerList(false);
        if (m_detailPopup)
            m_detailPopup->closeWidget();
        return;
    }
    const int row = getLastValidPage();
    if (row >= 0)
        showCustomerInDetail(row);
}

void CustomerBookListWidget::nextCustomer()
{
    stepFromShownCustomer();
    const int last = rowList.size() - 1;
    // The last loaded row counts as the end only when no further page exists; otherwise the branch
    // below asks for the next one.
    if (currentRow == last && pager->pageIndex() >= pager->pageCount()) {
        QMetaObject::invokeMethod(m_detailPage.data(), "showAlert", Q_ARG(QString, QStringLiteral("当前已经是最后一条，无法向下一页")));
        return;
    }
    if (currentRow == last) {
        // The first row of the coming page, selected once its reply is drawn. The detail popup
        // closes here as well and does not reopen by itself.
        currentRow = 0;
        pager->setNextPage(pager->pageIndex() + 1);
        downloadCustomerList(false);
        if (m_detailPopup)
            m_detailPopup->closeWidget();
        return;
    }
    const int row = getNextValidPage();
    // With no further row the viewer may open on this page, the detail stays on the customer it
    // shows.
    if (row >= 0)
        showCustomerInDetail(row);
}

void CustomerBookListWidget::jianRuSuccessDeal()
{
    showTip(QStringLiteral("拣入成功！"));
}
