/*
 * Describes a fixed panel of labels and values as data and hands its address to the dialog
 * registry during static initialisation, so that a search for DLG_ABOUT finds it. Captions have id
 * -1, while the static texts that start empty have ids of their own by which they can be filled.
 */
#include "resources/dialog_template.h"

namespace gui {
namespace {

// The untitled group boxes, 3 units high, serve as ruling lines at y 68 and 132. Texts 914 to 921
// carry kNoPrefix, so an "&" in a value is shown as is. OK is centred by its numbers: 111 + 50 / 2
// = 136, half of 272.
const DialogTemplate kDlgAbout{"DLG_ABOUT",
                               "About",
                               272,
                               161,
                               8,
                               "System",
                               {
                                   {ControlKind::Static, 951, "", 8, 8, 56, 56},
                                   {ControlKind::Static, -1, "Tarnwick FTP Client", 72, 10, 192, 10},
                                   {ControlKind::Static, 920, "", 72, 24, 192, 10, kNoPrefix},
                                   {ControlKind::Static, 921, "", 72, 38, 192, 10, kNoPrefix},
                                   {ControlKind::GroupBox, -1, "", 8, 68, 256, 3},
                                   {ControlKind::Static, 919, "", 8, 78, 256, 10, kNoPrefix},
                                   {ControlKind::Static, -1, "Memory:", 8, 94, 76, 8},
                                   {ControlKind::Static, 914, "", 86, 94, 178, 8, kNoPrefix},
                                   {ControlKind::Static, -1, "Math Co-processor:", 8, 106, 76, 8},
                                   {ControlKind::Static, 916, "", 86, 106, 178, 8, kNoPrefix},
                                   {ControlKind::Static, -1, "Disk Space:", 8, 118, 76, 8},
                                   {ControlKind::Static, 918, "", 86, 118, 178, 8, kNoPrefix},
                                   {ControlKind::PushButton, 1, "OK", 111, 140, 50, 14, kDefault | kTabStop},
                                   {ControlKind::GroupBox, -1, "", 8, 132, 256, 3},
                               }};

const DialogRegistration kRegister{kDlgAbout};

}  // namespace
}  // namespace gui
