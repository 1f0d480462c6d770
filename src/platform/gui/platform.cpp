/*
 * Keeps the process-wide platform and colour procedure in atomics, so that any thread may read
 * them. GetPlatform aborts the program when no platform is set, so SetPlatform has to come first;
 * HasPlatform asks without that risk.
 */
#include "platform/gui/platform.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace gui {

namespace {
std::atomic<Platform*> g_platform{nullptr};
}

Platform& GetPlatform() {
    Platform* p = g_platform.load();
    if (!p) {
        std::fputs("tarnwick: no user-interface platform set\n", stderr);
        std::abort();
    }
    return *p;
}

void SetPlatform(Platform* p) { g_platform.store(p); }

bool HasPlatform() { return g_platform.load() != nullptr; }

void RunOnUiThreadNoWait(std::function<void()> fn) {
    Platform& p = GetPlatform();
    // On the UI thread fn has finished on return; from elsewhere it may not have started, so what
    // it captures must outlive the call.
    if (p.IsUiThread())
        fn();
    else
        p.PostToUiThread(std::move(fn), 0);
}

}  // namespace gui

#include "platform/gui/control_colour.h"

namespace gui {

namespace {
std::atomic<ColourProc> g_colour_proc{nullptr};
}

void SetColourProc(ColourProc proc) { g_colour_proc.store(proc); }

ColourProc GetColourProc() { return g_colour_proc.load(); }

}  // namespace gui
