#include "session/abort_transfer.h"

#include "platform/net/socket_calls.h"
#include "session/control_connection.h"
#include "session/session.h"
#include "session/session_state.h"

void SendAbort(Session& session) {
    session.state.abort_sent = true;
    net::SendUrgent(session.state.ctrl_skt, "ABOR\r\n", 6);
}

int ReadCompletion(Session& session, int ctrl) {
    SessionState& s = session.state;
    int cls = ReadReply(session, ctrl);
    if (!s.abort_sent.exchange(false)) return cls;
    // 225 answers only the ABOR: no transfer was left for it to break. A
    // time-out or a closing server leaves nothing more to wait for.
    if (s.aborted || s.last_code == 225 || s.last_code == 421) return cls;
    // A server that answered transfer and ABOR in one reply sends nothing
    // more; the reply time-out ends that wait.
    ReadReply(session, ctrl);
    return cls;
}
