/*
 * Shows three linked parts: the jobs, the chosen job's modules and the chosen module's page.
 * Choosing a job goes to JobRightsEditor, whose signals drive the rest: loading clears what
 * belongs to another job, and listReady rebuilds the module column through allAppList(). Pages are
 * made once per module, kept in a hash and filled again from the editor's list at each showing.
 * Their edits return through mergePageValue() into that list, which submitModify() saves.
 */
#include "company/permission/PermissionManageWidget.h"
#include "widgets/controls/LiteralText.h"
#include "core/JsonFields.h"

#include "ui_PermissionManageWidget.h"

#include "widgets/popups/AlertWidget.h"
#include "widgets/rights/JobRightsEditor.h"
#include "widgets/rights/PermissionCommunityWidget.h"
#include "widgets/rights/PermissionContractWidget.h"
#include "widgets/rights/PermissionCountPages.h"
#include "widgets/rights/PermissionCustomerBookWidget.h"
#include "widgets/rights/PermissionFinancialWidget.h"
#include "widgets/rights/PermissionHouseBookWidget.h"
#include "widgets/rights/PermissionMicroWebSiteWidget.h"
#include "widgets/rights/PermissionNewHouseProductWidget.h"
#include "widgets/rights/PermissionRangePages.h"
#include "widgets/rights/PermissionRingletWidget.h"

#include <QEvent>

namespace {

const char kChosenStyle[] = "background-color:white;color:rgb(12,137,240);";

// A job's name on its button, cut with an ellipsis to the column's width
// on every resize, the whole name then in its tooltip: a long name neither
// widens the column (a sideways scroll bar) nor cuts the other jobs' names.
class JobNameFit : public QObject
{
public:
    // The filter is a child of its button and is deleted with it, so the caller keeps no pointer.
    JobNameFit(QPushButton *button, const QString &name)
        : QObject(button)
        , name(name)
    {
        // With Ignored the layout disregards the button's width hint, so the text set by fit()
        // cannot change the width it was just cut to and set off another resize.
        QSizePolicy policy = button->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        button->setSizePolicy(policy);
        button->installEventFilter(this);
        fit(button);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A new font or style changes the width of the text without any resize. chooseJob()
        // restyles buttons when the choice moves, so the cut has to be made again then too.
        const QEvent::Type type = event->type();
        if (type == QEvent::Resize || type == QEvent::FontChange || type == QEvent::StyleChange)
            fit(static_cast<QPushButton *>(watched));
        return false;
    }

private:
    void fit(QPushButton *button)
    {
        // A few pixels either side keep the text off the column's edges.
        const int room = qMax(0, button->contentsRect().width() - 16);
        // A contents width of 120 leaves 104 for the text; below 16 the room is 0, not negative.
        const QString shown = button->fontMetrics().elidedText(name, Qt::ElideRight, room);
        setLiteralText(button, shown);
        // A name that fits clears the tooltip left from a time when it was cut.
        setLiteralToolTip(button, shown == name ? QString() : name);
    }

    QString name;
};

// Fills a module's page with the module's content, by the page's own routine.
void fillPage(int module, QWidget *page, const QVariantList &content)
{
    // The page arrives as a plain QWidget and the casts are unchecked, so module must be the
    // number makePage() made it for. A new module needs a case in both switches; 6 and 7 are
    // separate classes there but are filled through their shared CountRightPage.
    switch (module) {
    case 1: static_cast<PermissionBaseWidget *>(page)->setPermissionList(content); break;
    case 2: static_cast<PermissionHouseBookWidget *>(page)->setPermissionList(content); break;
    case 3: static_cast<PermissionCustomerBookWidget *>(page)->setPermissionList(content); break;
    case 4: static_cast<PermissionCommunityWidget *>(page)->setPermissionList(content); break;
    case 5: static_cast<PermissionContractWidget *>(page)->setPermissionList(content); break;
    case 6:
    case 7: static_cast<CountRightPage *>(page)->setPermissionList(content); break;
    case 9: static_cast<PermissionEleContractWidget *>(page)->setPermissionList(content); break;
    case 10: static_cast<PermissionPersonalHomePageWidget *>(page)->setPermissionData(content); break;
    case 11: static_cast<PermissionNewHouseProductWidget *>(page)->setPermissionData(content); break;
    case 12: static_cast<PermissionMicroWebSiteWidget *>(page)->setPermissionValue(content); break;
    case 13: static_cast<PermissionFinancialWidget *>(page)->setPermissionValue(content); break;
    case 14: static_cast<PermissionRingletWidget *>(page)->loadValue(content); break;
    default: break;   // the map page has nothing to fill
    }
}

} // namespace

