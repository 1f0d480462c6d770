/*
 * Turns a socket error number into readable text and records it as the session's failure reason,
 * with the name of the failed call in front when one is given. ReportSocketError gets the text
 * from SocketErrorText in a buffer of its own, lets the TLS layer's reason replace it where there
 * is one, and hands the result to LogFailureReason.
 */
#include "session/control_connection.h"
#include "session/failure_reason.h"

#include "common/message_log.h"
#include "platform/net/error_codes.h"
#include "platform/tls/tls_socket.h"

#include <cstdio>
#include <cstring>

namespace {

struct ErrorText {
    int code;
    const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {10004, "Blocking call cancelled"},
    {10022, "app version not supported by DLL"},
    {10024, "no file descriptors available"},
    {10035, "socket marked as non-blocking and SO_LINGER set not 0"},
    {10036, "Blocking operation in progress"},
    {10038, "descriptor is not a socket"},
    {10041, "protocol wrong type for this socket"},
    {10043, "specified protocol not supported"},
    {10044, "socket type not for address family"},
    {10047, "address family not supported"},
    {10048, "address already in use"},
    {10049, "address not available"},
    {10050, "Network subsystem failed"},
    {10053, "connection aborted"},
    {10054, "connection reset"},
    {10055, "no buffer space available"},
    {10057, "not connected"},
    {10060, "connection timed out"},
    {10061, "connection refused"},
    {10064, "host down"},
    {10065, "host unreachable"},
    {10091, "No WinSock present"},
    {10092, "Winsock version not supported"},
    {10093, "WSA Startup not initialized"},
    {11001, "Host not found or server failure"},
    {11002, "Host not found or server failure"},
    {11003, "Non-recoverable: refused or not implemented"},
    {11004, "Valid name, no data record for type"},
    {11100, "secure channel failure"},
};

constexpr size_t kTextSize = 126;

}  // namespace

// A caller's buffer must hold at least kTextSize bytes, as snprintf is given that size whatever
// was passed. The shared text lasts only until the thread's next call with a null buffer.
const char* SocketErrorText(int code, char* buffer) {
    // One buffer per thread: the worker reports errors too.
    thread_local char shared[kTextSize];
    char* out = buffer ? buffer : shared;
    const char* text = nullptr;
    for (const ErrorText& e : kErrorTexts)
        if (e.code == code) text = e.text;
    // A code outside the table still gets a text: 10013 gives "error 10013".
    if (text)
        snprintf(out, kTextSize, "%s", text);
    else
        snprintf(out, kTextSize, "error %u", static_cast<unsigned>(code));
    return out;
}

void ReportSocketError(Session& session, const char* call, int code) {
    char text[kTextSize];
    SocketErrorText(code, text);
    // The table's text says only that the encryption failed; the reason
    // says why (another certificate, a protocol error).
    if (code == net::kErrSecureChannel) {
        std::string why = tls::LastFailure();
        if (!why.empty()) snprintf(text, kTextSize, "%s", why.c_str());
    }
    // The text goes in as an argument, never as the format, so a percent sign in a TLS reason is
    // printed as it stands.
    if (call)
        LogFailureReason(session, "%s: %s", call, text);
    else
        LogFailureReason(session, "%s", text);
}
