#include "standin/base/DemoCompanyPrivate.h"

namespace standin {

// The phone-call service: call records and their recordings, the package,
// the hidden-number settings and the protected numbers of the staff.
void DemoCompany::Private::installCallServiceRoutes(StandinServer &server)
{
    installCalls(server);
}

} // namespace standin
