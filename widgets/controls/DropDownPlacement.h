#pragma once

#include <QRect>

class QAbstractScrollArea;
class QWidget;

constexpr int dropDownRowHeight = 30;
constexpr int dropDownMaxHeight = 300;

// Where a drop-down result list goes in host's coordinates: 2 pixels under
// input, as wide as it, 30 pixels a row and at most 300 high. host need not
// be an ancestor of input.
QRect dropDownGeometry(const QWidget *input, const QWidget *host, int rows);

// Gives list (a child of host) that geometry; a vertical scroll bar only
// when the rows need more than the maximum height. A list of items scrolls
// by pixels, so that a row marked by the keys scrolls no further than it must.
void placeDropDown(QAbstractScrollArea *list, const QWidget *input, const QWidget *host, int rows);
