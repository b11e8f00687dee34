/*
 * Each fetch of the list goes through load(): a search, a chosen page, a bus message and the
 * reload after an operation all end there. load() builds the body from the pager and from
 * m_applied, the filters as they were at the last search, and deal_dataList() checks the reply,
 * stores it in m_rows and has showListView() rebuild the rows. A row reports what was pressed as
 * an operation name, which is dispatched to a handler here. The handlers send their request, and
 * its success fetches the page again, so the rows are not edited locally.
 */
#include "microsite/projects/MicroWebSiteNewHouseListWidget.h"

#include "ui_MicroWebSiteNewHouseListWidget.h"

#include "microsite/MicroSiteKit.h"

#include "apphost/NewHouseOpeners.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/LocalSocketServerObject.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "storage/BaseMessage_SqlTable.h"
#include "widgets/controls/DistrictPickers.h"
#include "widgets/controls/FieldUnit.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/RangeWarning.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ListPager.h"
#include "widgets/keyboard/ReturnPresses.h"

namespace {

// typedFilters() compares the pickers' current text with these two, so they must equal the
// pickers' "no choice" entries. If they differed, the placeholder itself would be sent as a
// district or an area.
const QString kAnyDistrict = QStringLiteral("选择区域");
const QString kAnyArea = QStringLiteral("选择片区");

// The row opener's reading of a project.
QVariantMap projectMap(const NewHouseList_Model::ListData &p)
{
    // The keys are what the row opener looks the values up by, so a key renamed here has to be
    // renamed there too. The id travels as a variant.
    return QVariantMap{{"id", p.id.toVariant()},
                       {"thumbnail", p.thumbnail},
                       {"name", p.name},
                       {"zhuangtai", p.zhuangtai},
                       {"dongtai", p.dongtai},
                       {"province", p.province},
                       {"cityname", p.cityname},
                       {"address", p.address},
                       {"junjia", p.junjia},
                       {"yongjin", p.yongjin},
                       {"leixing", p.leixing},
                       {"istop", p.istop},
                       {"wstore", p.wstore},
                       {"tuijian", p.tuijian}};
}

} // namespace

