#pragma once

#include <optional>

class QWidget;

// Frameless pop-ups draw rounded corners and a soft shadow on a window whose
// background is transparent. Only a compositing manager blends such a window
// with what lies beneath; without one (a bare X server, some lightweight
// desktops) the transparent pixels come out black. These helpers keep such
// windows opaque where nothing composes.

// Whether the desktop composes translucent windows: on X11, whether a
// compositing manager holds the _NET_WM_CM_S<screen> selection; Wayland,
// Windows, macOS and the offscreen platform always do; framebuffer platforms
// never do.
bool compositingAvailable();

// Forces the answer of compositingAvailable(); std::nullopt asks the desktop
// again. For tests.
void setCompositingOverride(std::optional<bool> available);

// Gives window, a frameless top-level drawn as frame inside a margin, a
// translucent background where the desktop composes. Otherwise the window
// stays opaque and its margin and the corners around frame are filled with
// frame's background colour (its style sheet's, else its palette's; the
// window's own when frame is null). Call it in the constructor, before the
// window is first shown.
void applyTranslucentFrame(QWidget *window, QWidget *frame = nullptr);
