#include "standin/base/DemoCompanyPrivate.h"

namespace standin {

// The market paths: the house circle shared between agencies.
void DemoCompany::Private::installMarketRoutes(StandinServer &server)
{
    installHouseCircle(server);
    installCloud(server);
    installCityListings(server);
    installOwnerData(server);
    installPortal(server);
}

} // namespace standin
