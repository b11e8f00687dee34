#include "TypeAheadSearch.h"

#include "widgets/keyboard/TypedWork.h"

#include <QWidget>

#include "widgets/requests/LatestRequest.h"

#include "core/FormBody.h"

TypeAheadSearch::TypeAheadSearch(QObject *parent)
    : QObject(parent)
    , m_request(new LatestRequest(this))
{
    connect(m_request, &LatestRequest::succeeded, this, [this](const QJsonValue &data) { emit found(m_text, data); });
}

TypeAheadSearch::~TypeAheadSearch() = default;

void TypeAheadSearch::setServerQuery(const QString &url, const QString &field)
{
    cancel();
    m_url = url;
    m_field = field;
}

bool TypeAheadSearch::isWaiting() const
{
    return m_request->isWaiting();
}

void TypeAheadSearch::search(const QString &text)
{
    // What is typed to search is no work to keep: the field connected
    // here, or the one whose typing is being handled.
    if (auto *field = qobject_cast<QWidget *>(sender()))
        markAsFilter(field);
    noteListReload();
    cancel();
    if (text.isEmpty() || m_url.isEmpty())
        return;
    m_text = text;
    m_request->post(m_url, FormBody().add(m_field, text));
}

void TypeAheadSearch::cancel()
{
    m_request->cancel();
}
