#include "shell/Enter.h"
#include "shell/StartWindow.h"

namespace {

// Start-up and logging in again open the start window through this factory.
const bool registered = [] {
    setStartWindowFactory(&openEnter);
    return true;
}();

} // namespace
