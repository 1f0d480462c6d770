/*
 * Recomputes which panel buttons are enabled, one group for each list, from the list's selection
 * and the state of the window's session. UpdateButtons runs the same code for the four lists in
 * turn, so a full update and a single list's update cannot disagree. Nothing is remembered between
 * calls.
 */
#include "ui/update_buttons.h"

#include "session/session.h"
#include "ui/control_table.h"
#include "ui/reconnect_pending.h"
#include "ui/window_session.h"

namespace {

// A window without the list counts as nothing selected, so the buttons that need a selection go
// off.
int SelectionCount(gui::Controls& w, int list_id) {
    gui::ListBox* list = w.List(list_id);
    return list ? list->GetSelCount() : 0;
}

bool HasCurrentEntry(gui::Controls& w, int list_id) {
    gui::ListBox* list = w.List(list_id);
    return list && list->GetCurSel() >= 0;
}

}  // namespace

void UpdateButtonGroup(gui::Controls& w, int list_id) {
    // A session waiting to reconnect keeps its commands: they offer it.
    const bool connected = WindowSession().state.connected || ReconnectPending();
    switch (list_id) {
    case kIdLocalDirs: w.Enable(kIdLocalRmDir, HasCurrentEntry(w, kIdLocalDirs)); break;
    case kIdRemoteDirs:
        w.Enable(kIdRemoteChgDir, connected);
        w.Enable(kIdRemoteMkDir, connected && WindowSession().state.can_mkd);
        w.Enable(kIdRemoteRmDir,
                 HasCurrentEntry(w, kIdRemoteDirs) && connected && WindowSession().state.can_rmd);
        break;
    case kIdLocalFiles: {
        const int count = SelectionCount(w, kIdLocalFiles);
        for (int id : {kIdLocalView, kIdLocalExec, kIdLocalRename}) w.Enable(id, count == 1);
        w.Enable(kIdLocalDelete, count >= 1);
        break;
    }
    case kIdRemoteFiles: {
        const int count = SelectionCount(w, kIdRemoteFiles);
        // View and Exec take exactly one file: with 0 or 2 selected both are disabled, while
        // Delete accepts 1 or more.
        w.Enable(kIdRemoteView, count == 1);
        w.Enable(kIdRemoteExec, count == 1);
        w.Enable(kIdRemoteRename, count == 1 && WindowSession().state.can_rnfr);
        w.Enable(kIdRemoteDelete, count >= 1 && WindowSession().state.can_dele);
        // These four follow the connection alone, whatever is selected. Send is set here too, so a
        // change in the local file list does not recompute it.
        for (int id : {kIdSend, kIdReceive, kIdRemoteReList, kIdRemoteDirInfo}) w.Enable(id, connected);
        break;
    }
    }
}

void UpdateButtons(gui::Controls& w) {
    for (int list_id : {kIdLocalDirs, kIdLocalFiles, kIdRemoteDirs, kIdRemoteFiles})
        UpdateButtonGroup(w, list_id);
}
