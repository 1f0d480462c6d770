#pragma once
// The main window's controls, made from the control table.

#include "platform/gui/window.h"

// Creates the 43 controls at their computed places (on window creation).
void CreateControls(gui::Window& w);
// Destroys the remote file list and makes it again, sorted when SORTLBX is on.
void RecreateRemoteFileList(gui::Window& w);
