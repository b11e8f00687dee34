#include "HouseBookMaterialHouseListWidget.h"
#include "core/JsonFields.h"
#include "ui_HouseBookMaterialHouseListWidget.h"

#include "HouseBookMaterialHouseDetailWidget.h"
#include "OwnerDataRules.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "market/MarketTables.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/kit/StayTunedWidget.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/lists/HouseTableItemWidget.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/ListPager.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidgetItem>

HouseBookMaterialHouseListWidget::HouseBookMaterialHouseListWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::HouseBookMaterialHouseListWidget)
{
    ui->setupUi(this);
    ui->tableWidget->verticalHeader()->hide();
    columns = ownerdata::listColumns();
    connect(ui->tableWidget, &HoverTableWidget::clickRowIndex, this, &HouseBookMaterialHouseListWidget::clickRowIndex);

    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &HouseBookMaterialHouseListWidget::deal_datalist);
    connect(request, &LatestRequest::failed, this, [this](int, const QString &reason) {
        showRequestFailureOn(this, reason);
    });
    connect(request, &LatestRequest::finished, this, [this] {
        if (busy)
            busy->stopAnimation();
    });

    ui->pageWidget->setPageSize(storedPageSize());
    connect(ui->pageWidget, &ListPager::pageChosen, this, &HouseBookMaterialHouseListWidget::downloadList);
    connect(ui->pageWidget->pageSizeEdit(), &QLineEdit::textEdited, this,
            &HouseBookMaterialHouseListWidget::pageSizeEdited);

    ui->tableWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    tableMenu = new QMenu(ui->tableWidget);
    tableMenu->setStyleSheet(QStringLiteral(
        "QMenu{background-color:rgb(89,87,87);border: 1px solid rgb(24,137,240);}QMenu::item {font-size: 13px;"
        "color: rgb(225,225,225);background-color:rgb(89,87,87);padding:5px 15px 5px 15px;}QMenu::item:selected "
        "{background-color:rgb(235,110,36);}QMenu::item:pressed {border: 1px solid rgb(60,60,61);"
        "background-color: rgb(220,80,6);}"));
    connect(ui->tableWidget, &QWidget::customContextMenuRequested, this,
            &HouseBookMaterialHouseListWidget::showTableMeun);
    connect(ui->pushButton_clear, &QPushButton::clicked, this, &HouseBookMaterialHouseListWidget::clearSearchContent);
    connect(ui->pushButton_search, &QPushButton::clicked, this, &HouseBookMaterialHouseListWidget::searchList);
    pressOnReturn({ui->lineEdit_xiaoQu_name, ui->lineEdit_build_num, ui->lineEdit_room_num, ui->lineEdit_room_name,
                   ui->lineEdit_room_phone},
                  ui->pushButton_search);
}

HouseBookMaterialHouseListWidget::~HouseBookMaterialHouseListWidget() = default;

int HouseBookMaterialHouseListWidget::storedPageSize()
{
    HouseBookSet_SqlTable set;
    QVariantMap cache;
    const int size = set.getPageSize(cache);
    return size > 0 ? size : 20;
}

void HouseBookMaterialHouseListWidget::setHouseType(int type)
{
    houseType = type;
    downloadList();
    HouseListTableHeadView::installOn(ui->tableWidget, this, {}, [](int) {});
}

void HouseBookMaterialHouseListWidget::refreshData()
{
    currentRow = 10000;
    ui->pageWidget->setNextPage(1);
    downloadList();
}

void HouseBookMaterialHouseListWidget::searchList()
{
    // A new search has its own pages: page 5 of the old result may not exist.
    ui->pageWidget->setNextPage(1);
    downloadList();
}

void HouseBookMaterialHouseListWidget::downloadList()
{
    ownerdata::Search search;
    search.xiaoqu = ui->lineEdit_xiaoQu_name->text();
    search.dongno = ui->lineEdit_build_num->text();
    search.fangno = ui->lineEdit_room_num->text();
    search.fangzhu = ui->lineEdit_room_name->text();
    search.fangzhutel = ui->lineEdit_room_phone->text();
    if (busy)
        busy->stopAnimation();
    busy = QProgressIndicator::showWaitOverlay(ui->tableWidget, false, QString());
    request->post(api::zb_posts, ownerdata::postsBody(houseType, ui->pageWidget->askPage(),
                                                      ui->pageWidget->askPageSize(), search));
}

void HouseBookMaterialHouseListWidget::deal_datalist(const QJsonValue &value)
{
    // A reply of the wrong shape is a failure: the rows shown stay.
    QList<QJsonObject> rows;
    if (!market::readPagedRows(this, value, QStringLiteral("资料盘列表数据格式错误"), ui->pageWidget, &rows))
        return;
    // A page past the last (its last record was just deleted) shows the last
    // page there is instead of an empty table.
    if (rows.isEmpty() && ui->pageWidget->pageCount() > 0 && ui->pageWidget->pageIndex() > ui->pageWidget->pageCount()) {
        ui->pageWidget->setNextPage(ui->pageWidget->pageCount());
        downloadList();
        return;
    }
    dataList.clear();
    for (const QJsonObject &row : rows)
        dataList << ownerdata::withCellKeys(row.toVariantMap());
    ui->tableWidget->clearContents();
    showTableList();
}

