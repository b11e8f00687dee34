#pragma once

#include "standin/base/DemoCompanyPrivate.h"

#include <functional>

namespace standin {

// The outings of the demo company: registering and ending them, the two
// lists by approval state, passing, rejecting and deleting. Only an
// outing's approver passes or rejects it, and only its filer or a manager
// deletes it.
// asMember runs work for the signed-in member of the company a request
// comes from, refusing anyone else.
using MemberRunner = std::function<Reply(const Request &request,
                                         const std::function<Reply(DemoConnection &, const QVariantMap &)> &work)>;
void installOutingRoutes(const MemberRunner &asMember, StandinServer &server);
// The outings' table and, once, the demo company's outings.
bool prepareOutings(DemoConnection &connection, int company, QString *error);

} // namespace standin
