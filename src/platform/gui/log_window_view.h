#pragma once
// The "Message Log" window as the platform makes it: the view its owner
// fills, the events it reports and where it reports them.

#include <functional>
#include <memory>
#include <string_view>

#include "platform/gui/geometry.h"
#include "platform/gui/window.h"

inline constexpr int kIdLogText = 5554;
inline constexpr int kIdLogClose = 5555;
inline constexpr int kIdLogSave = 5556;

// The window as the platform makes it (class "TARNWICKDBWNDC"). It reports
// to StatusWndProc: its menu items as Command, its close box as Close, a
// left double-click or right-button release in the text as TextMenu.
class LogWindowView {
public:
    virtual ~LogWindowView() = default;
    // Adds text at the end of the content, scrolled into view.
    virtual void AppendText(std::string_view text) = 0;
    virtual void SelectAllText() = 0;
    virtual void Show() = 0;
    // Brings the window to the top and gives its text the focus.
    virtual void Raise() = 0;
};

enum class LogWindowEventKind { Command, Close, TextMenu };

struct LogWindowEvent {
    LogWindowEventKind kind;
    int id = 0;         // Command: kIdLogClose or kIdLogSave
    gui::Point screen;  // TextMenu: the pointer
};

// Where the window reports: its owner's procedure and the cursor its text
// shows, set by the owner before a window is made. Unset, reports are
// dropped and the cursor is the arrow.
using LogWindowProc = void (*)(const LogWindowEvent& e);
using LogWindowCursorProc = gui::Cursor (*)();
void SetLogWindowProcs(LogWindowProc proc, LogWindowCursorProc cursor);
void ReportLogWindowEvent(const LogWindowEvent& e);
gui::Cursor LogWindowCursorNow();

// The platform's maker of the window: caption and outer rectangle in
// screen pixels; nullptr when it cannot be made.
using LogWindowFactory =
    std::function<std::unique_ptr<LogWindowView>(std::string_view caption, gui::Rect outer)>;
