#include "standin/base/DemoCompanyPrivate.h"

namespace standin {

// The micro website's paths: its home tiles and apps, the company profile,
// the job postings, the carousel adverts and the site and style settings.
void DemoCompany::Private::installMicroSiteRoutes(StandinServer &server)
{
    installMicroSite(server);
    installSiteLeads(server);
    installFinance(server);
}

} // namespace standin
