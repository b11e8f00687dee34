#include "PersonalApp.h"

#include "InviteUser.h"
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
    AppPageFactory invitations;
    invitations.create = [](QWidget *host) -> QWidget * { return new InviteUser(host); };
    registerAppPage(APP_InviteUser, invitations);
    registerSystemSettings([](QWidget *parent, int page) -> QWidget * {
        auto *settings = new SystemSetWidget(parent);
        settings->setCurrentPage(page);
        return settings;
    });
    // The daily work pages (reports, notices, outings, calculators) register here.
}
