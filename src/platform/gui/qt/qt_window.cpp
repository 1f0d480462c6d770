/*
 * Turns Qt's events into WindowEvents for one window procedure, and the program's window calls
 * into widget calls run through OnUi. The handlers fill in an event and pass it to Deliver; true
 * means that the procedure has dealt with it, and for keys, closing and the cursor the default
 * action is then left out. Events of the child controls come through eventFilter, which offers
 * keys and right clicks to control_proc_ before the control gets them. An overlay above the
 * controls shows the inverted rectangles and must be raised again when a control is added.
 */
#include "platform/gui/qt/qt_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/gui/codes.h"
#include "platform/gui/qt/qt_accelerators.h"
#include "platform/gui/qt/qt_keys.h"
#include "platform/gui/qt/qt_painter.h"
#include "platform/gui/qt/qt_window_manager.h"
#include "platform/gui/qt/text_codec.h"
#include "platform/gui/qt/ui_thread.h"

namespace gui::qt {

namespace {

// Draws the inverted rectangles over every control.
class Overlay : public QWidget {
public:
    // The list is borrowed and read afresh at each paint, so it must outlive the overlay.
    Overlay(QWidget* parent, const std::vector<Rect>* rects) : QWidget(parent), rects_(rects) {
        // Clicks and moves go through to the controls underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // XOR with white flips every colour bit: 0x202020 becomes 0xDFDFDF. Where two rectangles
        // overlap, the second flip brings the first colour back.
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        for (const Rect& r : *rects_) p.fillRect(QRect(r.x, r.y, r.width, r.height), Qt::white);
    }

private:
    const std::vector<Rect>* rects_;
};

SizeKind KindOf(const QWidget* w) {
    // Asked first, because a minimized window can carry the maximized state as well.
    if (w->isMinimized()) return SizeKind::Minimized;
    if (w->isMaximized()) return SizeKind::Maximized;
    return SizeKind::Restored;
}

}  // namespace

QtWindow::QtWindow(WindowProc proc, std::string_view caption, Rect outer)
    : QWidget(nullptr), QtControls(this, false), proc_(proc) {
    setWindowTitle(ToQString(caption));
    TakeAccelerators(this);
    setMouseTracking(true);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    move(outer.x, outer.y);
    // Until the window manager has framed the window, the client takes the
    // whole outer size; moveEvent gives the frame its part.
    outer_ = QSize(std::max(1, outer.width), std::max(1, outer.height));
    // outer_ is at least 1 by 1 here, because moveEvent takes an empty one to mean that the frame
    // is already accounted for.
    resize(outer_);
    // A hidden widget gets its resize event only when shown, so resizeEvent, which needs overlay_,
    // does not run before this line.
    overlay_ = new Overlay(this, &inverted_);
    overlay_->setGeometry(rect());
    overlay_->hide();
}

QtWindow::~QtWindow() {
    // The override cursor belongs to the whole application and would otherwise outlast the window.
    if (wait_override_) QApplication::restoreOverrideCursor();
    RemoveAll();
}

// Without a procedure every event counts as not handled, so the default actions take place.
bool QtWindow::Deliver(const WindowEvent& e) { return proc_ && proc_(*this, e); }

bool QtWindow::CreateControl(ControlKind kind, int key, int id, std::string_view text, unsigned style,
                             Rect r) {
    return OnUi([&] {
        QWidget* w = Make(kind, key, id, text, style, QRect(r.x, r.y, r.width, r.height));
        // A new child is stacked on top of its siblings, so the overlay has to be lifted above it
        // again.
        overlay_->raise();
        return w != nullptr;
    });
}

void QtWindow::DestroyControl(int key) {
    OnUi([&] { Remove(key); });
}

void QtWindow::SetCaption(std::string_view text) {
    OnUi([&] { setWindowTitle(ToQString(text)); });
}

Size QtWindow::ClientSize() const {
    return OnUi([&] { return Size{width(), height()}; });
}

Rect QtWindow::WindowRect() const {
    return OnUi([&] {
        QRect g = frameGeometry();
        return Rect{g.x(), g.y(), g.width(), g.height()};
    });
}

Point QtWindow::ClientOffset() const {
    return OnUi([&] {
        // The frame's share at the left and top: a client at (108, 130) in a frame at (100, 100)
        // gives (8, 30).
        QPoint d = geometry().topLeft() - frameGeometry().topLeft();
        return Point{d.x(), d.y()};
    });
}

void QtWindow::MoveWindow(Rect outer) {
    OnUi([&] {
        // The caller gives the size with the frame, while resize wants it without. Before the
        // window is framed the difference is zero.
        QSize frame = frameGeometry().size() - geometry().size();
        move(outer.x, outer.y);
        resize(std::max(1, outer.width - frame.width()), std::max(1, outer.height - frame.height()));
    });
}

void QtWindow::ShowWindow(ShowState state) {
    OnUi([&] {
        switch (state) {
        case ShowState::Hidden: hide(); break;
        case ShowState::Normal: showNormal(); break;
        case ShowState::Minimized: showMinimized(); break;
        case ShowState::Maximized:
            showMaximized();
            // Without a window manager the state alone changes nothing.
            if (!WindowManagerPresent() && screen()) setGeometry(screen()->availableGeometry());
            break;
        }
    });
}

ShowState QtWindow::State() const {
    return OnUi([&] {
        // The minimized and maximized states survive hiding, so visibility is asked first.
        if (!isVisible()) return ShowState::Hidden;
        if (isMinimized()) return ShowState::Minimized;
        if (isMaximized()) return ShowState::Maximized;
        return ShowState::Normal;
    });
}

void QtWindow::EnableWindow(bool enabled) {
    OnUi([&] { setEnabled(enabled); });
}

bool QtWindow::IsWindowEnabled() const {
    return OnUi([&] { return isEnabled(); });
}

// Only queues a paint, and repeated calls merge into one; Update paints before it returns.
void QtWindow::Invalidate() {
    OnUi([&] { update(); });
}

void QtWindow::Update() {
    OnUi([&] { repaint(); });
}

void QtWindow::InvalidateControl(int key) {
    OnUi([&] {
        if (QWidget* w = Widget(key)) w->update();
    });
}

void QtWindow::SetCursor(Cursor c) {
    OnUi([&] {
        cursor_ = c;
        if (c == Cursor::Wait) {
            // Override cursors form a stack. The flag keeps at most one entry of this window on
            // it, so two calls with Wait are undone by a single restore.
            if (!wait_override_) QApplication::setOverrideCursor(Qt::WaitCursor);
            wait_override_ = true;
            return;
        }
        if (wait_override_) QApplication::restoreOverrideCursor();
        wait_override_ = false;
        setCursor(c == Cursor::SplitH   ? Qt::SplitHCursor
                  : c == Cursor::SplitV ? Qt::SplitVCursor
                                        : Qt::ArrowCursor);
    });
}

// While on, mouse events come here even with the pointer over a control or outside the window, so
// each grab needs a later call with false.
void QtWindow::CaptureMouse(bool on) {
    OnUi([&] {
        if (on)
            grabMouse();
        else
            releaseMouse();
    });
}

void QtWindow::InvertRect(Rect r) {
    OnUi([&] {
        // Works as a toggle, like XOR drawing on a screen: a second call with an equal rectangle
        // takes the first one away.
        auto it = std::find(inverted_.begin(), inverted_.end(), r);
        if (it != inverted_.end())
            inverted_.erase(it);
        else
            inverted_.push_back(r);
        overlay_->setGeometry(rect());
        overlay_->setVisible(!inverted_.empty());
        overlay_->raise();
        overlay_->update();
    });
}

void QtWindow::FillMenu(QMenu* menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        // An item without text stands for a separator, whatever its other fields say.
        if (item.text.empty()) {
            menu->addSeparator();
            continue;
        }
        if (!item.submenu.empty()) {
            QMenu* sub = menu->addMenu(ToQString(item.text));
            sub->setEnabled(!item.grayed);
            FillMenu(sub, item.submenu);
            continue;
        }
        QAction* a = menu->addAction(ToQString(item.text));
        a->setEnabled(!item.grayed);
        if (item.checked) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        // Copied, because the menu is open after PopupMenu has returned and items may be gone by
        // then.
        int id = item.id;
        connect(a, &QAction::triggered, this, [this, id] {
            // The command waits for the next turn of the event loop, so the menu has finished with
            // the click before the procedure runs. With this as context, it is dropped if the
            // window is destroyed first.
            QTimer::singleShot(0, this, [this, id] {
                WindowEvent c{EventKind::Command};
                c.id = id;
                c.code = kClicked;
                Deliver(c);
            });
        });
    }
}

