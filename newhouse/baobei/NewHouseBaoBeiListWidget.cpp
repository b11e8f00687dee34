/*
 * Loads, checks and draws one page of reports at a time, the user's own or the managed ones by
 * mode. Searches, page turns, refreshes and bus messages end in loadPage, which gathers the query
 * in m_params and posts it through a single LatestRequest. A good reply goes to deal_DataList,
 * which replaces m_rows and has showTableList redraw the table; a failed or refused one leaves the
 * rows alone. Headers, cells and widths follow the column arrays below, read through getShowItem.
 */
#include "NewHouseBaoBeiListWidget.h"
#include "widgets/controls/LiteralText.h"
#include "widgets/controls/OmitLabel.h"
#include "core/JsonFields.h"
#include "ui_NewHouseBaoBeiListWidget.h"

#include "BaoBeiDetailWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/lists/TableRowCellWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "newhouse/NewHouseFormKit.h"
#include "core/ReplyShape.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/kit/StayTunedWidget.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QShowEvent>

namespace {

// One table column. The key ties it to a text made by displayTexts, and the rate is its share of
// the table's width relative to the other columns.
struct ReportColumn
{
    int number;   // the column's own number in the shown-columns setting
    const char *title;
    const char *key;
    int rate;
};

// The array order is the order on screen, whatever the numbers say: the state has number 1 but
// stands last. The rates add up to 19.
const ReportColumn kOwnColumns[] = {{2, "报备编号", "key_num", 2},     {3, "客户姓名", "key_name", 3},
                                    {4, "客户电话", "key_phone", 3},   {5, "报备项目", "key_product", 3},
                                    {6, "报备时间", "key_time", 3},    {7, "报备人", "key_people", 3},
                                    {1, "状态", "key_state", 2}};
// Adds the reporter's company and phone number to the own columns. The rates add up to 24. A new
// key here also needs an entry in displayTexts, or its cells stay blank.
const ReportColumn kManagedColumns[] = {{2, "报备编号", "key_num", 2},       {3, "客户姓名", "key_name", 3},
                                        {4, "客户电话", "key_phone", 3},     {5, "报备项目", "key_product", 3},
                                        {6, "报备时间", "key_time", 3},      {7, "报备公司", "key_company", 3},
                                        {8, "报备人", "key_people", 3},      {9, "报备人号码", "key_people_phone", 2},
                                        {1, "状态", "key_state", 2}};

// Reads the saved page size and turns zero or a negative value into 1, so callers get a size they
// can divide by.
int storedReportPageSize()
{
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    const int size = set.getPageSize(cache);
    return size > 0 ? size : 1;
}

// The state cell: waiting and invalid reports in red. The server's text is
// shown as plain text, never as markup.
QWidget *reportStateCell(const QString &state, int row, QWidget *parent)
{
    auto *cell = new TableRowCellWidget(row, parent);
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(4, 0, 4, 0);
    // A state longer than its column ends in "…"; the cell's tip shows it
    // whole (the label leaves the mouse to the row).
    auto *label = new OmitLabel(cell);
    label->setObjectName(QStringLiteral("stateLabel"));
    // An empty state stands for a report not graded yet, so the label and the tip both need the
    // waiting words in its place.
    const bool waiting = state.isEmpty();
    label->setOmitText(waiting ? QStringLiteral("等待确认") : state);
    setLiteralToolTip(cell, waiting ? QStringLiteral("等待确认") : state);
    if (waiting || state == QStringLiteral("无效"))
        label->setStyleSheet(QStringLiteral("color:red;"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label);
    return cell;
}

} // namespace

NewHouseBaoBeiListWidget::NewHouseBaoBeiListWidget(QWidget *parent, int mode)
    : QWidget(parent)
    , ui(new Ui::NewHouseBaoBeiListWidget)
    , m_mode(mode)
{
    ui->setupUi(this);
    ui->tableWidget->viewport()->installEventFilter(this);
    // The reporting agent's mobile number searched by its digits.
    acceptPhone(ui->lineEdit_baobei_phone);
    acceptPageSize(ui->pageNumEdit);
    acceptPageNumber(ui->currentPageIndexEdit);
    // 跳转 takes no keyboard focus: Return in the page box is its key.
    pressOnReturn(ui->currentPageIndexEdit, ui->jumpBtn);
    if (m_mode != 1) {
        ui->lineEdit_company->hide();
        ui->lineEdit_baobei_phone->hide();
    }
    connect(ui->tableWidget, &HoverTableWidget::clickRowIndex, this, &NewHouseBaoBeiListWidget::clickTableRow);
    connect(ui->pushButton_search, &QPushButton::clicked, this, [this] {
        // loadPage leaves blank fields out instead of removing them, so the old query has to go
        // first; otherwise a field emptied since the last search would still filter this one.
        m_params.clear();
        loadPage(1);
    });
    connect(ui->pushButton_clear, &QPushButton::clicked, this, &NewHouseBaoBeiListWidget::clearContent);
    // The form gives them click focus only: Tab reaches them after the fields.
    ui->pushButton_search->setFocusPolicy(Qt::StrongFocus);
    ui->pushButton_clear->setFocusPolicy(Qt::StrongFocus);
    pressOnReturn({ui->lineEdit_id, ui->lineEdit_name, ui->lineEdit_product, ui->lineEdit_company,
                   ui->lineEdit_baobei_phone},
                  ui->pushButton_search);
    // textEdited reports typing only. The setText calls in showTableList and showEvent do not emit
    // it, so showing a size does not write it back to the setting.
    connect(ui->pageNumEdit, &QLineEdit::textEdited, this, &NewHouseBaoBeiListWidget::pageSizeEdited);
    m_pageSize = storedReportPageSize();
    // Only the newest list request answers: a slow older page never
    // overwrites a newer one.
    m_request = new LatestRequest(this);
    // The failure notice is taken down before the reply is checked, because deal_DataList may put
    // up a new one for a reply of the wrong shape.
    connect(m_request, &LatestRequest::succeeded, this, [this](QJsonValue value) {
        clearRequestFailureOn(this);
        deal_DataList(value);
    });
    // A dead network or a bad reply keeps the rows and says why.
    connect(m_request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    // m_busy is a QPointer, so it reads as null if the overlay has already been deleted.
    connect(m_request, &LatestRequest::finished, this, [this] {
        if (m_busy)
            m_busy->stopAnimation();
    });
    auto *bus = new LocalSocketServerObject(BaoBeiMsg, this);
    // A message reloads the page on show through downloadList, so the user keeps the place and the
    // search, unlike refreshList, which goes back to page 1.
    connect(bus, &LocalSocketServerObject::reviceMsg, this, &NewHouseBaoBeiListWidget::downloadList);
    bus->startBind();
    ui->tableWidget->verticalHeader()->hide();
    ui->tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableWidget->setShowGrid(false);
    ui->tableWidget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The header is installed before the table is first filled. showTableList then draws an empty
    // page with its placeholder, which stands until the first reply. downloadList comes last
    // because it needs m_request and its connections.
    sortDeal();
    pageChangeDeal();
    showTableList();
    downloadList();
}

NewHouseBaoBeiListWidget::~NewHouseBaoBeiListWidget()
{
    // The table outlives the form's pointers while its parent deletes it.
    ui->tableWidget->viewport()->removeEventFilter(this);
}

// Turns the mode's column array into maps. Table column c is entry c of this list in
// showTableList, againSetTableFrame and sortDeal alike, so a column added, dropped or moved in the
// array changes the three together.
QList<QVariantMap> NewHouseBaoBeiListWidget::getShowItem() const
{
    QList<QVariantMap> items;
    auto add = [&items](const ReportColumn &column) {
        items << QVariantMap{{"id", column.number},
                             {"title", QString::fromUtf8(column.title)},
                             {"key", QString::fromLatin1(column.key)},
                             {"rate", column.rate},
                             {"choose", true},
                             {"sort", false}};
    };
    if (m_mode == 1) {
        for (const ReportColumn &column : kManagedColumns)
            add(column);
    } else {
        for (const ReportColumn &column : kOwnColumns)
            add(column);
    }
    return items;
}

QVariantMap NewHouseBaoBeiListWidget::displayTexts(const NewHouseBaoBeiList_Model::ListData &row)
{
    // The server's text is escaped before the span is put round it; in the other order the span's
    // own tags would be escaped too and show as text.
    QString state = baobei::stateWord(row.state).toHtmlEscaped();
    if (baobei::stateWordIsAlert(row.state))
        state = QStringLiteral("<span style=\"color:red;\">%1</span>").arg(state);
    return QVariantMap{{"key_state", state},
                       {"key_num", row.id.toString()},
                       {"key_name", row.cname},
                       {"key_phone", row.cphone},
                       {"key_product", row.title},
                       {"key_time", row.time},
                       {"key_company", row.companyname},
                       {"key_people", QStringLiteral("%1-%2").arg(row.storename, row.baobeiren)},
                       {"key_people_phone", row.baobeirenphone}};
}

// Drops the search both from the fields and from m_params. With the fields left filled, loadPage
// would put their texts straight back into the query.
void NewHouseBaoBeiListWidget::refreshList()
{
    clearContent();
    m_params.clear();
    loadPage(1);
}

// Blanks the fields and sends nothing. The values of the last query stay in m_params until a
// search or refreshList empties it.
void NewHouseBaoBeiListWidget::clearContent()
{
    ui->lineEdit_id->clear();
    ui->lineEdit_name->clear();
    ui->lineEdit_product->clear();
    ui->lineEdit_company->clear();
    ui->lineEdit_baobei_phone->clear();
}

void NewHouseBaoBeiListWidget::downloadList()
{
    loadPage(m_pages.shown());
}

void NewHouseBaoBeiListWidget::loadPage(int page)
{
    // The size in the box wins over m_pageSize. A blank box or a text that is no number reads as 0
    // and leaves the current size in force.
    const int typed = ui->pageNumEdit->text().toInt();
    if (typed > 0)
        m_pageSize = typed;
    // The page is only asked for here. accept() follows in deal_DataList once the reply has passed
    // its check, so a failed page turn leaves the pager on the page whose rows are shown.
    m_params.insert(QStringLiteral("pageindex"), QString::number(m_pages.ask(page)));
    m_params.insert(QStringLiteral("pagesize"), QString::number(m_pageSize));
    auto keep = [this](QLineEdit *edit, const char *key) {
        if (!edit->text().isEmpty())
            m_params.insert(QLatin1String(key), edit->text());
    };
    keep(ui->lineEdit_id, "bianhao");
    keep(ui->lineEdit_name, "cname");
    keep(ui->lineEdit_product, "xiangmu");
    // The two extra filters belong to the managed list; in the other mode their fields are hidden
    // and not read.
    if (m_mode == 1) {
        keep(ui->lineEdit_company, "baobeicompany");
        keep(ui->lineEdit_baobei_phone, "baobeirenphone");
    }
    // The pointer is about to be overwritten. An overlay from a request still under way has to
    // stop now, since the finished handler can reach only the newest one.
    if (m_busy)
        m_busy->stopAnimation();
    m_busy = QProgressIndicator::showWaitOverlay(this, false, QString());
    m_request->post(m_mode == 1 ? api::nhbaobei_managerposts : api::nhouse_nhbaobeiposts, FormBody::fromMap(m_params));
}

void NewHouseBaoBeiListWidget::deal_DataList(QJsonValue resultValue)
{
    // A page of the wrong shape, longer than asked for or with a row that
    // names no report (0, -5, 12.5, none) is a failure: the reports shown
    // stay.
    resultValue = replyshape::withEmptyRows(resultValue);
    if (!replyshape::isPagedList(resultValue, m_pageSize,
                                 {replyshape::recordKey(), QStringLiteral("nhid"), QStringLiteral("clientid")})) {
        tellWrongShapeOn(this);
        return;
    }
    // From here on the reply counts as good. The page has to be accepted before showTableList
    // runs, because that writes m_pages.shown() into the page box.
    m_pages.accept();
    HouseBookSet_SqlTable::keepPageSizeShown(m_pageSize);
    // The model serves only to parse the reply. Its rows and total are copied into members, so it
    // can be deleted once control is back in the event loop.
    auto *model = new NewHouseBaoBeiList_Model(resultValue, this);
    m_rows = model->dataList;
    m_total = model->total;
    model->deleteLater();
    // showTableList reads the cell texts from showData, so they must be filled in before it is
    // called.
    for (NewHouseBaoBeiList_Model::ListData &row : m_rows)
        row.showData = displayTexts(row);
    showTableList();
    sortDeal();
}

void NewHouseBaoBeiListWidget::sortDeal()
{
    QList<int> sortable;
    const QList<QVariantMap> columns = getShowItem();
    for (int i = 0; i < columns.size(); ++i) {
        // getShowItem marks no column as sortable, so the list stays empty and the callback below
        // returns at its first check.
        if (jsonfields::flag(columns.at(i).value(QStringLiteral("sort"))))
            sortable << i;
    }
    QTableWidget *table = ui->tableWidget;
    // The callback outlives this call, so it captures the list by value; a reference would dangle.
    HouseListTableHeadView::installOn(table, this, sortable, [table, sortable](int section) {
        if (!sortable.contains(section))
            return;
        if (auto *header = qobject_cast<HouseListTableHeadView *>(table->horizontalHeader()))
            header->setSortColumns(section, sortable);
    });
}

void NewHouseBaoBeiListWidget::showTableList()
{
    QTableWidget *table = ui->tableWidget;
    table->clearContents();
    // Rounds up, so a part-filled last page counts: 41 reports at 20 a page give 2 + 1 = 3 pages,
    // 40 give 2 and none give 0.
    m_pageCount = m_pageSize > 0 ? m_total / m_pageSize + (m_total % m_pageSize ? 1 : 0) : 0;
    ui->pageNumEdit->setText(QString::number(m_pageSize));
    ui->pageDesLabel->setText(QStringLiteral(" 条，共%1页，共计%2条，当前第 ").arg(m_pageCount).arg(m_total));
    ui->currentPageIndexEdit->setText(QString::number(m_pages.shown()));
    const QList<QVariantMap> columns = getShowItem();
    // The row and column counts come before the labels and cells, because the table takes these
    // only for columns and cells it already has.
    table->setRowCount(m_rows.size());
    table->setColumnCount(columns.size());
    QStringList headers;
    for (const QVariantMap &column : columns)
        headers << QStringLiteral("  %1").arg(jsonfields::text(column.value(QStringLiteral("title"))));
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int r = 0; r < m_rows.size(); ++r) {
        for (int c = 0; c < columns.size(); ++c) {
            const QString key = columns.at(c).value(QStringLiteral("key")).toString();
            const QString text = jsonfields::text(m_rows.at(r).showData.value(key));
            // The state cell is built from the row's raw state. The text in showData holds escaped
            // markup for that key, which a plain-text label would show as written.
            if (key == QLatin1String("key_state")) {
                ui->tableWidget->setItemCellWidget(r, c, reportStateCell(m_rows.at(r).state, r, table));
            } else {
                table->setItem(r, c, new QTableWidgetItem(QStringLiteral(" ") + text));
            }
        }
    }
    // The row marked before a reload stays marked, as the other lists keep
    // theirs: Return opens the row the list shows, not one it no longer does.
    const int marked = ui->tableWidget->selectedRowNumber();
    // A shorter page may no longer have the marked row, in which case nothing is marked again.
    if (marked >= 0 && marked < m_rows.size())
        ui->tableWidget->selectRow(marked);
    againSetTableFrame();
    if (m_rows.isEmpty()) {
        if (!m_placeholder) {
            m_placeholder = new StayTunedWidget(table);
            m_placeholder->setClosedStyle();
        }
        // The placeholder starts below the 40 pixels that againSetTableFrame gives the header, so
        // the column titles stay readable. It is made on the first empty page and then hidden and
        // shown again as needed.
        m_placeholder->move(0, 40);
        m_placeholder->resize(table->width(), qMax(0, table->height() - 40));
        m_placeholder->show();
    } else if (m_placeholder) {
        m_placeholder->hide();
    }
}

// Fits rows and columns to the table's present size. It runs after each redraw and on resizes of
// the page and of the table's viewport, so it must cope with a table that has no useful size yet.
void NewHouseBaoBeiListWidget::againSetTableFrame()
{
    QTableWidget *table = ui->tableWidget;
    const QList<QVariantMap> columns = getShowItem();
    const int n = columns.size();
    if (n <= 0)
        return;
    // The columns share the visible width, so no sideways scroll bar shows.
    const int width = table->viewport()->width();
    table->horizontalHeader()->setDefaultSectionSize(width / n);
    // The row height that would fit a whole page below the header. A table 640 high with 20 rows
    // gives 600 / 20 = 30. A table too low for one pixel a row gives 0, and the equal column
    // widths set above stay.
    const int h = m_pageSize > 0 ? (table->height() - 40) / m_pageSize : 0;
    if (h <= 0)
        return;
    table->horizontalHeader()->setFixedHeight(40);
    // Rows stay between 30 and 45 pixels: 10 rows in 600 pixels would be 60 and become 45, while
    // 30 rows would be 20 and become 30, so that page scrolls.
    table->verticalHeader()->setDefaultSectionSize(qBound(30, h, 45));
    int sum = 0;
    for (const QVariantMap &column : columns)
        sum += jsonfields::number(column.value(QStringLiteral("rate")));
    if (sum <= 0)
        return;
    // Replaces the equal widths with shares by rate. At 950 pixels the own list's 19 parts are 50
    // each, so a rate of 2 gives 100 and a rate of 3 gives 150. The cut to int rounds down, which
    // keeps the columns from outgrowing the viewport.
    for (int i = 0; i < n; ++i)
        table->setColumnWidth(i, int(double(width) / sum * jsonfields::number(columns.at(i).value(QStringLiteral("rate")))));
}

// Does no range check of its own: the pager buttons test the page before they call it.
void NewHouseBaoBeiListWidget::goToPage(int index)
{
    loadPage(index);
}

void NewHouseBaoBeiListWidget::pageChangeDeal()
{
    // Goes back ten pages but stops at the first: page 12 leads to 2, page 11 to 1, and page 5
    // also to 1.
    connect(ui->lastTenPushButton, &QPushButton::clicked, this,
            [this] { goToPage(m_pages.shown() >= 11 ? m_pages.shown() - 10 : 1); });
    connect(ui->lastPage, &QPushButton::clicked, this, [this] {
        if (m_pages.shown() <= 1)
            showWarning(QStringLiteral("亲，当前已是第一页无法再翻到上一页了！"));
        else
            goToPage(m_pages.shown() - 1);
    });
    connect(ui->nextPage, &QPushButton::clicked, this, [this] {
        if (m_pages.shown() < m_pageCount)
            goToPage(m_pages.shown() + 1);
        else
            showWarning(QStringLiteral("亲，当前已是最后一页无法再翻到下一页了！"));
    });
    connect(ui->nextTenPushButton, &QPushButton::clicked, this, [this] {
        // True just when the page ten further on exists. From page 1, 11 pages allow the jump (10
        // < 11) and 10 pages do not.
        if (m_pages.shown() + 9 < m_pageCount)
            goToPage(m_pages.shown() + 10);
        else
            showWarning(QStringLiteral("后面没有十页内容了！"));
    });
    connect(ui->jumpBtn, &QPushButton::clicked, this, [this] {
        // The typed number is read before the box is reset, or it would be lost. A text that is no
        // number gives 0 and is refused, as is any number while there are no pages.
        const int index = ui->currentPageIndexEdit->text().toInt();
        // The box shows the page on show until a reply shows another.
        ui->currentPageIndexEdit->setText(QString::number(m_pages.shown()));
        if (index < 1 || index > m_pageCount)
            warnAt(ui->currentPageIndexEdit, QStringLiteral("请选择有效的页数！"));
        else
            goToPage(index);
    });
}

// Saves the size as it is typed, without starting a load; the rows change with the next request. A
// blank box or a number outside 1 to 30 stores 20 and leaves m_pageSize alone.
void NewHouseBaoBeiListWidget::pageSizeEdited(const QString &text)
{
    const int value = text.toInt();
    if (value < 1 || value > 30) {
        HouseBookSet_SqlTable::updateValue(QStringLiteral("page"), 20);
        return;
    }
    m_pageSize = value;
    HouseBookSet_SqlTable::updateValue(QStringLiteral("page"), value);
}

void NewHouseBaoBeiListWidget::showEvent(QShowEvent *event)
{
    // The own and the managed list read the same saved size, so a size typed on one tab is picked
    // up when the other is shown again. The box has to change along with m_pageSize, because
    // loadPage prefers the box.
    const int stored = storedReportPageSize();
    if (stored != m_pageSize) {
        m_pageSize = stored;
        ui->pageNumEdit->setText(QString::number(m_pageSize));
    }
    QWidget::showEvent(event);
}

void NewHouseBaoBeiListWidget::resizeEvent(QResizeEvent *event)
{
    againSetTableFrame();
    QWidget::resizeEvent(event);
}

bool NewHouseBaoBeiListWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The table takes its new size after this page's resize, when its layout
    // runs: the columns are shared out again then, rows or none.
    if (watched == ui->tableWidget->viewport() && event->type() == QEvent::Resize)
        againSetTableFrame();
    return QWidget::eventFilter(watched, event);
}

