#pragma once
// The main window's procedure.

#include "platform/gui/window.h"

bool WndProc(gui::Window& w, const gui::WindowEvent& e);
