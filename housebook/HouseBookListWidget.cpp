/*
 * Shows one paged list of sale or rent listings, with a search panel above and a paging bar below.
 * setListKind picks the list, and from then on searches, page moves, sorting, bus messages and
 * settings changes alter the shared query state and end in loadRows. That reads one page from the
 * local store, shows it through houseListData and fillTableRows, and counts the matches in a later
 * step for houseCount. Row actions from the context menu go to the server first; the local store
 * is changed on success, and a sync follows. A row's number in the table is its index in the row
 * list.
 */
#include "HouseBookListWidget.h"

#include "widgets/controls/OmitLabel.h"
#include "widgets/listing/AddLinkPeopleView.h"
#include "widgets/controls/LiteralText.h"
#include "PagingButtons.h"

#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/search/HouseSearchView.h"
#include "detail/MySaleHouseDetailWidget.h"
#include "forms/ListingFormOpeners.h"

#include "core/ApiPaths.h"
#include "core/GlobalHelpers.h"
#include "core/AppGlobals.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/LocalSocketServerObject.h"
#include "core/JsonFields.h"
#include "storage/HouseBookCatalogue.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/lists/HouseBookXieZuoItemView.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/lists/HouseTableItemWidget.h"
#include "widgets/lists/HouseTableTagItemWidget.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/kit/StayTunedWidget.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Names the record fields a visible column needs. The keys for number, address and state are
// absent because buildSelectColumns always reads their fields, and an unlisted key simply adds
// nothing. The map is built once, at the first call.
const QMap<QString, QStringList> &columnsOfKey()
{
    static const QMap<QString, QStringList> map = {
        {"key_area", {"district", "area"}},
        {"key_housetype", {"hutype", "room", "hall", "huxingwei"}},
        {"key_size", {"builtuparea"}},
        {"key_zhuangxiu", {"renovation"}},
        {"key_peitao", {"peitao"}},
        {"key_jiaotong", {"traffic"}},
        {"key_seehousetime", {"seetime"}},
        {"key_rentway", {"rentway"}},
        {"key_payway", {"payway"}},
        {"key_monthmoney", {"price", "zuunit"}},
        {"key_zhutime", {"ruzhutime"}},
        {"key_key", {"keys"}},
        {"key_chaoxiang", {"toward"}},
        {"key_follow", {"follows"}},
        {"key_source", {"source"}},
        {"key_phone", {"contacts"}},
        {"key_publisher", {"author", "storename"}},
        {"key_publishtime", {"createtime"}},
        {"key_updatatime", {"lasttime"}},
        {"key_followdate", {"followtime"}},
        {"key_price", {"price"}},
        {"key_chanquan", {"propertyquan"}},
        {"key_chanzheng", {"property"}},
        {"key_car", {"garage"}},
        {"key_school", {"primaryschool", "middleschool"}},
        {"key_xingzhi", {"attribute"}},
        {"key_unitprice", {"unitprice"}},
        {"key_tags", {"tags"}},
        {"key_floor", {"floors", "allfloors"}},
        {"key_xiezuo", {"lururen", "weihuren", "weituoren", "shikanren", "yaoshiren", "dujiaren", "chengjiaoren", "jindu"}},
        {"key_house_type", {"housetype"}},
        {"key_remark", {"remark"}},
    };
    return map;
}

// Goes by the column's title, so a renamed title needs a change here too. Both "总价" and "租金" sort
// by price, and "户型" sorts by the number of rooms. An unknown title gives an empty text, which
// sortByColumn takes as not sortable.
QString sortFieldOfTitle(const QString &title)
{
    static const QMap<QString, QString> map = {
        {"面积", "builtuparea"}, {"单价", "unitprice"},   {"总价", "price"},    {"更新时间", "lasttime"},
        {"发布时间", "createtime"}, {"户型", "room"},      {"租金", "price"},    {"入住时间", "ruzhutime"},
        {"跟进时间", "followtime"}, {"楼层", "floors"},    {"编号", "id"},
    };
    return map.value(title);
}

QString number(double value)
{
    return plainDecimal(value, 4);
}

} // namespace

// A size out of range falls back to 20 instead of the nearest limit: 0 and 31 both give 20, 30
// stays 30.
int HouseBookListWidget::boundedPageSize(int size)
{
    return size < 1 || size > 30 ? 20 : size;
}

