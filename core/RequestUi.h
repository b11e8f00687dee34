#pragma once

#include <QString>

// What the request objects show to the user. Server access lives below the
// widget layer, so the widget kit installs the real implementation at start
// (alert boxes, the global busy indicator) and tests install a recorder.
// With none installed nothing is shown.
class RequestUi
{
public:
    virtual ~RequestUi();
    virtual void showWarning(const QString &text) = 0;
    virtual void showError(const QString &text) = 0;
    // The prompt to sign in again: a warning box whose one button reads
    // "重新登录". When the user closes it the implementation calls
    // runReloginAction().
    virtual void showReloginPrompt(const QString &text) = 0;
    virtual void hideBusyIndicator() = 0;
};

RequestUi *requestUi();
// Installs ui (not owned); nullptr removes it.
void setRequestUi(RequestUi *ui);

// The action behind the prompt to sign in again: nothing while the start
// window is up, else the handler the shell installed (close the databases and
// every window, open the start window again).
void runReloginAction();
using ReloginHandler = void (*)();
void setReloginHandler(ReloginHandler handler);
