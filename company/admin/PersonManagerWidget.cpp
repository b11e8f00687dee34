#include "company/admin/PersonManagerWidget.h"

#include "core/RecordId.h"
#include "core/JsonFields.h"
#include "ui_PersonManagerWidget.h"

#include "company/CompanyKit.h"
#include "company/admin/PersonManagerListView.h"
#include "company/admin/PersonManager_AddPeopleWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "storage/BaseMessage_SqlTable.h"
#include "widgets/popups/AlertFlashWidget.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
constexpr int kPageRows = 20;

QList<QVariantMap> objectsOf(const QJsonValue &data, const char *key)
{
    return jsonfields::maps(jsonfields::record(data).value(QLatin1String(key)));
}

void fillChoices(CustomComboBox *box, const QString &first, const QList<QVariantMap> &list)
{
    box->clear();
    box->addItem(first);
    for (const QVariantMap &item : list)
        box->addItem(replyshape::shown(jsonfields::text(item.value(QStringLiteral("name")))));
    box->setComboItemHeight(30);
}
} // namespace

PersonManagerWidget::PersonManagerWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::PersonManagerWidget)
{
    ui->setupUi(this);
    ui->label_des->setTextFormat(Qt::PlainText);
    // Typing sends one request per edit: only the latest reply fills the
    // rows and the page text.
    m_staffRequest = new LatestRequest(this);
    connect(m_staffRequest, &LatestRequest::succeeded, this, &PersonManagerWidget::dealStaffListData);
    connect(m_staffRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(m_staffRequest, &LatestRequest::finished, this, [this] {
        if (m_busy)
            m_busy->stopAnimation();
    });
    downloadStoreList();
    downloadJobList();
    connect(ui->lastPageButton, &QPushButton::clicked, this, &PersonManagerWidget::lastPage);
    connect(ui->nextPageButton, &QPushButton::clicked, this, &PersonManagerWidget::nextPage);
    connect(ui->addPersonBtn, &QPushButton::clicked, this, &PersonManagerWidget::createAddPersonWidget);
    company::keepBoxWidth(ui->comboBox_store);
    company::keepBoxWidth(ui->comboBox_job);
    connect(ui->comboBox_store, QOverload<int>::of(&QComboBox::activated), this, &PersonManagerWidget::chooseStoreDeal);
    connect(ui->comboBox_job, QOverload<int>::of(&QComboBox::activated), this, &PersonManagerWidget::chooseJobDeal);
    // Another name is another list: it starts at its first page, never at a
    // page past its end that shows nobody.
    connect(ui->lineEdit_name, &QLineEdit::textChanged, this, [this] { loadPage(1); });
    fillChoices(ui->comboBox_store, QStringLiteral("全部门店"), m_stores);
    fillChoices(ui->comboBox_job, QStringLiteral("请选择"), m_jobs);
    download_StaffList();
}

PersonManagerWidget::~PersonManagerWidget() = default;

QList<QWidget *> PersonManagerWidget::rows() const
{
    return ui->customListWidget->items();
}

QString PersonManagerWidget::pageText() const
{
    return ui->label_des->text();
}

void PersonManagerWidget::downloadChoices(const QString &url, const char *notice,
                                          void (PersonManagerWidget::*deal)(QJsonValue))
{
    auto *request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, deal);
    connect(request, &LatestRequest::failed, this,
            [this, notice](int, const QString &reason) { showRequestFailureOn(this, reason, notice); });
    connect(request, &LatestRequest::finished, request, &QObject::deleteLater);
    request->post(url, QByteArray());
}

void PersonManagerWidget::downloadStoreList()
{
    downloadChoices(api::workcenter_StoreList, "stores", &PersonManagerWidget::dealStoreListData);
}

void PersonManagerWidget::downloadJobList()
{
    downloadChoices(api::workcenter_jobsmenulist, "jobs", &PersonManagerWidget::deal_jobListData);
}

bool PersonManagerWidget::choicesFit(const QJsonValue &data, const char *key, const char *notice)
{
    if (replyshape::isRecord(data) && replyshape::hasParts(data, {QLatin1String(key)}, company::kMostRows)) {
        clearRequestFailureOn(this, notice);
        return true;
    }
    tellWrongShapeOn(this, notice);
    return false;
}

void PersonManagerWidget::dealStoreListData(QJsonValue resultValue)
{
    if (!choicesFit(resultValue, "store", "stores"))
        return;
    m_stores = objectsOf(resultValue, "store");
    fillChoices(ui->comboBox_store, QStringLiteral("全部门店"), m_stores);
    m_storeChoice = qMin(m_storeChoice, m_stores.size());
}

void PersonManagerWidget::deal_jobListData(QJsonValue resultValue)
{
    if (!choicesFit(resultValue, "job", "jobs"))
        return;
    m_jobs = objectsOf(resultValue, "job");
    fillChoices(ui->comboBox_job, QStringLiteral("请选择"), m_jobs);
    m_jobChoice = qMin(m_jobChoice, m_jobs.size());
}

