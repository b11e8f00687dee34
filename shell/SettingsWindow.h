#pragma once

#include <QWidget>

class QPushButton;
class QStackedWidget;

// The system settings as the shell offers them until the settings app
// registers its own: a column of five tabs (personal information, hot keys,
// feedback, customer service, about) beside the page they select. The pages
// come from makeShellSettingsPage and are built once, with the window.
class SettingsWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pageCount = 5;

    explicit SettingsWindow(QWidget *parent = nullptr);

    // Shows page 1 to 5 with its tab highlighted; any other number changes
    // no page and leaves every tab plain.
    void setCurrentPage(int page);
    // The page shown (1 to 5).
    int currentPage() const;
    QWidget *page(int number) const;
    QPushButton *tab(int number) const;

private:
    QPushButton *tabs[pageCount] = {};
    QWidget *pages[pageCount] = {};
    QStackedWidget *stackedWidget = nullptr;
};
