/*
 * Registers under APP_Ringlet a factory that builds a new RingletStackWidget for the given host.
 */
#include "CallServiceApp.h"

#include "RingletStackWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"

void registerCallServiceApp()
{
    AppPageFactory page;
    page.create = [](QWidget *host) -> QWidget * { return new RingletStackWidget(host); };
    registerAppPage(APP_Ringlet, page);
}
