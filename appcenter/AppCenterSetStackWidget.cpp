/*
 * Holds the settings window: the quick bar page and, for managers, a list of jobs whose apps can
 * be chosen and sorted. Choosing a job sets jobId and starts a download; only when its list has
 * arrived and is on screen does shownJob take the same id. submitModify saves only while the two
 * agree, so a list can't be stored under another job. Each download has its own request object, so
 * answers may come in any order and are matched by the id they were asked for.
 */
#include "AppCenterSetStackWidget.h"
#include "core/JsonFields.h"
#include "ui_AppCenterSetStackWidget.h"

#include "AppItemLists.h"
#include "AppListCenterSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "core/ReplyShape.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/SortWidget.h"
#include "widgets/rights/CustomTreeWidget.h"
#include "widgets/rights/JobRightsEditor.h"
#include "widgets/rights/SettingsWindowFrame.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

QString jobName(const QVariantMap &job)
{
    return jsonfields::text(job.value(QStringLiteral("name")));
}

} // namespace

AppCenterSetStackWidget::AppCenterSetStackWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::AppCenterSetStackWidget>())
{
    ui->setupUi(this);
    pushButton_1 = ui->pushButton_1;
    widget_job = ui->widget_job;
    stackedWidget = ui->stackedWidget;
    widget_chooseAndSort_app = ui->widget_chooseAndSort_app;
    notice = ui->label_notice;
    pushButton_cancle = ui->pushButton_cancle;
    pushButton_sure = ui->pushButton_sure;
    notice->hide();

    auto *table = new UserMessage_DataSqlTable(this);
    // Only managers set the apps of each job.
    if (!table->getUserMessage().userinfo.ismanager)
        widget_job->hide();
    table->deleteLater();

    SettingsWindowFrame::takeTabKeys({pushButton_1});
    connect(pushButton_1, &QPushButton::clicked, this, [this] { switchPage(1); });
    connect(widget_job, &CustomTreeWidget::clickIndex, this, &AppCenterSetStackWidget::chooseJob);
    switchPage(1);
    loadjob();
    widget_job->setTitle(QStringLiteral("应用设置"));
    // Signal to signal: cancelling only asks the owner to close the window and undoes nothing
    // here.
    connect(pushButton_cancle, &QPushButton::clicked, this, &AppCenterSetStackWidget::closeWidget);
    connect(pushButton_sure, &QPushButton::clicked, this, &AppCenterSetStackWidget::submitModify);
}

AppCenterSetStackWidget::~AppCenterSetStackWidget() = default;

void AppCenterSetStackWidget::switchPage(int kind)
{
    SettingsWindowFrame::markTabs({pushButton_1}, kind == 1 ? pushButton_1 : nullptr);
    // The tree marks a row just while the job page is in front; -1 stands for no row. chooseJob
    // therefore sets jobIndex before it calls this.
    widget_job->chooseIndex(kind == 2 ? jobIndex : -1);
    if (kind == 1) {
        if (!setWidget) {
            setWidget = new AppListCenterSetWidget(this);
            connect(setWidget, &AppListCenterSetWidget::closeWidget, this, &AppCenterSetStackWidget::closeWidget);
            connect(setWidget, &AppListCenterSetWidget::setSuccess, this, &AppCenterSetStackWidget::setSuccess);
            stackedWidget->addWidget(setWidget);
        }
        stackedWidget->setCurrentWidget(setWidget);
    } else if (kind == 2) {
        // The job page comes with the form at index 0, while the settings page is appended on its
        // first showing and is addressed by pointer.
        stackedWidget->setCurrentIndex(0);
    }
}

// Every job gives one name, in list order, so the row clicked in the tree is also the index into
// jobList.
void AppCenterSetStackWidget::loadjob()
{
    BaseMessage_SqlTable table;
    QVariantMap row;
    jobList = table.getJobList(row);
    QStringList names;
    for (const QVariantMap &job : qAsConst(jobList))
        names << jobName(job);
    widget_job->setSonTrees(names, false);
}