void HouseBookMaterialHouseListWidget::showTableList()
{
    QTableWidget *t = ui->tableWidget;
    market::fitRowsAndColumns(t, columns, ui->pageWidget->askedPageSize());
    t->setColumnCount(columns.size());
    t->setRowCount(dataList.size());
    auto *hover = static_cast<HoverTableWidget *>(t);
    for (int c = 0; c < columns.size(); ++c) {
        const QString title = jsonfields::text(columns.at(c).value(QStringLiteral("title")));
        const QString key = jsonfields::text(columns.at(c).value(QStringLiteral("key")));
        t->setHorizontalHeaderItem(c, new QTableWidgetItem(QStringLiteral("  ") + title));
        for (int r = 0; r < dataList.size(); ++r) {
            const QVariantMap &row = dataList.at(r);
            const QString text = jsonfields::text(row.value(key));
            const bool read = c == columns.size() - 1 && jsonfields::flag(row.value(QStringLiteral("isread")));
            if (title == QStringLiteral("地址") || read) {
                auto *cell = new HouseTableItemWidget(t);
                cell->setContent(text, r, read);
                hover->setItemCellWidget(r, c, cell);
            } else {
                t->removeCellWidget(r, c);
                t->setItem(r, c, new QTableWidgetItem(QStringLiteral(" ") + text));
            }
        }
    }
    t->horizontalHeader()->show();
    if (currentRow >= 0 && currentRow < dataList.size())
        hover->selectRow(currentRow);
    market::showNoData(t, emptyWidget, dataList.isEmpty());
}

void HouseBookMaterialHouseListWidget::pageSizeEdited(const QString &text)
{
    market::applyTypedPageSize(ui->pageWidget, text);
}

void HouseBookMaterialHouseListWidget::clearSearchContent()
{
    for (QLineEdit *edit : {ui->lineEdit_xiaoQu_name, ui->lineEdit_build_num, ui->lineEdit_room_num,
                            ui->lineEdit_room_name, ui->lineEdit_room_phone})
        edit->clear();
}

void HouseBookMaterialHouseListWidget::clickRowIndex(int row)
{
    if (row < 0 || row >= dataList.size())
        return;
    currentRow = row;
    RecordIds ids;
    for (const QVariantMap &r : qAsConst(dataList))
        ids << RecordId::of(r.value(QStringLiteral("id")));
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(862, 692);
    popup->showWidget(QStringLiteral("房源详情"), nullptr, QColor(0, 0, 0, 30), 1, true);
    detail = new HouseBookMaterialHouseDetailWidget(this);
    popup->insertContent(0, detail);
    popup->show();
    connect(detail, &HouseBookMaterialHouseDetailWidget::rowChange, this,
            &HouseBookMaterialHouseListWidget::selectRangeChange);
    // A changed record shows on its row at once; the page and the row stay.
    connect(detail, &HouseBookMaterialHouseDetailWidget::recordChanged, this,
            &HouseBookMaterialHouseListWidget::downloadList);
    detail->setHouseList(0, currentRow, ids);
}

void HouseBookMaterialHouseListWidget::selectRangeChange(int row)
{
    if (row < 0 || row >= dataList.size())
        return;
    currentRow = row;
    static_cast<HoverTableWidget *>(ui->tableWidget)->selectRow(row);
}

void HouseBookMaterialHouseListWidget::showTableMeun(const QPoint &pos)
{
    const int row = ui->tableWidget->rowAt(pos.y());
    if (row < 0 || row >= dataList.size())
        return;
    currentRow = row;
    if (!ownerdata::mayActOn(dataList.at(row)))
        return;
    tableMenu->clear();
    QAction *remove = tableMenu->addAction(QStringLiteral("删除"));
    connect(remove, &QAction::triggered, this, &HouseBookMaterialHouseListWidget::deleteHouse);
    tableMenu->popup(ui->tableWidget->menuPlace(pos));
}

void HouseBookMaterialHouseListWidget::deleteHouse()
{
    // The row menu opens over the list while a delete is out: a second pick
    // asks nothing again.
    if (deleting || currentRow < 0 || currentRow >= dataList.size())
        return;
    const QVariantMap row = dataList.at(currentRow);
    if (!ownerdata::mayActOn(row))
        return;
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("删除"));
    connect(alert, &AlertWidget::sureClick, this, [this, row] {
        const QByteArray body = FormBody().add(QStringLiteral("id"), RecordId::of(row.value(QStringLiteral("id"))));
        if (auto *sent = FormSender(this, &deleting).post(api::zb_delete, body))
            connect(sent, &NetRequestObjecet::loadSuccess, this, &HouseBookMaterialHouseListWidget::downloadList);
    });
    alert->showMessage(ownerdata::deleteQuestion(jsonfields::text(row.value(QStringLiteral("name")))), 1, 1);
}

void HouseBookMaterialHouseListWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    const int size = storedPageSize();
    if (size != ui->pageWidget->pageSize())
        ui->pageWidget->setPageSize(size);
}

void HouseBookMaterialHouseListWidget::resizeEvent(QResizeEvent *event)
{
    if (ui->tableWidget->window()->isActiveWindow())
        showTableList();
    QWidget::resizeEvent(event);
}
