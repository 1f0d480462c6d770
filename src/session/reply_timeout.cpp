#include "session/control_connection.h"

#include "common/message_log.h"
#include "common/program_options.h"
#include "platform/net/blocking_wait.h"
#include "session/failure_reason.h"
#include "session/session_state.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace {

using Clock = std::chrono::steady_clock;

// One timer for the session, as whichever thread reads a reply arms it.
std::atomic<bool> g_armed{false};
std::atomic<int64_t> g_next_tick{0};  // Clock ticks since its epoch
std::atomic<bool> g_fired{false};

int64_t Now() { return Clock::now().time_since_epoch().count(); }

int64_t TickLength() {
    auto ms = std::chrono::milliseconds(g_options.timeout_tick_ms);
    return std::chrono::duration_cast<Clock::duration>(ms).count();
}

}  // namespace

void StartTimeout() {
    g_fired = false;
    // A time-out under 5 s still gets a tick: a count of 0 would wrap and
    // never fire, leaving the user who asked for a short one with none.
    const int timeout = g_live_profile.timeout;
    g_session.timeout_ticks = static_cast<unsigned>(timeout > 0 && timeout < 5 ? 1 : timeout / 5);
    g_next_tick = Now() + TickLength();
    g_armed = true;
}

void StopTimeout() { g_armed = false; }

bool TimedOut() { return g_fired; }

void TimeoutTick() {
    if (--g_session.timeout_ticks != 0) return;
    StopTimeout();
    if (net::IsBlocking()) {
        g_fired = true;
        LogMessage("Timer cancelled blocking call");
        // The cause of what fails next: the interrupted call reports only
        // that it was cancelled.
        KeepFailureReason("Timer cancelled blocking call");
        g_session.aborted = true;
        net::CancelBlockingCall();
    }
}

void CheckTimeout() {
    // At most one tick per call, so that a late call never skips a count.
    if (!g_armed || Now() < g_next_tick) return;
    // The last tick waits for a blocking call: spent outside one, it would
    // disarm the timer and leave the next wait unbounded.
    if (g_session.timeout_ticks == 1 && !net::IsBlocking()) return;
    g_next_tick += TickLength();
    TimeoutTick();
}
