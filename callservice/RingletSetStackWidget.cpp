#include "RingletSetStackWidget.h"
#include "ui_RingletSetStackWidget.h"

#include "RingletBaseSetWidget.h"
#include "RingletSafePhoneManagerWidget.h"

#include "widgets/rights/CustomTreeWidget.h"
#include "widgets/rights/JobRightsEditor.h"
#include "widgets/rights/PermissionRingletWidget.h"
#include "widgets/rights/SettingsWindowFrame.h"

#include <QPushButton>
#include <QStackedWidget>

namespace {

constexpr int kRingletModule = 14;

} // namespace

RingletSetStackWidget::RingletSetStackWidget(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::RingletSetStackWidget>())
{
    ui->setupUi(this);
    ui->label_noAuth->hide();
    rightsEditor = new JobRightsEditor(kRingletModule, ui->stackedWidget, this);
    SettingsWindowFrame::connectRightsPage(rightsEditor, ui->widget_auth, ui->label_noAuth, ui->pushButton_sure,
                                           QStringLiteral("该职位暂无电话服务权限"),
                                           [this](const QVariantList &content) { ui->widget_auth->loadValue(content); });
    loadjob();
    connect(ui->widget_auth, &PermissionRingletWidget::valueChange, rightsEditor,
            [this](const QList<QVariantMap> &list) { rightsEditor->merge(list); });
    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &RingletSetStackWidget::closeWidget);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &RingletSetStackWidget::submitModify);
    connect(ui->widget_job, &CustomTreeWidget::clickIndex, this, &RingletSetStackWidget::chooseJob);
    SettingsWindowFrame::takeTabKeys({ui->pushButton_1, ui->pushButton_2});
    connect(ui->pushButton_1, &QPushButton::clicked, this, [this] { switchPage(2); });
    connect(ui->pushButton_2, &QPushButton::clicked, this, [this] { switchPage(3); });
    switchPage(2);
}

RingletSetStackWidget::~RingletSetStackWidget() = default;

PermissionRingletWidget *RingletSetStackWidget::rightsPage() const
{
    return ui->widget_auth;
}

QPushButton *RingletSetStackWidget::saveButton() const
{
    return ui->pushButton_sure;
}

QStackedWidget *RingletSetStackWidget::pages() const
{
    return ui->stackedWidget;
}

void RingletSetStackWidget::loadjob()
{
    ui->widget_job->setSonTrees(rightsEditor->loadJobs(), false);
}

void RingletSetStackWidget::chooseJob(int index)
{
    rightsEditor->chooseJob(index, ui->pushButton_sure);
    switchPage(1);
}

void RingletSetStackWidget::switchPage(int kind)
{
    const QList<QPushButton *> tabs{ui->pushButton_1, ui->pushButton_2};
    SettingsWindowFrame::markTabs(tabs, nullptr);
    ui->widget_job->chooseIndex(-1);
    QWidget *shown = nullptr;
    switch (kind) {
    case 1:
        ui->widget_job->chooseIndex(rightsEditor->currentJobIndex());
        ui->stackedWidget->setCurrentIndex(0);
        return;
    case 2:
        if (!baseSetWidget) {
            baseSetWidget = new RingletBaseSetWidget(this);
            connect(baseSetWidget, &RingletBaseSetWidget::closeWidget, this, &RingletSetStackWidget::closeWidget);
        }
        shown = baseSetWidget;
        SettingsWindowFrame::markTabs(tabs, ui->pushButton_1);
        break;
    case 3:
        if (!safePhoneWidget)
            safePhoneWidget = new RingletSafePhoneManagerWidget(this);
        shown = safePhoneWidget;
        SettingsWindowFrame::markTabs(tabs, ui->pushButton_2);
        break;
    default:
        return;
    }
    if (ui->stackedWidget->indexOf(shown) < 0)
        ui->stackedWidget->addWidget(shown);
    ui->stackedWidget->setCurrentWidget(shown);
}

void RingletSetStackWidget::submitModify()
{
    rightsEditor->save();
}
