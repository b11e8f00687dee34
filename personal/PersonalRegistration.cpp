#include "PersonalApp.h"

#include "InviteUser.h"
#include "PersonalHomePageStackWidget.h"
#include "SystemSetWidget.h"
#include "calculators/Calculation_HouseLoanWidget.h"
#include "calculators/Calculation_TaxWidget.h"
#include "notices/GongGaoDetailWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"
#include "apphost/NoticeDetails.h"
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
    AppPageFactory tax;
    tax.create = [](QWidget *host) -> QWidget * { return new Calculation_TaxWidget(host); };
    registerAppPage(APP_CalculationTax, tax);
    AppPageFactory loan;
    loan.create = [](QWidget *host) -> QWidget * { return new Calculation_HouseLoanWidget(host); };
    registerAppPage(APP_CalculationHouseLoan, loan);
    // A tray prompt opens its notice; a message prompt (type 1) read-only.
    registerNoticeDetail(NoticeDetail::Message, [](QWidget *parent, RecordId id, int type, int) -> QWidget * {
        auto *detail = new GongGaoDetailWidget(type, parent);
        detail->downloadData(id);
        return detail;
    });
    // The daily work pages (reports, notices, outings, calculators) register here.
}
