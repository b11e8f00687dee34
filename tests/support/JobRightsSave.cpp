/*
 * Builds the check that a job's rights window, opened and saved with nothing touched, sends back
 * what the server holds. The job list is loaded first, since jobs are found by their position in
 * the local table. The rights are then read and, when a module is given, replaced on the server by
 * unusual values. Only after that is the page description built, because it takes its expected
 * content from the server at that moment. The job's own rights are written back at the end.
 */
#include "JobRightsSave.h"

#include "DemoStandin.h"

#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "widgets/rights/CustomTreeWidget.h"
#include "widgets/rights/JobRightsEditor.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace hostile {

// A refused call and a job without rights both give an empty array, so a caller cannot tell them
// apart.
QJsonArray storedJobRights(RecordId jobId)
{
    const SessionOutcome rights = sessionCall(api::workcenter_jobauthInfo, FormBody().add(QStringLiteral("id"), jobId));
    return rights.success ? rights.data.toArray() : QJsonArray();
}

bool storeJobRights(RecordId jobId, const QJsonArray &rights)
{
    const QString content = QString::fromUtf8(QJsonDocument(rights).toJson(QJsonDocument::Compact));
    return sessionCall(api::workcenter_jobedit,
                       FormBody().add(QStringLiteral("content"), content).add(QStringLiteral("id"), jobId))
        .success;
}

// The index is a place in the local job list, so the list must be loaded before this is called.
RecordId localJobId(int index)
{
    BaseMessage_SqlTable table;
    QVariantMap row;
    return RecordId::of(table.getJobList(row).value(index).value(QStringLiteral("id")));
}

UntouchedSave jobRightsSave(const QString &name, std::function<QWidget *(QWidget *host)> open, int jobIndex)
{
    const RecordId jobId = localJobId(jobIndex);
    // Read once here and captured as text, so a later save by the page cannot change what it is
    // compared with.
    const QString stored = QString::fromUtf8(QJsonDocument(storedJobRights(jobId)).toJson(QJsonDocument::Compact));
    UntouchedSave page;
    page.name = name;
    page.open = [open, jobIndex](QWidget *host) {
        QWidget *window = open(host);
        // Emitting the tree's own signal selects the job without a mouse press; a window without
        // such a tree is left as it opened.
        if (auto *tree = window->findChild<CustomTreeWidget *>())
            emit tree->clickIndex(jobIndex);
        return window;
    };
    page.ready = [jobId](QWidget *window) {
        auto *rights = window->findChild<JobRightsEditor *>();
        // The job id is compared too, so that an editor ready with another job's rights does not
        // count.
        return rights && rights->ready() && rights->heldJobId() == jobId;
    };
    // The window's own save button: a settings page in it may have one of
    // the same name, hidden on its tab.
    page.save = [](QWidget *window) {
        for (QPushButton *button : window->findChildren<QPushButton *>(QStringLiteral("pushButton_sure"))) {
            if (button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
    };
    page.savePath = QStringLiteral("workcenter/jobedit");
    page.stored = [jobId, stored] { return QVariantMap{{"id", jobId.value()}, {"content", stored}}; };
    return page;
}

QStringList jobRightsSavedUntouched(standin::StandinServer &server, const QString &name,
                                    std::function<QWidget *(QWidget *host)> open, int jobIndex, int oddModule)
{
    {
        // The company's jobs, for the window's job tree.
        BaseSqlObject jobs;
        // The spy is attached before the load starts, so that it is listening when the finish is
        // signalled.
        QSignalSpy done(&jobs, &BaseSqlObject::allLoadFinish);
        jobs.updataSqlData(4);
        if (!done.wait(20000))
            return {QStringLiteral("%1: the company's jobs did not load").arg(name)};
    }
    const RecordId jobId = localJobId(jobIndex);
    const QJsonArray own = storedJobRights(jobId);
    if (own.isEmpty())
        return {QStringLiteral("%1: the job's rights could not be read").arg(name)};
    if (oddModule > 0) {
        QJsonArray odd;
        bool found = false;
        for (const QJsonValue &moduleValue : own) {
            QJsonObject module = moduleValue.toObject();
            if (module.value(QStringLiteral("id")).toInt() == oddModule) {
                QJsonArray items;
                for (const QJsonValue &itemValue : module.value(QStringLiteral("content")).toArray()) {
                    QJsonObject item = itemValue.toObject();
                    // Granted, so the page shows the odd values in its controls.
                    item.insert(QStringLiteral("selected"), true);
                    // Only keys the item already has are changed, so its shape stays the same: a
                    // range of 1 becomes 9, while an item without a range gets none.
                    if (item.contains(QStringLiteral("range")))
                        item.insert(QStringLiteral("range"), 9);
                    if (item.contains(QStringLiteral("count")))
                        item.insert(QStringLiteral("count"), 987654);
                    if (!item.value(QStringLiteral("sons")).toString().isEmpty())
                        item.insert(QStringLiteral("sons"), QStringLiteral("9,99"));
                    items.append(item);
                    // Set per item, so a module that is present but has no items still counts as
                    // not found, and nothing is stored.
                    found = true;
                }
                module.insert(QStringLiteral("content"), items);
            }
            // Modules other than the chosen one are added unchanged, in their order, because the
            // whole list is sent.
            odd.append(module);
        }
        if (!found)
            return {QStringLiteral("%1: the job has no rights of module %2").arg(name).arg(oddModule)};
        if (!storeJobRights(jobId, odd))
            return {QStringLiteral("%1: the odd rights were refused").arg(name)};
    }
    const QStringList faults = savesUntouchedAsStored(server, jobRightsSave(name, open, jobIndex));
    // Runs even when faults were found, and a failed restore is added to them rather than
    // replacing them.
    if (oddModule > 0 && !storeJobRights(jobId, own))
        return faults + QStringList{QStringLiteral("%1: the job's own rights could not be put back").arg(name)};
    return faults;
}

} // namespace hostile
