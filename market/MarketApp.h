#pragma once

// Registers the market apps: the house circle (app 10).
void registerMarketApp();
