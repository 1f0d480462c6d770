#pragma once
// Whether a window manager runs on the display: without one, nobody frames,
// places or maximises a window but the program itself.

namespace gui::qt {

bool WindowManagerPresent();

}  // namespace gui::qt
