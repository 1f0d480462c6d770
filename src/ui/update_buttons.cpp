#include "ui/update_buttons.h"

#include <algorithm>

#include "session/session_state.h"
#include "ui/control_table.h"

namespace {

// The selection is read as a count of at most 1024 entries.
int SelectionCount(gui::Controls& w, int list_id)
{
    gui::ListBox* list = w.List(list_id);
    return list ? std::min(list->GetSelCount(), 1024) : 0;
}

bool HasCurrentEntry(gui::Controls& w, int list_id)
{
    gui::ListBox* list = w.List(list_id);
    return list && list->GetCurSel() >= 0;
}

}  // namespace

void UpdateButtonGroup(gui::Controls& w, int list_id)
{
    const bool connected = g_session.connected;
    switch (list_id) {
    case kIdLocalDirs:
        w.Enable(937, HasCurrentEntry(w, kIdLocalDirs));
        break;
    case kIdRemoteDirs:
        w.Enable(934, connected);
        w.Enable(936, connected && g_session.can_mkd);
        w.Enable(938, HasCurrentEntry(w, kIdRemoteDirs) && connected && g_session.can_rmd);
        break;
    case kIdLocalFiles: {
        const int count = SelectionCount(w, kIdLocalFiles);
        for (int id : {941, 9045, 947})
            w.Enable(id, count == 1);
        w.Enable(945, count >= 1);
        break;
    }
    case kIdRemoteFiles: {
        const int count = SelectionCount(w, kIdRemoteFiles);
        w.Enable(942, count == 1);
        w.Enable(9046, count == 1);
        w.Enable(948, count == 1 && g_session.can_rnfr);
        w.Enable(946, count >= 1 && g_session.can_dele);
        for (int id : {kIdSend, kIdReceive, 944, 950})
            w.Enable(id, connected);
        break;
    }
    }
}

void UpdateButtons(gui::Controls& w)
{
    for (int list_id : {kIdLocalDirs, kIdLocalFiles, kIdRemoteDirs, kIdRemoteFiles})
        UpdateButtonGroup(w, list_id);
}
