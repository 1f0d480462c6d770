#pragma once
// The About box (DLG_ABOUT): the program's picture, name, version and a
// short description of the machine.

#include "platform/gui/dialog.h"
#include "platform/gui/window.h"

// Shows the box modally; 1 after OK, 0 after Cancel or the close box.
int ShowAbout(gui::Window* owner);

bool TW_AboutMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg);
