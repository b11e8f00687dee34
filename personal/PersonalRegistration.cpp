#include "PersonalApp.h"

#include "PersonalHomePageStackWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"

void registerPersonalApp()
{
    AppPageFactory home;
    home.create = [](QWidget *host) -> QWidget * { return new PersonalHomePageStackWidget(host); };
    registerAppPage(APP_PersonalHomePage, home);
    // The daily work pages (reports, notices, outings, calculators) register here.
}
