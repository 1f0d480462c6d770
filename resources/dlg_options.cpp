/*
 * Lays out a column of buttons that lead to the other option dialogs or save a setting, and
 * registers it under DLG_OPTIONS.
 */
#include "resources/dialog_template.h"

namespace gui {
namespace {

constexpr unsigned kButton = kTabStop;

// Rows are 18 units apart, 14 for the button and 4 for the gap. The two numbers after the controls
// are x and y, the opening corner relative to the main window's client area.
const DialogTemplate kDlgOptions{
    "DLG_OPTIONS",
    "Options",
    120,
    142,
    8,
    "MS Sans Serif",
    {
        {ControlKind::PushButton, 915, "&Program Options...", 10, 8, 100, 14, kButton},
        {ControlKind::PushButton, 917, "&Session Options...", 10, 26, 100, 14, kButton},
        {ControlKind::PushButton, 129, "&Extensions...", 10, 44, 100, 14, kButton},
        {ControlKind::PushButton, 130, "&Associations...", 10, 62, 100, 14, kButton},
        {ControlKind::PushButton, 911, "Sa&ve Dir Name", 10, 80, 100, 14, kButton},
        {ControlKind::PushButton, 128, "Save &Win Loc", 10, 98, 100, 14, kButton},
        {ControlKind::PushButton, 1, "E&xit", 10, 120, 48, 14, kDefault | kButton},
        {ControlKind::PushButton, 9041, "&Help", 62, 120, 48, 14, kButton},
    },
    24,
    20};

const DialogRegistration kRegister{kDlgOptions};

}  // namespace
}  // namespace gui
