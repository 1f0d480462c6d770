/*
 * Translates key presses in the four panel lists into the commands that the mouse would cause. A
 * table maps list and key to an action; HandleListKey looks it up, checks the related button,
 * selects the focused entry where needed and posts the command.
 */
#include "ui/list_keys.h"

#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "ui/command_ids.h"
#include "ui/update_buttons.h"

namespace {

struct ListKeyRow {
    int list;
    int key;
    ListKey action;
};

using gui::kClicked;
using gui::kDoubleClick;

// Backspace is tied to the side's ChgDir button, so it does nothing while that button is disabled.
constexpr ListKeyRow kListKeys[] = {
    {kIdLocalDirs, gui::kKeyEnter, {kIdLocalDirs, kDoubleClick, 0}},
    {kIdLocalDirs, gui::kKeyBack, {kCmdLocalParentDir, kClicked, kIdLocalChgDir}},
    {kIdLocalFiles, gui::kKeyEnter, {kIdLocalFiles, kDoubleClick, 0}},
    {kIdLocalFiles, gui::kKeyDelete, {kIdLocalDelete, kClicked, kIdLocalDelete}},
    {kIdLocalFiles, gui::kKeyF2, {kIdLocalRename, kClicked, kIdLocalRename}},
    {kIdLocalFiles, gui::kKeyBack, {kCmdLocalParentDir, kClicked, kIdLocalChgDir}},
    {kIdRemoteDirs, gui::kKeyEnter, {kIdRemoteDirs, kDoubleClick, 0}},
    {kIdRemoteDirs, gui::kKeyBack, {kCmdRemoteParentDir, kClicked, kIdRemoteChgDir}},
    {kIdRemoteFiles, gui::kKeyEnter, {kIdRemoteFiles, kDoubleClick, 0}},
    {kIdRemoteFiles, gui::kKeyDelete, {kIdRemoteDelete, kClicked, kIdRemoteDelete}},
    {kIdRemoteFiles, gui::kKeyF2, {kIdRemoteRename, kClicked, kIdRemoteRename}},
    {kIdRemoteFiles, gui::kKeyBack, {kCmdRemoteParentDir, kClicked, kIdRemoteChgDir}},
};

// A double-click selects the entry it opens; Enter opens the entry with
// the focus, which the keyboard may have reached without selecting it.
bool SelectCaretEntry(gui::Window& w, int list_id) {
    gui::ListBox* list = w.List(list_id);
    if (!list || list->GetCount() == 0) return false;
    const int caret = list->GetCurSel();
    if (caret < 0) return false;
    // An entry that is already selected leaves a multiple selection as it is; otherwise the caret
    // entry becomes the only one selected.
    if (!list->GetSel(caret)) {
        list->SetSel(-1, false);
        list->SetSel(caret, true);
        // The selection was changed by code here, so the buttons that depend on it are brought up
        // to date before the command is posted.
        UpdateButtonGroup(w, list_id);
    }
    return true;
}

}  // namespace

const ListKey* FindListKey(int list_id, int key, unsigned modifiers) {
    // With any modifier held, the key stays with the control.
    if (modifiers != 0) return nullptr;
    for (const ListKeyRow& row : kListKeys)
        if (row.list == list_id && row.key == key) return &row.action;
    return nullptr;
}

bool HandleListKey(gui::Window& w, int list_id, int key, unsigned modifiers) {
    const ListKey* action = FindListKey(list_id, key, modifiers);
    if (!action) return false;
    // Taken even when it does nothing: F2 would otherwise reach the window
    // and open help instead.
    if (action->button && !w.IsEnabled(action->button)) return true;
    // An empty list or one without a caret has nothing to open, yet the key still counts as
    // handled.
    if (action->code == kDoubleClick && !SelectCaretEntry(w, list_id)) return true;
    // Posted rather than called, so the command runs after this key has been dealt with.
    gui::GetPlatform().PostCommand(action->command, action->code);
    return true;
}
