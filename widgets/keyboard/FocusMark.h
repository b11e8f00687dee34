#pragma once

class QKeyEvent;
class QPainter;
class QWidget;

// Most of the program's link-like buttons ("添加>", "编辑", a chip's ×) are
// drawn by style sheets without a border, and so without any sign of the
// keyboard focus: after Tab, or when a pop-up closes and gives the keyboard
// back to the button that opened it, nothing shows where Space would land.
// This process-wide filter draws a dotted frame inside every button, every
// drop-down and every read-only text box that has the keyboard, unless a
// mouse press gave it the focus. Installed once by main().
void installFocusMark();

// Draws the dotted frame of the buttons inside on's edge with painter, for a
// widget that paints its own (a picture to choose): blue dots with white gaps
// between them, so that it shows on a dark photo as on a light one.
void paintFocusMark(QPainter &painter, const QWidget *on);

// widget (a tile that a press chooses) is framed like the buttons.
void markFocusOf(QWidget *widget);

// Shows or takes away the frame on widget, which has not the keyboard itself:
// the row that a list holding the keyboard has marked.
void showFocusMarkOn(QWidget *widget, bool shown);

// Shades row, the row a list's keys have marked, as a row under the pointer
// is shaded: drawn over the row and its parts, so that no rule of the row's
// own style ("#row{background:white}") nor a part painting its own ground
// hides it. Shown false, the row looks as it did.
void shadeMarkedRow(QWidget *row, bool shown);

// The shade drawn on row now, or null (for tests).
QWidget *rowShadeOn(const QWidget *row);

// Whether event presses such a tile, as a click does: Space, Return or
// Enter with no modifier but the keypad's. A held key's repeats are
// presses too; the tile acts only on the first.
bool isPressKey(const QKeyEvent *event);

// The frame shown on button now, or null (for tests).
QWidget *focusMarkOn(const QWidget *button);
