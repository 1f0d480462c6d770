#include "session/control_connection.h"

#include "platform/gui/platform.h"

namespace {

thread_local int t_hook_depth = 0;

// The user interface's pending events; the platform ignores the call on
// threads other than its own.
void PumpUserInterface()
{
    if (gui::HasPlatform())
        gui::GetPlatform().PumpEvents();
}

}  // namespace

bool InsideBlockingHook() { return t_hook_depth > 0; }

bool BlockingHook()
{
    CheckTimeout();
    ++t_hook_depth;
    PumpUserInterface();
    --t_hook_depth;
    // The platform does not tell whether anything was pending.
    return false;
}
