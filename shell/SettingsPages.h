#pragma once

class MainWindow;
class QWidget;

// The pages of the system settings, by the number the "more" menu and the
// tabs use.
enum class SettingsPage {
    PersonalInfo = 1,
    HotKeys = 2,
    Feedback = 3,
    CustomerService = 4,
    About = 5,
};

// The pages of the two settings pop-ups of the main window's "more" menu.
// The settings app registers these when it is linked in; until then the
// system settings show the shell's own window (SettingsWindow) and the
// company settings the coming-soon page. A page may offer the signals
// closeWidget() (the pop-up closes) and modifyCompany() (the company settings
// open instead).
struct SettingsHooks
{
    // The system settings opened on page (1 personal information, 2 hot
    // keys, 3 feedback, 4 customer service, 5 about), parented to window.
    QWidget *(*systemSettings)(MainWindow *window, int page) = nullptr;
    QWidget *(*companySettings)(MainWindow *window) = nullptr;
};

void setSettingsHooks(const SettingsHooks &hooks);
const SettingsHooks &settingsHooks();

// The shell's own page of the system settings, a child of parent: the list
// of hot keys, the customer-service contacts and the about page with the
// version check. Personal information and feedback are the settings app's;
// until it is there they show the coming-soon page. Null for any other number.
QWidget *makeShellSettingsPage(int page, QWidget *parent);
