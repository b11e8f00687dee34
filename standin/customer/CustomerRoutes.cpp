#include "standin/base/DemoCompanyPrivate.h"

namespace standin {

// The customer book's paths: lists, detail and actions, the entry form,
// viewings, history and settings. After the house book: a listing's viewing
// and follow-up paths go on to the house book's handlers.
void DemoCompany::Private::installCustomerRoutes(StandinServer &server)
{
    installCustomers(server);
    installCustomerForms(server);
}

} // namespace standin
