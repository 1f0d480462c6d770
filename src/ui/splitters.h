#pragma once
// The two splitters of the side-by-side layout and the cursor they show.

#include "platform/gui/window.h"

// Mouse events of the main window itself; true when a splitter used them.
bool SplitterLeftDown(gui::Window& w, int x, int y);
bool SplitterMouseMove(gui::Window& w, int x, int y);
bool SplitterLeftUp(gui::Window& w, int x, int y);
// The cursor query; true when a cursor was set.
bool SplitterSetCursor(gui::Window& w, int control_key);