void AppCenterSetStackWidget::chooseJob(int row)
{
    jobIndex = row;
    if (row >= 0 && row < jobList.size()) {
        const QVariantMap job = jobList.at(row);
        nameJobOnSave(pushButton_sure, jobName(job));
        downloadAuthOfJob(RecordId::of(job.value(QStringLiteral("id"))));
    }
    switchPage(2);
}

// Empties the list, then asks for the apps of one job. Until a readable answer is in, shownJob
// stays blank and submitModify refuses to save.
void AppCenterSetStackWidget::downloadAuthOfJob(RecordId id)
{
    jobId = id;
    // The tiles of the job shown before go at once: they must not be taken
    // for this job's, nor saved under its id.
    shownJob = RecordId();
    widget_chooseAndSort_app->setItems({}, 5);
    if (!id.isValid()) {
        // A job the dictionary holds without an id has no apps to ask for.
        notice->setText(replyshape::wrongShapeText());
        notice->show();
        return;
    }
    notice->setText(QStringLiteral("正在读取该职务的应用..."));
    notice->show();
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    QPointer<QProgressIndicator> busy = QProgressIndicator::showWaitOverlay(stackedWidget, true, QString());
    // Each request carries its own overlay in the capture, so finishing one does not stop the
    // overlay of another. The QPointer turns null if the overlay is gone already.
    connect(request, &NetRequestObjecet::loadFinish, this, [busy, request] {
        if (busy)
            busy->stopAnimation();
        request->deleteLater();
    });
    connect(request, &NetRequestObjecet::loadFail, this, [this, id](int) {
        if (id == jobId)
            notice->setText(QStringLiteral("该职务的应用读取失败，请重新选择职务"));
    });
    // Example: job 7 is chosen, then job 9, so jobId is 9. The answer for 7 fails the comparison
    // and is dropped, whether it comes first or last; the answer for 9 fills the list.
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, id](QJsonValue value) {
        // An answer for a job chosen before is dropped.
        if (id != jobId)
            return;
        deal_downloadJobAuth(value);
    });
    request->download(api::softpack_getcompanyappconfig, FormBody().add(QStringLiteral("id"), id));
}

void AppCenterSetStackWidget::deal_downloadJobAuth(QJsonValue resultValue)
{
    QList<QVariantMap> items;
    // On an unreadable answer the notice stays visible and shownJob stays blank, so the empty list
    // can't be saved as this job's choice.
    if (!appItemsOfReply(resultValue, &items)) {
        notice->setText(QStringLiteral("该职务的应用读取失败，请重新选择职务"));
        tellWrongShapeOn(this);
        return;
    }
    notice->hide();
    widget_chooseAndSort_app->setItems(items, 5);
    // Set last, once the items are in the widget, because this is what allows saving.
    shownJob = jobId;
}

void AppCenterSetStackWidget::submitModify()
{
    if (saving)
        return;
    // Both tests are needed: for a job without an id, jobId and shownJob are both blank, and the
    // comparison alone could let the save through.
    if (!shownJob.isValid() || shownJob != jobId) {
        showWarning(QStringLiteral("该职务的应用尚未读取完成，请稍后再保存"));
        return;
    }
    if (widget_chooseAndSort_app->noneChosen()) {
        showWarning(QStringLiteral("请至少选择一个应用显示"));
        return;
    }
    // The name is fixed at sending, since another job may be chosen before the answer arrives.
    // Without a valid row it is empty and the message goes without it.
    const QString name = jobIndex >= 0 && jobIndex < jobList.size()
                             ? QStringLiteral("<%1>").arg(jobName(jobList.at(jobIndex)))
                             : QString();
    const QByteArray body = FormBody()
                                .add(QStringLiteral("id"), shownJob)
                                .add(QStringLiteral("appitem"), appItemsText(widget_chooseAndSort_app->getItemList()));
    // saving is handed over by address and blocks a second click through the test at the top. The
    // result is null when no request was made, and then there is nothing to connect.
    if (auto *request = FormSender(this, &saving).post(api::softpack_companyappconfig, body)) {
        connect(request, &NetRequestObjecet::loadSuccess, this,
                [name] { showTip(QStringLiteral("保存%1可显示的应用设置成功！").arg(name)); });
    }
}
