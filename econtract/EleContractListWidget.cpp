/*
 * Shows a paged, filtered list of e-contracts and runs the actions on a row. A search turns the
 * filter bar into searchSuffix; downloadDataList sends that with the page number, and
 * dealEleDataList checks the reply, fills rowList and has showTableList redraw. Paging and reloads
 * reuse searchSuffix, so a change in the bar counts only after a search. Row actions take their
 * contract from clickedRow, an index into rowList; a new reply can put another contract at that
 * index, so work that waits for an answer keeps a copy of the row or its id.
 */
#include "econtract/EleContractListWidget.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/kit/ListCut.h"
#include "core/JsonFields.h"
#include "ui_EleContractListWidget.h"

#include "econtract/EleChoosePrintContractTypeWidget.h"
#include "econtract/EleContractDetailStackWidget.h"
#include "econtract/PrintCommonObject.h"

#include "apphost/AppHost.h"
#include "apphost/AppNames.h"
#include "apphost/ContractForms.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseSqlObject.h"
#include "storage/HouseBookSet_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/RangeWarning.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/requests/FormSender.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"
#include "widgets/listing/EleContractReviewWidget.h"
#include "widgets/lists/HouseListTableHeadView.h"
#include "widgets/lists/HoverTableWidget.h"
#include "core/ReplyShape.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/lists/ListPager.h"
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/kit/StayTunedWidget.h"
#include "widgets/lists/TableButtonItemView.h"
#include "widgets/keyboard/ReturnPresses.h"

#include <QApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidgetItem>
#include <QVBoxLayout>

namespace {
// Most contract kinds the kind picker shows.
const int kMaxChoices = 1000;

// One record per column: rate is its share of the table's width (the rates add up to 42) and key
// names the entry of the row's display map it shows. The titles 操作 and 内容简介 are compared in
// fitOperateColumn and showTableList, so a new wording here has to be made there too.
const char kListColumns[] = R"([
{"id":1,"title":"合同编号","choose":true,"sort":false,"rate":4,"key":"key_bianHao"},
{"id":2,"title":"合同类型","choose":true,"sort":false,"rate":4,"key":"key_type"},
{"id":3,"title":"内容简介","choose":true,"sort":false,"rate":12,"key":"key_title"},
{"id":8,"title":"录入人","choose":true,"sort":false,"rate":3,"key":"key_signingPeople"},
{"id":9,"title":"所属门店","choose":true,"sort":false,"rate":5,"key":"key_store"},
{"id":10,"title":"添加时间","choose":true,"sort":false,"rate":4,"key":"key_addtime"},
{"id":12,"title":"状态","choose":true,"sort":false,"rate":3,"key":"key_status"},
{"id":11,"title":"操作","choose":true,"sort":false,"rate":7,"key":"print"}
])";

// These texts are the button captions and also what btnClickDeal compares to find the action, so
// buttons and actions have to use the same constants.
const QString kOpWaiting = QStringLiteral("等待审核");
const QString kOpPreview = QStringLiteral("预览");
const QString kOpPrint = QStringLiteral("打印");
const QString kOpTransfer = QStringLiteral("添加到合同");
const QString kOpTransferred = QStringLiteral("已添加到合同");
const QString kOpStatus = QStringLiteral("修改状态");
const QString kOpRejected = QStringLiteral("审核被拒");
// Stands on a date button while no day is chosen; searchBtnClick compares with it to leave that
// date out of the request.
const QString kListNoDate = QStringLiteral("请选择");

// Parses the JSON text on each call, so callers keep the map instead of asking once per field.
QVariantMap printMapOf(const QString &printcontent)
{
    BaseSqlObject parser;
    return parser.jsonToVariantMap(printcontent);
}

// The values into the placeholders %1, %2, ... of format in one pass: what
// a value holds ("100%", "%3区") is printed as typed, never read as a
// placeholder for the value after it.
QString fillSummary(const QString &format, const QStringList &values)
{
    QString text;
    text.reserve(format.size());
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // One digit is read after the percent sign, so a format can use %1 to %9, and "%10" is the
        // first value followed by a 0. A percent sign without a matching value stays as text. With
        // the format "%1-%2" and the values "a%2" and "b" the result is "a%2-b".
        const int number = c == QLatin1Char('%') && i + 1 < format.size() ? format.at(i + 1).digitValue() : -1;
        if (number >= 1 && number <= values.size()) {
            text += values.at(number - 1);
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}

QString houseAddressOf(const QVariantMap &print)
{
    // A xiaoqu of A, a loudonghao of 3 and a room_no of 501 give "A3#501"; the # is there even if
    // the parts are empty.
    return jsonfields::text(print.value(QLatin1String("xiaoqu"))) + jsonfields::text(print.value(QLatin1String("loudonghao"))) + QStringLiteral("#") + jsonfields::text(print.value(QLatin1String("room_no")));
}

// The entries a sale and a rent transfer have in common: those from the list row and those from
// the printed values.
QVariantMap sharedTransferKeys(const EleContractList_Model::ListData &row, const QVariantMap &print)
{
    // addtime is a text and is read in exactly this form. The time is dropped and the slashes
    // become dashes; a text of another form gives an empty qiantime rather than a wrong day.
    const QDateTime added = QDateTime::fromString(row.addtime, QStringLiteral("yyyy/M/d H:mm"));
    return {{QStringLiteral("contractno"), row.contractno},
            {QStringLiteral("storename"), row.storename},
            // A number the contract book reads as it reads a stored record's.
            {QStringLiteral("storeid"), QVariant(qlonglong(row.storeid.value()))},
            {QStringLiteral("qianren"), row.qianyueren},
            {QStringLiteral("qianrenphone"), row.qianyuephone},
            {QStringLiteral("qiantime"), added.isValid() ? added.toString(QStringLiteral("yyyy-M-d")) : QString()},
            {QStringLiteral("houseaddress"), houseAddressOf(print)},
            {QStringLiteral("districtname"), jsonfields::text(print.value(QLatin1String("quyu")))},
            {QStringLiteral("uses"), jsonfields::text(print.value(QLatin1String("house_use")))},
            {QStringLiteral("builtuparea"), jsonfields::text(print.value(QLatin1String("house_size")))}};
}

// Reduces each person to three entries and renames cer_num to idcard. An empty result is what
// makes partyListOr turn to the single fields.
QVariantList partyListOf(const QVariantMap &print, const char *key)
{
    QVariantList list;
    for (const QVariantMap &person : jsonfields::maps(print.value(QLatin1String(key)))) {
        list.append(QVariantMap{{QStringLiteral("name"), jsonfields::text(person.value(QStringLiteral("name")))},
                                {QStringLiteral("phone"), jsonfields::text(person.value(QStringLiteral("phone")))},
                                {QStringLiteral("idcard"), jsonfields::text(person.value(QStringLiteral("cer_num")))}});
    }
    return list;
}

// A contract filled on its document (the visual page) has no party lists:
// its party fields are single ones, under the keys the form also prints the
// first person with ("chanquan_name", "chanquan_phone", "chanquan_cer_num").
QVariantList partyListOr(const QVariantMap &print, const char *listKey, const QString &prefix)
{
    QVariantList list = partyListOf(print, listKey);
    const QString who = jsonfields::text(print.value(prefix + QStringLiteral("_name")));
    // The list wins over the single fields, and these count only with a name: a phone alone makes
    // no party.
    if (list.isEmpty() && !who.isEmpty())
        list.append(QVariantMap{{QStringLiteral("name"), who},
                                {QStringLiteral("phone"), jsonfields::text(print.value(prefix + QStringLiteral("_phone")))},
                                {QStringLiteral("idcard"), jsonfields::text(print.value(prefix + QStringLiteral("_cer_num")))}});
    return list;
}

// Adds nobody when the name is empty, so an agent left blank makes no empty entry. These entries
// carry no idcard, unlike those of a sale.
void appendRentParty(QVariantList &list, const QVariantMap &print, const char *name, const char *phone)
{
    const QString who = jsonfields::text(print.value(QLatin1String(name)));
    if (!who.isEmpty())
        list.append(QVariantMap{{QStringLiteral("name"), who}, {QStringLiteral("phone"), jsonfields::text(print.value(QLatin1String(phone)))}});
}

} // namespace

