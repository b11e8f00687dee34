#pragma once

#include <QString>
#include <QStringList>
#include <QtTest>

#include <functional>

class QWidget;

// The keyboard as a desktop user uses it around pop-ups. Keys go where the
// keyboard is: on the X server (the desktop tests) they are sent with xdotool
// and land where the window manager put the focus; headless they go to the
// widget with the focus, or to the active window when no widget has it, and
// nowhere when no window holds the keyboard. Each check answers with its
// faults, empty when there were none.
namespace keyboard {

// --- Covers and the keyboard's way back -------------------------------------

// Presses key as the user does; false when it reached no window of the
// program.
bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types text as the user does; false when it reached no window.
bool type(const QString &text);

// Whether the keyboard is with popup now: its window is active and, for a
// pop-up inside a window, the focus is inside it.
bool hasKeyboard(const QWidget *popup);
// Where the keyboard is, in words, for a fault's message.
QString keyboardPlace();

// popup lies over surface (the page, form or window it covers; a pop-up in
// a window of its own or inside surface's window). Waits for popup to take
// the keyboard, then types, presses Tab once for each field of popup and
// Space, first where the keyboard is and again after a click on popup's
// shade: popup must have the keyboard all along, Tab must stay inside it,
// and nothing beneath may change (no field's text, no box ticked, no button
// pressed, nothing opened).
QStringList coverHoldsKeys(QWidget *surface, QWidget *popup);

// popup has the keyboard; open() opens a window from it (a tip, a viewer, a
// dialog, a pop-up; or closes a pop-up over popup and shows a tip). Once
// that window holds the keyboard it is closed with closeKey, as the user
// does; the keyboard must come back to popup, and Escape must close popup.
QStringList escapeClosesAfter(QWidget *popup, const std::function<void()> &open, Qt::Key closeKey = Qt::Key_Escape);

} // namespace keyboard

// Fails the running test with the faults, one line each.
#define KEYBOARD_VERIFY(faults)                                                                                \
    do {                                                                                                        \
        const QStringList keyboardFaults = (faults);                                                           \
        QVERIFY2(keyboardFaults.isEmpty(), qPrintable(keyboardFaults.join(QStringLiteral("; "))));            \
    } while (false)