void NewHouseBaoBeiListWidget::clickTableRow(int index)
{
    // The index comes from the table and is checked against m_rows, since both the detail's
    // starting position and the id list depend on it.
    if (index < 0 || index >= m_rows.size())
        return;
    // Every row names its report: the page's reply check refuses a page with
    // a row that names none.
    RecordIds ids;
    // The ids keep the order of the rows, so the clicked row's index is also its position in the
    // list given to the detail.
    for (const NewHouseBaoBeiList_Model::ListData &row : qAsConst(m_rows))
        ids << row.id;
    const int position = index;
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(862, 662);
    popup->showWidget(QStringLiteral("报备详情"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *detail = new BaoBeiDetailWidget(this);
    // Changes made in the detail are passed on as refreshAll instead of reloading here. The owner
    // then refreshes its other list too, which may show the same report.
    connect(detail, &BaoBeiDetailWidget::refreshList, this, &NewHouseBaoBeiListWidget::refreshAll);
    connect(detail, &BaoBeiDetailWidget::deleteSuccess, this, &NewHouseBaoBeiListWidget::refreshAll);
    // A deleted report has nothing left to show, so its popup closes; a plain refreshList leaves
    // it open.
    connect(detail, &BaoBeiDetailWidget::deleteSuccess, popup, &CommonAddWidget::closeWidget);
    detail->loadBaoBeiIds(position, ids);
    popup->insertContent(0, detail);
    popup->show();
}
