/*
 * Keeps one program-wide set of hooks, created at first use so that registration during static
 * initialisation finds it ready.
 */
#include "shell/Workbench.h"

namespace {

WorkbenchHooks &workbenchHookStore()
{
    static WorkbenchHooks registered;
    return registered;
}

} // namespace

void setWorkbenchHooks(const WorkbenchHooks &newHooks)
{
    workbenchHookStore() = newHooks;
}

const WorkbenchHooks &workbenchHooks()
{
    return workbenchHookStore();
}
