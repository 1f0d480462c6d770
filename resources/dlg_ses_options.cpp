/*
 * Lays out the settings of the current session and registers them under DLG_SES_OPTIONS. Check
 * boxes fill the left side and two radio groups the right. Id 118 is the firewall check box here
 * but the firewall's port field in DLG_ADV_CONNECT, while 836 is the passive mode box in both.
 */
#include "resources/dialog_template.h"

namespace gui {
namespace {

// The first box adds kGroup, so the column starts a group of its own.
constexpr unsigned kCheck = kAuto | kTabStop;

// The transfer modes, 1851 to 1854, and the link views, 1856 and 1857, are separate groups because
// 1851 and 1856 carry kGroup; without it on 1856, choosing a link view could clear the mode. The
// kGroup on Save ends the second group. Unlike in DLG_HOST, host type 107 lacks kDropDownList and
// so has an edit field.
const DialogTemplate kDlgSesOptions{
    "DLG_SES_OPTIONS",
    "Session Options",
    280,
    172,
    8,
    "MS Sans Serif",
    {
        {ControlKind::Static, -1, "Host &Type:", 8, 10, 44, 8},
        {ControlKind::ComboBox, 107, "", 54, 8, 150, 120, kVScroll | kTabStop},

        {ControlKind::CheckBox, 834, "&Auto Update Remote Directories", 8, 28, 160, 10, kCheck | kGroup},
        {ControlKind::CheckBox, 5040, "Sh&ow Transfer Dialog", 8, 40, 160, 10, kCheck},
        {ControlKind::CheckBox, 836, "&Use PASV Transfer Mode", 8, 52, 160, 10, kCheck},
        {ControlKind::CheckBox, 5100, "&Send Unique (host assigns name)", 8, 64, 160, 10, kCheck},
        {ControlKind::CheckBox, 5090, "&Receive Unique (PC assigns name)", 8, 76, 160, 10, kCheck},
        {ControlKind::CheckBox, 5050, "Prompt for &Destination File Names", 8, 88, 160, 10, kCheck},
        {ControlKind::CheckBox, 5010, "Sound &When Transfer Done", 8, 100, 160, 10, kCheck},
        {ControlKind::CheckBox, 908, "Sort Remote File &Listbox", 8, 112, 160, 10, kCheck},
        {ControlKind::CheckBox, 118, "Use &Firewall", 8, 124, 160, 10, kCheck},

        {ControlKind::GroupBox, -1, "Transfer &Mode", 176, 26, 96, 62},
        {ControlKind::RadioButton, 1851, "ASCII", 184, 38, 80, 10, kAuto | kGroup | kTabStop},
        {ControlKind::RadioButton, 1852, "Binary", 184, 50, 80, 10, kAuto},
        {ControlKind::RadioButton, 1853, "L8", 184, 62, 80, 10, kAuto},
        {ControlKind::RadioButton, 1854, "Auto Detect", 184, 74, 80, 10, kAuto},

        {ControlKind::GroupBox, -1, "View Links", 176, 92, 96, 40},
        {ControlKind::RadioButton, 1856, "as directories", 184, 104, 80, 10, kAuto | kGroup | kTabStop},
        {ControlKind::RadioButton, 1857, "as files", 184, 116, 80, 10, kAuto},

        {ControlKind::PushButton, 1, "Save", 8, 150, 50, 14, kDefault | kTabStop | kGroup},
        {ControlKind::PushButton, 2, "&Cancel", 64, 150, 50, 14, kTabStop},
        {ControlKind::PushButton, 953, "Sa&ve as Default", 120, 150, 76, 14, kTabStop},
        {ControlKind::PushButton, 9041, "&Help", 222, 150, 50, 14, kTabStop},
    },
    36,
    16};

const DialogRegistration kRegister{kDlgSesOptions};

}  // namespace
}  // namespace gui
