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

// A tile of a grid of like tiles (the rooms of a building table and of the
// room chooser): the arrow keys on it take the keyboard to the nearest tile
// of its kind that way in the same window, framed as after Tab, so that the
// last rooms are a few keys away, not sixty Tabs. Down and Up keep to the
// column where the row beyond has a tile there, else take the nearest tile of
// that row; at an edge the keyboard stays.
void stepAmongTilesByArrows(QWidget *tile);

// A photo of a picture editor that its × or a double click removes: Delete
// on it removes it as they do, once a press. Tab reaches it, framed as the
// buttons are, unless it is a stop with a frame of its own already (a
// picture pressed by Space); a pop-up opening passes over it for its first
// field. The owner gives the keyboard on to the photo that takes its place.
void removeTileByKeys(QWidget *tile, std::function<void()> remove);

// Names control as one that a single Space or Return acts on though it is no
// button (a carousel pressing the picture shown, a drop-down of acts such as
// a detail's 操作): a window opening passes over it for its first field, as
// over a button, so that a key pressed at once acts on nothing unseen. The
// tiles above and the pictures to choose are such controls by themselves.
void markActsOnOneKey(QWidget *control);
bool actsOnOneKey(const QWidget *control);

// Where a menu or drop-down that owner opens shows: at the control of owner
// that has the keyboard, when the keys opened it (the pointer lies off
// owner: a click would have been on it), else at the pointer.
QPoint menuPointFor(const QWidget *owner);
