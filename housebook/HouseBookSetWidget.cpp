#include "housebook/HouseBookSetWidget.h"
#include "ui_HouseBookSetWidget.h"

#include "housebook/HouseBookBaseSetWidget.h"
#include "housebook/HouseBookHighSeperateSetWidget.h"
#include "housebook/HouseBookItemSetWidget.h"
#include "housebook/HouseBookRentSetWidget.h"
#include "housebook/HouseBookSaleSetWidget.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/AlertWidget.h"
#include "widgets/LatestRequest.h"
#include "widgets/QProgressIndicator.h"

#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const char kPlainLeftButton[] = "border:0px;color: rgb(80, 80, 80);";
const char kChosenLeftButton[] = "background-color: rgb(255, 255, 255);border:0px;color: rgb(80, 80, 80);";
constexpr int kHouseBookModule = 2;
constexpr int kJobPage = 6;

int moduleIndexOf(const QList<QVariantMap> &modules, int appId)
{
    for (int i = 0; i < modules.size(); ++i) {
        if (modules.at(i).value(QStringLiteral("id")).toInt() == appId)
            return i;
    }
    return -1;
}

} // namespace

HouseBookSetWidget::HouseBookSetWidget(QWidget *parent, int chooseIndex)
    : QWidget(parent)
    , ui(std::make_unique<Ui::HouseBookSetWidget>())
{
    ui->setupUi(this);
    {
        UserMessage_DataSqlTable users;
        manager = users.getUserMessage().userinfo.ismanager;
    }
    if (!manager) {
        ui->pushButton_4->hide();
        ui->pushButton_5->hide();
        ui->widget_job->hide();
    }
    // Nothing to save until a job's rights have arrived.
    ui->pushButton_sure->setEnabled(false);
    ui->widget_auth->hide();

    authRequest = new LatestRequest(this);
    connect(authRequest, &LatestRequest::succeeded, this, &HouseBookSetWidget::deal_downloadJobAuth);
    connect(authRequest, &LatestRequest::failed, this, [this](int, const QString &reason) {
        showAuthNotice(QStringLiteral("职位权限加载失败，请重新选择职位"));
        if (!reason.isEmpty())
            showWarning(reason);
    });
    connect(authRequest, &LatestRequest::finished, this, [this] {
        if (authOverlay)
            authOverlay->stopAnimation();
    });

    childWidgetSwitch();
    setCurrentPage(chooseIndex);
    loadjob();

    connect(ui->widget_auth, &PermissionHouseBookWidget::valueChange, this,
            [this](const QList<QVariantMap> &list) { dealBackValue(kHouseBookModule, list); });
    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &HouseBookSetWidget::closeWidget);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &HouseBookSetWidget::submitModify);
}

HouseBookSetWidget::~HouseBookSetWidget() = default;

