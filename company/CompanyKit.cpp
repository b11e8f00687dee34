/*
 * Gives the administration pages their shared loading, paging and rights helpers. A PageLoad posts
 * through its own LatestRequest and passes the reply on as succeeded, or tells the failure on the
 * page and then emits failed. The job helpers read the stored dictionary, turn a job into a
 * JobReach and weigh it against an actor, so they know only what is stored locally.
 */
#include "company/CompanyKit.h"

#include "core/JsonFields.h"
#include "core/RecordId.h"
#include "core/ReplyShape.h"
#include "storage/BaseMessage_SqlTable.h"
#include "storage/BaseSqlObject.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"

#include <QComboBox>
#include <QJsonObject>

namespace company {

PageLoad::PageLoad(QWidget *page, QWidget *cover, bool dim, const char *notice)
    : QObject(page)
    , m_page(page)
    , m_cover(cover)
    , m_dim(dim)
    , m_notice(notice)
    , m_request(new LatestRequest(this))
{
    connect(m_request, &LatestRequest::succeeded, this, &PageLoad::succeeded);
    connect(m_request, &LatestRequest::failed, this,
            [this](int, const QString &reason) {
                showRequestFailureOn(m_page, reason, m_notice);
                emit failed();
            });
    // m_busy is a QPointer, so an overlay destroyed together with its cover reads as null here
    // instead of dangling.
    connect(m_request, &LatestRequest::finished, this, [this] {
        if (m_busy)
            m_busy->stopAnimation();
    });
}

void PageLoad::post(const QString &url, const QByteArray &body)
{
    // A second post while m_busy still points at an overlay puts no other one on top; with a null
    // cover the load runs without any.
    if (m_cover && !m_busy)
        m_busy = QProgressIndicator::showWaitOverlay(m_cover, m_dim, QString());
    m_request->post(url, body);
}

bool PageLoad::isWaiting() const
{
    return m_request->isWaiting();
}

int turnPage(const PageTurn &pages, bool forward, int rowsShown)
{
    constexpr int kServerPageRows = 20;
    if (!forward && pages.shown() <= 1) {
        showWarning(QStringLiteral("当前已是第一页，无法向前翻页了！"));
        return 0;
    }
    if (forward && rowsShown < kServerPageRows) {
        showWarning(QStringLiteral("当前已是最后一页！"));
        return 0;
    }
    // From page 3, going on gives 4 and going back gives 2. A last page of exactly 20 rows also
    // gets here, so the page loaded next can be empty.
    return pages.shown() + (forward ? 1 : -1);
}

QList<QVariantMap> assignableJobs(const staffrights::Actor &actor)
{
    QVariantMap filter;
    QList<QVariantMap> jobs;
    for (const QVariantMap &job : BaseMessage_SqlTable().getJobList(filter))
        if (staffrights::mayGiveJob(actor, jsonfields::flag(job.value(QStringLiteral("ismanager"))), reachOf(job)))
            jobs << job;
    return jobs;
}

staffrights::JobReach reachOf(const QVariantMap &job)
{
    // The manager flag is tested first, so such a job reaches everything whatever its rights field
    // holds.
    if (jsonfields::flag(job.value(QStringLiteral("ismanager"))))
        return staffrights::JobReach::everything();
    return staffrights::JobReach::fromJson(job.value(QStringLiteral("rights")));
}

staffrights::JobReach jobNamed(const QString &name)
{
    QVariantMap filter;
    staffrights::JobReach reach;
    int named = 0;
    for (const QVariantMap &job : BaseMessage_SqlTable().getJobList(filter)) {
        if (jsonfields::text(job.value(QStringLiteral("name"))) == name) {
            reach = reachOf(job);
            // The loop runs on after a match so that a second job of the same name is seen: the
            // count is then 2 and the reach found is dropped.
            ++named;
        }
    }
    // A name two jobs share tells neither.
    return named == 1 ? reach : staffrights::JobReach();
}

QList<QVariantMap> storesCovered(const QList<QVariantMap> &stores, int item)
{
    const staffrights::Actor actor = actorFor(item);
    QList<QVariantMap> covered;
    for (const QVariantMap &store : stores)
        if (staffrights::coversStore(actor, RecordId::of(store.value(QStringLiteral("storeid")))))
            covered << store;
    return covered;
}

void refreshDictionaries(const QList<int> &tables)
{
    auto *download = new BaseSqlObject;
    // The download has no parent, so this connection is what frees it; it is made before the
    // update starts so that the signal cannot be missed.
    QObject::connect(download, &BaseSqlObject::allLoadFinish, download, &QObject::deleteLater);
    download->updataSqlData(tables);
}

void keepBoxWidth(QComboBox *box)
{
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Under this policy the width hint follows these 4 characters plus the icon, not the longest
    // entry.
    box->setMinimumContentsLength(4);
}

} // namespace company
