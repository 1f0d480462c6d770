#include "ui/control_table.h"

using gui::ControlKind;

namespace {

constexpr unsigned kPath = gui::kSorted | gui::kDropDownList | gui::kVScroll;
constexpr unsigned kDirList =
    gui::kNotify | gui::kSorted | gui::kExtendedSel | gui::kNoIntegralHeight | gui::kVScroll | gui::kTabStop;
constexpr unsigned kFileList = kDirList | gui::kUseTabStops | gui::kHScroll;
constexpr unsigned kMask = gui::kBorder | gui::kAutoHScroll | gui::kTabStop;
constexpr unsigned kPush = gui::kTabStop;

}  // namespace

const ControlRow kControlTable[kControlCount] = {
    {140, ControlKind::ComboBox, nullptr, kIdLocalPath, kPath},
    {140, ControlKind::ComboBox, nullptr, kIdRemotePath, kPath},
    {140, ControlKind::Static, nullptr, -1, gui::kNoPrefix},
    {140, ControlKind::Static, nullptr, -1, gui::kNoPrefix},
    {140, ControlKind::Static, nullptr, -1, gui::kRight | gui::kNoPrefix},
    {140, ControlKind::Static, nullptr, -1, gui::kRight | gui::kNoPrefix},
    {10, ControlKind::ScrollBar, nullptr, -1, 0},
    {180, ControlKind::ListBox, nullptr, kIdLocalDirs, kDirList},
    {220, ControlKind::ListBox, nullptr, kIdLocalFiles, kFileList},
    {180, ControlKind::ListBox, nullptr, kIdRemoteDirs, kDirList},
    {220, ControlKind::ListBox, nullptr, kIdRemoteFiles, kFileList & ~gui::kSorted},
    {220, ControlKind::PushButton, "->>", kIdSend, kPush},
    {220, ControlKind::PushButton, "<<-", kIdReceive, kPush},
    {180, ControlKind::PushButton, "ChgDir", kIdLocalChgDir, kPush},
    {180, ControlKind::PushButton, "MkDir", kIdLocalMkDir, kPush},
    {180, ControlKind::PushButton, "RmDir", kIdLocalRmDir, kPush},
    {180, ControlKind::Edit, "*.*", kIdLocalMask, kMask},
    {230, ControlKind::PushButton, "View", kIdLocalView, kPush},
    {180, ControlKind::PushButton, "Exec", kIdLocalExec, kPush},
    {180, ControlKind::PushButton, "Rename", kIdLocalRename, kPush},
    {180, ControlKind::PushButton, "Delete", kIdLocalDelete, kPush},
    {180, ControlKind::PushButton, "ReList ", kIdLocalReList, kPush},
    {180, ControlKind::PushButton, "DirInfo", kIdLocalDirInfo, kPush},
    {180, ControlKind::PushButton, "ChgDir", kIdRemoteChgDir, kPush},
    {180, ControlKind::PushButton, "MkDir", kIdRemoteMkDir, kPush},
    {180, ControlKind::PushButton, "RmDir", kIdRemoteRmDir, kPush},
    {180, ControlKind::Edit, "", kIdRemoteMask, kMask},
    {230, ControlKind::PushButton, "View", kIdRemoteView, kPush},
    {180, ControlKind::PushButton, "Exec", kIdRemoteExec, kPush},
    {180, ControlKind::PushButton, "Rename", kIdRemoteRename, kPush},
    {180, ControlKind::PushButton, "Delete", kIdRemoteDelete, kPush},
    {180, ControlKind::PushButton, "ReList ", kIdRemoteReList, kPush},
    {180, ControlKind::PushButton, "DirInfo", kIdRemoteDirInfo, kPush},
    {200, ControlKind::RadioButton, "ASCII", kIdAscii, 0},
    {200, ControlKind::RadioButton, "Binary", kIdBinary, 0},
    {200, ControlKind::CheckBox, "Auto", kIdAuto, 0},
    {30, ControlKind::PushButton, "&Link-UP", kIdConnect, kPush},
    {10, ControlKind::PushButton, "&Cancel", kIdCancelButton, kPush},
    {230, ControlKind::PushButton, "&ShoLog", kIdShowLog, kPush},
    {10, ControlKind::PushButton, "&Info", kIdInfo, kPush},
    {260, ControlKind::PushButton, "Fi&x-iT ", kIdFixIt, kPush},
    {10, ControlKind::PushButton, "32-Bit", kIdAbout32Bit, kPush},
    {10, ControlKind::PushButton, "Q&uit", kIdQuit, kPush},
};

int ControlKey(int row) {
    int id = kControlTable[row].id;
    return id == -1 ? 30000 + row : id;
}

int ControlRowOf(int key) {
    for (int row = 0; row < kControlCount; ++row)
        if (ControlKey(row) == key) return row;
    return -1;
}
