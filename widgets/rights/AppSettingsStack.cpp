/*
 * Puts an app's settings pages and its job rights page into one stacked widget. The constructor
 * wires the tabs, the job tree and the rights editor, loads the jobs and opens page 1; after that
 * every change of page goes through switchPage(). Settings pages are built on first visit and kept
 * in made, which runs parallel to pageList and tabs. Choosing a job goes to the editor first and
 * then to the rights page, and edits made there come back through mergeRights() until
 * submitModify() saves them.
 */
#include "AppSettingsStack.h"
#include "ui_AppSettingsStack.h"

#include "CustomTreeWidget.h"
#include "JobRightsEditor.h"
#include "SettingsWindowFrame.h"

#include "storage/UserMessage_DataSqlTable.h"

#include <QPushButton>
#include <QStackedWidget>

AppSettingsStack::AppSettingsStack(const QList<SettingsPage> &pages, const PermissionPage &permissions, bool gated,
                                   QWidget *parent, const QString &columnColour)
    : QWidget(parent)
    , pageList(pages.mid(0, 2))
    , ui(std::make_unique<Ui::AppSettingsStack>())
{
    ui->setupUi(this);
    if (!columnColour.isEmpty()) {
        // The rule is replaced by its exact text, so a sheet that does not contain it stays as it
        // is.
        QString sheet = ui->widget_10->styleSheet();
        sheet.replace(QLatin1String("color: rgb(80, 80, 80);"), QStringLiteral("color: %1;").arg(columnColour));
        // The form's setup has already read the column's sheet for the
        // scroll area inside; Qt reads a changed sheet again only for a
        // widget it has polished, else the colour read then stays.
        ui->widget_10->ensurePolished();
        ui->widget_10->setStyleSheet(sheet);
    }
    // An app whose rights page is not there yet offers its settings pages
    // only: no job can be chosen, so no rights are loaded or saved.
    QWidget *rightsView = permissions.page ? permissions.page : new QWidget;
    rightsView->setParent(ui->page);
    rightsView->setObjectName(QStringLiteral("widget_auth"));
    ui->verticalLayout_page->insertWidget(0, rightsView, 1);
    ui->label_noAuth->hide();
    const QList<QPushButton *> formTabs{ui->pushButton_1, ui->pushButton_2};
    for (int i = 0; i < formTabs.size(); ++i) {
        QPushButton *tab = formTabs.at(i);
        // A tab without a page is hidden and left out of the list, so tabs, made and pageList keep
        // the same length and one index serves all three.
        if (i >= pageList.size()) {
            tab->hide();
            continue;
        }
        tab->setObjectName(pageList.at(i).objectName);
        tab->setText(pageList.at(i).text);
        // Kinds count from 1: the first tab switches to 1, the second to 2.
        const int kind = i + 1;
        connect(tab, &QPushButton::clicked, this, [this, kind] { switchPage(kind); });
        tabs << tab;
        made << nullptr;
    }
    SettingsWindowFrame::takeTabKeys(tabs);
    if (!permissions.page) {
        ui->widget_job->hide();
    } else if (gated) {
        UserMessage_DataSqlTable table;
        ui->widget_job->setVisible(table.getUserMessage().userinfo.ismanager);
    }
    // Has to exist before the wiring below and before loadjob(), which takes the jobs from it.
    editor = new JobRightsEditor(permissions.module, ui->stackedWidget, this);
    SettingsWindowFrame::connectRightsPage(editor, rightsView, ui->label_noAuth, ui->pushButton_sure,
                                           permissions.noRightsText, permissions.fill);
    // The page is known here only as a QWidget, so the connection goes by signature text. It is
    // checked at run time: a page whose signal is spelled otherwise compiles but delivers no
    // changes.
    if (permissions.page)
        connect(permissions.page, SIGNAL(valueChange(QList<QVariantMap>)), this, SLOT(mergeRights(QList<QVariantMap>)));
    connect(ui->widget_job, &CustomTreeWidget::clickIndex, this, &AppSettingsStack::chooseJob);
    connect(ui->pushButton_cancle, &QPushButton::clicked, this, &AppSettingsStack::closeWidget);
    connect(ui->pushButton_sure, &QPushButton::clicked, this, &AppSettingsStack::submitModify);
    loadjob();
    // Without settings pages kind 1 equals pageList.size() + 1, and the window opens on the rights
    // page instead.
    switchPage(1);
}

// Defined here, where the generated form class is complete; the unique_ptr could not delete it
// from the header.
AppSettingsStack::~AppSettingsStack() = default;

// Null also for a page that exists in the list but has not been opened yet.
QWidget *AppSettingsStack::settingsPage(int kind) const
{
    return kind >= 1 && kind <= made.size() ? made.at(kind - 1) : nullptr;
}

CustomTreeWidget *AppSettingsStack::jobTree() const
{
    return ui->widget_job;
}

QPushButton *AppSettingsStack::saveButton() const
{
    return ui->pushButton_sure;
}

void AppSettingsStack::loadjob()
{
    ui->widget_job->setSonTrees(editor->loadJobs(), false);
}

void AppSettingsStack::switchPage(int kind)
{
    // Both marks are cleared first, so that either a tab or a job is marked, not both. With two
    // settings pages, kinds 1 and 2 open those and 3 the rights page; another kind leaves the
    // current page in place with nothing marked.
    SettingsWindowFrame::markTabs(tabs, nullptr);
    ui->widget_job->chooseIndex(-1);
    if (kind >= 1 && kind <= pageList.size()) {
        SettingsWindowFrame::markTabs(tabs, tabs.at(kind - 1));
        // A reference into made: the assignment below stores the new page for the next visit. If
        // create gives none, the slot stays null and a later visit tries again.
        QWidget *&page = made[kind - 1];
        if (!page) {
            page = pageList.at(kind - 1).create ? pageList.at(kind - 1).create(this) : nullptr;
            if (!page)
                return;
            // A page need not have these signals, and connecting a missing one would make Qt warn.
            // The connections belong to the creation step, as repeating them on each visit would
            // forward a signal several times.
            if (page->metaObject()->indexOfSignal("closeWidget()") >= 0)
                connect(page, SIGNAL(closeWidget()), this, SIGNAL(closeWidget()));
            // What a page saves is no unsaved work once stored: its save
            // says so itself, through the shared sender.
            if (page->metaObject()->indexOfSignal("setSuccess()") >= 0)
                connect(page, SIGNAL(setSuccess()), this, SIGNAL(setSuccess()));
        }
        if (ui->stackedWidget->indexOf(page) < 0)
            ui->stackedWidget->addWidget(page);
        ui->stackedWidget->setCurrentWidget(page);
    } else if (kind == pageList.size() + 1) {
        // Restores the tree's mark, which was cleared above, from the editor's current job.
        ui->widget_job->chooseIndex(editor->currentJobIndex());
        ui->stackedWidget->setCurrentIndex(0);
    }
}

void AppSettingsStack::chooseJob(int index)
{
    // Comes before switchPage(), which asks the editor for the current job to mark it in the tree.
    editor->chooseJob(index, ui->pushButton_sure);
    switchPage(pageList.size() + 1);
}

void AppSettingsStack::mergeRights(QList<QVariantMap> items)
{
    editor->merge(items);
}

void AppSettingsStack::submitModify()
{
    editor->save();
}
