#include "platform/gui/qt/qt_held_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace gui::qt {

namespace {

bool AnswersADialog(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Space;
}

// A release and the press of a repeat carry one server time; a hand takes
// far longer between letting a key go and pressing it again.
constexpr unsigned long kSameMomentMs = 2;

}  // namespace

bool HeldKeyFilter::eventFilter(QObject* object, QEvent* event) {
    // Keys let go while another program has the keyboard are never seen.
    if (event->type() == QEvent::ApplicationDeactivate) keys_.clear();
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!AnswersADialog(key->key())) return false;
    const Seen seen{static_cast<int>(event->type()), key->key(), key->timestamp(), key->isAutoRepeat()};
    if (!(seen == last_seen_)) {
        last_seen_ = seen;
        KeyState& state = keys_[key->key()];
        if (event->type() == QEvent::KeyRelease) {
            if (!key->isAutoRepeat()) {
                state.down = false;
                state.released_at = key->timestamp();
                state.released_once = true;
            }
            repeat_ = false;
        } else {
            repeat_ = key->isAutoRepeat() || state.down ||
                      (state.released_once && key->timestamp() != 0 &&
                       key->timestamp() - state.released_at <= kSameMomentMs);
            state.down = true;
        }
    }
    if (event->type() != QEvent::KeyPress || !repeat_) return false;
    auto* widget = qobject_cast<QWidget*>(object);
    QWidget* modal = QApplication::activeModalWidget();
    return widget && modal && widget->window() == modal;
}

}  // namespace gui::qt
