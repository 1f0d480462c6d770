#pragma once
// Dialogs that open where their template puts them rather than centred.

#include "platform/gui/dialog.h"

// Moves the dialog to its template's position, in dialog units from the
// corner of the main window's client area (from the screen's corner when
// there is no main window).
void MoveToTemplatePosition(gui::Dialog& dlg, const char* template_name);
