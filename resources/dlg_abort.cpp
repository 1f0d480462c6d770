/*
 * Lays out a small status box for a transfer and registers it by name; texts 116 and 104 start
 * empty, and Enter stands for Cancel, the only button.
 */
#include "resources/dialog_template.h"

namespace {

const gui::DialogTemplate kDlgAbort{
    "DLG_ABORT",
    "Transfer Status",
    195,
    62,
    8,
    "MS Sans Serif",
    {
        {gui::ControlKind::Static, 831, "Transfering information", 6, 4, 183, 23, gui::kNoPrefix},
        {gui::ControlKind::Static, 116, "", 6, 30, 182, 10, gui::kCentre | gui::kNoPrefix},
        {gui::ControlKind::Static, 104, "", 6, 47, 132, 8, gui::kNoPrefix},
        {gui::ControlKind::PushButton, 2, "Cancel", 145, 43, 44, 14, gui::kTabStop | gui::kDefault},
    },
};

const gui::DialogRegistration kRegistered(kDlgAbort);

}  // namespace
