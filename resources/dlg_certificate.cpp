/*
 * Lays out the question whether to accept a server's certificate and registers it under
 * DLG_CERTIFICATE.
 */
#include "resources/dialog_template.h"

namespace gui {
namespace {

// Names come from the certificate and may hold an "&", which must not turn into an access key.
constexpr unsigned kValue = kNoPrefix;

// Refuse is the default and has id 2, the Cancel id of the other dialogs, so a hasty Enter does
// not accept. No button has id 1; the two ways to accept have their own ids, 5020 and 5021.
const DialogTemplate kDlgCertificate{
    "DLG_CERTIFICATE",
    "Server Certificate",
    300,
    150,
    8,
    "MS Sans Serif",
    {
        {ControlKind::Static, 5010, "", 8, 6, 284, 20, kNoPrefix},
        {ControlKind::Static, -1, "Issued to:", 8, 32, 56, 8},
        {ControlKind::Static, 5011, "", 66, 32, 226, 16, kValue},
        {ControlKind::Static, -1, "Issued by:", 8, 52, 56, 8},
        {ControlKind::Static, 5012, "", 66, 52, 226, 16, kValue},
        {ControlKind::Static, -1, "Valid:", 8, 72, 56, 8},
        {ControlKind::Static, 5013, "", 66, 72, 226, 8, kValue},
        {ControlKind::Static, -1, "SHA-256:", 8, 88, 56, 8},
        {ControlKind::Edit, 5014, "", 66, 86, 226, 26, kBorder | kMultiLine | kReadOnly | kTabStop},
        {ControlKind::PushButton, 2, "&Refuse", 8, 128, 56, 14, kDefault | kTabStop},
        {ControlKind::PushButton, 5020, "Accept &once", 70, 128, 62, 14, kTabStop},
        {ControlKind::PushButton, 5021, "&Always trust", 138, 128, 62, 14, kTabStop},
        {ControlKind::PushButton, 9041, "&Help", 236, 128, 56, 14, kTabStop},
    }};

const DialogRegistration kRegister{kDlgCertificate};

}  // namespace
}  // namespace gui
