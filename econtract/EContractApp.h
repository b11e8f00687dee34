#pragma once

// Registers the e-contract app (app 12): its page with the home, list and
// template tabs.
void registerEContractApp();
