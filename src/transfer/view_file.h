#pragma once
// The View and Exec buttons of both panels: the file of the file list's
// caret item shown in the text viewer or opened with its program; a
// remote one is fetched first.

#include <string>

struct Session;

enum class PanelSide { Local, Remote };

// The named file (the caret item's, as the window read it; "" when there
// is none, and nothing happens). view true: the text viewer; false: the
// associated program. Runs on the UI thread; a remote file is fetched
// while the worker is marked busy.
void ViewOrOpenFile(Session& session, PanelSide side, bool view, const std::string& name);
