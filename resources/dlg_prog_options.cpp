/*
 * Lays out the program-wide settings in two columns and registers them under DLG_PROG_OPTIONS. The
 * table only sets the look and the starting styles; values are put in and read back through the
 * ids. Some ids recur elsewhere with another meaning, such as 3020, the text viewer here and the
 * password in DLG_INPUT_PASSWORD, so they must be used with this dialog only.
 */
#include "resources/dialog_template.h"

namespace gui {
namespace {

// The font buttons below leave this out on purpose, since kAuto would let them check themselves.
constexpr unsigned kCheck = kAuto | kTabStop;
// Field 958 adds kGroup to this to close the radio group before it.
constexpr unsigned kField = kBorder | kAutoHScroll | kTabStop;

// Two radio groups live here, and kGroup marks where each begins and ends. The fonts run from 131
// to 135 and stop at check box 2403; the double-click actions run from 125 to 127 and stop at
// field 958. Dropping kGroup from 2403 or 958 would extend the group above it. The last two
// numbers, 30 and 12, are the opening corner.
const DialogTemplate kDlgProgOptions{
    "DLG_PROG_OPTIONS",
    "Program Options",
    300,
    204,
    8,
    "MS Sans Serif",
    {
        {ControlKind::CheckBox, 907, "Alter&nate Screen Layout", 8, 8, 144, 10, kCheck | kGroup},
        {ControlKind::CheckBox, 912, "Show &Buttons at Top of Screen", 8, 20, 144, 10, kCheck},
        {ControlKind::CheckBox, 833, "Show Full Directory &Information", 8, 32, 144, 10, kCheck},
        {ControlKind::CheckBox, 837, "Auto &Save Host Configurations", 8, 44, 144, 10, kCheck},
        {ControlKind::CheckBox, 952, "&Verify Deletions", 8, 56, 144, 10, kCheck},
        {ControlKind::CheckBox, 5120, "Show &Connect Dialog on Startup", 8, 68, 144, 10, kCheck},
        {ControlKind::CheckBox, 5110, "&Debug Messages", 8, 80, 144, 10, kCheck},

        // The procedure checks these itself: "Custom Font" opens the font
        // chooser only when it becomes checked.
        {ControlKind::GroupBox, -1, "Listbox &Font", 158, 4, 134, 90},
        {ControlKind::RadioButton, 131, "System Variable", 166, 16, 120, 10, kGroup | kTabStop},
        {ControlKind::RadioButton, 132, "System Fixed", 166, 28, 120, 10},
        {ControlKind::RadioButton, 133, "ANSI Variable", 166, 40, 120, 10},
        {ControlKind::RadioButton, 134, "ANSI Fixed", 166, 52, 120, 10},
        {ControlKind::RadioButton, 135, "Custom Font", 166, 64, 120, 10},
        {ControlKind::CheckBox, 2403, "Scale Fonts", 166, 78, 120, 10, kCheck | kGroup},

        {ControlKind::Static, -1, "Text &Viewer:", 8, 104, 60, 8},
        {ControlKind::Edit, 3020, "", 70, 102, 222, 12, kField},
        {ControlKind::Static, -1, "&E-Mail Address:", 8, 120, 60, 8},
        {ControlKind::Edit, 5250, "", 70, 118, 222, 12, kField},
        {ControlKind::CheckBox, 2407, "Enable logging", 8, 136, 70, 10, kCheck},
        {ControlKind::Static, -1, "Log filename:", 84, 137, 50, 8},
        {ControlKind::Edit, 2406, "", 136, 134, 156, 12, kField},

        {ControlKind::GroupBox, -1, "&Double Click", 8, 150, 140, 26},
        {ControlKind::RadioButton, 125, "Transfer", 14, 162, 44, 10, kAuto | kGroup | kTabStop},
        {ControlKind::RadioButton, 126, "View", 60, 162, 36, 10, kAuto},
        {ControlKind::RadioButton, 127, "Nothing", 98, 162, 44, 10, kAuto},
        {ControlKind::Static, -1, "Recv Bytes", 158, 156, 44, 8},
        {ControlKind::Edit, 958, "", 204, 154, 40, 12, kField | kGroup},
        {ControlKind::Static, -1, "Send Bytes", 158, 170, 44, 8},
        {ControlKind::Edit, 959, "", 204, 168, 40, 12, kField},

        {ControlKind::PushButton, 1, "Save", 8, 184, 50, 14, kDefault | kTabStop},
        {ControlKind::PushButton, 2, "Cancel", 64, 184, 50, 14, kTabStop},
        {ControlKind::PushButton, 9041, "&Help", 242, 184, 50, 14, kTabStop},
    },
    30,
    12};

const DialogRegistration kRegister{kDlgProgOptions};

}  // namespace
}  // namespace gui
