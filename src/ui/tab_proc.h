#pragma once
// The shared procedure of the main window's controls: the mask fields'
// copy on focus loss and Enter, Enter in the path boxes, the lists' keys,
// help keys, Tab cycling in screen order, the "FTP Menu".

#include "platform/gui/window.h"

bool TabProc(gui::Window& w, int key, const gui::ControlEvent& e);
// The next visible and enabled tab stop after (or before) key, cyclically;
// key itself when none, kNoControl when key is not a tab stop.
int NextTabStop(gui::Window& w, int key, bool backward);