MicroWebSiteNewHouseListWidget::MicroWebSiteNewHouseListWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::MicroWebSiteNewHouseListWidget)
{
    ui->setupUi(this);
    ui->comboBox_shangJia->setComboItemHeight(30);
    // Whole yuan per square metre, as the projects' prices are kept: a
    // letter would otherwise be sent and the bound ignored without a word.
    acceptDigits(ui->lineEdit_priceUp, 9);
    unitFocusesField(ui->label_2, ui->lineEdit_priceUp);
    unitFocusesField(ui->label_4, ui->lineEdit_priceDown);
    acceptDigits(ui->lineEdit_priceDown, 9);

    m_listRequest = new LatestRequest(this);
    // The handlers are connected before the first download at the end of this constructor, so its
    // answer finds them in place.
    connect(m_listRequest, &LatestRequest::succeeded, this, &MicroWebSiteNewHouseListWidget::deal_dataList);
    connect(m_listRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    // Ends the wait overlay for success and failure alike. m_busy is a QPointer, so an overlay
    // already deleted is skipped.
    connect(m_listRequest, &LatestRequest::finished, this, [this] {
        if (m_busy)
            m_busy->stopAnimation();
    });
    // The pager has to be set up before the first download, whose body takes the page and the page
    // size from it.
    dealPageChange();

    auto *dictionary = new BaseMessage_SqlTable(this);
    QVariantMap none;
    setDistric(dictionary->getAreaList(none));
    // activated fires for a choice by the user, not when code fills the box. That is why
    // setDistric() fills the sub-areas itself.
    connect(ui->comboBox_quYu, QOverload<int>::of(&QComboBox::activated), this,
            &MicroWebSiteNewHouseListWidget::deal_areaChooseDeal);
    connect(ui->searchButton, &QPushButton::clicked, this, &MicroWebSiteNewHouseListWidget::search);
    pressOnReturn({ui->lineEdit_name, ui->lineEdit_priceUp, ui->lineEdit_priceDown}, ui->searchButton);

    // Only a hint to reload: the payload is not read.
    m_bus = new LocalSocketServerObject(NewHouseMsg, this);
    connect(m_bus, &LocalSocketServerObject::reviceMsg, this, [this] { download_productList(); });
    // The socket is bound after its signal is connected, so no early message is missed.
    m_bus->startBind();
    download_productList();
}

MicroWebSiteNewHouseListWidget::~MicroWebSiteNewHouseListWidget() = default;

QList<QWidget *> MicroWebSiteNewHouseListWidget::rows() const
{
    return ui->listWidget->items();
}

ListPager *MicroWebSiteNewHouseListWidget::pager() const
{
    return ui->pageWidget;
}

void MicroWebSiteNewHouseListWidget::refreshList()
{
    download_productList();
}

// Fills the district box and then the sub-area box for entry 0, so the two agree from the start.
// m_districts is kept because deal_areaChooseDeal() looks the sub-areas up in it at each later
// choice.
void MicroWebSiteNewHouseListWidget::setDistric(QList<QVariantMap> districArray)
{
    m_districts = districArray;
    fillDistrictPicker(ui->comboBox_quYu, m_districts, true);
    deal_areaChooseDeal(0);
}

void MicroWebSiteNewHouseListWidget::deal_areaChooseDeal(int index)
{
    fillAreaPicker(ui->comboBox_pianQu, m_districts, index, true);
}

// A public slot that may run more than once: the unique connection keeps one chosen page from
// being loaded twice.
void MicroWebSiteNewHouseListWidget::dealPageChange()
{
    microsite::useCardListPager(ui->pageWidget);
    connect(ui->pageWidget, &ListPager::pageChosen, this, &MicroWebSiteNewHouseListWidget::load, Qt::UniqueConnection);
}

void MicroWebSiteNewHouseListWidget::showAlert(QString text)
{
    showWarning(text);
}

// Collects a field for each box that holds something; an empty box or a placeholder adds nothing,
// so the server is not asked to filter by it. lineEdit_priceUp goes out as priceone and
// lineEdit_priceDown as pricetwo, the order in which search() gives them to the range check.
AppliedFilters::Fields MicroWebSiteNewHouseListWidget::typedFilters() const
{
    AppliedFilters::Fields fields;
    const QString district = ui->comboBox_quYu->currentText();
    if (!district.isEmpty() && district != kAnyDistrict)
        fields << qMakePair(QStringLiteral("district"), district);
    const QString area = ui->comboBox_pianQu->currentText();
    if (!area.isEmpty() && area != kAnyArea)
        fields << qMakePair(QStringLiteral("area"), area);
    if (!ui->lineEdit_name->text().isEmpty())
        fields << qMakePair(QStringLiteral("name"), ui->lineEdit_name->text());
    if (!ui->lineEdit_priceUp->text().isEmpty())
        fields << qMakePair(QStringLiteral("priceone"), ui->lineEdit_priceUp->text());
    if (!ui->lineEdit_priceDown->text().isEmpty())
        fields << qMakePair(QStringLiteral("pricetwo"), ui->lineEdit_priceDown->text());
    // Entry 0, or no entry at all (-1), sends no shelf filter. Entry 1 sends wstore=1 and a later
    // entry wstore=0.
    const int shelf = ui->comboBox_shangJia->currentIndex();
    if (shelf > 0)
        fields << qMakePair(QStringLiteral("wstore"), QString::number(shelf == 1 ? 1 : 0));
    return fields;
}

// Works on a temporary filter set, so asking for this body leaves m_applied, and with it paging
// and reloads, untouched.
QByteArray MicroWebSiteNewHouseListWidget::searchBody(int page) const
{
    AppliedFilters typed;
    typed.apply(typedFilters());
    return listBody(page, typed);
}

// Shared by searchBody() and load(), which differ in the filters they pass: the boxes as they
// stand, or the filters last searched.
QByteArray MicroWebSiteNewHouseListWidget::listBody(int page, const AppliedFilters &filters) const
{
    FormBody body;
    body.add(QStringLiteral("pageindex"), page).add(QStringLiteral("pagesize"), ui->pageWidget->pageSize());
    filters.addTo(body);
    return body;
}

// Text typed but not yet searched has no effect here, because load() reads m_applied and not the
// boxes.
void MicroWebSiteNewHouseListWidget::download_productList()
{
    load(ui->pageWidget->pageIndex());
}

void MicroWebSiteNewHouseListWidget::search()
{
    // A 均价 range the wrong way round finds no project: the rows stay.
    if (warnReversedRange(ui->lineEdit_priceUp, QStringLiteral("均价"), ui->lineEdit_priceUp->text(), ui->lineEdit_priceDown->text()))
        return;
    // Taken after the range check, so a refused search leaves the former filters in force for
    // paging and reloads.
    m_applied.apply(typedFilters());
    // A new search shows its first page, whatever page the last list was on.
    load(1);
}

void MicroWebSiteNewHouseListWidget::load(int page)
{
    // The page is given to the pager first, because the body below takes it back through
    // askPage().
    ui->pageWidget->setNextPage(page);
    // A load started while another is out reuses its overlay instead of stacking a second one.
    if (!m_busy)
        m_busy = QProgressIndicator::showWaitOverlay(ui->listWidget, false, QString());
    // Only the newest list request answers: an older page never replaces it.
    m_listRequest->post(api::mtore_newhouseposts, listBody(ui->pageWidget->askPage(), m_applied));
}

void MicroWebSiteNewHouseListWidget::deal_dataList(QJsonValue resultValue)
{
    // A page of the wrong shape or longer than asked for is a failure: the
    // projects shown stay.
    resultValue = replyshape::withEmptyRows(resultValue);
    if (!replyshape::isPagedList(resultValue, ui->pageWidget->pageSize(), {QStringLiteral("id")})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    auto *model = new NewHouseList_Model(resultValue, this);
    // The total is set before the pager is asked for its last page, so that the answer can rest on
    // this reply's count.
    ui->pageWidget->setTotal(model->total);
    // The rows are copied out, so they outlive the model, which is deleted once control is back in
    // the event loop.
    const QList<NewHouseList_Model::ListData> rows = model->listData;
    model->deleteLater();
    // A page the list no longer reaches (its last projects were taken down
    // under "已上架" or put up under "已下架") is not shown empty: the last
    // page there is is asked instead.
    if (const int last = ui->pageWidget->lastPageInsteadOfNone(rows.isEmpty())) {
        // For example, page 3 comes back empty and the last page is now 2: page 2 is loaded, and
        // m_rows and the visible rows stay as they are until it answers.
        load(last);
        return;
    }
    m_rows = rows;
    showListView();
}

// Rebuilds all rows from m_rows. Without a registered row opener the list is left empty.
void MicroWebSiteNewHouseListWidget::showListView()
{
    ui->listWidget->clearItems();
    const auto &openRow = newHouseOpeners().row;
    if (!openRow)
        return;
    for (int i = 0; i < m_rows.size(); ++i) {
        // Each row's callback holds its own copy of the record, so a late press still acts on the
        // project the row was made for, even after m_rows has been replaced.
        const NewHouseList_Model::ListData record = m_rows.at(i);
        // The operation names are a contract with the row opener; a name not listed here does
        // nothing.
        QWidget *row = openRow(this, true, projectMap(record), [this, record](const QString &operation) {
            if (operation == QLatin1String("open"))
                clickItemRow(record);
            else if (operation == QLatin1String("moveTop"))
                moveTopDeal(record);
            else if (operation == QLatin1String("cancleTop"))
                cancleTop(record);
            else if (operation == QLatin1String("moveUp"))
                moveUpDeal(record);
            else if (operation == QLatin1String("moveDown"))
                moveDownDeal(record);
            else if (operation == QLatin1String("statusChange"))
                putDownOrUpHouse(record);
            else if (operation == QLatin1String("tuiJianStatuChange"))
                tuiJianHouse(record);
        });
        // The opener may return no widget for a project, which then gets no row.
        if (row)
            ui->listWidget->addItem(i, row);
    }
}

// Hands the detail the ids of the whole page plus the position to open. With ids 7, 9, 12 and a
// press on 9 the position is 1; a record no longer in m_rows gives -1, which qMax turns into 0,
// the first project.
void MicroWebSiteNewHouseListWidget::clickItemRow(NewHouseList_Model::ListData model)
{
    RecordIds ids;
    for (const NewHouseList_Model::ListData &record : qAsConst(m_rows))
        ids << record.id;
    const int index = ids.lastIndexOf(model.id);
    if (newHouseOpeners().detail)
        newHouseOpeners().detail(this, ids, qMax(0, index));
}

// The sort types used by the three move handlers are 0 for the top, 1 for up and 2 for down.
// Taking a project off the top goes through cancleTop() and a path of its own.
void MicroWebSiteNewHouseListWidget::moveTopDeal(NewHouseList_Model::ListData model)
{
    listSort(model.id, 0);
}

// Sent without a question, unlike the shelf and recommendation changes.
void MicroWebSiteNewHouseListWidget::cancleTop(NewHouseList_Model::ListData model)
{
    if (model.id.isValid())
        operate(api::nhouse_canceltop, FormBody().add(QStringLiteral("id"), model.id));
}

void MicroWebSiteNewHouseListWidget::moveUpDeal(NewHouseList_Model::ListData model)
{
    listSort(model.id, 1);
}

void MicroWebSiteNewHouseListWidget::moveDownDeal(NewHouseList_Model::ListData model)
{
    listSort(model.id, 2);
}

// Asks first and sends when the user agrees. The record's wstore picks the word shown; the request
// carries the id alone and not the wanted state, so the word and the effect agree as long as the
// row is up to date.
void MicroWebSiteNewHouseListWidget::putDownOrUpHouse(NewHouseList_Model::ListData model)
{
    const RecordId id = model.id;
    if (!id.isValid() || busyWithOperation())
        return;
    const QString word = model.wstore ? QStringLiteral("下架") : QStringLiteral("上架");
    // The dialog has no parent, so it can outlive this widget. The callback therefore goes through
    // a QPointer and does nothing once the widget is gone.
    auto *alert = new AlertWidget(nullptr);
    m_question = alert;
    alert->setSureText(word);
    QPointer<MicroWebSiteNewHouseListWidget> self(this);
    connect(alert, &AlertWidget::sureClick, this, [self, id] {
        if (self)
            self->operate(api::nhouse_clickstore, FormBody().add(QStringLiteral("id"), id));
    });
    alert->showMessage(QStringLiteral("您确定要%1该新房项目吗？").arg(word), 2, 1);
}

void MicroWebSiteNewHouseListWidget::tuiJianHouse(NewHouseList_Model::ListData model)
{
    // A row without a real project recommends nothing.
    const RecordId id = model.id;
    if (!id.isValid() || busyWithOperation())
        return;
    // The state is read when the question opens and captured, so the request matches the word the
    // user agreed to: a recommended project sends state 2, another one state 1.
    const bool recommended = model.tuijian;
    const QString word = recommended ? QStringLiteral("取消推荐") : QStringLiteral("推荐");
    auto *alert = new AlertWidget(nullptr);
    m_question = alert;
    alert->setSureText(word);
    QPointer<MicroWebSiteNewHouseListWidget> self(this);
    connect(alert, &AlertWidget::sureClick, this, [self, id, recommended] {
        if (!self)
            return;
        FormBody body;
        body.add(QStringLiteral("type"), 1).add(QStringLiteral("id"), id).add(QStringLiteral("state"), recommended ? 2 : 1);
        self->operate(api::mtore_settuijian, body);
    });
    alert->showMessage(QStringLiteral("您确定要%1该新房项目到您的官网吗？").arg(word), 2, 1);
}

// Passes the reload as a callback, so the new order is read from the server and not worked out
// here.
void MicroWebSiteNewHouseListWidget::listSort(RecordId id, int type)
{
    microsite::sendListOrder(this, api::nhouse_paixu, id, type, [this] { download_productList(); });
}

// m_question becomes null by itself when the dialog is deleted, so no code has to reset it after
// an answer or a cancel.
bool MicroWebSiteNewHouseListWidget::busyWithOperation() const
{
    // An operation picked again while its question is open or its request is
    // out asks nothing more.
    return m_question || FormSender::isSending(this);
}

// Reloads on success alone; after a failure the rows stay as they are. When the sender starts no
// request it returns null and there is nothing to connect.
void MicroWebSiteNewHouseListWidget::operate(const QString &path, const QByteArray &body)
{
    // Pressed twice, an operation sends once.
    if (auto *sent = FormSender(this).once().post(path, body))
        connect(sent, &NetRequestObjecet::loadSuccess, this, &MicroWebSiteNewHouseListWidget::download_productList);
}
