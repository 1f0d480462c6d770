#include "platform/gui/qt/qt_accelerators.h"

#include <QKeyEvent>

#include "platform/gui/accelerator_hook.h"
#include "platform/gui/qt/qt_keys.h"

namespace gui::qt {

namespace {

constexpr char kTakesAccelerators[] = "tarnwickAccelerators";

int Command(QObject* o, QKeyEvent* k) {
    if (!o->isWidgetType()) return 0;
    QWidget* window = static_cast<QWidget*>(o)->window();
    if (!window->property(kTakesAccelerators).toBool()) return 0;
    QString text = k->text();
    int character = text.size() == 1 && text.at(0).isPrint() ? text.at(0).unicode() : 0;
    return AcceleratorFor(character, KeyCode(k), Modifiers(k->modifiers()));
}

}  // namespace

void TakeAccelerators(QWidget* window) { window->setProperty(kTakesAccelerators, true); }

bool AcceleratorFilter::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    int command = Command(o, k);
    if (!command) return false;
    // Claiming the override keeps Qt's shortcuts (menu-bar mnemonics among
    // them) from taking the key; the key press then comes here.
    k->accept();
    if (e->type() == QEvent::KeyPress) command_(command);
    return true;
}

}  // namespace gui::qt
