#pragma once
// Painting the main window: panel frames, captions, control frames.

#include "platform/gui/window.h"

void PaintMainWindow(gui::Window& w, gui::Painter& p);
