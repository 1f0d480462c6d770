#include "ui/tab_proc.h"

#include "common/help.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "ui/control_table.h"
#include "ui/file_masks.h"

namespace {

bool IsTabStop(int row) { return row >= 0 && (kControlTable[row].style & gui::kTabStop) != 0; }

void CopyMask(gui::Window& w, int key) {
    if (key == kIdRemoteMask)
        SetRemoteMask(w.GetText(kIdRemoteMask));
    else
        SetLocalMask(w.GetText(kIdLocalMask));
}

}  // namespace

int NextTabStop(gui::Window& w, int key, bool backward) {
    int start = ControlRowOf(key);
    if (!IsTabStop(start) || !w.HasControl(key)) return gui::kNoControl;
    int row = start;
    for (;;) {
        row = (row + (backward ? kControlCount - 1 : 1)) % kControlCount;
        if (row == start) return key;
        int k = ControlKey(row);
        if (IsTabStop(row) && w.HasControl(k) && w.IsVisible(k) && w.IsEnabled(k)) return k;
    }
}

bool TabProc(gui::Window& w, int key, const gui::ControlEvent& e) {
    int row = ControlRowOf(key);
    if (row < 0) return false;
    const bool mask = key == kIdLocalMask || key == kIdRemoteMask;
    switch (e.kind) {
    case gui::ControlEventKind::KillFocus:
        if (mask) CopyMask(w, key);
        return false;
    case gui::ControlEventKind::KeyDown:
        if (e.key == gui::kKeyF1) {
            ShowHelp((e.modifiers & gui::kModCtrl) ? kControlTable[row].help_topic : 0);
            return true;
        }
        return e.key == gui::kKeyTab;
    case gui::ControlEventKind::Char:
        if (e.key == gui::kKeyTab) {
            int next = NextTabStop(w, key, (e.modifiers & gui::kModShift) != 0);
            if (next != gui::kNoControl) w.SetFocus(next);
            return true;
        }
        if (e.key == gui::kKeyEnter && mask) {
            CopyMask(w, key);
            if (key == kIdLocalMask) {
                // An emptied field shows the mask it now stands for.
                if (w.GetText(kIdLocalMask).empty()) w.SetText(kIdLocalMask, g_local_mask);
                gui::GetPlatform().PostCommand(kCmdLocalMaskEnter, gui::kClicked);
            } else {
                gui::GetPlatform().PostCommand(kCmdRemoteMaskEnter, gui::kClicked);
                w.SetFocus(kIdRemoteMask);
            }
        }
        return false;
    case gui::ControlEventKind::RightUp:
        gui::GetPlatform().PostCommand(kCmdFtpMenu, (e.x & 0xFFFF) | ((e.y & 0xFFFF) << 16));
        return true;
    }
    return false;
}
