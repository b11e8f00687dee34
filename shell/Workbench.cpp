#include "shell/Workbench.h"

namespace {

WorkbenchHooks &hooks()
{
    static WorkbenchHooks registered;
    return registered;
}

} // namespace

void setWorkbenchHooks(const WorkbenchHooks &newHooks)
{
    hooks() = newHooks;
}

const WorkbenchHooks &workbenchHooks()
{
    return hooks();
}
