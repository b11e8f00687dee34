#pragma once

// Registers the house book (app 9) with the page registry.
void registerHouseBookApp();
