#pragma once
// The panel buttons that act on directories and files, on either side, and
// the choice of a directory in a path box. Each acts on the selection of
// its side's lists; the remote ones talk to the host and relist when it
// confirmed a change (and DOUPDATE is on). The window recomputes its
// buttons after each.

#include <string>

#include "listing/panel.h"

struct Session;

enum class Side { Local, Remote };

struct Panels {
    Panel local;
    Panel remote;
    const Panel& Of(Side side) const { return side == Side::Local ? local : remote; }
};

// Help topics of the prompts.
inline constexpr int kHelpChangeDir = 180;
inline constexpr int kHelpMakeDir = 185;
inline constexpr int kHelpRemoveRemoteDir = 650;

void ChgDirCommand(Session& session, const Panels& panels, Side side);
// Changes to the parent directory (".."), as a ChgDir on that entry.
void ParentDirCommand(Session& session, const Panels& panels, Side side);
void MkDirCommand(Session& session, const Panels& panels, Side side);
void RmDirCommand(Session& session, const Panels& panels, Side side);
void ReListCommand(Session& session, const Panels& panels, Side side);
void DeleteCommand(Session& session, const Panels& panels, Side side);
void RenameCommand(Session& session, const Panels& panels, Side side);
void DirInfoCommand(Session& session, const Panels& panels, Side side);
// Only the notifications double-click (2) and list closed (8) act.
void PathBoxChosen(Session& session, const Panels& panels, Side side, int notification);

// "Verify Deletion": the button pressed, gui::kIdYes, kIdNo or kIdCancel.
int ConfirmDelete(const std::string& name);

// The item a command on a selected directory or file acts on: the caret
// item when at least one item is selected, else -1.
int SelectedItem(const gui::ListBox* list);
