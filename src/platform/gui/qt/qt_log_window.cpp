/*
 * Shows a read-only text window and passes what the user does in it to the program as
 * LogWindowEvent reports. The frame turns close requests, menu choices and mouse clicks into
 * reports and does not act on them itself. The view wraps the frame, and its methods do their
 * window work inside OnUi, checking first that the frame still exists. Show() must run before the
 * outer rectangle is met exactly, because the frame's borders are unknown until then.
 */
#include "platform/gui/qt/qt_log_window.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>

#include "platform/gui/qt/qt_close_keys.h"
#include "platform/gui/qt/text_codec.h"
#include "platform/gui/qt/ui_thread.h"

namespace gui::qt {

namespace {

void Report(LogWindowEventKind kind, int id = 0, Point screen = {}) {
    LogWindowEvent e;
    e.kind = kind;
    e.id = id;
    e.screen = screen;
    ReportLogWindowEvent(e);
}

// The window itself. Its close box and menu only report: the program
// closes the window by destroying its view.
class LogFrame : public QMainWindow {
public:
    LogFrame() {
        setObjectName(QStringLiteral("TARNWICKDBWNDC"));
        text_ = new QPlainTextEdit(this);
        text_->setObjectName(QStringLiteral("log_text"));
        text_->setAccessibleName(QStringLiteral("Log text"));
        text_->setReadOnly(true);
        text_->setLineWrapMode(QPlainTextEdit::NoWrap);
        text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text_->setContextMenuPolicy(Qt::NoContextMenu);
        // Without tracking, moves arrive only while a button is held, and the cursor shape would
        // not follow the program's state.
        text_->viewport()->setMouseTracking(true);
        // A scroll area's mouse events go to its viewport, so the filter is installed there and
        // not on the text widget.
        text_->viewport()->installEventFilter(this);
        setCentralWidget(text_);
        // The main window's keys stay in the main window: here Alt+C is
        // this window's own Close.
        CloseOnKeys(this, [] { Report(LogWindowEventKind::Close); });
        CloseOnKeys(text_, [] { Report(LogWindowEventKind::Close); });
        Item("&Close", kIdLogClose);
        Item("&Save", kIdLogSave);
    }

    QPlainTextEdit* Text() const { return text_; }

protected:
    // Ignoring the event keeps the window open; an accepted close would hide it before the program
    // has decided.
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        Report(LogWindowEventKind::Close);
    }

    // Left double-click and right-button release are consumed, so the text widget does not also
    // handle them; the cursor is refreshed on entry and on each move, and those events still pass
    // through.
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove: ShowCursor(); break;
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) return TextMenu(e);
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) return TextMenu(e);
            break;
        default: break;
        }
        return QMainWindow::eventFilter(o, e);
    }

private:
    // Menu choices arrive as Command with their id, so the Close item is reported differently from
    // the close box, which sends Close. The id is captured by value because the lambda outlives
    // this call.
    void Item(const char* text, int id) {
        QAction* a = menuBar()->addAction(QString::fromUtf8(text));
        connect(a, &QAction::triggered, this, [id] { Report(LogWindowEventKind::Command, id); });
    }

    // Call it only for mouse events, since the cast is unchecked. The point is in screen
    // coordinates.
    bool TextMenu(QEvent* e) {
        QPoint p = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
        Report(LogWindowEventKind::TextMenu, 0, {p.x(), p.y()});
        return true;
    }

    void ShowCursor() {
        if (LogWindowCursorNow() == Cursor::Wait)
            text_->viewport()->setCursor(Qt::WaitCursor);
        else
            text_->viewport()->setCursor(Qt::IBeamCursor);
    }

    QPlainTextEdit* text_;
};

class QtLogWindow : public LogWindowView {
public:
    QtLogWindow(std::string_view caption, Rect outer) : frame_(new LogFrame), outer_(outer) {
        frame_->setWindowTitle(ToQString(caption));
        frame_->move(outer.x, outer.y);
        frame_->resize(std::max(1, outer.width), std::max(1, outer.height));
    }

    // A report from the window may be what destroys this view, so the
    // window goes once that report has returned.
    ~QtLogWindow() override {
        // Without an application object there is no event loop to carry out the deferred deletion.
        if (!QCoreApplication::instance()) return;
        OnUi([&] {
            if (!frame_) return;
            frame_->hide();
            frame_->deleteLater();
        });
    }

    void AppendText(std::string_view text) override {
        OnUi([&] {
            if (!frame_) return;
            QPlainTextEdit* t = frame_->Text();
            QString s = ToQString(text);
            // With carriage returns removed, "a\r\nb" breaks once; a lone one vanishes without a
            // break.
            s.remove(QLatin1Char('\r'));
            // Insertion happens at the text cursor, which the user may have moved or used to
            // select text. Going to the end first drops the selection, so nothing is overwritten.
            t->moveCursor(QTextCursor::End);
            t->insertPlainText(s);
            t->ensureCursorVisible();
        });
    }

    void SelectAllText() override {
        OnUi([&] {
            if (frame_) frame_->Text()->selectAll();
        });
    }

    // The rectangle is the outer one; the frame's size is known once the
    // window is shown.
    void Show() override {
        OnUi([&] {
            if (!frame_) return;
            frame_->show();
            QSize frame = frame_->frameGeometry().size() - frame_->geometry().size();
            // resize() sets the size without borders, so they are subtracted: an outer width of
            // 400 with 16 of border gives 384. The minimum of 1 guards against rectangles smaller
            // than the borders. move() places the outer corner and needs no such correction.
            frame_->resize(std::max(1, outer_.width - frame.width()),
                           std::max(1, outer_.height - frame.height()));
            frame_->move(outer_.x, outer_.y);
        });
    }

    void Raise() override {
        OnUi([&] {
            if (!frame_) return;
            frame_->raise();
            frame_->activateWindow();
            frame_->Text()->setFocus(Qt::OtherFocusReason);
        });
    }

private:
    // Becomes null when the window is destroyed, which is what the checks in the methods rely on.
    QPointer<LogFrame> frame_;
    Rect outer_;
};

}  // namespace

std::unique_ptr<LogWindowView> MakeLogWindow(std::string_view caption, Rect outer) {
    // Widgets must be created on the GUI thread, so the whole view is constructed inside OnUi.
    return OnUi(
        [&]() -> std::unique_ptr<LogWindowView> { return std::make_unique<QtLogWindow>(caption, outer); });
}

}  // namespace gui::qt
