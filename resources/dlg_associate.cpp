/*
 * Lays out the dialog that pairs a file extension with a program and registers it under
 * DLG_ASSOCIATE.
 */
#include "resources/dialog_template.h"

namespace gui {
namespace {

// Neither combo box has kDropDownList, so both accept typed text as well as a choice. Their
// heights, 70 and 50, are those of the open lists, which is why 102 seems to overlap the buttons
// at y 74.
const DialogTemplate kDlgAssociate{
    "DLG_ASSOCIATE",
    "Associate",
    230,
    96,
    8,
    "MS Sans Serif",
    {
        {ControlKind::Static, -1, "&Files with Extension: ", 8, 10, 80, 8},
        {ControlKind::ComboBox, 101, "", 90, 8, 40, 70, kSorted | kVScroll | kAutoHScroll | kTabStop},
        {ControlKind::Static, -1, "&Associate With:", 8, 28, 80, 8},
        {ControlKind::ComboBox, 102, "", 8, 39, 214, 50, kSorted | kVScroll | kAutoHScroll | kTabStop},
        {ControlKind::PushButton, 1, "OK", 8, 74, 46, 14, kDefault | kTabStop},
        {ControlKind::PushButton, 2, "Cancel", 62, 74, 46, 14, kTabStop},
        {ControlKind::PushButton, 103, "&Browse...", 116, 74, 50, 14, kTabStop},
        {ControlKind::PushButton, 9041, "&Help", 176, 74, 46, 14, kTabStop},
    }};

const DialogRegistration kRegister{kDlgAssociate};

}  // namespace
}  // namespace gui