void QtWindow::PopupMenu(const std::vector<MenuItem>& items, Point screen) {
    OnUi([&] {
        auto* menu = new QMenu(this);
        // popup returns while the menu is still open, so the menu lives on the heap and deletes
        // itself on closing.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        FillMenu(menu, items);
        // Centred on the pointer horizontally, as the menu always opened.
        menu->popup(QPoint(screen.x - menu->sizeHint().width() / 2, screen.y));
    });
}

void QtWindow::AcceptFiles(bool on) {
    OnUi([&] { setAcceptDrops(on); });
}

void QtWindow::Close() {
    // Goes through closeEvent, so the procedure can still refuse.
    OnUi([&] { close(); });
}

void QtWindow::Notify(int key, int id, int code) {
    // The id -1 marks a control that sends no commands.
    if (id == -1) return;
    WindowEvent e{EventKind::Command};
    e.id = id;
    e.code = code;
    Deliver(e);
}

void QtWindow::ScrollNotify(int key, int code, int pos) {
    WindowEvent e{EventKind::VScroll};
    // For a scroll event, id carries the control's key and not its command id.
    e.id = key;
    e.code = code;
    e.pos = pos;
    Deliver(e);
}

bool QtWindow::ToControl(int key, const ControlEvent& e) {
    return control_proc_ && control_proc_(*this, key, e);
}