// Wires the list request before anything is asked for and fetches the choices of the filter bar at
// once. The contracts themselves wait for initList, which has to set the page size first.
EleContractListWidget::EleContractListWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::EleContractListWidget>())
{
    ui->setupUi(this);
    ui->comboBox_statu->setComboItemHeight(30);

    // Only the newest list request answers (a slow reply to an earlier page
    // or search never replaces a later one).
    listRequest = new LatestRequest(this);
    connect(listRequest, &LatestRequest::succeeded, this, &EleContractListWidget::dealEleDataList);
    // A failure without a reason is passed over in silence; in either case the rows shown stay.
    connect(listRequest, &LatestRequest::failed, this, [](int, const QString &reason) {
        if (!reason.isEmpty())
            showWarning(reason);
    });
    // The wait cover is taken off here, so the two handlers above need not care about it.
    connect(listRequest, &LatestRequest::finished, this, [this] {
        if (listBusy)
            listBusy->stopAnimation();
    });

    downloadTypeData();
    download_allStaffList();
    connect(ui->tableWidget, &HoverTableWidget::clickRowIndex, this, &EleContractListWidget::clickRowIndex);
    // activated fires on a user's pick only. Code that sets these boxes back therefore has to call
    // storeChooseDeal itself, as clearSearchData and refreshList do.
    connect(ui->comboBox_store, QOverload<int>::of(&QComboBox::activated), this, &EleContractListWidget::storeChooseDeal);
    connect(ui->comboBox_staff, QOverload<int>::of(&QComboBox::activated), this, &EleContractListWidget::staffChooseDeal);
    connect(ui->pushButton_startDate, &QPushButton::clicked, this, [this] { dateChoose(1); });
    servedByItsField(ui->pushButton_startDate_right, ui->pushButton_startDate);
    connect(ui->pushButton_endDate, &QPushButton::clicked, this, [this] { dateChoose(2); });
    servedByItsField(ui->pushButton_endDate_right, ui->pushButton_endDate);
    connect(ui->clearButton, &QPushButton::clicked, this, &EleContractListWidget::clearSearchData);
    connect(ui->pushButton_search, &QPushButton::clicked, this, &EleContractListWidget::searchBtnClick);
    pressOnReturn({ui->lineEdit_num, ui->lineEdit_key}, ui->pushButton_search);
    connect(ui->pageWidget, &ListPager::pageChosen, this, &EleContractListWidget::downloadDataList);
}

EleContractListWidget::~EleContractListWidget() = default;

// The paging numbers are kept by the pager alone; these methods read them through and hold no copy
// that could differ.
qint64 EleContractListWidget::total() const { return ui->pageWidget->totalCount(); }
int EleContractListWidget::pages() const { return ui->pageWidget->pageCount(); }
int EleContractListWidget::page() const { return ui->pageWidget->pageIndex(); }
int EleContractListWidget::rowsPerPage() const { return ui->pageWidget->pageSize(); }
HoverTableWidget *EleContractListWidget::table() const { return ui->tableWidget; }
QLabel *EleContractListWidget::pageDescription() const { return ui->pageWidget->description(); }

// Null until a list has come back empty for the first time, since showTableList makes the view
// only then.
QWidget *EleContractListWidget::emptyView() const
{
    return noDataView;
}

// Loads the first list; the argument is not used.
void EleContractListWidget::initList(int)
{
    // Lies past the end of a page of ordinary length, so showTableList selects no row until one is
    // clicked.
    clickedRow = 10000;
    HouseBookSet_SqlTable set(this);
    QVariantMap cache;
    // Must come before the request: the size is sent with it, and dealEleDataList checks the
    // length of the reply against it.
    ui->pageWidget->setPageSize(set.getPageSize(cache));
    downloadDataList();
    // No column sorts; the header keeps the list's look.
    HouseListTableHeadView::installOn(ui->tableWidget, this, {}, [](int) {});
}

QList<QVariantMap> EleContractListWidget::getShowItem()
{
    BaseSqlObject parser;
    return parser.jsonToMapVector(QString::fromUtf8(kListColumns));
}

// Fetches the contract kinds for the filter bar. A reply that fails the check is told and leaves
// the kinds loaded earlier in place.
void EleContractListWidget::downloadTypeData()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](const QJsonValue &value) {
        // A kind of no id would filter by none: the list of the whole company.
        if (replyshape::isRowList(value, listcut::maxRowsRead, {replyshape::recordKey()}))
            dealTypeData(value);
        else
            tellWrongShapeOn(this);
    });
    tellLoadFailureOn(this, request);
    // The request goes once it has been answered; as a child of this widget it also goes if the
    // list is closed first.
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::itcontract_getmodelposts, QByteArray());
}

void EleContractListWidget::dealTypeData(QJsonValue value)
{
    categoryList.clear();
    for (const QJsonValue &entry : value.toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject category = entry.toObject();
        categoryList.append({RecordId::of(category.value(QStringLiteral("id"))),
                             jsonfields::text(category.value(QStringLiteral("name")))});
    }
    ui->comboBox_type->clear();
    // Entry 0 is the caption and means no filter, so entry n of the box belongs to categoryList
    // n-1. searchBtnClick takes off 1 for this reason.
    ui->comboBox_type->addItem(QStringLiteral("合同类型"));
    // A choice list longer than a picker shows is cut, and told.
    int leftOut = 0;
    // The list itself is cut, not just what the box shows, so that the indexes of both still
    // match.
    categoryList = listcut::firstOf(categoryList, kMaxChoices, &leftOut);
    for (const auto &category : qAsConst(categoryList))
        ui->comboBox_type->addItem(category.second);
    listcut::tellLeftOut(this, leftOut);
    ui->comboBox_type->setComboItemHeight(30);
}

