/*
 * Lays out the profile editor, from the choice of profile at the top to the initial directories at
 * the bottom, and registers it under DLG_HOST. The controls are plain data; their ids are the link
 * to the code that fills and reads them. Further settings sit behind the Advanced button, id 913.
 */
#include "resources/dialog_template.h"

namespace gui {
namespace {

// The password field adds kPassword; the others use this as it is.
constexpr unsigned kField = kBorder | kAutoHScroll | kTabStop;
// Without kAuto a click would not change the check mark by itself.
constexpr unsigned kCheck = kAuto | kTabStop;

// Profile box 105 is editable, so a new name can be typed, while host type 107 is a kDropDownList
// and limits the user to its entries. The access keys are all different: F, E, S, W, N, T, U, R,
// C, L, V, O, P, A and H. A new control needs a free letter, such as D or M.
const DialogTemplate kDlgHost{
    "DLG_HOST",
    "Session Profile",
    292,
    178,
    8,
    "MS Sans Serif",
    {
        {ControlKind::Static, -1, "Pro&file Name:", 8, 9, 56, 8},
        {ControlKind::ComboBox, 105, "", 66, 7, 110, 90, kSorted | kVScroll | kAutoHScroll | kTabStop},
        {ControlKind::PushButton, 102, "D&elete", 182, 6, 32, 14, kTabStop},
        {ControlKind::PushButton, 101, "&Save", 218, 6, 32, 14, kTabStop},
        {ControlKind::PushButton, 103, "Ne&w", 254, 6, 32, 14, kTabStop},

        {ControlKind::Static, -1, "Host &Name:", 8, 30, 56, 8},
        {ControlKind::Edit, 106, "", 66, 28, 146, 12, kField},
        {ControlKind::Static, -1, "Port:", 218, 30, 22, 8},
        {ControlKind::Edit, 117, "", 242, 28, 44, 12, kField},
        {ControlKind::Static, -1, "Host &Type:", 8, 46, 56, 8},
        {ControlKind::ComboBox, 107, "", 66, 44, 150, 120, kDropDownList | kVScroll | kTabStop},
        {ControlKind::Static, -1, "&User ID:", 8, 62, 56, 8},
        {ControlKind::Edit, 108, "", 66, 60, 110, 12, kField},
        {ControlKind::Static, -1, "Passwo&rd:", 8, 78, 56, 8},
        {ControlKind::Edit, 109, "", 66, 76, 110, 12, kField | kPassword},
        {ControlKind::Static, -1, "A&ccount:", 8, 94, 56, 8},
        {ControlKind::Edit, 119, "", 66, 92, 110, 12, kField},

        {ControlKind::CheckBox, 111, "Anonymous &Login", 186, 61, 100, 10, kCheck},
        {ControlKind::CheckBox, 113, "Sa&ve Password", 186, 77, 100, 10, kCheck},
        {ControlKind::CheckBox, 837, "Auto Save Config", 186, 93, 100, 10, kCheck},

        {ControlKind::GroupBox, -1, "Initial Directories", 6, 110, 280, 42},
        {ControlKind::Static, -1, "Remote H&ost:", 12, 123, 52, 8},
        {ControlKind::Edit, 110, "", 66, 121, 214, 12, kField},
        {ControlKind::Static, -1, "Local &PC:", 12, 137, 52, 8},
        {ControlKind::Edit, 832, "", 66, 135, 214, 12, kField},

        {ControlKind::PushButton, 1, "OK", 8, 158, 50, 14, kDefault | kTabStop},
        {ControlKind::PushButton, 2, "Cancel", 64, 158, 50, 14, kTabStop},
        {ControlKind::PushButton, 913, "&Advanced...", 120, 158, 56, 14, kTabStop},
        {ControlKind::PushButton, 9041, "&Help", 236, 158, 50, 14, kTabStop},
    }};

// The lookup returns the first template with a matching name, so the name must be unique among the
// dialogs.
const DialogRegistration kRegister{kDlgHost};

}  // namespace
}  // namespace gui
