#pragma once
// The main window in memory. Tests deliver events with Send and read the
// controls, the cursor, the capture and the inverted bars back.

#include "platform/gui/memory/memory_controls.h"
#include "platform/gui/memory/memory_painter.h"
#include "platform/gui/window.h"

namespace gui::memory {

class MemoryWindow : public Window, public MemoryControls {
public:
    MemoryWindow(WindowProc proc, std::string_view caption, Rect outer);

    // Delivers an event to the window procedure; returns its result.
    bool Send(const WindowEvent& e);
    // Sets the client size and delivers Size.
    void Resize(int width, int height, SizeKind kind = SizeKind::Restored);
    // Delivers Paint and returns what it drew.
    PaintRecord Paint();
    // What the last Update painted: Update paints at once, as a real window
    // does.
    PaintRecord LastUpdate() const;
    // Delivers a control event to the control procedure; true = consumed.
    bool ControlSend(int key, const ControlEvent& e);

    std::string Caption() const;
    Cursor CurrentCursor() const;
    bool Captured() const;
    // Rectangles inverted an odd number of times, in order.
    std::vector<Rect> Inverted() const;
    std::vector<MenuItem> LastMenu() const;
    bool Destroyed() const;

    bool CreateControl(ControlKind kind, int key, int id, std::string_view text, unsigned style,
                       Rect r) override;
    void DestroyControl(int key) override;
    void SetControlProc(ControlProc proc) override;
    void SetCaption(std::string_view text) override;
    Size ClientSize() const override;
    Rect WindowRect() const override;
    Point ClientOffset() const override;
    void MoveWindow(Rect outer) override;
    void ShowWindow(ShowState state) override;
    ShowState State() const override;
    void EnableWindow(bool enabled) override;
    bool IsWindowEnabled() const override;
    void Invalidate() override;
    void Update() override;
    void InvalidateControl(int key) override;
    void SetCursor(Cursor c) override;
    void CaptureMouse(bool on) override;
    void InvertRect(Rect r) override;
    void PopupMenu(const std::vector<MenuItem>& items, Point screen) override;
    void AcceptFiles(bool on) override;
    void Close() override;

    // Controls that fail to be created, for the failure tests.

private:
    WindowProc proc_;
    ControlProc control_proc_ = nullptr;
    std::string caption_;
    Rect outer_;
    Size client_;
    ShowState state_ = ShowState::Normal;
    bool enabled_ = true;
    Cursor cursor_ = Cursor::Arrow;
    bool captured_ = false;
    bool destroyed_ = false;
    std::vector<Rect> inverted_;
    std::vector<MenuItem> menu_;
    PaintRecord last_update_;
};

}  // namespace gui::memory
