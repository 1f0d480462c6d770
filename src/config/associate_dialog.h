#pragma once
// DLG_ASSOCIATE, "Associate": ties an extension to the program that opens
// its files. The extension it starts with is the shared prompt answer
// (g_prompt_answer), and it leaves the extension last chosen there.

#include "platform/gui/dialog.h"

// Ends with 1 when an association was written, else 0.
bool TW_AssociateMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg);

// The "&Browse..." button: a chosen program's full path goes into the
// program field.
void BrowseForProgram(gui::Dialog& dlg);

// Opens the dialog modally; returns its end value.
int RunAssociateDialog();
