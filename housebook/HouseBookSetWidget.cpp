/*
 * Switches one stacked area between five settings pages and a permission page for jobs. A click on
 * a left button goes to setCurrentPage, which builds the page on first use, wires its signals once
 * and shows it. A click on a job goes through chooseJob to the rights editor, which holds the
 * rights being edited; edits are merged into it and the confirm button saves from it. The manager
 * flag, read once at construction, decides whether pages 4 to 6 can be reached.
 */
#include "housebook/HouseBookSetWidget.h"
#include "ui_HouseBookSetWidget.h"

#include "housebook/HouseBookBaseSetWidget.h"
#include "housebook/HouseBookHighSeperateSetWidget.h"
#include "housebook/HouseBookItemSetWidget.h"
#include "housebook/HouseBookRentSetWidget.h"
#include "housebook/HouseBookSaleSetWidget.h"

#include "storage/UserMessage_DataSqlTable.h"
#include "widgets/rights/JobRightsEditor.h"
#include "widgets/rights/SettingsWindowFrame.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const char kPlainLeftButton[] = "border:0px;color: rgb(80, 80, 80);";
const char kChosenLeftButton[] = "background-color: rgb(255, 255, 255);border:0px;color: rgb(80, 80, 80);";
constexpr int kHouseBookModule = 2;
constexpr int kJobPage = 6;


} // namespace

HouseBookSetWidget::HouseBookSetWidget(QWidget *parent, int chooseIndex)
    : QWidget(parent)
    , ui(std::make_unique<Ui::HouseBookSetWidget>())
{
    ui->setupUi(this);
    {
        UserMessage_DataSqlTable users;
        // Read before anything below, since both the hiding of controls and setCurrentPage depend
        // on it; a later change of role is not noticed by an open dialog.
        manager = users.getUserMessage().userinfo.ismanager;
    }
    if (!manager) {
        ui->pushButton_4->hide();
        ui->pushButton_5->hide();
        ui->widget_job->hide();
    }
    ui->widget_auth->hide();
    // Has to exist before the first page is chosen and the jobs are loaded, because setCurrentPage
    // and loadjob use it without a null check.
    rights = new JobRightsEditor(kHouseBookModule, ui->stackedWidget, this);
    SettingsWindowFrame::connectRightsPage(rights, ui->widget_auth, ui->label_noAuth, ui->pushButton_sure,
                                           QStringLiteral("该职位暂无房源本权限"), [this](const QVariantList &content) {
                                               ui->widget_auth->setPermissionList(content);
                                           });

    childWidgetSwitch();
    setCurrentPage(chooseIndex);
    loadjob();

    // Edits on the permission page go into the editor's list at once, so submitModify needs to
    // read nothing from the controls.
    connect(ui->widget_auth, &PermissionHouseBookWidget::valueChange, rights,
            [this](const QList<QVariantMap> &list) { rights->merge(list); });
    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &HouseBookSetWidget::closeWidget);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &HouseBookSetWidget::submitModify);
}

HouseBookSetWidget::~HouseBookSetWidget() = default;

void HouseBookSetWidget::childWidgetSwitch()
{
    SettingsWindowFrame::takeTabKeys(
        {ui->pushButton_1, ui->pushButton_2, ui->pushButton_3, ui->pushButton_4, ui->pushButton_5});
    connect(ui->pushButton_1, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(ui->pushButton_2, &QPushButton::clicked, this, [this] { setCurrentPage(2); });
    connect(ui->pushButton_3, &QPushButton::clicked, this, [this] { setCurrentPage(3); });
    connect(ui->pushButton_4, &QPushButton::clicked, this, [this] { setCurrentPage(4); });
    connect(ui->pushButton_5, &QPushButton::clicked, this, [this] { setCurrentPage(5); });
    connect(ui->widget_job, &CustomTreeWidget::clickIndex, this, &HouseBookSetWidget::chooseJob);
}


// String-based connections are checked only at run time: a page lacking one of these signals still
// compiles, but its connection fails with a warning.
void HouseBookSetWidget::forwardPageSignals(QWidget *page, bool withSuccess)
{
    // By signature, so that every page class with these signals fits.
    connect(page, SIGNAL(closeWidget()), this, SIGNAL(closeWidget()));
    if (withSuccess)
        connect(page, SIGNAL(setSuccess()), this, SIGNAL(setSuccess()));
}

// Null means either an index outside 1 to 5 or a page not built yet; setCurrentPage rules out the
// first before it asks.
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

// Button styles and the job choice are reset before the manager check. A non-manager asking for
// page 4 therefore keeps the page on show, but no left button stays marked. An index outside 1 to
// 6 ends the same way.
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
        // Pages count from 1 and the list from 0: page 3 marks buttons.at(2).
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
            // Done only on creation; repeating it on each visit would connect the signals again
            // and emit the dialog's own several times. Page 5 is connected for closing only.
            forwardPageSignals(page, chooseIndex != 5);
        }
        // indexOf gives -1 for a page not yet in the stack, so each page is added once and later
        // visits just raise it.
        if (ui->stackedWidget->indexOf(page) < 0)
            ui->stackedWidget->addWidget(page);
        ui->stackedWidget->setCurrentWidget(page);
    } else if (chooseIndex == kJobPage) {
        // Puts back the job choice reset above, taking the index from the editor; no left button
        // is marked for this page.
        ui->widget_job->chooseIndex(rights->currentJobIndex());
        ui->stackedWidget->setCurrentWidget(ui->page);
    }
}

void HouseBookSetWidget::loadjob()
{
    ui->widget_job->setSonTrees(rights->loadJobs(), false);
}

void HouseBookSetWidget::chooseJob(int index)
{
    if (!manager)
        return;
    // The editor is told first, because setCurrentPage then asks it for the current job index to
    // mark in the tree.
    rights->chooseJob(index, ui->pushButton_sure);
    setCurrentPage(kJobPage);
}

void HouseBookSetWidget::submitModify()
{
    rights->save();
}

QList<QVariantMap> HouseBookSetWidget::jobAuthModules() const
{
    return rights->modules();
}

RecordId HouseBookSetWidget::loadedJob() const
{
    return rights->heldJobId();
}
