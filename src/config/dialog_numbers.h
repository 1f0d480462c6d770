#pragma once
// Numbers in the profile dialogs' edit fields.

#include <cstdint>

#include "platform/gui/dialog.h"

// An unsigned decimal number, blanks around it allowed; anything else, and
// a number too large, reads as 0.
uint32_t ReadNumber(gui::Dialog& dlg, int id);
void ShowNumber(gui::Dialog& dlg, int id, int32_t value);
// The remote port a field gives: a number below 10 (none at all included)
// means the usual port, 21.
int32_t ReadRemotePort(gui::Dialog& dlg, int id);
