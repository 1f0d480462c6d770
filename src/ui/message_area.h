#pragma once
// The two-line message area at the foot of the main window, as the
// message log's outlet.

#include "platform/gui/window.h"

// Plugs the main window's message lines into the message log, or takes
// them out (nullptr) before the window goes.
void AttachMessageArea(gui::Window* w);
