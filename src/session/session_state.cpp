/*
 * Puts the FTP session's state back to its unconnected start values. The socket numbers are
 * overwritten with -1 and nothing is closed here, so a socket still open at the call would lose
 * its number and stay open.
 */
#include "session/session_state.h"

void ResetSession() {
    SessionState& s = g_session;
    s.ctrl_skt = -1;
    s.data_skt = -1;
    s.listen_skt = -1;
    s.connected = false;
    s.busy = 0;
    s.aborted = false;
    s.lost = false;
    s.last_code = 0;
    s.reply_line[0] = '\0';
    s.pending_text[0] = '\0';
    s.pending_pos = 0;
    s.reply_depth = 0;
    s.greeting_detect = false;
    s.server_addr = {};
    s.local_addr = {};
    s.data_peer_addr = {};
    s.timeout_ticks = 0;
    s.protect_data = false;
    s.type_in_use = 'A';
    s.sending = false;
    s.abort_sent = false;
    s.expected_size = 0;
    s.status_text[0] = '\0';
    s.announced_size = 0;
    s.host_detected = false;
    s.can_mkd = false;
    s.can_rmd = false;
    s.can_rnfr = false;
    s.can_dele = false;
    s.cdup_ok = true;
}
