#include "resources/dialog_template.h"

namespace gui {
namespace {

// The combo box's height is that of its dropped-down list.
const DialogTemplate kDlgInput1{
    "DLG_INPUT1",
    "Input",
    201,
    57,
    8,
    "MS Sans Serif",
    {
        {ControlKind::Static, 3010, "", 7, 6, 187, 9, kNoPrefix},
        {ControlKind::ComboBox, 2405, "", 7, 19, 187, 80, kSorted | kVScroll | kAutoHScroll | kTabStop},
        {ControlKind::PushButton, 1, "Ok", 7, 39, 50, 14, kDefault | kTabStop},
        {ControlKind::PushButton, 2, "Cancel", 75, 39, 50, 14, kTabStop},
        {ControlKind::PushButton, 9041, "&Help", 144, 39, 50, 14, kTabStop},
    }};

const DialogRegistration kRegister{kDlgInput1};

}  // namespace
}  // namespace gui