// One reply brings the stores together with their staff, so storeChooseDeal can fill the publisher
// box later without another request.
void EleContractListWidget::download_allStaffList()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, [this](const QJsonValue &stores) {
        // A store or publisher of no id would filter by none: the list of
        // the whole company under a filter shown chosen.
        if (replyshape::isStoresWithStaff(stores, {replyshape::recordKey()})
            && EleContractList_Model::partsHaveIds(stores.toArray(), QStringLiteral("staff")))
            deal_staffList(stores);
        else
            tellWrongShapeOn(this);
    });
    tellLoadFailureOn(this, request);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    request->download(api::workcenter_allstaff, FormBody().add(QStringLiteral("type"), 0).toUtf8());
}

void EleContractListWidget::deal_staffList(QJsonValue resultValue)
{
    // Emptied only after the caller has checked the reply, so a bad answer does not cost the
    // stores already loaded.
    storeList.clear();
    for (const QJsonValue &entry : resultValue.toArray()) {
        if (entry.isObject())
            storeList.append(entry.toObject().toVariantMap());
    }
    ui->comboBox_store->clear();
    ui->comboBox_store->addItem(QStringLiteral("发布门店"));
    for (const QVariantMap &store : qAsConst(storeList))
        ui->comboBox_store->addItem(jsonfields::text(store.value(QStringLiteral("name"))));
    ui->comboBox_store->setComboItemHeight(35);
    // An index chosen in the old list could name another store in the new one; this drops store
    // and publisher and refills the publisher box.
    storeChooseDeal(0);
}

// index counts the caption: entry 3 gives storeIndex 2, and entry 0 gives -1, which means no
// store. The publisher is dropped first because staffIndex counts within the staff of the store
// that was chosen before. Without a store the publisher box holds its caption alone.
void EleContractListWidget::storeChooseDeal(int index)
{
    staffIndex = -1;
    storeIndex = index - 1;
    ui->comboBox_staff->clear();
    ui->comboBox_staff->addItem(QStringLiteral("发布人"));
    if (storeIndex >= 0 && storeIndex < storeList.size()) {
        for (const QVariant &staff : jsonfields::list(storeList.at(storeIndex).value(QStringLiteral("staff"))))
            ui->comboBox_staff->addItem(jsonfields::text(staff.toMap().value(QStringLiteral("name"))));
    }
    ui->comboBox_staff->setComboItemHeight(35);
}

void EleContractListWidget::staffChooseDeal(int index)
{
    // The caption at entry 0 becomes -1, which the search takes as no publisher.
    staffIndex = index - 1;
}

// Lets the user pick the start day for type 1 and the end day for another type.
void EleContractListWidget::dateChoose(int type)
{
    const QString title = type == 1 ? QStringLiteral("添加起始日期") : QStringLiteral("添加截至日期");
    QPushButton *button = type == 1 ? ui->pushButton_startDate : ui->pushButton_endDate;
    auto *frame = new CommonAddWidget(this, true);
    frame->resize(462, 262);
    frame->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *chooser = new CustomDateChooseWidghet(this);
    frame->insertContent(0, chooser);
    frame->show();
    // The button's text is where the chosen day is kept. While it still reads 请选择 no date can be
    // read from it, and the chooser is given an invalid one.
    chooser->setDateTime(QDate::fromString(button->text(), QStringLiteral("yyyy/MM/dd")).startOfDay());
    chooser->setFormat(QStringLiteral("yyyy/MM/dd"));
    // date is taken by value, so it can still be used after the pop-up has been closed. With frame
    // as the context the connection ends together with the pop-up.
    connect(chooser, &CustomDateChooseWidghet::resultDate, frame, [frame, button](QString date) {
        frame->closeWidget();
        button->setText(date);
    });
    popup = frame;
    popupContent = chooser;
}

// Empties the bar only: searchSuffix stays, so the list and its paging follow the last search
// until the search button is pressed.
void EleContractListWidget::clearSearchData()
{
    for (CustomComboBox *box : {ui->comboBox_type, ui->comboBox_statu, ui->comboBox_store, ui->comboBox_staff}) {
        if (box->count() > 0)
            box->setCurrentIndex(0);
    }
    ui->lineEdit_num->clear();
    ui->lineEdit_key->clear();
    ui->pushButton_startDate->setText(kListNoDate);
    ui->pushButton_endDate->setText(kListNoDate);
    // Setting the boxes in code does not call this slot, and storeIndex and staffIndex would still
    // name the old choice.
    storeChooseDeal(0);
}

void EleContractListWidget::searchBtnClick()
{
    // A reversed range finds no contract; the search as it stood stays.
    if (warnReversedDays(ui->pushButton_startDate, ui->pushButton_startDate->text(), ui->pushButton_endDate->text(), QStringLiteral("yyyy/MM/dd")))
        return;
    // Built from nothing on each search, so a filter taken out of the bar does not live on.
    searchSuffix.clear();
    const int category = ui->comboBox_type->currentIndex() - 1;
    if (category >= 0 && category < categoryList.size())
        searchSuffix.append({QStringLiteral("category"), categoryList.at(category).first.toString()});
    // The caption takes entry 0, so entry 1 sends state 0 and entry 2 sends state 1; with the
    // caption shown no state is sent.
    const int state = ui->comboBox_statu->currentIndex() - 1;
    if (state >= 0)
        searchSuffix.append({QStringLiteral("state"), QString::number(state)});
    // The publisher is looked up inside the chosen store, so it can be sent only along with that
    // store. The range checks also cover -1, the mark for nothing chosen.
    if (storeIndex >= 0 && storeIndex < storeList.size()) {
        const QVariantMap store = storeList.at(storeIndex);
        searchSuffix.append({QStringLiteral("store"), RecordId::of(store.value(QStringLiteral("id"))).toString()});
        const QVariantList staff = jsonfields::list(store.value(QStringLiteral("staff")));
        if (staffIndex >= 0 && staffIndex < staff.size())
            searchSuffix.append({QStringLiteral("faburen"),
                                 RecordId::of(staff.at(staffIndex).toMap().value(QStringLiteral("id"))).toString()});
    }
    if (!ui->lineEdit_num->text().isEmpty())
        searchSuffix.append({QStringLiteral("htcode"), ui->lineEdit_num->text()});
    if (!ui->lineEdit_key->text().isEmpty())
        searchSuffix.append({QStringLiteral("key"), ui->lineEdit_key->text()});
    if (ui->pushButton_startDate->text() != kListNoDate && !ui->pushButton_startDate->text().isEmpty())
        searchSuffix.append({QStringLiteral("timeone"), ui->pushButton_startDate->text()});
    if (ui->pushButton_endDate->text() != kListNoDate && !ui->pushButton_endDate->text().isEmpty())
        searchSuffix.append({QStringLiteral("timetwo"), ui->pushButton_endDate->text()});
    // The new filter has pages of its own, so it starts at the first. This has to precede
    // downloadDataList, which asks the pager for the page to send.
    ui->pageWidget->setNextPage(1);
    downloadDataList();
}

