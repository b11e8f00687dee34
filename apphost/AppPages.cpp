/*
 * Keeps one page factory per app in a map, where registering again replaces the entry, and hands a
 * caller's indexes to the page by the app's rule.
 */
#include "apphost/AppPages.h"

#include "apphost/AppNames.h"

#include <QMap>

namespace {

QMap<int, AppPageFactory> &registry()
{
    static QMap<int, AppPageFactory> factories;
    return factories;
}

} // namespace

void registerAppPage(int app, const AppPageFactory &factory)
{
    if (factory.create)
        registry().insert(app, factory);
    else
        registry().remove(app);
}

bool hasAppPage(int app)
{
    return registry().contains(app) || app == APP_Message;
}

AppPageFactory appPageFactory(int app)
{
    // value() returns an empty factory for a missing key without inserting it, so hasAppPage()
    // stays correct.
    return registry().value(app);
}

void applyAppIndex(int app, QWidget *page, int index, int secondIndex)
{
    const AppPageFactory factory = appPageFactory(app);
    // Covers an unregistered app and a factory with only create; calling an empty std::function
    // would throw.
    if (!factory.applyIndex)
        return;
    switch (app) {
    case APP_HouseBook:
    case APP_CustomerBook:
    case APP_ContractManager:
    case APP_CityHouse:
    case APP_CloudCollect:
        if (index >= 1)
            factory.applyIndex(page, index, secondIndex);
        break;
    case APP_ElectronicContract:
        factory.applyIndex(page, index, secondIndex);
        break;
    case APP_APPCenter:
        factory.applyIndex(page, index == 0 ? 1 : index, 2);
        break;
    default:
        break;
    }
}
