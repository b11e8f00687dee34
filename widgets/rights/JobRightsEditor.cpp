#include "widgets/rights/JobRightsEditor.h"
#include "widgets/controls/LiteralText.h"
#include "core/JsonFields.h"

#include "core/ReplyShape.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/FormSender.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/rights/PermissionCommunityWidget.h"
#include "widgets/rights/PermissionCountPages.h"
#include "widgets/rights/PermissionCustomerBookWidget.h"
#include "widgets/rights/PermissionFinancialWidget.h"
#include "widgets/rights/PermissionHouseBookWidget.h"
#include "widgets/rights/PermissionMicroWebSiteWidget.h"
#include "widgets/rights/PermissionNewHouseProductWidget.h"
#include "widgets/rights/PermissionRingletWidget.h"
#include "widgets/rights/RangeRightsPage.h"

#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QWidget>

namespace {

// The item maps a rights page holds; none for a page of another kind.
QList<QVariantMap> heldItemsOf(const QWidget *page)
{
    if (auto *houseBook = qobject_cast<const PermissionHouseBookWidget *>(page))
        return houseBook->valueList();
    if (auto *customerBook = qobject_cast<const PermissionCustomerBookWidget *>(page))
        return customerBook->valueList();
    if (auto *ranges = qobject_cast<const RangeRightsPage *>(page))
        return ranges->permissionList();
    if (auto *counted = qobject_cast<const CountRightPage *>(page))
        return counted->permissionList();
    if (auto *community = qobject_cast<const PermissionCommunityWidget *>(page))
        return community->permissionList();
    if (auto *newHouse = qobject_cast<const PermissionNewHouseProductWidget *>(page))
        return newHouse->permissionList();
    if (auto *microSite = qobject_cast<const PermissionMicroWebSiteWidget *>(page))
        return microSite->heldItems();
    if (auto *financial = qobject_cast<const PermissionFinancialWidget *>(page))
        return financial->heldItems();
    if (auto *ringlet = qobject_cast<const PermissionRingletWidget *>(page))
        return ringlet->combineResultMap();
    return {};
}

// The ids of the items a rights page reports, in the order it reports them;
// none for a page of another kind.
QList<int> itemNumbersOf(const QWidget *page)
{
    if (qobject_cast<const PermissionHouseBookWidget *>(page))
        return PermissionHouseBookWidget::itemNumbers();
    if (qobject_cast<const PermissionCustomerBookWidget *>(page))
        return PermissionCustomerBookWidget::itemNumbers();
    if (auto *ranges = qobject_cast<const RangeRightsPage *>(page))
        return ranges->itemNumbers();
    if (auto *counted = qobject_cast<const CountRightPage *>(page))
        return {counted->itemNumber()};
    if (qobject_cast<const PermissionCommunityWidget *>(page))
        return PermissionCommunityWidget::itemNumbers();
    if (qobject_cast<const PermissionNewHouseProductWidget *>(page))
        return PermissionNewHouseProductWidget::itemNumbers();
    if (qobject_cast<const PermissionMicroWebSiteWidget *>(page))
        return PermissionMicroWebSiteWidget::itemNumbers();
    if (qobject_cast<const PermissionFinancialWidget *>(page))
        return PermissionFinancialWidget::itemNumbers();
    if (qobject_cast<const PermissionRingletWidget *>(page))
        return PermissionRingletWidget::itemNumbers();
    return {};
}

// Whether an item says no more than a new page's item does: every key it
// holds besides its id reads as not granted (unticked, range 0, no count,
// no sub-options).
bool grantsNothing(const QVariantMap &item)
{
    for (auto it = item.cbegin(); it != item.cend(); ++it) {
        if (it.key() == QLatin1String("id"))
            continue;
        if (it.key() == QLatin1String("sons") ? !jsonfields::text(it.value()).isEmpty()
                                              : jsonfields::number(it.value()) != 0 || jsonfields::flag(it.value()))
            return false;
    }
    return true;
}

const char kUnplacedEdit[] = "所改权限不在该职位的权限列表中，无法保存，请重新选择职位后再试！";

} // namespace

void nameJobOnSave(QPushButton *save, const QString &jobName)
{
    save->ensurePolished();
    const QFontMetrics metrics(save->font());
    const QString shown = metrics.elidedText(jobName, Qt::ElideRight, metrics.horizontalAdvance(QString(20, QChar(0x957F))));
    setLiteralText(save, QStringLiteral("保存<%1>设置").arg(shown));
    setLiteralToolTip(save, shown == jobName ? QString() : QStringLiteral("保存<%1>设置").arg(jobName));
}

