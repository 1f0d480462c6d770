#pragma once
// The "Message Log" window on Qt: a top-level window with the menu
// "&Close" and "&Save" over a read-only text, reporting to its owner.

#include <memory>
#include <string_view>

#include "platform/gui/geometry.h"
#include "platform/gui/log_window_view.h"

namespace gui::qt {

// The factory for SetLogWindowFactory; made on the UI thread.
std::unique_ptr<LogWindowView> MakeLogWindow(std::string_view caption, Rect outer);

}  // namespace gui::qt
