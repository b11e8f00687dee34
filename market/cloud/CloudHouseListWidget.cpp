#include "CloudHouseListWidget.h"
#include "core/JsonFields.h"
#include "ui_CloudHouseListWidget.h"

#include "core/ApiPaths.h"
#include "CloudCollectHouseDetailWidget.h"

#include "apphost/AppHost.h"
#include "apphost/AppNames.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/kit/StayTunedWidget.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/lists/HouseTableItemWidget.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/ListPager.h"
#include "widgets/search/HouseSearchView.h"
#include "market/MarketTables.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QStyleOptionViewItem>
#include <QTableWidgetItem>
#include <QTimer>

CloudHouseListWidget::CloudHouseListWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::CloudHouseListWidget)
{
    ui->setupUi(this);
    market::setThinBar(ui->tableWidget, 4);
    ui->tableWidget->verticalHeader()->hide();

    m_request = new LatestRequest(this);
    connect(m_request, &LatestRequest::succeeded, this, [this](const QJsonValue &data) {
        m_waiting = false;
        dealListData(data);
    });
    connect(m_request, &LatestRequest::failed, this, [this](int, const QString &reason) {
        m_waiting = false;
        showRequestFailureOn(this, reason);
        fillTable();
    });
    connect(m_request, &LatestRequest::finished, this, [this] {
        if (m_busy)
            m_busy->stopAnimation();
        // The next automatic load counts from the end of this one.
        if (m_timer && isVisible())
            m_timer->start();
    });
    m_keywordRequest = new LatestRequest(this);
    connect(m_keywordRequest, &LatestRequest::succeeded, this, [this](const QJsonValue &data) {
        m_words.clear();
        if (data.isObject()) {
            // Empty parts would mark every text: they are dropped.
            m_words = jsonfields::text(jsonfields::record(data).value(QStringLiteral("keyword"))).split(QLatin1Char(','),
                                                                                      Qt::SkipEmptyParts);
        }
        if (!m_rows.isEmpty())
            fillTable();
    });

    ui->pageWidget->setPageSize(storedPageSize());
    connect(ui->pageWidget, &ListPager::pageChosen, this, [this] {
        // The rows on show stay until the new page's reply is accepted.
        downloadList(false);
        if (m_busy)
            m_busy->stopAnimation();
        m_busy = QProgressIndicator::showWaitOverlay(ui->tableWidget, false, QString());
    });
    connect(ui->pageWidget->pageSizeEdit(), &QLineEdit::textEdited, this, &CloudHouseListWidget::pageSizeEdited);
    connect(ui->tableWidget, &HoverTableWidget::clickRowIndex, this, [this](int row) {
        if (row < 0 || row >= m_rows.size())
            return;
        m_selected = row;
        itemHasRead(row);
        emit rowClicked(row);
        openDetail(row);
    });
    connect(ui->houseSearchView, &HouseSearchView::searchParam, this,
            [this](const SearchParamValue &search, bool) { applySearch(search); });
    connect(ui->houseSearchView, &HouseSearchView::againSet, this, [this] {
        m_filter.clear();
        if (!m_areas.isEmpty())
            m_filter << qMakePair(QStringLiteral("district"), m_areas);
        m_sort.clear();
        market::backToOwnOrder(ui->tableWidget, ui->pageWidget);
        downloadList(true);
    });
}

CloudHouseListWidget::~CloudHouseListWidget() = default;

HoverTableWidget *CloudHouseListWidget::table() const
{
    return ui->tableWidget;
}

ListPager *CloudHouseListWidget::pager() const
{
    return ui->pageWidget;
}

QWidget *CloudHouseListWidget::emptyView() const
{
    return m_noData;
}

CloudCollectHouseDetailWidget *CloudHouseListWidget::lastDetail() const
{
    return m_detail;
}

int CloudHouseListWidget::refreshInterval() const
{
    return m_timer ? m_timer->interval() : 0;
}

bool CloudHouseListWidget::refreshRunning() const
{
    return m_timer && m_timer->isActive();
}

