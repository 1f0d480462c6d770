#pragma once
// Which panel buttons can be used, from the connection, the host's
// capabilities and the selections of the four lists. No other control is
// ever disabled.

#include "platform/gui/controls.h"

// All four groups.
void UpdateButtons(gui::Controls& w);
// The group of one list (924, 927, 929 or 931), recomputed when that list
// reports anything but a double-click.
void UpdateButtonGroup(gui::Controls& w, int list_id);
