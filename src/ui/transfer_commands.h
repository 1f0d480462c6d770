#pragma once
// The main window's transfer commands: send and receive (buttons, keys,
// double-clicks), View and Exec of both panels, the RETR and STOR items of
// the "FTP Menu" and dropped files.

#include <string>
#include <vector>

#include "platform/gui/window.h"

// True when id is one of them; it has then been carried out.
bool RunTransferCommand(gui::Window& w, int id);
// A double-click on a file list (927 or 931), by the double-click action.
// False when the action is Nothing.
bool FileListDoubleClick(gui::Window& w, int list_id);
void OnTransferFilesDropped(const std::vector<std::string>& files);
