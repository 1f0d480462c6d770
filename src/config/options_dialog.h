#pragma once
// The Options dialog (DLG_OPTIONS): the way to the program and session
// options and the two list dialogs, and the buttons that store the window
// placement and the current directories.

#include "config/options_window.h"
#include "platform/gui/dialog.h"

// Runs the dialog; always 1.
int RunOptionsDialog(OptionsWindow& window);

bool TW_OptionsMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg);
