/*
 * Asks the user about a server certificate in a modal dialog and turns the button pressed into a
 * CertificateChoice. RunCertificateDialog passes a Question as the dialog's parameter, OnInit
 * reads the texts from it, and the message procedure ends the dialog with the pressed button's id.
 */
#include "ui/certificate_dialog.h"

#include <string>

#include "platform/gui/codes.h"
#include "platform/gui/platform.h"
#include "common/help.h"

namespace {

enum : int {
    kIdReason = 5010,
    kIdSubject = 5011,
    kIdIssuer = 5012,
    kIdValidity = 5013,
    kIdFingerprint = 5014,
    kIdAcceptOnce = 5020,
    kIdAlwaysTrust = 5021,
    kIdHelp = 9041,
    kHelpTopic = 37,
};

// Holds only pointers, so the host name and the certificate must stay valid until the dialog has
// ended.
struct Question {
    const char* host;
    const tls::PeerCertificate* cert;
};

void OnInit(gui::Dialog& dlg, const Question& q) {
    dlg.SetText(kIdReason,
                std::string("The certificate of ") + q.host + " does not verify: " + q.cert->problem);
    dlg.SetText(kIdSubject, q.cert->subject);
    dlg.SetText(kIdIssuer, q.cert->issuer);
    dlg.SetText(kIdValidity, q.cert->not_before + " to " + q.cert->not_after);
    dlg.SetText(kIdFingerprint, q.cert->sha256);
    CenterOnMainWindow(dlg);
}

}  // namespace

CertificateChoice RunCertificateDialog(const char* host, const tls::PeerCertificate& cert) {
    Question q{host, &cert};
    int result = 0;
    gui::Platform& platform = gui::GetPlatform();
    // The dialog must run on the UI thread, whichever thread asks. The lambda uses q and result on
    // this stack, so the code relies on RunOnUiThread returning only after the dialog has ended.
    platform.RunOnUiThread([&] { result = platform.RunModal("DLG_CERTIFICATE", TW_CertificateMsgProc, &q); });
    if (result == kIdAlwaysTrust) return CertificateChoice::AlwaysTrust;
    if (result == kIdAcceptOnce) return CertificateChoice::AcceptOnce;
    // Whatever is not one of the two accepting buttons refuses, including Cancel and the initial
    // 0.
    return CertificateChoice::Refuse;
}

bool TW_CertificateMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg) {
    switch (msg.kind) {
    case gui::DialogMsg::Init: OnInit(dlg, *static_cast<const Question*>(dlg.Param())); return true;
    case gui::DialogMsg::Key:
        if (msg.key != gui::kKeyF1 && msg.key != gui::kKeyF2) return false;
        ShowHelp(kHelpTopic);
        return true;
    case gui::DialogMsg::Command: break;
    default: return false;
    }
    switch (msg.id) {
    case gui::kIdCancel:
    case kIdAcceptOnce:
    case kIdAlwaysTrust: dlg.End(msg.id); return true;
    case kIdHelp: ShowHelp(kHelpTopic); return true;
    default: return false;
    }
}
