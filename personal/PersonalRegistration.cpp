#include "PersonalApp.h"

#include "PersonalHomePageStackWidget.h"
#include "calculators/Calculation_HouseLoanWidget.h"
#include "calculators/Calculation_TaxWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"

void registerPersonalApp()
{
    AppPageFactory home;
    home.create = [](QWidget *host) -> QWidget * { return new PersonalHomePageStackWidget(host); };
    registerAppPage(APP_PersonalHomePage, home);
    AppPageFactory tax;
    tax.create = [](QWidget *host) -> QWidget * { return new Calculation_TaxWidget(host); };
    registerAppPage(APP_CalculationTax, tax);
    AppPageFactory loan;
    loan.create = [](QWidget *host) -> QWidget * { return new Calculation_HouseLoanWidget(host); };
    registerAppPage(APP_CalculationHouseLoan, loan);
    // The daily work pages (reports, notices, outings, calculators) register here.
}
