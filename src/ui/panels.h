#pragma once
// The main window's two panels as the listings and file commands see them.

#include "platform/gui/window.h"
#include "transfer/file_commands.h"

// The path boxes, lists and masks of both panels of the main window.
Panels MainPanels(gui::Window& w);
