/*
 * Hands over two factories, one for the home page and one for the company settings; each builds
 * its widget only when called, under the parent it is given.
 */
#include "company/CompanyApp.h"

#include "company/admin/AcountSet_CompanyView.h"
#include "company/admin/ManagerMainPageWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "apphost/SettingsFactories.h"

void registerCompanyApp()
{
    AppPageFactory home;
    home.create = [](QWidget *host) -> QWidget * { return new ManagerMainPageWidget(host); };
    registerAppPage(APP_ManagerMainPage, home);
    registerCompanySettings([](QWidget *parent) -> QWidget * { return new AcountSet_CompanyView(parent); });
}
