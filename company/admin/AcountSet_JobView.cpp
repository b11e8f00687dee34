/*
 * Lists the company's jobs and lets the user add, edit or delete one. The list view fills itself
 * from the stored jobs first, then asks the server and replaces both the store and the rows with
 * the reply. Rows only send signals upward; the list view opens the pop-ups and posts deletions,
 * while the form posts additions and edits itself. A successful change ends in refreshJobList, so
 * the rows come from the server rather than from what was typed.
 */
#include "company/admin/AcountSet_JobView.h"
#include "core/FieldRules.h"
#include "core/JsonFields.h"

#include "ui_AcountSet_AddJobWidget.h"
#include "ui_AcountSet_JobListView.h"
#include "ui_AcountSet_JobView.h"

#include "company/CompanyKit.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "core/StaffRights.h"
#include "storage/BaseMessage_SqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>

namespace {

RecordId jobIdOf(const QVariantMap &job)
{
    return RecordId::of(job.value(QStringLiteral("id")));
}
} // namespace

AcountSet_JobListView::AcountSet_JobListView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AcountSet_JobListView)
{
    ui->setupUi(this);
    ui->jobNameLabel->setTextFormat(Qt::PlainText);
    connect(ui->setButton, &QPushButton::clicked, this, &AcountSet_JobListView::editJobAuth);
    // The row hands over its whole map as it stands at the click, so the list view needs no lookup
    // to fill the form.
    connect(ui->editBtn, &QPushButton::clicked, this, [this] { emit editJob(m_jobMap); });
    connect(ui->deleteBtn, &QPushButton::clicked, this, [this] { emit deleteJob(m_jobMap); });
}

AcountSet_JobListView::~AcountSet_JobListView() = default;

void AcountSet_JobListView::setJobData(const QVariantMap &job)
{
    m_jobMap = job;
    // A long name is cut with its tooltip; the row keeps its 1 : 4 : 1 columns.
    ui->jobNameLabel->setOmitText(replyshape::shown(jsonfields::text(job.value(QStringLiteral("name")))), QString());
    ui->desLabel->setOmitText(replyshape::shown(jsonfields::text(job.value(QStringLiteral("contents")))), QString());
}

AcountSet_AddJobWidget::AcountSet_AddJobWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AcountSet_AddJobWidget)
{
    ui->setupUi(this);
    connect(ui->sureToolButton, &QToolButton::clicked, this, &AcountSet_AddJobWidget::deal_addJob);
}

AcountSet_AddJobWidget::~AcountSet_AddJobWidget() = default;

void AcountSet_AddJobWidget::loadJob(const QString &name, const QString &describe, RecordId id)
{
    // A valid id turns the form into an editor, as deal_addJob tests it to choose the address. A
    // form on which loadJob was not called adds a job.
    m_jobId = id;
    ui->nameLineEdit->setText(name);
    ui->desLineEdit->setText(describe);
}

void AcountSet_AddJobWidget::deal_addJob()
{
    // The flag is handed to FormSender below; without this test a quick second click could add the
    // same job twice.
    if (m_sending)
        return;
    const QString name = ui->nameLineEdit->text();
    const QString describe = ui->desLineEdit->text();
    if (fieldrules::isBlank(name)) {
        warnAt(ui->nameLineEdit, QStringLiteral("请填写职位名称"));
        return;
    }
    if (name == QStringLiteral("管理员")) {
        warnAt(ui->nameLineEdit, QStringLiteral("职位名称不能与管理员同名，请修改职位名称!"));
        return;
    }
    if (fieldrules::isBlank(describe)) {
        warnAt(ui->desLineEdit, QStringLiteral("请填写职位描述"));
        return;
    }
    FormBody body;
    body.add(QStringLiteral("name"), name).add(QStringLiteral("describe"), describe);
    // Settled before sending and captured by value, so the reply is answered as the same kind of
    // request that went out.
    const bool edit = m_jobId.isValid();
    if (edit)
        body.add(QStringLiteral("id"), m_jobId);
    auto *request =
        FormSender(this, &m_sending).post(edit ? api::workcenter_jobedit : api::workcenter_jobadd, body);
    if (!request)
        return;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, edit] {
        if (edit)
            emit editSuccss();
        else
            emit addSuccess();
        // The tip comes after the signal: the list view closes the pop-up and starts its refresh
        // in the slot, and the tip is shown once that has returned.
        showTip(edit ? QStringLiteral("修改职位成功!") : QStringLiteral("添加职位成功!"));
    });
}

AcountSet_JobView::AcountSet_JobView(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::AcountSet_JobView)
{
    ui->setupUi(this);
    m_load = new company::PageLoad(this, ui->customListWidget, false);
    connect(m_load, &company::PageLoad::succeeded, this, &AcountSet_JobView::dealJobListData);
    // refreshJobList posts through m_load, so the loader must exist and have its succeeded signal
    // connected before this first call.
    refreshJobList();
    connect(ui->addStoreBtn, &QPushButton::clicked, this, &AcountSet_JobView::addJob);
}

AcountSet_JobView::~AcountSet_JobView() = default;

