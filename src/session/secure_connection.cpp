/*
 * Brings TLS to the control connection, settles the server's certificate and carries the
 * protection over to the data connections. ProtectDataConnections records the server's consent in
 * state.protect_data, which SecureDataConnection reads for each data socket it is given;
 * StartDataEncryption then runs that socket's handshake under the timer. When the data end without
 * a closing alert, ConfirmDataEnd weighs the completion reply and the file size. Login steps that
 * fail return through Refuse, so the reason stands in the log and in the reply line.
 */
#include "session/secure_connection.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "common/message_log.h"
#include "platform/net/error_codes.h"
#include "platform/tls/trusted_certificates.h"
#include "session/control_connection.h"
#include "session/engine_questions.h"
#include "session/failure_reason.h"
#include "session/session.h"
#include "session/session_state.h"

namespace {

// Logs the reason, formatted printf-style, and keeps it as the reply line,
// which a command-line transfer reports.
__attribute__((format(printf, 2, 3))) bool Refuse(Session& session, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    LogMessage(text);
    // Replaces the server's last reply. The result is false in every case, so a caller can log and
    // fail in one return statement; text beyond 255 characters is cut.
    std::snprintf(session.state.reply_line, sizeof session.state.reply_line, "%s\n", text);
    return false;
}

bool AcceptCertificate(Session& session, const char* host, const tls::PeerCertificate& cert,
                       bool unattended) {
    // An empty problem means the certificate verified, so neither the stored trust nor the user is
    // consulted.
    if (cert.problem.empty()) return true;
    std::string ignored;
    if (tls::IsTrusted(host, cert.sha256, &ignored)) return true;
    if (!ignored.empty()) LogMessage(ignored.c_str());
    LogFormat("certificate of %s does not verify: %s", host, cert.problem.c_str());
    CertificateChoice choice =
        unattended ? CertificateChoice::Refuse : Questions().AskAboutCertificate(host, cert);
    if (choice == CertificateChoice::Refuse) {
        return Refuse(session, "certificate of %s refused: %s", host, cert.problem.c_str());
    }
    // A failed store loses only the memory of the choice: the certificate is still accepted for
    // this connection.
    if (choice == CertificateChoice::AlwaysTrust && !tls::Trust(host, cert.sha256))
        LogFormat("could not store the trusted certificate of %s", host);
    return true;
}

}  // namespace

int ControlPort(int tls_mode, int port) {
    // Mode 3 with port 21 gives 990, while mode 3 with port 2121 and mode 2 with port 21 keep the
    // port they have.
    return tls_mode == kTlsImplicit && port == 21 ? kImplicitTlsPort : port;
}

bool SecureControlConnection(Session& session, int sock, const char* host, bool unattended) {
    tls::PeerCertificate cert;
    // A server that goes silent in the handshake times out as one that
    // does not reply.
    StartTimeout(session);
    bool secured = tls::SecureControl(sock, host, &cert);
    StopTimeout(session);
    if (!secured) {
        std::string why = tls::LastFailure();
        // StopTimeout only disarms the timer; the fired flag lasts until the next StartTimeout, so
        // it can still be read here. It goes first because it names the cause, where the TLS layer
        // would report only its effect.
        if (TimedOut(session))
            why = "no answer within the time-out";
        else if (why.empty())
            why = SocketErrorText(net::LastError(), nullptr);
        return Refuse(session, "TLS negotiation with %s failed: %s", host, why.c_str());
    }
    if (!AcceptCertificate(session, host, cert, unattended)) return false;
    LogFormat("TLS session: %s", tls::Describe(sock).c_str());
    return true;
}

bool NegotiateExplicitTls(Session& session, int sock, int tls_mode, const char* host, bool unattended) {
    if (tls_mode != kTlsIfOffered && tls_mode != kTlsRequired) return true;
    // Clears any older error, so that the test for an interruption below does not answer for
    // something that happened before AUTH TLS.
    net::SetLastError(0);
    SendCommand(session, sock, "AUTH TLS");
    if (session.state.aborted) {
        // No answer at all, which is no refusal of TLS.
        if (TimedOut(session)) return Refuse(session, "%s did not answer AUTH TLS, so quitting", host);
        // The timer also works by cancelling the blocked call, so the time-out has to be ruled out
        // before an interruption is taken for a cancel.
        if (net::LastError() == net::kErrInterrupted)
            return Refuse(session, "AUTH TLS cancelled, so quitting");
        return Refuse(session, "%s closed the connection at AUTH TLS, so quitting", host);
    }
    if (session.state.last_code == 234) {
        // Whatever came behind the 234 came in clear, ahead of the
        // handshake: read later as the replies to the first commands under
        // TLS, it would let anyone on the way answer them.
        if (session.state.pending_text[session.state.pending_pos] != '\0')
            return Refuse(session, "%s sent more in clear after accepting TLS, so quitting", host);
        return SecureControlConnection(session, sock, host, unattended);
    }
    // The first test let only two modes through, so past this line the mode is kTlsIfOffered.
    if (tls_mode == kTlsRequired) return Refuse(session, "%s offers no TLS, so quitting", host);
    LogMessage("AUTH TLS refused: the session goes on in clear");
    return true;
}