// Sends the page the pager wants together with the filters of the last search. Searches, page
// changes and reloads after an action all use it, so they keep the same filter.
void EleContractListWidget::downloadDataList()
{
    FormBody body;
    body.add(QStringLiteral("type"), 0).add(QStringLiteral("pageindex"), ui->pageWidget->askPage())
        .add(QStringLiteral("pagesize"), ui->pageWidget->pageSize());
    for (const auto &part : qAsConst(searchSuffix))
        body.add(part.first, part.second);
    // listBusy remembers one cover. That of a request still under way is stopped before its
    // pointer is replaced, as nothing could stop it afterwards.
    if (listBusy)
        listBusy->stopAnimation();
    listBusy = QProgressIndicator::showWaitOverlay(ui->tableWidget, false, QStringLiteral("获取数据中,请稍等..."));
    listRequest->post(api::itcontract_posts, body.toUtf8());
}

void EleContractListWidget::dealEleDataList(QJsonValue value)
{
    // A page of the wrong shape or longer than asked for is a failure: the
    // rows shown stay. The server spells its count "totla". A search that
    // finds none may leave the rows out or null: that is no contracts.
    // Its rows may come as their list written out as JSON text.
    value = replyshape::withEmptyRows(value);
    bool rowsRead = false;
    // rowsRead tells a value that is no list from a list without rows: the first is a failure
    // below, the second an ordinary empty result.
    const QJsonArray rows = jsonfields::list(value.toObject().value(QStringLiteral("data")), &rowsRead);
    // The checks all come before rowList is touched. The row ids are required because later steps
    // rely on them: storeid decides what the user may do, and boxid picks the summary and the
    // template to fetch.
    if (!replyshape::isRecord(value, {QStringLiteral("total")})
        || !replyshape::readTotal(value, nullptr, QStringLiteral("totla")) || !rowsRead
        || !replyshape::isRowList(rows, ui->pageWidget->pageSize(),
                                  {replyshape::recordKey(), QStringLiteral("boxid"), QStringLiteral("storeid")})) {
        tellWrongShapeOn(this);
        return;
    }
    rowList.clear();
    // The model serves to parse the reply; its total and rows are taken over and the object is
    // then dropped.
    auto *model = new EleContractList_Model(value, this);
    ui->pageWidget->setTotal(model->total);
    rowList = model->list;
    model->deleteLater();
    // A page the list no longer reaches (its last contracts left the filter,
    // or the pages grew larger) is not shown empty: its last page is.
    if (rowList.isEmpty() && ui->pageWidget->pageCount() > 0
        && ui->pageWidget->pageIndex() > ui->pageWidget->pageCount()) {
        // If page 5 comes back empty and there are now 4 pages, page 4 is asked for instead. A
        // page count of 0 does not get here, so a list without contracts is shown as empty rather
        // than asked for over and over.
        ui->pageWidget->setNextPage(ui->pageWidget->pageCount());
        downloadDataList();
        return;
    }
    showTableList();
}

// Makes the cell texts of one row under the keys of kListColumns. key_title is left out when
// neither the package nor the type provides a summary, and that cell then stays blank.
QVariantMap EleContractListWidget::displayMapOf(const Row &row)
{
    QVariantMap map{{QStringLiteral("key_bianHao"), row.contractno},
                    {QStringLiteral("key_type"), row.typename_},
                    {QStringLiteral("key_signingPeople"), row.qianyueren},
                    {QStringLiteral("key_store"), row.storename},
                    {QStringLiteral("key_addtime"), row.addtime},
                    {QStringLiteral("key_status"), row.state}};
    const QVariantMap print = printMapOf(row.printcontent);
    // Fills the first three placeholders of the house summaries: a quyu of A, a xiaoqu of B, a
    // loudonghao of 3 and a room_no of 501 begin the text with 【A-B3#501】. What a case appends to
    // this list becomes %4 and onwards, so the order matters.
    const QStringList house{jsonfields::text(print.value(QLatin1String("quyu"))), jsonfields::text(print.value(QLatin1String("xiaoqu"))) + jsonfields::text(print.value(QLatin1String("loudonghao"))),
                            jsonfields::text(print.value(QLatin1String("room_no")))};
    QString title;
    bool hasTitle = true;
    // The company's packages the program knows by their ids.
    switch (row.boxid.value()) {
    case 5:
        title = fillSummary(QStringLiteral("%1今收到【%2%3】%4元"),
                            {jsonfields::text(print.value(QLatin1String("shouju_shoukuanren"))), jsonfields::text(print.value(QLatin1String("shouju_jinshoudao"))),
                             jsonfields::text(print.value(QLatin1String("shouju_jiaolai"))), jsonfields::text(print.value(QLatin1String("shouji_money")))});
        break;
    case 6:
        title = fillSummary(QStringLiteral("【%1-%2#%3】售价:%4万"), house + QStringList{jsonfields::text(print.value(QLatin1String("dingjin_price_wan")))});
        break;
    case 7:
        title = fillSummary(QStringLiteral("【%1-%2#%3】最低成交价格:%4万"), house + QStringList{jsonfields::text(print.value(QLatin1String("weimai_minprice_wan")))});
        break;
    case 8:
        title = fillSummary(QStringLiteral("【%1-%2#%3】最高购买价格:%4万"), house + QStringList{jsonfields::text(print.value(QLatin1String("mai_maxprice_wan")))});
        break;
    case 9:
        title = fillSummary(QStringLiteral("【%1-%2#%3】总价:%4万"), house + QStringList{jsonfields::text(print.value(QLatin1String("sale_price_wan")))});
        break;
    case 10:
        title = fillSummary(QStringLiteral("【%1-%2#%3】租金:%4元/%5"),
                            house + QStringList{jsonfields::text(print.value(QLatin1String("yuezu_num"))), jsonfields::text(print.value(QLatin1String("pay_zhouqi")))});
        break;
    default:
        // Other packages go by the contract's type: 0 gives a sale price, 1 a monthly rent, and a
        // further type has no summary.
        if (row.type == 0)
            title = fillSummary(QStringLiteral("【%1-%2#%3】售价:%4万"), house + QStringList{jsonfields::text(print.value(QLatin1String("sale_price_wan")))});
        else if (row.type == 1)
            title = fillSummary(QStringLiteral("【%1-%2#%3】月租:%4元"), house + QStringList{jsonfields::text(print.value(QLatin1String("yuezu_num")))});
        else
            hasTitle = false;
    }
    if (hasTitle)
        map.insert(QStringLiteral("key_title"), title);
    return map;
}

