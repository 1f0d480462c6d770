#include "platform/gui/qt/qt_held_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace gui::qt {

namespace {

bool AnswersADialog(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Space;
}

}  // namespace

bool HeldKeyFilter::eventFilter(QObject* object, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat() || !AnswersADialog(key->key())) return false;
    auto* widget = qobject_cast<QWidget*>(object);
    QWidget* modal = QApplication::activeModalWidget();
    return widget && modal && widget->window() == modal;
}

}  // namespace gui::qt