void PersonManagerWidget::download_StaffList()
{
    loadPage(m_pages.shown());
}

void PersonManagerWidget::loadPage(int page)
{
    // The rows shown stay until a good reply replaces them.
    const RecordId store = m_storeChoice >= 1 && m_storeChoice <= m_stores.size()
                               ? RecordId::of(m_stores.at(m_storeChoice - 1).value(QStringLiteral("storeid")))
                               : RecordId();
    const RecordId job = m_jobChoice >= 1 && m_jobChoice <= m_jobs.size()
                             ? RecordId::of(m_jobs.at(m_jobChoice - 1).value(QStringLiteral("id")))
                             : RecordId();
    FormBody body;
    body.add(QStringLiteral("storeid"), store).add(QStringLiteral("job"), job).add(QStringLiteral("pageindex"), m_pages.ask(page));
    const QString name = ui->lineEdit_name->text();
    if (!name.isEmpty())
        body.add(QStringLiteral("name"), name);
    if (!m_busy)
        m_busy = QProgressIndicator::showWaitOverlay(ui->customListWidget, false, QString());
    m_staffRequest->post(api::call_getstaffInfo, body);
}

void PersonManagerWidget::dealStaffListData(QJsonValue resultValue)
{
    if (!replyshape::isPageOfNothing(resultValue) && !replyshape::isPagedList(resultValue, kPageRows, {replyshape::recordKey(), QStringLiteral("storeid")})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    m_pages.accept();
    const StaffManagerList_Model::PageData data = StaffManagerList_Model::fromJson(resultValue);
    m_rows = data.list.mid(0, kPageRows);
    m_total = data.total;
    m_pageCount = m_total / kPageRows + (m_total % kPageRows ? 1 : 0);
    ui->label_des->setText(QStringLiteral("当前第%1页，共%2页 员工总数：%3人").arg(m_pages.shown()).arg(m_pageCount).arg(m_total));
    ui->customListWidget->clearItems();
    for (int i = 0; i < m_rows.size(); ++i) {
        auto *row = new PersonManagerListView(this);
        row->setStaffData(m_rows.at(i));
        connect(row, &PersonManagerListView::refreshList, this, &PersonManagerWidget::download_StaffList);
        ui->customListWidget->addItem(i, row);
    }
}

void PersonManagerWidget::chooseStoreDeal(int index)
{
    m_storeChoice = index;
    loadPage(1);
}

void PersonManagerWidget::chooseJobDeal(int index)
{
    m_jobChoice = index;
    loadPage(1);
}

void PersonManagerWidget::lastPage()
{
    if (m_pages.shown() <= 1) {
        showWarning(QStringLiteral("当前已是第一页，无法向前翻页了！"));
        return;
    }
    loadPage(m_pages.shown() - 1);
}

void PersonManagerWidget::nextPage()
{
    if (m_pages.shown() >= m_pageCount) {
        showWarning(QStringLiteral("当前已是最后一页！"));
        return;
    }
    loadPage(m_pages.shown() + 1);
}

void PersonManagerWidget::createAddPersonWidget()
{
    // The form offers the jobs and stores the server takes a new member
    // into from this user: never the administrator's job nor one wider than
    // his own, and only the stores his right on staff accounts covers.
    const QList<QVariantMap> jobs = company::assignableJobs(company::actorFor(company::StaffAccounts));
    const QList<QVariantMap> stores = company::storesCovered(m_stores, company::StaffAccounts);
    if (m_stores.isEmpty()) {
        showWarning(QStringLiteral("该公司账号下还未添加门店，请前往门店设置中添加新的门店！"));
        return;
    }
    if (stores.isEmpty()) {
        showWarning(staffrights::noRightRefusal());
        return;
    }
    if (jobs.isEmpty()) {
        // The company has jobs, but every one is wider than his own.
        staffrights::Actor manager;
        manager.manager = true;
        showWarning(company::assignableJobs(manager).isEmpty() ? QStringLiteral("请添加职位后再尝试！")
                                                              : staffrights::widerJobRefusal());
        return;
    }
    CommonAddWidget *popup = company::openPopup(this, QSize(545, 445), QStringLiteral("添加员工"));
    auto *add = new PersonManager_AddPeopleWidget(this);
    add->setChoiceLists(stores, jobs);
    popup->insertContent(0, add);
    popup->show();
    connect(add, &PersonManager_AddPeopleWidget::addsuccess, this, [this, popup] {
        popup->closeWidget();
        download_StaffList();
        auto *flash = new AlertFlashWidget(QStringLiteral("邀请短信已成功发送给对方"), 3000, ui->rightWidget);
        flash->move((ui->rightWidget->width() - flash->width()) / 2, 40);
        flash->show();
    });
}
