/*
 * Runs a ranking from filter to screen: a choice in a box sets m_store or m_job and calls
 * downloadRank, whose reply is checked, kept whole in m_rows and shown a page at a time by
 * showListView. Paging works on m_rows alone and asks the server for nothing. The derived ranking
 * supplies the path, the body and the row widgets, and must call attachForm before the list or
 * boxes are used, since their pointers are null until then.
 */
#include "HomePageRankPage.h"

#include "core/JsonFields.h"
#include "core/ApiPaths.h"
#include "core/FormBody.h"
#include "core/ReplyShape.h"
#include "storage/BaseMessage_SqlTable.h"
#include "widgets/keyboard/TypedWork.h"
#include "widgets/controls/CustomComboBox.h"
#include "widgets/popups/AlertWidget.h"
#include "widgets/requests/LatestRequest.h"
#include "widgets/requests/QProgressIndicator.h"
#include "widgets/lists/ScrollListWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

namespace {

QList<QVariantMap> objectsOf(const QJsonValue &data)
{
    QList<QVariantMap> rows;
    rows.append(jsonfields::maps(data));
    return rows;
}

} // namespace

HomePageRankPage::HomePageRankPage(QWidget *parent) : QWidget(parent)
{
    // The page's white comes from its form's style sheet.
    setAttribute(Qt::WA_StyledBackground);
    m_rankRequest = new LatestRequest(this);
    connect(m_rankRequest, &LatestRequest::succeeded, this, &HomePageRankPage::deal_dataRank);
    // A failed ranking keeps the rows it had.
    connect(m_rankRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason); });
    m_storeRequest = new LatestRequest(this);
    connect(m_storeRequest, &LatestRequest::succeeded, this, &HomePageRankPage::deal_storeList);
    // Store list failures are told under the key "stores", apart from the ranking's own, so that a
    // good reply to one request does not clear the other's message.
    connect(m_storeRequest, &LatestRequest::failed, this,
            [this](int, const QString &reason) { showRequestFailureOn(this, reason, "stores"); });
}

void HomePageRankPage::attachForm(const Form &form)
{
    m_storeBox = form.store;
    m_jobBox = form.job;
    m_list = form.list;
    m_pageLabel = form.pageLabel;
    connect(form.last, &QPushButton::clicked, this, &HomePageRankPage::lastPageShow);
    connect(form.next, &QPushButton::clicked, this, &HomePageRankPage::nextPageShow);
    // activated fires on the user's choice and not on changes made in code, so refilling the box
    // in deal_storeList starts no ranking request.
    connect(m_storeBox, QOverload<int>::of(&QComboBox::activated), this, &HomePageRankPage::comboboxChange_store);
    connect(m_jobBox, QOverload<int>::of(&QComboBox::activated), this, &HomePageRankPage::comboboxChange_jobs);
    // The boxes only choose whose ranks the list shows.
    markAsFilter(m_storeBox);
    markAsFilter(m_jobBox);
    fillJobs();
}

void HomePageRankPage::fillJobs()
{
    BaseMessage_SqlTable table(this);
    QVariantMap row;
    m_jobs = table.getJobList(row);
    // This first entry has no job behind it and shifts the others by one: m_jobs.at(0) is entry 1
    // of the box.
    m_jobBox->addItem(QStringLiteral("请选择"));
    for (const QVariantMap &job : qAsConst(m_jobs))
        m_jobBox->addItem(job.value(QStringLiteral("name")).toString());
    m_jobBox->setComboItemHeight(30);
}

void HomePageRankPage::download_allStoreList()
{
    m_storeRequest->post(api::workcenter_allstaff, FormBody().add(QStringLiteral("type"), 0));
}

void HomePageRankPage::deal_storeList(const QJsonValue &data)
{
    // The check comes before anything is touched, so a bad reply leaves the box and m_stores in
    // step with each other.
    if (!replyshape::isStoresWithStaff(data, {QStringLiteral("id")})) {
        tellWrongShapeOn(this, "stores");
        return;
    }
    clearRequestFailureOn(this, "stores");
    m_stores = objectsOf(data);
    m_storeBox->clear();
    m_storeBox->addItem(QStringLiteral("全部门店"));
    for (const QVariantMap &store : qAsConst(m_stores))
        m_storeBox->addItem(jsonfields::text(store.value(QStringLiteral("name"))));
    m_storeBox->setComboItemHeight(30);
}

