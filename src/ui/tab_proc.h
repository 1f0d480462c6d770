#pragma once
// The shared procedure of the main window's controls: the mask fields'
// copy on focus loss and Enter, help keys, Tab cycling, the "FTP Menu".

#include "platform/gui/window.h"

bool TabProc(gui::Window& w, int key, const gui::ControlEvent& e);
// The next visible and enabled tab stop after (or before) key, cyclically;
// key itself when none, kNoControl when key is not a tab stop.
int NextTabStop(gui::Window& w, int key, bool backward);
