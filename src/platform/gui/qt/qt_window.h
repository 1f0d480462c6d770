/*
 * Joins three roles in one object: callers drive it through the Window overrides, Qt drives it
 * through the protected event handlers, and controls are addressed by the integer key given to
 * CreateControl. Two procedure pointers link it to the program, one for the window and one shared
 * by the controls. It has no Q_OBJECT, so it cannot declare signals or slots of its own.
 */
#pragma once
// The main window on a top-level QWidget; its events go to the window
// procedure, its controls' events first to the control procedure.

#include <QMenu>
#include <QWidget>
#include <vector>

#include "platform/gui/qt/qt_controls.h"
#include "platform/gui/window.h"

namespace gui::qt {

class QtWindow : public QWidget, public Window, public QtControls {
public:
    QtWindow(WindowProc proc, std::string_view caption, Rect outer);
    ~QtWindow() override;

    bool Deliver(const WindowEvent& e);

    bool CreateControl(ControlKind kind, int key, int id, std::string_view text, unsigned style,
                       Rect r) override;
    void DestroyControl(int key) override;
    // Replaces the one procedure shared by the controls; as a plain function pointer it carries no
    // state.
    void SetControlProc(ControlProc proc) override { control_proc_ = proc; }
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

protected:
    void Notify(int key, int id, int code) override;
    void ScrollNotify(int key, int code, int pos) override;
    // Qt calls a filter before the watched object sees the event, and true stops it there, the
    // same sense as a ControlProc result.
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Qt hides the widget if the event stays accepted; keeping the window open takes an ignore().
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    // Qt delivers a drop only where the drag was accepted first, so this and dropEvent work as a
    // pair.
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void FillMenu(QMenu* menu, const std::vector<MenuItem>& items);
    bool ToControl(int key, const ControlEvent& e);
    void CursorQuery(QWidget* over, int key);

    WindowProc proc_;
    ControlProc control_proc_ = nullptr;
    QWidget* overlay_;
    std::vector<Rect> inverted_;
    bool wait_override_ = false;
    Cursor cursor_ = Cursor::Arrow;
    // The outer size asked for while the window manager's frame is not
    // known yet; empty once it is.
    QSize outer_;
};

}  // namespace gui::qt