PermissionManageWidget::PermissionManageWidget(QWidget *parent, int index)
    : QWidget(parent)
    , ui(new Ui::PermissionManageWidget)
{
    ui->setupUi(this);
    editor = new JobRightsEditor(0, ui->stackedWidget, this);
    // Nothing to save until the chosen job's list is in.
    ui->pushButton_sure->setEnabled(false);
    // While another job's list is on its way, and when it does not come,
    // nothing of the job shown before stays on view as if it were this
    // one's. The same job loaded again keeps what it showed.
    blank = new QWidget(ui->stackedWidget);
    ui->stackedWidget->addWidget(blank);
    connect(editor, &JobRightsEditor::loading, this, [this] {
        ui->pushButton_sure->setEnabled(false);
        // With job 7 on view, choosing job 9 empties the module column and shows the blank page;
        // loading 7 again only disables the save button until the list is in.
        if (editor->chosenJobId() != shownJobId) {
            clearModules();
            shownJobId = RecordId();
            ui->stackedWidget->setCurrentWidget(blank);
        }
    });
    connect(editor, &JobRightsEditor::listReady, this, [this] {
        ui->pushButton_sure->setEnabled(true);
        allAppList();
    });
    // An empty reason: the request object has told the user already.
    connect(editor, &JobRightsEditor::loadFailed, this, [](const QString &reason) {
        if (!reason.isEmpty())
            showWarning(reason);
    });
    // Comes after the editor's connections: a valid index chooses a job at once, and a loading
    // signal sent from there would otherwise be missed.
    loadJobList(index);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &PermissionManageWidget::submitModify);
    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &PermissionManageWidget::closeThisWidget);
    connect(ui->pushButton_managerJob, &QPushButton::clicked, this, &PermissionManageWidget::jobManager);
}

PermissionManageWidget::~PermissionManageWidget() = default;

QPushButton *PermissionManageWidget::saveButton() const
{
    return ui->pushButton_sure;
}

// Callers get null, not the filler page, while no module is on view.
QWidget *PermissionManageWidget::currentPage() const
{
    QWidget *page = ui->stackedWidget->currentWidget();
    return page == blank ? nullptr : page;
}

void PermissionManageWidget::clearModules()
{
    // The button leaves the layout at once because allAppList() places new buttons by the layout's
    // count. The object itself is deleted only back in the event loop, so a handler of its own
    // that is still running is not cut off.
    for (QPushButton *button : qAsConst(moduleButtonList)) {
        ui->verticalLayout_app->removeWidget(button);
        button->deleteLater();
    }
    moduleButtonList.clear();
    // chooseModule() restyles the button this points to, so it must not outlast the buttons. The
    // pages stay, for the next job to be shown in.
    currentModule = nullptr;
}

void PermissionManageWidget::loadJobList(int index)
{
    const QStringList names = editor->loadJobs();
    jobNames = names;
    // Index 5 with three jobs becomes 0. With no jobs at all, 0 fails the size check at the end
    // and nothing is chosen.
    if (index >= names.size())
        index = 0;
    for (int row = 0; row < names.size(); ++row) {
        auto *button = new QPushButton(ui->scrollAreaWidgetContents_job);
        button->setCursor(Qt::PointingHandCursor);
        new JobNameFit(button, names.at(row));
        ui->verticalLayout_job->insertWidget(ui->verticalLayout_job->count() - 1, button);
        jobButtonList << button;
        connect(button, &QPushButton::clicked, this, [this, button, row] { chooseJob(button, row); });
    }
    if (index >= 0 && index < jobButtonList.size())
        chooseJob(jobButtonList.at(index), index);
}

void PermissionManageWidget::chooseJob(QPushButton *button, int row)
{
    // A click on the job already chosen does not load it again, so its unsent edits stay.
    if (button == currentJob)
        return;
    if (currentJob)
        currentJob->setStyleSheet(QString());
    button->setStyleSheet(QString::fromLatin1(kChosenStyle));
    currentJob = button;
    setLiteralText(ui->pushButton_sure, QStringLiteral("保存<%1>设置").arg(jobNames.value(row)));
    // Unsent edits of the job before go with its list: the reply replaces it.
    editor->chooseJob(row);
}

// The scan does not stop at a match, so of repeated ids the last wins. With ids 4, 9 and 12,
// asking for 9 gives row 1 and asking for 5 leaves row 0.
void PermissionManageWidget::showJob(RecordId jobId)
{
    const QList<QVariantMap> jobs = editor->jobs();
    int row = 0;
    for (int i = 0; i < jobs.size() && i < jobButtonList.size(); ++i) {
        if (RecordId::of(jobs.at(i).value(QStringLiteral("id"))) == jobId)
            row = i;
    }
    if (row < jobButtonList.size())
        chooseJob(jobButtonList.at(row), row);
}

