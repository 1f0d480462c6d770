#include "ui/control_table.h"

using gui::ControlKind;

namespace {

constexpr unsigned kPath = gui::kSorted | gui::kDropDownList | gui::kVScroll;
constexpr unsigned kDirList = gui::kNotify | gui::kSorted | gui::kExtendedSel | gui::kNoIntegralHeight |
                              gui::kVScroll | gui::kTabStop;
constexpr unsigned kFileList = kDirList | gui::kUseTabStops | gui::kHScroll;
constexpr unsigned kMask = gui::kBorder | gui::kAutoHScroll | gui::kTabStop;
constexpr unsigned kPush = gui::kTabStop;

}  // namespace

const ControlRow kControlTable[kControlCount] = {
    {140, ControlKind::ComboBox, nullptr, 960, kPath},
    {140, ControlKind::ComboBox, nullptr, 961, kPath},
    {140, ControlKind::Static, nullptr, -1, gui::kNoPrefix},
    {140, ControlKind::Static, nullptr, -1, gui::kNoPrefix},
    {140, ControlKind::Static, nullptr, -1, gui::kRight | gui::kNoPrefix},
    {140, ControlKind::Static, nullptr, -1, gui::kRight | gui::kNoPrefix},
    {10, ControlKind::ScrollBar, nullptr, -1, 0},
    {180, ControlKind::ListBox, nullptr, 924, kDirList},
    {220, ControlKind::ListBox, nullptr, 927, kFileList},
    {180, ControlKind::ListBox, nullptr, 929, kDirList},
    {220, ControlKind::ListBox, nullptr, 931, kFileList & ~gui::kSorted},
    {220, ControlKind::PushButton, "->>", 939, kPush},
    {220, ControlKind::PushButton, "<<-", 940, kPush},
    {180, ControlKind::PushButton, "ChgDir", 933, kPush},
    {180, ControlKind::PushButton, "MkDir", 935, kPush},
    {180, ControlKind::PushButton, "RmDir", 937, kPush},
    {180, ControlKind::Edit, "*.*", 926, kMask},
    {230, ControlKind::PushButton, "View", 941, kPush},
    {180, ControlKind::PushButton, "Exec", 9045, kPush},
    {180, ControlKind::PushButton, "Rename", 947, kPush},
    {180, ControlKind::PushButton, "Delete", 945, kPush},
    {180, ControlKind::PushButton, "ReList ", 943, kPush},
    {180, ControlKind::PushButton, "DirInfo", 949, kPush},
    {180, ControlKind::PushButton, "ChgDir", 934, kPush},
    {180, ControlKind::PushButton, "MkDir", 936, kPush},
    {180, ControlKind::PushButton, "RmDir", 938, kPush},
    {180, ControlKind::Edit, "", 930, kMask},
    {230, ControlKind::PushButton, "View", 942, kPush},
    {180, ControlKind::PushButton, "Exec", 9046, kPush},
    {180, ControlKind::PushButton, "Rename", 948, kPush},
    {180, ControlKind::PushButton, "Delete", 946, kPush},
    {180, ControlKind::PushButton, "ReList ", 944, kPush},
    {180, ControlKind::PushButton, "DirInfo", 950, kPush},
    {200, ControlKind::RadioButton, "ASCII", 1851, 0},
    {200, ControlKind::RadioButton, "Binary", 1852, 0},
    {200, ControlKind::CheckBox, "Auto", 1853, 0},
    {30, ControlKind::PushButton, "&Link-UP", 9000, kPush},
    {10, ControlKind::PushButton, "&Cancel", 9033, kPush},
    {230, ControlKind::PushButton, "&ShoLog", 9047, kPush},
    {10, ControlKind::PushButton, "&Info", 9041, kPush},
    {260, ControlKind::PushButton, "Fi&x-iT ", 5130, kPush},
    {10, ControlKind::PushButton, "32-Bit", 9037, kPush},
    {10, ControlKind::PushButton, "Q&uit", 9042, kPush},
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
