#pragma once

// Registers the market apps: the house circle (app 10) and the city public
// listings (app 25).
void registerMarketApp();