void HomePageRankPage::comboboxChange_store(int index)
{
    // Entry 3 is m_stores.at(2). Entry 0, or an index outside the list, gives an invalid id, which
    // means no store filter.
    m_store = index >= 1 && index <= m_stores.size() ? RecordId::of(m_stores.at(index - 1).value(QStringLiteral("id"))) : RecordId();
    downloadRank();
}

void HomePageRankPage::comboboxChange_jobs(int index)
{
    m_job = index >= 1 && index <= m_jobs.size() ? RecordId::of(m_jobs.at(index - 1).value(QStringLiteral("id"))) : RecordId();
    downloadRank();
}

// An unset filter is left out of the body altogether rather than sent as an empty value.
void HomePageRankPage::appendStoreAndJob(FormBody &body) const
{
    if (m_store.isValid())
        body.add(QStringLiteral("storeid"), m_store);
    if (m_job.isValid())
        body.add(QStringLiteral("jobs"), m_job);
}

void HomePageRankPage::downloadRank()
{
    // The rows stay under the overlay until the new ranking replaces them.
    QProgressIndicator *busy = QProgressIndicator::showWaitOverlay(this, false, QString());
    // Connected before the post, so the overlay cannot miss the end of the request.
    connect(m_rankRequest, &LatestRequest::finished, busy, &QProgressIndicator::stopAnimation);
    m_rankRequest->post(rankPath(), rankBody());
}

bool HomePageRankPage::rowWellFormed(const QJsonObject &row) const
{
    // A row without its person, or with none (null), shows an empty name
    // and the default picture.
    const QJsonValue user = row.value(QStringLiteral("user"));
    QJsonObject read;
    // Only whether the person can be read as a record matters here; the record read is dropped.
    return user.isUndefined() || user.isNull() || jsonfields::readRecord(user, &read);
}

void HomePageRankPage::deal_dataRank(const QJsonValue &data)
{
    // A ranking of the wrong shape is told and leaves the rows as they were.
    bool wellFormed = replyshape::isNothing(data) || replyshape::isRowList(data, kMaxRows, {QStringLiteral("sort")});
    // Each object row must also pass the ranking's own rowWellFormed; a single bad row rejects the
    // whole reply. An empty reply passes and clears the list.
    for (const QJsonValue &value : jsonfields::list(data))
        wellFormed = wellFormed && (!value.isObject() || rowWellFormed(value.toObject()));
    if (!wellFormed) {
        tellWrongShapeOn(this);
        return;
    }
    clearRequestFailureOn(this);
    m_rows = objectsOf(data);
    // The new ranking may have fewer pages than the old one, so the old page number cannot be
    // kept.
    m_pageIndex = 1;
    showListView();
}

int HomePageRankPage::pageCount() const
{
    // Rounds up: 41 rows give 60 / 20 = 3 pages, 40 give 59 / 20 = 2, and no rows give 0.
    return (m_rows.size() + kPageSize - 1) / kPageSize;
}

void HomePageRankPage::showListView()
{
    m_pageLabel->setText(QStringLiteral("当前第%1页/共%2页；共%3名员工").arg(m_pageIndex).arg(pageCount()).arg(m_rows.size()));
    m_list->clearItems();
    // Page 2 starts at row 20 and ends at row 39 or at the last row; positions in the list widget
    // start again from 0 on each page.
    const int first = (m_pageIndex - 1) * kPageSize;
    for (int i = first; i < m_rows.size() && i < first + kPageSize; ++i)
        m_list->addItem(i - first, makeRow(m_rows.at(i)));
}

void HomePageRankPage::lastPageShow()
{
    if (m_pageIndex <= 1) {
        showWarning(QStringLiteral("当前已是第一页!"));
        return;
    }
    --m_pageIndex;
    showListView();
}

void HomePageRankPage::nextPageShow()
{
    // With no rows the count is 0 and the index 1, so this refuses as well, and the index does not
    // run past the last page.
    if (pageCount() < m_pageIndex + 1) {
        showWarning(QStringLiteral("当前已是最后一页!"));
        return;
    }
    ++m_pageIndex;
    showListView();
}
