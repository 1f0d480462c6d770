/*
 * Creates the main window's controls from kControlTable and can replace the remote file list on
 * its own. Creation runs in a fixed order: options are copied into g_layout, ComputeLayout works
 * out the places, and CreateRow then reads its row's place. Both paths take the list's style from
 * RowStyle, so g_options.sortlbx must be set before either of them creates it.
 */
#include "ui/main_controls.h"

#include "common/ini_file.h"
#include "common/program_options.h"
#include "platform/gui/platform.h"
#include "ui/control_table.h"
#include "ui/file_masks.h"
#include "ui/fonts.h"
#include "ui/layout.h"
#include "ui/tab_proc.h"

namespace {

// Index of the remote file list in kControlTable and equally in g_layout.place, so it must follow
// the row if the table's order changes.
constexpr int kRemoteFilesRow = 10;

unsigned RowStyle(int row) {
    unsigned style = kControlTable[row].style;
    if (row == kRemoteFilesRow && g_options.sortlbx) style |= gui::kSorted;
    return style;
}

bool CreateRow(gui::Window& w, int row) {
    const ControlRow& c = kControlTable[row];
    if (!w.CreateControl(c.kind, ControlKey(row), c.id, c.text ? c.text : "", RowStyle(row),
                         g_layout.place[row]))
        return false;
    if (c.accessible_name) w.SetAccessibleName(ControlKey(row), c.accessible_name);
    return true;
}

}  // namespace

void CreateControls(gui::Window& w) {
    gui::Rect outer = w.WindowRect();
    g_layout.last_width = outer.width;
    g_layout.last_height = outer.height;
    g_options.sortlbx = IniReadInt(kConfigSection, "SORTLBX", 0) != 0;
    g_layout.alternate = g_options.layout;
    g_layout.bontop = g_options.bontop;
    gui::Size client = w.ClientSize();
    ComputeLayout(g_layout, gui::GetPlatform().DialogBaseUnits(), client.width, client.height);
    w.SetControlProc(TabProc);
    bool any_tab_stop = false;
    // A row that cannot be created is passed over and the others are still made; it does not count
    // as a tab stop.
    for (int row = 0; row < kControlCount; ++row)
        if (CreateRow(w, row) && (kControlTable[row].style & gui::kTabStop)) any_tab_stop = true;
    w.SetText(kIdLocalMask, g_local_mask);
    w.SetText(kIdRemoteMask, g_remote_mask);
    if (g_layout.alternate) {
        w.SetText(kIdSend, "Send");
        w.SetText(kIdReceive, "Receive");
    }
    if (any_tab_stop) w.SetFocus(kIdConnect);
}

void RecreateRemoteFileList(gui::Window& w) {
    // The place must be read while the old control exists. Its entries are not carried over: the
    // new list starts empty.
    gui::Rect place = w.ControlRect(kIdRemoteFiles);
    w.DestroyControl(kIdRemoteFiles);
    const ControlRow& c = kControlTable[kRemoteFilesRow];
    g_layout.place[kRemoteFilesRow] = place;
    w.CreateControl(c.kind, kIdRemoteFiles, c.id, "", RowStyle(kRemoteFilesRow), place);
    w.SetAccessibleName(kIdRemoteFiles, c.accessible_name);
    w.SetFont(kIdRemoteFiles, SelectListFont());
    w.Update();
}
