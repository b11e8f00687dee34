#include "PushHouseAccountBinding.h"
#include "core/JsonFields.h"
#include "core/FieldRules.h"
#include "ui_PushHouseAcountBindAddWidget.h"
#include "ui_PushHouseAcountBindMgrItemView.h"
#include "ui_PushHouseAcountBingManagerWidget.h"

#include "PortalPopup.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "market/MarketTables.h"
#include "core/ReplyShape.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/controls/NumberInput.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/keyboard/TypedWork.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/KeyboardKeeper.h"
#include "widgets/keyboard/RowPlace.h"
#include "widgets/pickers/CustomDateChooseWidghet.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpressionValidator>

PushHouseAcountBindMgrItemView::PushHouseAcountBindMgrItemView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PushHouseAcountBindMgrItemView)
{
    ui->setupUi(this);
    ui->stackedWidget->setCurrentIndex(0);
    connect(ui->pushButton_bind, &QPushButton::clicked, this, &PushHouseAcountBindMgrItemView::bind58);
    connect(ui->pushButton_unBind, &QPushButton::clicked, this, &PushHouseAcountBindMgrItemView::unBind58);
}

PushHouseAcountBindMgrItemView::~PushHouseAcountBindMgrItemView() = default;

void PushHouseAcountBindMgrItemView::setStoreName(const QString &text)
{
    ui->label_store->setOmitText(text, QString());
}

void PushHouseAcountBindMgrItemView::setName(const QString &text)
{
    ui->label_name->setOmitText(text, QString());
}

void PushHouseAcountBindMgrItemView::setPhone(const QString &text)
{
    ui->label_phone->setOmitText(text, QString());
}

void PushHouseAcountBindMgrItemView::set58Account(const QString &account)
{
    ui->stackedWidget->setCurrentIndex(account.isEmpty() ? 0 : 1);
    if (!account.isEmpty())
        ui->label_58_phone->setOmitText(account, QString());
}

