#include "RingletSafePhoneManagerWidget.h"
#include "core/JsonFields.h"
#include "ui_RingletSafePhoneManagerWidget.h"

#include "RingletSafePhoneSetListItemView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "core/ReplyShape.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/controls/MoreTipChooseWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/keyboard/TypedWork.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

constexpr int kStaffPageSize = 20;
// The most numbers a company's pool is taken to hold.
constexpr int kPoolNumbers = 10000;

} // namespace

RingletSafePhoneManagerWidget::RingletSafePhoneManagerWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::RingletSafePhoneManagerWidget)
{
    ui->setupUi(this);
    staffRequest = new LatestRequest(this);
    connect(staffRequest, &LatestRequest::succeeded, this, &RingletSafePhoneManagerWidget::dealStaffListData);
    connect(staffRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(staffRequest, &LatestRequest::finished, this, [this] {
        if (listBusy)
            listBusy->stopAnimation();
    });

    auto *stores = new LatestRequest(this);
    connect(stores, &LatestRequest::succeeded, this, [this](const QJsonValue &data) {
        // The store filter keeps "全部门店" alone when the reply is of the
        // wrong shape; the filter row tells its own failures, which a staff
        // reply must not take away.
        if (!replyshape::isRecord(data) || !replyshape::hasParts(data, {QStringLiteral("store")}, replyshape::maxStores)) {
            tellWrongShapeOn(ui->widget_4);
            return;
        }
        clearRequestFailureOn(ui->widget_4);
        dealStoreListData(data);
    });
    connect(stores, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(ui->widget_4, reason); });
    stores->post(api::workcenter_StoreList, QByteArray());
    dealStoreListData(QJsonValue());

    connect(ui->pushButton_last, &QPushButton::clicked, this, &RingletSafePhoneManagerWidget::lastPage);
    connect(ui->pushButton_next, &QPushButton::clicked, this, &RingletSafePhoneManagerWidget::nextPage);
    connect(ui->comboBox_store, QOverload<int>::of(&QComboBox::activated), this,
            &RingletSafePhoneManagerWidget::chooseStoreDeal);
    // The protected numbers are mobile numbers: a search takes their digits.
    acceptPhone(ui->lineEdit_safe_phone);
    connect(ui->lineEdit_safe_phone, &QLineEdit::textChanged, this, &RingletSafePhoneManagerWidget::searchChanged);
    connect(ui->lineEdit_name, &QLineEdit::textChanged, this, &RingletSafePhoneManagerWidget::searchChanged);
    // A search is no work: Escape closes the settings without asking about it.
    markAsFilter(ui->lineEdit_name);
    markAsFilter(ui->lineEdit_safe_phone);
    connect(ui->pushButton_buy, &QPushButton::clicked, this, &RingletSafePhoneManagerWidget::buyMorePhone);
    download_StaffList();
}

RingletSafePhoneManagerWidget::~RingletSafePhoneManagerWidget() = default;

QList<RingletSafePhoneSetListItemView *> RingletSafePhoneManagerWidget::rows() const
{
    QList<RingletSafePhoneSetListItemView *> shown;
    for (QWidget *item : ui->customListWidget->items()) {
        if (auto *row = qobject_cast<RingletSafePhoneSetListItemView *>(item))
            shown << row;
    }
    return shown;
}

void RingletSafePhoneManagerWidget::dealStoreListData(QJsonValue resultValue)
{
    storeList.clear();
    if (resultValue.isObject()) {
        for (const QJsonValue &store : jsonfields::list(jsonfields::record(resultValue).value(QStringLiteral("store")))) {
            if (store.isObject())
                storeList.append(jsonfields::record(store).toVariantMap());
        }
    }
    ui->comboBox_store->clear();
    ui->comboBox_store->addItem(QStringLiteral("全部门店"));
    for (const QVariantMap &store : qAsConst(storeList))
        ui->comboBox_store->addItem(replyshape::shown(jsonfields::text(store.value(QStringLiteral("name")))));
    ui->comboBox_store->setComboItemHeight(30);
    // A refilled box shows its first entry: the filter follows what it shows.
    storeIndex = 0;
}

void RingletSafePhoneManagerWidget::chooseStoreDeal(int index)
{
    storeIndex = index;
    loadPage(1);
}

void RingletSafePhoneManagerWidget::searchChanged()
{
    loadPage(1);
}

void RingletSafePhoneManagerWidget::download_StaffList()
{
    loadPage(m_pages.shown());
}

void RingletSafePhoneManagerWidget::loadPage(int page)
{
    RecordId storeId;
    if (storeIndex >= 1 && storeIndex <= storeList.size())
        storeId = RecordId::of(storeList.at(storeIndex - 1).value(QStringLiteral("storeid")));
    FormBody body;
    body.add(QStringLiteral("storeid"), storeId).add(QStringLiteral("pageindex"), m_pages.ask(page));
    if (!ui->lineEdit_name->text().isEmpty())
        body.add(QStringLiteral("name"), ui->lineEdit_name->text());
    if (!ui->lineEdit_safe_phone->text().isEmpty())
        body.add(QStringLiteral("anquanhao"), ui->lineEdit_safe_phone->text());
    if (!listBusy)
        listBusy = QProgressIndicator::showWaitOverlay(ui->customListWidget, false, QString());
    staffRequest->post(api::call_getstaffInfo, body);
}

