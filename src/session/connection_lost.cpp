/*
 * Latches the loss of the session's control connection: the exchange comes last in the test, so
 * other sockets cannot set the flag and repeated calls report nothing.
 */
#include "session/control_connection.h"

#include "session/engine_reports.h"
#include "session/session.h"
#include "session/session_state.h"

void NoteConnectionLost(Session& session, int sock) {
    SessionState& s = session.state;
    if (sock == -1 || sock != s.ctrl_skt || !s.connected || s.lost.exchange(true)) return;
    s.connected = false;
    Reports().ConnectionLost();
}

bool ConnectionLost(Session& session, int sock) {
    return sock != -1 && session.state.lost && sock == session.state.ctrl_skt;
}