JobRightsEditor::JobRightsEditor(int module, QWidget *loadHost, QWidget *saveHost)
    : QObject(saveHost), module(module), loadHost(loadHost), saveHost(saveHost)
{
    authRequest = new LatestRequest(this);
    connect(authRequest, &LatestRequest::succeeded, this, [this](const QJsonValue &value) {
        // Modules or rights in another shape would show as none, and the
        // save would send the job's rights away with them.
        bool readable = replyshape::isRowList(value, 100, {QStringLiteral("id")});
        for (const QJsonValue &element : jsonfields::list(value)) {
            // A module's rights may come as their list's JSON text.
            const QJsonValue rights = jsonfields::record(element).value(QStringLiteral("content"));
            bool isList = false;
            const QJsonArray rightsList = jsonfields::list(rights, &isList);
            readable = readable && (rights.isUndefined() || rights.isNull()
                                    || (isList && replyshape::isRowList(rightsList, 1000, {QStringLiteral("id")})));
        }
        if (!readable) {
            emit loadFailed(QStringLiteral("职位权限数据有误，请稍后重试！"));
            return;
        }
        jobAuthList.clear();
        jobAuthList.append(jsonfields::maps(value));
        loadedAuthList = jobAuthList;
        authJobId = loadedJobId;
        emit listReady();
        const int index = moduleIndex(this->module);
        emit rightsReady(index < 0 ? QVariantList() : jsonfields::list(jobAuthList.at(index).value(QStringLiteral("content"))),
                         index >= 0);
    });
    connect(authRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { emit loadFailed(reason); });
    connect(authRequest, &LatestRequest::finished, this, [this] {
        if (authOverlay)
            authOverlay->stopAnimation();
    });
}

QStringList JobRightsEditor::loadJobs()
{
    BaseMessage_SqlTable table;
    QVariantMap row;
    jobList = table.getJobList(row);
    QStringList names;
    for (const QVariantMap &job : qAsConst(jobList))
        names << jsonfields::text(job.value(QStringLiteral("name")));
    return names;
}

void JobRightsEditor::chooseJob(int index, QPushButton *save)
{
    jobIndex = index;
    if (index < 0 || index >= jobList.size())
        return;
    const QVariantMap job = jobList.at(index);
    download(RecordId::of(job.value(QStringLiteral("id"))));
    if (save)
        nameJobOnSave(save, jsonfields::text(job.value(QStringLiteral("name"))));
}

void JobRightsEditor::download(RecordId jobId)
{
    loadedJobId = jobId;
    jobAuthList.clear();
    loadedAuthList.clear();
    filledItems.clear();
    unplacedEdits.clear();
    authJobId = RecordId();
    emit loading();
    if (!authOverlay)
        authOverlay = QProgressIndicator::showWaitOverlay(loadHost, true, QString());
    // A newer choice drops the reply to an older one.
    authRequest->post(api::workcenter_jobauthInfo, FormBody().add(QStringLiteral("id"), jobId));
}

int JobRightsEditor::moduleIndex(int moduleCode) const
{
    for (int i = 0; i < jobAuthList.size(); ++i) {
        if (jsonfields::number(jobAuthList.at(i).value(QStringLiteral("id"))) == moduleCode)
            return i;
    }
    return -1;
}

QVariantList JobRightsEditor::content(int moduleCode) const
{
    const int index = moduleIndex(moduleCode);
    return index < 0 ? QVariantList() : jsonfields::list(jobAuthList.at(index).value(QStringLiteral("content")));
}

void JobRightsEditor::noteFilled(int moduleCode, QWidget *page)
{
    filledPages.insert(moduleCode, page);
    reportedItems.insert(moduleCode, itemNumbersOf(page));
    if (!ready() || filledItems.contains(moduleCode))
        return;
    QHash<int, QVariantMap> &shown = filledItems[moduleCode];
    for (const QVariantMap &item : heldItemsOf(page)) {
        const int id = jsonfields::number(item.value(QStringLiteral("id")));
        if (id != 0 && !shown.contains(id))
            shown.insert(id, item);
    }
}

void JobRightsEditor::merge(const QList<QVariantMap> &items)
{
    mergeModule(module, items);
}

