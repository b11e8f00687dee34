/*
 * Holds the installed RequestUi and sign-in handler as two plain pointers, null until set, each
 * replaced by the next call of its setter.
 */
#include "RequestUi.h"

#include "AppGlobals.h"

namespace {
RequestUi *g_ui = nullptr;
ReloginHandler g_relogin = nullptr;
}

RequestUi::~RequestUi() = default;

RequestUi *requestUi()
{
    return g_ui;
}

void setRequestUi(RequestUi *ui)
{
    g_ui = ui;
}

void setReloginHandler(ReloginHandler handler)
{
    g_relogin = handler;
}

void runReloginAction()
{
    // The start window is already the way back in.
    if (currentWindowName == QLatin1String("Login"))
        return;
    if (g_relogin)
        g_relogin();
}
