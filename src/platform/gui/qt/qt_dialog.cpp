/*
 * A QDialog is filled from a DialogTemplate here, and what happens in it is turned into
 * DialogMessage values for one dialog procedure. Control notifications arrive through Notify,
 * while pointer, focus, key and close events arrive through the Qt overrides; Deliver passes the
 * messages on and reports whether the procedure handled them. The constructor only builds the
 * controls, so Open must follow to send Init. A close request does not end the dialog by itself:
 * the procedure answers by calling End.
 */
#include "platform/gui/qt/qt_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include "platform/gui/codes.h"
#include "platform/gui/control_colour.h"
#include "platform/gui/qt/qt_keys.h"
#include "platform/gui/qt/text_codec.h"
#include "platform/gui/qt/ui_thread.h"

namespace gui::qt {

QtDialog::QtDialog(const DialogTemplate& t, DialogProc proc, void* param, BaseUnits u, QWidget* parent,
                   bool modal)
    : QDialog(parent), QtControls(this, true), proc_(proc), param_(param), modal_(modal) {
    setObjectName(t.name);
    setWindowTitle(ToQString(t.title));
    setModal(modal);
    // Template sizes count quarters of the horizontal base unit and eighths of the vertical one.
    // Multiplying first keeps the fraction: a width of 50 with a unit of 7 gives 350 / 4 = 87
    // pixels.
    setFixedSize(t.width * u.u / 4, t.height * u.v / 8);
    if (ColourProc cp = GetColourProc()) {
        ControlPaint paint = cp(ColourQuery::Dialog);
        if (!paint.system_default) setBackgroundRole(QPalette::Button);
    }
    for (const ControlTemplate& c : t.controls)
        Make(c.kind, c.id, c.id, c.text ? c.text : "", c.style,
             QRect(c.x * u.u / 4, c.y * u.v / 8, c.width * u.u / 4, c.height * u.v / 8));
    installEventFilter(this);
}

QtDialog::~QtDialog() {
    // The override cursor belongs to the whole application, so a dialog destroyed while showing it
    // would leave it on every window.
    SetWaitCursor(false);
    RemoveAll();
}

void QtDialog::Open() { Deliver({DialogMsg::Init}); }

void QtDialog::SetWaitCursor(bool on) {
    OnUi([&] {
        // Qt stacks override cursors; this test keeps one push matched by one pop however often
        // the same state is asked for.
        if (on == wait_cursor_) return;
        wait_cursor_ = on;
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}

bool QtDialog::Deliver(const DialogMessage& m) { return proc_ && proc_(*this, m); }

void QtDialog::Notify(int key, int id, int code) {
    // Controls with the id -1 send no command.
    if (id != -1) Deliver({DialogMsg::Command, id, code});
}

bool QtDialog::eventFilter(QObject* o, QEvent* e) {
    // Every control reports here, and so does the dialog itself.
    if (e->type() == QEvent::Enter) {
        // When the procedure does not claim the cursor, the wait cursor is taken down.
        if (!Deliver({DialogMsg::SetCursor})) SetWaitCursor(false);
    } else if (e->type() == QEvent::Leave && o == this) {
        SetWaitCursor(false);
    }
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        int key = KeyOf(o);
        if (key != kNoControl) FocusNotify(key, e->type());
    }
    return QDialog::eventFilter(o, e);
}

void QtDialog::reject() { Deliver({DialogMsg::Command, kIdCancel, kClicked}); }

void QtDialog::closeEvent(QCloseEvent* e) {
    // Ignoring the event keeps the window open; an unhandled Close is then offered as a click on
    // Cancel.
    e->ignore();
    if (!Deliver({DialogMsg::Close})) Deliver({DialogMsg::Command, kIdCancel, kClicked});
}

void QtDialog::keyPressEvent(QKeyEvent* e) {
    int key = KeyCode(e);
    // Only F1 to F24 go to the procedure first; unhandled ones and other keys keep QDialog's own
    // behaviour.
    if (key >= kKeyF1 && key < kKeyF1 + 24) {
        DialogMessage m{DialogMsg::Key};
        m.key = key;
        m.modifiers = Modifiers(e->modifiers());
        if (Deliver(m)) return;
    }
    QDialog::keyPressEvent(e);
}

void QtDialog::End(int value) {
    OnUi([&] {
        end_value_ = value;
        if (modal_)
            done(value);
        else
            hide();
    });
}

void QtDialog::SetTitle(std::string_view title) {
    OnUi([&] { setWindowTitle(ToQString(title)); });
}

Rect QtDialog::WindowRect() const {
    return OnUi([&] {
        QRect g = frameGeometry();
        return Rect{g.x(), g.y(), g.width(), g.height()};
    });
}

void QtDialog::Move(int x, int y) {
    OnUi([&] { move(x, y); });
}

void QtDialog::ShowDialog(bool visible) {
    OnUi([&] { setVisible(visible); });
}

bool QtDialog::IsDialogVisible() const {
    return OnUi([&] { return isVisible(); });
}

}  // namespace gui::qt
