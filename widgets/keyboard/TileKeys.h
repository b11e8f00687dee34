#pragma once

#include <functional>

class QPoint;
class QWidget;

// A tile a click acts on (a statistic, a figure of the dashboards, a link in
// a detail) and a right click may open a menu on (a photo of an album, a
// building's mark on a plan): Tab reaches it, framed as the buttons are,
// Space or Return does what a click does, and the menu key (or Shift+F10)
// opens the menu at the tile, once a press. A click still leaves the keyboard
// where it was. A pop-up opening passes over it for its first field, as over
// a button. menu may be empty where the tile has none.
void pressTileByKeys(QWidget *tile, std::function<void()> press, std::function<void(const QPoint &global)> menu = {});
