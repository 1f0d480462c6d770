#pragma once
// What the main window does with its commands and with the events that the
// command side handles (creation's completion, close, keys, double-clicks,
// dropped files). Called by WndProc on the UI thread.

#include <string>
#include <vector>

#include "platform/gui/window.h"

void OnMainCommand(int id, int code);
// After the controls exist.
void OnMainCreated(gui::Window& w);
// The close request; returns true when the window may be destroyed.
bool OnMainClose(gui::Window& w);
// A key the controls did not take; true when used.
bool OnMainKeyDown(int key, unsigned modifiers);
void OnMainDoubleClick(int x, int y);
void OnFilesDropped(const std::vector<std::string>& files, int x, int y);
