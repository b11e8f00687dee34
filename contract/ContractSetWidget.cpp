/*
 * Builds the contract settings window and switches its stack between the settings pages and the
 * job rights page. A tab click goes to showSetPage(), which builds the page on first use; a click
 * in the job tree goes to chooseJob(), which hands the job to the rights editor before the rights
 * page is shown. Loaded rights flow from the editor to widget_auth, changes there are merged back,
 * and submitModify() saves through the editor. buildForm() has to run first, as the rest uses the
 * widgets it fetches from the frame.
 */
#include "contract/ContractSetWidget.h"

#include "contract/ContractRights.h"
#include "contract/settings/ContractStepModelSetWidget.h"
#include "contract/settings/RentContractSetWidget.h"
#include "contract/settings/SaleContractSetWidget.h"
#include "widgets/rights/CustomTreeWidget.h"
#include "widgets/rights/JobRightsEditor.h"
#include "widgets/rights/PermissionContractWidget.h"
#include "widgets/rights/SettingsWindowFrame.h"

#include <QPushButton>
#include <QStackedWidget>

namespace {

constexpr int kContractModule = 5;

} // namespace

ContractSetWidget::ContractSetWidget(QWidget *parent) : QWidget(parent)
{
    buildForm();
    // Read once here: the manager flag and the visibility of the step tab do not follow a change
    // of rights while the window is open.
    const ContractViewer viewer = ContractViewer::current();
    manager = viewer.manager;
    widget_job->setVisible(manager);
    pushButton_3->setVisible(viewer.has(ContractViewer::EditSteps));
    rights = new JobRightsEditor(kContractModule, stackedWidget, this);
    frame->attachRights(rights, QStringLiteral("该职位暂无合同权限"),
                        [this](const QVariantList &content) { widget_auth->setPermissionList(content); });
    showSetPage(1);
    childWidgetSwitch();
    loadjob();
    connect(widget_auth, &PermissionContractWidget::valueChange, rights,
            [this](const QList<QVariantMap> &list) { rights->merge(list); });
    connect(pushButton_cancle, &QPushButton::clicked, this, &ContractSetWidget::closeWidget);
    connect(pushButton_sure, &QPushButton::clicked, this, &ContractSetWidget::submitModify);
}

ContractSetWidget::~ContractSetWidget() = default;

void ContractSetWidget::buildForm()
{
    setObjectName(QStringLiteral("ContractSetWidget"));
    resize(750, 650);
    widget_auth = new PermissionContractWidget(this);
    frame = new SettingsWindowFrame(this, widget_auth);
    // Appended, so a sheet already set on this window stays in force.
    setStyleSheet(styleSheet() + QStringLiteral(" QWidget{font: 14px \"微软雅黑\";}"));
    pushButton_1 = frame->addTab(QStringLiteral("pushButton_1"), QStringLiteral("售房合同"));
    pushButton_2 = frame->addTab(QStringLiteral("pushButton_2"), QStringLiteral("租房合同"));
    pushButton_3 = frame->addTab(QStringLiteral("pushButton_3"), QStringLiteral("步骤编辑"));
    widget_job = frame->jobTree();
    stackedWidget = frame->pages();
    pushButton_cancle = frame->cancelButton();
    pushButton_sure = frame->saveButton();
}

QPushButton *ContractSetWidget::tabButton(int kind) const
{
    switch (kind) {
    case 1: return pushButton_1;
    case 2: return pushButton_2;
    case 3: return pushButton_3;
    default: return nullptr;
    }
}

void ContractSetWidget::addWidgetToStack()
{
    showSetPage(1);
}

// The constructor calls this; another call would connect the clicks a second time.
void ContractSetWidget::childWidgetSwitch()
{
    connect(pushButton_1, &QPushButton::clicked, this, [this] { showSetPage(1); });
    connect(pushButton_2, &QPushButton::clicked, this, [this] { showSetPage(2); });
    connect(pushButton_3, &QPushButton::clicked, this, [this] { showSetPage(3); });
    connect(widget_job, &CustomTreeWidget::clickIndex, this, &ContractSetWidget::chooseJob);
}

// The tab marks and the job choice are cleared before the kind is looked at, so a refused or
// unknown kind leaves the page in front but no tab marked.
void ContractSetWidget::showSetPage(int kind)
{
    frame->markTab(nullptr);
    widget_job->chooseIndex(-1);
    QWidget *shown = nullptr;
    switch (kind) {
    case 1:
        if (!saleSetWidget) {
            saleSetWidget = new SaleContractSetWidget(this);
            connect(saleSetWidget, &SaleContractSetWidget::closeWidget, this, &ContractSetWidget::closeWidget);
            connect(saleSetWidget, &SaleContractSetWidget::setSuccess, this, &ContractSetWidget::setSuccess);
        }
        shown = saleSetWidget;
        break;
    case 2:
        if (!rentSetWidget) {
            rentSetWidget = new RentContractSetWidget(this);
            connect(rentSetWidget, &RentContractSetWidget::closeWidget, this, &ContractSetWidget::closeWidget);
            connect(rentSetWidget, &RentContractSetWidget::setSuccess, this, &ContractSetWidget::setSuccess);
        }
        shown = rentSetWidget;
        break;
    // isHidden() tells an explicit hide, so the test works before the window is on screen, when
    // isVisible() would be false for a permitted tab too.
    case 3:
        // The tab is hidden without the right; a caller asking anyway gets nothing.
        if (pushButton_3->isHidden())
            return;
        if (!stepModelSetWidget) {
            stepModelSetWidget = new ContractStepModelSetWidget(this);
            connect(stepModelSetWidget, &ContractStepModelSetWidget::closeWidget, this, &ContractSetWidget::closeWidget);
            connect(stepModelSetWidget, &ContractStepModelSetWidget::setSuccess, this, &ContractSetWidget::setSuccess);
        }
        shown = stepModelSetWidget;
        break;
    case 4:
        if (!manager)
            return;
        // The choice was cleared above, so the current job is marked again. Page 0 is the rights
        // page; the settings pages are appended behind it and do not shift it. No tab belongs to
        // it, hence the return before a tab is marked.
        widget_job->chooseIndex(rights->currentJobIndex());
        stackedWidget->setCurrentIndex(0);
        return;
    default:
        return;
    }
    if (stackedWidget->indexOf(shown) < 0)
        stackedWidget->addWidget(shown);
    stackedWidget->setCurrentWidget(shown);
    frame->markTab(tabButton(kind));
}

void ContractSetWidget::loadjob()
{
    widget_job->setSonTrees(rights->loadJobs(), false);
}

void ContractSetWidget::chooseJob(int index)
{
    if (!manager)
        return;
    // The job goes to the editor first, because kind 4 reads currentJobIndex() back to mark it in
    // the tree.
    rights->chooseJob(index, pushButton_sure);
    showSetPage(4);
}

void ContractSetWidget::submitModify()
{
    rights->save();
}
