#include "shell/SettingsPages.h"

namespace {

SettingsHooks &hooks()
{
    static SettingsHooks registered;
    return registered;
}

} // namespace

void setSettingsHooks(const SettingsHooks &newHooks)
{
    hooks() = newHooks;
}

const SettingsHooks &settingsHooks()
{
    return hooks();
}
