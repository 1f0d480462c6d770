#include "session/control_connection.h"

#include "common/message_log.h"
#include "platform/net/blocking_wait.h"
#include "platform/net/error_codes.h"
#include "platform/net/socket_calls.h"
#include "session/session_state.h"

int CloseSocketEndingWait(int sock) {
    if (sock == -1) return -1;
    if (net::IsBlocking()) {
        LogFormat("[%u] Cancelled blocking call", static_cast<unsigned>(sock));
        net::CancelBlockingCall();
        g_session.aborted = true;
    }
    return CloseSocket(sock);
}

int CloseSocket(int sock) {
    if (sock == -1) return -1;
    if (!net::Close(sock)) {
        ReportSocketError("closesocket", net::LastError());
        LogFormat("[%u] Failed to close socket.", static_cast<unsigned>(sock));
        return sock;
    }
    LogFormat("[%u] Socket closed.", static_cast<unsigned>(sock));
    return -1;
}
