#pragma once
// DLG_ASSOCIATE, "Associate": ties an extension to the program that opens
// its files. It starts with the current extension: the one a launch asks
// about, else the one last chosen in the dialog (none at first). It is
// the dialog's own, not the answer of the last prompt.

#include <string_view>

#include "platform/gui/dialog.h"

// Ends with 1 when an association was written, else 0.
bool TW_AssociateMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg);

// The "&Browse..." button: a chosen program's full path goes into the
// program field.
void BrowseForProgram(gui::Dialog& dlg);

// Opens the dialog modally, on extension when one is given (it becomes
// the current extension), else on the current extension; returns its end
// value.
int RunAssociateDialog(std::string_view extension = {});
