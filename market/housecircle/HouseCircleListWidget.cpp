#include "HouseCircleListWidget.h"
#include "core/JsonFields.h"
#include "ui_HouseCircleListWidget.h"

#include "HouseCircleDetailWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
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
#include <QMenu>
#include <QTableWidgetItem>

namespace {

QString propertyLabel(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("代理");
    case 1: return QStringLiteral("包销");
    case 2: return QStringLiteral("房主");
    default: return QString();
    }
}

} // namespace

HouseCircleListWidget::HouseCircleListWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseCircleListWidget)
{
    ui->setupUi(this);
    market::setThinBar(ui->tableWidget, 4);
    ui->tableWidget->verticalHeader()->hide();
    connect(ui->tableWidget, &HoverTableWidget::clickRowIndex, this, &HouseCircleListWidget::clickRowIndex);

    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &HouseCircleListWidget::dealList);
    connect(request, &LatestRequest::failed, this, [this](int code, const QString &reason) {
        Q_UNUSED(code);
        showRequestFailureOn(this, reason);
    });
    connect(request, &LatestRequest::finished, this, [this] {
        if (busy)
            busy->stopAnimation();
    });

    ui->pageWidget->setPageSize(storedPageSize());
    connect(ui->pageWidget, &ListPager::pageChosen, this, [this] { downloadList(); });
    connect(ui->pageWidget->pageSizeEdit(), &QLineEdit::textEdited, this, &HouseCircleListWidget::pageSizeEdited);

    ui->tableWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    menu = new QMenu(ui->tableWidget);
    menu->setStyleSheet(QStringLiteral(
        "QMenu{background-color: rgb(89,87,87);border:1px solid rgb(24,137,240);}"
        "QMenu::item{font-size:13px;color: rgb(225,225,225);padding:5px 15px 5px 15px;}"
        "QMenu::item:selected{background-color: rgb(235,110,36);}"
        "QMenu::item:pressed{background-color: rgb(220,80,6);border:1px solid rgb(60,60,61);}"));
    connect(ui->tableWidget, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        showTableMeun(pos);
        // Not exec(): a reload may replace the rows while the menu is open.
        if (!menu->actions().isEmpty())
            menu->popup(ui->tableWidget->menuPlace(pos));
    });

    connect(ui->houseSearchView, &HouseSearchView::searchParam, this,
            [this](const SearchParamValue &search, bool) { applySearch(search); });
    connect(ui->houseSearchView, &HouseSearchView::againSet, this, [this] { filter.clear(); });
}

HouseCircleListWidget::~HouseCircleListWidget() = default;

HoverTableWidget *HouseCircleListWidget::table() const
{
    return ui->tableWidget;
}

ListPager *HouseCircleListWidget::pager() const
{
    return ui->pageWidget;
}

QWidget *HouseCircleListWidget::emptyView() const
{
    return noDataView;
}

QList<QVariantMap> HouseCircleListWidget::columns()
{
    struct Column { int number; const char *title; bool sort; int rate; const char *key; };
    static const Column list[] = {
        {2, "区域", false, 2, "key_quyu"},       {3, "地址", false, 4, "key_address"},
        {4, "户型", false, 2, "key_hutype"},     {5, "装修", false, 2, "key_zhuangxiu"},
        {6, "面积", true, 2, "key_mianji"},      {7, "总价", true, 2, "key_price"},
        {11, "标签", false, 4, "key_tags"},      {8, "售出方分佣", false, 3, "key_fenyong"},
        {9, "发布人", false, 3, "key_publisher"}, {10, "更新时间", true, 3, "key_updatetime"},
    };
    QList<QVariantMap> out;
    for (const Column &c : list) {
        out << QVariantMap{{QStringLiteral("id"), c.number}, {QStringLiteral("title"), QString::fromUtf8(c.title)},
                           {QStringLiteral("choose"), true}, {QStringLiteral("sort"), c.sort},
                           {QStringLiteral("rate"), c.rate}, {QStringLiteral("key"), QString::fromLatin1(c.key)}};
    }
    return out;
}

QList<int> HouseCircleListWidget::searchItemIds()
{
    return {50, 2, 3, 4, 75, 8, 11, 25, 26, 35, 27, 28};
}

int HouseCircleListWidget::storedPageSize()
{
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    return housecircle::boundedPageSize(set.getPageSize(cache));
}

