#pragma once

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

// The shell's own page of the system settings, a child of parent: the list
// of hot keys, the customer-service contacts and the about page with the
// version check. Personal information and feedback are the settings app's;
// until it is there they show the coming-soon page. Null for any other number.
QWidget *makeShellSettingsPage(int page, QWidget *parent);
