#pragma once

#include <functional>

class QObject;
class QTreeWidget;
class QTreeWidgetItem;

// A tree whose items a click chooses (a kind of message, a filter of a
// history list, a tab of history): Tab reaches it, and an item that Down or
// Up makes current, or that Return is pressed on, is chosen as a click on it
// chooses it; byReturn tells Return from a move. The program's own
// setCurrentItem chooses nothing, nor does the mouse here: the caller keeps
// its own mouse signal (a press or a click, as its form gives).
void chooseTreeItemsByKeys(QTreeWidget *tree, QObject *context,
                           std::function<void(QTreeWidgetItem *item, bool byReturn)> choose);
