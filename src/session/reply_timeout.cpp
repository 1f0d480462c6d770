#include "session/control_connection.h"

#include "common/message_log.h"
#include "common/program_options.h"
#include "platform/net/blocking_wait.h"
#include "session/failure_reason.h"
#include "session/session.h"
#include "session/session_state.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace {

using Clock = std::chrono::steady_clock;

int64_t Now() { return Clock::now().time_since_epoch().count(); }

int64_t TickLength() {
    auto ms = std::chrono::milliseconds(g_options.timeout_tick_ms);
    return std::chrono::duration_cast<Clock::duration>(ms).count();
}

// The session whose time-out this thread armed, while it is armed: the
// blocking hook has no other way to know whose wait it runs in.
thread_local Session* t_timed_session = nullptr;

}  // namespace

void ForgetTimedSession(const Session& session) {
    if (t_timed_session == &session) t_timed_session = nullptr;
}

void StartTimeout(Session& session) {
    session.timeout.fired = false;
    // A time-out under 5 s still gets a tick: a count of 0 would wrap and
    // never fire, leaving the user who asked for a short one with none.
    const int timeout = session.profile.timeout;
    session.state.timeout_ticks = static_cast<unsigned>(timeout > 0 && timeout < 5 ? 1 : timeout / 5);
    session.timeout.next_tick = Now() + TickLength();
    session.timeout.armed = true;
    t_timed_session = &session;
}

void StopTimeout(Session& session) {
    session.timeout.armed = false;
    if (t_timed_session == &session) t_timed_session = nullptr;
}

bool TimedOut(Session& session) { return session.timeout.fired; }

void TimeoutTick(Session& session) {
    if (--session.state.timeout_ticks != 0) return;
    StopTimeout(session);
    if (net::IsBlocking()) {
        session.timeout.fired = true;
        LogMessage("Timer cancelled blocking call");
        // The cause of what fails next: the interrupted call reports only
        // that it was cancelled.
        KeepFailureReason(session, "Timer cancelled blocking call");
        session.state.aborted = true;
        net::CancelBlockingCall();
    }
}

void CheckTimeout() {
    Session* timed = t_timed_session;
    if (!timed) return;
    Session& session = *timed;
    // At most one tick per call, so that a late call never skips a count.
    if (!session.timeout.armed || Now() < session.timeout.next_tick) return;
    // The last tick waits for a blocking call: spent outside one, it would
    // disarm the timer and leave the next wait unbounded.
    if (session.state.timeout_ticks == 1 && !net::IsBlocking()) return;
    session.timeout.next_tick += TickLength();
    TimeoutTick(session);
}