// Asks the procedure which cursor to show. If it declines, a wait cursor still in force is taken
// off and the window drops its own cursor; a control keeps the one it has.
void QtWindow::CursorQuery(QWidget* over, int key) {
    WindowEvent q{EventKind::SetCursor};
    q.id = key;
    if (Deliver(q)) return;
    if (wait_override_) {
        QApplication::restoreOverrideCursor();
        wait_override_ = false;
    }
    if (over == this) unsetCursor();
}

bool QtWindow::eventFilter(QObject* o, QEvent* ev) {
    int key = KeyOf(o);
    // Objects that are not controls of this window go straight to the default handling.
    if (key == kNoControl) return QWidget::eventFilter(o, ev);
    switch (ev->type()) {
    case QEvent::FocusOut:
        ToControl(key, {ControlEventKind::KillFocus});
        FocusNotify(key, ev->type());
        break;
    case QEvent::FocusIn: FocusNotify(key, ev->type()); break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(ev);
        ControlEvent c{ControlEventKind::KeyDown, KeyCode(k), Modifiers(k->modifiers())};
        // Qt reports Shift+Tab as a key of its own, so the shift bit is set here whatever the
        // modifiers say.
        if (k->key() == Qt::Key_Backtab) c.modifiers |= kModShift;
        bool consumed = ToControl(key, c);
        // Tab and Enter are offered twice, as KeyDown and then as Char, and the control misses the
        // key if either is taken. The call stands left of the || so that Char goes out even after
        // KeyDown was taken.
        if (c.key == kKeyTab || c.key == kKeyEnter) {
            c.kind = ControlEventKind::Char;
            consumed = ToControl(key, c) || consumed;
        }
        if (consumed) return true;
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(ev);
        if (m->button() == Qt::RightButton) {
            // Screen coordinates, the kind that PopupMenu takes.
            QPoint g = m->globalPosition().toPoint();
            ControlEvent c{ControlEventKind::RightUp, 0, Modifiers(m->modifiers()), g.x(), g.y()};
            if (ToControl(key, c)) return true;
        }
        break;
    }
    // Enter is handled too, because a control without mouse tracking sends no moves until a button
    // is held.
    case QEvent::Enter:
    case QEvent::MouseMove: CursorQuery(static_cast<QWidget*>(o), key); break;
    default: break;
    }
    return QWidget::eventFilter(o, ev);
}

void QtWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Lives only for this event, so the procedure must not keep e.painter.
    QtPainter painter(p, palette());
    WindowEvent e{EventKind::Paint};
    e.painter = &painter;
    Deliver(e);
}

