#pragma once
// DLG_EXTENSIONS, "Auto Detect Extensions": edits the ASCII extension list.

#include "platform/gui/dialog.h"

bool TW_ExtensionsMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg);

// Opens the dialog modally; its "Exit" saves the list.
int RunExtensionsDialog();
