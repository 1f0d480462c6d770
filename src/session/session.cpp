/*
 * Keeps a locked list of the living sessions, so that one call can mark them all aborted.
 */
#include "session/session.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "session/control_connection.h"

namespace {

// The sessions that exist, for AbortEverySession.
std::mutex g_sessions_lock;
std::vector<Session*> g_sessions;

}  // namespace

Session::Session() {
    std::lock_guard lock(g_sessions_lock);
    g_sessions.push_back(this);
}

Session::~Session() {
    // Otherwise this thread's CheckTimeout could follow its pointer into a destroyed session.
    ForgetTimedSession(*this);
    std::lock_guard lock(g_sessions_lock);
    g_sessions.erase(std::find(g_sessions.begin(), g_sessions.end(), this));
}

void AbortEverySession() {
    std::lock_guard lock(g_sessions_lock);
    for (Session* session : g_sessions) session->state.aborted = true;
}
