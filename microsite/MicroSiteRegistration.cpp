#include "microsite/MicroSiteApp.h"

#include "microsite/home/MicroWebsiteStackWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"

void registerMicroSiteApp()
{
    AppPageFactory site;
    site.create = [](QWidget *host) -> QWidget * { return new MicroWebsiteStackWidget(host); };
    registerAppPage(APP_MicroWebsite, site);
}
