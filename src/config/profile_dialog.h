#pragma once
// The Session Profile dialog (DLG_HOST): picking, editing, saving and
// deleting profiles before a connect. It edits the working copy; the
// Connect command copies that into the live profile after OK.

#include "config/work_profile.h"
#include "platform/gui/dialog.h"

// Runs the dialog for the session whose live profile is live; 1 after OK,
// 0 after Cancel.
int RunProfileDialog(SessionProfile& live);

bool TW_HostMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg);
// Loads the profile named by profile.name and shows it in the dialog.
void FillProfileDialog(gui::Dialog& dlg, SessionProfile& profile);
