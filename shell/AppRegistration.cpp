#include "shell/AppRegistration.h"

#include "shell/Enter.h"
#include "shell/FunctionHome.h"
#include "shell/StartWindow.h"

#include "callservice/CallServiceApp.h"
#include "appcenter/AppCenterApp.h"
#include "company/CompanyApp.h"
#include "contract/ContractApp.h"
#include "customer/CustomerBookApp.h"
#include "econtract/EContractApp.h"
#include "estate/EstateApp.h"
#include "housebook/HouseBookApp.h"
#include "market/MarketApp.h"
#include "microsite/MicroSiteApp.h"
#include "newhouse/NewHouseApp.h"
#include "personal/PersonalApp.h"

// One line per app family: its registration function registers its pages
// (registerAppPage) and whatever else it plugs into apphost/.
void registerApps()
{
    // The shell's own windows: sign-in and the workbench.
    setStartWindowFactory(&openEnter);
    registerWorkbench();

    // App families.
    registerMapSearchApp();
    registerHouseBookApp();
    registerEstateApp();
    registerCustomerBookApp();
    registerContractApp();
    registerNewHouseApp();
    registerEContractApp();
    registerMarketApp();
    registerCallServiceApp();
    registerMicroSiteApp();
    registerAppCenterApp();
    registerCompanyApp();
    registerPersonalApp();
}