QList<QVariantMap> CloudHouseListWidget::columns(int kind)
{
    struct Column { int number; const char *title; bool sort; int rate; const char *key; };
    static const Column common[] = {
        {1, "编号", false, 2, "key_bianHao"},   {33, "标题", false, 7, "key_name"},
        {2, "区域", false, 3, "key_area"},      {3, "小区", false, 3, "key_address"},
        {34, "类型", false, 2, "key_type"},     {5, "户型", false, 2, "key_housetype"},
        {35, "楼层", true, 2, "key_floor"},     {6, "面积", true, 2, "key_size"},
    };
    static const Column rent[] = {{13, "月租", true, 2, "key_monthmoney"}, {23, "发布时间", false, 2, "key_publishtime"}};
    static const Column sale[] = {{32, "单价", true, 2, "key_unitprice"}, {26, "总价", true, 2, "key_price"},
                                  {23, "发布时间", false, 2, "key_publishtime"}};
    QList<QVariantMap> out;
    auto add = [&out](const Column &c) {
        out << QVariantMap{{QStringLiteral("id"), c.number}, {QStringLiteral("title"), QString::fromUtf8(c.title)},
                           {QStringLiteral("choose"), true}, {QStringLiteral("sort"), c.sort},
                           {QStringLiteral("rate"), c.rate}, {QStringLiteral("key"), QString::fromLatin1(c.key)}};
    };
    for (const Column &c : common)
        add(c);
    if (cloud::isRentKind(kind)) {
        for (const Column &c : rent)
            add(c);
    } else {
        for (const Column &c : sale)
            add(c);
    }
    return out;
}

QList<int> CloudHouseListWidget::searchItemIds(int kind)
{
    if (cloud::isRentKind(kind))
        return {53, 49, 5, 47, 48, 25, 36, 27};
    return {53, 49, 5, 47, 48, 25, 35, 26, 27};
}

int CloudHouseListWidget::storedPageSize()
{
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    const int size = set.getPageSize(cache);
    return size >= 1 && size <= 30 ? size : 20;
}

void CloudHouseListWidget::resetSearchPanel()
{
    ui->houseSearchView->setListType(1);
    HouseBookSet_SqlTable set;
    ui->houseSearchView->setSearchItems(set.getChosenItems(searchItemIds(m_kind)));
}

void CloudHouseListWidget::setListType(int kind, int mode)
{
    m_kind = kind;
    m_mode = mode;
    ui->pageWidget->setPageSize(storedPageSize());
    resetSearchPanel();
    QList<int> sortable;
    const QList<QVariantMap> columnList = columns(kind);
    for (int i = 0; i < columnList.size(); ++i) {
        if (jsonfields::flag(columnList.at(i).value(QStringLiteral("sort"))))
            sortable << i;
    }
    HouseListTableHeadView::installOn(ui->tableWidget, this, sortable, [this](int section) { sortOn(section); })
        ->setFlagMeansAscending(true);
}

void CloudHouseListWidget::sortOn(int section)
{
    const QList<QVariantMap> columnList = columns(m_kind);
    if (section < 0 || section >= columnList.size() || !jsonfields::flag(columnList.at(section).value(QStringLiteral("sort"))))
        return;
    const QString key = jsonfields::text(columnList.at(section).value(QStringLiteral("key")));
    const QString field = key == QLatin1String("key_size")        ? QStringLiteral("mianji")
                          : key == QLatin1String("key_floor")     ? QStringLiteral("floor")
                          : key == QLatin1String("key_unitprice") ? QStringLiteral("uprice")
                                                                  : QStringLiteral("price");
    auto *header = qobject_cast<HouseListTableHeadView *>(ui->tableWidget->horizontalHeader());
    QList<int> sortable;
    for (int i = 0; i < columnList.size(); ++i) {
        if (jsonfields::flag(columnList.at(i).value(QStringLiteral("sort"))))
            sortable << i;
    }
    if (header)
        header->setSortColumns(section, sortable);
    const bool ascending = header && header->sortFlag();
    m_sort = {qMakePair(QStringLiteral("sort"), ascending ? QStringLiteral("asc") : QStringLiteral("desc")),
              qMakePair(QStringLiteral("field"), field)};
    // A new order starts at its first page.
    ui->pageWidget->setNextPage(1);
    downloadList(true);
}

void CloudHouseListWidget::dropSort()
{
    m_sort.clear();
    if (auto *header = qobject_cast<HouseListTableHeadView *>(ui->tableWidget->horizontalHeader()))
        header->clearSort();
}

