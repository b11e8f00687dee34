#include "MarketApp.h"

#include "housecircle/HouseCircleWidget.h"

#include "apphost/AppNames.h"
#include "apphost/AppPages.h"

void registerMarketApp()
{
    AppPageFactory circle;
    circle.create = [](QWidget *host) -> QWidget * { return new HouseCircleWidget(host); };
    registerAppPage(APP_HouseCircle, circle);
}
