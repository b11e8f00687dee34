#pragma once

#include <QPoint>
#include <QtGlobal>

#include <optional>

// Where the window system shows a top-level window's client area, in screen
// coordinates, asked of the X server itself; empty where there is no X server
// (the offscreen platform) or it cannot say (the window is gone).
//
// Qt's own idea of a window's place can go stale under a reparenting window
// manager: the notice of the final place races Qt's reading of the frame the
// window was put in, and Qt is left believing 0,0 of a window that shows where
// it was placed. Whatever Qt then places from it (a box centred over that
// window, a drop-down under one of its fields) lands in the wrong spot.
std::optional<QPoint> shownTopLeft(quintptr nativeWindow);
