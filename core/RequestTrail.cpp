/*
 * Keeps two program-wide tables: the open scopes in order, and the trail each request joined. A
 * Scope adds and removes an entry of the first; offer() asks the newest living trail and notes a
 * join in the second, which leave() takes out again.
 */
#include "RequestTrail.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>

namespace {

using Entry = QPair<quint64, QPointer<RequestTrail>>;

QList<Entry> &scopes()
{
    static QList<Entry> open;
    return open;
}

// Raised before use, so tickets start at 1 and 0 marks a scope that opened nothing.
quint64 nextTicket = 0;

QHash<const QObject *, QPointer<RequestTrail>> &joined()
{
    static QHash<const QObject *, QPointer<RequestTrail>> trails;
    return trails;
}

} // namespace

void RequestTrail::offer(QObject *request)
{
    if (!request || joined().contains(request))
        return;
    RequestTrail *trail = current();
    if (trail && trail->joinRequest(request))
        joined().insert(request, trail);
}

void RequestTrail::leave(QObject *request)
{
    // take() forgets the request before the trail is told, so a repeated leave() finds nothing.
    const QPointer<RequestTrail> trail = joined().take(request);
    if (trail)
        trail->leaveRequest(request);
}

RequestTrail *RequestTrail::of(const QObject *request)
{
    return joined().value(request).data();
}

RequestTrail::RequestTrail(QObject *parent) : QObject(parent)
{
}

RequestTrail::~RequestTrail() = default;

RequestTrail *RequestTrail::current()
{
    const QList<Entry> &open = scopes();
    for (int i = open.size() - 1; i >= 0; --i) {
        if (open.at(i).second)
            return open.at(i).second.data();
    }
    return nullptr;
}

RequestTrail::Scope::Scope(RequestTrail *trail)
{
    if (!trail)
        return;
    m_ticket = ++nextTicket;
    scopes().append(qMakePair(m_ticket, QPointer<RequestTrail>(trail)));
}

RequestTrail::Scope::~Scope()
{
    if (!m_ticket)
        return;
    QList<Entry> &open = scopes();
    for (int i = open.size() - 1; i >= 0; --i) {
        // Matched by ticket, since one trail may be open in several scopes at once.
        if (open.at(i).first == m_ticket) {
            open.removeAt(i);
            return;
        }
    }
}
