#pragma once

// Registers the start window, the workbench and every app family's pages.
// main() calls it once before the first window opens; tests that need the
// program's registrations call it (or the single function they need).
void registerApps();