// Builds the panel, table and paging bar in code and connects them. It loads no rows itself;
// setListKind does that once the kind of list is known.
HouseBookListWidget::HouseBookListWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HouseBookListWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 10);
    layout->setSpacing(0);

    houseSearchView = new HouseSearchView(this);
    houseSearchView->setFixedHeight(85);
    layout->addWidget(houseSearchView);

    tableWidget = new HoverTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setFont(QFont(QStringLiteral("微软雅黑")));
    tableWidget->setFocusPolicy(Qt::NoFocus);
    tableWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The order is made by the store's query over all pages. Sorting in the table would reorder
    // just the page on show and break the match between row numbers and the row list.
    tableWidget->setSortingEnabled(false);
    tableWidget->setWordWrap(false);
    // Lifts the header's own lower limits, so the widths and heights that fillTableRows works out
    // are taken as they are.
    tableWidget->horizontalHeader()->setMinimumSectionSize(1);
    tableWidget->verticalHeader()->setMinimumSectionSize(0);
    layout->addWidget(tableWidget);

    auto *pageWidget = new QWidget(this);
    pageWidget->setObjectName(QStringLiteral("pageWidget"));
    pageWidget->setMinimumHeight(40);
    pageWidget->setMaximumHeight(60);
    pageWidget->setAttribute(Qt::WA_StyledBackground);
    // See-through labels: the workbench's white would cut holes into the grey bar.
    pageWidget->setStyleSheet(QStringLiteral("#pageWidget{background-color: rgb(245,245,245);border-radius:6px;}"
                                             "QLabel{background:transparent;}"));
    auto *bar = new QHBoxLayout(pageWidget);
    bar->setContentsMargins(10, 0, 50, 0);
    auto *label_7 = new QLabel(QStringLiteral("每页 "), pageWidget);
    pageNumEdit = new QLineEdit(pageWidget);
    pageNumEdit->setObjectName(QStringLiteral("pageNumEdit"));
    // A narrow window cuts the paging text with "…", whole in its tip, not
    // at its edge.
    auto *pageDes = new OmitLabel(pageWidget);
    pageDes->setFitsText(true);
    pageDes->setOmitText(QStringLiteral(" 条，共0页，共计0条，当前第 "));
    pageDesLabel = pageDes;
    pageDesLabel->setObjectName(QStringLiteral("pageDesLabel"));
    currentPageIndexEdit = new QLineEdit(pageWidget);
    currentPageIndexEdit->setObjectName(QStringLiteral("currentPageIndexEdit"));
    for (QLineEdit *edit : {pageNumEdit, currentPageIndexEdit}) {
        edit->setFixedWidth(35);
        edit->setMinimumHeight(30);
        edit->setAlignment(Qt::AlignCenter);
        edit->setContextMenuPolicy(Qt::NoContextMenu);
    }
    auto *label_12 = new QLabel(QStringLiteral(" 页 "), pageWidget);
    auto *jumpBtn = new QPushButton(QStringLiteral("跳转"), pageWidget);
    jumpBtn->setObjectName(QStringLiteral("jumpBtn"));
    jumpBtn->setFlat(true);
    styleJumpButton(jumpBtn);
    auto *lastTen = new QPushButton(QStringLiteral("<<"), pageWidget);
    lastTen->setObjectName(QStringLiteral("lastTenPushButton"));
    auto *lastPage = new QPushButton(QStringLiteral("上一页"), pageWidget);
    lastPage->setObjectName(QStringLiteral("lastPage"));
    auto *nextPage = new QPushButton(QStringLiteral("下一页"), pageWidget);
    nextPage->setObjectName(QStringLiteral("nextPage"));
    auto *nextTen = new QPushButton(QStringLiteral(">>"), pageWidget);
    nextTen->setObjectName(QStringLiteral("nextTenPushButton"));
    bar->addWidget(label_7);
    bar->addWidget(pageNumEdit);
    bar->addWidget(pageDesLabel);
    bar->addWidget(currentPageIndexEdit);
    bar->addWidget(label_12);
    bar->addWidget(jumpBtn);
    bar->addStretch();
    bar->addWidget(lastTen);
    bar->addWidget(lastPage);
    bar->addWidget(nextPage);
    bar->addWidget(nextTen);
    layout->addWidget(pageWidget);

    // With this policy a right click only emits customContextMenuRequested, and showTableMeun
    // decides whether there is a menu for that place.
    tableWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    rowMenu = new QMenu(tableWidget);
    rowMenu->setStyleSheet(QStringLiteral(
        "QMenu{border:1px solid rgb(200,200,200);background:white;}"
        "QMenu::item{color:rgb(100,100,100);font:13px;padding:4px 20px;}"
        "QMenu::item:selected{background:rgb(24,135,240);color:white;}"
        "QMenu::item:pressed{background:rgb(24,135,240);}"));

    // The page size is taken when the user confirms it (Enter, leaving the
    // field, "跳转"), not at every keystroke: "50" would pass through 5.
    connect(pageNumEdit, &QLineEdit::editingFinished, this, [this] { takePageSize(); });
    connect(houseSearchView, &HouseSearchView::searchParam, this,
            [this](const SearchParamValue &params, bool) { applySearch(params); });

    connectPagingButtons(this, lastTen, lastPage, nextPage, nextTen,
                         {[this] { return currentPage; }, [this] { return pageCount; },
                          [this](int page) { moveTo(page); },
                          [this](const QString &text) { showWarning(text); }});
    // A refused page size has already shown its warning, so the page number is not looked at then.
    connect(jumpBtn, &QPushButton::clicked, this, [this] {
        if (takePageSize())
            pageChange();
    });
    // Only Enter or the jump button turns the page; leaving the box with a typed number does
    // nothing.
    connect(currentPageIndexEdit, &QLineEdit::returnPressed, this, &HouseBookListWidget::pageChange);
    connect(tableWidget, &HoverTableWidget::clickRowIndex, this, &HouseBookListWidget::openRow);
    connect(tableWidget, &QWidget::customContextMenuRequested, this, &HouseBookListWidget::showTableMeun);

    auto *houseBus = new LocalSocketServerObject(HouseMsg, this);
    // Reloads on any message of this bus, whatever its text. The search, order and page number
    // stay.
    connect(houseBus, &LocalSocketServerObject::reviceMsg, this, [this] { initCurrentPageDataList(); });
    houseBus->startBind();
    auto *setBus = new LocalSocketServerObject(HouseSetMsg, this);
    connect(setBus, &LocalSocketServerObject::reviceMsg, this, &HouseBookListWidget::settingsChanged);
    setBus->startBind();
}

HouseBookListWidget::~HouseBookListWidget() = default;

// Kinds 1, 3 and 6 are rent lists, and every other kind, 0 included, counts as sale. The state
// filter below is stricter and knows the sale kinds 2, 4 and 5 by number.
bool HouseBookListWidget::isSaleSide() const
{
    return !(listKind == 1 || listKind == 3 || listKind == 6);
}

int HouseBookListWidget::columnKind() const
{
    return isSaleSide() ? HouseBookCatalogue::SaleListings : HouseBookCatalogue::RentListings;
}

// The order matters: the search items must be in the panel before the default states are set on
// them, and the header and the filter must be ready before the rows are read.
void HouseBookListWidget::setListKind(int kind, int history)
{
    listKind = kind;
    historyKind = history;
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    pageSize = boundedPageSize(set.getPageSize(cache));
    initSearchItems();
    applyDefaultStateFilter();
    sortDeal();
    initCurrentPageDataList(false);
}

// Joins the company's titles for the states A to D with commas. A kind that is neither sale nor
// rent would give three bare commas, but applyDefaultStateFilter leaves before asking for it.
QString HouseBookListWidget::defaultStateFilter() const
{
    const bool sale = listKind == 2 || listKind == 4 || listKind == 5;
    const bool rent = listKind == 1 || listKind == 3 || listKind == 6;
    QStringList titles;
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    set.readSet();
    for (const char *letter : {"A", "B", "C", "D"})
        titles << ((sale || rent) ? set.getStateTitle(sale, QLatin1String(letter), cache) : QString());
    return titles.join(QLatin1Char(','));
}

// Gives the number of the panel item that holds the state: 20 for sale, 37 for rent. 0 means the
// list has no state filter, and the callers skip it.
int HouseBookListWidget::stateSearchItem() const
{
    if (listKind == 2 || listKind == 4 || listKind == 5)
        return 20;
    if (listKind == 1 || listKind == 3 || listKind == 6)
        return 37;
    return 0;
}

// Sets the query and the panel together, so the panel shows the states the rows are filtered by.
void HouseBookListWidget::applyDefaultStateFilter()
{
    const int item = stateSearchItem();
    if (!item)
        return;
    searchParams.stateNames = defaultStateFilter();
    houseSearchView->setItemValue(item, searchParams.stateNames);
}

void HouseBookListWidget::initSearchItems()
{
    houseSearchView->setListType(0);
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    houseSearchView->setSearchItems(set.getSearchItems(columnKind(), true, cache));
}

