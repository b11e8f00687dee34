/*
 * Registers the app's page as two callbacks: one builds the widget under its host, the other
 * switches its tab after qobject_cast confirms the page's type.
 */
#include "econtract/EContractApp.h"

#include "econtract/ElectronicContractWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"

void registerEContractApp()
{
    AppPageFactory factory;
    factory.create = [](QWidget *host) -> QWidget * { return new ElectronicContractWidget(host); };
    factory.applyIndex = [](QWidget *page, int index, int) {
        if (auto *module = qobject_cast<ElectronicContractWidget *>(page))
            module->setCurrentPage(index);
    };
    registerAppPage(APP_ElectronicContract, factory);
}
