#include "TypeAheadSearch.h"

#include "widgets/kit/LatestRequest.h"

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
