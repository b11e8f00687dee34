#include "standin/base/DemoCompanyPrivate.h"

namespace standin {

// The e-contracts' paths: printing, the app's list and review, certificate
// photos and number rules, the fill-in form.
void DemoCompany::Private::installEContractRoutes(StandinServer &server)
{
    installEContracts(server);
    installEContractPhotos(server);
    installEContractForms(server);
}

} // namespace standin
