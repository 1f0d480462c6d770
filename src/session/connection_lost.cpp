#include "session/control_connection.h"

#include "session/session_state.h"
#include "session/window_seam.h"

void NoteConnectionLost(int sock) {
    SessionState& s = g_session;
    if (sock == -1 || sock != s.ctrl_skt || !s.connected || s.lost.exchange(true)) return;
    s.connected = false;
    Seam().ConnectionLost();
}

bool ConnectionLost(int sock) { return sock != -1 && g_session.lost && sock == g_session.ctrl_skt; }