void CloudHouseListWidget::applyCloudSettings()
{
    BaseMessage_SqlTable base;
    QVariantMap cache;
    m_areas = cloud::areaList(base.getCloudArea(cache));
    m_filter.clear();
    if (!m_areas.isEmpty())
        m_filter << qMakePair(QStringLiteral("district"), m_areas);
    const int seconds = cloud::refreshSeconds(base.getCloudRefreshTime(cache));
    if (seconds > 0) {
        if (!m_timer) {
            m_timer = new QTimer(this);
            connect(m_timer, &QTimer::timeout, this, [this] {
                ui->pageWidget->setNextPage(1);
                downloadList(true);
            });
        }
        m_timer->setInterval(seconds * 1000);
        // A hidden list does not refresh in the background.
        if (isVisible())
            m_timer->start();
        else
            m_timer->stop();
    } else if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
        m_timer = nullptr;
    }
    resetSearchPanel();
}

void CloudHouseListWidget::takeCloudConfig()
{
    const QString before = m_areas;
    applyCloudSettings();
    // A hidden list takes them at its next show, which loads it anyway.
    if (m_areas == before || m_firstShow || !isVisible())
        return;
    ui->pageWidget->setNextPage(1);
    downloadList(true);
}

void CloudHouseListWidget::refreshList()
{
    if (m_mode == 3)
        loadKeywords();
    dropSort();
    ui->pageWidget->setNextPage(1);
    if (m_mode == 0)
        applyCloudSettings();
    downloadList(true);
}

void CloudHouseListWidget::downloadList(bool clear)
{
    if (m_kind < 1 || m_kind > 4)
        return;
    if (m_timer)
        m_timer->stop();
    const auto fields = cloud::listFields(ui->pageWidget->askPageSize(), ui->pageWidget->askPage(), m_filter,
                                          m_sort, m_mode);
    m_request->post(cloud::listPath(m_kind), cloud::bodyOf(fields));
    m_waiting = true;
    // The rows on show stay, under the wait cover, until the reply is
    // accepted: a failed reload leaves them with the count that tells of
    // them, as a failed page turn does. A list with none yet shows its
    // columns meanwhile.
    if (clear) {
        if (m_rows.isEmpty())
            fillTable();
        if (m_busy)
            m_busy->stopAnimation();
        m_busy = QProgressIndicator::showWaitOverlay(ui->tableWidget, false, QString());
    }
}

void CloudHouseListWidget::loadKeywords()
{
    m_keywordRequest->post(api::app_messagepromptposts,
                           FormBody().add(QStringLiteral("type"), cloud::promptType(m_kind)).toUtf8());
}

void CloudHouseListWidget::dealListData(const QJsonValue &data)
{
    // A reply of the wrong shape keeps what is shown.
    QList<QJsonObject> rows;
    if (!market::readPagedRows(this, data, QStringLiteral("列表数据格式错误"), ui->pageWidget, &rows))
        return;
    m_rows.clear();
    for (const QJsonObject &o : rows) {
        QVariantMap row;
        // Ids whole in 64 bits, as the shape check judged them (0: no
        // house-book listing made from it yet).
        row.insert(QStringLiteral("id"), RecordId::of(o.value(QStringLiteral("id"))).value());
        row.insert(QStringLiteral("bookid"), RecordId::of(o.value(QStringLiteral("bookid"))).value());
        for (const char *key : {"imgs", "name", "type", "village", "district", "housetype", "floor",
                                "builtuparea", "unitprice", "price", "time", "phone"})
            row.insert(QLatin1String(key), jsonfields::text(o.value(QLatin1String(key))));
        row.insert(QStringLiteral("isread"), jsonfields::flag(o.value(QStringLiteral("isread"))));
        row.insert(QStringLiteral("agent"), jsonfields::flag(o.value(QStringLiteral("agent"))));
        row.insert(QStringLiteral("hasimage"), jsonfields::flag(o.value(QStringLiteral("hasimage"))));
        // Codes as sent: the marks read what they can.
        for (const char *key : {"types", "hstatus"})
            row.insert(QLatin1String(key), o.value(QLatin1String(key)).toVariant());
        m_rows << row;
    }
    ui->tableWidget->clearContents();
    fillTable();
}

