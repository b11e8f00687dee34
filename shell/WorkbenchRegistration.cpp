#include "shell/FunctionHome.h"

namespace {

// Linked into the program itself, so the main window always hosts the workbench.
const bool registered = [] {
    registerWorkbench();
    return true;
}();

} // namespace