void RingletSafePhoneManagerWidget::dealStaffListData(QJsonValue resultValue)
{
    resultValue = replyshape::withEmptyRows(resultValue);
    if (!replyshape::isPagedList(resultValue, kStaffPageSize, {replyshape::recordKey()})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    m_pages.accept();
    page = StaffManagerList_Model::fromJson(resultValue);
    m_pageCount = page.total / kStaffPageSize + (page.total % kStaffPageSize ? 1 : 0);
    ui->label_des->setText(QStringLiteral("安全号：%1  已绑定：%2")
                               .arg(replyshape::shown(page.anquanhaocount), replyshape::shown(page.telbindinfo)));
    selectedRow = -1;
    ui->customListWidget->clearItems();
    for (int i = 0; i < page.list.size(); ++i) {
        auto *row = new RingletSafePhoneSetListItemView(this);
        row->setData(page.list.at(i));
        connect(row, &RingletSafePhoneSetListItemView::openYinhao, this, [this, i] {
            selectedRow = i;
            getPhoneToChoose();
        });
        connect(row, &RingletSafePhoneSetListItemView::closeYinHao, this, [this, i] {
            selectedRow = i;
            watchYinHao();
        });
        ui->customListWidget->addItem(i, row);
    }
}

void RingletSafePhoneManagerWidget::lastPage()
{
    if (m_pages.shown() <= 1) {
        showWarning(QStringLiteral("当前已是第一页，无法向前翻页了！"));
        return;
    }
    loadPage(m_pages.shown() - 1);
}

void RingletSafePhoneManagerWidget::nextPage()
{
    if (m_pages.shown() >= m_pageCount) {
        showWarning(QStringLiteral("当前已是最后一页！"));
        return;
    }
    loadPage(m_pages.shown() + 1);
}

void RingletSafePhoneManagerWidget::getPhoneToChoose()
{
    NetRequestObjecet *request = FormSender(this, &binding).post(api::call_getbindphone, QByteArray());
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &RingletSafePhoneManagerWidget::dealCanChoose);
}

void RingletSafePhoneManagerWidget::dealCanChoose(QJsonValue value)
{
    // A number of the pool the service names by no id cannot be bound: its
    // choice would go out as number 0, which binds nothing.
    if (!replyshape::isNothing(value) && !replyshape::isRowList(value, kPoolNumbers, {replyshape::recordKey()})) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    QList<QVariantMap> numbers;
    QStringList names;
    for (const QJsonValue &number : value.toArray()) {
        numbers << jsonfields::record(number).toVariantMap();
        names << replyshape::shown(jsonfields::text(jsonfields::record(number).value(QStringLiteral("name"))));
    }
    if (numbers.isEmpty()) {
        showWarning(QStringLiteral("您的隐号号码库没有可供选择的号码！"));
        return;
    }
    auto *popup = new CommonAddWidget(this, true);
    popup->resize(350, 350);
    popup->showWidget(QStringLiteral("选择要匹配的隐号号码"), nullptr, QColor(0, 0, 0, 30), 1, true);
    auto *chooser = new MoreTipChooseWidget(this);
    chooser->setAllChooseList(names, QString());
    popup->insertContent(0, chooser);
    popup->show();
    connect(chooser, &MoreTipChooseWidget::clickItem, popup, &CommonAddWidget::closeWidget);
    connect(chooser, &MoreTipChooseWidget::clickItem, this, [this, numbers](int index, const QString &) {
        if (selectedRow < 0 || selectedRow >= page.list.size() || index < 0 || index >= numbers.size())
            return;
        bindYinPhone(page.list.at(selectedRow).id, RecordId::of(numbers.at(index).value(QStringLiteral("id"))));
    });
}

void RingletSafePhoneManagerWidget::sendBind(const QByteArray &body)
{
    NetRequestObjecet *request = FormSender(this, &binding).post(api::call_agentbindx, body);
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &RingletSafePhoneManagerWidget::download_StaffList);
}

void RingletSafePhoneManagerWidget::bindYinPhone(RecordId sid, RecordId xid)
{
    sendBind(FormBody().add(QStringLiteral("state"), 1).add(QStringLiteral("sid"), sid).add(QStringLiteral("xid"), xid));
}

void RingletSafePhoneManagerWidget::watchYinHao()
{
    if (selectedRow < 0 || selectedRow >= page.list.size())
        return;
    const StaffManagerList_Model::ListData staff = page.list.at(selectedRow);
    auto *alert = new AlertWidget;
    alert->setPlainMessage();
    alert->setSureText(QStringLiteral("解绑"));
    const RecordId sid = staff.id;
    connect(alert, &AlertWidget::sureClick, this, [this, sid] { closeYinHao(sid); });
    alert->showMessage(QStringLiteral("您确定解绑【%1】的安全号码？").arg(replyshape::shown(staff.name)), 2, 1);
}

void RingletSafePhoneManagerWidget::closeYinHao(RecordId sid)
{
    sendBind(FormBody().add(QStringLiteral("state"), 2).add(QStringLiteral("sid"), sid));
}

void RingletSafePhoneManagerWidget::buyMorePhone()
{
    UserMessage_DataSqlTable user;
    const QString tel = user.getUserMessage().serviceinfo.companytel;
    auto *box = new AlertWidget;
    box->setPlainMessage();
    box->showMessage(QStringLiteral("Ringlet号码购买需要线下购买，如需购买请致电联系客服购买，客服电话 %1！").arg(tel), 2, 0);
}
