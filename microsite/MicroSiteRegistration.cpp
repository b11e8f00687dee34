#include "microsite/MicroSiteApp.h"

#include "microsite/finance/FinancialProductStackWidget.h"
#include "microsite/home/MicroWebsiteStackWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"

void registerMicroSiteApp()
{
    AppPageFactory site;
    site.create = [](QWidget *host) -> QWidget * { return new MicroWebsiteStackWidget(host); };
    registerAppPage(APP_MicroWebsite, site);

    AppPageFactory finance;
    finance.create = [](QWidget *host) -> QWidget * { return new FinancialProductStackWidget(host); };
    registerAppPage(APP_FinancialProduct, finance);
}
