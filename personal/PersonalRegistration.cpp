#include "PersonalApp.h"

#include "PersonalHomePageStackWidget.h"
#include "SystemSetWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "apphost/SettingsFactories.h"

void registerPersonalApp()
{
    AppPageFactory home;
    home.create = [](QWidget *host) -> QWidget * { return new PersonalHomePageStackWidget(host); };
    registerAppPage(APP_PersonalHomePage, home);
    registerSystemSettings([](QWidget *parent, int page) -> QWidget * {
        auto *settings = new SystemSetWidget(parent);
        settings->setCurrentPage(page);
        return settings;
    });
    // The daily work pages (reports, notices, outings, calculators) register here.
}