// Starts with the fields needed whatever columns are chosen: the address cell, the menu's rights
// check and the choice between form and detail window use them. The fields of the visible columns
// follow.
QStringList HouseBookListWidget::buildSelectColumns() const
{
    QStringList columns = {"id", "types", "userphone", "name", "buildingNo", "unitNo", "roomNo",
                           "photo", "newstate", "companyid", "sf", "stype", "housestatus", "storeid",
                           "istop", "suopan", "fengpan", "hbdujia", "havegarage", "havevideo"};
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    for (const QVariantMap &item : set.getShowColumns(columnKind(), true, false, cache)) {
        for (const QString &column : columnsOfKey().value(jsonfields::text(item.value(QStringLiteral("key"))))) {
            // Columns can share a field, and some are in the base list already; each field is
            // asked for once.
            if (!columns.contains(column))
                columns << column;
        }
    }
    return columns;
}

void HouseBookListWidget::clearRows()
{
    if (rows.isEmpty())
        return;
    rows.clear();
    tableWidget->setRowCount(0);
}

void HouseBookListWidget::initCurrentPageDataList()
{
    initCurrentPageDataList(false);
}

// Without animation the old rows stay until the new ones replace them within this call. With it
// the table is emptied, an overlay is shown and the read comes 100 ms later, so callers must not
// expect new rows on return.
void HouseBookListWidget::initCurrentPageDataList(bool loadAnimate)
{
    if (!loadAnimate) {
        loadRows();
        return;
    }
    clearRows();
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(tableWidget, false, QStringLiteral("获取房源列表中..."));
    // The overlay may be destroyed before the timer fires, so the pointer is checked before use.
    QPointer<QProgressIndicator> guard(overlay);
    // Lets the overlay paint before the synchronous store read.
    QTimer::singleShot(100, this, [this, guard] {
        loadRows();
        if (guard)
            guard->stopAnimation();
    });
}

// Reads the rows at once and the count from the event loop. Each call raises the generation, which
// lets the later step see whether it still belongs to the latest load.
void HouseBookListWidget::loadRows()
{
    selectColumns = buildSelectColumns();
    const quint64 generation = ++loadGeneration;
    HouseMessage_DataSqlTable store;
    houseListData(store.getHouseList(listKind, historyKind, false, currentPage, pageSize, searchParams, sortField,
                                     sortDesc, selectColumns));
    // The rows show first; the count follows, and a count that a newer load
    // superseded is dropped.
    const int kind = listKind;
    const int history = historyKind;
    const SearchParamValue params = searchParams;
    QTimer::singleShot(0, this, [this, generation, kind, history, params] {
        if (generation != loadGeneration)
            return;
        HouseMessage_DataSqlTable counter;
        const int count = counter.getHouseCount(kind, history, false, params);
        if (generation == loadGeneration)
            houseCount(count);
    });
}

// Replaces the whole page; texts and cells are then built anew from the records.
void HouseBookListWidget::houseListData(QList<HouseMessage_DataSqlTable::HouseMessageData> list)
{
    rows = list;
    fillTableRows();
}

void HouseBookListWidget::houseCount(int count)
{
    totalCount = count;
    pageNumEdit->setText(QString::number(pageSize));
    // Rounds up: 41 listings at 20 a page make 3 pages. A count of 0 makes 0 pages.
    if (pageSize > 0)
        pageCount = count / pageSize + (count % pageSize ? 1 : 0);
    // The cast holds because the constructor puts an OmitLabel behind this QLabel pointer. Another
    // label type there would make it invalid.
    static_cast<OmitLabel *>(pageDesLabel)->setOmitText(QStringLiteral(" 条，共%1页，共计%2条，当前第 ").arg(pageCount).arg(totalCount));
    currentPageIndexEdit->setText(QString::number(currentPage));
    emit countShown(count);
}

// Does not check the range; pageChange does so before it calls this.
void HouseBookListWidget::moveTo(int page)
{
    currentPage = page;
    initCurrentPageDataList(true);
}

// Refuses empty text, text that is no number and pages outside 1 to pageCount. While pageCount is
// 0, every page is refused.
void HouseBookListWidget::pageChange()
{
    bool ok = false;
    const int n = currentPageIndexEdit->text().toInt(&ok);
    if (!ok || n < 1 || n > pageCount) {
        // The box shows the page on show, not the page refused.
        currentPageIndexEdit->setText(QString::number(currentPage));
        warnAt(currentPageIndexEdit, QStringLiteral("请选择有效的页数！"));
        return;
    }
    moveTo(n);
}

// Returns false only for a refused text, after putting the old size back in the box and warning.
// An unchanged size returns true with changed left false. The history page calls this too, so both
// follow one rule and save to the same setting.
bool HouseBookListWidget::takeTypedPageSize(QLineEdit *edit, int *size, bool *changed)
{
    *changed = false;
    bool ok = false;
    const int n = edit->text().trimmed().toInt(&ok);
    // Compared before the range check, so a second call for the same text, such as a jump click
    // after editingFinished, saves and reloads nothing.
    if (ok && n == *size)
        return true;
    if (!ok || n < 1 || n > 30) {
        edit->setText(QString::number(*size));
        warnAt(edit, QStringLiteral("每页条数请填写1到30之间的数字！"));
        return false;
    }
    *size = n;
    *changed = true;
    HouseBookSet_SqlTable::updateValue(QStringLiteral("page"), n);
    return true;
}

// A new size goes back to page 1, because a page number depends on the size: page 5 is rows 41 to
// 50 at 10 a page, but rows 81 to 100 at 20.
bool HouseBookListWidget::takePageSize()
{
    bool changed = false;
    if (!takeTypedPageSize(pageNumEdit, &pageSize, &changed))
        return false;
    if (changed)
        moveTo(1);
    return true;
}

// Tells the header which of the visible columns sort. The indexes are positions among the columns
// on show, so this must run again whenever that set changes.
void HouseBookListWidget::sortDeal()
{
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    const QList<QVariantMap> columns = set.getShowColumns(columnKind(), true, true, cache);
    QList<int> sortable;
    for (int i = 0; i < columns.size(); ++i) {
        if (jsonfields::flag(columns.at(i).value(QStringLiteral("sort"))))
            sortable << i;
    }
    // Asked before installOn, because afterwards the header is of this type in either case. The
    // stretch and height are set only the first time.
    const bool installed = qobject_cast<HouseListTableHeadView *>(tableWidget->horizontalHeader());
    HouseListTableHeadView *head =
        HouseListTableHeadView::installOn(tableWidget, this, sortable, [this](int section) { sortByColumn(section); });
    if (!installed) {
        head->setStretchLastSection(true);
        head->setFixedHeight(40);
    }
}

