#include "ui/keep_alive.h"

#include <algorithm>
#include <climits>

#include "common/worker_busy.h"
#include "platform/gui/platform.h"
#include "platform/net/blocking_wait.h"
#include "session/control_connection.h"
#include "session/session.h"
#include "transfer/transfer_worker.h"
#include "ui/main_window_seam.h"
#include "ui/window_session.h"

namespace {

int g_timer = 0;

// Anything under way owns the control connection, even between two of its
// commands: a transfer or listing, a command waiting for its reply (the
// tick then runs from the blocking hook), or an operation that waits for
// the user's answer.
bool SessionIdle(const SessionState& s) {
    return s.connected && !s.lost && s.ctrl_skt != -1 && s.busy == 0 && !WorkerBusy() &&
           !TransferWorkerRunning() && !net::IsBlocking() && !InsideBlockingHook() && !EngineQuestionOpen();
}

}  // namespace

void StartKeepAlive() {
    StopKeepAlive();
    const int seconds = WindowSession().profile.keepalive;
    if (seconds <= 0) return;
    g_timer = gui::GetPlatform().SetTimer(std::min(seconds, INT_MAX / 1000) * 1000, KeepAliveTick);
}

void StopKeepAlive() {
    if (g_timer == 0) return;
    if (gui::HasPlatform()) gui::GetPlatform().KillTimer(g_timer);
    g_timer = 0;
}

void KeepAliveTick() {
    Session& session = WindowSession();
    if (!SessionIdle(session.state)) return;
    // A 421 or a closed connection is noted by the reply's reader, which
    // tells the window.
    SendCommand(session, session.state.ctrl_skt, "NOOP");
}
