#include "company/CompanyApp.h"

#include "company/admin/ManagerMainPageWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"

void registerCompanyApp()
{
    AppPageFactory home;
    home.create = [](QWidget *host) -> QWidget * { return new ManagerMainPageWidget(host); };
    registerAppPage(APP_ManagerMainPage, home);
}
