#pragma once
// The main window: its procedure and its controls.

#include "platform/gui/window.h"

bool WndProc(gui::Window& w, const gui::WindowEvent& e);
// Creates the 43 controls at their computed places (on window creation).
void CreateControls(gui::Window& w);
// Destroys the remote file list and makes it again, sorted when SORTLBX is on.
void RecreateRemoteFileList(gui::Window& w);
