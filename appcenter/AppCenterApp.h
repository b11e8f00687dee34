#pragma once

// Registers the app centre (app 26) with its purchase and purchased-services
// pages, and the software branding (app 5).
void registerAppCenterApp();

#include <functional>

class QWidget;

// The top-up window in its pop-up "房币充值" over host; paid runs after each
// confirmed payment.
QWidget *openTopUpWindow(QWidget *host, std::function<void()> paid);