void JobRightsEditor::mergeModule(int moduleCode, const QList<QVariantMap> &items)
{
    if (!ready())
        return;
    const int index = moduleIndex(moduleCode);
    // The page's whole state comes with every report: what it holds now
    // decides whether an edit is left that no item of the list can take.
    unplacedEdits.remove(moduleCode);
    if (index < 0) {
        for (const QVariantMap &item : items) {
            if (!grantsNothing(item))
                unplacedEdits.insert(moduleCode);
        }
        return;
    }
    QVariantMap held = jobAuthList.at(index);
    QVariantList content = jsonfields::list(held.value(QStringLiteral("content")));
    const QHash<int, QVariantMap> shown = filledItems.value(moduleCode);
    QVariantList loaded;
    for (const QVariantMap &module : qAsConst(loadedAuthList)) {
        if (jsonfields::number(module.value(QStringLiteral("id"))) == moduleCode) {
            loaded = jsonfields::list(module.value(QStringLiteral("content")));
            break;
        }
    }
    const QList<int> ids = reportedItems.value(moduleCode);
    for (int position = 0; position < items.size(); ++position) {
        QVariantMap item = items.at(position);
        int id = jsonfields::number(item.value(QStringLiteral("id")));
        if (id == 0) {
            // An item the job's list lacks is held by its page with no id;
            // the page's order names it. An edit no id can be found for
            // is kept from the save, which then refuses.
            if (item.isEmpty())
                continue;
            if (position >= ids.size() || item.contains(QStringLiteral("id"))) {
                if (!grantsNothing(item))
                    unplacedEdits.insert(moduleCode);
                continue;
            }
            id = ids.at(position);
            item.insert(QStringLiteral("id"), id);
        }
        bool listed = false;
        for (const QVariant &original : qAsConst(loaded))
            listed = listed || jsonfields::number(jsonfields::record(original).value(QStringLiteral("id"))) == id;
        if (!listed) {
            // The job's list lacks the item: a grant the user made goes
            // out as an item of its own, and taken back, the list is again
            // as the server sent it.
            for (int i = content.size() - 1; i >= 0; --i) {
                if (jsonfields::number(jsonfields::record(content.at(i)).value(QStringLiteral("id"))) == id)
                    content.removeAt(i);
            }
            if (!grantsNothing(item))
                content.append(item);
            continue;
        }
        // Back as the page showed the job's own item: that item, as it came.
        // (When the server sent the id twice, the one the page was filled
        // from, that is the one equal to the page's item, when there is one.)
        QVariant restored = item;
        const auto wasShown = shown.constFind(id);
        if (wasShown != shown.cend() && wasShown.value() == item) {
            bool same = false;
            QVariant first;
            for (const QVariant &original : qAsConst(loaded)) {
                const QVariantMap map = jsonfields::record(original);
                if (jsonfields::number(map.value(QStringLiteral("id"))) != id)
                    continue;
                if (!first.isValid())
                    first = original;
                same = same || map == item;
            }
            if (!same && first.isValid())
                restored = first;
        }
        for (QVariant &element : content) {
            if (jsonfields::number(jsonfields::record(element).value(QStringLiteral("id"))) == id) {
                element = restored;
                break;
            }
        }
    }
    held.insert(QStringLiteral("content"), content);
    jobAuthList[index] = held;
}

void JobRightsEditor::save()
{
    if (saving || !ready())
        return;
    // A tick that cannot go out is never told as saved.
    if (!unplacedEdits.isEmpty()) {
        showWarning(QString::fromUtf8(kUnplacedEdit));
        return;
    }
    const QString content = BaseSqlObject().mapVectorToJson(jobAuthList);
    FormSender sender(this, &saving);
    sender.coverOn(saveHost);
    for (const QPointer<QWidget> &page : qAsConst(filledPages))
        sender.saves(page);
    auto *request =
        sender.post(api::workcenter_jobedit, FormBody().add(QStringLiteral("content"), content).add(QStringLiteral("id"), authJobId));
    const int savedIndex = jobIndex;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, savedIndex] {
        QString label;
        if (savedIndex >= 0 && savedIndex < jobList.size())
            label = QStringLiteral("<%1>").arg(jsonfields::text(jobList.at(savedIndex).value(QStringLiteral("name"))));
        // Plain text, so the job's name shows as written.
        auto *box = new AlertWidget;
        box->setPlainMessage();
        box->showMessage(QStringLiteral("保存%1权限设置成功！").arg(label), 2, 0);
        emit saved();
    });
}
