#pragma once

#include <QStringList>

class QWidget;

namespace standin {
class StandinServer;
}

namespace keyboard {

struct CheckRow;

// The stops of root's Tab chain that the user cannot see the keyboard on:
// a stop whose picture, taken while it holds the keyboard from Tab, is the
// picture it shows without (a scroll area, an empty box), and a stop that
// shows nothing but the mark (one colour all over once the keyboard left).
// Text fields are left out: their mark is the blinking cursor. Call it on
// a shown window once what it loads has come; the keyboard goes back where
// it was.
// The buttons' dotted frame is installed first, as main() does.
QStringList unmarkedStops(QWidget *root);

// The same for root's scroll areas alone: a scroll area that Tab stops on
// draws no mark of its own (the list areas that mark their rows do).
QStringList unmarkedScrollAreas(QWidget *root);

// Opens row as checkRowFaults does and answers the stops of what shows
// that draw no mark.
QStringList unmarkedStopsOfRow(const CheckRow &row, standin::StandinServer &server);

} // namespace keyboard
