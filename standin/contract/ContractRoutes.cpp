#include "standin/base/DemoCompanyPrivate.h"

namespace standin {

// The contract book's paths: lists, entry, detail, steps, receipts and settings.
void DemoCompany::Private::installContractRoutes(StandinServer &server)
{
    installContracts(server);
}

} // namespace standin
