/*
 * Lays out the editor for the list of ASCII extensions, an entry field above a sorted list, and
 * registers it under DLG_EXTENSIONS.
 */
#include "resources/dialog_template.h"

namespace gui {
namespace {

// The default button is Exit, not Add, so Enter in the entry field stands for leaving. There is no
// Cancel button with id 2 here, unlike in most dialogs.
const DialogTemplate kDlgExtensions{
    "DLG_EXTENSIONS",
    "Auto Detect Extensions",
    186,
    118,
    8,
    "MS Sans Serif",
    {
        {ControlKind::Static, -1, "&ASCII Mode", 8, 8, 60, 8},
        {ControlKind::Edit, 101, "", 8, 19, 60, 12, kBorder | kAutoHScroll | kTabStop},
        {ControlKind::ListBox, 102, "", 8, 35, 60, 76, kSorted | kVScroll | kNotify | kBorder | kTabStop},
        {ControlKind::PushButton, 103, "&Add", 76, 18, 46, 14, kTabStop},
        {ControlKind::PushButton, 104, "&Delete", 76, 36, 46, 14, kTabStop},
        {ControlKind::PushButton, 1, "Exit", 76, 54, 46, 14, kDefault | kTabStop},
        {ControlKind::PushButton, 9041, "&Help", 76, 72, 46, 14, kTabStop},
        {ControlKind::Static, -1,
         "In Auto-Mode, all files are transferred as binary unless the extension is listed here.", 130, 18,
         50, 72},
    }};

const DialogRegistration kRegister{kDlgExtensions};

}  // namespace
}  // namespace gui
