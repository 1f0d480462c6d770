/*
 * Tells a lost session with keep-alive and a still unclosed control socket from other states, and
 * whether work is running that forbids waiting.
 */
#include "ui/reconnect_pending.h"

#include "common/worker_busy.h"
#include "session/session.h"
#include "transfer/transfer_worker.h"
#include "ui/window_session.h"

bool ReconnectPending() {
    const Session& session = WindowSession();
    return session.state.lost && session.state.ctrl_skt != -1 && session.profile.keepalive > 0;
}

bool AwaitReconnect() {
    return ReconnectPending() && WindowSession().state.busy == 0 && !WorkerBusy() && !TransferWorkerRunning();
}