QList<QWidget *> AcountSet_JobView::rows() const
{
    return ui->customListWidget->items();
}

void AcountSet_JobView::refreshJobList()
{
    // The stored list shows at once; the company's list replaces it, and is
    // stored for every reader, when it comes in the right shape.
    if (rows().isEmpty())
        fillJobList(storedJobs());
    // Rows already on show, for example after an edit, stay until the answer comes, and they
    // remain if the request fails.
    m_load->post(api::workcenter_jobposts, QByteArray());
}

QList<QVariantMap> AcountSet_JobView::storedJobs()
{
    QVariantMap row;
    return BaseMessage_SqlTable().getJobList(row);
}

void AcountSet_JobView::dealJobListData(QJsonValue resultValue)
{
    // Each job carries what it holds, which the staff pages weigh jobs by.
    if (!replyshape::isNothing(resultValue)
        && !replyshape::isRowListWithParts(resultValue, company::kMostRows, {QStringLiteral("rights")},
                                           staffrights::kMostRightItems, {replyshape::recordKey()})) {
        // A misshapen reply stops here, before the store and the rows are touched, so both keep
        // what they had.
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    // The list is stored as one compact JSON text. A reply of nothing passes the check above too,
    // so it is stored and shown rather than reported as misshapen.
    BaseMessage_SqlTable().updateValue(
        QStringLiteral("job"), QString::fromUtf8(QJsonDocument(jsonfields::list(resultValue)).toJson(QJsonDocument::Compact)));
    QList<QVariantMap> jobs;
    fillJobList(jsonfields::maps(resultValue));
}

void AcountSet_JobView::fillJobList(const QList<QVariantMap> &jobs)
{
    ui->customListWidget->clearItems();
    // The limit matters for the stored list, which comes here without the check a reply goes
    // through: of 10001 stored jobs the last would get no row.
    for (int i = 0; i < jobs.size() && i < company::kMostRows; ++i) {
        auto *item = new AcountSet_JobListView;
        ui->customListWidget->addItem(i, item);
        item->setJobData(jobs.at(i));
        // Copied into the lambda because the jobs list belongs to the caller and may be gone by
        // the time the button is clicked.
        const RecordId id = jobIdOf(jobs.at(i));
        connect(item, &AcountSet_JobListView::editJobAuth, this, [this, id] { emit jobAuthSet(id); });
        connect(item, &AcountSet_JobListView::editJob, this, &AcountSet_JobView::editJob);
        connect(item, &AcountSet_JobListView::deleteJob, this, &AcountSet_JobView::deleteJob);
    }
}

void AcountSet_JobView::addJob()
{
    CommonAddWidget *popup = company::openPopup(this, QSize(450, 385), QStringLiteral("添加职位"));
    auto *form = new AcountSet_AddJobWidget(this);
    popup->insertContent(0, form);
    popup->show();
    // The lambda holds the pop-up of this very form, so its success closes its own window; until
    // then the form stays open with the typed text.
    connect(form, &AcountSet_AddJobWidget::addSuccess, this, [this, popup] {
        popup->closeWidget();
        refreshJobList();
    });
}

void AcountSet_JobView::editJob(QVariantMap map)
{
    const QString name = jsonfields::text(map.value(QStringLiteral("name")));
    CommonAddWidget *popup =
        company::openPopup(this, QSize(545, 385), QStringLiteral("修改职位(%1)").arg(replyshape::shown(name)));
    auto *form = new AcountSet_AddJobWidget(this);
    // This call gives the form its id, which makes the later post an edit; without it the form
    // would add a second job.
    form->loadJob(name, jsonfields::text(map.value(QStringLiteral("describe"))), jobIdOf(map));
    popup->insertContent(0, form);
    popup->show();
    connect(form, &AcountSet_AddJobWidget::editSuccss, this, [this, popup] {
        popup->closeWidget();
        refreshJobList();
    });
}

void AcountSet_JobView::deleteJob(QVariantMap map)
{
    // While a deletion is out the rows ask nothing again.
    if (FormSender::isSending(this))
        return;
    auto *box = new AlertWidget;
    // Taken before the question opens, so a list refreshed in the meantime cannot change which job
    // the answer deletes.
    const RecordId id = jobIdOf(map);
    // The view may be destroyed while the question is still open; the guarded pointer then reads
    // null and nothing is sent.
    QPointer<AcountSet_JobView> self(this);
    connect(box, &AlertWidget::sureClick, this, [self, id] {
        if (!self)
            return;
        auto *request = FormSender(self).coverOn(nullptr).once().post(api::workcenter_jobdelete,
                                                                      FormBody().add(QStringLiteral("id"), id));
        // The row is not taken out by hand: the list is loaded again only after the server has
        // accepted the deletion, so a refused one leaves the row where it was.
        if (request)
            connect(request, &NetRequestObjecet::loadSuccess, self, &AcountSet_JobView::refreshJobList);
    });
    box->showMessage(QStringLiteral("您确定要删除该职位吗？删除前请更改所有该职位员工身份！"), 2, 1);
}
