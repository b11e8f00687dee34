#pragma once

// The way to the start window (sign-in). The program registers the start
// window's factory at start (registerApps); without one (in tests) a stand-in
// window is shown that says sign-in is not available and can open the main
// window in a demo state.
// mode: 0 at program start, 1 when logging in again.
using StartWindowFactory = void (*)(int mode);

void setStartWindowFactory(StartWindowFactory factory);
// Shows the start window in the given mode through the registered factory.
void showStartWindow(int mode);
