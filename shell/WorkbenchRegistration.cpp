#include "shell/FunctionHome.h"
// Temporary: the house book registers here until the start-up list exists.
#include "housebook/HouseBookApp.h"

namespace {

// Linked into the program itself, so the main window always hosts the workbench.
const bool registered = [] {
    registerWorkbench();
    registerHouseBookApp();
    return true;
}();

} // namespace
