#pragma once
// The transfer-mode controls "ASCII", "Binary" and "Auto". They never check
// themselves: only RefreshModeControls sets their marks, from the type and
// the automatic-mode flag of the program options.

#include "platform/gui/controls.h"
#include "ui/command_ids.h"

// 1851 "ASCII", 1852 "Binary", 1853 "Auto".
void ChooseTransferMode(int id);
// The type automatic mode chose for a transfer becomes the program's type,
// unless the user has switched automatic mode off since.
void TakeAutomaticType(char chosen);
void RefreshModeControls(gui::Controls& w);
