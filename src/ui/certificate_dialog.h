#pragma once
// The Server Certificate dialog: a certificate that does not verify, shown
// with the reason, and the user's choice to refuse it, accept it once or
// trust it for this host from now on.

#include "platform/gui/dialog.h"
#include "session/engine_questions.h"

CertificateChoice RunCertificateDialog(const char* host, const tls::PeerCertificate& cert);

bool TW_CertificateMsgProc(gui::Dialog& dlg, const gui::DialogMessage& msg);
