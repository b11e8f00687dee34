/*
 * Sends the typed text to one server path and reports only the answer to the latest search. Each
 * search first cancels the one before it; cancel() raises a serial number, and a reply whose
 * captured serial no longer matches is dropped. setServerQuery() has to come first, since a search
 * without a path sends nothing.
 */
#include "TypeAheadSearch.h"

#include "core/FormBody.h"
#include "core/NetRequestObjecet.h"

TypeAheadSearch::TypeAheadSearch(QObject *parent)
    : QObject(parent)
{
}

TypeAheadSearch::~TypeAheadSearch() = default;

void TypeAheadSearch::setServerQuery(const QString &url, const QString &field)
{
    cancel();
    m_url = url;
    m_field = field;
}

void TypeAheadSearch::search(const QString &text)
{
    // Cancelling comes before the empty check, so clearing the text also drops the search still
    // running.
    cancel();
    if (text.isEmpty() || m_url.isEmpty())
        return;
    const quint64 serial = m_serial;
    auto *request = new NetRequestObjecet(this);
    m_current = request;
    connect(request, &NetRequestObjecet::loadSuccess, this, [this, serial, text](const QJsonValue &data) {
        if (serial == m_serial)
            emit found(text, data);
    });
    connect(request, &NetRequestObjecet::loadFinish, this, [this, serial, request] {
        if (serial == m_serial)
            m_current.clear();
        request->deleteLater();
    });
    request->download(m_url, FormBody().add(m_field, text));
}

void TypeAheadSearch::cancel()
{
    ++m_serial;
    if (m_current) {
        m_current->disableAlerts();
        // Deleting the request aborts its transfer; later, since cancel() may
        // run inside one of its own signals.
        m_current->deleteLater();
        m_current.clear();
    }
}
