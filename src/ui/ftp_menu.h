#pragma once
// The "FTP Menu", shown at the pointer when the right button is released
// over the main window, its controls or the log window's text.

#include <vector>

#include "platform/gui/geometry.h"
#include "platform/gui/window.h"

// The menu with its two submenus, built once.
const std::vector<gui::MenuItem>& FtpMenu();
// Shows it centred on the pointer; the chosen item arrives as a command.
void ShowFtpMenu(gui::Window& w, gui::Point screen);
