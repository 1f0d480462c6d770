#pragma once
// The "FTP Menu", shown at the pointer when the right button is released
// over the main window, its controls or the log window's text.

#include <vector>

#include "platform/gui/geometry.h"
#include "platform/gui/window.h"

struct FtpMenuEntry {
    const char* text;    // nullptr = separator
    int id;              // 0 for the title and the submenus
    bool disabled = false;
    std::vector<FtpMenuEntry> submenu;
};

// The menu, built once.
const std::vector<FtpMenuEntry>& FtpMenu();
// Shows it centred on the pointer; the chosen item arrives as a command.
void ShowFtpMenu(gui::Window& w, gui::Point screen);
