/*
 * Keeps the one pointer to the current host and forwards openApp() to it, doing nothing while it
 * is null.
 */
#include "apphost/AppHost.h"

namespace {

AppHost *&currentHost()
{
    static AppHost *host = nullptr;
    return host;
}

} // namespace

AppHost::~AppHost() = default;

AppHost *appHost()
{
    return currentHost();
}

void setAppHost(AppHost *host)
{
    currentHost() = host;
}

void openApp(int app, int index, int secondIndex)
{
    if (AppHost *host = appHost())
        host->openApp(app, index, secondIndex);
}
