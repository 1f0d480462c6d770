/*
 * Holds one hook for the whole program behind a mutex and asks it about keys.
 */
#include "platform/gui/accelerator_hook.h"

#include <mutex>

namespace gui {

namespace {
std::mutex g_lock;
AcceleratorHook g_hook;
}  // namespace

void SetAcceleratorHook(AcceleratorHook hook) {
    std::lock_guard lock(g_lock);
    g_hook = std::move(hook);
}

int AcceleratorFor(int character, int key, unsigned modifiers) {
    AcceleratorHook hook;
    {
        std::lock_guard lock(g_lock);
        // Copied so that the hook runs unlocked; it may then call SetAcceleratorHook without
        // deadlock.
        hook = g_hook;
    }
    return hook ? hook(character, key, modifiers) : 0;
}

}  // namespace gui