void QtWindow::moveEvent(QMoveEvent* ev) {
    QWidget::moveEvent(ev);
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // Null margins mean that the window is not framed yet; outer_ is then kept for a later move.
    if (outer_.isEmpty() || frame.isNull()) return;
    const QSize outer = outer_;
    // Emptied before the resize, so the correction is made once and later moves leave the size
    // alone.
    outer_ = QSize();
    // In these states the size is not ours to set, and the pending correction is given up.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    // With margins of 8 at the sides and bottom and 30 on top, an outer 800 by 600 leaves 784 by
    // 562.
    resize(outer.width() - frame.left() - frame.right(), outer.height() - frame.top() - frame.bottom());
}

void QtWindow::resizeEvent(QResizeEvent* ev) {
    overlay_->setGeometry(rect());
    WindowEvent e{EventKind::Size};
    e.width = ev->size().width();
    e.height = ev->size().height();
    e.size_kind = KindOf(this);
    Deliver(e);
}

void QtWindow::changeEvent(QEvent* ev) {
    // Minimizing need not resize the widget, so resizeEvent may not tell of it; this event carries
    // the kind without a size.
    if (ev->type() == QEvent::WindowStateChange && isMinimized()) {
        WindowEvent e{EventKind::Size};
        e.size_kind = SizeKind::Minimized;
        Deliver(e);
    }
    QWidget::changeEvent(ev);
}

void QtWindow::closeEvent(QCloseEvent* ev) {
    // True from the procedure keeps the window open; false lets it close.
    if (Deliver({EventKind::Close}))
        ev->ignore();
    else
        ev->accept();
}

void QtWindow::keyPressEvent(QKeyEvent* ev) {
    WindowEvent e{EventKind::KeyDown};
    e.key = KeyCode(ev);
    e.modifiers = Modifiers(ev->modifiers());
    if (!Deliver(e)) QWidget::keyPressEvent(ev);
}

void QtWindow::mouseMoveEvent(QMouseEvent* ev) {
    WindowEvent e{EventKind::MouseMove};
    QPoint p = ev->position().toPoint();
    e.x = p.x();
    e.y = p.y();
    Deliver(e);
    // Moves over a control come through eventFilter with its key; here the pointer is over the
    // window itself.
    CursorQuery(this, kNoControl);
}

void QtWindow::mousePressEvent(QMouseEvent* ev) {
    if (ev->button() != Qt::LeftButton) return;
    WindowEvent e{EventKind::LeftDown};
    QPoint p = ev->position().toPoint();
    e.x = p.x();
    e.y = p.y();
    Deliver(e);
}

void QtWindow::mouseReleaseEvent(QMouseEvent* ev) {
    WindowEvent e{ev->button() == Qt::LeftButton ? EventKind::LeftUp : EventKind::RightUp};
    // The kind above is provisional: a button other than left or right leaves here before anything
    // is delivered.
    if (ev->button() != Qt::LeftButton && ev->button() != Qt::RightButton) return;
    QPoint p = ev->position().toPoint();
    e.x = p.x();
    e.y = p.y();
    Deliver(e);
}

void QtWindow::mouseDoubleClickEvent(QMouseEvent* ev) {
    if (ev->button() != Qt::LeftButton) return;
    // Qt sends this in place of the second press, so the procedure gets LeftDown, LeftUp,
    // LeftDoubleClick, LeftUp.
    WindowEvent e{EventKind::LeftDoubleClick};
    QPoint p = ev->position().toPoint();
    e.x = p.x();
    e.y = p.y();
    Deliver(e);
}

void QtWindow::dragEnterEvent(QDragEnterEvent* ev) {
    // Qt sends no drop to a widget that has not accepted the drag on entry.
    if (ev->mimeData()->hasUrls()) ev->acceptProposedAction();
}

void QtWindow::dropEvent(QDropEvent* ev) {
    WindowEvent e{EventKind::FilesDropped};
    for (const QUrl& url : ev->mimeData()->urls())
        if (url.isLocalFile()) e.files.push_back(url.toLocalFile().toStdString());
    QPoint p = ev->position().toPoint();
    e.x = p.x();
    e.y = p.y();
    // Addresses that are not local files were left out above; if none remain, the procedure hears
    // nothing.
    if (!e.files.empty()) Deliver(e);
    ev->acceptProposedAction();
}

}  // namespace gui::qt