bool ProtectDataConnections(Session& session, int sock, int tls_mode, const char* host) {
    // Cleared before anything can return, so that a new login does not inherit the protection
    // agreed in an earlier one.
    session.state.protect_data = false;
    if (!tls::IsSecure(sock)) return true;
    // The protocol wants PBSZ ahead of PROT. Its reply is not examined, since the answer to PROT P
    // decides.
    SendCommand(session, sock, "PBSZ 0");
    if (SendCommand(session, sock, "PROT P") == 2) {
        session.state.protect_data = true;
        return true;
    }
    if (tls_mode == kTlsRequired) {
        return Refuse(session, "%s refuses to protect data connections, so quitting", host);
    }
    LogMessage("PROT P refused: data connections go in clear");
    return true;
}

bool StartDataEncryption(Session& session, int data) {
    StartTimeout(session);
    bool started = tls::StartData(data);
    StopTimeout(session);
    if (started) return true;
    ReportSocketError(session, "handshake", net::LastError());
    return false;
}

int SecureDataConnection(Session& session, int data, int ctrl) {
    // The order of the tests matters: tls::SecureData is reached only with an open socket and
    // protection agreed. A data of -1 passes straight through, so a caller can hand over a failed
    // connection unchecked.
    if (data == -1 || !session.state.protect_data || tls::SecureData(data, ctrl)) return data;
    // Saved first and put back last, because logging and closing the socket may change the last
    // error, which the caller may still want to read.
    int err = net::LastError();
    LogFormat("[%u] cannot encrypt the data connection: %s", static_cast<unsigned>(data),
              tls::LastFailure().c_str());
    CloseSocket(session, data);
    net::SetLastError(err);
    return -1;
}

bool DataEndedWithoutClosingAlert(int data) { return data != -1 && tls::EndedWithoutClosingAlert(data); }

namespace {

// The size the server gives for the file of a RETR command: announced in
// its preliminary reply, else answered to SIZE; -1 when it gives none.
int64_t ServerFileSize(Session& session, int ctrl, const std::string& command) {
    int64_t announced = session.state.announced_size;
    if (announced > 0) return announced;
    if (command.compare(0, 5, "RETR ") != 0) return -1;
    // The transfer's completion reply stays the one its callers read.
    const std::string completion = session.state.reply_line;
    const int completion_code = session.state.last_code;
    int64_t size = -1;
    // "RETR a.bin" is cut after its first five characters and asks "SIZE a.bin". The exact code
    // matters as well as the class, since only a 213 carries the size.
    if (SendCommand(session, ctrl, "SIZE %s", command.c_str() + 5) == 2 && session.state.last_code == 213) {
        char* end = nullptr;
        long long n = std::strtoll(session.state.reply_line + 3, &end, 10);
        // "213 1024" gives 1024. If no digits follow the code, end does not move and the size
        // stays -1; a size of 0 is a valid answer here.
        if (end != session.state.reply_line + 3 && n >= 0) size = n;
    }
    std::snprintf(session.state.reply_line, sizeof session.state.reply_line, "%s", completion.c_str());
    session.state.last_code = completion_code;
    return size;
}

}  // namespace

bool ConfirmDataEnd(Session& session, int ctrl, int cls, const std::string& command, bool binary,
                    const char* received) {
    constexpr const char* kEnded = "the data connection ended without a TLS closing alert";
    if (cls != 2) {
        LogFailureReason(session, "%s, and the server did not confirm the transfer", kEnded);
        return false;
    }
    // A text transfer may convert line ends, so its byte count need not match the server's; the
    // confirmed completion has to do.
    if (!binary) return true;
    struct stat st {};
    // A file that cannot be examined counts as -1, which equals no size the server can give, so it
    // ends in the mismatch below.
    int64_t got = stat(received, &st) == 0 ? st.st_size : -1;
    int64_t size = ServerFileSize(session, ctrl, command);
    if (size < 0) {
        LogFailureReason(session, "%s, and the server gives no size to check the data against", kEnded);
        return false;
    }
    if (got != size) {
        LogFailureReason(session, "%s after %lld of %lld bytes", kEnded, static_cast<long long>(got),
                         static_cast<long long>(size));
        return false;
    }
    return true;
}
