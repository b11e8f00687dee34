#pragma once

#include <functional>

class QWidget;

namespace windowclicks {

// A double click on target's centre as the window system delivers it: both
// presses and releases go to target's window, which turns the second press
// into the double click its widgets get (that press itself reaches none), to
// whatever stands under the pointer by then. between() runs after the first
// click (the user's finger on the way down again: the first click's request
// answered, its list made anew); the two clicks still count as one double
// click, however long between() takes.
void doubleClick(QWidget *target, const std::function<void()> &between = {});

// One click of the left button there, through the window as above, that
// starts no double click with a click before or after it.
void click(QWidget *target);

} // namespace windowclicks
