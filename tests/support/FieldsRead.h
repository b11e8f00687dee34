#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace standin {
struct Request;
class StandinServer;
}

// Client and stand-in speak the same fields: every field a page sends is
// one its route reads, and a route that refused did not do so for a field
// the page never sent. The kits check every request they made against this;
// the few fields knowingly left unread are declared in FieldsRead.cpp.
namespace fieldsread {

// One line per fault: `path: sent "x", never read` or
// `path: refused without "y", which was not sent`. Requests answered by a
// script, by no handler or not yet at all are not judged.
QStringList faultsOf(const QList<standin::Request> &requests);
// The same for the requests the server logged from position first on.
QStringList faultsSince(const standin::StandinServer &server, int first);

} // namespace fieldsread
