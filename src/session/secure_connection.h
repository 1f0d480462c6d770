#pragma once
// TLS on the session's connections: the control connection secured after
// AUTH TLS or from its first byte, the server's certificate checked with
// the user, PBSZ and PROT after the login, and data connections encrypted
// while PROT P holds.

#include <string>

#include "platform/tls/tls_socket.h"

struct Session;

// The values of the profile's TLS key.
enum TlsMode : int {
    kTlsNone = 0,
    kTlsIfOffered = 1,  // AUTH TLS; a refusal goes on in clear
    kTlsRequired = 2,   // AUTH TLS; a refusal ends the connection
    kTlsImplicit = 3,   // encrypted from the first byte
};

inline constexpr int kImplicitTlsPort = 990;

// The port to connect to: an implicit-TLS profile on the default port
// goes to the port of implicit TLS.
int ControlPort(int tls_mode, int port);

// Handshakes on the control connection sock to host and settles its
// certificate: one that does not verify and was not trusted before is put
// to the user (Questions().AskAboutCertificate), and refused unattended.
// False after logging why the connection must end; the reason is then also
// the reply line.
bool SecureControlConnection(Session& session, int sock, const char* host, bool unattended);

// AUTH TLS after the greeting, for the explicit modes. False when the login
// must end: the handshake or the certificate failed, or the server refused
// while the profile requires TLS.
bool NegotiateExplicitTls(Session& session, int sock, int tls_mode, const char* host, bool unattended);

// PBSZ 0 and PROT P on a secured control connection after the login.
// False when the login must end: the server refused PROT P while the
// profile requires TLS, which covers the data as well.
bool ProtectDataConnections(Session& session, int sock, int tls_mode, const char* host);

// The handshake of an encrypted data connection whose transfer begins,
// under the reply time-out; false after reporting why it failed. True for a
// plain data connection.
bool StartDataEncryption(Session& session, int data);

// Encrypts a new data connection while the session's data are protected.
// Returns data, or -1 after closing it when it cannot be encrypted.
int SecureDataConnection(Session& session, int data, int ctrl);

// The server ended the data connection data without a TLS closing alert.
// Many do, but so would a third party that cuts the data short.
bool DataEndedWithoutClosingAlert(int data);

// Whether data that ended without a closing alert are whole: the completion
// reply (class cls, protected on the control connection) confirms the
// transfer and, for binary data, the file received has the size the server
// announced or answers to SIZE. False after logging why not.
bool ConfirmDataEnd(Session& session, int ctrl, int cls, const std::string& command, bool binary,
                    const char* received);
