/*
 * Lists sale or rent listings in a table and carries out what the buttons in its last column ask.
 * listPath() and addFilter() shape the request, takeReply() stores the rows with their cell texts,
 * and cellText() and cellWidget() supply the cells from them. A button's caption is also its key:
 * rowButtonTitles(), the styles in cellWidget() and the branches in btnClickDeal() must use the
 * same words. A successful request reloads the list instead of editing a row.
 */
#include "microsite/leads/HouseManagerSaleOrRentListWidget.h"

#include "ui_HouseManagerSaleOrRentListWidget.h"

#include "core/ApiPaths.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/listing/HouseDetailOpener.h"
#include "widgets/lists/HoverTableWidget.h"
#include "widgets/lists/TableButtonItemView.h"

#include <QVBoxLayout>

namespace {

// The keys have to match those takeReply() puts into keyValues, or the cell stays empty; key_kvx
// is the exception, as cellWidget() builds its buttons.
const char kSaleColumns[] = R"([
{"id":1,"title":"编号","choose":true,"sort":false,"rate":2,"key":"key_bianHao"},
{"id":2,"title":"标题","choose":true,"sort":false,"rate":5,"key":"key_title"},
{"id":3,"title":"小区","choose":true,"sort":false,"rate":4,"key":"key_xiaoqu"},
{"id":4,"title":"价格","choose":true,"sort":false,"rate":2,"key":"key_price"},
{"id":5,"title":"均价","choose":true,"sort":false,"rate":2,"key":"key_unitprice"},
{"id":6,"title":"发布人","choose":true,"sort":false,"rate":4,"key":"key_publisher"},
{"id":7,"title":"发布时间","choose":true,"sort":false,"rate":3,"key":"key_publishtime"},
{"id":8,"title":"操作","choose":true,"sort":false,"rate":4,"key":"key_kvx"}])";

const char kRentColumns[] = R"([
{"id":1,"title":"编号","choose":true,"sort":false,"rate":2,"key":"key_bianHao"},
{"id":2,"title":"标题","choose":true,"sort":false,"rate":5,"key":"key_title"},
{"id":3,"title":"小区","choose":true,"sort":false,"rate":4,"key":"key_xiaoqu"},
{"id":4,"title":"租金","choose":true,"sort":false,"rate":2,"key":"key_monthmoney"},
{"id":5,"title":"发布人","choose":true,"sort":false,"rate":4,"key":"key_publisher"},
{"id":6,"title":"发布时间","choose":true,"sort":false,"rate":3,"key":"key_publishtime"},
{"id":7,"title":"操作","choose":true,"sort":false,"rate":4,"key":"key_kvx"}])";

constexpr int kShelfRight = 65;
constexpr int kDeleteRight = 66;
constexpr int kReviewRight = 93;
constexpr int kRecommendRight = 98;

const char kGrey[] = "color: rgb(121,121,121);border:1px solid rgb(121,121,121);";
const char kRed[] = "color: rgb(255,0,0);border:1px solid rgb(255,0,0);";

} // namespace

HouseManagerSaleOrRentListWidget::HouseManagerSaleOrRentListWidget(QWidget *parent)
    : SiteLeadTablePage(parent, OnForm())
    , ui(new Ui::HouseManagerSaleOrRentListWidget)
{
    ui->setupUi(this);
    useForm(ui->verticalLayout, ui->tableWidget, ui->pageWidget);
    comboBox_shangJia = ui->comboBox_shangJia;
    comboBox_shangJia->setComboItemHeight(30);
    // Another shelf state is another list: its first page, as the page shown
    // before may lie past its end.
    connect(comboBox_shangJia, QOverload<int>::of(&CustomComboBox::activated), this,
            &HouseManagerSaleOrRentListWidget::reloadFirstPage);
    // A listing description saved or pushed here or in another client of
    // the user: only a hint to reload.
    auto *bus = new LocalSocketServerObject(SiteHouseMsg, this);
    connect(bus, &LocalSocketServerObject::reviceMsg, this, &HouseManagerSaleOrRentListWidget::downloadData);
    bus->startBind();
}

HouseManagerSaleOrRentListWidget::~HouseManagerSaleOrRentListWidget() = default;

QString HouseManagerSaleOrRentListWidget::listPath() const
{
    return api::mtore_mshouseposts;
}

void HouseManagerSaleOrRentListWidget::addFilter(FormBody &body) const
{
    // Entry 0, or no selection (-1), sends no filter; entry 1 sends putup 1 and a later entry
    // putup 0.
    const int shelf = comboBox_shangJia->currentIndex();
    if (shelf > 0)
        body.add(QStringLiteral("putup"), shelf == 1 ? 1 : 0);
}

QList<QVariantMap> HouseManagerSaleOrRentListWidget::columnItems() const
{
    return columnsOf(kind() == 1 ? kRentColumns : kSaleColumns);
}

replyshape::NumberKeys HouseManagerSaleOrRentListWidget::numberKeys() const
{
    return {replyshape::recordKey(), QStringLiteral("bookid"), QStringLiteral("storeid")};
}