// Tells whether the user may use the right numbered item on a contract of the store rowStore. A
// manager may in all cases. Others need the right selected, and then its range decides: 0 covers
// contracts of whatever store, 1 those of the user's own store, and another range covers none.
// With range 1 a user of store 3 may act on a contract of store 3 but not on one of store 4.
bool EleContractListWidget::mayFor(int item, RecordId rowStore) const
{
    UserMessage_DataSqlTable users;
    const UserMessage_DataSqlTable::UserMessageData user = users.getUserMessage();
    if (user.userinfo.ismanager)
        return true;
    if (!users.getAuthSelected(item))
        return false;
    const int range = users.getAuthRange(item);
    return range == 0 || (range == 1 && rowStore == user.userinfo.storeid);
}

// States are compared by the text the list receives, not by a number. A contract in one of these
// three can be neither edited nor given another state from this list.
bool EleContractListWidget::isFinalState(const QString &state)
{
    return state == QStringLiteral("作废") || state == QStringLiteral("无效") || state == QStringLiteral("完成");
}

// Gives the buttons of a row by its review state: 0 waiting, 1 passed, 2 rejected; another number
// gives none. The order here is the order they are handed to the button view.
QStringList EleContractListWidget::getOperates(const Row &model)
{
    switch (model.shenhestate) {
    case 0:
        // Without right 87 the waiting button still appears, drawn in grey, but the preview does
        // not.
        return mayFor(87, model.storeid) ? QStringList{kOpWaiting, kOpPreview} : QStringList{kOpWaiting};
    case 1: {
        // A valid hetongId marks a contract already transferred; its button then only shows a tip
        // instead of starting a second transfer.
        QStringList texts{kOpPrint, model.hetongId.isValid() ? kOpTransferred : kOpTransfer};
        if (mayFor(96, model.storeid))
            texts << kOpStatus;
        return texts;
    }
    case 2:
        return {kOpRejected};
    default:
        return {};
    }
}

void EleContractListWidget::fitOperateColumn(const QList<QVariantMap> &columns)
{
    // The row actions are never cut: their column takes what its widest set
    // of buttons needs from the summary, the widest column.
    int operates = -1;
    int summary = -1;
    for (int c = 0; c < columns.size(); ++c) {
        const QString title = columns.at(c).value(QStringLiteral("title")).toString();
        if (title == QStringLiteral("操作"))
            operates = c;
        else if (title == QStringLiteral("内容简介"))
            summary = c;
    }
    // Without the action column there is nothing to fit.
    if (operates < 0)
        return;
    int need = 0;
    for (int r = 0; r < ui->tableWidget->rowCount(); ++r) {
        QWidget *cell = ui->tableWidget->cellWidget(r, operates);
        if (!cell || !cell->layout())
            continue;
        // The style has to be applied and the layout's remembered sizes dropped before measuring;
        // otherwise minimumSize could answer for buttons as they were before styling.
        cell->ensurePolished();
        cell->layout()->invalidate();
        need = qMax(need, cell->layout()->minimumSize().width());
    }
    // If the buttons need 260 and the column has 200, 60 is missing: the action column becomes 260
    // and the summary gives up 60. A column that is already wide enough is left alone.
    const int missing = need - ui->tableWidget->columnWidth(operates);
    if (missing <= 0)
        return;
    ui->tableWidget->setColumnWidth(operates, need);
    // The summary is not made narrower than 80, so in a very narrow table the columns together can
    // exceed its width.
    if (summary >= 0)
        ui->tableWidget->setColumnWidth(summary, qMax(80, ui->tableWidget->columnWidth(summary) - missing));
}

// Redraws the whole table from rowList. It runs after each accepted reply and again on a resize,
// so it has to work without new data.
void EleContractListWidget::showTableList()
{
    ui->tableWidget->clearContents();
    const QList<QVariantMap> columns = getShowItem();
    ui->tableWidget->setRowCount(rowList.size());
    ui->tableWidget->setColumnCount(columns.size());
    // 40 is the header's height. The rest is shared among the rows of a full page, not the rows
    // present, so a short last page keeps the usual row height. A table 640 high with 10 rows a
    // page gives 60, which the bound below lowers to 50.
    const int h = (ui->tableWidget->height() - 40) / ui->pageWidget->pageSize();
    // A table too low to hold rows gives no positive height; the sizes are then left as they are.
    if (h > 0) {
        ui->tableWidget->horizontalHeader()->setFixedHeight(40);
        ui->tableWidget->verticalHeader()->setDefaultSectionSize(qBound(35, h, 50));
        int rateSum = 0;
        for (const QVariantMap &column : columns)
            rateSum += jsonfields::number(column.value(QStringLiteral("rate")));
        if (rateSum > 0) {
            // A width of 840 over a sum of 42 gives a unit of 20, so rate 4 becomes 80 and rate 12
            // becomes 240. int() rounds down, so these widths together do not exceed the table's.
            const double unit = double(ui->tableWidget->width()) / rateSum;
            for (int c = 0; c < columns.size(); ++c)
                ui->tableWidget->setColumnWidth(c, int(jsonfields::number(columns.at(c).value(QStringLiteral("rate"))) * unit));
        }
    }
    // Done once per row before the cells are filled, because displayMapOf parses the printed
    // values and would otherwise do so for each cell.
    for (Row &row : rowList)
        row.extra.insert(QStringLiteral("showMap"), displayMapOf(row));
    QStringList labels;
    for (int c = 0; c < columns.size(); ++c) {
        const QString title = columns.at(c).value(QStringLiteral("title")).toString();
        const QString key = columns.at(c).value(QStringLiteral("key")).toString();
        labels << QStringLiteral("  %1").arg(title);
        for (int r = 0; r < rowList.size(); ++r) {
            const Row &row = rowList.at(r);
            if (title == QStringLiteral("操作")) {
                // The view gets the row number when it is made and hands it back with a click, so
                // the buttons are made anew on each redraw to fit the current rowList.
                auto *buttons = new TableButtonItemView(r, getOperates(row), ui->tableWidget);
                buttons->appendButtonStyle(kOpPrint, QStringLiteral("color: rgb(255,0,0);border:1px solid rgb(255,0,0);"));
                // Grey shows a user without right 87 that the press will only be refused.
                buttons->appendButtonStyle(kOpWaiting, mayFor(87, row.storeid)
                                                         ? QStringLiteral("color: rgb(0, 171, 133);border:1px solid rgb(0, 171, 133);")
                                                         : QStringLiteral("color: rgb(200,200,200);border:1px solid rgb(212,212,212);"));
                buttons->appendButtonStyle(kOpRejected, QStringLiteral("color: rgb(255,0,0);border:1px solid rgb(255,0,0);"));
                buttons->appendButtonStyle(kOpTransferred, QStringLiteral("color: rgb(200,200,200);border:1px solid rgb(212,212,212);"));
                ui->tableWidget->setItemCellWidget(r, c, buttons);
                connect(buttons, QOverload<int, QString>::of(&TableButtonItemView::btnClick), this,
                        &EleContractListWidget::btnClickDeal);
            } else {
                const QVariantMap show = jsonfields::record(row.extra.value(QStringLiteral("showMap")));
                ui->tableWidget->setItem(r, c, new QTableWidgetItem(QStringLiteral(" ") + jsonfields::text(show.value(key))));
            }
        }
    }
    ui->tableWidget->setHorizontalHeaderLabels(labels);
    // Measures the button cells and corrects the widths set by rate, so it can only come after
    // both exist.
    fitOperateColumn(columns);
    // A redraw keeps the mark on the last clicked row. It goes by position, so it is set only if
    // the list still reaches that far.
    if (clickedRow >= 0 && clickedRow < rowList.size())
        ui->tableWidget->selectRow(clickedRow);
    // The view for an empty list is made once and then shown or hidden. It is placed and sized on
    // each showing, below the 40 of the header, because the table may have changed its size since.
    if (rowList.isEmpty()) {
        if (!noDataView) {
            noDataView = new StayTunedWidget(ui->tableWidget);
            noDataView->setClosedStyle();
        }
        noDataView->move(0, 40);
        noDataView->resize(ui->tableWidget->width(), qMax(0, ui->tableWidget->height() - 40));
        noDataView->show();
    } else if (noDataView) {
        noDataView->hide();
    }
}

