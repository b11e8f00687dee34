#include "AppCenterSetStackWidget.h"

#include "AppItemLists.h"
#include "AppListCenterSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/kit/AlertWidget.h"
#include "widgets/kit/FormSender.h"
#include "widgets/kit/LatestRequest.h"
#include "widgets/kit/QProgressIndicator.h"
#include "widgets/lists/SortWidget.h"
#include "widgets/rights/CustomTreeWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QString jobName(const QVariantMap &job)
{
    return job.value(QStringLiteral("name")).toString();
}

} // namespace

AppCenterSetStackWidget::AppCenterSetStackWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AppCenterSetStackWidget"));
    resize(800, 650);
    auto *top = new QHBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);

    auto *column = new QWidget(this);
    column->setObjectName(QStringLiteral("widget_10"));
    column->setFixedWidth(150);
    column->setStyleSheet(QStringLiteral("#widget_10{background-color: rgb(244, 245, 246);}\n"
                                         "QWidget{font:14px \"微软雅黑\";color: rgb(80, 80, 80);}\n"
                                         "QPushButton{border:0px;}"));
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    pushButton_1 = new QPushButton(QStringLiteral("基本设置"), column);
    pushButton_1->setObjectName(QStringLiteral("pushButton_1"));
    pushButton_1->setMinimumHeight(40);
    pushButton_1->setCursor(Qt::PointingHandCursor);
    columnLayout->addWidget(pushButton_1);
    widget_job = new CustomTreeWidget(column);
    widget_job->setObjectName(QStringLiteral("widget_job"));
    columnLayout->addWidget(widget_job);
    columnLayout->addStretch(1);
    top->addWidget(column);

    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    top->addWidget(stackedWidget, 1);

    page = new QWidget(stackedWidget);
    page->setObjectName(QStringLiteral("page"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    auto *auth = new QWidget(page);
    auth->setObjectName(QStringLiteral("widget_auth"));
    auto *authLayout = new QVBoxLayout(auth);
    authLayout->setContentsMargins(10, 15, 10, 0);
    authLayout->setSpacing(5);
    auto *caption = new QLabel(QStringLiteral("应用显示与排序(拖动排序)："), auth);
    caption->setObjectName(QStringLiteral("label_4"));
    caption->setFixedHeight(24);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setWordWrap(true);
    authLayout->addWidget(caption);
    widget_chooseAndSort_app = new SortWidget(auth);
    widget_chooseAndSort_app->setObjectName(QStringLiteral("widget_chooseAndSort_app"));
    authLayout->addWidget(widget_chooseAndSort_app);
    notice = new QLabel(auth);
    notice->setObjectName(QStringLiteral("label_notice"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setStyleSheet(QStringLiteral("color: rgb(140, 140, 140);"));
    notice->hide();
    authLayout->addWidget(notice);
    authLayout->addStretch(1);
    pageLayout->addWidget(auth, 1);
    auto *bottom = new QWidget(page);
    bottom->setObjectName(QStringLiteral("widget_bottom"));
    bottom->setFixedHeight(60);
    bottom->setStyleSheet(QStringLiteral("#widget_bottom{border-top:1px solid rgb(212,212,212);}\n"
                                         "QPushButton{border:1px solid rgb(221, 221, 221);color: rgb(58, 59, 51);"
                                         "border-radius:3px;min-width:60px;min-height:30px;padding:0px 8px;}"));
    auto *bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(45, 0, 25, 0);
    bottomLayout->setSpacing(10);
    bottomLayout->addStretch(1);
    pushButton_cancle = new QPushButton(QStringLiteral("取消"), bottom);
    pushButton_cancle->setObjectName(QStringLiteral("pushButton_cancle"));
    pushButton_cancle->setCursor(Qt::PointingHandCursor);
    bottomLayout->addWidget(pushButton_cancle);
    pushButton_sure = new QPushButton(QStringLiteral("保存设置"), bottom);
    pushButton_sure->setObjectName(QStringLiteral("pushButton_sure"));
    pushButton_sure->setCursor(Qt::PointingHandCursor);
    bottomLayout->addWidget(pushButton_sure);
    pageLayout->addWidget(bottom);
    stackedWidget->addWidget(page);

    auto *table = new UserMessage_DataSqlTable(this);
    // Only managers set the apps of each job.
    if (!table->getUserMessage().userinfo.ismanager)
        widget_job->hide();
    table->deleteLater();

    connect(pushButton_1, &QPushButton::clicked, this, [this] { switchPage(1); });
    connect(widget_job, &CustomTreeWidget::clickIndex, this, &AppCenterSetStackWidget::chooseJob);
    switchPage(1);
    loadjob();
    widget_job->setTitle(QStringLiteral("应用设置"));
    connect(pushButton_cancle, &QPushButton::clicked, this, &AppCenterSetStackWidget::closeWidget);
    connect(pushButton_sure, &QPushButton::clicked, this, &AppCenterSetStackWidget::submitModify);
}

void AppCenterSetStackWidget::switchPage(int kind)
{
    if (kind == 1) {
        if (!setWidget) {
            setWidget = new AppListCenterSetWidget(this);
            connect(setWidget, &AppListCenterSetWidget::closeWidget, this, &AppCenterSetStackWidget::closeWidget);
            connect(setWidget, &AppListCenterSetWidget::setSuccess, this, &AppCenterSetStackWidget::setSuccess);
            stackedWidget->addWidget(setWidget);
        }
        stackedWidget->setCurrentWidget(setWidget);
    } else if (kind == 2) {
        stackedWidget->setCurrentIndex(0);
    }
}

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
        pushButton_sure->setText(
            QStringLiteral("保存<%1>设置").arg(jobName(job).replace(QLatin1Char('&'), QStringLiteral("&&"))));
        downloadAuthOfJob(job.value(QStringLiteral("id")).toInt());
    }
    switchPage(2);
}

void AppCenterSetStackWidget::downloadAuthOfJob(int id)
{
    jobId = id;
    // The tiles of the job shown before go at once: they must not be taken
    // for this job's, nor saved under its id.
    shownJob = 0;
    widget_chooseAndSort_app->setItems({}, 5);
    notice->setText(QStringLiteral("正在读取该职务的应用..."));
    notice->show();
    auto *request = new NetRequestObjecet(this);
    warnOnRequestFailure(request);
    QPointer<QProgressIndicator> busy = QProgressIndicator::showWaitOverlay(stackedWidget, true, QString());
    connect(request, &NetRequestObjecet::loadFinish, this, [busy, request] {
        if (busy)
            busy->stopAnimation();
        request->deleteLater();
    });
    connect(request, &NetRequestObjecet::loadFail, this, [this, id](int) {
        if (id == jobId)
            notice->setText(QStringLiteral("该职务的应用读取失败，请重新选择职务"));
    });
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
    if (!appItemsOfReply(resultValue, &items)) {
        notice->setText(QStringLiteral("该职务的应用读取失败，请重新选择职务"));
        tellWrongShapeOn(this);
        return;
    }
    notice->hide();
    widget_chooseAndSort_app->setItems(items, 5);
    shownJob = jobId;
}

void AppCenterSetStackWidget::submitModify()
{
    if (saving)
        return;
    if (shownJob == 0 || shownJob != jobId) {
        showWarning(QStringLiteral("该职务的应用尚未读取完成，请稍后再保存"));
        return;
    }
    if (widget_chooseAndSort_app->noneChosen()) {
        showWarning(QStringLiteral("请至少选择一个应用显示"));
        return;
    }
    const QString name = jobIndex >= 0 && jobIndex < jobList.size()
                             ? QStringLiteral("<%1>").arg(jobName(jobList.at(jobIndex)))
                             : QString();
    const QByteArray body = FormBody()
                                .add(QStringLiteral("id"), shownJob)
                                .add(QStringLiteral("appitem"), appItemsText(widget_chooseAndSort_app->getItemList()));
    if (auto *request = FormSender(this, &saving).post(api::softpack_companyappconfig, body)) {
        connect(request, &NetRequestObjecet::loadSuccess, this,
                [name] { showTip(QStringLiteral("保存%1可显示的应用设置成功！").arg(name)); });
    }
}
