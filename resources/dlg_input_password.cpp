/*
 * Lays out a password prompt and registers it under DLG_INPUT_PASSWORD. It has the size, buttons
 * and prompt id 3010 of DLG_INPUT1, but a masked edit, 3020, replaces the combo box.
 */
#include "resources/dialog_template.h"

namespace gui {
namespace {

const DialogTemplate kDlgInputPassword{
    "DLG_INPUT_PASSWORD",
    "Password",
    201,
    57,
    8,
    "MS Sans Serif",
    {
        {ControlKind::Static, 3010, "", 7, 4, 187, 16, kNoPrefix},
        {ControlKind::Edit, 3020, "", 7, 22, 187, 12, kBorder | kAutoHScroll | kPassword | kTabStop},
        {ControlKind::PushButton, 1, "Ok", 7, 39, 50, 14, kDefault | kTabStop},
        {ControlKind::PushButton, 2, "Cancel", 75, 39, 50, 14, kTabStop},
        {ControlKind::PushButton, 9041, "&Help", 144, 39, 50, 14, kTabStop},
    }};

const DialogRegistration kRegister{kDlgInputPassword};

}  // namespace
}  // namespace gui
