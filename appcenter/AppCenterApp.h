#pragma once

// Registers the app centre (app 26) with its purchase and purchased-services
// pages, and the software branding (app 5).
void registerAppCenterApp();
