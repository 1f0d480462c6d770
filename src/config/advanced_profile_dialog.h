#pragma once
// The Advanced Profile Parameters dialog (DLG_ADV_CONNECT): the working
// copy's connection numbers and the shared firewall settings.

#include "platform/gui/dialog.h"

// Runs the dialog on the working copy; 1 after OK, 0 after Cancel.
int RunAdvancedProfileDialog();

bool TW_AdvConnectMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg);
