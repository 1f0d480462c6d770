/*
 * Lays out the connection and firewall settings of a profile as one constant table and registers
 * it under DLG_ADV_CONNECT. Ids have meaning only within a dialog: 106, 108 and 109 are the
 * firewall's host, user and password here, but the session's own in DLG_HOST. Code that reads a
 * field must therefore ask the right dialog.
 */
#include "resources/dialog_template.h"

namespace gui {
namespace {

// Shared by the single-line edits; the password field adds kPassword to it.
constexpr unsigned kField = kBorder | kAutoHScroll | kTabStop;

// The four firewall types form one radio group: 901 opens it with kGroup, and the kGroup on check
// box 113 begins the next, which keeps that box out of it. A fifth type belongs between 904 and
// 113. The height of 60 on combo box 4050 is that of its open list, so it may reach over the group
// box below.
const DialogTemplate kDlgAdvConnect{
    "DLG_ADV_CONNECT",
    "Advanced Profile Parameters",
    262,
    200,
    8,
    "MS Sans Serif",
    {
        {ControlKind::Static, -1, "Connection Retry:", 8, 10, 70, 8},
        {ControlKind::Edit, 835, "", 80, 8, 32, 12, kField},
        {ControlKind::Static, -1, "Network &Timeout:", 132, 10, 66, 8},
        {ControlKind::Edit, 4040, "", 200, 8, 32, 12, kField},
        {ControlKind::Static, -1, "Remote P&ort:", 8, 26, 70, 8},
        {ControlKind::Edit, 117, "", 80, 24, 32, 12, kField},
        {ControlKind::CheckBox, 836, "Passive transfers:", 132, 25, 100, 10, kAuto | kTabStop},
        {ControlKind::Static, -1, "Initialize Command:", 8, 42, 70, 8},
        {ControlKind::Edit, 909, "", 80, 40, 174, 12, kField},

        {ControlKind::CheckBox, 120, "Use Firewall:", 8, 58, 80, 10, kAuto | kTabStop},
        {ControlKind::Static, -1, "TL&S:", 132, 58, 24, 8},
        {ControlKind::ComboBox, 4050, "", 160, 56, 94, 60, kDropDownList | kVScroll | kTabStop},
        {ControlKind::GroupBox, -1, "Firewall Information", 6, 72, 152, 82},
        {ControlKind::Static, -1, "Host &Name:", 12, 88, 44, 8},
        {ControlKind::Edit, 106, "", 58, 86, 94, 12, kField},
        {ControlKind::Static, -1, "&User ID:", 12, 104, 44, 8},
        {ControlKind::Edit, 108, "", 58, 102, 94, 12, kField},
        {ControlKind::Static, -1, "&Password:", 12, 120, 44, 8},
        {ControlKind::Edit, 109, "", 58, 118, 94, 12, kField | kPassword},
        {ControlKind::Static, -1, "Po&rt:", 12, 136, 44, 8},
        {ControlKind::Edit, 118, "", 58, 134, 32, 12, kField},

        {ControlKind::GroupBox, -1, "Firewall Type", 164, 72, 92, 82},
        {ControlKind::RadioButton, 901, "SITE hostname", 170, 88, 82, 10, kAuto | kGroup | kTabStop},
        {ControlKind::RadioButton, 902, "USER after logon", 170, 104, 82, 10, kAuto},
        {ControlKind::RadioButton, 903, "USER with no logon", 170, 120, 82, 10, kAuto},
        {ControlKind::RadioButton, 904, "Proxy OPEN ", 170, 136, 82, 10, kAuto},

        {ControlKind::CheckBox, 113, "Save Password", 12, 160, 80, 10, kAuto | kGroup | kTabStop},

        {ControlKind::PushButton, 1, "OK", 8, 180, 50, 14, kDefault | kTabStop},
        {ControlKind::PushButton, 2, "Cancel", 64, 180, 50, 14, kTabStop},
        {ControlKind::PushButton, 9041, "&Help", 206, 180, 50, 14, kTabStop},
    }};

// Keeps only the template's address, so the template must stay a static object.
const DialogRegistration kRegister{kDlgAdvConnect};

}  // namespace
}  // namespace gui