// This and the next four methods only pass the wish on to the pager. A download starts when the
// pager emits pageChosen, which the constructor connects to downloadDataList.
void EleContractListWidget::lastTenPage()
{
    ui->pageWidget->lastTenPage();
}

void EleContractListWidget::lastPage()
{
    ui->pageWidget->lastPage();
}

void EleContractListWidget::nextPage()
{
    ui->pageWidget->nextPage();
}

void EleContractListWidget::nextTenPage()
{
    ui->pageWidget->nextTenPage();
}

void EleContractListWidget::jumpPage()
{
    ui->pageWidget->jumpPage();
}

void EleContractListWidget::showEvent(QShowEvent *event)
{
    HouseBookSet_SqlTable set(this);
    QVariantMap cache;
    // Read again on each showing, so a page size changed while the list was hidden reaches the
    // pager. An unchanged size is not set again.
    const int size = set.getPageSize(cache);
    if (size != ui->pageWidget->pageSize())
        ui->pageWidget->setPageSize(size);
    QWidget::showEvent(event);
}

void EleContractListWidget::resizeEvent(QResizeEvent *event)
{
    // Row heights, column widths and the empty view depend on the table's size, so it is redrawn,
    // but only while its own window is the active one.
    if (ui->tableWidget->window() == QApplication::activeWindow())
        showTableList();
    QWidget::resizeEvent(event);
}

void EleContractListWidget::editEleSuccess()
{
    // The new texts are not written into the row here; they arrive with the page read again.
    downloadDataList();
    showTip(QStringLiteral("编辑合同成功！"));
}

// ------------------------------------------------------------ row actions

void EleContractListWidget::post(const QString &path, const QByteArray &body, const QString &busyText,
                                 const std::function<void(QJsonValue)> &onSuccess)
{
    // A row action pressed twice sends once.
    auto *request = FormSender(this).waitWord(busyText).keepRequest().once().post(path, body);
    // Without a request nothing was sent, and onSuccess is not called.
    if (!request)
        return;
    // onSuccess is copied into the handler because the caller's function object may be gone when
    // the answer comes.
    connect(request, &NetRequestObjecet::loadSuccess, this, [onSuccess](QJsonValue value) { onSuccess(value); });
}

// Opens a pop-up around content and returns its frame, so the caller can tie the content's signals
// to closing it. hideHead is for content with a close button of its own, such as the contract
// window.
CommonAddWidget *EleContractListWidget::openPopup(const QSize &size, const QString &title, QWidget *content, bool hideHead)
{
    auto *frame = new CommonAddWidget(this, true);
    frame->resize(size);
    frame->showWidget(title, nullptr, QColor(0, 0, 0, 30), 1, true);
    if (hideHead)
        frame->hideHeadWidget();
    frame->insertContent(0, content);
    frame->show();
    // These two name the pop-up opened last; an earlier one is no longer reachable through them.
    popup = frame;
    popupContent = content;
    return frame;
}

// Entry point of the row buttons: row is the number given to the view when it was made, txt the
// caption pressed.
void EleContractListWidget::btnClickDeal(int row, QString txt)
{
    if (row < 0 || row >= rowList.size())
        return;
    // Set before the action is chosen, because the actions find their contract through it.
    clickedRow = row;
    // A passed contract may be printed, and downloaded with right 88. The preview of a waiting one
    // opens the same chooser with both switched off.
    if (txt == kOpPrint)
        printIndex(mayFor(88, rowList.at(row).storeid), true);
    else if (txt == kOpTransfer)
        addToContractManager();
    else if (txt == kOpWaiting)
        reviewEleContract();
    else if (txt == kOpRejected)
        rejectedReasonShow();
    else if (txt == kOpPreview)
        printIndex(false, false);
    else if (txt == kOpStatus)
        modifyEleStatu();
    else if (txt == kOpTransferred)
        showTip(QStringLiteral("该合同已添加到合同了，无需重复添加！"));
}

void EleContractListWidget::reviewEleContract()
{
    if (!hasCurrentRow())
        return;
    const Row row = rowList.at(clickedRow);
    // The waiting button also stands in rows of users without the right, so this is where they are
    // stopped.
    if (!mayFor(87, row.storeid)) {
        showTip(QStringLiteral("你没有审核的权限，如有需求请联系管理员开通！"));
        return;
    }
    auto *form = new EleContractReviewWidget(this);
    CommonAddWidget *frame = openPopup(QSize(562, 412), QStringLiteral("审核合同"), form, false);
    form->setContractId(api::itcontract_shenhebtn, row.id);
    // Only a successful review closes the pop-up from here and reads the list again, which brings
    // the row's new buttons.
    connect(form, &EleContractReviewWidget::reviewSuccess, frame, &CommonAddWidget::closeWidget);
    connect(form, &EleContractReviewWidget::reviewSuccess, this, [this] {
        downloadDataList();
        showTip(QStringLiteral("审核成功！"));
    });
}

void EleContractListWidget::rejectedReasonShow()
{
    if (!hasCurrentRow())
        return;
    auto *alert = new AlertWidget(this);
    alert->setTitle(QStringLiteral("被拒原因"));
    // The remark is typed by a reviewer: shown as it stands.
    alert->setPlainMessage();
    // The remark is taken from the row already loaded, so no request is needed.
    alert->showMessage(rowList.at(clickedRow).shenheremark, 2, 0);
}

