#include "RingletSetStackWidget.h"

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
{
    setObjectName(QStringLiteral("RingletSetStackWidget"));
    resize(950, 600);
    widget_auth = new PermissionRingletWidget(this);
    widget_auth->setObjectName(QStringLiteral("widget_auth"));
    frame = new SettingsWindowFrame(this, widget_auth);
    setStyleSheet(styleSheet() + QStringLiteral(" QWidget{font: 14px \"微软雅黑\";}"));
    pushButton_1 = frame->addTab(QStringLiteral("pushButton_1"), QStringLiteral("基础设置"));
    pushButton_2 = frame->addTab(QStringLiteral("pushButton_2"), QStringLiteral("号码绑定"));
    widget_job = frame->jobTree();
    stackedWidget = frame->pages();
    pushButton_cancle = frame->cancelButton();
    pushButton_sure = frame->saveButton();

    rightsEditor = new JobRightsEditor(kRingletModule, stackedWidget, this);
    frame->attachRights(rightsEditor, QStringLiteral("该职位暂无电话服务权限"),
                        [this](const QVariantList &content) { widget_auth->loadValue(content); });
    loadjob();
    connect(widget_auth, &PermissionRingletWidget::valueChange, rightsEditor,
            [this](const QList<QVariantMap> &list) { rightsEditor->merge(list); });
    connect(pushButton_cancle, &QPushButton::clicked, this, &RingletSetStackWidget::closeWidget);
    connect(pushButton_sure, &QPushButton::clicked, this, &RingletSetStackWidget::submitModify);
    connect(widget_job, &CustomTreeWidget::clickIndex, this, &RingletSetStackWidget::chooseJob);
    connect(pushButton_1, &QPushButton::clicked, this, [this] { switchPage(2); });
    connect(pushButton_2, &QPushButton::clicked, this, [this] { switchPage(3); });
    switchPage(2);
}

RingletSetStackWidget::~RingletSetStackWidget() = default;

void RingletSetStackWidget::loadjob()
{
    widget_job->setSonTrees(rightsEditor->loadJobs(), false);
}

void RingletSetStackWidget::chooseJob(int index)
{
    const QString name = rightsEditor->chooseJob(index);
    if (!name.isEmpty())
        pushButton_sure->setText(QStringLiteral("保存<%1>设置").arg(name));
    switchPage(1);
}

void RingletSetStackWidget::switchPage(int kind)
{
    frame->markTab(nullptr);
    widget_job->chooseIndex(-1);
    QWidget *shown = nullptr;
    switch (kind) {
    case 1:
        widget_job->chooseIndex(rightsEditor->currentJobIndex());
        stackedWidget->setCurrentIndex(0);
        return;
    case 2:
        if (!baseSetWidget) {
            baseSetWidget = new RingletBaseSetWidget(this);
            connect(baseSetWidget, &RingletBaseSetWidget::closeWidget, this, &RingletSetStackWidget::closeWidget);
        }
        shown = baseSetWidget;
        frame->markTab(pushButton_1);
        break;
    case 3:
        if (!safePhoneWidget)
            safePhoneWidget = new RingletSafePhoneManagerWidget(this);
        shown = safePhoneWidget;
        frame->markTab(pushButton_2);
        break;
    default:
        return;
    }
    if (stackedWidget->indexOf(shown) < 0)
        stackedWidget->addWidget(shown);
    stackedWidget->setCurrentWidget(shown);
}

void RingletSetStackWidget::submitModify()
{
    rightsEditor->save();
}
