#include "session/control_connection.h"

#include "platform/gui/platform.h"
#include "platform/net/blocking_wait.h"
#include "platform/process/quit_signals.h"
#include "session/session.h"
#include "session/session_state.h"

namespace {

thread_local int t_hook_depth = 0;

// The user interface's pending events; the platform ignores the call on
// threads other than its own.
void PumpUserInterface() {
    if (gui::HasPlatform()) gui::GetPlatform().PumpEvents();
}

}  // namespace

bool InsideBlockingHook() { return t_hook_depth > 0; }

bool BlockingHook() {
    // After SIGTERM, SIGINT or SIGHUP every wait ends at once, as Quit
    // ends them, so that the program gets to remove its temporary files.
    if (QuitSignal() != 0) {
        AbortEverySession();
        if (net::IsBlocking()) net::CancelBlockingCall();
    }
    CheckTimeout();
    ++t_hook_depth;
    PumpUserInterface();
    --t_hook_depth;
    // The platform does not tell whether anything was pending.
    return false;
}