void EleContractListWidget::printIndex(bool download, bool print)
{
    if (!hasCurrentRow())
        return;
    auto *chooser = new EleChoosePrintContractTypeWidget(this);
    CommonAddWidget *frame = openPopup(QSize(650, 550), QStringLiteral("选择要打印的Inkvale文件"), chooser, false);
    // setPrintFlags takes print first while this method takes download first. Both are bool, so
    // exchanging them would compile without a word.
    chooser->setPrintFlags(print, download);
    chooser->setContractListData(rowList.at(clickedRow));
    connect(chooser, &EleChoosePrintContractTypeWidget::closeWidget, frame, &CommonAddWidget::closeWidget);
}

void EleContractListWidget::modifyEleStatu()
{
    if (!hasCurrentRow())
        return;
    const Row row = rowList.at(clickedRow);
    // A final state is not left again, so the choice is not even offered.
    if (isFinalState(row.state)) {
        showWarning(QStringLiteral("该合同已经<%1>了，不能再次修改了！").arg(row.state));
        return;
    }
    auto *list = new MoreTipChooseWidget(this);
    // The index reported by the click is sent as the new state: 正常 is 0, 作废 1, 无效 2 and 完成 3. A
    // text moved or put in between would change what the others store.
    list->setAllChooseList({QStringLiteral("正常"), QStringLiteral("作废"), QStringLiteral("无效"), QStringLiteral("完成")}, row.state);
    CommonAddWidget *frame = openPopup(QSize(350, 350), QStringLiteral("选择要修改的状态"), list, false);
    // The pop-up is answered later, when clickedRow may stand for another contract; the id still
    // names the one it was opened for.
    const RecordId id = row.id;
    connect(list, &MoreTipChooseWidget::clickItem, frame, &CommonAddWidget::closeWidget);
    connect(list, &MoreTipChooseWidget::clickItem, this, [this, id](int index, QString) {
        post(api::itcontract_changestate, FormBody().add(QStringLiteral("id"), id).add(QStringLiteral("state"), index).toUtf8(),
             QString(), [this](QJsonValue) { downloadDataList(); });
    });
}

// Opens the clicked contract for editing. A stored field list opens at once in the table form;
// otherwise the template of its package is fetched and dealEditModelData decides which page to
// open.
void EleContractListWidget::clickRowIndex(int row)
{
    if (row < 0 || row >= rowList.size())
        return;
    clickedRow = row;
    // Becomes true again below only if this click needs a template.
    awaitingTemplate = false;
    const Row current = rowList.at(row);
    if (isFinalState(current.state)) {
        showWarning(QStringLiteral("该合同已经<%1>了，不能再次修改了！").arg(current.state));
        return;
    }
    const QVariantMap print = printMapOf(current.printcontent);
    bool editData = false;
    // One printed key containing _editdata, such as chanquanpeople_editdata, is enough to pass
    // over the stored field list and take the template; the loop stops at the first.
    for (auto it = print.constBegin(); it != print.constEnd() && !editData; ++it)
        editData = it.key().contains(QLatin1String("_editdata"));
    // A content of up to 3 characters counts as none: an empty list written as "[]" has 2, so the
    // template is fetched for it.
    if (current.content.size() > 3 && !editData) {
        openContractWindow(0, current.content, current);
        return;
    }
    templateRow = current;
    awaitingTemplate = true;
    post(api::itcontract_getmodelInfo, FormBody().add(QStringLiteral("boxid"), current.boxid).toUtf8(),
         QStringLiteral("获取数据中,请稍等..."), [this](QJsonValue value) { dealEditModelData(value); });
}

// Opens the contract window: the table form of mode 0 at a fixed size, the visual page of mode 1
// over the screen's usable area. If no screen is found, mode 1 keeps the fixed size too.
void EleContractListWidget::openContractWindow(int mode, const QString &text, const Row &row)
{
    QSize size(912, 692);
    if (mode == 1) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            size = screen->availableGeometry().size();
    }
    auto *window = new EleContractDetailStackWidget(mode, this);
    // The frame's own head is hidden, so the window's close signal has to be connected to the
    // frame.
    CommonAddWidget *frame = openPopup(size, QString(), window, true);
    connect(window, &EleContractDetailStackWidget::closeWidget, frame, &CommonAddWidget::closeWidget);
    // A saved edit does two things: the frame closes, and editEleSuccess reads the list again and
    // tells the user.
    connect(window, &EleContractDetailStackWidget::editSuccess, frame, &CommonAddWidget::closeWidget);
    connect(window, &EleContractDetailStackWidget::editSuccess, this, &EleContractListWidget::editEleSuccess);
    // The window has made its fill-in page while being constructed, so the data reaches it. The
    // contract is named by row.id; the box id is passed empty and the type as 0.
    window->setContractData(text, RecordId(), 0, row.id, row);
}

void EleContractListWidget::dealEditModelData(QJsonValue value)
{
    // The template is the clicked contract's: rows that arrived since (a
    // search, a refresh) may hold another contract at its place, and its
    // window would save this template's fields over that one.
    const bool clicked = awaitingTemplate;
    awaitingTemplate = false;
    // Without a click waiting for its template the row is taken from clickedRow, which then has to
    // be valid.
    if (!clicked && !hasCurrentRow())
        return;
    const Row row = clicked ? templateRow : rowList.at(clickedRow);
    // {"lookadd": n, "model": text, "html": [page {"html": text}]}: anything
    // else is a failure, told, and no window opens on it.
    // Only the first page is read: however many follow, the window opens.
    if (!replyshape::isRecord(value, {QStringLiteral("lookadd")})
        || !replyshape::hasParts(value, {QStringLiteral("html")}, listcut::maxRowsRead)
        || !(value[QStringLiteral("model")].isUndefined() || jsonfields::readText(value[QStringLiteral("model")], nullptr))) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    const QJsonObject reply = value.toObject();
    const int lookadd = jsonfields::number(reply.value(QStringLiteral("lookadd")));
    // Chooses the editor. Unless biaozhi equals this text or lookadd is 1, the template's model is
    // turned into a field list filled with the contract's stored values and opens in the table
    // form. In the remaining cases the template's HTML opens as the visual page.
    if (row.biaozhi != QLatin1String("Marrowby") && lookadd != 1) {
        auto *engine = new PrintCommonObject(this);
        const QString fields = engine->getEditModelContent(jsonfields::text(reply.value(QStringLiteral("model"))),
                                                           printMapOf(row.printcontent));
        // fields holds the result by value, so the engine is no longer needed once the call is
        // done.
        engine->deleteLater();
        openContractWindow(0, fields, row);
        return;
    }
    const QJsonArray pages = jsonfields::list(reply.value(QStringLiteral("html")));
    // Without a page there is nothing to fill in, so the user is told instead of being shown an
    // empty window.
    if (pages.isEmpty()) {
        showWarning(QStringLiteral("获取编辑模板发生未知错误，请联系客户！"));
        return;
    }
    openContractWindow(1, jsonfields::text(pages.first().toObject().value(QStringLiteral("html"))), row);
}

