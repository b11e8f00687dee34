#include "standin/base/DemoCompanyPrivate.h"

namespace standin {

// The house book's paths: the row menu, the listing forms, the search panel,
// the listing detail and its lower pages, the role records and the settings.
void DemoCompany::Private::installHouseBookRoutes(StandinServer &server)
{
    installHouseBook(server);
    installListingForms(server);
    installSearch(server);
    installHouseDetail(server);
    installHouseDetailPages(server);
    installRoleRecords(server);
    // After the stored settings: it answers their house book path itself.
    installHouseBookSettings(server);
}

} // namespace standin