void HouseCircleListWidget::setListKind(int listType, int listMtype, int searchContent)
{
    type = listType;
    mtype = listMtype;
    content = searchContent;
    ui->houseSearchView->setListType(1);
    HouseBookSet_SqlTable set;
    ui->houseSearchView->setSearchItems(set.getChosenItems(searchItemIds()));
    downloadList();
    QList<int> sortable;
    const QList<QVariantMap> columnList = columns();
    for (int i = 0; i < columnList.size(); ++i) {
        if (jsonfields::flag(columnList.at(i).value(QStringLiteral("sort"))))
            sortable << i;
    }
    // The header marks the sort column only: the server orders the page.
    HouseListTableHeadView::installOn(ui->tableWidget, this, sortable, [this, sortable](int section) {
        auto *header = qobject_cast<HouseListTableHeadView *>(ui->tableWidget->horizontalHeader());
        if (header && sortable.contains(section))
            header->setSortColumns(section, sortable);
    });
}

void HouseCircleListWidget::refreshData()
{
    selected = 10000;
    filter.clear();
    ui->pageWidget->setNextPage(1);
    downloadList();
}

void HouseCircleListWidget::pageSizeEdited(const QString &text)
{
    market::applyTypedPageSize(ui->pageWidget, text);
}

void HouseCircleListWidget::downloadList()
{
    const auto fields = housecircle::listFields(type, mtype, ui->pageWidget->askPage(),
                                                housecircle::boundedPageSize(ui->pageWidget->askPageSize()), filter,
                                                content);
    if (busy)
        busy->stopAnimation();
    busy = QProgressIndicator::showWaitOverlay(ui->tableWidget, false, QString());
    request->post(api::app_housegrouppostst, housecircle::bodyOf(fields));
}

void HouseCircleListWidget::dealList(const QJsonValue &value)
{
    // A reply of the wrong shape keeps what is shown.
    QList<QJsonObject> rows;
    if (!market::readPagedRows(this, value, QStringLiteral("房源列表数据格式错误"), ui->pageWidget, &rows))
        return;
    rowList.clear();
    for (const QJsonObject &row : rows)
        rowList << row.toVariantMap();
    ui->tableWidget->clearContents();
    showTableList();
}

void HouseCircleListWidget::showTableList()
{
    const QList<QVariantMap> columnList = columns();
    QTableWidget *t = ui->tableWidget;
    t->setColumnCount(columnList.size());
    market::fitRowsAndColumns(t, columnList, ui->pageWidget->askedPageSize());
    // Display texts of every row.
    for (QVariantMap &row : rowList) {
        auto text = [&row](const char *key) { return jsonfields::text(row.value(QLatin1String(key))); };
        HouseTableItemData cell;
        // The photos come as an address or as a list of them (also as JSON
        // text): an empty list is no photo.
        if (!housecircle::itemsOf(row.value(QStringLiteral("picture"))).isEmpty())
            cell.leftTags << QStringLiteral("有图");
        cell.text = text("title");
        const QString kind = propertyLabel(jsonfields::number(row.value(QStringLiteral("propertys"), 0)));
        if (!kind.isEmpty())
            cell.rightTags << kind;
        row.insert(QStringLiteral("key_quyu"), text("district"));
        row.insert(QStringLiteral("key_address"), HoverTableWidget::houseTableCellText(cell));
        row.insert(QStringLiteral("key_hutype"), text("roomstyle"));
        row.insert(QStringLiteral("key_zhuangxiu"), text("renovation"));
        row.insert(QStringLiteral("key_mianji"), housecircle::numberText(row.value(QStringLiteral("mianji"))));
        row.insert(QStringLiteral("key_price"), housecircle::numberText(row.value(QStringLiteral("price"))));
        // Tags come as one text joined with ",", or as a list.
        const QVariant tags = row.value(QStringLiteral("tags"));
        bool tagList = false;
        jsonfields::list(tags, &tagList);
        row.insert(QStringLiteral("key_tags"), tagList ? jsonfields::texts(tags).join(QLatin1Char(',')) : jsonfields::text(tags));
        row.insert(QStringLiteral("key_fenyong"), text("fenyong"));
        row.insert(QStringLiteral("key_publisher"), QStringLiteral("%1-%2").arg(text("author"), text("company")));
        row.insert(QStringLiteral("key_updatetime"), text("time"));
    }
    t->setRowCount(rowList.size());
    for (int c = 0; c < columnList.size(); ++c) {
        const QString key = jsonfields::text(columnList.at(c).value(QStringLiteral("key")));
        const QString title = jsonfields::text(columnList.at(c).value(QStringLiteral("title")));
        for (int r = 0; r < rowList.size(); ++r) {
            const QVariantMap &row = rowList.at(r);
            const QString value = jsonfields::text(row.value(key));
            if (key == QLatin1String("key_address")) {
                auto *cell = new HouseTableItemWidget(t);
                cell->setContent(value, r, false);
                static_cast<HoverTableWidget *>(t)->setItemCellWidget(r, c, cell);
            } else if (key == QLatin1String("key_tags")) {
                auto *cell = new HouseTableTagItemWidget(r, t);
                cell->setTags(value.split(QLatin1Char(','), Qt::SkipEmptyParts), false);
                static_cast<HoverTableWidget *>(t)->setItemCellWidget(r, c, cell);
            } else if (c == columnList.size() - 1 && jsonfields::flag(row.value(QStringLiteral("isread")))) {
                auto *cell = new HouseTableItemWidget(t);
                cell->setContent(value, r, true);
                static_cast<HoverTableWidget *>(t)->setItemCellWidget(r, c, cell);
            } else {
                t->removeCellWidget(r, c);
                t->setItem(r, c, new QTableWidgetItem(QStringLiteral(" ") + value));
            }
        }
        t->setHorizontalHeaderItem(c, new QTableWidgetItem(QStringLiteral("  ") + title));
    }
    t->horizontalHeader()->show();
    if (selected >= 0 && selected < rowList.size())
        ui->tableWidget->selectRow(selected);
    market::showNoData(t, noDataView, rowList.isEmpty());
}

