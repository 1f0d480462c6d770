#pragma once
// The program's accelerator table as the platform consults it: before the
// control with the focus sees a key pressed in the main window or the log
// window, the hook turns it into a main-window command, or 0 to let it
// through.

#include <functional>

namespace gui {

// character: the typed character, 0 for none; key: the key code (letters
// 'A' to 'Z'); modifiers: kMod... bits.
using AcceleratorHook = std::function<int(int character, int key, unsigned modifiers)>;

// nullptr removes it.
void SetAcceleratorHook(AcceleratorHook hook);
// The hook's command for the key, 0 without a hook.
int AcceleratorFor(int character, int key, unsigned modifiers);

}  // namespace gui
