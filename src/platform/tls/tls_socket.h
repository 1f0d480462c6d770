#pragma once
// TLS client sessions on the engine's sockets (OpenSSL). A secured socket
// keeps its descriptor: net::Send, net::Recv and net::Close go through the
// session, so every caller of the socket calls works on it unchanged, with
// the same blocking hook, cancel and time-out.

#include <string>

namespace tls {

// The server's certificate as the user is shown it.
struct PeerCertificate {
    std::string subject;
    std::string issuer;
    std::string not_before;
    std::string not_after;
    std::string sha256;  // "AB:CD:...", 32 bytes
    // Why it does not verify against the system's trust store for this
    // host name; empty when it does.
    std::string problem;
};

// Handshakes as a client on the connected socket fd, checking the
// certificate against host (a name or a dotted address). On success the
// socket is encrypted and *peer describes the certificate, whether or not it
// verified: whether to go on with an unverified one is the caller's choice.
// On failure returns false with the reason in LastFailure(); the socket is
// then unusable and only to be closed.
bool SecureControl(int fd, const char* host, PeerCertificate* peer);

// Encrypts the data socket data_fd with the control connection's session,
// which it resumes (servers demand that, so a third party cannot take over
// a data connection). The handshake waits for StartData or the first send
// or receive, because a server starts it only after answering the transfer
// command; a data connection closed before that never had one. A data connection that shows another
// certificate than the control connection fails with net::kErrSecureChannel.
bool SecureData(int data_fd, int control_fd);

// Handshakes on a secured data socket now, as a transfer does once the
// server has taken its command: a file with nothing to send still makes a
// whole, empty stream. True for a plain socket and one already secured;
// false with the reason in LastFailure() and LastError() set.
bool StartData(int fd);

bool IsSecure(int fd);

// The server ended the secured stream fd without a closing alert: the
// receive that met the end returned 0, as at a clean end, but a third party
// could have cut the stream there.
bool EndedWithoutClosingAlert(int fd);

// "TLSv1.3, cipher TLS_AES_256_GCM_SHA384"; empty for a plain socket.
std::string Describe(int fd);

// Why the last failing TLS call of this thread failed, in OpenSSL's words.
std::string LastFailure();

}  // namespace tls
