#pragma once

#include <functional>

class QWidget;

// The top-up window of the app centre as other pages open it (the personal
// home page): in its pop-up over host, paid run after the server confirmed
// the payment. The app centre installs the opener when it registers.
using TopUpOpener = std::function<QWidget *(QWidget *host, std::function<void()> paid)>;
void setTopUpOpener(TopUpOpener opener);
// The window opened; null while no opener is installed.
QWidget *openTopUp(QWidget *host, std::function<void()> paid);
