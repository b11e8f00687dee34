#include "standin/base/DemoCompanyPrivate.h"

namespace standin {

// The estates' paths: the estate archive and its catalogue, the archive form
// and floor plans, the building tables.
void DemoCompany::Private::installEstateRoutes(StandinServer &server)
{
    installBuildings(server);
    installEstates(server);
    installEstateForms(server);
}

} // namespace standin