qint64 HouseManagerSaleOrRentListWidget::takeReply(const QJsonValue &value)
{
    MicroWebsite_HouseMangerList_Model model(value);
    m_rows = model.listData;
    for (auto &row : m_rows) {
        // The texts for both kinds are made here, and the column set picks the one shown: a price
        // of 3000 is stored as "3000万" for key_price and as "3000元/月" for key_monthmoney.
        row.keyValues = {
            {QStringLiteral("key_bianHao"), row.id.toString()},
            {QStringLiteral("key_title"), row.title},
            {QStringLiteral("key_xiaoqu"), row.village},
            {QStringLiteral("key_price"), row.price + QStringLiteral("万")},
            {QStringLiteral("key_unitprice"), row.unitprice + QStringLiteral("元/㎡")},
            {QStringLiteral("key_monthmoney"), row.price + QStringLiteral("元/月")},
            {QStringLiteral("key_publisher"), row.faburen},
            {QStringLiteral("key_publishtime"), row.time},
        };
    }
    return model.total;
}

QString HouseManagerSaleOrRentListWidget::cellText(int row, const QString &key) const
{
    // row must lie inside m_rows; an unknown key gives an empty text.
    return m_rows.at(row).keyValues.value(key).toString();
}

QStringList HouseManagerSaleOrRentListWidget::rowButtonTitles(const MicroWebsite_HouseMangerList_Model::ListData &row)
{
    // A listing still to be reviewed offers this single button.
    if (!row.sh)
        return {QStringLiteral("等待审核")};
    // The last two captions name the present state, not the action: "已上架" on a listing leads to
    // taking it off the shelf.
    return {QStringLiteral("删除"), row.putup ? QStringLiteral("已上架") : QStringLiteral("已下架"),
            row.tuijian ? QStringLiteral("已推荐") : QStringLiteral("待推荐")};
}

// A manager passes at once. Others need the item switched on and a range that the caller lists in
// ranges: 0 covers every listing, 1 those of the user's store, 2 those published under the user's
// phone. A range of 2 on the review item is refused, as its callers list only 0 and 1.
bool HouseManagerSaleOrRentListWidget::mayAct(int item, const QList<int> &ranges,
                                              const MicroWebsite_HouseMangerList_Model::ListData &row)
{
    UserMessage_DataSqlTable table;
    const UserMessage_DataSqlTable::UserMessageData user = table.getUserMessage();
    if (user.userinfo.ismanager)
        return true;
    if (!table.getAuthSelected(item))
        return false;
    const int range = table.getAuthRange(item);
    if (!ranges.contains(range))
        return false;
    switch (range) {
    case 0:
        return true;
    case 1:
        return row.storeid == user.userinfo.storeid;
    case 2:
        // Without the first test, an empty publisher phone would match a user whose phone is empty
        // too.
        return !row.faburenphone.isEmpty() && row.faburenphone == user.userinfo.phone;
    default:
        return false;
    }
}

QWidget *HouseManagerSaleOrRentListWidget::cellWidget(int row, const QString &key)
{
    if (key != QLatin1String("key_kvx"))
        return nullptr;
    const MicroWebsite_HouseMangerList_Model::ListData &data = m_rows.at(row);
    // The cell keeps its row number and hands it back with a click, so it is only right while
    // m_rows keeps its order.
    auto *cell = new TableButtonItemView(row, rowButtonTitles(data), table());
    cell->appendButtonStyle(QStringLiteral("删除"), QLatin1String(kRed));
    cell->appendButtonStyle(QStringLiteral("已下架"), QLatin1String(kGrey));
    cell->appendButtonStyle(QStringLiteral("待推荐"), QLatin1String(kGrey));
    // Grey is only a hint: the button still answers a click, with the warning in btnClickDeal().
    if (!data.sh && !mayAct(kReviewRight, {0, 1}, data))
        cell->appendButtonStyle(QStringLiteral("等待审核"), QLatin1String(kGrey));
    connect(cell, QOverload<int, QString>::of(&TableButtonItemView::btnClick), this,
            &HouseManagerSaleOrRentListWidget::btnClickDeal);
    return cell;
}

void HouseManagerSaleOrRentListWidget::tableFilled()
{
    // What is remembered is a row number, not a listing; it is ignored when the new page is too
    // short, such as row 12 on a page of 10.
    if (rememberedRow >= 0 && rememberedRow < m_rows.size())
        table()->selectRow(rememberedRow);
}