void CloudHouseListWidget::fillTable()
{
    const QList<QVariantMap> columnList = columns(m_kind);
    QTableWidget *t = ui->tableWidget;
    t->setColumnCount(columnList.size());
    market::fitRowsAndColumns(t, columnList, ui->pageWidget->askedPageSize());
    for (QVariantMap &row : m_rows) {
        auto text = [&row](const char *key) { return jsonfields::text(row.value(QLatin1String(key))); };
        HouseTableItemData cell;
        cell.leftTags = cloud::rowMarks(row);
        cell.text = text("name");
        row.insert(QStringLiteral("key_bianHao"), RecordId::of(row.value(QStringLiteral("id"))).toString());
        row.insert(QStringLiteral("key_name"), HoverTableWidget::houseTableCellText(cell));
        row.insert(QStringLiteral("key_area"), text("district"));
        row.insert(QStringLiteral("key_address"), text("village"));
        row.insert(QStringLiteral("key_type"), text("type"));
        row.insert(QStringLiteral("key_housetype"), text("housetype"));
        row.insert(QStringLiteral("key_floor"), text("floor"));
        row.insert(QStringLiteral("key_size"), text("builtuparea"));
        row.insert(QStringLiteral("key_monthmoney"), text("price"));
        row.insert(QStringLiteral("key_price"), text("price"));
        row.insert(QStringLiteral("key_unitprice"), text("unitprice"));
        row.insert(QStringLiteral("key_publishtime"), text("time"));
    }
    t->setRowCount(m_rows.size());
    for (int c = 0; c < columnList.size(); ++c) {
        const QString key = jsonfields::text(columnList.at(c).value(QStringLiteral("key")));
        for (int r = 0; r < m_rows.size(); ++r) {
            const QVariantMap &row = m_rows.at(r);
            const QString value = jsonfields::text(row.value(key));
            // The read badge stands in the last column, as on the other market lists.
            const bool read = c == columnList.size() - 1 && jsonfields::flag(row.value(QStringLiteral("isread")));
            if (key == QLatin1String("key_name") || read) {
                // The cell escapes the outside title before it marks the words.
                auto *cell = new HouseTableItemWidget(t);
                if (key == QLatin1String("key_name"))
                    cell->setHighlightWords(m_words);
                cell->setContent(value, r, read);
                static_cast<HoverTableWidget *>(t)->setItemCellWidget(r, c, cell);
            } else {
                t->removeCellWidget(r, c);
                t->setItem(r, c, new QTableWidgetItem(QStringLiteral(" ") + value));
            }
        }
        t->setHorizontalHeaderItem(c, new QTableWidgetItem(QStringLiteral("  ")
                                                           + jsonfields::text(columnList.at(c).value(QStringLiteral("title")))));
    }
    market::fitRowsAndColumns(t, columnList, ui->pageWidget->askedPageSize(), wholeDateWidth(columnList));
    t->horizontalHeader()->show();
    if (m_selected >= 0 && m_selected < m_rows.size())
        t->selectRow(m_selected);
    // While a cleared list waits for its reply the busy overlay stands in.
    const bool empty = m_rows.isEmpty() && !m_waiting;
    market::showNoData(t, m_noData, empty);
}

QHash<int, int> CloudHouseListWidget::wholeDateWidth(const QList<QVariantMap> &columnList) const
{
    // 发布时间 keeps its rate, but never so narrow that a row's time is cut:
    // the width the table itself asks for its cells, and in a read row the
    // badge over the cell's right end beside the text.
    int date = -1;
    for (int c = 0; c < columnList.size(); ++c) {
        if (jsonfields::text(columnList.at(c).value(QStringLiteral("key"))) == QLatin1String("key_publishtime"))
            date = c;
    }
    QTableWidget *t = ui->tableWidget;
    if (date < 0 || t->rowCount() == 0)
        return {};
    // The font of the table's sheet, also before the table was first shown.
    t->ensurePolished();
    // What the cells' delegate asks for a cell's text, as the table's own
    // sizing to contents does; a read row's cell widget asks for its text
    // with the badge beside it.
    QStyleOptionViewItem option;
    option.initFrom(t);
    option.font = t->font();
    option.fontMetrics = QFontMetrics(t->font());
    const int grid = t->showGrid() ? 1 : 0;
    int least = 0;
    for (int r = 0; r < t->rowCount(); ++r) {
        if (auto *cell = qobject_cast<HouseTableItemWidget *>(t->cellWidget(r, date)))
            least = qMax(least, cell->wholeTextWidth() + kReadMarkWidth + grid);
        else if (t->item(r, date))
            least = qMax(least, t->itemDelegate()->sizeHint(option, t->model()->index(r, date)).width() + grid);
    }
    return {{date, least}};
}

