/*
 * Loads the job postings, draws a row for each and opens the pop-ups that show, add, change or
 * delete them. The constructor starts the first load; deal_jobListData() checks a reply and
 * replaces jobList, and showJobList() rebuilds the rows from it. A successful save or deletion
 * leads back to download_jobList(), so rows are not patched in place.
 */
#include "microsite/jobs/JoinUsListWidget.h"

#include "ui_JoinUsListWidget.h"

#include "microsite/MicroSiteKit.h"
#include "microsite/jobs/JoinUsAddEditWidget.h"
#include "microsite/jobs/JoinUsDetailMessageWidget.h"
#include "microsite/jobs/JoinUsListView.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/popups/CommonAddWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/keyboard/RowKeys.h"

namespace {
// Decides the add button once, in the constructor, and the row buttons at each rebuild.
constexpr int kJobsRight = 67;
}

JoinUsListWidget::JoinUsListWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::JoinUsListWidget)
{
    ui->setupUi(this);
    ui->pushButton_add->setVisible(microsite::mayManage(kJobsRight));
    // Return opens the marked posting as a click on its row does.
    openRowsByKeys(ui->customListWidget, [this](int row) {
        // The row number comes from the list widget, and at() must not be called with one outside
        // jobList.
        if (row >= 0 && row < jobList.size())
            showJobDetail(jobList.at(row));
    });
    request = new LatestRequest(this);
    connect(request, &LatestRequest::succeeded, this, &JoinUsListWidget::deal_jobListData);
    connect(request, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    connect(request, &LatestRequest::finished, this, [this] {
        if (busy)
            busy->stopAnimation();
    });
    // The first load needs request to exist, and its reply needs the handlers connected above.
    download_jobList();
    connect(ui->pushButton_add, &QPushButton::clicked, this, &JoinUsListWidget::add_newJob);
}

JoinUsListWidget::~JoinUsListWidget() = default;

QList<QWidget *> JoinUsListWidget::rows() const
{
    return ui->customListWidget->items();
}

void JoinUsListWidget::download_jobList()
{
    // A reload during a running one keeps the overlay that is there. busy is a QPointer: it turns
    // null when the overlay is destroyed, and the next load then makes a new one.
    if (!busy)
        busy = QProgressIndicator::showWaitOverlay(ui->customListWidget, false, QString());
    request->post(api::mtore_joinusposts, QByteArray());
}

void JoinUsListWidget::deal_jobListData(QJsonValue result_value)
{
    // Comes before the shape check, which has to judge the adjusted value.
    result_value = replyshape::withEmptyRows(result_value);
    // A reply of the wrong shape returns before jobList is touched, so the old rows and their data
    // stay in step.
    if (!replyshape::isPagedList(result_value, microsite::kMostRows, {QStringLiteral("id")})) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    auto *model = new MicroWebsite_JoinUsJob_Model(result_value, this);
    // The list is copied out, so it stays valid after the model is deleted.
    jobList = model->getDataList();
    model->deleteLater();
    showJobList();
}

void JoinUsListWidget::showJobList()
{
    // The old rows go first, so that row i stands for jobList.at(i); opening by keyboard relies on
    // this match.
    ui->customListWidget->clearItems();
    const bool mayManage = microsite::mayManage(kJobsRight);
    for (int i = 0; i < jobList.size(); ++i) {
        // A copy, because the handlers below capture it and run later, when jobList may have been
        // replaced.
        const MicroWebsite_JoinUsJob_Model::ListData job = jobList.at(i);
        auto *row = new JoinUsListView(this);
        row->setJobName(job.title);
        row->setEducation(job.xueli);
        row->setWorkExperience(job.jingyan);
        row->setSalary(job.xinzi);
        // A posting without a stored id could only be saved as a copy.
        if (!mayManage || !job.id.isValid())
            row->hideOperations();
        connect(row, &JoinUsListView::modifyClick, this, [this, job] { modifyJob(job); });
        connect(row, &JoinUsListView::deleteClick, this, [this, job] { deleteJob(job.id); });
        connect(row, &JoinUsListView::clickItem, this, [this, job] { showJobDetail(job); });
        ui->customListWidget->addItem(i, row);
    }
}

void JoinUsListWidget::deleteJob(RecordId id)
{
    // Without a valid id the request could not name a posting, so the question is not even asked.
    if (!id.isValid())
        return;
    auto *alert = new AlertWidget(this);
    alert->setSureText(QStringLiteral("删除"));
    // Nothing is sent until the question is confirmed, and the row stays until the reload after a
    // success.
    connect(alert, &AlertWidget::sureClick, this, [this, id] {
        if (auto *sent = FormSender(this).once().post(api::mtore_joinusdelete, FormBody().add(QStringLiteral("id"), id)))
            connect(sent, &NetRequestObjecet::loadSuccess, this, &JoinUsListWidget::download_jobList);
    });
    alert->showMessage(QStringLiteral("您确定要删除该职位招聘信息吗？"), 2, 1);
}

// job is null for a new posting. It is read before this method returns and is not kept, so
// modifyJob() may pass the address of its own parameter.
void JoinUsListWidget::openEditor(const QString &title, const MicroWebsite_JoinUsJob_Model::ListData *job)
{
    CommonAddWidget *popup = microsite::openPopup(this, QSize(712, 612), title);
    auto *editor = new JoinUsAddEditWidget(this);
    popup->insertContent(0, editor);
    popup->show();
    if (job)
        editor->setJobData(*job);
    connect(editor, &JoinUsAddEditWidget::addOrModifySuccess, this, [this, popup] {
        popup->closeWidget();
        download_jobList();
    });
}

void JoinUsListWidget::add_newJob()
{
    openEditor(QStringLiteral("添加职位"), nullptr);
}

void JoinUsListWidget::modifyJob(MicroWebsite_JoinUsJob_Model::ListData job)
{
    openEditor(QStringLiteral("修改职位"), &job);
}

void JoinUsListWidget::showJobDetail(MicroWebsite_JoinUsJob_Model::ListData job)
{
    CommonAddWidget *popup = microsite::openPopup(this, QSize(712, 612), QStringLiteral("职位详情"));
    auto *detail = new JoinUsDetailMessageWidget(this);
    popup->insertContent(0, detail);
    popup->show();
    detail->setJobData(job);
}
