#pragma once

#include "core/RecordId.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class LatestRequest;
class QProgressIndicator;
class QPushButton;
class QWidget;

// Names the job on a settings window's save button, "保存<job>设置". A job's
// name takes 40 characters: on the button it is cut to the room of twenty,
// the whole caption in the tooltip, so the button never widens its window.
void nameJobOnSave(QPushButton *save, const QString &jobName);

// The job rights a window edits: the company's jobs, the whole rights list
// of the job chosen last (every module, every key as the server sent it), the
// pages' edits merged into it module by module, and the save of the whole
// list. A settings window edits the one module it was made for; the
// permission window (module 0) edits them all over the one held list.
// Rights of a job never end up under another: a reply to an older choice is
// dropped, and nothing merges or saves until the chosen job's rights are in.
class JobRightsEditor : public QObject
{
    Q_OBJECT
public:
    // module: the rights module the window's page shows, 0 for every module;
    // loadHost: what the
    // busy overlay covers while rights load; saveHost: what it covers while
    // saving.
    JobRightsEditor(int module, QWidget *loadHost, QWidget *saveHost);

    // Reads the company's jobs from the local store; their names in order.
    QStringList loadJobs();
    int moduleCode() const { return module; }
    const QList<QVariantMap> &jobs() const { return jobList; }
    int currentJobIndex() const { return jobIndex; }

    // Chooses the job at index and loads its rights; save, when given, then
    // names the job (nameJobOnSave). An index outside the list loads nothing
    // and leaves save as it was.
    void chooseJob(int index, QPushButton *save = nullptr);
    // Loads the rights of jobId, dropping whatever was held.
    void download(RecordId jobId);

    // Whether the chosen job's rights are in, so edits merge and saving may start.
    bool ready() const { return authJobId.isValid() && authJobId == loadedJobId; }
    RecordId heldJobId() const { return authJobId; }
    // While a save is out, another press sends nothing.
    bool isSaving() const { return saving; }
    // The job whose rights were asked for last.
    RecordId chosenJobId() const { return loadedJobId; }
    const QList<QVariantMap> &modules() const { return jobAuthList; }
    // The held content of a module as merged so far; empty when the held
    // list lacks the module.
    QVariantList content(int moduleCode) const;

    // Remembers how page shows the chosen job's module right after its
    // first fill. An item the page reports as it showed it then is back at
    // the job's own state, whatever edits it went through: the merge puts
    // back the server's item, not the page's reading of it, so what the page
    // only normalised while filling, and an edit undone before saving, is
    // never saved. Later fills (the same page shown again) change nothing.
    // It also learns the page's order of item ids, by which merge names an
    // item the page holds without one. What the page holds is what save()
    // stores: once saved, its ticks are no unsaved work.
    void noteFilled(int moduleCode, QWidget *page);
    // Puts the page's item maps into the held module, each in place of the
    // held item with its id. A page holds an item the job's list lacks with
    // no id: its place in the page's order (noteFilled) names it. Such an
    // item the user granted goes into the module as a new item; taken back,
    // it goes again. An edit that names no item at all (a page never
    // filled, a module the list lacks) keeps the save from going out.
    void merge(const QList<QVariantMap> &items);
    // The same for any module of the held list.
    void mergeModule(int moduleCode, const QList<QVariantMap> &items);
    // Saves the held rights under the chosen job; once at a time. An edit
    // that could not be placed in the list is told in a warning instead.
    void save();

signals:
    // Rights of the chosen job were asked for: the page shows nothing of the
    // job before and offers no save.
    void loading();
    // The chosen job's rights are in: content of the module, or found false
    // when the job has none of it.
    void rightsReady(const QVariantList &content, bool found);
    // The same moment for a window that shows every module: modules() holds
    // the chosen job's list.
    void listReady();
    // Loading them failed: the page says so; reason (maybe empty) is the
    // server's word, to show as a warning.
    void loadFailed(const QString &reason);
    void saved();

private:
    int moduleIndex(int moduleCode) const;

    int module;
    QWidget *loadHost;
    QWidget *saveHost;
    QList<QVariantMap> jobList;
    int jobIndex = -1;
    RecordId loadedJobId;
    RecordId authJobId;
    QList<QVariantMap> jobAuthList;
    // The chosen job's list as the server sent it.
    QList<QVariantMap> loadedAuthList;
    // Per module: item id to the item as the page showed it after its first fill.
    QHash<int, QHash<int, QVariantMap>> filledItems;
    // Per module: the page that shows it.
    QHash<int, QPointer<QWidget>> filledPages;
    // Per module: the item ids its page reports, in the page's order.
    QHash<int, QList<int>> reportedItems;
    // Modules whose page holds an edit no item of the list can take.
    QSet<int> unplacedEdits;
    bool saving = false;
    LatestRequest *authRequest = nullptr;
    QPointer<QProgressIndicator> authOverlay;
};
