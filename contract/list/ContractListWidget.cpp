/*
 * Shows a paged, searchable table of contracts, where kind 1 is the rent list and kind 0 the sale
 * list. initWidget sets up the search and starts the first load; after that a search, a page
 * choice, a delete or a change in the detail pop-up leads back to downloadContractList. That
 * method sends the page number with the stored search conditions, and dealContractList checks the
 * reply, replaces the rows and redraws. The visible columns come from the local dictionary and are
 * read afresh for the header, the cells and the widths, so these must agree on order and count.
 */
#include "contract/list/ContractListWidget.h"
#include "contract/list/ContractColumns.h"
#include "core/JsonFields.h"
#include "core/ReplyShape.h"

#include "contract/ContractDetailStackWidget.h"
#include "contract/ContractKinds.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/lists/HouseBookXieZuoItemView.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/search/HouseSearchView.h"
#include "widgets/lists/HouseTableItemWidget.h"
#include "widgets/lists/HouseTableTagItemWidget.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/lists/ListPager.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/kit/StayTunedWidget.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QTableWidgetItem>
#include <QVBoxLayout>
#include <QVector>

namespace {

// The two sets differ in a few items: 17, 54 and 69 belong to kind 1 only, 41 and 68 to the other
// kinds. An item meant for both lists has to be added twice.
QList<int> contractSearchItems(int listKind)
{
    if (listKind == 1)
        return {39, 55, 3, 40, 5, 17, 42, 43, 44, 45, 46, 54, 66, 67, 69};
    return {39, 55, 3, 40, 5, 41, 42, 43, 44, 45, 46, 66, 67, 68};
}

// The id of the first entry named name; none when it has none.
RecordId contractIdByName(const QList<QVariantMap> &entries, const QString &name)
{
    for (const QVariantMap &entry : entries) {
        if (jsonfields::text(entry.value(QStringLiteral("name"))) == name)
            return RecordId::of(entry.value(QStringLiteral("id")));
    }
    return {};
}

// An amount of the fee text as exact ten-thousandths: fees run past what an
// int holds and carry cents. What is no number reads as 0.
qint64 contractFeeUnits(const QString &text)
{
    // At most 14 digits before the point keeps the value times 10000 below 10^18, which a qint64
    // holds. A fifth decimal makes the whole text fail to match, so it reads as 0.
    static const QRegularExpression pattern(QStringLiteral("^(-?)([0-9]{1,14})(?:\\.([0-9]{0,4}))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return 0;
    // The decimals are padded on the right to four digits: "12.5" gives 12 * 10000 + 5000 =
    // 125000. Without decimals the padding gives "0000", which adds nothing.
    const qint64 units = match.captured(2).toLongLong() * 10000
                         + match.captured(3).leftJustified(4, QLatin1Char('0')).toLongLong();
    return match.captured(1).isEmpty() ? units : -units;
}

// "收费收齐" when the collected part of "collected/due" reaches the due part.
bool contractFeesComplete(const QString &fee)
{
    // "100/100.00" compares 1000000 with 1000000 and is complete, "80/100" is not. "0/0" counts as
    // complete, while a text without exactly one slash does not.
    const QStringList parts = fee.split(QLatin1Char('/'));
    return parts.size() == 2 && contractFeeUnits(parts.at(0)) >= contractFeeUnits(parts.at(1));
}

} // namespace

// Builds the widgets and their lasting connections but loads nothing; initWidget must follow
// before the list has columns or rows.
ContractListWidget::ContractListWidget(int kind, QWidget *parent)
    : QWidget(parent), listKind(kind)
{
    setObjectName(QStringLiteral("ContractListWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ContractListWidget{background:white;}"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget"));
    top->setFixedHeight(85);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    houseSearchView = new HouseSearchView(top);
    houseSearchView->setObjectName(QStringLiteral("houseSearchView"));
    houseSearchView->setFixedHeight(85);
    topLayout->addWidget(houseSearchView);
    topLayout->addStretch();
    layout->addWidget(top);

    tableWidget = new HoverTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setFont(QFont(QStringLiteral("微软雅黑")));
    tableWidget->setFocusPolicy(Qt::NoFocus);
    // No sideways scrolling is needed, because fitColumns makes the columns add up to the
    // viewport's width.
    tableWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableWidget->setSortingEnabled(false);
    // The low minimum lets fitColumns set narrow columns exactly; a larger one would widen them
    // and break the sum.
    tableWidget->horizontalHeader()->setMinimumSectionSize(1);
    tableWidget->verticalHeader()->setMinimumSectionSize(0);
    tableWidget->setStyleSheet(QStringLiteral(
        "QTableWidget{border:0px;font-size:14px;selection-background-color: rgb(245,245,245);"
        "selection-color: rgb(60,60,60);}"
        "QHeaderView::section{background:#f5f5f5;border:1px solid #dddddd;font-weight:bold;font-size:15px;}"
        "QScrollBar:vertical{width:6px;background:transparent;}"
        "QScrollBar::handle:vertical{background:rgb(200,200,200);border-radius:3px;}"));
    layout->addWidget(tableWidget, 1);
    layout->addSpacing(10);

    pager = new ListPager(this);
    // The fee totals stand inside the pager's bar; dealContractList fills this label and feeText
    // reads it back.
    label_des = pager->addMiddleLabel(QStringLiteral("label_des"));
    layout->addWidget(pager);

    // Without this policy the table would not emit customContextMenuRequested, and showTableMeun
    // would never run.
    tableWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    menu = new QMenu(tableWidget);
    menu->setStyleSheet(QStringLiteral("QMenu{background:rgb(240,240,240);border:1px solid rgb(221,221,221);}"
                                       "QMenu::item{color:black;font-size:13px;padding:5px 20px;}"
                                       "QMenu::item:selected{color:white;background:rgb(24,135,240);}"));
    connect(tableWidget, &QWidget::customContextMenuRequested, this, &ContractListWidget::showTableMeun);
    // The viewport is watched rather than this widget, since its size also changes when the
    // vertical scroll bar appears.
    tableWidget->viewport()->installEventFilter(this);

    // Only the newest page request answers: a slow reply to an earlier page or
    // search never replaces a later one.
    m_request = new LatestRequest(this);
    connect(m_request, &LatestRequest::succeeded, this, &ContractListWidget::dealContractList);
    connect(m_request, &LatestRequest::failed, this, [](int, const QString &reason) {
        if (!reason.isEmpty())
            showWarning(reason);
    });
    connect(m_request, &LatestRequest::finished, this, [this] {
        if (m_busy)
            m_busy->stopAnimation();
    });

    // The signal only triggers the load; the page itself is asked from the pager when the request
    // body is built.
    connect(pager, &ListPager::pageChosen, this, &ContractListWidget::downloadContractList);
}

ContractListWidget::~ContractListWidget() = default;

// Kind 1 selects the rent address here and in the two methods below; any other kind falls back to
// the sale address.
QString ContractListWidget::listPath() const
{
    return listKind == 1 ? api::app_scontractrentposts : api::app_scontractposts;
}

QString ContractListWidget::deletePath() const
{
    return listKind == 1 ? api::app_scontractrentdelete : api::app_scontractdelete;
}

QString ContractListWidget::settingsPath() const
{
    return listKind == 1 ? api::app_scontractrentsetting : api::app_scontractSetting;
}

// Null until the table has been drawn without rows for the first time; afterwards the same page is
// hidden and shown again.
QWidget *ContractListWidget::emptyPictureWidget() const
{
    return emptyPage;
}

QString ContractListWidget::feeText() const
{
    return label_des->text();
}

// To be called once: it connects the search and the row click, so a second call would make one
// click open two detail pop-ups.
void ContractListWidget::initWidget()
{
    // With 20 rows to a page, 100 matches no row, so showTableList selects nothing until the user
    // picks one.
    currentRow = 100;
    pager->setPageSize(20);
    initSearchView();
    // The company's column choice comes with the contract settings; a list
    // that finds none stored yet asks for it before its first page.
    QString stored;
    BaseMessage_SqlTable dictionary;
    const QVariantMap row = dictionary.readMessage();
    if (listKind == 0)
        stored = row.value(QStringLiteral("salecontractshowsort")).toString();
    else if (listKind == 1)
        stored = row.value(QStringLiteral("rentcontractshowsort")).toString();
    // downloadContractSet reaches downloadContractList by way of deal_contractSet, so just one of
    // the two is started here. Kinds other than 0 and 1 have no column choice to ask for.
    if ((listKind == 0 || listKind == 1) && dictionary.jsonToMapVector(stored).isEmpty())
        downloadContractSet();
    else
        downloadContractList();
    // The first drawing happens with no rows, so the empty picture covers the table until a page
    // with contracts arrives.
    initTableHead();
    showTableList();
    connect(tableWidget, &HoverTableWidget::clickRowIndex, this, &ContractListWidget::clickRowIndex);
}

void ContractListWidget::initSearchView()
{
    houseSearchView->setListType(2);
    HouseBookSet_SqlTable set;
    houseSearchView->setSearchItems(set.getChosenItems(contractSearchItems(listKind)));
    connect(houseSearchView, &HouseSearchView::searchParam, this,
            [this](const SearchParamValue &values, bool) { dealSearchParam(values); });
    // The reset empties the conditions; the rows stay until the next reload.
    connect(houseSearchView, &HouseSearchView::againSet, this, [this] { searchParts.clear(); });
}

// Returns true only when it has already started a reload. False means either that the items are
// the same or that no condition was set, and the caller must then reload by itself if it wants
// fresh rows.
bool ContractListWidget::refreshSearchChoices()
{
    HouseBookSet_SqlTable set;
    const QList<QVariantMap> items = set.getChosenItems(contractSearchItems(listKind));
    if (items == houseSearchView->searchItems())
        return false;
    houseSearchView->setSearchItems(items);
    // The rebuilt panel shows no conditions: the rows must not stay filtered
    // by what it no longer shows.
    if (searchParts.isEmpty())
        return false;
    searchParts.clear();
    // Without the filter the pages are counted anew, so the list starts again at the first one.
    pager->setNextPage(1);
    downloadContractList();
    return true;
}

// Turns the panel's values into request fields. An empty value adds no field, and a store,
// district or staff name that yields no valid id is left out as well, so the server gets ids and
// never the bare names.
ContractListWidget::SearchPairs ContractListWidget::searchPartsOf(const SearchParamValue &p) const
{
    SearchPairs parts;
    auto put = [&parts](const char *key, const QString &value) {
        if (!value.isEmpty())
            parts.append({QLatin1String(key), value});
    };
    auto putId = [&parts](const char *key, RecordId id) {
        if (id.isValid())
            parts.append({QLatin1String(key), id.toString()});
    };
    BaseMessage_SqlTable dictionary;
    QVariantMap row;
    put("xiaoqu", p.estateName);
    if (!p.regionName.isEmpty())
        putId("district", contractIdByName(dictionary.getAreaList(row), p.regionName));
    put("contractno", p.contractNumber);
    put("tel", p.contactPhone);
    // Both lists use the same field name, but kind 1 fills it with the way of paying and the
    // others with the kind of loan.
    put("fukuantype", listKind == 1 ? p.payWayName : p.loanWayName);
    if (listKind == 1) {
        put("endtime", p.expireFrom);
        put("toendtime", p.expireTo);
    }
    if (!p.signStoreName.isEmpty())
        putId("storeid", contractIdByName(dictionary.getStoreList(row), p.signStoreName));
    if (!p.signerName.isEmpty())
        putId("qianrenid", contractIdByName(dictionary.getStaffList(row), p.signerName));
    put("qiantime", p.signFrom);
    put("toqiantime", p.signTo);
    if (!p.contractStateName.isEmpty()) {
        // The panel gives the state as display text, so it is compared with the text of each code.
        // A name that matches none of the three is sent as StatusOpen.
        int status = contractkinds::StatusOpen;
        for (int code : {contractkinds::StatusTerminated, contractkinds::StatusVoided, contractkinds::StatusCompleted}) {
            if (contractkinds::statusText(code) == p.contractStateName)
                status = code;
        }
        parts.append({QStringLiteral("status"), QString::number(status)});
    }
    put("buildingNo", p.buildingNumber);
    put("roomNo", p.roomNumber);
    // An empty choice sends nothing, "收齐" sends 1 and any other choice sends 0.
    if (!p.feeState.isEmpty())
        parts.append({QStringLiteral("zhongjiefei"), p.feeState == QStringLiteral("收齐") ? QStringLiteral("1")
                                                                                         : QStringLiteral("0")});
    if (!p.houseProviderName.isEmpty())
        putId("fyren", contractIdByName(dictionary.getStaffList(row), p.houseProviderName));
    put("client", p.ownerOrCustomerName);
    put("tag", p.bookTagName);
    return parts;
}

void ContractListWidget::dealSearchParam(const SearchParamValue &values)
{
    // The conditions are kept in a member so that paging and later reloads send them again. The
    // first page is asked for because the page shown so far may lie beyond the end of a narrower
    // result.
    searchParts = searchPartsOf(values);
    pager->setNextPage(1);
    downloadContractList();
}

// Keeps both the conditions and the pager's state, unlike showFirstPage, which goes back to page 1
// but keeps the conditions too.
void ContractListWidget::refreshList()
{
    downloadContractList();
}

void ContractListWidget::showFirstPage()
{
    pager->setNextPage(1);
    downloadContractList();
}

void ContractListWidget::settingsSaved()
{
    // The search offers the tags as saved; a panel that did not change
    // keeps its conditions and the page reloads.
    if (!refreshSearchChoices())
        refreshList();
}

void ContractListWidget::downloadContractList()
{
    // The rows shown stay until the new page arrives: a failed or
    // wrong-shaped reply leaves the list as it was.
    FormBody body;
    body.add(QStringLiteral("pagesize"), pager->pageSize()).add(QStringLiteral("pageindex"), pager->askPage());
    for (const auto &part : qAsConst(searchParts))
        body.add(part.first, part.second);
    // The earlier overlay has to be stopped before its pointer is replaced; afterwards nothing
    // here could reach it to end its animation.
    if (m_busy)
        m_busy->stopAnimation();
    m_busy = QProgressIndicator::showWaitOverlay(tableWidget, false, QString());
    m_request->post(listPath(), body.toUtf8());
}

// Runs for a successful reply. Both shape checks come before any member is changed, so leaving
// early keeps rows, totals and pager consistent with each other.
void ContractListWidget::dealContractList(const QJsonValue &value)
{
    // A page of the wrong shape or longer than asked for is a failure: the
    // rows shown stay.
    // A row naming no contract (0, -5, 12.5) would open or delete record 0.
    if (!replyshape::isPagedList(value, pager->pageSize(), {replyshape::recordKey(), QStringLiteral("status")})
        || !replyshape::hasParts(value, {}, 0, {QStringLiteral("poststj")})) {
        tellWrongShapeOn(this);
        return;
    }
    auto *model = new ContractManagerList_Model(value, this);
    // Deletion waits for the event loop, so the fields can still be copied below, and the early
    // return needs no cleanup of its own.
    model->deleteLater();
    if (!model->wellShaped)
        return;
    rows = model->list;
    pager->setTotal(model->total);
    priceTotal = model->zprice;
    agencyFeeTotal = model->zzhongjiefei;
    serviceFeeTotal = model->zfuwufei;
    // Both parts are put in by one arg call, so a percent sign in a total is not taken for a
    // placeholder. With an agency fee of 1200 and no service fee the label reads "中介费：1200元" and a
    // space.
    label_des->setText(QStringLiteral("%1 %2").arg(
        agencyFeeTotal.isEmpty() ? QString() : QStringLiteral("中介费：%1元").arg(agencyFeeTotal),
        serviceFeeTotal.isEmpty() ? QString() : QStringLiteral("服务费：%1元").arg(serviceFeeTotal)));
    tableWidget->clearContents();
    showTableList();
}

// The order of this list is the order of the table's columns. A kind other than 0 or 1 gets no
// columns at all.
QList<QVariantMap> ContractListWidget::getShowColumns() const
{
    BaseMessage_SqlTable dictionary;
    if (listKind == 0)
        return dictionary.getShowColumnsKind3(true);
    if (listKind == 1)
        return dictionary.getShowColumnsKind4(true);
    return {};
}

void ContractListWidget::initTableHead()
{
    // Holds positions among the visible columns, not column keys, so it is valid only until the
    // column choice changes. That is why deal_contractSet calls this method again.
    QList<int> sortable;
    const QList<QVariantMap> columns = getShowColumns();
    for (int i = 0; i < columns.size(); ++i) {
        if (jsonfields::flag(columns.at(i).value(QStringLiteral("sort"))))
            sortable << i;
    }
    // No contract column sorts; the header only keeps its look.
    HouseListTableHeadView::installOn(tableWidget, this, sortable, [this, sortable](int section) {
        // The handler touches the header alone: it neither reorders rows nor sends a request.
        if (!sortable.contains(section))
            return;
        if (auto *header = qobject_cast<HouseListTableHeadView *>(tableWidget->horizontalHeader()))
            header->setSortColumns(section, sortable);
    });
}

// The keys must equal the "key" entries of the column settings, because showTableList looks the
// texts up by them. A column whose key is absent here shows no text, so a new column needs its
// entry in this map.
QVariantMap ContractListWidget::cellValuesOf(const Row &row)
{
    QVariantMap map;
    map.insert(QStringLiteral("key_bianHao"), row.contractno);
    map.insert(QStringLiteral("key_status"), contractkinds::statusText(row.status));
    map.insert(QStringLiteral("key_housePeople"), row.fangyuanren);
    map.insert(QStringLiteral("key_name"), row.houseaddress);
    map.insert(QStringLiteral("key_size"), row.buildarea);
    map.insert(QStringLiteral("key_price"), row.sellprice);
    map.insert(QStringLiteral("key_payWay"), row.fukuantype);
    // The amount and its mark travel as one encoded text, which the fee cell in showTableList
    // receives. A plain cell would not be given this form.
    HouseTableItemData fee;
    fee.text = row.zhongjiefei;
    if (contractFeesComplete(row.zhongjiefei))
        fee.rightTags << QStringLiteral("收费收齐");
    map.insert(QStringLiteral("key_serviceFee"), HoverTableWidget::houseTableCellText(fee));
    map.insert(QStringLiteral("key_signingStore"), row.store);
    map.insert(QStringLiteral("key_signingPeople"), row.qianyuren);
    map.insert(QStringLiteral("key_signingTime"), row.qiantime);
    map.insert(QStringLiteral("key_tags"), row.tags);
    return map;
}

// Writes into rows itself, so it has to run before cells are built from them.
void ContractListWidget::fillRowShowData()
{
    for (Row &row : rows)
        row.cellValues = cellValuesOf(row);
}

// Redraws the whole table from rows and the current columns; it asks nothing from the server, so
// it also serves for the first, empty drawing.
void ContractListWidget::showTableList()
{
    const QList<QVariantMap> columns = getShowColumns();
    fillRowShowData();
    tableWidget->setRowCount(rows.size());
    tableWidget->setColumnCount(columns.size());
    QStringList labels;
    for (int c = 0; c < columns.size(); ++c) {
        const QVariantMap &column = columns.at(c);
        const QString title = jsonfields::text(column.value(QStringLiteral("title")));
        const QString key = jsonfields::text(column.value(QStringLiteral("key")));
        labels << QStringLiteral("  %1").arg(title);
        for (int r = 0; r < rows.size(); ++r) {
            const Row &row = rows.at(r);
            const QString text = row.cellValues.value(key).toString();
            // The title picks the type of cell while the key picks its value. A column whose title
            // is none of these three gets a plain text cell.
            if (title == QStringLiteral("中介费")) {
                auto *cell = new HouseTableItemWidget(tableWidget);
                cell->setContent(text, r, false);
                // The amounts matter more than the check mark after them.
                cell->keepTextWhole();
                tableWidget->setItemCellWidget(r, c, cell);
            } else if (title == QStringLiteral("标签")) {
                auto *cell = new HouseTableTagItemWidget(r, tableWidget);
                // The tags are held as one text joined by commas: "a,b" becomes two tags.
                cell->setTags(text.split(QLatin1Char(',')), false);
                tableWidget->setItemCellWidget(r, c, cell);
            } else if (title == QStringLiteral("团队协作")) {
                auto *cell = new HouseBookXieZuoItemView(r, tableWidget);
                // A contract without teamwork data still gets its cell, but with no content and
                // with the read mark hidden.
                if (row.havexiezuo) {
                    const auto &x = row.xiezuo;
                    cell->setContent(x.lururen, x.weihuren, x.weituoren, x.shikanren, x.yaoshiren, x.dujiaren,
                                     x.chengjiaoren, x.jindu, false);
                } else {
                    cell->setReadMarkShown(false);
                }
                tableWidget->setItemCellWidget(r, c, cell);
            } else {
                // The leading space is the cell's left padding, matching the two spaces before the
                // captions. The table takes ownership of the item.
                tableWidget->setItem(r, c, new QTableWidgetItem(QStringLiteral(" ") + text));
            }
        }
    }
    // The captions must be set before fitColumns runs, since neededColumnWidth measures the header
    // items created here.
    tableWidget->setHorizontalHeaderLabels(labels);
    fitColumns();
    // The selection follows the row number and not the contract. After a reload with fewer rows, a
    // number past the end selects nothing.
    if (currentRow < rows.size())
        tableWidget->selectRow(currentRow);

    if (rows.isEmpty()) {
        if (!emptyPage) {
            emptyPage = new StayTunedWidget(tableWidget);
            emptyPage->setClosedStyle();
        }
        // The offset of 40 is the header height set in fitColumns, so the captions stay visible
        // above the empty picture.
        emptyPage->move(0, 40);
        emptyPage->resize(tableWidget->width(), qMax(0, tableWidget->height() - 40));
        emptyPage->show();
    } else if (emptyPage) {
        emptyPage->hide();
    }
}

int ContractListWidget::neededColumnWidth(int column) const
{
    // The header's bold caption, each text cell and each text-and-picture cell.
    int need = 0;
    if (QTableWidgetItem *head = tableWidget->horizontalHeaderItem(column)) {
        // The bold look comes from the style sheet, so it is added to the font by hand; measuring
        // the regular face would give too small a width.
        QFont bold = tableWidget->horizontalHeader()->font();
        bold.setBold(true);
        need = QFontMetrics(bold).horizontalAdvance(head->text()) + 12;
    }
    const QFontMetrics metrics(tableWidget->font());
    for (int r = 0; r < tableWidget->rowCount(); ++r) {
        if (QTableWidgetItem *cell = tableWidget->item(r, column))
            need = qMax(need, metrics.horizontalAdvance(cell->text()) + 12);
        else if (auto *cell = qobject_cast<HouseTableItemWidget *>(tableWidget->cellWidget(r, column)))
            need = qMax(need, cell->sizeHint().width() + 4);
    }
    return need;
}

void ContractListWidget::fitColumns()
{
    // The columns share the table's whole width; the last one takes what the
    // rounding leaves, so the table never ends before the window does.
    const QList<QVariantMap> columns = getShowColumns();
    // Shares the height below the 40 pixel header among a full page of rows. A table 840 high with
    // 20 rows gives 40 each; at 640 the share is 30 and is raised to 35 below. A share of 0 means
    // there is no usable height yet, and nothing is set.
    const int rowHeight = (tableWidget->height() - 40) / pager->pageSize();
    // The column count differs from the settings when these have changed since the last drawing;
    // the widths then wait until showTableList has rebuilt the columns.
    if (rowHeight <= 0 || columns.isEmpty() || tableWidget->columnCount() != columns.size())
        return;
    tableWidget->horizontalHeader()->setFixedHeight(40);
    tableWidget->verticalHeader()->setDefaultSectionSize(qBound(35, rowHeight, 50));
    // The viewport's width leaves out the vertical scroll bar, so the last column does not end up
    // beneath it.
    const int width = tableWidget->viewport()->width();
    const int count = columns.size();
    QVector<int> widths(count);
    for (int c = 0; c < count; ++c)
        widths[c] = HouseBookSet_SqlTable::getColumnWidths(width, c, columns);
    // A column too narrow for its texts (a fee with its check mark, a long
    // estate name) borrows from the columns with room to spare, as far as
    // they have it; the shares stay as they are when nothing is cut.
    QVector<int> shortBy(count, 0);
    QVector<int> spare(count, 0);
    int shortSum = 0;
    int spareSum = 0;
    for (int c = 0; c < count; ++c) {
        // Columns marked as fixed neither borrow nor lend; their shortBy and spare stay 0.
        if (jsonfields::number(columns.at(c).value(QStringLiteral("fixed"))) != 0)
            continue;
        const int need = neededColumnWidth(c);
        // At most one of the two is above 0: a column needing 130 with 100 is short by 30, one
        // needing 150 with 200 has 50 to spare.
        shortBy[c] = qMax(0, need - widths[c]);
        spare[c] = qMax(0, widths[c] - need);
        shortSum += shortBy[c];
        spareSum += spare[c];
    }
    // No more moves than is both needed and available. A value above 0 also proves that neither
    // sum is 0, so the divisions below are defined.
    const int moved = qMin(shortSum, spareSum);
    if (moved > 0) {
        // Shares by running totals, so what the ones gain the others lose to
        // the pixel.
        qint64 shortSoFar = 0;
        qint64 spareSoFar = 0;
        // With 30 to move and spare widths of 50 and 10, the first lender gives 30 * 50 / 60 = 25
        // and the second 30 * 60 / 60 - 25 = 5. Rounding each share alone could lose a pixel; the
        // running totals end exactly at the amount moved. The products are formed in 64 bits so
        // they cannot overflow an int.
        for (int c = 0; c < count; ++c) {
            widths[c] += int(qint64(moved) * (shortSoFar + shortBy[c]) / shortSum - qint64(moved) * shortSoFar / shortSum);
            widths[c] -= int(qint64(moved) * (spareSoFar + spare[c]) / spareSum - qint64(moved) * spareSoFar / spareSum);
            shortSoFar += shortBy[c];
            spareSoFar += spare[c];
        }
    }
    int used = 0;
    for (int c = 0; c < count - 1; ++c) {
        tableWidget->setColumnWidth(c, widths[c]);
        used += widths[c];
    }
    // The last column takes the remainder instead of its computed width, and 0 if the others
    // already fill the viewport.
    tableWidget->setColumnWidth(count - 1, qMax(0, width - used));
    if (emptyPage && emptyPage->isVisible())
        emptyPage->resize(tableWidget->width(), qMax(0, tableWidget->height() - 40));
}

// Opens the details of the clicked contract and passes the ids of the whole page, so the view can
// step to neighbouring rows without coming back here.
void ContractListWidget::clickRowIndex(int row)
{
    if (row < 0 || row >= rows.size())
        return;
    currentRow = row;
    RecordIds ids;
    for (const Row &r : qAsConst(rows))
        ids << r.id;
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(862, 650);
    popup->showWidget(QString(), nullptr, QColor(0, 0, 0, 30), 1, true);
    popup->hideHeadWidget();
    // Inside this method the name means the detail view and hides the list's own pager.
    auto *pager = new ContractDetailStackWidget(this, listKind == 0, 1);
    popup->insertContent(0, pager);
    popup->show();
    pager->loadContractIds(currentRow, ids);
    // The signals are connected after the load, so anything it emits at once does not reach these
    // handlers.
    connect(pager, &ContractDetailStackWidget::closeWidget, popup, &CommonAddWidget::closeWidget);
    connect(pager, &ContractDetailStackWidget::refreshlist, this, &ContractListWidget::downloadContractList);
    connect(pager, &ContractDetailStackWidget::rowChange, this, [this](int r) {
        // The list may have been reloaded with fewer rows while the pop-up is open, so the
        // reported row is checked against the present ones.
        if (r >= 0 && r < rows.size()) {
            currentRow = r;
            tableWidget->selectRow(r);
        }
    });
    m_detailPopup = popup;
    m_detailPager = pager;
}

// This and the four methods below only pass the step on to the pager; the load starts when it
// emits pageChosen.
void ContractListWidget::lastTenPage()
{
    pager->lastTenPage();
}

void ContractListWidget::lastPage()
{
    pager->lastPage();
}

void ContractListWidget::nextPage()
{
    pager->nextPage();
}

void ContractListWidget::nextTenPage()
{
    pager->nextTenPage();
}

void ContractListWidget::jumpPage()
{
    pager->jumpPage();
}

void ContractListWidget::showTableMeun(QPoint pos)
{
    // Emptied first, so that entries from an earlier opening do not pile up.
    menu->clear();
    UserMessage_DataSqlTable user;
    // The user is looked up at each opening, and one who is no manager gets no menu.
    if (!user.getUserMessage().userinfo.ismanager)
        return;
    // Below the last row rowAt gives -1, and no menu opens there.
    const int row = tableWidget->rowAt(pos.y());
    if (row < 0 || row >= rows.size())
        return;
    // deleteContract takes no argument and works on currentRow, so the row under the pointer has
    // to be stored before the menu opens.
    currentRow = row;
    auto *action = new QAction(QStringLiteral("删除"), this);
    connect(action, &QAction::triggered, this, [this](bool) { deleteContract(); });
    menu->addAction(action);
    menu->popup(tableWidget->menuPlace(pos));
}

void ContractListWidget::deleteContract()
{
    // The row menu opens over the list's cover: while a delete is out, a
    // second pick would ask again.
    if (currentRow < 0 || currentRow >= rows.size() || FormSender::isSending(this))
        return;
    const Row row = rows.at(currentRow);
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("删除"));
    // The number is the contract's own text: shown literally.
    alert->showMessage(QStringLiteral("<span style=\"font-size:14px;color:black;\">是否确定要删除合同</span>"
                                      "<span style=\"font-size:14px;font-weight:bold;color:#ff0000;\">&lt;%1&gt;</span>")
                           .arg(row.contractno.toHtmlEscaped()),
                       1, 1);
    // The id is captured now, not looked up on confirmation: a reload while the question is open
    // may put another contract in this row, and the delete must hit the one named in the text.
    const RecordId id = row.id;
    connect(alert, &AlertWidget::sureClick, this, [this, id] {
        // A second "确定" while the delete runs sends nothing.
        auto *request = FormSender(this).once().post(deletePath(), FormBody().add(QStringLiteral("id"), id).toUtf8());
        // A null request means nothing was sent, so there is nothing to wait for. The row stays
        // visible until the server confirms and the page is loaded again.
        if (request)
            connect(request, &NetRequestObjecet::loadSuccess, this, [this](QJsonValue) { downloadContractList(); });
    });
}

// Asks for the settings with an empty body; the answer goes to deal_contractSet, which also starts
// the first page.
void ContractListWidget::downloadContractSet()
{
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    connect(request, &NetRequestObjecet::loadSuccess, this, &ContractListWidget::deal_contractSet);
    request->download(settingsPath(), QByteArray());
}

void ContractListWidget::deal_contractSet(QJsonValue value)
{
    if (!value.isObject())
        return;
    // Saved under the same keys initWidget reads, so a list opened later finds the choice and goes
    // straight to its first page.
    const QString text = contractcolumns::storedText(value.toObject().value(QStringLiteral("showtype")));
    BaseMessage_SqlTable dictionary;
    if (listKind == 0)
        dictionary.updateValue(QStringLiteral("salecontractshowsort"), text);
    else if (listKind == 1)
        dictionary.updateValue(QStringLiteral("rentcontractshowsort"), text);
    // Comes after the save, because getShowColumns reads the columns from the dictionary. The
    // cells follow when the requested page arrives and is drawn.
    initTableHead();
    downloadContractList();
}

void ContractListWidget::showEvent(QShowEvent *event)
{
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    // The page size may have been changed while the list was hidden, so it is read again at each
    // showing.
    const int size = set.getPageSize(cache);
    if (size != pager->pageSize())
        pager->setPageSize(size);
    QWidget::showEvent(event);
    // Runs last, since the row height depends on the page size just set.
    fitColumns();
}

bool ContractListWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Whether or not the window is active (a window shown without a window
    // manager never is), and also when the scroll bar comes or goes: the
    // widths follow every size the rows' area gets.
    if (watched == tableWidget->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    // The event is only observed: the base class decides the result, so the viewport still handles
    // its own resize.
    return QWidget::eventFilter(watched, event);
}
