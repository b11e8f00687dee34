#pragma once

#include "core/RecordId.h"

#include <QHash>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class JobRightsEditor;

namespace Ui {
class PermissionManageWidget;
}

// The rights of every job, module by module: the company's jobs, the modules
// of the chosen job and the chosen module's page over one held list, which
// the pages' edits go into and "保存<job>设置" sends whole. Choosing another
// job drops unsent edits; a reply for a job no longer chosen is dropped, and
// saving waits until the chosen job's list is in.
class PermissionManageWidget : public QWidget
{
    Q_OBJECT

public:
    // index: the row of the job shown first; past the end the first job, a
    // negative one none.
    // index: the row of the job shown first; -1 shows none until showJob().
    explicit PermissionManageWidget(QWidget *parent = nullptr, int index = 0);
    ~PermissionManageWidget() override;

    JobRightsEditor *rights() const { return editor; }
    QList<QPushButton *> jobButtons() const { return jobButtonList; }
    QList<QPushButton *> moduleButtons() const { return moduleButtonList; }
    QPushButton *saveButton() const;
    // The page made for a module, or null before it was first shown.
    QWidget *page(int module) const { return pages.value(module); }
    QWidget *currentPage() const;

signals:
    void closeThisWidget();
    void jobManager();

public slots:
    void loadJobList(int index);
    void allAppList();
    void changeCurrentStackPage(QVariantMap map);
    void downloadAuthOfJob(RecordId jobId);
    // Shows the job with this id (the first job when there is none such).
    void showJob(RecordId jobId);
    void dealBackValue(int module, QList<QVariantMap> list);
    void submitModify();

private slots:
    // A page's report, merged under the module the page was made for.
    void mergePageValue(QList<QVariantMap> list);

private:
    void chooseJob(QPushButton *button, int row);
    void chooseModule(QPushButton *button, int position);
    QWidget *makePage(int module);
    void clearModules();

    std::unique_ptr<Ui::PermissionManageWidget> ui;
    JobRightsEditor *editor = nullptr;
    QList<QPushButton *> jobButtonList;
    QStringList jobNames;   // whole, the buttons may show them cut
    QList<QPushButton *> moduleButtonList;
    QPushButton *currentJob = nullptr;
    QPushButton *currentModule = nullptr;
    QHash<int, QWidget *> pages;
    QWidget *blank = nullptr;
    RecordId shownJobId;   // whose modules the column shows
};
