/*
 * Closes a session's socket, with or without first cancelling a blocking call, and returns the
 * descriptor still held: -1, or sock when closing failed.
 */
#include "session/control_connection.h"

#include "common/message_log.h"
#include "platform/net/blocking_wait.h"
#include "platform/net/error_codes.h"
#include "platform/net/socket_calls.h"
#include "session/session.h"
#include "session/session_state.h"

int CloseSocketEndingWait(Session& session, int sock) {
    if (sock == -1) return -1;
    if (net::IsBlocking()) {
        LogFormat("[%u] Cancelled blocking call", static_cast<unsigned>(sock));
        net::CancelBlockingCall();
        // With this set, ReadCompletion does not wait for a second reply after an ABOR.
        session.state.aborted = true;
    }
    return CloseSocket(session, sock);
}

int CloseSocket(Session& session, int sock) {
    // Closing again with a returned -1 does nothing and logs nothing.
    if (sock == -1) return -1;
    if (!net::Close(sock)) {
        ReportSocketError(session, "closesocket", net::LastError());
        LogFormat("[%u] Failed to close socket.", static_cast<unsigned>(sock));
        return sock;
    }
    LogFormat("[%u] Socket closed.", static_cast<unsigned>(sock));
    return -1;
}
