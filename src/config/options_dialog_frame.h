#pragma once
// What the three options dialogs share: they open where their template
// puts them rather than centred, and show the wait cursor while the
// control connection is in use.

#include "platform/gui/dialog.h"

struct Session;

// Moves the dialog to its template's position, in dialog units from the
// corner of the main window's client area (from the screen's corner when
// there is no main window).
void MoveToTemplatePosition(gui::Dialog& dlg, const char* template_name);

// For DialogMsg::SetCursor: the wait cursor while the session's control
// connection is busy; false otherwise, so that the usual cursor shows.
bool ShowWaitCursorWhileBusy(gui::Dialog& dlg, const Session& session);
