/*
 * Keeps the window's state in plain fields that setters write and tests read under the inherited
 * mutex_. Events reach the window and control procedures through Send and ControlSend, which hold
 * no lock, so a procedure may call the window's own methods while handling one. Methods that both
 * change state and send an event therefore keep the two steps apart.
 */
#include "platform/gui/memory/memory_window.h"

#include <algorithm>

namespace gui::memory {

// There is no frame: the client area has the outer size, which is why ClientOffset is zero.
MemoryWindow::MemoryWindow(WindowProc proc, std::string_view caption, Rect outer)
    : proc_(proc), caption_(caption), outer_(outer), client_{outer.width, outer.height} {}

// Without a procedure the result is false, the same as an unhandled event.
bool MemoryWindow::Send(const WindowEvent& e) { return proc_ && proc_(*this, e); }

// State is updated first and the lock released before Size is sent, so the handler can call
// ClientSize and sees the new size. The window's position is kept.
void MemoryWindow::Resize(int width, int height, SizeKind kind) {
    {
        std::lock_guard lock(mutex_);
        client_ = {width, height};
        outer_.width = width;
        outer_.height = height;
        state_ = kind == SizeKind::Minimized   ? ShowState::Minimized
                 : kind == SizeKind::Maximized ? ShowState::Maximized
                                               : ShowState::Normal;
    }
    WindowEvent e{EventKind::Size};
    e.width = width;
    e.height = height;
    e.size_kind = kind;
    Send(e);
}

PaintRecord MemoryWindow::Paint() {
    PaintRecord record;
    // A new painter for each paint, so the text background starts from its default. The handler
    // must not keep the pointer, as the painter ends with this call.
    RecordingPainter painter(record);
    WindowEvent e{EventKind::Paint};
    e.painter = &painter;
    Send(e);
    return record;
}

bool MemoryWindow::ControlSend(int key, const ControlEvent& e) {
    return control_proc_ && control_proc_(*this, key, e);
}

std::string MemoryWindow::Caption() const {
    std::lock_guard lock(mutex_);
    return caption_;
}

Cursor MemoryWindow::CurrentCursor() const {
    std::lock_guard lock(mutex_);
    return cursor_;
}

bool MemoryWindow::Captured() const {
    std::lock_guard lock(mutex_);
    return captured_;
}

std::vector<Rect> MemoryWindow::Inverted() const {
    std::lock_guard lock(mutex_);
    return inverted_;
}

std::vector<MenuItem> MemoryWindow::LastMenu() const {
    std::lock_guard lock(mutex_);
    return menu_;
}

bool MemoryWindow::Destroyed() const {
    std::lock_guard lock(mutex_);
    return destroyed_;
}

bool MemoryWindow::CreateControl(ControlKind kind, int key, int id, std::string_view text, unsigned style,
                                 Rect r) {
    // A negative size becomes 0, so a layout in a very small window still gives a valid rectangle.
    r.width = std::max(0, r.width);
    r.height = std::max(0, r.height);
    AddControl(key, kind, id, text, style, r);
    return true;
}

void MemoryWindow::DestroyControl(int key) { RemoveControl(key); }

void MemoryWindow::SetControlProc(ControlProc proc) { control_proc_ = proc; }

void MemoryWindow::SetCaption(std::string_view text) {
    std::lock_guard lock(mutex_);
    caption_ = std::string(text);
}

Size MemoryWindow::ClientSize() const {
    std::lock_guard lock(mutex_);
    return client_;
}

Rect MemoryWindow::WindowRect() const {
    std::lock_guard lock(mutex_);
    return outer_;
}

Point MemoryWindow::ClientOffset() const { return {0, 0}; }

// Changes both sizes without sending Size; Resize is the one that tells the procedure.
void MemoryWindow::MoveWindow(Rect outer) {
    std::lock_guard lock(mutex_);
    outer_ = outer;
    client_ = {outer.width, outer.height};
}

// Records the state only: sizes stay and no event is sent.
void MemoryWindow::ShowWindow(ShowState state) {
    std::lock_guard lock(mutex_);
    state_ = state;
}

ShowState MemoryWindow::State() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void MemoryWindow::EnableWindow(bool enabled) {
    std::lock_guard lock(mutex_);
    enabled_ = enabled;
}

bool MemoryWindow::IsWindowEnabled() const {
    std::lock_guard lock(mutex_);
    return enabled_;
}

void MemoryWindow::Invalidate() { std::lock_guard lock(mutex_); }

void MemoryWindow::Update() {
    // Painted before locking, since the paint handler may call methods that take the lock. Calling
    // Paint directly leaves the last update as it was.
    PaintRecord record = Paint();
    std::lock_guard lock(mutex_);
    last_update_ = std::move(record);
}

PaintRecord MemoryWindow::LastUpdate() const {
    std::lock_guard lock(mutex_);
    return last_update_;
}

void MemoryWindow::InvalidateControl(int key) {}

void MemoryWindow::SetCursor(Cursor c) {
    std::lock_guard lock(mutex_);
    cursor_ = c;
}

void MemoryWindow::CaptureMouse(bool on) {
    std::lock_guard lock(mutex_);
    captured_ = on;
}

// Inverting twice restores the screen, so an equal rectangle already listed is removed. Inverting
// A, B, A leaves B; A once more gives B, A. Rectangles that merely overlap stay separate entries.
void MemoryWindow::InvertRect(Rect r) {
    std::lock_guard lock(mutex_);
    auto it = std::find(inverted_.begin(), inverted_.end(), r);
    if (it != inverted_.end())
        inverted_.erase(it);
    else
        inverted_.push_back(r);
}

void MemoryWindow::PopupMenu(const std::vector<MenuItem>& items, Point screen) {
    std::lock_guard lock(mutex_);
    // Replaces the menu shown before; the position is not kept and no command is sent.
    menu_ = items;
}

void MemoryWindow::AcceptFiles(bool on) {}

void MemoryWindow::Close() {
    // A procedure that returns true keeps the window open. Otherwise only the flag is set, and the
    // object can still be read.
    if (!Send({EventKind::Close})) {
        std::lock_guard lock(mutex_);
        destroyed_ = true;
    }
}

}  // namespace gui::memory
