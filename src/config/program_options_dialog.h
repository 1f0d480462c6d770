#pragma once
// The Program Options dialog (DLG_PROG_OPTIONS): the program-wide settings
// of _config_.

#include "config/options_window.h"
#include "platform/gui/dialog.h"

// Runs the dialog; 1 after Save, 0 after Cancel.
int RunProgramOptionsDialog(OptionsWindow& window);

bool TW_ProgOptionsMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg);
