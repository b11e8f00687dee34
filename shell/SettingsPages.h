#pragma once

class MainWindow;
class QWidget;

// The pages of the two settings pop-ups of the main window's "more" menu.
// The settings pages register these when they are linked in; until then the
// pop-ups show a placeholder. A page may offer the signals closeWidget() (the
// pop-up closes) and modifyCompany() (the company settings open instead).
struct SettingsHooks
{
    // The system settings opened on page (1 personal information, 2 hot
    // keys, 3 feedback, 4 customer service, 5 about), parented to window.
    QWidget *(*systemSettings)(MainWindow *window, int page) = nullptr;
    QWidget *(*companySettings)(MainWindow *window) = nullptr;
};

void setSettingsHooks(const SettingsHooks &hooks);
const SettingsHooks &settingsHooks();