PushHouseAcountBingManagerWidget::PushHouseAcountBingManagerWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PushHouseAcountBingManagerWidget)
{
    ui->setupUi(this);
    for (QLabel *label : {ui->label_4, ui->label_7, ui->label_5, ui->label_6})
        label->setTextFormat(Qt::PlainText);
    download_StoreList();
    m_staffRequest = new LatestRequest(this);
    connect(m_staffRequest, &LatestRequest::succeeded, this, &PushHouseAcountBingManagerWidget::dealStaffListData);
    connect(m_staffRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(ui->pushButton_last, &QPushButton::clicked, this, &PushHouseAcountBingManagerWidget::lastPage);
    connect(ui->pushButton_next, &QPushButton::clicked, this, &PushHouseAcountBingManagerWidget::nextPage);
    connect(ui->comboBox_store, QOverload<int>::of(&QComboBox::activated), this,
            &PushHouseAcountBingManagerWidget::chooseStoreDeal);
    connect(ui->lineEdit_name, &QLineEdit::textChanged, this, [this] {
        loadPage(1);
    });
    // A search is no work: Escape closes the settings without asking about it.
    markAsFilter(ui->lineEdit_name);
    download_StaffList();
}

PushHouseAcountBingManagerWidget::~PushHouseAcountBingManagerWidget() = default;

void PushHouseAcountBingManagerWidget::download_StoreList()
{
    auto *request = new NetRequestObjecet(this);
    connect(request, &NetRequestObjecet::loadSuccess, this, &PushHouseAcountBingManagerWidget::dealStoreListData);
    connect(request, &NetRequestObjecet::loadFinish, request, &QObject::deleteLater);
    // The staff list below clears the page's notice when it loads: the
    // stores' failure is told in an alert of its own.
    warnOnRequestFailure(request);
    request->download(api::workcenter_StoreList, QByteArray());
}

void PushHouseAcountBingManagerWidget::dealStoreListData(const QJsonValue &resultValue)
{
    // As every store picker: more stores than replyshape::maxStores, or a
    // store of no id (chosen, it would ask for the whole company), is a
    // reply of the wrong shape, refused before any entry is made.
    if (!replyshape::isRecord(resultValue) || !replyshape::hasParts(resultValue, {"store"}, replyshape::maxStores)
        || !replyshape::isRowList(jsonfields::list(jsonfields::record(resultValue).value(QStringLiteral("store"))),
                                  replyshape::maxStores, {replyshape::recordKey(QStringLiteral("storeid"))})) {
        showWarning(replyshape::wrongShapeText());
        return;
    }
    m_stores = jsonfields::maps(jsonfields::record(resultValue).value(QStringLiteral("store")));
    loadStoreComboBox();
}

void PushHouseAcountBingManagerWidget::loadStoreComboBox()
{
    ui->comboBox_store->clear();
    ui->comboBox_store->addItem(QStringLiteral("全部门店"));
    for (const QVariantMap &store : m_stores)
        ui->comboBox_store->addItem(jsonfields::text(store.value(QStringLiteral("name"))));
    ui->comboBox_store->setComboItemHeight(30);
}

void PushHouseAcountBingManagerWidget::chooseStoreDeal(int index)
{
    m_storeIndex = index;
    loadPage(1);
}

void PushHouseAcountBingManagerWidget::download_StaffList()
{
    loadPage(m_pages.shown());
}

void PushHouseAcountBingManagerWidget::loadPage(int page)
{
    // The rows shown stay until the answer replaces them: a failed request
    // leaves them.
    const RecordId storeId = m_storeIndex >= 1 && m_storeIndex <= m_stores.size()
                                 ? RecordId::of(m_stores.at(m_storeIndex - 1).value(QStringLiteral("storeid")))
                                 : RecordId();
    FormBody body;
    body.add("storeid", storeId).add("pageindex", m_pages.ask(page));
    if (!ui->lineEdit_name->text().isEmpty())
        body.add("name", ui->lineEdit_name->text());
    QPointer<QProgressIndicator> busy = QProgressIndicator::showWaitOverlay(ui->customListWidget, false, QString());
    auto stop = std::make_shared<QMetaObject::Connection>();
    *stop = connect(m_staffRequest, &LatestRequest::finished, this, [busy, stop] {
        if (busy)
            busy->stopAnimation();
        QObject::disconnect(*stop);
    });
    m_staffRequest->post(api::anxuan_settinganxuanposts, body);
}

void PushHouseAcountBingManagerWidget::dealStaffListData(const QJsonValue &reply)
{
    const QJsonValue resultValue = replyshape::withEmptyRows(reply);
    if (!replyshape::isPagedList(resultValue, 20, {replyshape::recordKey()}, QStringLiteral("data"))) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    m_pages.accept();
    const StaffManagerList_Model::PageData page = StaffManagerList_Model::fromJson(resultValue);
    m_rows = page.list;
    m_total = page.total;
    m_pageCount = (m_total + 19) / 20;
    ui->label_des->setText(QStringLiteral("当前第%1页，共%2页 员工总数：%3人").arg(m_pages.shown()).arg(m_pageCount).arg(m_total));
    showListView();
}

void PushHouseAcountBingManagerWidget::showListView()
{
    m_bindRow = -1;
    ui->customListWidget->clearItems();
    for (int i = 0; i < m_rows.size(); ++i) {
        const StaffManagerList_Model::ListData &row = m_rows.at(i);
        auto *item = new PushHouseAcountBindMgrItemView(this);
        connect(item, &PushHouseAcountBindMgrItemView::bind58, this, [this, i] {
            m_bindRow = i;
            bindPhone();
        });
        const RecordId sid = row.id;
        connect(item, &PushHouseAcountBindMgrItemView::unBind58, this, [this, i, sid] {
            m_bindRow = i;
            close58Hao(sid);
        });
        item->setStoreName(replyshape::shown(row.storename));
        item->setName(replyshape::shown(row.name));
        item->setPhone(replyshape::shown(row.phone));
        item->set58Account(replyshape::shown(row.anxuanaccount));
        // After 绑定 or 解绑 the rows are made anew: the keyboard goes to the
        // staff member's new row.
        setRowRecord(item, sid);
        ui->customListWidget->addItem(i, item);
    }
}

void PushHouseAcountBingManagerWidget::lastPage()
{
    if (m_pages.shown() <= 1) {
        showWarning(QStringLiteral("当前已是第一页，无法向前翻页了！"));
        return;
    }
    loadPage(m_pages.shown() - 1);
}

void PushHouseAcountBingManagerWidget::nextPage()
{
    if (m_pages.shown() < m_pageCount) {
        loadPage(m_pages.shown() + 1);
        return;
    }
    showWarning(QStringLiteral("当前已是最后一页！"));
}

void PushHouseAcountBingManagerWidget::bindPhone()
{
    if (m_bindRow < 0 || m_bindRow >= m_rows.size())
        return;
    auto *dialog = new PushHouseAcountBindAddWidget(m_rows.at(m_bindRow).id, this);
    CommonAddWidget *popup = pushportal::openPopup(this, 450, 350, QStringLiteral("绑定58账户"), dialog);
    connect(dialog, &PushHouseAcountBindAddWidget::bindSuceess, popup, &CommonAddWidget::closeWidget);
    connect(dialog, &PushHouseAcountBindAddWidget::bindSuceess, this, &PushHouseAcountBingManagerWidget::download_StaffList);
}

void PushHouseAcountBingManagerWidget::close58Hao(RecordId sid)
{
    auto *request = FormSender(this).once().post(api::anxuan_bindborker, FormBody().add("state", 2).add("sid", sid));
    if (request)
        connect(request, &NetRequestObjecet::loadSuccess, this, &PushHouseAcountBingManagerWidget::download_StaffList);
}

PushHouseAcountBindAddWidget::PushHouseAcountBindAddWidget(RecordId staffId, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PushHouseAcountBindAddWidget)
    , m_staffId(staffId)
{
    ui->setupUi(this);
    ui->comboBox_job->setComboItemHeight(30);
    // An account is eleven digits: no sign, nothing else; the tip calls it
    // what its caption does.
    acceptPhone(ui->lineEdit_phone, QStringLiteral("58账户只能填写11位数字"));
    connect(ui->submitButton, &QPushButton::clicked, this, &PushHouseAcountBindAddWidget::submitClick);
    connect(ui->pushButton_workTime, &QPushButton::clicked, this, &PushHouseAcountBindAddWidget::dateChoose);
    servedByItsField(ui->pushButton_workTime_right, ui->pushButton_workTime);
}

PushHouseAcountBindAddWidget::~PushHouseAcountBindAddWidget() = default;

int PushHouseAcountBindAddWidget::getJobId(const QString &txt)
{
    static const QStringList jobs{"管理员", "大区经理", "区域经理", "店长", "组长", "店秘书", "经纪人", "实习经纪人"};
    if (txt == QStringLiteral("店东"))
        return 10;
    const int i = jobs.indexOf(txt);
    return i < 0 ? 0 : i + 1;
}

void PushHouseAcountBindAddWidget::dateChoose()
{
    const QDateTime start = QDateTime::fromString(ui->pushButton_workTime->text(), QStringLiteral("yyyy-MM-dd"));
    auto *chooser = new CustomDateChooseWidghet(this);
    CommonAddWidget *popup = pushportal::openPopup(this, 462, 262, QStringLiteral("选择日期"), chooser);
    if (start.isValid())
        chooser->setDateTime(start);
    chooser->setFormat(QStringLiteral("yyyy-MM-dd"));
    connect(chooser, &CustomDateChooseWidghet::resultDate, popup, &CommonAddWidget::closeWidget);
    connect(chooser, &CustomDateChooseWidghet::resultDate, this,
            [this](const QString &date) { ui->pushButton_workTime->setText(date); });
}

void PushHouseAcountBindAddWidget::submitClick()
{
    const QString phone = ui->lineEdit_phone->text();
    const QString date = ui->pushButton_workTime->text();
    const int job = getJobId(ui->comboBox_job->currentText());
    // The server words its refusals of these fields as the form does.
    const QString phoneRefused = QStringLiteral("请填写11位的58账户");
    const QString jobRefused = QStringLiteral("请选择该员工职位");
    const QString dateRefused = QStringLiteral("请填写该员工入职时间");
    // A portal account is the mobile number it was opened with.
    if (!fieldrules::isMobileNumber(phone)) {
        warnAt(ui->lineEdit_phone, phoneRefused);
        return;
    }
    if (job == 0) {
        warnAt(ui->comboBox_job, jobRefused);
        return;
    }
    if (date.isEmpty() || date == QStringLiteral("请选择")) {
        warnAt(ui->pushButton_workTime, dateRefused);
        return;
    }
    // What the server refuses of one field is shown at that field: an account
    // bound to another staff member has the keyboard back in the account.
    auto *request =
        FormSender(this)
            .once()
            .refusedAt(ui->lineEdit_phone, {phoneRefused, QStringLiteral("该58账户已绑定其他员工")})
            .refusedAt(ui->comboBox_job, {jobRefused})
            .refusedAt(ui->pushButton_workTime, {dateRefused})
            .post(api::anxuan_bindborker,
                  FormBody().add("state", 1).add("sid", m_staffId).add("phone", phone).add("ruzhishijian", date).add("job", job));
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this] {
        // The page reloads only once the tip is closed.
        auto *tip = new AlertWidget;
        connect(tip, &AlertWidget::hasClosed, this, &PushHouseAcountBindAddWidget::bindSuceess);
        tip->showMessage(QStringLiteral("绑定成功！"), 2, 0);
    });
}