void HouseBookSetWidget::childWidgetSwitch()
{
    connect(ui->pushButton_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(ui->pushButton_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
    connect(ui->pushButton_3, &QPushButton::clicked, this, [this] { setCurrentPage(3); });
    connect(ui->pushButton_4, &QPushButton::clicked, this, [this] { setCurrentPage(4); });
    connect(ui->pushButton_5, &QPushButton::clicked, this, [this] { setCurrentPage(5); });
    connect(ui->widget_job, &CustomTreeWidget::clickIndex, this, &HouseBookSetWidget::chooseJob);
}


void HouseBookSetWidget::forwardPageSignals(QWidget *page, bool withSuccess)
{
    // By signature, so that every page class with these signals fits.
    connect(page, SIGNAL(closeWidget()), this, SIGNAL(closeWidget()));
    if (withSuccess)
        connect(page, SIGNAL(setSuccess()), this, SIGNAL(setSuccess()));
}

QWidget *HouseBookSetWidget::pageOf(int index) const
{
    switch (index) {
    case 1: return baseSetWidget;
    case 2: return saleSetWidget;
    case 3: return rentSetWidget;
    case 4: return itemSetWidget;
    case 5: return highSeperateSetWidget;
    default: return nullptr;
    }
}

void HouseBookSetWidget::setCurrentPage(int chooseIndex)
{
    const QList<QPushButton *> buttons{ui->pushButton_1, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4,
                                       ui->pushButton_5};
    for (QPushButton *button : buttons)
        button->setStyleSheet(QString::fromLatin1(kPlainLeftButton));
    ui->widget_job->chooseIndex(-1);

    // The category and collaboration pages and the job rights are managers' only.
    const bool managersOnly = chooseIndex >= 4 && chooseIndex <= kJobPage;
    if (managersOnly && !manager)
        return;

    if (chooseIndex >= 1 && chooseIndex <= 5) {
        buttons.at(chooseIndex - 1)->setStyleSheet(QString::fromLatin1(kChosenLeftButton));
        QWidget *page = pageOf(chooseIndex);
        if (!page) {
            switch (chooseIndex) {
            case 1: page = baseSetWidget = new HouseBookBaseSetWidget(this); break;
            case 2: page = saleSetWidget = new HouseBookSaleSetWidget(this); break;
            case 3: page = rentSetWidget = new HouseBookRentSetWidget(this); break;
            case 4: page = itemSetWidget = new HouseBookItemSetWidget(this); break;
            default: page = highSeperateSetWidget = new HouseBookHighSeperateSetWidget(this); break;
            }
            forwardPageSignals(page, chooseIndex != 5);
        }
        if (ui->stackedWidget->indexOf(page) < 0)
            ui->stackedWidget->addWidget(page);
        ui->stackedWidget->setCurrentWidget(page);
    } else if (chooseIndex == kJobPage) {
        ui->widget_job->chooseIndex(currentJobIndex);
        ui->stackedWidget->setCurrentWidget(ui->page);
    }
}

void HouseBookSetWidget::loadjob()
{
    BaseMessage_SqlTable table;
    QVariantMap row;
    jobList = table.getJobList(row);
    QStringList names;
    for (const QVariantMap &job : jobList)
        names << job.value(QStringLiteral("name")).toString();
    ui->widget_job->setSonTrees(names, false);
}

void HouseBookSetWidget::chooseJob(int index)
{
    if (!manager)
        return;
    currentJobIndex = index;
    if (index >= 0 && index < jobList.size()) {
        const QVariantMap job = jobList.at(index);
        // "&" in a button's caption would mark a shortcut key instead of showing.
        const QString name = job.value(QStringLiteral("name")).toString().replace(QLatin1Char('&'), QStringLiteral("&&"));
        ui->pushButton_sure->setText(QStringLiteral("保存<%1>设置").arg(name));
        downloadAuthOfJob(job.value(QStringLiteral("id")).toInt());
    }
    setCurrentPage(kJobPage);
}

void HouseBookSetWidget::downloadAuthOfJob(int jobId)
{
    currentJobId = jobId;
    // What is held belongs to the job before; until this job's rights arrive
    // there is nothing to show and nothing to save.
    jobAuthList.clear();
    filledItems.clear();
    authJobId = 0;
    ui->pushButton_sure->setEnabled(false);
    showAuthNotice(QString());

    if (authOverlay)
        authOverlay->stopAnimation();
    authOverlay = QProgressIndicator::showWaitOverlay(ui->stackedWidget, true, QString());
    // A newer click drops the reply to an older one.
    authRequest->post(api::workcenter_jobauthInfo, FormBody().add(QStringLiteral("id"), jobId));
}

void HouseBookSetWidget::deal_downloadJobAuth(QJsonValue resultValue)
{
    if (!resultValue.isArray()) {
        showAuthNotice(QStringLiteral("职位权限加载失败，请重新选择职位"));
        showWarning(QStringLiteral("职位权限数据有误，请稍后重试！"));
        return;
    }
    jobAuthList.clear();
    for (const QJsonValue &module : resultValue.toArray()) {
        if (module.isObject())
            jobAuthList.append(module.toObject().toVariantMap());
    }
    authJobId = currentJobId;
    fillAuth();
    ui->pushButton_sure->setEnabled(true);
}

void HouseBookSetWidget::fillAuth()
{
    const int index = moduleIndexOf(jobAuthList, kHouseBookModule);
    if (index < 0) {
        // The page would still show the job before: show none instead.
        showAuthNotice(QStringLiteral("该职位暂无房源本权限"));
        return;
    }
    ui->widget_auth->setPermissionList(jobAuthList.at(index).value(QStringLiteral("content")).toList());
    filledItems = ui->widget_auth->valueList();
    ui->label_noAuth->hide();
    ui->widget_auth->show();
}

void HouseBookSetWidget::dealBackValue(int appId, QList<QVariantMap> list)
{
    if (authJobId == 0 || authJobId != currentJobId)
        return;
    const int index = moduleIndexOf(jobAuthList, appId);
    if (index < 0)
        return;
    QVariantMap module = jobAuthList.at(index);
    QVariantList content = module.value(QStringLiteral("content")).toList();
    for (int i = 0; i < list.size(); ++i) {
        const QVariantMap &item = list.at(i);
        // What the page only normalised while filling is no edit.
        if (appId == kHouseBookModule && i < filledItems.size() && item == filledItems.at(i))
            continue;
        const int id = item.value(QStringLiteral("id")).toInt();
        for (QVariant &element : content) {
            if (element.toMap().value(QStringLiteral("id")).toInt() == id) {
                element = item;
                break;
            }
        }
    }
    module.insert(QStringLiteral("content"), content);
    jobAuthList[index] = module;
}

void HouseBookSetWidget::submitModify()
{
    if (saving || authJobId == 0 || authJobId != currentJobId)
        return;
    BaseSqlObject json;
    const QString content = json.mapVectorToJson(jobAuthList);
    const QByteArray body = FormBody().add(QStringLiteral("content"), content).add(QStringLiteral("id"), authJobId);

    saving = true;
    auto *request = new NetRequestObjecet(this);
    QProgressIndicator *overlay = QProgressIndicator::showWaitOverlay(this, true, QString());
    connect(request, &NetRequestObjecet::loadFinish, overlay, &QProgressIndicator::stopAnimation);
    connect(request, &NetRequestObjecet::loadFinish, this, [this, request] {
        saving = false;
        request->deleteLater();
    });
    const int jobIndex = currentJobIndex;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, jobIndex] {
        QString label;
        if (jobIndex >= 0 && jobIndex < jobList.size())
            label = QStringLiteral("&lt;%1&gt;")
                        .arg(jobList.at(jobIndex).value(QStringLiteral("name")).toString().toHtmlEscaped());
        // Marked up so that the job's name shows as written.
        showTip(QStringLiteral("<span>保存%1权限设置成功！</span>").arg(label));
    });
    request->download(api::workcenter_jobedit, body);
}

void HouseBookSetWidget::showAuthNotice(const QString &text)
{
    ui->widget_auth->hide();
    ui->label_noAuth->setText(text);
    ui->label_noAuth->show();
}