void CloudHouseListWidget::openDetail(int row)
{
    if (m_kind < 1 || m_kind > 4)
        return;
    RecordIds ids;
    for (const QVariantMap &r : qAsConst(m_rows))
        ids << RecordId::of(r.value(QStringLiteral("id")));
    const bool requests = m_kind >= 3;
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(requests ? QSize(650, 550) : QSize(862, 650));
    popup->showWidget(requests ? QStringLiteral("客源详情") : QStringLiteral("房源详情"), nullptr, QColor(0, 0, 0, 30), 1,
                      true);
    if (requests) {
        auto *detail = new CloudCollectCustomerDetailWidget(this);
        connect(detail, &CloudCollectCustomerDetailWidget::editHouseCustomerSuccess, this,
                &CloudHouseListWidget::editHouseSuccess);
        m_detail = detail;
    } else {
        m_detail = new CloudCollectHouseDetailWidget(this);
        connect(m_detail, &CloudCollectHouseDetailWidget::editHouseSuccess, this, &CloudHouseListWidget::editHouseSuccess);
    }
    if (m_mode == 2) {
        // The collected list drops what its detail uncollected once the
        // detail closes (reloading under it would move its rows).
        connect(m_detail, &CloudCollectHouseDetailWidget::collectionChanged, this, [this] { m_collectedChanged = true; });
        connect(popup, &CommonAddWidget::hasClose, this, [this] {
            if (!m_collectedChanged)
                return;
            m_collectedChanged = false;
            downloadList(false);
        });
    }
    m_detailPopup = popup;
    popup->insertContent(0, m_detail);
    popup->show();
    connect(m_detail, &CloudCollectHouseDetailWidget::rowChange, this, &CloudHouseListWidget::selectRangeChange);
    m_detail->setIdList(requests ? m_kind - 2 : m_kind, row, ids);
}

void CloudHouseListWidget::editHouseSuccess(const QString &text)
{
    if (m_detailPopup)
        m_detailPopup->closeWidget();
    // The row now shows the item as taken over.
    downloadList(false);
    struct Target { const char *text; const char *question; int app; int index; };
    static const Target targets[] = {
        {"出售房源编辑成功", "房源已成功添加到房源本，是否查看？", APP_HouseBook, 1},
        {"出租房源编辑成功", "房源已成功添加到房源本，是否查看？", APP_HouseBook, 2},
        {"编辑出售客户成功", "客户已成功添加到客户本，是否查看？", APP_CustomerBook, 1},
        {"编辑出租客户成功", "客户已成功添加到客户本，是否查看？", APP_CustomerBook, 2},
    };
    for (const Target &target : targets) {
        if (text != QString::fromUtf8(target.text))
            continue;
        auto *alert = new AlertWidget(this);
        alert->setSureText(QStringLiteral("查看"));
        alert->setCancelText(QStringLiteral("我知道了"));
        const int app = target.app;
        const int index = target.index;
        connect(alert, &AlertWidget::sureClick, this, [app, index] { openApp(app, index, 0); });
        alert->showMessage(QString::fromUtf8(target.question), 2, 1);
        return;
    }
}

void CloudHouseListWidget::selectRangeChange(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_selected = row;
    ui->tableWidget->selectRow(row);
    itemHasRead(row);
}

void CloudHouseListWidget::itemHasRead(int row)
{
    if (row < 0 || row >= m_rows.size() || jsonfields::flag(m_rows.at(row).value(QStringLiteral("isread"))))
        return;
    m_rows[row].insert(QStringLiteral("isread"), true);
    fillTable();
}

void CloudHouseListWidget::applySearch(const SearchParamValue &search)
{
    m_filter = cloud::searchFilter(search, m_areas, m_kind);
    ui->pageWidget->setNextPage(1);
    downloadList(true);
}

void CloudHouseListWidget::pageSizeEdited(const QString &text)
{
    market::applyTypedPageSize(ui->pageWidget, text);
}

void CloudHouseListWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const int size = storedPageSize();
    if (size != ui->pageWidget->pageSize())
        ui->pageWidget->setPageSize(size);
    if (m_mode == 0)
        applyCloudSettings();
    downloadList(m_firstShow);
    if (m_mode == 3)
        loadKeywords();
    m_firstShow = false;
}

void CloudHouseListWidget::hideEvent(QHideEvent *event)
{
    if (m_timer)
        m_timer->stop();
    QWidget::hideEvent(event);
}

void CloudHouseListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (ui->tableWidget->columnCount() > 0)
        fillTable();
}