// Reads the columns again, so the section is matched against the present set. A section that is
// not sortable, or whose title has no field, leaves the order and the page alone.
void HouseBookListWidget::sortByColumn(int section)
{
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    const QList<QVariantMap> columns = set.getShowColumns(columnKind(), true, true, cache);
    QList<int> sortable;
    for (int i = 0; i < columns.size(); ++i) {
        if (jsonfields::flag(columns.at(i).value(QStringLiteral("sort"))))
            sortable << i;
    }
    if (!sortable.contains(section))
        return;
    auto *head = qobject_cast<HouseListTableHeadView *>(tableWidget->horizontalHeader());
    if (!head)
        return;
    const QString field = sortFieldOfTitle(jsonfields::text(columns.at(section).value(QStringLiteral("title"))));
    if (field.isEmpty())
        return;
    // The header is updated first and then asked for its direction, so the query and the arrow
    // agree.
    head->setSortColumns(section, sortable);
    sortField = field;
    currentPage = 1;
    sortDesc = head->sortFlag();
    initCurrentPageDataList(false);
}

// Puts everything back to the start: stored page size, highest id first, first page, no arrow,
// empty search with the default states. The query state must be complete before the reload on the
// last line.
void HouseBookListWidget::refreshPage()
{
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    pageSize = boundedPageSize(set.getPageSize(cache));
    sortField = QStringLiteral("id");
    sortDesc = true;
    // The search and order start again: so does the page.
    currentPage = 1;
    if (auto *head = qobject_cast<HouseListTableHeadView *>(tableWidget->horizontalHeader()))
        head->clearSort();
    searchParams = SearchParamValue();
    initSearchItems();
    applyDefaultStateFilter();
    sortDeal();
    initCurrentPageDataList(true);
}

// The former page number belonged to other results, so a search begins at page 1.
void HouseBookListWidget::applySearch(const SearchParamValue &params)
{
    searchParams = params;
    currentPage = 1;
    initCurrentPageDataList(true);
}

// Sets the keyword both in the panel and in the query, since the rows are read here without
// waiting for the panel's own search signal.
void HouseBookListWidget::showPending()
{
    houseSearchView->setItemValue(23, QStringLiteral("待处理"));
    searchParams.keyword = QStringLiteral("待处理");
    // The pending badge counts every pending listing, whatever its state:
    // the list it opens shows the same, without the default state filter.
    if (const int item = stateSearchItem()) {
        searchParams.stateNames.clear();
        houseSearchView->setItemValue(item, QString());
    }
    currentPage = 1;
    initCurrentPageDataList(false);
}

// Unlike refreshPage it keeps the sort field and direction. While a listing sync runs, no reload
// is started from here.
void HouseBookListWidget::settingsChanged()
{
    // The panel is built anew with empty items: the list drops the criteria
    // it no longer shows, and with them the page number they led to.
    searchParams = SearchParamValue();
    currentPage = 1;
    initSearchItems();
    applyDefaultStateFilter();
    // The column set may have changed: the header's arrows follow it.
    sortDeal();
    if (!houseSyncRunning)
        initCurrentPageDataList(false);
}

// The history page can change the stored size too. The rows are read again only if it differs, so
// merely showing the list costs no reload.
void HouseBookListWidget::showEvent(QShowEvent *event)
{
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    const int stored = boundedPageSize(set.getPageSize(cache));
    if (stored != pageSize) {
        pageSize = stored;
        pageNumEdit->setText(QString::number(pageSize));
        initCurrentPageDataList(false);
    }
    QWidget::showEvent(event);
}

void HouseBookListWidget::resizeEvent(QResizeEvent *event)
{
    // A table filled before it had its size (made while the window was in
    // the background, or before the page was laid out) takes its row heights
    // and column widths at the first resize that gives it one.
    if (tableWidget->window()->isActiveWindow() || !tableSized)
        fillTableRows();
    QWidget::resizeEvent(event);
}

// Opens the row's listing in one of two ways: a pending one in the edit form when nothing is
// masked for this user, any other in the detail pop-up together with the page's other listings.
void HouseBookListWidget::openRow(int row)
{
    if (row < 0 || row >= rows.size())
        return;
    currentRow = row;
    // A copy, so that the listing stays the same one if the row list is replaced further on.
    const HouseData house = rows.at(row);
    // A pending listing opens in the entry form, unless the store masks
    // some of it for this user: the detail window then shows it, so withheld
    // fields are neither shown nor saved back empty.
    if (house.housestatus == 0 && (house.types == 0 || house.types == 1)) {
        HouseMessage_DataSqlTable store;
        // The listing is read twice, masked and in full. One difference in building, unit, room,
        // contacts, address or floor is enough to keep it out of the edit form.
        const HouseData masked = store.getHouse(house.id, true, false);
        const HouseData full = store.getHouse(house.id, false, false);
        const bool maskedForUser = masked.buildingNo != full.buildingNo || masked.roomNo != full.roomNo
                                   || masked.unitNo != full.unitNo || masked.contacts != full.contacts
                                   || masked.address != full.address || masked.floors != full.floors;
        // The id comparison catches a listing the store did not return; it then goes on to the
        // detail window.
        if (full.id == house.id && !maskedForUser) {
            dealHouseAgainEdit(full);
            return;
        }
    }
    RecordIds ids;
    for (const HouseData &r : qAsConst(rows)) {
        if (r.id.isValid())
            ids << r.id;
    }
    // The start position is looked up by id, because records without a valid id are left out and
    // would shift the numbers.
    MySaleHouseDetailWidget::openInPopup(this, ids, ids.indexOf(house.id), [this](int page) {
        if (page < rows.size()) {
            currentRow = page;
            tableWidget->selectRow(page);
        }
    });
    // The mark is put on while the table is filled, so the rows are laid out again after the
    // record is marked as read.
    if (house.isread == 0) {
        rows[row].isread = 1;
        fillTableRows();
    }
}

