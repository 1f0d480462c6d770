#pragma once
// Help and dialog placement, shared by every dialog.

#include "platform/gui/dialog.h"

// Opens TARNWICK.HLP at the topic, or at its contents for 10 or less.
void ShowHelp(int topic);
// Closes the help viewer (when the program ends).
void CloseHelpViewer();
// Centres the dialog over the main window's client area, or over the
// screen when the main window is missing, minimised or hidden.
void CenterOnMainWindow(gui::Dialog& dlg);