// Drops the search and reads kinds, stores and contracts again.
void EleContractListWidget::refreshList()
{
    // Has to be empty before downloadDataList at the end, which sends whatever filters it holds.
    searchSuffix.clear();
    for (CustomComboBox *box : {ui->comboBox_type, ui->comboBox_statu, ui->comboBox_store, ui->comboBox_staff})
        box->setCurrentIndex(0);
    // The boxes show no store and no publisher: none is chosen either, also
    // when the stores cannot be read again (the next search would filter by
    // a store the bar no longer shows).
    storeChooseDeal(0);
    ui->lineEdit_num->clear();
    downloadTypeData();
    download_allStaffList();
    downloadDataList();
}

// ------------------------------------------------------------- transfer

QVariantMap EleContractListWidget::getSaleContractEditMap(const Row &model)
{
    const QVariantMap print = printMapOf(model.printcontent);
    // Starts from the entries shared with a rent transfer and adds those of a sale.
    QVariantMap map = sharedTransferKeys(model, print);
    // Each pair gives the entry's name in the contract book's form and the printed field it is
    // taken from. The entry is made even if the contract lacks that field, so the form finds the
    // same set of names each time.
    const struct { const char *to; const char *from; } keys[] = {
        {"fukuantype", "pay_way"}, {"price", "sale_price_wan"}, {"paydkvalue", "loan_money_num_wan"},
        {"heprice", "hejia_num_wan"}, {"guohutime", "guohu_data"}, {"propertytime", "chanzhen_date"},
        {"selleryongjin", "sale_zhongjie_fee"}, {"buyeryongjin", "buy_zhongjie_fee"},
        {"daikanfei", "loan_service_money_num"}, {"tuoguanvalue", "shouFu_money_num_wan"},
    };
    for (const auto &key : keys)
        map.insert(QLatin1String(key.to), jsonfields::text(print.value(QLatin1String(key.from))));
    // The sellers come from the chanquan fields and the buyers from the maishou ones; each side
    // uses its list first and the single fields if that is empty.
    map.insert(QStringLiteral("sellerinfo"), partyListOr(print, "chanquanpeople_editdata", QStringLiteral("chanquan")));
    map.insert(QStringLiteral("buyerinfo"), partyListOr(print, "maishoupeople_editdata", QStringLiteral("maishou")));
    return map;
}

// The counterpart of getSaleContractEditMap for rents. It fills several of the same entries from
// other printed fields: price is taken from yuezu_num, and the two commission entries from
// parta_costs_num and partb_costs_num.
QVariantMap EleContractListWidget::getRentContractEditMap(const Row &model)
{
    const QVariantMap print = printMapOf(model.printcontent);
    QVariantMap map = sharedTransferKeys(model, print);
    map.insert(QStringLiteral("price"), jsonfields::text(print.value(QLatin1String("yuezu_num"))));
    map.insert(QStringLiteral("equipment"), jsonfields::text(print.value(QLatin1String("yajin_num"))));
    map.insert(QStringLiteral("endtime"), jsonfields::text(print.value(QLatin1String("end_rent_data"))));
    map.insert(QStringLiteral("selleryongjin"), jsonfields::text(print.value(QLatin1String("parta_costs_num"))));
    map.insert(QStringLiteral("buyeryongjin"), jsonfields::text(print.value(QLatin1String("partb_costs_num"))));
    // Each side can have two entries, the party first and its agent after it. If only the agent's
    // name is filled in, the agent is the single entry.
    QVariantList sellers;
    appendRentParty(sellers, print, "rent_name", "rent_phone");
    appendRentParty(sellers, print, "rent_agent_name", "rent_agent_phone");
    QVariantList buyers;
    appendRentParty(buyers, print, "chengzu_name", "chengzu_phone");
    appendRentParty(buyers, print, "chengzu_agent_name", "chengzu_agent_phone");
    map.insert(QStringLiteral("sellerinfo"), sellers);
    map.insert(QStringLiteral("buyerinfo"), buyers);
    return map;
}

// Passes a contract on to the contract book: checks the right and the type, then opens the entry
// form filled from the printed values. The form reports success through the callback given to it.
void EleContractListWidget::addToContractManager()
{
    if (!hasCurrentRow())
        return;
    const Row row = rowList.at(clickedRow);
    UserMessage_DataSqlTable users;
    const UserMessage_DataSqlTable::UserMessageData user = users.getUserMessage();
    // The signer is recognised by phone number. The empty one is ruled out first, because two
    // empty texts are equal and a user without a phone would count as the signer of a contract
    // that has none.
    const bool ownContract = !user.userinfo.phone.isEmpty() && user.userinfo.phone == row.qianyuephone;
    // One of three is enough: being a manager, being the signer, or holding right 45 for the
    // contract's store.
    if (!user.userinfo.ismanager && !ownContract && !mayFor(45, row.storeid)) {
        showWarning(QStringLiteral("您没有将此Inkvale转到合同管理中的权限，如需操作请联系管理员！"));
        return;
    }
    // Only sale (0) and rent (1) have a mapping to the entry form, so another type ends here.
    if (row.type != 0 && row.type != 1) {
        showTip(QStringLiteral("该合同类型暂不支持<添加到合同>功能！"));
        return;
    }
    const bool sale = row.type == 0;
    // The entry form is opened through a function registered elsewhere; as long as none is
    // registered the transfer ends with a warning.
    const auto &opener = contractFormOpeners().entryForm;
    if (!opener) {
        showWarning(QStringLiteral("合同管理暂不可用，请稍后再试！"));
        return;
    }
    const QVariantMap data = sale ? getSaleContractEditMap(row) : getRentContractEditMap(row);
    // The callback may run after this list has been closed. A QPointer becomes null when its
    // widget is destroyed, whereas a captured this would dangle.
    QPointer<EleContractListWidget> self(this);
    QWidget *form = opener(this, sale, data, row.id, [self, sale] {
        if (!self)
            return;
        // Read again so that the row can show that it has been transferred.
        self->downloadDataList();
        auto *alert = new AlertWidget(self);
        alert->setSureText(QStringLiteral("去查看"));
        QObject::connect(alert, &AlertWidget::sureClick, [sale] {
            // The contract book's tab of the new contract (1 sale, 2 rent).
            openApp(APP_ContractManager, sale ? 1 : 2, 0);
        });
        alert->showMessage(QStringLiteral("转换合同成功,是否前往查看？"), 2, 1);
    });
    // The cast gives null if the opener returns another kind of widget; popupContent keeps the
    // form in either case.
    popup = qobject_cast<CommonAddWidget *>(form);
    popupContent = form;
}