void HouseCircleListWidget::clickRowIndex(int row)
{
    if (row < 0 || row >= rowList.size())
        return;
    selected = row;
    itemHasRead(row);
    RecordIds ids;
    for (const QVariantMap &r : qAsConst(rowList))
        ids << RecordId::of(r.value(QStringLiteral("id")));
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(862, 692);
    popup->showWidget(QStringLiteral("房源详情"), nullptr, QColor(0, 0, 0, 30), 1, true);
    detail = new HouseCircleDetailWidget(this);
    popup->insertContent(0, detail);
    popup->show();
    connect(detail, &HouseCircleDetailWidget::rowChange, this, &HouseCircleListWidget::selectRangeChange);
    detail->setHouseList(type, selected, ids);
}

void HouseCircleListWidget::selectRangeChange(int row)
{
    if (row < 0 || row >= rowList.size())
        return;
    selected = row;
    ui->tableWidget->selectRow(row);
    itemHasRead(row);
}

void HouseCircleListWidget::itemHasRead(int row)
{
    if (row < 0 || row >= rowList.size() || jsonfields::flag(rowList.at(row).value(QStringLiteral("isread"))))
        return;
    rowList[row].insert(QStringLiteral("isread"), 1);
    showTableList();
}

void HouseCircleListWidget::showTableMeun(QPoint pos)
{
    menu->clear();
    const int row = ui->tableWidget->rowAt(pos.y());
    if (row < 0 || row >= rowList.size())
        return;
    selected = row;
    // Only the user's own listings can be deleted.
    if (!jsonfields::flag(rowList.at(row).value(QStringLiteral("own"))))
        return;
    QAction *remove = menu->addAction(QStringLiteral("删除"));
    connect(remove, &QAction::triggered, this, &HouseCircleListWidget::deleteHouse);
}

void HouseCircleListWidget::deleteHouse()
{
    // The row menu opens over the list while a delete is out: a second pick
    // asks nothing again.
    if (deleting || selected < 0 || selected >= rowList.size())
        return;
    const QVariantMap row = rowList.at(selected);
    if (!jsonfields::flag(row.value(QStringLiteral("own"))))
        return;
    const RecordId id = RecordId::of(row.value(QStringLiteral("id")));
    if (!id.isValid())
        return;
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("删除"));
    connect(alert, &AlertWidget::sureClick, this, [this, id] {
        if (auto *sent = FormSender(this, &deleting).post(api::app_housegroupdel, FormBody().add(QStringLiteral("id"), id)))
            connect(sent, &NetRequestObjecet::loadSuccess, this, [this] { downloadList(); });
    });
    // The title is another agency's or the user's text: shown as typed.
    alert->showMessage(QStringLiteral("<p><span style=\"font-size:14px;color:#000000;\">是否确定要删除房源</span>"
                                      "<span style=\"font-size:14px;font-weight:600;color:#ff0000;\">&lt;%1&gt;</span></p>")
                           .arg(jsonfields::text(row.value(QStringLiteral("title"))).toHtmlEscaped()),
                       1, 1);
}

void HouseCircleListWidget::applySearch(const SearchParamValue &search)
{
    BaseMessage_SqlTable base;
    QVariantMap cache;
    filter = housecircle::searchConditions(search, base.getAreaList(cache));
    ui->pageWidget->setNextPage(1);
    downloadList();
}

void HouseCircleListWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const int size = storedPageSize();
    if (size != ui->pageWidget->pageSize())
        ui->pageWidget->setPageSize(size);
}

void HouseCircleListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (ui->tableWidget->columnCount() > 0)
        showTableList();
}
