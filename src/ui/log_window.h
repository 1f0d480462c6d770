#pragma once
// The "Message Log" window: the messages as a read-only, scrollable text,
// with the menu "LOGMENU" ("&Close", "&Save"), and the saving of the
// history to a file.

#include <functional>
#include <memory>
#include <string_view>

#include "platform/gui/log_window_view.h"
#include "platform/gui/window.h"

void StatusWndProc(const LogWindowEvent& e);
// The cursor the window shows: the wait cursor while a command waits for
// the server.
gui::Cursor LogWindowCursor();

// Also routes the window's reports to StatusWndProc and LogWindowCursor.
void SetLogWindowFactory(LogWindowFactory factory);

// Opens the window over the main window's left part, or raises it.
void ShowLogWindow();
bool LogWindowOpen();
// Closes it; from then on messages go to the history only.
void CloseLogWindow();
// Asks for a file name, offering the one given last time, and writes the
// history there, one line each.
void SaveLog();
