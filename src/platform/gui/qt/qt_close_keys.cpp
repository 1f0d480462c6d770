/*
 * Watches a widget's key presses through an event filter and calls close on Esc or Ctrl+W,
 * consuming the key. Other events go on to the widget.
 */
#include "platform/gui/qt/qt_close_keys.h"

#include <QKeyEvent>
#include <QWidget>

namespace gui::qt {

namespace {

class CloseKeys : public QObject {
public:
    CloseKeys(QWidget* owner, std::function<void()> close) : QObject(owner), close_(std::move(close)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
        auto* k = static_cast<QKeyEvent*>(e);
        // The keypad flag does not count, but other modifiers do: Shift+Esc and Ctrl+Shift+W are
        // left alone.
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        const bool escape = k->key() == Qt::Key_Escape && mods == Qt::NoModifier;
        const bool ctrl_w = k->key() == Qt::Key_W && mods == Qt::ControlModifier;
        if (!escape && !ctrl_w) return QObject::eventFilter(o, e);
        close_();
        return true;
    }

private:
    std::function<void()> close_;
};

}  // namespace

void CloseOnKeys(QWidget* widget, std::function<void()> close) {
    widget->installEventFilter(new CloseKeys(widget, std::move(close)));
}

}  // namespace gui::qt
