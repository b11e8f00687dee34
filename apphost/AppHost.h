#pragma once

#include <QString>

// What an app page may ask of the program around it (the main window and its
// workbench) without including the shell. The shell's main window implements
// it and is the host while it is the recorded main window; while there is
// none (the start window or the lock screen is up) the requests do nothing.
class AppHost
{
public:
    virtual ~AppHost();

    // Opens app (an APPName value) on the workbench with the index and second
    // index its page reads (applyAppIndex).
    virtual void openApp(int app, int index, int secondIndex) = 0;
    // The version check on request: the window is dimmed while asking, then
    // it says the version is current or shows the new-version pop-up.
    virtual void checkVersion() = 0;
    // Shows the signed-in user's photo anew in the header.
    virtual void refreshHeadPhoto() = 0;
    // Acts on an entry of the header's "more" menu by its text, as if it was
    // chosen there ("个人信息" opens the personal information settings).
    virtual void moreWidget_Distribute(QString choice) = 0;
    // Closes both databases and every window and opens the start window to
    // sign in again.
    virtual void againLogin() = 0;
    // Closes the main window and shows the lock screen, which asks for the
    // password before the work goes on.
    virtual void lock() = 0;
};

// The current host, or null.
AppHost *appHost();
// Makes host (not owned) the current host; null removes it.
void setAppHost(AppHost *host);

// Opens app on the current host's workbench; nothing when there is no host.
void openApp(int app, int index = 0, int secondIndex = 0);
