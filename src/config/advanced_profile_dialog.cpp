/*
 * Runs the advanced connection dialog, moving values between its controls, g_work_profile,
 * g_firewall and the firewall section of the settings file. Init fills the controls, first taking
 * a stored firewall into g_firewall; the firewall check box turns its fields on and off; OK reads
 * the controls back. Profile values go only into g_work_profile here, while firewall values are
 * also written to the file at once. Cancel ends the dialog without reading any control.
 */
#include "config/advanced_profile_dialog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/help.h"
#include "common/ini_file.h"
#include "common/settings.h"
#include "common/stored_password.h"
#include "config/dialog_numbers.h"
#include "config/session_profiles.h"
#include "config/work_profile.h"
#include "platform/gui/codes.h"
#include "platform/gui/platform.h"

namespace {

// A firewall type is the distance of its button from kIdSiteHostname, and loops run from there to
// kIdProxyOpen, so 901 to 904 must stay unbroken.
enum : int {
    kIdFirewallHost = 106,
    kIdFirewallUser = 108,
    kIdFirewallPassword = 109,
    kIdSavePassword = 113,
    kIdRemotePort = 117,
    kIdFirewallPort = 118,
    kIdUseFirewall = 120,
    kIdSiteHostname = 901,  // the four firewall types follow in order
    kIdProxyOpen = 904,
    kIdInitCommand = 909,
    kIdRetries = 835,
    kIdPassive = 836,
    kIdTimeout = 4040,
    kIdTls = 4050,
    kIdHelp = 9041,
};

// The choices of the TLS list, in the order of the profile key's values.
constexpr const char* kTlsChoices[] = {"No TLS", "TLS if the server offers it", "TLS required",
                                       "Implicit TLS"};
// Must match the number of texts above: it bounds the stored value that may be selected in the
// list.
constexpr int kTlsChoiceCount = 4;

// N comes from the array itself, so a longer text is cut to N - 1 characters and always closed
// with a zero. The "%s" keeps percent signs in the typed text from being read as a format.
template <size_t N>
void ReadText(gui::Dialog& dlg, int id, char (&field)[N]) {
    std::snprintf(field, N, "%s", dlg.GetText(id).c_str());
}

template <size_t N>
void CopyText(char (&field)[N], const std::string& text) {
    std::snprintf(field, N, "%s", text.c_str());
}

// Called at the end of OnInit and at each command from the check box, so the firewall fields
// follow its state.
void ApplyUseFirewall(gui::Dialog& dlg) {
    bool on = dlg.IsChecked(kIdUseFirewall);
    for (int id : {kIdFirewallHost, kIdFirewallUser, kIdFirewallPassword, kIdFirewallPort})
        dlg.Enable(id, on);
    for (int id = kIdSiteHostname; id <= kIdProxyOpen; ++id) dlg.Enable(id, on);
}

void OnInit(gui::Dialog& dlg) {
    SessionProfile& p = g_work_profile;
    ShowNumber(dlg, kIdRetries, p.retries);
    ShowNumber(dlg, kIdTimeout, p.timeout);
    ShowNumber(dlg, kIdRemotePort, p.port);
    dlg.SetCheck(kIdPassive, p.passive);
    dlg.SetText(kIdInitCommand, p.init_cmd);
    dlg.SetCheck(kIdUseFirewall, p.use_firewall);
    if (gui::ListBox* tls = dlg.List(kIdTls)) {
        tls->ResetContent();
        for (const char* choice : kTlsChoices) tls->AddString(choice);
        // A value outside the list, such as 7, shows as the first choice, "No TLS".
        tls->SetCurSel(p.tls >= 0 && p.tls < kTlsChoiceCount ? p.tls : 0);
    }

    FirewallSection fw = ReadFirewallSection();
    // Without a stored host, g_firewall keeps what it already held, and the fields below show
    // that.
    if (!fw.host.empty()) {
        CopyText(g_firewall.host, fw.host);
        CopyText(g_firewall.user, fw.user);
        // A section without a password empties the field, so no earlier password is shown beside
        // the newly read host and user.
        CopyText(g_firewall.password, fw.has_password ? fw.password : std::string());
        dlg.SetCheck(kIdSavePassword, fw.has_password);
        if (p.port < 10) p.port = 21;
        // A section that names no port shows the profile's port instead.
        ShowNumber(dlg, kIdFirewallPort, fw.has_port ? fw.port : p.port);
    }
    dlg.SetText(kIdFirewallHost, g_firewall.host);
    dlg.SetText(kIdFirewallUser, g_firewall.user);
    dlg.SetText(kIdFirewallPassword, g_firewall.password);
    // The type is added to the first button's id: type 2 checks 903.
    dlg.SetCheck(kIdSiteHostname + fw.type, true);

    CenterOnMainWindow(dlg);
    ApplyUseFirewall(dlg);
}

void OnOk(gui::Dialog& dlg) {
    SessionProfile& p = g_work_profile;
    // At most 20 retries are kept, so 25 typed becomes 20.
    p.retries = static_cast<int32_t>(std::min<uint32_t>(ReadNumber(dlg, kIdRetries), 20));
    p.timeout = static_cast<int32_t>(ReadNumber(dlg, kIdTimeout));
    // Zero, too, is replaced by the profile's default of 65 seconds.
    if (p.timeout == 0) p.timeout = 65;
    p.port = ReadRemotePort(dlg, kIdRemotePort);
    ReadText(dlg, kIdInitCommand, p.init_cmd);
    p.passive = dlg.IsChecked(kIdPassive);
    if (gui::ListBox* tls = dlg.List(kIdTls)) {
        // With no line selected the index is negative, and the profile keeps its TLS value.
        if (tls->GetCurSel() >= 0) p.tls = tls->GetCurSel();
    }

    // With the box off, the firewall type, g_firewall and the stored section stay as they were,
    // ready for when it is checked again.
    if (!dlg.IsChecked(kIdUseFirewall)) {
        p.use_firewall = false;
        return;
    }
    p.use_firewall = true;
    ReadText(dlg, kIdFirewallHost, g_firewall.host);
    IniWriteString(kFirewallSection, "HOST", g_firewall.host);
    // The user must be read before the password is encoded, because the encoding depends on it:
    // "anonymous" has its password stored unchanged.
    ReadText(dlg, kIdFirewallUser, g_firewall.user);
    IniWriteString(kFirewallSection, "UID", g_firewall.user);
    ReadText(dlg, kIdFirewallPassword, g_firewall.password);
    // Unchecked, the key is removed, so a password saved earlier does not stay in the file;
    // g_firewall still holds the typed one.
    if (dlg.IsChecked(kIdSavePassword))
        IniWriteString(kFirewallSection, "PWD",
                       EncodeStoredPassword(g_firewall.user, g_firewall.password).c_str());
    else
        IniRemoveKey(kFirewallSection, "PWD");
    // Only the first three buttons are tested; 3, the last type, stands when none of them is
    // checked. With 902 checked, t is 1 and the search ends.
    int type = 3;
    for (int t = 0; t < 3; ++t)
        if (dlg.IsChecked(kIdSiteHostname + t)) {
            type = t;
            break;
        }
    p.firewall_type = type;
    WriteIntSetting(kFirewallSection, "FIRETYPE", type);
    uint32_t fw_port = ReadNumber(dlg, kIdFirewallPort);
    // An entry below 28 gives 21, so 27 becomes 21 while 28 is kept. The result replaces the port
    // read from the remote port field above.
    p.port = fw_port < 28 ? 21 : static_cast<int32_t>(fw_port);
    WriteIntSetting(kFirewallSection, "PORT", p.port);
}

}  // namespace

int RunAdvancedProfileDialog() {
    return gui::GetPlatform().RunModal("DLG_ADV_CONNECT", TW_AdvConnectMsgProc, nullptr);
}

// Returns true for the messages it handles and false for the rest. Commands leave the first switch
// and are told apart by control id in the second.
bool TW_AdvConnectMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg) {
    switch (msg.kind) {
    case gui::DialogMsg::Init: OnInit(dlg); return true;
    case gui::DialogMsg::Key:
        if (msg.key != gui::kKeyF1 && msg.key != gui::kKeyF2) return false;
        ShowHelp(30);
        return true;
    case gui::DialogMsg::Command: break;
    default: return false;
    }
    switch (msg.id) {
    case gui::kIdOk:
        // The controls are read before the dialog is ended.
        OnOk(dlg);
        dlg.End(1);
        return true;
    case gui::kIdCancel: dlg.End(0); return true;
    case kIdUseFirewall: ApplyUseFirewall(dlg); return true;
    case kIdHelp: ShowHelp(35); return true;
    default: return false;
    }
}
