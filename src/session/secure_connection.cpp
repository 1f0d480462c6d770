#include "session/secure_connection.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "common/message_log.h"
#include "common/program_options.h"
#include "platform/net/error_codes.h"
#include "platform/tls/trusted_certificates.h"
#include "session/announced_size.h"
#include "session/control_connection.h"
#include "session/failure_reason.h"
#include "session/session_state.h"
#include "session/window_seam.h"

namespace {

// Logs the reason, formatted printf-style, and keeps it as the reply line,
// which a command-line transfer reports.
__attribute__((format(printf, 1, 2))) bool Refuse(const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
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
        return Refuse("certificate of %s refused: %s", host, cert.problem.c_str());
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
        std::string why = tls::LastFailure();
        if (TimedOut())
            why = "no answer within the time-out";
        else if (why.empty())
            why = SocketErrorText(net::LastError(), nullptr);
        return Refuse("TLS negotiation with %s failed: %s", host, why.c_str());
    }
    if (!AcceptCertificate(host, cert)) return false;
    LogFormat("TLS session: %s", tls::Describe(sock).c_str());
    return true;
}

bool NegotiateExplicitTls(int sock, int tls_mode, const char* host) {
    if (tls_mode != kTlsIfOffered && tls_mode != kTlsRequired) return true;
    net::SetLastError(0);
    SendCommand(sock, "AUTH TLS");
    if (g_session.aborted) {
        // No answer at all, which is no refusal of TLS.
        if (TimedOut()) return Refuse("%s did not answer AUTH TLS, so quitting", host);
        if (net::LastError() == net::kErrInterrupted) return Refuse("AUTH TLS cancelled, so quitting");
        return Refuse("%s closed the connection at AUTH TLS, so quitting", host);
    }
    if (g_session.last_code == 234) {
        // Whatever came behind the 234 came in clear, ahead of the
        // handshake: read later as the replies to the first commands under
        // TLS, it would let anyone on the way answer them.
        if (g_session.pending_text[g_session.pending_pos] != '\0')
            return Refuse("%s sent more in clear after accepting TLS, so quitting", host);
        return SecureControlConnection(sock, host);
    }
    if (tls_mode == kTlsRequired) return Refuse("%s offers no TLS, so quitting", host);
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
        return Refuse("%s refuses to protect data connections, so quitting", host);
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

bool DataEndedWithoutClosingAlert(int data) { return data != -1 && tls::EndedWithoutClosingAlert(data); }

namespace {

// The size the server gives for the file of a RETR command: announced in
// its preliminary reply (the status text), else answered to SIZE; -1 when
// it gives none.
int64_t ServerFileSize(int ctrl, const std::string& command) {
    int64_t announced = ExpectedSizeFromStatus(g_session.status_text);
    if (announced > 0) return announced;
    if (command.compare(0, 5, "RETR ") != 0) return -1;
    // The transfer's completion reply stays the one its callers read.
    const std::string completion = g_session.reply_line;
    const int completion_code = g_session.last_code;
    int64_t size = -1;
    if (SendCommand(ctrl, "SIZE %s", command.c_str() + 5) == 2 && g_session.last_code == 213) {
        char* end = nullptr;
        long long n = std::strtoll(g_session.reply_line + 3, &end, 10);
        if (end != g_session.reply_line + 3 && n >= 0) size = n;
    }
    std::snprintf(g_session.reply_line, sizeof g_session.reply_line, "%s", completion.c_str());
    g_session.last_code = completion_code;
    return size;
}

}  // namespace

bool ConfirmDataEnd(int ctrl, int cls, const std::string& command, bool binary, const char* received) {
    constexpr const char* kEnded = "the data connection ended without a TLS closing alert";
    if (cls != 2) {
        LogFailureReason("%s, and the server did not confirm the transfer", kEnded);
        return false;
    }
    if (!binary) return true;
    struct stat st {};
    int64_t got = stat(received, &st) == 0 ? st.st_size : -1;
    int64_t size = ServerFileSize(ctrl, command);
    if (size < 0) {
        LogFailureReason("%s, and the server gives no size to check the data against", kEnded);
        return false;
    }
    if (got != size) {
        LogFailureReason("%s after %lld of %lld bytes", kEnded, static_cast<long long>(got),
                         static_cast<long long>(size));
        return false;
    }
    return true;
}
