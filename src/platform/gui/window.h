#pragma once
// The main window: a top-level window whose procedure (WndProc) receives
// the events below, with child controls created and addressed by key.

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/controls.h"
#include "platform/gui/painter.h"
#include "resources/dialog_template.h"

namespace gui {

enum class EventKind {
    Create,     // the window exists; create the controls
    Size,       // width, height = new client size; size_kind
    Paint,      // painter
    Close,      // close box or Close(); unhandled, the window is destroyed
    SetCursor,  // id = key of the control under the pointer, kNoControl for the window itself
    KeyDown,    // key, modifiers (keys the controls did not take)
    Command,    // id, code: a control's notification, a menu item, a posted command
    VScroll,    // id = scroll bar key, code = kScroll..., pos = thumb position
    MouseMove,  // x, y in client pixels (negative outside while captured)
    LeftDown,
    LeftUp,
    LeftDoubleClick,
    RightUp,
    FilesDropped,  // files, x, y
};

enum class SizeKind { Restored, Minimized, Maximized };

struct WindowEvent {
    EventKind kind;
    int id = 0;
    int code = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;
    SizeKind size_kind = SizeKind::Restored;
    int key = 0;
    unsigned modifiers = 0;
    int pos = 0;
    Painter* painter = nullptr;
    std::vector<std::string> files;
};

class Window;
// Returns true when it handled the event.
using WindowProc = bool (*)(Window& w, const WindowEvent& e);

// What a child control reports to the shared control procedure before the
// control itself sees it.
enum class ControlEventKind {
    KillFocus,  // after: the control then loses the focus as usual
    KeyDown,    // key, modifiers
    Char,       // key = kKeyTab or kKeyEnter
    RightUp,    // x, y in screen pixels
};

struct ControlEvent {
    ControlEventKind kind;
    int key = 0;
    unsigned modifiers = 0;
    int x = 0, y = 0;
};

// Returns true when the event is consumed (the control never sees it).
using ControlProc = bool (*)(Window& w, int key, const ControlEvent& e);

enum class Cursor { Arrow, Wait, SplitH, SplitV };
enum class ShowState { Hidden, Normal, Minimized, Maximized };

struct MenuItem {
    std::string text;  // "&" marks the access key; empty = separator
    int id = 0;        // sent as Command id with code kClicked
    bool grayed = false;
    bool checked = false;
    // Not empty: the item opens this submenu; its id is then unused.
    std::vector<MenuItem> submenu;
};

class Window : public virtual Controls {
public:
    // Creates a child control at r (client pixels). key addresses it in the
    // Controls calls and in events; id is what its notifications carry as
    // Command id (-1: it sends none). False when it could not be made.
    virtual bool CreateControl(ControlKind kind, int key, int id, std::string_view text, unsigned style,
                               Rect r) = 0;
    virtual void DestroyControl(int key) = 0;
    // Every child control reports to proc first (the shared subclass).
    virtual void SetControlProc(ControlProc proc) = 0;

    virtual void SetCaption(std::string_view text) = 0;
    virtual Size ClientSize() const = 0;
    // Outer rectangle in screen pixels, and the client area's offset in it.
    virtual Rect WindowRect() const = 0;
    virtual Point ClientOffset() const = 0;
    virtual void MoveWindow(Rect outer) = 0;
    virtual void ShowWindow(ShowState state) = 0;
    virtual ShowState State() const = 0;

    virtual void EnableWindow(bool enabled) = 0;
    virtual bool IsWindowEnabled() const = 0;

    // Repaint the whole client area soon / now.
    virtual void Invalidate() = 0;
    virtual void Update() = 0;
    // Repaint one control soon.
    virtual void InvalidateControl(int key) = 0;

    virtual void SetCursor(Cursor c) = 0;
    virtual void CaptureMouse(bool on) = 0;
    // Inverts a rectangle in client pixels over everything; inverting the
    // same rectangle again restores the picture.
    virtual void InvertRect(Rect r) = 0;

    // Shows a pop-up menu at a screen point; the chosen item arrives as a
    // posted Command.
    virtual void PopupMenu(const std::vector<MenuItem>& items, Point screen) = 0;
    virtual void AcceptFiles(bool on) = 0;

    // Sends the Close event as the close box would.
    virtual void Close() = 0;
};

}  // namespace gui