// Makes the text for each known column key, visible or not; fillTableRows then picks by key. What
// to hide comes in as arguments, so the function needs no settings and no widget.
QVariantMap HouseBookListWidget::cellTextsFor(const HouseData &r, bool hideBuilding, bool hideFloor,
                                               const QStringList &stateTitles, bool hidePhone)
{
    QVariantMap texts;
    texts.insert("key_bianHao", r.id.toString());
    texts.insert("key_area", QStringLiteral("%1-%2").arg(r.district, r.area));

    texts.insert("key_address", HoverTableWidget::houseTableCellText(communityCell(r, !hideBuilding, true)));

    // The free text is used only when all three counts are 0 or less; 2, 1 and 1 give "2室1厅1卫".
    texts.insert("key_housetype", (r.room <= 0 && r.hall <= 0 && r.huxingwei <= 0)
                                      ? r.hutype
                                      : QStringLiteral("%1室%2厅%3卫").arg(r.room).arg(r.hall).arg(r.huxingwei));
    texts.insert("key_size", QStringLiteral("%1m²").arg(number(r.builtuparea)));
    texts.insert("key_zhuangxiu", r.renovation);
    texts.insert("key_peitao", r.peitao);
    texts.insert("key_jiaotong", r.traffic);
    texts.insert("key_seehousetime", r.seetime);
    texts.insert("key_rentway", r.rentway);
    texts.insert("key_payway", r.payway);
    texts.insert("key_monthmoney", number(r.price) + r.zuunit);
    texts.insert("key_zhutime", r.ruzhutime);
    texts.insert("key_key", r.keys);
    texts.insert("key_chaoxiang", r.toward);
    // The letters A to D are places in the title list: "B" shows stateTitles[1]. Another state,
    // such as "成交", or a letter beyond a short list is shown as stored.
    const int letter = QStringList{"A", "B", "C", "D"}.indexOf(r.newstate);
    texts.insert("key_state", letter >= 0 && letter < stateTitles.size() ? stateTitles.at(letter) : r.newstate);
    texts.insert("key_follow", r.follows.isEmpty() ? QStringLiteral("暂无跟进") : r.follows);
    texts.insert("key_source", r.source);
    QString phone;
    // The contacts are kept as JSON. The cell shows the first contact's number, or stays empty
    // when there is none.
    const QList<QVariantMap> contacts = jsonfields::maps(QJsonValue(r.contacts));
    if (!contacts.isEmpty())
        phone = jsonfields::text(contacts.first().value(QStringLiteral("phone")));
    texts.insert("key_phone", hidePhone ? maskPhoneNumber(phone) : phone);
    texts.insert("key_remark", r.remark);
    texts.insert("key_publisher", r.userphone.isEmpty() ? QStringLiteral("暂无") : QStringLiteral("%1-%2").arg(r.author, r.storename));
    texts.insert("key_publishtime", r.createtime);
    texts.insert("key_updatatime", r.lasttime);
    texts.insert("key_followdate", r.followtime);
    texts.insert("key_price", QStringLiteral("%1万").arg(number(r.price)));
    texts.insert("key_chanquan", r.propertyquan);
    texts.insert("key_chanzheng", r.property);
    texts.insert("key_car", r.garage);
    QStringList schools;
    if (!r.primaryschool.isEmpty())
        schools << r.primaryschool;
    if (!r.middleschool.isEmpty())
        schools << r.middleschool;
    texts.insert("key_school", schools.isEmpty() ? QStringLiteral("暂无学区") : schools.join(QLatin1Char(',')));
    texts.insert("key_xingzhi", r.attribute);
    texts.insert("key_unitprice", QStringLiteral("%1元").arg(r.unitprice));
    texts.insert("key_tags", r.tags.join(QLatin1Char(',')));
    texts.insert("key_floor", hideFloor ? QStringLiteral("*/*层") : QStringLiteral("%1/%2层").arg(r.floors).arg(r.allfloors));
    texts.insert("key_house_type", r.housetype);
    return texts;
}

// Reads the settings once for the page and gives every record its texts. It must run before the
// cells are made, as they take their text from cellTexts.
void HouseBookListWidget::buildCellTexts()
{
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    set.readSet();
    const QList<QVariantMap> columns = set.getShowColumns(columnKind(), true, false, cache);
    bool hasBuilding = false;
    for (const QVariantMap &c : columns)
        hasBuilding = hasBuilding || jsonfields::text(c.value(QStringLiteral("title"))) == QStringLiteral("楼栋号");
    // The building number shows only if its column is chosen and setting 1 does not hide it. This
    // governs the room part of the community cell.
    const bool hideBuilding = !hasBuilding || set.getBookSetChoose(1, cache);
    const bool hideFloor = set.getBookSetChoose(3, cache);
    // The numbers the company hides by default are seen in the listing's
    // detail, where seeing them is recorded, not in the table.
    const bool hidePhone = set.getBookSetChoose(2, cache);
    QStringList titles;
    for (const char *letter : {"A", "B", "C", "D"})
        titles << set.getStateTitle(isSaleSide(), QLatin1String(letter), cache);
    for (HouseData &r : rows)
        r.cellTexts = cellTextsFor(r, hideBuilding, hideFloor, titles, hidePhone);
}

