#pragma once

#include <functional>

#include <QPoint>

class QAbstractItemView;
class QKeyEvent;
class QLineEdit;
class QWidget;
class ScrollListWidget;

// The keys of a picker that is a search field over a list of rows: Down and
// Up in the field mark a row (shaded, scrolled into view), Return chooses the
// marked row as a click on it would, once a press. choose gets the row's
// place in the list. While no row is marked Return is the field's own (a
// search), and a list filled anew or a text changed marks none. What is typed in the field is
// a search, no work that Escape asks about (markAsFilter). The marked row is
// shaded over whatever its own style and parts paint (shadeMarkedRow) and
// has the property "keyboardMarked" true.
//
//   chooseRowsByKeys(ui->lineEdit, ui->contentScrollView,
//                    [this](int row) { emit chooseHouse(m_loaded.at(row)); });
void chooseRowsByKeys(QLineEdit *field, ScrollListWidget *list, std::function<void(int row)> choose);

// The row the keyboard has marked in list, or null.
QWidget *keyboardRowOf(const ScrollListWidget *list);

// The same keys over a drop-down of an item view (the search panel's
// suggestions, the people chooser's matches): Down and Up in the field mark a
// row of list while it shows, Return chooses it, Escape closes the list and
// goes no further; a model set anew marks none.
void chooseRowsByKeys(QLineEdit *field, QAbstractItemView *list, std::function<void(int row)> choose);

// The keys of a list whose rows a click opens and no search field leads (the
// left bar's apps, the message centre's messages): the list is one stop of
// Tab. Come to by Tab it marks the row opened last, else its first; Down and
// Up mark a row, shaded and framed as the buttons are, and Return opens it as
// a click does, once a press. Space ticks the marked row's tick box where it
// has one, else opens it as Return does. open gets the row's place in the list.
void openRowsByKeys(ScrollListWidget *list, std::function<void(int row)> open);

// The same list with the ways of its rows beyond opening them (the left
// bar's). A row clicked is the row opened last. Come to by Tab (or F6) the
// marked row is scrolled into view as far as it must be; the keyboard coming
// back to the list (a pop-up over its page closed) marks it and scrolls
// nothing.
// A list whose rows hold their own stops (the staff picker's stores and
// people): Down and Up on a stop inside list take the keyboard to the next or
// the one before in Tab's order, scrolled into sight; at either end it stays.
// Call it again once the rows are made anew.
void stepStopsByArrows(QWidget *list);

// The keys that move a row or an option one place, as a drag onto its
// neighbour does (the left bar's apps, the option grids of the settings):
// Ctrl+Up -1, Ctrl+Down +1, any other key 0.
int moveStepOf(const QKeyEvent *key);

struct RowListKeys
{
    std::function<void(int row)> open;
    // The row the list shows open (the left bar's app on show), which the
    // keys mark whenever the list is come to; -1 while none is, and then the
    // row marked last is.
    std::function<int()> openRow;
    // The menu key or Shift+F10 on the marked row: what a right press on the
    // row opens, shown at global (the row's middle).
    std::function<void(int row, const QPoint &global)> menu;
    // Ctrl+Up or Ctrl+Down on the marked row: moves it one place, as a drag
    // onto its neighbour does; the mark goes with it.
    std::function<void(int from, int to)> move;
};
void openRowsByKeys(ScrollListWidget *list, RowListKeys keys);