// The buttons are shown whatever the user's rights are, so each branch asks mayAct() before it
// sends or asks anything.
void HouseManagerSaleOrRentListWidget::btnClickDeal(int row, QString text)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const MicroWebsite_HouseMangerList_Model::ListData data = m_rows.at(row);
    const QString id = data.id.toString();
    if (text == QStringLiteral("删除")) {
        if (!mayAct(kDeleteRight, {0, 1, 2}, data)) {
            showWarning(QStringLiteral("您没有对该房源删除的权限,如需操作请联系管理员！"));
            return;
        }
        ask(QStringLiteral("删除"), QStringLiteral("您确定要删除编号为<%1>的房源吗？").arg(id), api::mtore_deletemshouse,
            FormBody().add(QStringLiteral("id"), data.id));
    } else if (text == QStringLiteral("已上架") || text == QStringLiteral("已下架")) {
        if (!mayAct(kShelfRight, {0, 1, 2}, data)) {
            showWarning(QStringLiteral("您没有对该房源进行上下架的权限,如需操作请联系管理员！"));
            return;
        }
        // The word is the opposite of the present state, but the request carries only the id and
        // not the state wanted.
        const QString word = data.putup ? QStringLiteral("下架") : QStringLiteral("上架");
        ask(word, QStringLiteral("您确定要%1编号为<%2>的房源吗？").arg(word, id), api::mtore_mshouseclickstore,
            FormBody().add(QStringLiteral("id"), data.id));
    } else if (text == QStringLiteral("等待审核")) {
        if (!mayAct(kReviewRight, {0, 1}, data)) {
            showWarning(QStringLiteral("您没有审核的权限，请联系管理员！"));
            return;
        }
        // A review is sent at once, without the question that comes before the other actions.
        send(api::mtore_mshouseshenhe, FormBody().add(QStringLiteral("id"), data.id));
    } else if (text == QStringLiteral("已推荐") || text == QStringLiteral("待推荐")) {
        if (!mayAct(kRecommendRight, {0, 1, 2}, data)) {
            showWarning(QStringLiteral("您没有对该房源进行推荐到官网的权限,如需操作请联系管理员！"));
            return;
        }
        // Here the wanted state is sent along: 1 to recommend, 2 to withdraw the recommendation.
        const QString word = data.tuijian ? QStringLiteral("取消推荐") : QStringLiteral("推荐");
        ask(word, QStringLiteral("您确定要%1编号为<%2>的房源到您的官网吗？").arg(word, id), api::mtore_settuijian,
            FormBody()
                .add(QStringLiteral("type"), 0)
                .add(QStringLiteral("id"), data.id)
                .add(QStringLiteral("state"), data.tuijian ? 2 : 1));
    }
}

// The request is sent from the alert's sureClick, after this method may have returned, so path and
// body are captured by value.
void HouseManagerSaleOrRentListWidget::ask(const QString &sure, const QString &text, const QString &path,
                                           const FormBody &body)
{
    auto *alert = new AlertWidget;
    alert->setSureText(sure);
    // The questions put the listing's number in angle brackets, which rich text would take for a
    // tag and not show.
    alert->setPlainMessage();
    connect(alert, &AlertWidget::sureClick, this, [this, path, body] { send(path, body); });
    alert->showMessage(text, 2, 1);
}

void HouseManagerSaleOrRentListWidget::send(const QString &path, const FormBody &body)
{
    if (auto *request = FormSender(this).post(path, body))
        connect(request, &NetRequestObjecet::loadSuccess, this, &HouseManagerSaleOrRentListWidget::downloadData);
}

void HouseManagerSaleOrRentListWidget::openHouseDetail(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    // Set before the house-book check, so the row is marked again after a refill even when no
    // detail could be opened.
    rememberedRow = row;
    if (!m_rows.at(row).bookid.isValid()) {
        showTip(QStringLiteral("该房源未关联房源本中的房源，无法查看详情"));
        return;
    }
    // The window pages over the listings with a house-book id; its index is
    // the clicked row's place among them, not the row's number.
    RecordIds ids;
    // Runs parallel to ids: page n of the window is table row openedRows[n]. If row 1 of four has
    // no house-book id, openedRows is 0, 2, 3 and a click on row 3 opens the window at index 2.
    QList<int> openedRows;
    int index = 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        const RecordId listing = m_rows.at(i).bookid;
        if (!listing.isValid())
            continue;
        // Read before the append, the size is the place this row is about to take.
        if (i == row)
            index = ids.size();
        ids << listing;
        openedRows << i;
    }
    QWidget *window = ::openHouseDetail(this, ids, index, 4, 1);
    if (!window)
        return;
    // The window is known only as a QWidget, so its signal is looked up by name; a window without
    // it still opens but does not move the selection.
    if (window->metaObject()->indexOfSignal("pageChange(int)") >= 0) {
        connect(window, SIGNAL(pageChange(int)), this, SLOT(detailPageChanged(int)));
    }
    // Replaced only when a window was opened, so a failed attempt keeps the earlier mapping.
    m_detailRows = openedRows;
}

void HouseManagerSaleOrRentListWidget::detailPageChanged(int page)
{
    // An unknown page gives -1. The row is checked against m_rows as well, because the table may
    // have been reloaded with fewer rows since the window opened.
    const int row = m_detailRows.value(page, -1);
    if (row < 0 || row >= m_rows.size())
        return;
    rememberedRow = row;
    table()->selectRow(row);
}