// Rebuilds the table from the row list: sizes, texts, cells, selection and the empty notice.
// Starting from zero rows drops the old cells, whose stored row numbers could be out of date.
void HouseBookListWidget::fillTableRows()
{
    tableWidget->setRowCount(0);
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    const QList<QVariantMap> columns = set.getShowColumns(columnKind(), true, true, cache);
    // The header takes 40 pixels: a height of 840 at 20 rows gives 40 each. The result is kept
    // within 35 and 50 below, so many rows in a low table scroll instead of shrinking further.
    const int h = (tableWidget->height() - 40) / qMax(1, pageSize);
    // Stays false while the table has no usable height or no columns, and resizeEvent then fills
    // again even in an inactive window.
    tableSized = h > 0 && !columns.isEmpty();
    if (tableSized) {
        tableWidget->horizontalHeader()->setFixedHeight(40);
        tableWidget->verticalHeader()->setDefaultSectionSize(qBound(35, h, 50));
        const int width = tableWidget->width();
        int used = 0;
        for (int i = 0; i + 1 < columns.size(); ++i) {
            const int w = HouseBookSet_SqlTable::getColumnWidths(width, i, columns);
            tableWidget->setColumnWidth(i, w);
            used += w;
        }
        // The last column takes what is left, so rounding in the others leaves no gap: at a width
        // of 1000 with 870 used it gets 130.
        tableWidget->setColumnWidth(columns.size() - 1, width - used);
    }
    buildCellTexts();
    tableWidget->setRowCount(rows.size());
    tableWidget->setColumnCount(columns.size());
    QStringList labels;
    for (int c = 0; c < columns.size(); ++c) {
        const QString title = jsonfields::text(columns.at(c).value(QStringLiteral("title")));
        const QString key = jsonfields::text(columns.at(c).value(QStringLiteral("key")));
        labels << QStringLiteral("  %1").arg(title);
        const bool last = c == columns.size() - 1;
        for (int i = 0; i < rows.size(); ++i) {
            const HouseData &r = rows.at(i);
            const QString text = r.cellTexts.value(key).toString();
            // The read mark goes in the last column, whichever that is. This is why each widget
            // cell below is handed the mark, and why an otherwise plain last cell of a read record
            // becomes a widget.
            const bool mark = last && r.isread == 1;
            if (title == QStringLiteral("标签") || key == QLatin1String("key_tags")) {
                auto *cell = new HouseTableTagItemWidget(i, tableWidget);
                cell->setTags(text.split(QLatin1Char(',')), mark);
                tableWidget->setItemCellWidget(i, c, cell);
            } else if (title == QStringLiteral("团队协作") || key == QLatin1String("key_xiezuo")) {
                auto *cell = new HouseBookXieZuoItemView(i, tableWidget);
                // The team's roles are shown only for records where sf, stype and types are all 0.
                // The others get an empty cell that still carries the read mark.
                if (r.sf != 0 || r.stype != 0 || r.types != 0)
                    cell->setReadMarkShown(mark);
                else
                    cell->setContent(r.lururen, r.weihuren, r.weituoren, r.shikanren, r.yaoshiren, r.dujiaren,
                                     r.chengjiaoren, r.jindu, mark);
                tableWidget->setItemCellWidget(i, c, cell);
            } else if (title == QStringLiteral("小区") || key == QLatin1String("key_address") || mark) {
                auto *cell = new HouseTableItemWidget(tableWidget);
                // The keyword is split at spaces, so each word is highlighted by itself; double
                // spaces add no empty word.
                cell->setHighlightWords(searchParams.keyword.split(QLatin1Char(' '), Qt::SkipEmptyParts));
                cell->setContent(text, i, mark);
                tableWidget->setItemCellWidget(i, c, cell);
            } else {
                tableWidget->setItem(i, c, new QTableWidgetItem(QStringLiteral(" ") + text));
            }
        }
    }
    tableWidget->setHorizontalHeaderLabels(labels);
    // currentRow can be noRow or lie beyond a shorter page; then nothing is selected.
    if (currentRow >= 0 && currentRow < rows.size())
        tableWidget->selectRow(currentRow);
    if (rows.isEmpty()) {
        // Made the first time a page is empty and kept for later. It is placed anew each time,
        // just below the 40 pixel header, to follow the table's present size.
        if (!emptyPlaceholder) {
            emptyPlaceholder = new StayTunedWidget(tableWidget);
            emptyPlaceholder->setClosedStyle();
        }
        emptyPlaceholder->move(0, 40);
        emptyPlaceholder->resize(tableWidget->width(), qMax(0, tableWidget->height() - 40));
        emptyPlaceholder->show();
    } else if (emptyPlaceholder) {
        emptyPlaceholder->hide();
    }
}

// --- Row menu and actions ---------------------------------------------------

namespace {

// The numbers by which the user record lists its rights; buildRowMenu looks them up in the parsed
// rights list.
enum RowRight { DeleteRight = 36, SaleStateRight = 48, RentStateRight = 59, LockRight = 108, SealRight = 109,
                TopRight = 110 };

// One switch of a listing. The type is the number sent to the server, the column is the store's
// field, offText is the menu entry while the switch is off and onText the one while it is on.
struct Attribute
{
    int type;
    const char *offText;
    const char *onText;
    const char *column;
    const char *success;
};

const Attribute kAttributes[] = {
    {1, "置顶", "取消置顶", "istop", "更改置顶状态成功！"},
    {2, "锁盘", "取消锁盘", "suopan", "更改锁盘状态成功！"},
    {3, "封盘", "取消封盘", "fengpan", "更改封盘状态成功！"},
    {4, "独家", "取消独家", "hbdujia", "更改独家状态成功！"},
};

// Null for a type that is not in the table, which callers with a type from elsewhere must check.
const Attribute *attributeOf(int type)
{
    for (const Attribute &attribute : kAttributes) {
        if (attribute.type == type)
            return &attribute;
    }
    return nullptr;
}

// Uses the same numbers as kAttributes. Any type but 1, 2 and 3 reads hbdujia, so a fifth switch
// needs its own case here.
int attributeValue(const HouseMessage_DataSqlTable::HouseMessageData &house, int type)
{
    switch (type) {
    case 1: return house.istop;
    case 2: return house.suopan;
    case 3: return house.fengpan;
    default: return house.hbdujia;
    }
}

} // namespace

// With a unit the three parts are joined by dashes: building 3, unit 1, room 501 give "3-1-501".
QString HouseBookListWidget::roomDesignation(const HouseData &house)
{
    // A building without units has the unit -1: "3#501", not "3--1-501".
    QString unit = QStringLiteral("-%1-").arg(house.unitNo);
    if (unit == QLatin1String("--1-"))
        unit = QStringLiteral("#");
    return house.buildingNo + unit + house.roomNo;
}

QString HouseBookListWidget::houseAddress(const HouseData &house)
{
    return house.name + roomDesignation(house);
}

// Describes the community cell for this list and for the history page. withRoom adds the room
// designation, videoMark allows the video tag, and pending is set for housestatus 0.
HouseTableItemData HouseBookListWidget::communityCell(const HouseData &r, bool withRoom, bool videoMark)
{
    HouseTableItemData cell;
    cell.pending = r.housestatus == 0;
    cell.text = r.name;
    // With neither building nor room the name stands alone; otherwise the unit's separator would
    // trail behind it.
    if (withRoom && !(r.buildingNo.isEmpty() && r.roomNo.isEmpty()))
        cell.text += roomDesignation(r);
    if (!r.photo.isEmpty())
        cell.leftTags << QStringLiteral("有图");
    if (videoMark && r.havevideo)
        cell.leftTags << QStringLiteral("视频房源");
    // The order here is the order of the tags on the right; a tag appears only for the value 1.
    const QList<QPair<int, const char *>> marks{{r.sf, "私房"},      {r.havegarage, "有车库"}, {r.istop, "置顶"},
                                                {r.suopan, "锁盘"}, {r.fengpan, "封盘"},      {r.hbdujia, "独家"}};
    for (const auto &mark : marks) {
        if (mark.first == 1)
            cell.rightTags << QString::fromUtf8(mark.second);
    }
    return cell;
}

// Below the last row rowAt gives -1, for which buildRowMenu returns null, so no menu opens there.
void HouseBookListWidget::showTableMeun(QPoint pos)
{
    QMenu *menu = buildRowMenu(tableWidget->rowAt(pos.y()));
    if (menu)
        menu->exec(tableWidget->menuPlace(pos));
}

