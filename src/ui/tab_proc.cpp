/*
 * Handles keyboard, focus and right-click events of the main window's controls before their own
 * handling. Tab walks a fixed order that depends on the layout, Enter in a path box or mask field
 * becomes a posted command, and other keys go to the list key handler. Mask fields are copied to
 * the stored masks both on Enter and when they lose the focus, so a mask typed and left with Tab
 * counts too. True means the event was used up here.
 */
#include "ui/tab_proc.h"

#include <algorithm>
#include <span>

#include "common/help.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "ui/control_table.h"
#include "ui/file_masks.h"
#include "ui/layout_state.h"
#include "ui/list_keys.h"

namespace {

// The tab stops in the order they stand on the screen: each panel from
// its path box down through its lists and its column of buttons, then the
// transfer buttons, then the row of session buttons.
constexpr int kTabOrder[] = {
    kIdLocalPath,    kIdLocalDirs,     kIdLocalFiles, kIdLocalChgDir, kIdLocalMkDir,   kIdLocalRmDir,
    kIdLocalMask,    kIdLocalView,     kIdLocalExec,  kIdLocalRename, kIdLocalDelete,  kIdLocalReList,
    kIdLocalDirInfo, kIdRemotePath,    kIdRemoteDirs, kIdRemoteFiles, kIdRemoteChgDir, kIdRemoteMkDir,
    kIdRemoteRmDir,  kIdRemoteMask,    kIdRemoteView, kIdRemoteExec,  kIdRemoteRename, kIdRemoteDelete,
    kIdRemoteReList, kIdRemoteDirInfo, kIdReceive,    kIdSend,        kIdConnect,      kIdCancelButton,
    kIdShowLog,      kIdInfo,          kIdFixIt,      kIdAbout32Bit,  kIdQuit,
};

// The stacked layout puts each transfer button into its panel's row of
// buttons, after the mask field.
constexpr int kStackedTabOrder[] = {
    kIdLocalPath,    kIdLocalDirs,    kIdLocalFiles,   kIdLocalChgDir,   kIdLocalMkDir,  kIdLocalRmDir,
    kIdLocalMask,    kIdSend,         kIdLocalView,    kIdLocalExec,     kIdLocalRename, kIdLocalDelete,
    kIdLocalReList,  kIdLocalDirInfo, kIdRemotePath,   kIdRemoteDirs,    kIdRemoteFiles, kIdRemoteChgDir,
    kIdRemoteMkDir,  kIdRemoteRmDir,  kIdRemoteMask,   kIdReceive,       kIdRemoteView,  kIdRemoteExec,
    kIdRemoteRename, kIdRemoteDelete, kIdRemoteReList, kIdRemoteDirInfo, kIdConnect,     kIdCancelButton,
    kIdShowLog,      kIdInfo,         kIdFixIt,        kIdAbout32Bit,    kIdQuit,
};

// Looked up on each call, so a change of layout takes effect at the next Tab.
std::span<const int> TabOrder() {
    if (g_layout.alternate) return kStackedTabOrder;
    return kTabOrder;
}

bool IsPathBox(int key) { return key == kIdLocalPath || key == kIdRemotePath; }

// Any key but the remote mask's is taken as the local one, so callers check for a mask field
// first.
void CopyMask(gui::Window& w, int key) {
    if (key == kIdRemoteMask)
        SetRemoteMask(w.GetText(kIdRemoteMask));
    else
        SetLocalMask(w.GetText(kIdLocalMask));
}

}  // namespace

// Finds the next control that exists, is visible and is enabled, going round at the ends. The
// result is key itself when no other qualifies, and kNoControl when key is not a tab stop of this
// window.
int NextTabStop(gui::Window& w, int key, bool backward) {
    const std::span<const int> order = TabOrder();
    const auto at = std::find(order.begin(), order.end(), key);
    if (at == order.end() || !w.HasControl(key)) return gui::kNoControl;
    const size_t n = order.size();
    const size_t start = static_cast<size_t>(at - order.begin());
    for (size_t step = 1; step < n; ++step) {
        // Adding n before subtracting keeps the unsigned index from going below zero: with 35
        // stops, backward from index 0 gives (0 + 35 - 1) % 35 = 34, the last. step stays below n,
        // so the start is not tried again.
        const int k = order[(backward ? start + n - step : start + step) % n];
        if (w.HasControl(k) && w.IsVisible(k) && w.IsEnabled(k)) return k;
    }
    return key;
}

bool TabProc(gui::Window& w, int key, const gui::ControlEvent& e) {
    // Controls without a row in the control table are left to their own handling; the row also
    // supplies the help topic below.
    int row = ControlRowOf(key);
    if (row < 0) return false;
    const bool mask = key == kIdLocalMask || key == kIdRemoteMask;
    switch (e.kind) {
    case gui::ControlEventKind::KillFocus:
        if (mask) CopyMask(w, key);
        // False although the mask was copied, so the control still gets its own focus handling.
        return false;
    case gui::ControlEventKind::KeyDown:
        if (e.key == gui::kKeyF1) {
            // Ctrl+F1 opens the topic of this control, plain F1 topic 0.
            ShowHelp((e.modifiers & gui::kModCtrl) ? kControlTable[row].help_topic : 0);
            return true;
        }
        // Used up here without moving, since the focus moves on the Char event; acting on both
        // would skip a stop.
        if (e.key == gui::kKeyTab) return true;
        return HandleListKey(w, key, e.key, e.modifiers);
    case gui::ControlEventKind::Char:
        if (e.key == gui::kKeyTab) {
            int next = NextTabStop(w, key, (e.modifiers & gui::kModShift) != 0);
            if (next != gui::kNoControl) w.SetFocus(next);
            return true;
        }
        // A path typed into a path box is chosen as one picked from its list.
        if (e.key == gui::kKeyEnter && IsPathBox(key)) {
            // Posted as a double click on the box, so typed and picked paths take the same route.
            gui::GetPlatform().PostCommand(key, gui::kDoubleClick);
            return true;
        }
        if (e.key == gui::kKeyEnter && mask) {
            // The focus has not left the field yet, so the mask is stored here, before the command
            // that follows is posted.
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
        // Both coordinates travel in one number, x in the low 16 bits and y above: x 10 and y 20
        // give 10 + 20 * 65536 = 1310730.
        gui::GetPlatform().PostCommand(kCmdFtpMenu, (e.x & 0xFFFF) | ((e.y & 0xFFFF) << 16));
        return true;
    }
    return false;
}
