#pragma once

// Registers the house book (app 9) with the workbench's page registry.
void registerHouseBookApp();