// Builds the menu for one row from the user's rights and the listing's state. It returns null when
// the row does not exist or no entry is allowed. The menu object is reused, so its entries are
// valid only until the next call.
QMenu *HouseBookListWidget::buildRowMenu(int row)
{
    rowMenu->clear();
    // clear() drops the entries but not the state submenu of the last menu,
    // a child of its own: release it, or every right click leaves one behind.
    for (QMenu *states : rowMenu->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly))
        states->deleteLater();
    if (row < 0 || row >= rows.size())
        return nullptr;
    UserMessage_DataSqlTable users;
    const UserMessage_DataSqlTable::UserMessageData user = users.getUserMessage();
    const QList<QVariantMap> rights = users.jsonToMapVector(users.readUserMessage().userauth);
    currentRow = row;
    const HouseData house = rows.at(row);
    // The menu remembers its listing by id as well as by row, so deleteHouse can find it after the
    // rows have changed.
    menuHouseId = house.id;
    const bool manager = user.userinfo.ismanager;
    const bool own = !house.userphone.isEmpty() && house.userphone == user.userinfo.phone;
    const bool sameStore = house.storeid == user.userinfo.storeid;

    // A missing item is no right: its range reads as none and matches nothing.
    auto rangeRule = [&](int item) {
        if (!users.getAuthSelected(item, rights))
            return false;
        const int range = users.getAuthRange(item, rights);
        return range == UserMessage_DataSqlTable::AuthRangeCompany
               || (range == UserMessage_DataSqlTable::AuthRangeStore && sameStore)
               || (range == UserMessage_DataSqlTable::AuthRangeSelf && own);
    };
    // Differs from rangeRule for the user's own listings: once the right is ticked they pass
    // whatever the range. With range Store and an own listing of another store, rangeRule says no
    // and editRule yes.
    auto editRule = [&](int item) {
        if (!users.getAuthSelected(item, rights))
            return false;
        const int range = users.getAuthRange(item, rights);
        return own || range == UserMessage_DataSqlTable::AuthRangeCompany
               || (range == UserMessage_DataSqlTable::AuthRangeStore && sameStore);
    };
    const bool allowTop = manager || rangeRule(TopRight);
    const bool allowExclusive = manager;
    const bool allowLock = manager || rangeRule(LockRight);
    const bool allowSeal = manager || rangeRule(SealRight);
    // A pending listing can be deleted by any user; for others the delete right or the manager
    // flag is needed.
    const bool allowDelete = manager || house.housestatus == 0 || editRule(DeleteRight);
    // The right depends on the side of the listing, and the state can be changed only at
    // housestatus 1, so a pending listing has no state submenu.
    const bool allowState = (manager || editRule(house.types == 1 ? RentStateRight : SaleStateRight))
                            && house.housestatus == 1;

    // Offers the opposite of the present state: a listing on top shows "取消置顶" and sends 0. The
    // type must be in kAttributes, as the entry found is used without a check. The listing is
    // captured by value and so stays the one the menu was opened for.
    auto addAttribute = [&](int type) {
        const Attribute *attribute = attributeOf(type);
        const bool on = attributeValue(house, type) != 0;
        QAction *action = rowMenu->addAction(QString::fromUtf8(on ? attribute->onText : attribute->offText));
        connect(action, &QAction::triggered, this, [this, house, type, on] { modifyHouseShuXing(house, type, on ? 0 : 1); });
    };
    if (allowTop)
        addAttribute(1);
    if (allowExclusive)
        addAttribute(4);
    if (allowLock)
        addAttribute(2);
    if (allowSeal)
        addAttribute(3);

    if (allowState) {
        auto *states = new QMenu(QStringLiteral("修改状态"), rowMenu);
        states->setStyleSheet(rowMenu->styleSheet());
        HouseBookSet_SqlTable set;
        QVariantMap cache;
        set.readSet();
        const bool sale = house.types == 0;
        QStringList items;
        const QStringList letters{"A", "B", "C", "D"};
        for (const QString &letter : letters)
            items << QStringLiteral("  %1").arg(set.getStateTitle(sale, letter, cache));
        // Five fixed states follow the four titled ones, so the indexes 0 to 3 are the letters A
        // to D and 4 to 8 these texts.
        const QStringList fixed = sale ? QStringList{"暂不售", "电话无效", "成交", "已售", "无效"}
                                       : QStringList{"暂不租", "电话无效", "成交", "已租", "无效"};
        for (const QString &text : fixed)
            items << QStringLiteral("  ") + text;
        const int letter = letters.indexOf(house.newstate);
        // A stored letter is turned into its title so that it can be compared with the entries;
        // another state is compared as it is.
        const QString current = letter >= 0 ? set.getStateTitle(sale, house.newstate, cache) : house.newstate;
        for (int i = 0; i < items.size(); ++i) {
            QAction *action = states->addAction(QString());
            setLiteralText(action, items.at(i));
            if (QString(items.at(i)).remove(QStringLiteral("  ")) == current)
                action->setIcon(QIcon(QStringLiteral("://res/icon_tag_finished.png")));
            const QString plain = QString(items.at(i)).remove(QLatin1Char(' '));
            // The titled states are sent as letters and the fixed ones as text: the second entry
            // sends "B", the seventh "成交".
            const QString value = i < 4 ? letters.at(i) : plain;
            connect(action, &QAction::triggered, this, [this, house, plain, current, value] {
                // Picking the state the listing already has sends nothing.
                if (plain != current)
                    modifyHouseStatus(house, value);
            });
        }
        rowMenu->addMenu(states);
    }
    if (!rowMenu->isEmpty())
        rowMenu->addSeparator();
    if (allowDelete)
        connect(rowMenu->addAction(QStringLiteral("删除")), &QAction::triggered, this, &HouseBookListWidget::deleteHouse);
    // Separators do not count: a menu without a real entry is reported as null and is not opened.
    bool any = false;
    for (QAction *action : rowMenu->actions())
        any = any || !action->isSeparator();
    return any ? rowMenu : nullptr;
}

// The common way of the row actions to the server. done runs only after success, so local changes
// belong there. The shared actionRunning flag spans all actions of this list, and without a
// request neither handler is connected.
void HouseBookListWidget::postRowAction(const QString &url, const QByteArray &body, std::function<void()> done)
{
    auto *request = FormSender(this, &actionRunning).withoutWarning().post(url, body);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [done](const QJsonValue &) { done(); });
    // A refusal (405) and an expired login (400) are told by the request
    // itself; a dead, silent or garbled answer is told here.
    connect(request, &NetRequestObjecet::loadFail, this, [](int code) {
        if (code == 0)
            showWarning(QStringLiteral("网络异常，操作未完成，请稍后重试！"));
        else if (code != 405 && code != 400)
            showWarning(QStringLiteral("操作未完成（%1），请稍后重试！").arg(code));
    });
}

