#include "contract/ContractSetWidget.h"

#include "contract/ContractRights.h"
#include "contract/settings/ContractStepModelSetWidget.h"
#include "contract/settings/RentContractSetWidget.h"
#include "contract/settings/SaleContractSetWidget.h"
#include "widgets/AlertWidget.h"
#include "widgets/CustomTreeWidget.h"
#include "widgets/JobRightsEditor.h"
#include "widgets/PermissionContractWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int kContractModule = 5;
// Transparent: a styled button would otherwise paint itself white like the
// current tab, and the current tab could not be told apart.
const char kPlainTabStyle[] = "background:transparent;border:0px;color: rgb(80, 80, 80);";
const char kCurrentTabStyle[] = "background-color: rgb(255, 255, 255);border:0px;color: rgb(80, 80, 80);";


} // namespace

ContractSetWidget::ContractSetWidget(QWidget *parent) : QWidget(parent)
{
    buildForm();
    const ContractViewer viewer = ContractViewer::current();
    manager = viewer.manager;
    widget_job->setVisible(manager);
    pushButton_3->setVisible(viewer.has(ContractViewer::EditSteps));
    // Nothing to save until a job's rights are in.
    pushButton_sure->setEnabled(false);
    rights = new JobRightsEditor(kContractModule, stackedWidget, this);
    connect(rights, &JobRightsEditor::loading, this, [this] {
        pushButton_sure->setEnabled(false);
        showAuthNotice(QString());
    });
    connect(rights, &JobRightsEditor::rightsReady, this, [this](const QVariantList &content, bool found) {
        if (found) {
            widget_auth->setPermissionList(content);
            label_noAuth->hide();
            widget_auth->show();
        } else {
            // The page would still show the job before: show none instead.
            // The save sends the rights as they came.
            showAuthNotice(QStringLiteral("该职位暂无合同权限"));
        }
        pushButton_sure->setEnabled(true);
    });
    connect(rights, &JobRightsEditor::loadFailed, this, [this](const QString &reason) {
        showAuthNotice(QStringLiteral("职位权限加载失败，请重新选择职位"));
        if (!reason.isEmpty())
            showWarning(reason);
    });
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
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#ContractSetWidget{background:white;} QWidget{font: 14px \"微软雅黑\";}"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *widget_10 = new QWidget(this);
    widget_10->setObjectName(QStringLiteral("widget_10"));
    widget_10->setFixedWidth(150);
    widget_10->setAttribute(Qt::WA_StyledBackground);
    widget_10->setStyleSheet(QStringLiteral("QWidget#widget_10{background-color: rgb(244, 245, 246);}"
                                            "QWidget{color: rgb(80, 80, 80);}"));
    auto *column = new QVBoxLayout(widget_10);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto tab = [widget_10, column](const QString &name, const QString &text) {
        auto *button = new QPushButton(text, widget_10);
        button->setObjectName(name);
        button->setFixedHeight(40);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(QString::fromLatin1(kPlainTabStyle));
        column->addWidget(button);
        return button;
    };
    pushButton_1 = tab(QStringLiteral("pushButton_1"), QStringLiteral("售房合同"));
    pushButton_2 = tab(QStringLiteral("pushButton_2"), QStringLiteral("租房合同"));
    pushButton_3 = tab(QStringLiteral("pushButton_3"), QStringLiteral("步骤编辑"));
    auto *scrollArea = new QScrollArea(widget_10);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollArea->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"
                                             "QScrollBar:vertical{width:4px;background:transparent;}"));
    auto *treeHost = new QWidget(scrollArea);
    treeHost->setStyleSheet(QStringLiteral("background:transparent;"));
    auto *treeLayout = new QVBoxLayout(treeHost);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->setSpacing(0);
    widget_job = new CustomTreeWidget(treeHost);
    widget_job->setObjectName(QStringLiteral("widget_job"));
    treeLayout->addWidget(widget_job);
    auto *widget_11 = new QWidget(treeHost);
    widget_11->setObjectName(QStringLiteral("widget_11"));
    treeLayout->addWidget(widget_11, 1);
    scrollArea->setWidget(treeHost);
    column->addWidget(scrollArea, 1);
    layout->addWidget(widget_10);

    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setStyleSheet(QStringLiteral("QStackedWidget{background:white;}"));
    auto *page = new QWidget(stackedWidget);
    page->setObjectName(QStringLiteral("page"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    widget_auth = new PermissionContractWidget(page);
    widget_auth->setObjectName(QStringLiteral("widget_auth"));
    pageLayout->addWidget(widget_auth, 1);
    label_noAuth = new QLabel(page);
    label_noAuth->setObjectName(QStringLiteral("label_noAuth"));
    label_noAuth->setAlignment(Qt::AlignCenter);
    label_noAuth->setTextFormat(Qt::PlainText);
    label_noAuth->hide();
    pageLayout->addWidget(label_noAuth, 1);
    auto *widget_bottom = new QWidget(page);
    widget_bottom->setObjectName(QStringLiteral("widget_bottom"));
    widget_bottom->setFixedHeight(60);
    widget_bottom->setAttribute(Qt::WA_StyledBackground);
    widget_bottom->setStyleSheet(QStringLiteral("QWidget#widget_bottom{border-top:1px solid rgb(212,212,212);}"));
    auto *bottom = new QHBoxLayout(widget_bottom);
    bottom->setContentsMargins(45, 0, 25, 0);
    bottom->setSpacing(10);
    bottom->addStretch();
    const QString buttonStyle = QStringLiteral(
        "QPushButton{border:1px solid rgb(221, 221, 221);color: rgb(58, 59, 51);border-radius:3px;padding:0px 8px;}"
        "QPushButton:disabled{color: rgb(180, 180, 180);}");
    pushButton_cancle = new QPushButton(QStringLiteral("取消"), widget_bottom);
    pushButton_cancle->setObjectName(QStringLiteral("pushButton_cancle"));
    pushButton_cancle->setFixedSize(60, 30);
    pushButton_sure = new QPushButton(QStringLiteral("保存设置"), widget_bottom);
    pushButton_sure->setObjectName(QStringLiteral("pushButton_sure"));
    pushButton_sure->setFixedHeight(30);
    for (QPushButton *button : {pushButton_cancle, pushButton_sure}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(buttonStyle);
        bottom->addWidget(button);
    }
    pageLayout->addWidget(widget_bottom);
    stackedWidget->addWidget(page);
    layout->addWidget(stackedWidget, 1);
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

void ContractSetWidget::childWidgetSwitch()
{
    connect(pushButton_1, &QPushButton::clicked, this, [this] { showSetPage(1); });
    connect(pushButton_2, &QPushButton::clicked, this, [this] { showSetPage(2); });
    connect(pushButton_3, &QPushButton::clicked, this, [this] { showSetPage(3); });
    connect(widget_job, &CustomTreeWidget::clickIndex, this, &ContractSetWidget::chooseJob);
}

void ContractSetWidget::showSetPage(int kind)
{
    for (QPushButton *button : {pushButton_1, pushButton_2, pushButton_3})
        button->setStyleSheet(QString::fromLatin1(kPlainTabStyle));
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
        widget_job->chooseIndex(rights->currentJobIndex());
        stackedWidget->setCurrentIndex(0);
        return;
    default:
        return;
    }
    if (stackedWidget->indexOf(shown) < 0)
        stackedWidget->addWidget(shown);
    stackedWidget->setCurrentWidget(shown);
    tabButton(kind)->setStyleSheet(QString::fromLatin1(kCurrentTabStyle));
}

void ContractSetWidget::loadjob()
{
    widget_job->setSonTrees(rights->loadJobs(), false);
}

void ContractSetWidget::chooseJob(int index)
{
    if (!manager)
        return;
    const QString name = rights->chooseJob(index);
    if (!name.isEmpty())
        pushButton_sure->setText(QStringLiteral("保存<%1>设置").arg(name));
    showSetPage(4);
}

void ContractSetWidget::showAuthNotice(const QString &text)
{
    widget_auth->hide();
    label_noAuth->setText(text);
    label_noAuth->show();
}

void ContractSetWidget::submitModify()
{
    rights->save();
}
