#include "session/secure_connection.h"

#include <cstdio>

#include "common/message_log.h"
#include "common/program_options.h"
#include "platform/net/error_codes.h"
#include "platform/tls/trusted_certificates.h"
#include "session/control_connection.h"
#include "session/session_state.h"
#include "session/window_seam.h"

namespace {

// Logs the reason and keeps it as the reply line, which a command-line
// transfer reports.
bool Refuse(const char* text) {
    LogMessage(text);
    std::snprintf(g_session.reply_line, sizeof g_session.reply_line, "%s\n", text);
    return false;
}

bool AcceptCertificate(const char* host, const tls::PeerCertificate& cert) {
    if (cert.problem.empty()) return true;
    std::string ignored;
    if (tls::IsTrusted(host, cert.sha256, &ignored)) return true;
    if (!ignored.empty()) LogMessage(ignored.c_str());
    LogFormat("certificate of %s does not verify: %s", host, cert.problem.c_str());
    CertificateChoice choice =
        g_options.unattended ? CertificateChoice::Refuse : Seam().AskAboutCertificate(host, cert);
    if (choice == CertificateChoice::Refuse) {
        char text[256];
        std::snprintf(text, sizeof text, "certificate of %s refused: %s", host, cert.problem.c_str());
        return Refuse(text);
    }
    if (choice == CertificateChoice::AlwaysTrust && !tls::Trust(host, cert.sha256))
        LogFormat("could not store the trusted certificate of %s", host);
    return true;
}

}  // namespace

int ControlPort(int tls_mode, int port) {
    return tls_mode == kTlsImplicit && port == 21 ? kImplicitTlsPort : port;
}

bool SecureControlConnection(int sock, const char* host) {
    tls::PeerCertificate cert;
    // A server that goes silent in the handshake times out as one that
    // does not reply.
    StartTimeout();
    bool secured = tls::SecureControl(sock, host, &cert);
    StopTimeout();
    if (!secured) {
        char text[256];
        std::snprintf(text, sizeof text, "TLS negotiation with %s failed: %s", host,
                      tls::LastFailure().c_str());
        return Refuse(text);
    }
    if (!AcceptCertificate(host, cert)) return false;
    LogFormat("TLS session: %s", tls::Describe(sock).c_str());
    return true;
}

bool NegotiateExplicitTls(int sock, int tls_mode, const char* host) {
    if (tls_mode != kTlsIfOffered && tls_mode != kTlsRequired) return true;
    SendCommand(sock, "AUTH TLS");
    if (g_session.last_code == 234) {
        // Whatever came behind the 234 came in clear, ahead of the
        // handshake: read later as the replies to the first commands under
        // TLS, it would let anyone on the way answer them.
        if (g_session.pending_text[g_session.pending_pos] != '\0') {
            char text[256];
            std::snprintf(text, sizeof text, "%s sent more in clear after accepting TLS, so quitting", host);
            return Refuse(text);
        }
        return SecureControlConnection(sock, host);
    }
    if (tls_mode == kTlsRequired) {
        char text[256];
        std::snprintf(text, sizeof text, "%s offers no TLS, so quitting", host);
        return Refuse(text);
    }
    LogMessage("AUTH TLS refused: the session goes on in clear");
    return true;
}

bool ProtectDataConnections(int sock, int tls_mode, const char* host) {
    g_session.protect_data = false;
    if (!tls::IsSecure(sock)) return true;
    SendCommand(sock, "PBSZ 0");
    if (SendCommand(sock, "PROT P") == 2) {
        g_session.protect_data = true;
        return true;
    }
    if (tls_mode == kTlsRequired) {
        char text[256];
        std::snprintf(text, sizeof text, "%s refuses to protect data connections, so quitting", host);
        return Refuse(text);
    }
    LogMessage("PROT P refused: data connections go in clear");
    return true;
}

bool StartDataEncryption(int data) {
    StartTimeout();
    bool started = tls::StartData(data);
    StopTimeout();
    if (started) return true;
    ReportSocketError("handshake", net::LastError());
    return false;
}

int SecureDataConnection(int data, int ctrl) {
    if (data == -1 || !g_session.protect_data || tls::SecureData(data, ctrl)) return data;
    int err = net::LastError();
    LogFormat("[%u] cannot encrypt the data connection: %s", static_cast<unsigned>(data),
              tls::LastFailure().c_str());
    CloseSocket(data);
    net::SetLastError(err);
    return -1;
}
