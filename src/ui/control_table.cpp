/*
 * Describes the main window's controls as one constant table and translates between a row and the
 * key that addresses its control. Rows with a command id use that id as the key; the others get a
 * key computed from their position. The order of the rows is therefore part of the interface: the
 * kKey... constants in the header depend on it.
 */
#include "ui/control_table.h"

using gui::ControlKind;

namespace {

// Editable, so that a path can be typed as well as picked from the history.
constexpr unsigned kPath = gui::kSorted | gui::kVScroll | gui::kTabStop;
// Shared by the four lists. kExtendedSel lets several entries be selected at once, which is why
// the selection is read as a set of rows.
constexpr unsigned kDirList =
    gui::kNotify | gui::kSorted | gui::kExtendedSel | gui::kNoIntegralHeight | gui::kVScroll | gui::kTabStop;
// The remote file list takes this style without kSorted: its row numbers are used to look entries
// up in the session's listing, so the list must not reorder them by itself.
constexpr unsigned kFileList = kDirList | gui::kUseTabStops | gui::kHScroll;
constexpr unsigned kMask = gui::kBorder | gui::kAutoHScroll | gui::kTabStop;
// The radio buttons and the check box have style 0 instead, so they lack kTabStop.
constexpr unsigned kPush = gui::kTabStop;

}  // namespace

const ControlRow kControlTable[kControlCount] = {
    {140, ControlKind::ComboBox, nullptr, kIdLocalPath, kPath, "Local path"},
    {140, ControlKind::ComboBox, nullptr, kIdRemotePath, kPath, "Remote path"},
    {140, ControlKind::Static, nullptr, -1, gui::kNoPrefix, "Message line 1"},
    {140, ControlKind::Static, nullptr, -1, gui::kNoPrefix, "Message line 2"},
    {140, ControlKind::Static, nullptr, -1, gui::kRight | gui::kNoPrefix, "Local progress"},
    {140, ControlKind::Static, nullptr, -1, gui::kRight | gui::kNoPrefix, "Remote progress"},
    {10, ControlKind::ScrollBar, nullptr, -1, 0, "Message scroll bar"},
    {180, ControlKind::ListBox, nullptr, kIdLocalDirs, kDirList, "Local directories"},
    {220, ControlKind::ListBox, nullptr, kIdLocalFiles, kFileList, "Local files"},
    {180, ControlKind::ListBox, nullptr, kIdRemoteDirs, kDirList, "Remote directories"},
    {220, ControlKind::ListBox, nullptr, kIdRemoteFiles, kFileList & ~gui::kSorted, "Remote files"},
    {220, ControlKind::PushButton, "->>", kIdSend, kPush, "Send"},
    {220, ControlKind::PushButton, "<<-", kIdReceive, kPush, "Receive"},
    {180, ControlKind::PushButton, "ChgDir", kIdLocalChgDir, kPush, "Local ChgDir"},
    {180, ControlKind::PushButton, "MkDir", kIdLocalMkDir, kPush, "Local MkDir"},
    {180, ControlKind::PushButton, "RmDir", kIdLocalRmDir, kPush, "Local RmDir"},
    {180, ControlKind::Edit, "*.*", kIdLocalMask, kMask, "Local file mask"},
    {230, ControlKind::PushButton, "View", kIdLocalView, kPush, "Local View"},
    {180, ControlKind::PushButton, "Exec", kIdLocalExec, kPush, "Local Exec"},
    {180, ControlKind::PushButton, "Rename", kIdLocalRename, kPush, "Local Rename"},
    {180, ControlKind::PushButton, "Delete", kIdLocalDelete, kPush, "Local Delete"},
    {180, ControlKind::PushButton, "ReList ", kIdLocalReList, kPush, "Local ReList"},
    {180, ControlKind::PushButton, "DirInfo", kIdLocalDirInfo, kPush, "Local DirInfo"},
    {180, ControlKind::PushButton, "ChgDir", kIdRemoteChgDir, kPush, "Remote ChgDir"},
    {180, ControlKind::PushButton, "MkDir", kIdRemoteMkDir, kPush, "Remote MkDir"},
    {180, ControlKind::PushButton, "RmDir", kIdRemoteRmDir, kPush, "Remote RmDir"},
    {180, ControlKind::Edit, "", kIdRemoteMask, kMask, "Remote file mask"},
    {230, ControlKind::PushButton, "View", kIdRemoteView, kPush, "Remote View"},
    {180, ControlKind::PushButton, "Exec", kIdRemoteExec, kPush, "Remote Exec"},
    {180, ControlKind::PushButton, "Rename", kIdRemoteRename, kPush, "Remote Rename"},
    {180, ControlKind::PushButton, "Delete", kIdRemoteDelete, kPush, "Remote Delete"},
    {180, ControlKind::PushButton, "ReList ", kIdRemoteReList, kPush, "Remote ReList"},
    {180, ControlKind::PushButton, "DirInfo", kIdRemoteDirInfo, kPush, "Remote DirInfo"},
    {200, ControlKind::RadioButton, "ASCII", kIdAscii, 0, nullptr},
    {200, ControlKind::RadioButton, "Binary", kIdBinary, 0, nullptr},
    {200, ControlKind::CheckBox, "Auto", kIdAuto, 0, nullptr},
    {30, ControlKind::PushButton, "&Link-UP", kIdConnect, kPush, nullptr},
    {10, ControlKind::PushButton, "&Cancel", kIdCancelButton, kPush, nullptr},
    {230, ControlKind::PushButton, "&ShoLog", kIdShowLog, kPush, nullptr},
    {10, ControlKind::PushButton, "&Info", kIdInfo, kPush, nullptr},
    {260, ControlKind::PushButton, "Fi&x-iT ", kIdFixIt, kPush, nullptr},
    {10, ControlKind::PushButton, "32-Bit", kIdAbout32Bit, kPush, nullptr},
    {10, ControlKind::PushButton, "Q&uit", kIdQuit, kPush, nullptr},
};

// The row must lie between 0 and kControlCount - 1, as it is not checked. The ids in the table are
// all below 30000, so a computed key cannot collide with one.
int ControlKey(int row) {
    int id = kControlTable[row].id;
    return id == -1 ? 30000 + row : id;
}

// Compares keys rather than ids, so both kinds are found: 960 gives row 0 and 30006 gives row 6.
int ControlRowOf(int key) {
    for (int row = 0; row < kControlCount; ++row)
        if (ControlKey(row) == key) return row;
    // Also the answer for the key -1, because ControlKey replaces that id with a computed key.
    return -1;
}