// Downloads the listings and tells on the given widget whether they could be stored. done runs
// after the download has ended, stored or not, so the caller can show what the local store holds.
void HouseBookListWidget::syncFromServer(QWidget *noticeOn, std::function<void()> done)
{
    // Read before this call starts its own download. If another sync was already under way, no
    // notice is set or removed here.
    const bool other = houseSyncRunning;
    auto *sync = new BaseSqlObject(noticeOn);
    // Shared by the two handlers below: success sets it, finish reads it. It lives as long as one
    // of them does.
    auto stored = std::make_shared<bool>(false);
    connect(sync, &BaseSqlObject::loadDataSuccess, sync, [stored](int type) {
        if (type == 1)
            *stored = true;
    });
    // The widget may be gone when the download ends, so the notice is given only while it still
    // exists.
    QPointer<QWidget> target(noticeOn);
    connect(sync, &BaseSqlObject::loadDataFinish, sync, [sync, stored, target, other, done](int type) {
        if (type != 1)
            return;
        if (target && !other) {
            if (*stored)
                clearRequestFailureOn(target);
            else
                showRequestFailureOn(target, QStringLiteral("房源同步失败，显示的是本机已存的房源，请稍后重试！"));
        }
        sync->deleteLater();
        if (done)
            done();
    });
    sync->download_house(false, true);
}

// Starts a sync and waits for nothing: no notice and no callback. The object deletes itself at the
// first loadDataFinish.
void HouseBookListWidget::startBroadcastSync()
{
    auto *sync = new BaseSqlObject(this);
    connect(sync, &BaseSqlObject::loadDataFinish, sync, &QObject::deleteLater);
    sync->download_house(true, false);
}

// Sends the new value, 0 or 1, and changes the local field only after the server has accepted it.
// The list is then read from the store, so the new mark shows before the sync has finished.
void HouseBookListWidget::modifyHouseShuXing(const HouseData &house, int type, int state)
{
    const RecordId storeKey = house.id;
    const QByteArray body = FormBody()
                                .add(QStringLiteral("itemid"), house.id)
                                .add(QStringLiteral("state"), state)
                                .add(QStringLiteral("type"), type);
    postRowAction(api::app_houseshuxing, body, [this, storeKey, type, state] {
        if (const Attribute *attribute = attributeOf(type)) {
            HouseMessage_DataSqlTable store;
            store.updateHouseValue(storeKey, QLatin1String(attribute->column), state);
        }
        initCurrentPageDataList(false);
        startBroadcastSync();
        if (const Attribute *attribute = attributeOf(type))
            showTip(QString::fromUtf8(attribute->success));
    });
}

// txt is a letter from A to D or one of the fixed state texts. As with the switches, the store
// follows the server's answer and the list is read again from the store.
void HouseBookListWidget::modifyHouseStatus(const HouseData &house, QString txt)
{
    const RecordId storeKey = house.id;
    const QByteArray body = FormBody().add(QStringLiteral("id"), house.id).add(QStringLiteral("state"), txt);
    postRowAction(api::app_housebooknewstate, body, [this, storeKey, txt] {
        HouseMessage_DataSqlTable store;
        // The store keeps the state scrambled.
        const QVariant stored = HouseMessage_DataSqlTable::getMiWenMap(QVariantMap{{"newstate", txt}})
                                    .value(QStringLiteral("newstate"));
        store.updateHouseValue(storeKey, QStringLiteral("newstate"), stored);
        initCurrentPageDataList(false);
        startBroadcastSync();
        showTip(QStringLiteral("更改房源状态成功！"));
    });
}

// Finds the menu's listing, asks for confirmation, and deletes on the server first and in the
// local store after that. The confirmation and the request both take time, so the handlers work
// with a copy of the listing and its id, not with a row number.
void HouseBookListWidget::deleteHouse()
{
    // While a row's action is out a second pick would ask again.
    if (currentRow < 0 || currentRow >= rows.size() || actionRunning)
        return;
    // The rows may have been read again while the menu was open (a store
    // refresh on the LAN bus): the listing of the menu is found by its id,
    // and one no longer listed is not asked for.
    int at = currentRow;
    // Without a valid id the row on which the menu was opened is used.
    if (menuHouseId.isValid()) {
        at = -1;
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).id == menuHouseId)
                at = i;
        }
        if (at < 0)
            return;
        currentRow = at;
    }
    const HouseData house = rows.at(at);
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("删除"));
    // The address is the listing's own text: shown literally.
    alert->showMessage(QStringLiteral("<span style=\"font-size:14px;color:black;\">是否确定要删除房源</span>"
                                      "<span style=\"font-size:14px;font-weight:bold;color:red;\">&lt;%1&gt;</span>")
                           .arg(houseAddress(house).toHtmlEscaped()),
                       1, 1);
    // Kept for the answer: deleting a pending listing also changes the number of pending ones,
    // which refreshNotDeal reports.
    const bool pending = house.housestatus == 0;
    connect(alert, &AlertWidget::sureClick, this, [this, house, pending] {
        postRowAction(api::app_housebookdel, FormBody().add(QStringLiteral("id"), house.id), [this, house, pending] {
            HouseMessage_DataSqlTable store;
            if (!store.deleteHouse(house.id)) {
                // The local store still holds the listing: the list shows
                // what is stored, and the sync brings the server's deletion.
                loadRows();
                startBroadcastSync();
                return;
            }
            if (pending)
                emit refreshNotDeal();
            // Lowered by one without a new count, and never below zero.
            totalCount = qMax(0, totalCount - 1);
            // The row may have moved while the request ran: remove it by id,
            // and lay the rows out again so every cell keeps its row number.
            for (int i = 0; i < rows.size(); ++i) {
                if (rows.at(i).id == house.id) {
                    rows.removeAt(i);
                    // Deleting the last of 20 rows leaves 19 with currentRow at 19, which no
                    // longer exists, so the selection is dropped. Further up, the listing that
                    // moves into the gap becomes the selected one.
                    if (currentRow >= rows.size())
                        currentRow = noRow;
                    fillTableRows();
                    break;
                }
            }
            // Other lists and clients drop it too.
            startBroadcastSync();
        });
    });
}

// Only sale (0) and rent (1) listings have a form; other types are ignored. After saving, the list
// is read again and refreshNotDeal is emitted, since the listing may no longer be pending.
void HouseBookListWidget::dealHouseAgainEdit(HouseMessage_DataSqlTable::HouseMessageData model)
{
    if (model.types != 0 && model.types != 1)
        return;
    // A pending listing is completed here: its estate is chosen again.
    listingforms::openEdit(
        this, model,
        [this](RecordId) {
            showTip(QStringLiteral("修改房源成功！"));
            initCurrentPageDataList(false);
            emit refreshNotDeal();
        },
        true);
}
