#include "standin/base/DemoCompanyPrivate.h"

namespace standin {

// The new-house paths: projects, sales control, sales information, albums
// and house types, customer reports. Albums after the sales control: they
// take its house-type list over.
void DemoCompany::Private::installNewHouseRoutes(StandinServer &server)
{
    installNewHouses(server);
    installSalesControl(server);
    installNewHouseSales(server);
    installNewHouseAlbums(server);
    installReports(server);
}

} // namespace standin
