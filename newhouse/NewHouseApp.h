#pragma once

// Registers the new-house app (app 8) and the viewing kiosks (app 7) and installs the new-house openers
// (project detail window, project row) that other families' pages host.
void registerNewHouseApp();
