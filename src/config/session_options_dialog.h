#pragma once
// The Session Options dialog (DLG_SES_OPTIONS): the transfer options of the
// live profile, stored where they differ from _config_, or as the defaults.

#include "config/options_window.h"
#include "platform/gui/dialog.h"

// Runs the dialog; 1 after Save, 0 after Cancel.
int RunSessionOptionsDialog(OptionsWindow& window);

bool TW_SesOptionsMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg);
