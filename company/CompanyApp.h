#pragma once

// Registers company administration (app 19): its home page with the entries
// the signed-in user's rights allow.
void registerCompanyApp();
