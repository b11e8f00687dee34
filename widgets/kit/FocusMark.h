#pragma once

#include <functional>

class QWidget;

// Most of the program's link-like buttons ("添加>", "编辑", a chip's ×) are
// drawn by style sheets without a border, and so without any sign of the
// keyboard focus: after Tab, or when a pop-up closes and gives the keyboard
// back to the button that opened it, nothing shows where Space would land.
// This process-wide filter draws a dotted frame inside every button and
// every drop-down that has the keyboard, unless a mouse press gave it the
// focus. Installed once by main().
void installFocusMark();

// widget (a tile that a press chooses) is framed like the buttons.
void markFocusOf(QWidget *widget);

// A tile that a click acts on (a statistic, a figure of the dashboards) is
// reached by Tab, framed like the buttons, and pressed by Space or Return,
// once a press, as the click does: press is what the click does. A click
// still leaves the keyboard where it was. A pop-up opening passes over it for
// its first field, as over a button.
void pressableByKeyboard(QWidget *tile, std::function<void()> press);

// The frame shown on button now, or null (for tests).
QWidget *focusMarkOn(const QWidget *button);
