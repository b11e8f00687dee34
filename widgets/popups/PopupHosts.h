#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// The surfaces open on screen, oldest first: the main window, then the panel
// of each open pop-up in opening order. A pop-up opened without a parent
// shades the newest one. Entries of destroyed widgets read as null and are
// never handed out. GUI thread only.
QList<QPointer<QWidget>> &openPopupFrames();

// The newest live entry, or null when none is left.
QWidget *newestPopupFrame();

// The window pop-ups are shaded over and centred on: the oldest live entry
// that is a window (the main window heads the list), else the application's
// active window, else null.
QWidget *popupMainWindow();

// Where popupMainWindow() asks first for the program's main window; the shell
// registers it, so this layer never depends on the shell. A lookup that
// answers null falls back to the list above.
using MainWindowLookup = QWidget *(*)();
void setPopupMainWindowLookup(MainWindowLookup lookup);

// Moves the top-level window, before it is shown, so that it is centred on
// popupMainWindow(); when there is none or it is hidden, on another visible
// window of the program, else on the primary screen. It is kept inside the
// screen's available area. The position counts as chosen, so a dialog keeps
// it when it shows.
void centreOnPopupMainWindow(QWidget *window);
// The same over host (a window of the program), or on the screen's available
// area when host is null or hidden: where a dialog opens by default, chosen
// by the program rather than left to the window manager's placement. A host
// shown but not yet placed by the window manager is followed: the window
// moves with it until the user moves the window or it closes.
void centreOverWindow(QWidget *window, const QWidget *host);

// Removes every entry of frame and every entry whose widget is gone.
void removePopupFrame(QWidget *frame);
