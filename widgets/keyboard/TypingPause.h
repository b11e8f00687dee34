#pragma once

#include <functional>

class QObject;

// A question the server's late answer asks (a listing already in the book,
// with 查看 to open it) comes while the user may be typing in the next field:
// a box shown then takes the keys typed meanwhile, and a Space presses its
// button unseen. Such a box waits until the typing pauses: act runs once no
// key has been pressed in the program for a second, as a refused number's
// tip is taken to be read (at once when none was pressed in the last second),
// and never after context has gone.
void afterTypingPauses(QObject *context, std::function<void()> act);
