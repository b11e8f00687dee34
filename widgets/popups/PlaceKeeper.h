#pragma once

// Keeps Qt's idea of where the program's frameless windows are in step with
// where the window system shows them (platform/ShownPlace.h says how the two
// can part): on each move the window system reports, the window's place is
// asked of the server, and a stale one is set right, so that a box centred
// over the window and a drop-down under one of its fields land where the
// window shows. Installed once per process; the kit's pop-ups call it, so
// does main().
void installPlaceKeeper();