void PermissionManageWidget::downloadAuthOfJob(RecordId jobId)
{
    editor->download(jobId);
}

void PermissionManageWidget::allAppList()
{
    clearModules();
    // Taken from the list now held, since the loading handler compares a new choice with what is
    // on view.
    shownJobId = editor->heldJobId();
    const QList<QVariantMap> &modules = editor->modules();
    for (int i = 0; i < modules.size(); ++i) {
        auto *button = new QPushButton(ui->scrollAreaWidgetContents_app);
        setLiteralText(button, jsonfields::text(modules.at(i).value(QStringLiteral("title"))));
        button->setCursor(Qt::PointingHandCursor);
        ui->verticalLayout_app->insertWidget(ui->verticalLayout_app->count() - 1, button);
        moduleButtonList << button;
        connect(button, &QPushButton::clicked, this, [this, button, i] { chooseModule(button, i); });
    }
    if (!moduleButtonList.isEmpty()) {
        moduleButtonList.first()->setStyleSheet(QString::fromLatin1(kChosenStyle));
        currentModule = moduleButtonList.first();
        changeCurrentStackPage(modules.first());
    }
}

void PermissionManageWidget::chooseModule(QPushButton *button, int position)
{
    // The position was fixed when the button was made, so it is checked against the list as it
    // stands now.
    if (button == currentModule || position >= editor->modules().size())
        return;
    if (currentModule)
        currentModule->setStyleSheet(QString());
    button->setStyleSheet(QString::fromLatin1(kChosenStyle));
    currentModule = button;
    // As held now: with every edit merged so far.
    changeCurrentStackPage(editor->modules().at(position));
}

// Gives a bare page: changeCurrentStackPage() connects, stacks and fills it. Null stands for a
// module number with no page.
QWidget *PermissionManageWidget::makePage(int module)
{
    switch (module) {
    case 1: return new PermissionBaseWidget(this);
    case 2: return new PermissionHouseBookWidget(this);
    case 3: return new PermissionCustomerBookWidget(this);
    case 4: return new PermissionCommunityWidget(this);
    case 5: return new PermissionContractWidget(this);
    case 6: return new PermissionCloudHouseWidget(this);
    case 7: return new PermissionCityHouseWidget(this);
    case 8: return new PermissionMapWidget(this);
    case 9: return new PermissionEleContractWidget(this);
    case 10: return new PermissionPersonalHomePageWidget(this);
    case 11: return new PermissionNewHouseProductWidget(this);
    case 12: return new PermissionMicroWebSiteWidget(this);
    case 13: return new PermissionFinancialWidget(this);
    case 14: return new PermissionRingletWidget(this);
    default: return nullptr;
    }
}

void PermissionManageWidget::changeCurrentStackPage(QVariantMap map)
{
    // A module of the rights the program knows (1 to 14), not a record.
    const int module = jsonfields::number(map.value(QStringLiteral("id")));
    QWidget *page = pages.value(module);
    if (!page) {
        // A null is not stored in the hash, so such a module is tried again, with its message,
        // each time it is chosen.
        page = makePage(module);
        if (!page) {
            showWarning(QStringLiteral("即将开放，敬请期待！"));
            return;
        }
        pages.insert(module, page);
        // Through a QWidget pointer the signal can only be connected by name, which is matched at
        // run time: a page must declare valueChange with just this parameter type. Done only when
        // the page is made, since a second connection would merge each edit twice.
        if (module != PermissionMapWidget::module)
            connect(page, SIGNAL(valueChange(QList<QVariantMap>)), this, SLOT(mergePageValue(QList<QVariantMap>)));
    }
    if (ui->stackedWidget->indexOf(page) < 0)
        ui->stackedWidget->addWidget(page);
    ui->stackedWidget->setCurrentWidget(page);
    // Also needed for a page made earlier, which may still show another job's rights.
    fillPage(module, page, jsonfields::list(map.value(QStringLiteral("content"))));
    editor->noteFilled(module, page);
}

void PermissionManageWidget::dealBackValue(int module, QList<QVariantMap> list)
{
    editor->mergeModule(module, list);
}

void PermissionManageWidget::mergePageValue(QList<QVariantMap> list)
{
    // sender() is the page whose signal runs this slot, and the hash key found for it is its
    // module: a report from the page kept under 7 is merged as module 7. A direct call has no
    // sender, matches no page and does nothing.
    for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
        if (it.value() == sender()) {
            dealBackValue(it.key(), list);
            return;
        }
    }
}

void PermissionManageWidget::submitModify()
{
    editor->save();
}
